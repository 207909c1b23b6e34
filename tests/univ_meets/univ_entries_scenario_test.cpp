// A year of the player's entries, each on its date: the November qualifier, a 5000 m meet, the
// October relay, the New Year qualifier, the November relay (left by a tab and resumed) and the
// New Year relay placed through the AI page. Each screen is played with the mouse and keys.
#include <gtest/gtest.h>

#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "race/ai_time_model.h"
#include "screens/screen_state.h"
#include "season/turn_calls.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_meets/univ_entries.h"

using namespace script;

namespace {

// Held for one poll over the status cell of a row (forty rows a page).
std::vector<script_step> hold(int row, int button = mouse_left) {
  const int y = 50 + 18 * row + 5;
  return {move(10, y), button_down(button), button_up(button)};
}

// Steps the runners on rows `from` .. `to` - 1 from 不出場 to section row + 1 (the list is in
// runner order: sort by 学年順 is not used here, the half times rise with the slot).
void place_rows(int from, int to) {
  for (int row = from; row < to; ++row)
    for (int k = 0; k <= row; ++k) test_push(hold(row));
}

class UnivEntriesYear : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    constant_tables_build();
    aptitude_distance_table_build();
    ai_time_model_load_weights();
    for (int i = 0; i < world_univ_runners; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.univ = 0;
      r.base_power = 1e-7;
      r.aptitude_distance = 0.15 + 0.001 * i;
      r.best_half = 3720 + 7 * i;  // the list's order by bestハーフ順 is the slot order
    }
    entry_sort_column = 0;
    entry_list_40 = 0;
    // The New Year entry opens in its ability view, as in a fresh program (a run before this one
    // may have left the predicted-time view on).
    entry_ai_view = entry_ai_sort_key = entry_sort_by_ai = entry_sort_by_ability = 0;
    vacation_active = 0;
    option_slots[slot::kantoku_univ] = 0;
    univ_table[0].funds = 100;
    univ_table[0].seed_ekiden01 = univ_table[0].seed_ekiden11 = 0;
    univ_table[0].qualified_ekiden10 = univ_table[0].qualified_ekiden11 = univ_table[0].qualified_ekiden01 = 1;
    settei_ai_kakuritu = 0;
  }
  void TearDown() override {
    settei_ai_kakuritu = 20;
    season_world_test::TearDown();
  }
  // One entry step on its date, confirmed when the script is through.
  void play(int month, int day, void (*step)()) {
    cur_month = month;
    cur_day = day;
    entry_screen_active = 0;
    game_mode = 55;
    step();
  }
  static int entered(entry_race race) {
    int n = 0;
    for (int i = 0; i < world_univ_runners; ++i) n += entry_is_entered(univ_runner_table[i], race);
    return n;
  }
  static int section(int i, int32_t (univ_runner::*field)[4]) {
    const univ_runner& r = univ_runner_table[i];
    return (r.*field)[r.grade - 1];
  }
};

TEST_F(UnivEntriesYear, TheEntriesOfAYear) {
  // 6月中旬: eight of twelve for the November qualifier.
  test_script(key_stroke(KEY_SPACE), click(5, 20), hold(0), hold(1), hold(2), hold(3), click(900, 5));
  play(6, 15, entry_yosen11_screen);
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(entered(entry_race::yosen11), 8);
  EXPECT_EQ(section(0, &univ_runner::yosen11_section), -1);

  // 7月上旬: the 5000m記録会 with everyone fit, paid on confirm.
  test_script(key_stroke(KEY_SPACE), click(5, 20), click(900, 5));
  play(7, 5, entry_track5000_screen);
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(entered(entry_race::track5000), 12);
  EXPECT_EQ(univ_table[0].funds, 100 - 12);
  EXPECT_TRUE(first_frame_with("大学　5000m記録会"));

  // 10月上旬: the October relay, runner i in section i + 1.
  test_script(key_stroke(KEY_SPACE));
  place_rows(0, 6);
  test_push(click(900, 5));
  play(10, 5, entry_ekiden10_screen);
  ASSERT_EQ(game_mode, 55);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(section(i, &univ_runner::ekiden10_section), i < 6 ? i : -1) << i;

  // 10月中旬: the New Year qualifier with all twelve.
  test_script(key_stroke(KEY_SPACE), click(5, 20), click(900, 5));
  play(10, 15, entry_yosen01_screen);
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(entered(entry_race::yosen01), 12);

  // 11月上旬: the November relay, left for the school screen half-way and finished afterwards.
  test_script(key_stroke(KEY_SPACE));
  place_rows(0, 4);
  test_push(click(140, 5));
  play(11, 5, entry_ekiden11_screen);
  ASSERT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 2);
  const int banners = frames_with("次の画面で出場選手を決定してください");
  place_rows(4, 8);
  test_push(click(900, 5));
  game_mode = 55;
  entry_ekiden11_screen();  // resumed: no banner, the four placed stay
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(frames_with("次の画面で出場選手を決定してください"), banners);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(section(i, &univ_runner::ekiden11_section), i < 8 ? i : -1) << i;

  // 1月上旬: the New Year relay placed the AI way from its page, in the predicted-time view.
  cur_year += 1;
  test_script(key_stroke(KEY_SPACE), idle(1), key_stroke(KEY_SPACE),
              click(530, 5),                   // AI予測へ
              click(710, 20), click(310, 105),  // AIに区間配置を任せる
              idle(50), key_stroke(KEY_SPACE));
  test_capture_pixels(true);
  test_push(click(900, 5));
  play(1, 5, entry_ekiden01_screen);
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(entered(entry_race::ekiden01), 10);
  const frame_record* done = first_frame_with("の順で検討する配置が最速になりました");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->has_at("区間配置完了しました！", 100, 200));
  EXPECT_TRUE(test_last_frame().has("※AI予測TIME ポンコツかもm(__)m"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/entry_year_ekiden01.png"));
  test_capture_pixels(false);
}

}  // namespace

// The university entry screens as the player uses them: the banner, the list with its toggles,
// the confirm rules, leaving by a tab and coming back, the New Year relay's predicted-time view
// and AI page, and the automatic entry of a vacation.
#include <gtest/gtest.h>

#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "race/ai_time_model.h"
#include "race/race_state.h"
#include "screens/screen_state.h"
#include "season/turn_calls.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"
#include "univ_meets/univ_entries.h"

using namespace script;

namespace {

// A button held for one poll over a row's status cell (forty rows a page).
std::vector<script_step> hold(int row, int button) {
  const int y = 50 + 18 * row + 5;
  return {move(10, y), button_down(button), button_up(button)};
}

int entered(entry_race race) {
  int n = 0;
  for (int i = 0; i < world_univ_runners; ++i) n += entry_is_entered(univ_runner_table[i], race);
  return n;
}

class UnivEntryScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    constant_tables_build();
    aptitude_distance_table_build();
    ai_time_model_load_weights();
    for (int i = 0; i < world_univ_runners; ++i) {  // twelve runners of the player's school
      univ_runner& r = univ_runner_table[i];
      r.univ = 0;
      r.base_power = 1e-7;
      r.aptitude_distance = 0.15 + 0.001 * i;
      r.uphill = 30 + 5 * i;
      r.best_half = 3720 + 7 * i;
    }
    entry_sort_column = 0;
    entry_show_recent = 0;
    entry_list_40 = 0;
    entry_list_page = 0;
    entry_screen_active = 0;
    vacation_active = 0;
    option_slots[slot::kantoku_univ] = 0;
  }
  // 1月上旬 on the New Year relay's authored course, universities 0 and 1 in its field, and the
  // computer schools never placing by the predictor.
  static void new_year_relay_day() {
    ASSERT_TRUE(race_course_authored("ekiden01"));
    cur_month = 1;
    cur_day = 5;
    settei_ai_kakuritu = 0;
    for (int u = 0; u < world_univs; ++u) univ_table[u].qualified_ekiden01 = u < 2 ? 1 : 0;
  }
};

TEST_F(UnivEntryScreen, QualifierTogglesConfirmLeaveAndResume) {
  cur_month = 6;
  cur_day = 15;
  univ_table[0].seed_ekiden11 = 0;
  univ_table[1].seed_ekiden11 = 1;
  test_script(key_stroke(KEY_SPACE),        // the banner
              click(5, 20),                 // 全て出場: 12
              key_stroke(KEY_RETURN),       // refused
              key_stroke(KEY_SPACE),
              click(240, 35),               // 学年順: the fourth-years on top
              hold(0, mouse_left), hold(1, mouse_right), hold(2, mouse_left), hold(3, mouse_left),
              click(60, 5));                // 選手画面
  game_mode = 55;
  entry_yosen11_screen();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_EQ(entry_screen_active, 1);
  EXPECT_EQ(entered(entry_race::yosen11), 8);
  EXPECT_EQ(univ_runner_table[3].yosen11_section[3], -1) << "the first fourth-year stays out";
  EXPECT_EQ(univ_table[0].entered_yosen11, 1);
  EXPECT_EQ(univ_table[1].entered_yosen11, 0);

  const frame_record* banner = first_frame_with("大学　11月駅伝予選会");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->has_at("次の画面で出場選手を決定してください", 300, 215));
  const frame_record* refusal = first_frame_with("出場選手は8名にしてください");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->has_at("現在12名の選手が選択されています", 200, 300));
  EXPECT_TRUE(first_frame_with("0人選択済") == nullptr) << "forty rows show no summary";

  // Back from the runner screen: the same list, no banner, and it confirms with eight.
  game_mode = 55;
  test_script(click(440, 5));  // twenty rows a page
  test_capture_pixels(true);
  test_script(click(900, 5));
  entry_yosen11_screen();
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(frames_with("大学　11月駅伝予選会"), 1);
  EXPECT_EQ(entered(entry_race::yosen11), 8);
  const frame_record* twenty = first_frame_with("8人選択済");
  ASSERT_NE(twenty, nullptr);
  EXPECT_TRUE(twenty->has_at("40人表示へ", 435, 0));
  EXPECT_TRUE(twenty->has_at(std::to_string(cur_year) + "年11月駅伝の予選", 0, 30));
  EXPECT_TRUE(twenty->has_at("学年順", 235, 30));
  entry_yosen11_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/entry_yosen11_20.png"));
  test_capture_pixels(false);
}

TEST_F(UnivEntryScreen, NewYearRelayPredictedViewAndAiPage) {
  new_year_relay_day();
  test_script(key_stroke(KEY_SPACE),   // the banner
              idle(1),                 // the pump after the entries
              key_stroke(KEY_SPACE),   // the explanation
              key_stroke(KEY_RETURN),  // nobody placed: 1区 is reported
              key_stroke(KEY_SPACE),
              click(530, 5),           // AI予測へ
              click(400, 35),          // 3区's predicted time
              click(710, 20),          // AIに区間配置を任せる
              click(310, 505),         // the computer schools' way
              idle(1),                 // its pump
              key_stroke(KEY_SPACE));
  test_capture_pixels(true);
  test_script(click(900, 5));
  game_mode = 55;
  entry_ekiden01_screen();
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(first_frame_with("走り込みながら区間配置を検討開始…"));
  EXPECT_TRUE(first_frame_with("コンピュータの学校は、0％の確率でAI予測タイムの合計が最速になる配置をしますが、"));
  const frame_record* refusal = first_frame_with("1区の選手が現在0名選択されています");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(first_frame_with("区間配置完了しました！"));
  const frame_record& view = test_last_frame();
  EXPECT_TRUE(view.has_at("※AI予測TIME ポンコツかもm(__)m", 360, 15)) << view.dump();
  EXPECT_TRUE(view.has_at("能力へ", 525, 0));
  EXPECT_TRUE(view.has_at(" 3区", 395, 30));
  EXPECT_EQ(entry_ai_view, 1);
  EXPECT_EQ(entry_ai_sort_key, 2);
  EXPECT_EQ(entry_sort_by_ai, 1);
  EXPECT_EQ(entry_sort_by_ability, 0);
  EXPECT_EQ(entered(entry_race::ekiden01), 10);
  // The list is in 3区's predicted order.
  double last = -1;
  for (int p = 0; p < 12; ++p) {
    const double t = ai_time_model_predict(list_runner_idx[p], 2);
    EXPECT_GE(t, last);
    last = t;
  }
  entry_ekiden01_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/entry_ekiden01_ai.png"));
  entry_ai_view = 0;
  entry_list_40 = 1;
  entry_ekiden01_draw();
  EXPECT_TRUE(test_last_frame().has(" 1区"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/entry_ekiden01_20.png"));
  test_capture_pixels(false);
  entry_list_40 = 0;
  settei_ai_kakuritu = 20;
}

// The New Year relay's two sort modes as the player meets them. Best half times 3720 + 7 x (5i mod
// 12) put runner i at place 5i mod 12 of ハーフ順 (sort column 0): 0, 5, 10, 3, 8, 1, 6, 11, 4, 9,
// 2, 7. At program start (both mode flags 0) the ability view follows that column and the
// predicted-time view its 1区 times; a click on 5区's head makes both views follow 5区's predicted
// times; a click on bestハーフ順 makes both follow the column again.
TEST_F(UnivEntryScreen, NewYearViewsSortByTheKindOfHeadLastClicked) {
  new_year_relay_day();
  entry_ai_view = entry_ai_sort_key = entry_sort_by_ai = entry_sort_by_ability = 0;
  for (int i = 0; i < world_univ_runners; ++i) {
    univ_runner_table[i].best_half = 3720 + 7 * (5 * i % 12);
    univ_runner_table[i].uphill = 10 + 8 * (7 * i % 12);  // 5区 climbs: its order is its own
  }
  const std::vector<int> by_half = {0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7};
  auto by_section = [](int k) {  // fastest predicted first, ties by runner index
    std::vector<int> order(world_univ_runners);
    for (int i = 0; i < world_univ_runners; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [k](int a, int b) { return ai_time_model_predict(a, k) < ai_time_model_predict(b, k); });
    return order;
  };
  const std::vector<int> by_1ku = by_section(0), by_5ku = by_section(4);
  // The fixture must tell the keys apart, 5区 from its neighbours too.
  ASSERT_NE(by_1ku, by_half);
  for (int k : {3, 5}) ASSERT_NE(by_5ku, by_section(k)) << k;
  ASSERT_NE(by_5ku, by_half);
  // The runners a frame lists, top to bottom (forty rows a page, the name at x 70).
  auto listed = [](const frame_record& f) {
    std::vector<std::string> names;
    for (int w = 0; w < world_univ_runners; ++w)
      for (const drawn_text& t : f.texts)
        if (t.x == 70 && t.y == 50 + 18 * w && t.text.find("大学走者") == 0) names.push_back(t.text);
    return names;
  };
  auto names = [](const std::vector<int>& order) {
    std::vector<std::string> n;
    for (int i : order) n.push_back(format_text("大学走者%d(%d)", i, 1 + i % 4));
    return n;
  };
  // One visit of the entry screen: the input, then 選手画面; the last frame of the view given.
  auto visit = [](const char* view_button, const auto&... input) {
    test_reset();
    test_script(input..., click(60, 5));
    game_mode = 55;
    entry_ekiden01_screen();
    EXPECT_EQ(current_screen, 1);
    const frame_record* last = nullptr;
    for (const frame_record& f : test_frames())
      if (f.has_at(view_button, 525, 0)) last = &f;
    return last ? *last : frame_record{};
  };

  const frame_record start = visit("AI予測へ", key_stroke(KEY_SPACE), idle(1), key_stroke(KEY_SPACE));
  EXPECT_EQ(listed(start), names(by_half)) << start.dump();
  const frame_record start_ai = visit("能力へ", click(530, 5));
  EXPECT_EQ(listed(start_ai), names(by_1ku)) << start_ai.dump();

  const frame_record after_5ku = visit("AI予測へ", click(560, 35), click(530, 5));  // 5区, 能力へ
  EXPECT_EQ(entry_sort_by_ai, 1);
  EXPECT_EQ(entry_ai_sort_key, 4);
  EXPECT_EQ(listed(after_5ku), names(by_5ku)) << after_5ku.dump();
  for (int w = 0; w < world_univ_runners; ++w) EXPECT_EQ(list_runner_idx[w], by_5ku[w]) << w;

  const frame_record after_half = visit("AI予測へ", click(600, 35));  // bestハーフ順
  EXPECT_EQ(entry_sort_by_ai, 0);
  EXPECT_EQ(entry_sort_by_ability, 1);
  EXPECT_EQ(listed(after_half), names(by_half)) << after_half.dump();
  const frame_record half_ai = visit("能力へ", click(530, 5));
  EXPECT_EQ(listed(half_ai), names(by_half)) << half_ai.dump();
  entry_ai_view = entry_ai_sort_key = entry_sort_by_ai = entry_sort_by_ability = 0;
}

// The 10月駅伝 on a course of three sections: the status cell steps through 1区-3区 and back to
// 不出場 (left: -1, 0, 1, 2, -1; right from -1 to 2), and the confirm wants one runner in each
// of the three, not six. Rows are the runners in order of their best half (runner i on row i).
TEST_F(UnivEntryScreen, RelaySectionsFollowTheLoadedCourse) {
  race_course_write("ekiden10", 3, 20);
  cur_month = 10;
  cur_day = 5;
  for (int u = 0; u < world_univs; ++u) univ_table[u].qualified_ekiden10 = u == 0 ? 1 : 0;
  test_script(key_stroke(KEY_SPACE));  // the banner
  for (int i = 0; i < 4; ++i) test_push(hold(0, mouse_left));
  test_push(hold(1, mouse_right));
  test_push(hold(2, mouse_left));
  for (int i = 0; i < 2; ++i) test_push(hold(3, mouse_left));
  test_push(key_stroke(KEY_RETURN));
  game_mode = 55;
  entry_ekiden10_screen();
  EXPECT_EQ(game_mode, 55) << "confirmed";
  EXPECT_EQ(kukansuu, 3);
  const int expected[4] = {-1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(entry_value(univ_runner_table[i], entry_race::ekiden10), expected[i]) << i;
  EXPECT_EQ(first_frame_with("区の選手が現在"), nullptr);
  EXPECT_EQ(first_frame_with(" 4区"), nullptr) << "no section beyond the course";
  EXPECT_NE(first_frame_with(" 3区"), nullptr);
}

TEST_F(UnivEntryScreen, VacationAndUnmanagedEnterAutomatically) {
  cur_month = 7;
  cur_day = 5;
  univ_table[0].funds = 2;
  for (int mode = 0; mode < 2; ++mode) {
    vacation_active = mode == 0 ? 1 : 0;
    option_slots[slot::kantoku_univ] = mode;
    entry_screen_active = 0;
    const size_t frames = test_frames().size();
    game_mode = 55;
    entry_track5000_screen();
    EXPECT_EQ(game_mode, 55);
    EXPECT_EQ(test_frames().size(), frames) << "no banner, no screen";
    EXPECT_EQ(entered(entry_race::track5000), 12) << "the computer's choice stands";
    EXPECT_EQ(univ_table[0].funds, 2) << "and costs the player nothing";
  }
}

}  // namespace

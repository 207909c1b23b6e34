// The summer camp of 8月上旬 as the player plays it: the days, the list with its sorts, toggles
// and pages, the refusals and the confirmation, leaving and coming back, and the camp turn.
#include <gtest/gtest.h>

#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "screens/screen_state.h"
#include "season/camp_screen.h"
#include "season/season_turn.h"
#include "season/turn_calls.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "world/facilities.h"

using namespace script;

namespace {

// A button held for one poll of the list over a row's 参加 cell.
std::vector<script_step> hold(int row, int button) {
  const int y = 50 + 18 * row + 5;
  return {move(10, y), button_down(button), button_up(button)};
}

int campers() {
  int n = 0;
  for (int i = 0; i < world_univ_runners; ++i) n += univ_runner_table[i].camp_entry == 1 && univ_runner_table[i].univ == 0;
  return n;
}

class CampScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    shisetsu_catalogue_build();
    cur_month = 8;
    cur_day = 5;
    constant_tables_build();  // the letters and distances the rows show
    aptitude_distance_table_build();
    for (int i = 0; i < world_univ_runners; ++i) {  // twelve runners
      univ_runner& r = univ_runner_table[i];
      r.univ = 0;
      r.best_half = 3720 + 7 * i;
      r.best_10000 = 1740 + 3 * i;
      r.best_5000 = 840 + i;
      r.uphill = 30 + 6 * i;
      r.nebari = 90 - 5 * i;
      r.fatigue = 5 * i;
      r.condition = 60 + i;
    }
    entry_sort_column = 0;
    entry_show_recent = 0;
    entry_list_40 = 0;
    entry_list_page = 0;
  }
};

TEST_F(CampScreen, DaysListSortTogglesAndConfirmation) {
  univ_table[0].funds = 359;
  test_script(number(30),                     // the days
              click(5, 20),                   // 全て参加
              key_stroke(KEY_RETURN),         // 12 x 30 = 360 > 359
              key_stroke(KEY_SPACE),
              click(240, 35),                 // 学年順
              hold(0, mouse_left),            // the first fourth-year stays home
              hold(1, mouse_right),           // and the second
              click(540, 20),                 // 直近表示
              click(440, 5),                  // two pages of twenty
              key_stroke(KEY_DOWN), key_stroke(KEY_UP),
              key_stroke(KEY_RETURN),         // 10 x 30
              click(410, 405), number(20),    // いいえ: the days again
              click(900, 5),                  // 大会へ進む
              key_stroke(KEY_RETURN));        // はい
  game_mode = 55;
  camp_run();
  EXPECT_EQ(game_mode, 55) << "the camp was accepted";
  EXPECT_EQ(test_steps_left(), 0u);

  const frame_record* days = first_frame_with("大学の夏合宿の日数を決めてください（0～30）");
  ASSERT_NE(days, nullptr);
  EXPECT_TRUE(days->has_at("後ほど参加者を決定しますが、人数×日数分の費用が必要です。", 0, 230));
  EXPECT_TRUE(days->has_at("現在の資金残高は 359 です。", 0, 260));
  const frame_record* refusal = first_frame_with("資金残高不足です。");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->has_at("資金残高359に対して12人×30日=360の費用になっています。", 0, 300));
  EXPECT_TRUE(first_frame_with("10人が30日間の合宿に参加することでよろしいでしょうか？"));
  EXPECT_TRUE(first_frame_with("夏合宿の日数を決めてください（0～30）"));
  EXPECT_TRUE(first_frame_with("10人が20日間の合宿に参加することでよろしいでしょうか？"));
  EXPECT_TRUE(first_frame_with("夏合宿参加申込12人"));
  EXPECT_TRUE(first_frame_with("↑↓で頁切替 2頁目"));
  const frame_record* twenty = first_frame_with("10人選択済");
  ASSERT_NE(twenty, nullptr);
  EXPECT_TRUE(twenty->has_at("40人表示へ", 435, 0));
  EXPECT_TRUE(twenty->has_at("直近ハーフ順", 580, 30));

  // 学年順 put the fourth-years (slots 3, 7, 11) on top: the first two stay home.
  EXPECT_EQ(univ_runner_table[3].camp_entry, 0);
  EXPECT_EQ(univ_runner_table[7].camp_entry, 0);
  EXPECT_EQ(univ_runner_table[11].camp_entry, 1);
  EXPECT_EQ(campers(), 10);
  EXPECT_EQ(univ_table[0].camp_days, 20);
  EXPECT_EQ(univ_table[1].camp_days, 30) << "computer universities camp for their maximum";
  EXPECT_EQ(univ_runner_table[world_univ_runners].camp_entry, 1);
  EXPECT_EQ(entry_screen_active, 1);
  EXPECT_EQ(entry_sort_column, 5);
  EXPECT_EQ(entry_show_recent, 1);
  EXPECT_EQ(entry_list_40, 1);
  EXPECT_EQ(entry_list_page, 0);

  test_capture_pixels(true);
  camp_entry_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/camp_list_20.png"));
  entry_list_40 = 0;
  entry_show_recent = 0;
  camp_entry_draw();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("学年順", 235, 30));
  EXPECT_TRUE(f.has_at("不参加", 2, 50)) << f.dump();
  EXPECT_TRUE(f.has_at("大学走者3(4)", 70, 50));
  // Runner 3's uphill 30 + 6 x 3 = 48 reads C; the camp list draws it under its heading at 336.
  EXPECT_TRUE(f.has_at("C", 336, 50));
  EXPECT_TRUE(f.has_at("夏合宿参加申込10人", 0, 30));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/camp_list_40.png"));
  test_capture_pixels(false);
}

TEST_F(CampScreen, InjuredRunnersMayNotGo) {
  univ_table[0].funds = 100000;
  univ_runner_table[4].injury = 1;
  test_script(number(10), click(5, 20), key_stroke(KEY_RETURN), key_stroke(KEY_SPACE));
  camp_run();
  const frame_record* refusal = first_frame_with("怪我をしている選手は参加できません。");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->has_at("Hit Any Key", 200, 400));
  EXPECT_FALSE(first_frame_with("よろしいでしょうか")) << "no confirmation";
  const frame_record& list = test_last_frame();
  EXPECT_TRUE(list.has("怪我")) << list.dump();
  EXPECT_EQ(game_mode, 1) << "the script ran out on the list";
}

TEST_F(CampScreen, LeavingThroughATabKeepsTheChoices) {
  univ_table[0].funds = 1000;
  test_script(number(7), click(5, 20), click(60, 5));  // 選手画面
  camp_run();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(entry_screen_active, 1);

  // Back with 進む: no days asked, the same list; a name opens the runner screen.
  test_reset();
  game_mode = 55;
  test_script(click(100, 50 + 18 * 2 + 5));
  camp_run();
  EXPECT_FALSE(first_frame_with("日数を決めてください"));
  EXPECT_TRUE(first_frame_with("夏合宿参加申込12人"));
  EXPECT_EQ(univ_table[0].camp_days, 7);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 1);
  EXPECT_EQ(sel_univ_runner, list_runner_idx[2]);
  EXPECT_EQ(shown_univ, 0);
  EXPECT_EQ(campers(), 12);
}

TEST_F(CampScreen, FreeCampPassesInDebtAndTheLodgeGivesForty) {
  univ_table[0].funds = -5;
  shisetsu_table[shisetsu::camp_lodge].owned[0] = 1;
  test_script(number(40), click(900, 5), key_stroke(KEY_RETURN));  // nobody chosen
  game_mode = 55;
  camp_run();
  EXPECT_TRUE(first_frame_with("大学の夏合宿の日数を決めてください（0～40）"));
  EXPECT_TRUE(first_frame_with("0人が40日間の合宿に参加することでよろしいでしょうか？"));
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(univ_table[0].camp_days, 40);
}

// The whole camp turn: the driver trains and charges the campers after the screen.
TEST_F(CampScreen, TheCampTurnTrainsAndCharges) {
  univ_table[0].funds = 1000;
  univ_table[1].funds = 0;
  for (int i = 0; i < world_univ_runners; ++i) univ_runner_table[i].univ = i / 4;
  univ_runner_table[5].injury = 1;  // a computer university's injured runner stays home for free
  test_script(number(3), click(5, 20), key_stroke(KEY_RETURN), key_stroke(KEY_RETURN));
  test_push(koukou_meet_played(koukou_count + 10));  // the 全体5000m of the same turn
  test_push(idle(koukou_count + 50));
  game_mode = 55;
  season_advance_turn();
  EXPECT_EQ(cur_day, 15);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(univ_table[0].funds, 1000 - 4 * 3);
  EXPECT_EQ(univ_table[1].funds, -3 * 30) << "no balance check for a computer university";
  EXPECT_EQ(entry_screen_active, 0);
}

// The vacation passes the camp and the year end without a screen that waits.
TEST_F(CampScreen, VacationYearPassesBothDatesWithoutAScreen) {
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  current_screen = 999;
  univ_table[0].funds = 1000;
  univ_runner_table[2].injury = 1;
  for (univ_team& t : univ_table)
    for (auto& h : t.race_history)
      for (int32_t& p : h.place) p = -1;
  shisetsu_table[shisetsu::trainer].owned[0] = 1;
  shisetsu_table[shisetsu::trainer].acquired_year[0] = 1;

  test_script(idle(koukou_count + 50));
  game_mode = 55;
  season_advance_turn();
  EXPECT_EQ(cur_day, 15);
  EXPECT_EQ(univ_table[0].camp_days, 30);
  EXPECT_EQ(univ_table[0].funds, 1000 - 11 * 30) << "all but the injured runner camped";

  cur_year = 2;
  cur_month = 1;
  cur_day = 15;
  univ_table[0].salary = 0;
  game_mode = 55;
  season_advance_turn();
  EXPECT_EQ(cur_day, 25);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 999);
  EXPECT_FALSE(first_frame_with("大会へ進む＞＞"));
  EXPECT_FALSE(first_frame_with("日数を決めてください"));
  EXPECT_FALSE(first_frame_with("年収変更"));
  EXPECT_EQ(frames_with("走り込み中…"), 1);
  EXPECT_EQ(shisetsu_table[shisetsu::trainer].acquired_year[0], 2) << "renewed in the vacation";
}

}  // namespace

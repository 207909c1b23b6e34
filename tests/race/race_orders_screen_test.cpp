#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "race/race_day.h"
#include "race/race_engine.h"
#include "race/race_live_subviews.h"
#include "race/race_orders.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

using namespace script;

namespace {

constexpr const char* call_title = "「漢」総監督に区間ラスト付近での愛溢れる声掛けを依頼しますか？";
constexpr const char* pace_title = "2区以降の選手に指示をするかしないか";
constexpr const char* dash_title = "1区の選手にスタート直後に飛び出すよう指示をするかしないか";

// y of the block of section s (0-based) on the order screens and the list.
constexpr int block(int s) { return 100 + 60 * s; }

class RaceOrders : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    race_screens_setup(20);
    race_course_write("ekiden01", 10, 210);
    // The orders of a fresh race, with the conditions' start-up defaults, whatever ran before.
    race_orders_clear();
    instruction_tables_set_defaults();
    for (int32_t* t : {start_dash_on, start_dash_ordered, start_dash_forbidden, euphoria_on})
      std::fill(t, t + univ_count, 0);
    vacation_active = 0;
    my_univ = 0;
    option_slots[slot::kantoku_univ] = 0;
    game_mode = 55;
  }
  void TearDown() override {
    race_world_clear();
    std::memset(univ_cur_section, 0, sizeof univ_cur_section);
    std::memset(race_view_univ_finished, 0, sizeof race_view_univ_finished);
  }
  void save_png(const std::string& name) { EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name)); }
};

}  // namespace

// The whole player's part of a race day: call, pace orders with typed numbers, the start dash
// dialog, and the orders reaching the engine.
TEST_F(RaceOrders, ScriptedRaceDayTakesTheOrders) {
  // Stale flags of an earlier race.
  euphoria_on[0] = 1;
  start_dash_forbidden[0] = 1;
  seed_rand(11);
  test_script(idle(3), click(10, block(1) + 25),           // 2区: 依頼する
              click(950, 8), idle(3), click(10, 8),         // 補足説明 and back
              click(500, 125),                              // 全て確定して進む
              idle(3), click(120, block(1) + 45),           // 2区 前半抑え on (defaults)
              click(120, block(2) + 25),                    // 3区 前半突込 on
              click(210, block(2) + 25), number(20),        // place 20 → stored 19
              click(300, block(2) + 25), number(45),        // gap 45 s
              click(400, block(2) + 25),                    // 大きい差 → 小さい差
              click(500, 125),                              // 全て確定して進む
              idle(3), click(400, 255),                     // スタート直後に飛び出せ！！
              idle(1000000));
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(race_done, 1);

  const frame_record* call = first_frame_with(call_title);
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->has_at("依頼しない", 2, block(1) + 20));
  EXPECT_TRUE(call->has_at("全て確定して進む", 470, 120));
  EXPECT_TRUE(call->has_at("本日の天候 適温 弱風", 2, 60)) << call->dump();
  EXPECT_TRUE(test_any_frame_has("※選手は「漢」総監督がラスト付近で声掛けして下さるのを知っているので"));
  EXPECT_EQ(soukantoku_call_on[0][1], 1);
  EXPECT_EQ(soukantoku_call_on[0][2], 0);

  ASSERT_NE(first_frame_with(pace_title), nullptr);
  EXPECT_TRUE(test_any_frame_has("ターゲットの順位を入力してください(1～20)ENTERで確定"));
  EXPECT_TRUE(test_any_frame_has("タイム差を秒数で入力してください(0～999)ENTERで確定"));
  EXPECT_EQ(instruction_hold_back_on[0][1], 1);
  EXPECT_EQ(instruction_fast_start_on[0][2], 1);
  EXPECT_EQ(instruction_fast_start_place[0][2], 19);
  EXPECT_EQ(instruction_fast_start_gap[0][2], 45);
  EXPECT_EQ(instruction_fast_start_gap_kind[0][2], 0);
  EXPECT_EQ(instruction_fast_start_on[0][1], 0);
  for (int u = 1; u < univ_count; ++u)
    for (int s = 0; s < max_sections; ++s) {
      ASSERT_EQ(instruction_fast_start_on[u][s] + instruction_hold_back_on[u][s] + soukantoku_call_on[u][s], 0);
      ASSERT_EQ(instruction_fast_start_fired[u][s] + instruction_hold_back_fired[u][s], 0);
    }

  // The dialog came in section 1 and its answer reached the engine.
  const frame_record* dash = first_frame_with(dash_title);
  ASSERT_NE(dash, nullptr);
  EXPECT_TRUE(dash->has_at("スタート直後は飛び出さない", 300, 300));
  EXPECT_TRUE(dash->has_at("集団走のペースを作るのは集団の中でカリスマが一番高い選手です", 2, 700));
  EXPECT_EQ(start_dash_ordered[0], 1);
  EXPECT_EQ(start_dash_forbidden[0], 0);
  EXPECT_EQ(start_dash_on[0], 1);

  // The hold back of 2区 fired exactly as the hand-over standings say.
  const int last = kukan_len[0] - 1;
  auto place_of = [&](int u) {
    int p = 0;
    for (int o = 0; o < 20; ++o)
      p += team_elapsed[o][0][last] < team_elapsed[u][0][last] || (team_elapsed[o][0][last] == team_elapsed[u][0][last] && o < u);
    return p;
  };
  int ref = -1;
  for (int u = 0; u < 20; ++u)
    if (place_of(u) == instruction_hold_back_place[0][1]) ref = u;
  ASSERT_GE(ref, 0);
  const int place = place_of(0);
  const double gap = std::abs(team_elapsed[0][0][last] - team_elapsed[ref][0][last]);
  EXPECT_EQ(instruction_hold_back_fired[0][1], order_fires(place, 10, 0, gap, 60, 1) ? 1 : 0);
}

// The trigger cases with the conditions as the pace screen leaves them by default.
TEST_F(RaceOrders, DefaultConditionsFromTheScreen) {
  kukansuu = 10;
  race_orders_clear();
  test_script(idle(3), click(120, block(1) + 45), click(500, 125), idle(5));
  ekiden01_order_screens();
  ASSERT_EQ(instruction_hold_back_on[0][1], 1);
  const int n = instruction_hold_back_place[0][1];
  const int limit = instruction_hold_back_gap[0][1];
  const int pk = instruction_hold_back_place_kind[0][1];
  const int gk = instruction_hold_back_gap_kind[0][1];
  EXPECT_TRUE(test_last_frame().has_at("11位", 200, block(1) + 40)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at(" 60秒差", 280, block(1) + 40));
  // 9th (index 8), 75 s ahead of the 11th fires; 60 s or 45 s does not; at place N never.
  EXPECT_TRUE(order_fires(8, n, pk, 75.0, limit, gk));
  EXPECT_FALSE(order_fires(8, n, pk, 60.0, limit, gk));
  EXPECT_FALSE(order_fires(8, n, pk, 45.0, limit, gk));
  EXPECT_FALSE(order_fires(n, n, pk, 0.0, limit, 0));
  EXPECT_FALSE(order_fires(n, n, 1, 75.0, limit, gk));
}

// PNGs of both order screens and the dialog, each the last frame before its answer.
TEST_F(RaceOrders, ScreensAsPictures) {
  kukansuu = 10;
  temperature_class = 4;
  test_capture_pixels(true);
  univ_section_runner_fill(ekiden01_desc());
  test_script(idle(3), click(500, 125), idle(5));
  ekiden01_call_screen();
  save_png("race_orders_call.png");
  EXPECT_TRUE(test_last_frame().has_at("依頼しない", 2, block(9) + 20));
  // 寒 only for 5区 and 6区 on a very cold day.
  EXPECT_TRUE(test_last_frame().find("寒") != nullptr);
  int cold = 0;
  for (const drawn_text& t : test_last_frame().texts) cold += t.x == 980;
  EXPECT_EQ(cold, 2);

  test_reset();
  test_capture_pixels(true);
  test_script(idle(3), click(120, block(3) + 25), click(120, block(3) + 45), idle(3), click(500, 125), idle(5));
  ekiden01_order_screens();
  save_png("race_orders_pace.png");
  EXPECT_TRUE(test_last_frame().has_at("悪い順位", 740, block(3) + 20));
  EXPECT_TRUE(test_last_frame().has_at("良い順位", 740, block(3) + 40));

  test_reset();
  test_capture_pixels(true);
  test_script(idle(3), click(400, 355), idle(5));
  start_dash_on[0] = 1;
  start_dash_ordered[0] = 1;
  ekiden01_start_dash_dialog(0);
  save_png("race_orders_dash.png");
  EXPECT_EQ(start_dash_ordered[0], 0);  // 選手に任せる keeps the roll
  EXPECT_EQ(start_dash_on[0], 1);
  test_capture_pixels(false);
}

// Out of the field, on vacation or not managing: the race runs with no screen and no order.
TEST_F(RaceOrders, NoScreensWhenThePlayerDoesNotSteer) {
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    test_reset();
    race_world_setup(20);
    vacation_active = c == 0 ? 1 : 0;
    if (c == 1) my_univ = 25;  // outside the field
    option_slots[slot::kantoku_univ] = c == 2 ? 1 : 0;
    game_mode = 55;
    seed_rand(5);
    test_script(idle(1000000));
    ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
    EXPECT_FALSE(test_any_frame_has(call_title));
    EXPECT_FALSE(test_any_frame_has(pace_title));
    EXPECT_FALSE(test_any_frame_has(dash_title));
    for (int u = 0; u < univ_count; ++u) EXPECT_EQ(start_dash_ordered[u] + start_dash_forbidden[u], 0);
    for (int s = 0; s < max_sections; ++s) EXPECT_EQ(instruction_hold_back_on[my_univ][s] + soukantoku_call_on[my_univ][s], 0);
  }
  my_univ = 0;
  option_slots[slot::kantoku_univ] = 0;
}

// The list reveals each outcome only once its section is past.
TEST_F(RaceOrders, InstructionListShowsOutcomesAfterTheirSections) {
  kukansuu = 10;
  univ_section_runner_fill(ekiden01_desc());
  start_dash_on[0] = 1;  // bolts on his own
  euphoria_on[0] = 1;
  instruction_fast_start_on[0][1] = instruction_hold_back_on[0][1] = 1;
  instruction_fast_start_fired[0][1] = instruction_hold_back_fired[0][1] = 1;
  fast_start_wave[0][1] = 0;
  instruction_hold_back_on[0][2] = 1;
  instruction_hold_back_fired[0][2] = 1;
  hold_back_success[0][2] = 1;
  instruction_fast_start_on[0][3] = 1;  // did not fire

  auto show = [](int cur, int finished) {
    test_reset();
    univ_cur_section[0] = cur;
    race_view_univ_finished[0] = finished;
    test_script(idle(3), click(10, 8));
    instruction_list_view(0);
    return test_last_frame();
  };
  frame_record f = show(0, 0);
  EXPECT_NE(f.find("1区 "), nullptr);
  EXPECT_TRUE(f.find("指示なし") && !f.has("飛び出した")) << f.dump();
  EXPECT_FALSE(f.has("→発動"));
  EXPECT_TRUE(f.has_at("発動条件→", 100, block(1) + 20));

  f = show(2, 0);
  EXPECT_TRUE(f.has("指示なしで選手の判断で飛び出した"));
  EXPECT_TRUE(f.has_at("→ 陶酔状態に入った", 600, 100));
  EXPECT_TRUE(f.has_at("→発動した", 880, block(1) + 20));
  EXPECT_TRUE(f.has_at("→失敗", 965, block(1) + 20));
  EXPECT_TRUE(f.has_at("→発動せず", 880, block(1) + 40));  // only the fast start acts
  EXPECT_FALSE(f.has_at("→発動した", 880, block(2) + 40));

  test_capture_pixels(true);
  f = show(-1, 1);
  save_png("race_orders_list.png");
  test_capture_pixels(false);
  EXPECT_TRUE(f.has_at("→発動した", 880, block(2) + 40));
  EXPECT_TRUE(f.has_at("→成功", 965, block(2) + 40));
  EXPECT_TRUE(f.has_at("→発動せず", 880, block(3) + 20));
  EXPECT_FALSE(f.has_at("→発動せず", 880, block(4) + 20));  // no order, no outcome
  // The outcome covers the tenacity letters of its line.
  bool covered = false;
  for (const drawn_box& b : f.boxes) covered |= b.filled && b.x1 == 920 && b.y1 == block(1) + 20 && b.color == 0;
  EXPECT_TRUE(covered);
}

// The help page of the pace orders and the guarded aptitude lookup.
TEST_F(RaceOrders, HelpPageAndAptitudeOutsideTheTable) {
  test_script(idle(3), click(10, 8));
  instruction_help_view();
  EXPECT_TRUE(test_last_frame().has_at("※前半抑えは区間の前半部分において、ペースを普段より約3.00秒/km落とします", 2, 200));
  EXPECT_TRUE(test_last_frame().has_at("戻る", 2, 2));

  kukansuu = 10;
  univ_section_runner_fill(ekiden01_desc());
  const int saved = settei_souryoku_hyouji;
  settei_souryoku_hyouji = 1;
  univ_runner& r = univ_runner_table[race_world_slot(0, 1)];
  r.aptitude_distance = 0.0;
  bool err = false;
  for (const page_text& t : runner_line_texts(race_world_slot(0, 1), 1, 160, true)) err |= t.text == "距err" && t.x == 670;
  EXPECT_TRUE(err);
  r.aptitude_distance = 0.1500;
  bool km = false;
  for (const page_text& t : runner_line_texts(race_world_slot(0, 1), 1, 160, true))
    km |= t.x == 670 && t.text.rfind("距", 0) == 0 && t.text != "距err";
  EXPECT_TRUE(km);
  settei_souryoku_hyouji = saved;
}

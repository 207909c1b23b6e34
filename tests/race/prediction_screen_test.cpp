#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "race/ai_time_model.h"
#include "race/prediction_ekiden01.h"
#include "race/race_state.h"
#include "race/section_assign.h"
#include "season/turn_calls.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

using namespace script;

namespace {

// The relay field of the race tests (universities 0-19, ten runners each in 1区-10区) under a
// hand-made predictor whose time depends on uphill alone: 30 s a point plus 3,750.3 s, whatever
// the section. University u's runners all have uphill base[u], so team totals are easy to tell.
class Ekiden01Prediction : public platform_test {
 protected:
  int base[univ_count] = {};
  void SetUp() override {
    platform_test::SetUp();
    race_screens_setup(20);
    vacation_active = 0;
    my_univ = 0;
    game_mode = 55;
    kukansuu = 10;
    for (int m = 0; m < 10; ++m) kukan_len[m] = 210;
    race_world_uphill_predictor(0.2501);
    for (int u = 0; u < 20; ++u) {
      base[u] = 30 + (u * 37) % 60;
      for (int i = 0; i < 10; ++i) univ_runner_table[race_world_slot(u, i)].uphill = base[u];
    }
  }
  void TearDown() override {
    ai_time_model_load_weights();
    race_world_clear();
  }
  static int slot_section(int slot) {
    const univ_runner& r = univ_runner_table[slot];
    return r.ekiden01_section[r.grade - 1];
  }
};

std::string hms(int s) { return std::to_string(s / 3600) + "時間" + (s / 60 % 60 < 10 ? "0" : "") + std::to_string(s / 60 % 60) + "分" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + "秒"; }

TEST_F(Ekiden01Prediction, OverallViewRanksTheFieldAndPredictsSectionWinners) {
  // Universities 3 and 7 tie at the top; university 25 is outside the field but has a runner
  // entered (left over from elsewhere): its total would be the best, yet it is never listed.
  base[3] = base[7] = 5;
  for (int i = 0; i < 10; ++i) {
    univ_runner_table[race_world_slot(3, i)].uphill = 5;
    univ_runner_table[race_world_slot(7, i)].uphill = 5;
  }
  univ_runner& outsider = univ_runner_table[race_world_slot(25, 0)];
  outsider.uphill = 99;
  outsider.ekiden01_section[outsider.grade - 1] = 2;
  // 5区: one runner of university 12 is the fastest of his section.
  univ_runner_table[race_world_slot(12, 4)].uphill = 2;
  test_script(idle(3), key_stroke(KEY_RETURN), idle(1000000));
  prediction_ekiden01_view();
  EXPECT_EQ(game_mode, 55);
  ASSERT_EQ(test_frames().size(), 1u);
  const frame_record& f = test_frames()[0];
  EXPECT_TRUE(f.has_at("正月駅伝直前AI順位予想！！　　適温 弱風", 300, 20)) << f.dump();
  EXPECT_FALSE(f.has("U25"));
  EXPECT_TRUE(f.has_at(" 1位 U03", 2, 120));
  EXPECT_TRUE(f.has_at(" 2位 U07", 2, 140));
  EXPECT_TRUE(f.has_at(hms(10 * 30 * 5 + 37503), 160, 120)) << f.dump();
  // Every place of the field, in the order of the totals (index order on equal totals).
  int shown = 0;
  for (int place = 0; place < 20; ++place) {
    int total = 0;
    for (int u = 0; u < 20; ++u) {
      int t = 37503;
      for (int i = 0; i < 10; ++i) t += 30 * univ_runner_table[race_world_slot(u, i)].uphill;
      total = t;
      int ahead = 0;
      for (int v = 0; v < 20; ++v) {
        int tv = 37503;
        for (int i = 0; i < 10; ++i) tv += 30 * univ_runner_table[race_world_slot(v, i)].uphill;
        ahead += tv < t || (tv == t && v < u);
      }
      if (ahead != place) continue;
      char name[32];
      std::snprintf(name, sizeof name, "%2d位 U%02d", place + 1, u);
      EXPECT_TRUE(f.has_at(name, 2, 120 + 20 * place)) << name;
      EXPECT_TRUE(f.has_at(hms(total), 160, 120 + 20 * place)) << name;
      ++shown;
    }
  }
  EXPECT_EQ(shown, 20);
  // 3区: U03 and U07 tie (5 each), the outsider does not count; the lower index wins. 5区: U12.
  const univ_runner& r3 = univ_runner_table[race_world_slot(3, 2)];
  EXPECT_TRUE(f.has_at(" 3区 R" + std::string(r3.name + 1) + "(" + std::to_string(r3.grade) + ") U03", 400, 160)) << f.dump();
  EXPECT_TRUE(f.has_at("65分00秒", 700, 160));  // 3,750.3 + 150
  const univ_runner& r5 = univ_runner_table[race_world_slot(12, 4)];
  EXPECT_TRUE(f.has_at(" 5区 " + std::string(r5.name) + "(" + std::to_string(r5.grade) + ") U12", 400, 200));
  EXPECT_TRUE(f.has_at("63分30秒", 700, 200));  // 3,750.3 + 60
}

TEST_F(Ekiden01Prediction, DetailViewScrollsWithinTenColumnsAndKeepsItsOffset) {
  prediction_scroll_x = 10;
  test_script(idle(3), click(500, 455), idle(2));
  for (int i = 0; i < 10; ++i) test_script(key_stroke(KEY_RIGHT), idle(2));
  test_script(click(50, 8), idle(2), click(950, 8), idle(1000000));
  prediction_ekiden01_view();
  EXPECT_EQ(game_mode, 55);
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 13u);
  EXPECT_TRUE(frames[1].has_at(" 1区(21.0km)終了時点予想", 12, 60)) << frames[1].dump();
  EXPECT_TRUE(frames[1].has_at(" 2区(21.0km)終了時点予想", 918, 60));
  EXPECT_TRUE(frames[1].has_at("※集団走の場合、その集団の中でカリスマの一番高い選手がその集団のペースを作ります", 12, 580));
  EXPECT_TRUE(frames[10].has_at("10区(21.0km)終了時点予想", 12, 60));
  EXPECT_TRUE(frames[11].has_at("10区(21.0km)終了時点予想", 12, 60));
  EXPECT_FALSE(frames[11].has("※集団走の場合"));
  // After 10区 the totals are the overall ones: the leader and his time as on the overall view.
  const frame_record& overall = frames[12];
  EXPECT_TRUE(overall.has("区間賞予想"));
  const drawn_text* leader = overall.find(" 1位 ");
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(frames[11].has_at(leader->text, 12, 120));
  // His runner of 10区 in that column: place among the section's runners and predicted time.
  const int u = std::stoi(leader->text.substr(leader->text.size() - 2));
  const univ_runner& r = univ_runner_table[race_world_slot(u, 9)];
  EXPECT_TRUE(frames[11].has_at(std::string(r.name) + "(" + std::to_string(r.grade) + "年)", 310, 120));
  EXPECT_TRUE(frames[11].has_at(" 1位", 460, 120));

  // The next visit opens on the overall view and finds the offset where it was; the left arrow
  // stops at 1区.
  test_reset();
  test_script(idle(3), click(500, 455), idle(2));
  for (int i = 0; i < 11; ++i) test_script(key_stroke(KEY_LEFT), idle(2));
  test_script(click(50, 8), idle(2), click(20, 8), idle(1000000));
  prediction_ekiden01_view();
  EXPECT_EQ(game_mode, 10);
  ASSERT_EQ(test_frames().size(), 14u);
  EXPECT_TRUE(test_frames()[0].has("総合順位予想"));
  EXPECT_TRUE(test_frames()[1].has_at("10区(21.0km)終了時点予想", 12, 60));
  EXPECT_TRUE(test_frames()[10].has_at(" 1区(21.0km)終了時点予想", 12, 60));
  EXPECT_TRUE(test_frames()[12].has_at(" 1区(21.0km)終了時点予想", 12, 60));
  EXPECT_EQ(prediction_scroll_x, 10);
}

TEST_F(Ekiden01Prediction, AssignmentPageAiWayFixedWayAndBack) {
  settei_ai_kakuritu = 20;
  // University 0: its ten field runners by uphill 90, 80, ... 0 + 9; the reserves slowest.
  for (int i = 0; i < 40; ++i) univ_runner_table[race_world_slot(0, i)].uphill = i < 10 ? 99 - 10 * i : 99;
  // Back: nothing changes.
  test_script(idle(3), click(20, 8), idle(1000000));
  ai_section_assignment_view();
  ASSERT_FALSE(test_frames().empty());
  EXPECT_TRUE(test_frames()[0].has_at("コンピュータの学校が80％の確率で選択する区間配置のやり方です", 50, 530));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(slot_section(race_world_slot(0, i)), i);

  // The AI way: every order ties, so 1区..10区 in order, the slowest climber first.
  test_reset();
  test_script(idle(3), click(350, 105), idle(1), key_stroke(KEY_SPACE), idle(1000000));
  ai_section_assignment_view();
  EXPECT_NE(first_frame_with("走り込みながら区間配置を検討中…"), nullptr);
  const frame_record* start = first_frame_with("0/3628800");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->has_at("0/3628800", 400, 400));
  EXPECT_TRUE(start->has_at("走り込みながら区間配置を検討中……", 400, 245));
  EXPECT_EQ(frames_with("3600000/3628800"), 1);
  const frame_record& done = test_frames().back();
  EXPECT_TRUE(done.has_at("区間配置完了しました！", 100, 200)) << done.dump();
  EXPECT_TRUE(done.has_at(" 1区", 100, 300));
  EXPECT_TRUE(done.has_at("10区", 550, 300));
  EXPECT_TRUE(done.has_at("の順で検討する配置が最速になりました", 620, 300));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(slot_section(race_world_slot(0, i)), 9 - i) << i;

  // The computer schools' way.
  test_reset();
  test_script(idle(3), click(350, 505), idle(1), key_stroke(KEY_SPACE), idle(1000000));
  ai_section_assignment_view();
  EXPECT_TRUE(test_frames().back().has_at("区間配置完了しました！", 400, 300));
  EXPECT_TRUE(test_frames().back().has_at("Hit Any Key", 400, 500));
  int entered = 0;
  for (int i = 0; i < 40; ++i) entered += slot_section(race_world_slot(0, i)) >= 0;
  EXPECT_EQ(entered, 10);
}

// The relay's entry places every university of the field the fixed way and then, on a draw
// under settei_ai_kakuritu percent, the AI way; on a vacation the player's university keeps the
// computer's placement like the others.
TEST_F(Ekiden01Prediction, EntryPlacesComputerUniversitiesTheAiWayOnTheDraw) {
  temp_dir dir;
  race_world_new_year_vacation();
  ai_time_model_load_weights();  // the trained network: ties, and so long searches, are rare
  my_univ = 15;
  auto entries = [] {
    std::vector<int> v;
    for (int k = 0; k < univ_runner_count; ++k) v.push_back(slot_section(k));
    return v;
  };
  for (int chance : {100, 0}) {
    SCOPED_TRACE(chance);
    settei_ai_kakuritu = chance;
    entry_screen_active = 0;
    kukansuu = 0;
    entry_ekiden01_screen();
    EXPECT_EQ(kukansuu, 10);  // the course is ready for the prediction page
    const std::vector<int> placed = entries();
    int field = 0;
    for (int u = 0; u < univ_count; ++u) {
      if (univ_table[u].qualified_ekiden01 != 1) continue;
      ++field;
      // Placing the university again the way it drew leaves every entry as it was.
      if (chance == 100)
        section_assign_ai(u, [](int) { return true; });
      else
        section_assign_fixed(u);
      EXPECT_EQ(entries(), placed) << u;
    }
    EXPECT_EQ(field, 20);
  }
}

}  // namespace

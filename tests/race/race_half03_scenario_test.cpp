// The student half marathon on the engine: the whole last state, fame for the first eight but
// none for a fourth-year, the logs, the records and the result screen.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "race/race_day.h"
#include "race/race_state.h"
#include "season/turn_calls.h"
#include "shell/nenpyou.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"
#include "univ_meets/meet_world.h"
#include "univ_meets/univ_meets.h"

using namespace script;

namespace {

univ_runner& slot_runner(int s) { return univ_runner_table[s]; }

}  // namespace

class StudentHalf : public meet_world_test {
 protected:
  void SetUp() override {
    meet_world_test::SetUp();
    race_course_write("half03", 1, 60);
    // Places 1 and 2 earn 80 (the last number of the line) and 100; no line for the others.
    std::ofstream("data/meisei/half03.txt") << "120,80\n100\n";
    cur_month = 3;
    cur_day = 5;
    for (univ_runner& r : univ_runner_table)
      for (int32_t& s : r.half03_section) s = -1;
    // A fourth-year far ahead of three others of three universities.
    const int field[] = {meet_slot(0, 3), meet_slot(1, 0), meet_slot(2, 1), meet_slot(3, 2)};
    const double power[] = {1.0e-6, 2.6e-6, 2.8e-6, 3.0e-6};
    for (int i = 0; i < 4; ++i) {
      univ_runner& r = slot_runner(field[i]);
      r.half03_section[r.grade - 1] = 0;
      r.base_power = power[i];
      r.toughness = 50;
    }
    test_push(idle(1000));
  }
};

TEST_F(StudentHalf, RaceDayInTheVacation) {
  vacation_active = 1;
  race_half03_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(file_size("data/kako/half03/last.dat").value_or(0), 88439540u) << "always the whole table";

  const univ_runner& winner = slot_runner(meet_slot(0, 3));
  ASSERT_EQ(winner.half03_place[3], 0);
  EXPECT_GT(winner.half03_run_time[3], 0);
  EXPECT_EQ(univ_table[0].meisei, 0) << "a fourth-year winner brings nothing";
  int second = -1;
  for (int s : {meet_slot(1, 0), meet_slot(2, 1), meet_slot(3, 2)})
    if (slot_runner(s).half03_place[slot_runner(s).grade - 1] == 1) second = s;
  ASSERT_GE(second, 0);
  EXPECT_EQ(univ_table[slot_runner(second).univ].meisei, 100) << "place 2 keeps its own points";
  EXPECT_EQ(univ_table[1].meisei + univ_table[2].meisei + univ_table[3].meisei, 100);
  EXPECT_EQ(winner.fatigue, 25);
  EXPECT_EQ(winner.recent_half, static_cast<int>(winner.half03_run_time[3]));
  EXPECT_EQ(kiroku_half_top10_time[0], winner.recent_half);
  EXPECT_EQ(meet_pb_list[0], meet_slot(0, 3));

  const int t = winner.recent_half;
  const std::vector<std::string> mine = log_lines(kantokukeireki_path());
  ASSERT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine[0], "大学 学生ハーフ  (適温 無風)");
  EXPECT_EQ(mine[1], format_text("1位 選手0003(4) %d分%02d秒", t / 60, t % 60));
  EXPECT_TRUE(contains(log_lines(nenpyou_univ_path(5)), "学園05大学は8位以内なし")) << "also without an entry";
  const std::vector<std::string> diary = log_lines(senshunenpyou_path(meet_slot(0, 3), 1));
  ASSERT_EQ(diary.size(), 4u);
  EXPECT_EQ(diary[1], format_text("学生ハーフ 1位 %3d分%02d秒 (適温 無風)", t / 60, t % 60));
}

TEST_F(StudentHalf, ResultScreen) {
  vacation_active = 0;
  option_slots[slot::meet_view_own] = 0;
  test_capture_pixels(true);
  test_reset();
  test_script(idle(200), key_stroke(KEY_SPACE), idle(3));
  test_push(key_stroke(KEY_RETURN));
  race_half03_run();
  ASSERT_EQ(race_done, 1);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("3年3月学生ハーフ", 0, 30)) << f.dump();
  EXPECT_TRUE(f.has_at(" 1位", 10, 80));
  EXPECT_TRUE(f.has_at("選手0003(4) 学園00", 100, 80));
  EXPECT_FALSE(f.has("学園00に+")) << "no fame line for a fourth-year";
  EXPECT_TRUE(f.has_at("※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m", 2, 748));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/half03_results.png"));
  test_capture_pixels(false);
}

// The window stays alive through the simulation: after every 100 m step the progress banner is
// shown with the step's 0-based index and the messages are pumped, so a window closed after five
// pumps ends the race day at once (game_mode 1) with nothing written. (Outside the vacation, where
// every banner is drawn; the vacation redraws one at most every 100 ms.)
TEST_F(StudentHalf, TheWindowStaysAliveDuringTheSteps) {
  vacation_active = 0;
  test_reset();
  test_script(idle(5));
  race_half03_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_FALSE(file_exists("data/kako/half03/last.dat"));
  const std::vector<frame_record>& frames = test_frames();
  ASSERT_EQ(frames.size(), 6u) << "steps 0-5, the last pump finding the window closed";
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(frames[k].has_at(format_text("1区の走路を準備中です…  %d", k), 300, 200)) << frames[k].dump();
  }
}

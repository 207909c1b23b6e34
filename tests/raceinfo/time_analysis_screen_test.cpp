// The time analysis of a university relay over analysis files written by the test: the guard,
// the sort, the scroll, the clicks into the speed graph, the files refused and the race without
// its tenacity file.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "race/live_race_fixture.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/time_analysis.h"
#include "raceinfo/speed_graph.h"
#include "shell/page.h"
#include "shell/shell_screen_fixture.h"
#include "support/frame_search.h"

namespace {

using namespace live_fixture;

class TimeAnalysis : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race();
    analysis_section = 0;
    analysis_sort_key = 1;
    analysis_scroll = 0;
    graph_main_runner = graph_compare_runner = -1;
    // Everyone finished in the view.
    view_page = teams;
    race_view_3d = 1;
    std::memset(eikyou_table, 0, sizeof eikyou_table);
    std::memset(eikyou2_table, 0, sizeof eikyou2_table);
    for (eikyou_record& e : eikyou_table) e.section = -1;
    // 1区: three runners; 2 has the largest total gain once tenacity counts.
    const struct {
      int slot, school;
      double run, raw, uphill, nebari;
    } rows[] = {{0, 0, 900, 880, 20, 0}, {1, 1, 890, 900, -5, 0}, {2, 2, 895, 910, -4, -10}};
    for (const auto& r : rows) {
      eikyou_record& e = eikyou_table[r.slot];
      e.school = r.school;
      e.section = 0;
      e.grade = 2;
      set_field_text(e.name, "走者" + std::to_string(r.slot));
      e.run_time = r.run;
      e.raw_time = r.raw;
      e.uphill = r.uphill;
      eikyou2_table[r.slot].nebari_loss = r.nebari;
    }
    write_files();
  }
  static void write_files() {
    std::filesystem::create_directories("data/kako/ekiden01");
    write_bytes("data/kako/ekiden01/eikyou.dat",
                std::string(reinterpret_cast<const char*>(eikyou_table), sizeof eikyou_table));
    write_bytes("data/kako/ekiden01/eikyou2.dat",
                std::string(reinterpret_cast<const char*>(eikyou2_table), sizeof eikyou2_table));
  }
  static const drawn_text* at(const frame_record& f, int x, int y) {
    for (const drawn_text& t : f.texts)
      if (t.x == x && t.y == y) return &t;
    return nullptr;
  }
};

TEST_F(TimeAnalysis, SortScrollAndTheTotalKey) {
  // Sort by 補正値計 (key 19) after scrolling all the way left: three scrolled columns remain.
  for (int i = 0; i < 9; ++i) test_script(script::click(360, 75));
  test_script(script::click(570, 130), script::key_stroke(KEY_B), script::idle(1));
  time_analysis_univ_view(1);
  EXPECT_EQ(test_steps_left(), 1u);
  EXPECT_EQ(analysis_scroll, -1600);
  EXPECT_EQ(analysis_sort_key, 19);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("長距粘り", 360, 125)) << f.dump();
  EXPECT_TRUE(f.has_at("計算test", 460, 125));
  EXPECT_TRUE(f.has_at("補正値計", 560, 125));
  EXPECT_FALSE(f.has("スパート"));
  EXPECT_FALSE(f.has("素time"));
  // Totals: 2 -14, 1 -5, 0 +20, in that order; 計算test adds them to 素time.
  EXPECT_TRUE(f.has_at("走者2(2)", 2, 150));
  EXPECT_TRUE(f.has_at("-14秒", 560, 150));
  EXPECT_TRUE(f.has_at("-10秒", 360, 150));
  EXPECT_TRUE(f.has_at("14分56秒", 460, 150));
  EXPECT_TRUE(f.has_at("走者1(2)", 2, 175));
  EXPECT_TRUE(f.has_at("+20秒", 560, 200));
  EXPECT_EQ(analysis_rows[0], 2);
  EXPECT_EQ(analysis_rows[3], -1);
}

// The guard over a field of 5 from the view's last frame. The running order holds teams
// 4 2 0 3 1 at places 0-4, in sections 2 1 0 1 0: the team looked at is place 5 - 1 = 4 in the 3D
// view and place 5 - finished - 1 in the 2D view (the finished stand behind there); the table
// shows when that team is past the shown section, or when all 5 have finished.
TEST_F(TimeAnalysis, GuardLooksAtTheLastRunningTeamOfEachView) {
  const int order[5] = {4, 2, 0, 3, 1};
  const int section_at_place[5] = {2, 1, 0, 1, 0};
  for (int p = 0; p < 5; ++p) {
    univ_sort_idx[p] = order[p];
    univ_cur_section[order[p]] = section_at_place[p];
  }
  const struct {
    int view_3d, finished, section;
    bool shown;
  } cases[] = {
      {1, 1, 0, false},  // 3D: place 4 in section 0
      {0, 1, 0, true},   // 2D: place 3 in section 1
      {0, 2, 0, false},  // place 2 in section 0
      {0, 3, 0, true},   // place 1 in section 1
      {0, 1, 1, false},  // place 3 is in section 1 itself, not past it
      {0, 4, 1, true},   // place 0 in section 2
      {1, 5, 1, true},   // everyone finished
      {0, 5, 2, true},
  };
  for (const auto& c : cases) {
    race_view_3d = c.view_3d;
    view_page = c.finished;
    analysis_section = c.section;
    EXPECT_EQ(analysis_section_done(5), c.shown) << "3D " << c.view_3d << " finished " << c.finished << " section " << c.section;
  }
}

TEST_F(TimeAnalysis, GuardRightClickFirstAndTheGraph) {
  // The last team is still in 1区: the guard page; → still changes the section.
  view_page = 0;
  for (int u = 0; u < teams; ++u) {
    univ_sort_idx[u] = u;
    univ_cur_section[u] = 0;
  }
  test_script(script::click(300, 155), script::key_stroke(KEY_RIGHT), script::key_stroke(KEY_B), script::idle(1));
  time_analysis_univ_view(1);
  EXPECT_TRUE(test_frames()[0].has_at("分析画面は全員が走り終わった区間でないと表示できません", 2, 150));
  EXPECT_FALSE(test_any_frame_has("スピード推移グラフ"));
  EXPECT_EQ(analysis_section, 1);

  // Everyone finished: a right click first gives the message; left then right open the graph.
  view_page = teams;
  analysis_section = 0;
  test_reset();
  test_script(script::click(300, 155, mouse_right), script::key_stroke(KEY_SPACE), script::idle(1));
  test_script(script::click(300, 155), script::key_stroke(KEY_SPACE), script::click(10, 10));  // keys stay
  test_script(script::click(300, 180, mouse_right), script::click(10, 10));
  test_script(script::click(20, 15));
  time_analysis_univ_view(1);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("まずはグラフのメインの選手を左クリックで選択してください。Hit Any Key"));
  EXPECT_EQ(graph_main_runner, 1);  // the fastest run time is row 0
  EXPECT_EQ(graph_compare_runner, 2);
  EXPECT_EQ(frames_with("1区(5.0km) スピード推移グラフ　選手01(2年) 第00大学 "), 2);
  EXPECT_TRUE(test_any_frame_has("比較選手 選手02(3年) 第00大学"));
}

TEST_F(TimeAnalysis, ShortFilesAreRefusedWhole) {
  for (const char* broken : {"eikyou.dat", "eikyou2.dat"}) {
    write_files();
    const std::string path = std::string("data/kako/ekiden01/") + broken;
    std::filesystem::resize_file(path, 1000);
    eikyou_table[0].run_time = 123;  // what the tables held before stays
    eikyou2_table[2].nebari_loss = -7;
    test_reset();
    test_script(script::key_stroke(KEY_SPACE));
    time_analysis_univ_view(1);
    EXPECT_TRUE(test_last_frame().has_at("データが見つかりません。Hit Any Key", 240, 372)) << broken;
    EXPECT_EQ(eikyou_table[0].run_time, 123) << broken;
    EXPECT_EQ(eikyou2_table[2].nebari_loss, -7) << broken;
  }
  std::filesystem::remove("data/kako/ekiden01/eikyou.dat");
  test_reset();
  test_script(script::key_stroke(KEY_SPACE));
  time_analysis_univ_view(1);
  EXPECT_TRUE(test_last_frame().has("データが見つかりません。"));
}

TEST_F(TimeAnalysis, WithoutTheTenacityFileTenacityIsZero) {
  // The tables in memory still hold runner 2's -10; the race on disk has no eikyou2.dat.
  std::filesystem::remove("data/kako/ekiden01/eikyou2.dat");
  analysis_scroll = -1600;
  analysis_sort_key = 19;
  test_script(script::key_stroke(KEY_B), script::idle(1));
  time_analysis_univ_view(1);
  const frame_record& f = test_last_frame();
  EXPECT_FALSE(f.has("データが見つかりません。")) << f.dump();
  // 補正値計 without tenacity: runner 1 -5 (uphill), runner 2 -4, runner 0 +20, in that order.
  EXPECT_TRUE(f.has_at("走者1(2)", 2, 150));
  EXPECT_TRUE(f.has_at("走者2(2)", 2, 175));
  EXPECT_TRUE(f.has_at("走者0(2)", 2, 200));
  for (int y : {150, 175, 200}) EXPECT_TRUE(f.has_at("+0秒", 360, y)) << y;
  EXPECT_TRUE(f.has_at("-4秒", 560, 175));
  EXPECT_TRUE(f.has_at("15分06秒", 460, 175));  // 計算test: 910 - 4
  EXPECT_EQ(eikyou2_table[2].nebari_loss, 0);
}

TEST_F(TimeAnalysis, SpeedGraphScalesStatisticsAndMissingRunners) {
  const double two[] = {20, 30};
  EXPECT_NEAR(speed_graph_stats(two, 2).average, 4.0, 1e-12);  // distance over time, not 4.17
  const double gap[] = {20, 0, 25};
  const speed_stats g = speed_graph_stats(gap, 3);  // a step without a time is skipped
  EXPECT_NEAR(g.average, 200.0 / 45, 1e-12);
  EXPECT_NEAR(g.highest, 5, 1e-12);
  EXPECT_NEAR(g.lowest, 4, 1e-12);
  EXPECT_EQ(speed_graph_x(213, 213), 1000);
  EXPECT_EQ(speed_graph_y(8), 100);
  EXPECT_EQ(speed_graph_y(3), 700);

  // A 21.3 km section: km labels every 5 km.
  kukan_len[0] = 213;
  univ_runner& main = univ_runner_table[runner_of(1, 0)];
  for (int k = 0; k < 213; ++k) main.split[main.grade - 1][k] = k % 2 ? 20 : 25;
  graph_main_runner = runner_of(1, 0);
  test_script(script::click(10, 10));
  speed_graph_view(graph_main_runner, 1, 0, 1, -1);
  const frame_record& f = test_last_frame();
  for (int km : {5, 10, 15, 20}) EXPECT_TRUE(f.has_at(format_text("%dkm", km), speed_graph_x(213, 10 * km) - 8, 718)) << km;
  EXPECT_FALSE(f.has("25km"));
  EXPECT_TRUE(f.has_at("平均速度 4.44m/s  最大速度 5.00m/s  最小速度 4.00m/s", 100, 50)) << f.dump();

  // A previous race where nobody of the slot's university ran the section: no runner, not slot 0.
  std::memset(last_univ_runner_table, 0, sizeof last_univ_runner_table);
  last_kukan_len[0] = 50;
  const speed_graph_runner r = speed_graph_runner_of(1, 1, 1, 1);
  EXPECT_FALSE(r.found);
  test_reset();
  test_script(script::click(10, 10));
  speed_graph_view(1, 1, 1, 1, -1);
  EXPECT_TRUE(test_last_frame().has("該当する選手がいません"));
  EXPECT_FALSE(test_last_frame().has("平均速度"));
}

// The line's colour is that of the step it starts from. A 1.0 km section (10 steps, 90 pixels a
// step, step i's point at x 100 + 90 (i + 1)) run at 16 s a step: 6.25 m/s, y 700 - 3.25 x 120 =
// 310 all along. The runner is alone for steps 0-3 and in pack 3 from step 4 on. Segment j, from
// x 100 + 90 j to x 190 + 90 j, joins step j - 1 to step j and takes the colour of step j - 1:
// segments 1-4 blue (the 4th, x 460-550, ends at step 4's point but starts alone), 5-9 red.
TEST_F(TimeAnalysis, SpeedGraphColoursEachSegmentByThePackOfItsFirstStep) {
  kukan_len[0] = 10;
  univ_runner& main = univ_runner_table[runner_of(1, 0)];
  for (int k = 0; k < 10; ++k) {
    main.split[main.grade - 1][k] = 16;
    main.pack_hist[main.grade - 1][k] = k < 4 ? 0 : 3;
  }
  graph_main_runner = runner_of(1, 0);
  test_capture_pixels(true);
  test_script(script::click(10, 10));
  speed_graph_view(graph_main_runner, 1, 0, 1, -1);
  test_capture_pixels(false);
  ASSERT_EQ(speed_graph_y(6.25), 310);
  const uint32_t blue = 0x0064FF, red = 0xFF0000;
  for (int j = 1; j <= 9; ++j) {
    const int mid = 100 + 90 * j + 45;
    EXPECT_EQ(test_pixel(mid, 310), j <= 4 ? blue : red) << "segment " << j;
  }
  EXPECT_EQ(test_pixel(145, 310), 0u) << "nothing before step 0's point";
}

}  // namespace

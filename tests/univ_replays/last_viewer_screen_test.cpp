// The previous-race viewers and the replays played as a player plays them, over a finished New
// Year relay written by the race day's own writer: the three views, the arrow keys, the fixed
// points, VTR再生 in 3D and 2D with its sub-views, the reset on a fresh visit, a missing file,
// the qualifier's choice of university and the half marathon's views.
#include <cstring>
#include <filesystem>
#include <string>

#include "race/live_race_fixture.h"
#include "race/race_after.h"
#include "race/race_desc.h"
#include "race/race_live_frame.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/game_screens.h"
#include "shell/shell_screen_fixture.h"
#include "univ_replays/last_viewer.h"
#include "univ_replays/replay_state.h"
#include "univ_replays/vtr_replay.h"

namespace {

using namespace live_fixture;

class LastViewerScreen : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race();
    load_models();
    image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
    std::filesystem::create_directories("data/kako/ekiden01");
    option_slots[slot::last_compact] = 1;
    race_history_last_write(ekiden01_desc());
    // The live tables go on to another race: the viewer and the replay read only the file.
    for (univ_team& t : univ_table) std::memset(t.split, 0, sizeof t.split);
    last_view_state_1 = last_view_state_2 = last_view_state_7 = last_view_state_8 = 0;
    last_view_state_9 = 1;
    vtr_view_ready = 0;
    game_mode = 10;
  }
  void TearDown() override {
    delete_graph(image_hito);
    shell_screen_test::TearDown();
  }
  static bool any_frame_has_at(std::string_view text, int x, int y) { return shown_at(text, x, y); }
};

TEST_F(LastViewerScreen, ThreeViewsArrowKeysAndFixedPoints) {
  test_script(script::key_stroke(KEY_RIGHT));                 // point 1 of 1区
  test_script(script::click(110, 170), script::click(210, 170));  // 個人順表示, then 定点間個人
  test_script(script::click(310, 170), script::number(5), script::number(20));
  test_script(script::click(310, 170), script::number(7), script::key_stroke(KEY_ESCAPE));  // cancelled end
  test_script(script::click(10, 170), script::click(210, 0));
  test_capture_pixels(true);
  last_ekiden01_screen(0);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/last_ekiden01_viewer.png"));
  test_capture_pixels(false);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(vtr_view_ready, 0);
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ用の変数に代入しながら走り込み中です…"));
  EXPECT_TRUE(any_frame_has_at("3年正月駅伝", 0, 30));
  EXPECT_TRUE(any_frame_has_at("小暑", 128, 30));
  EXPECT_TRUE(test_any_frame_has(" 1区  0.1km地点( 5.0km)   標高1m(+1.0)")) << test_last_frame().dump();
  EXPECT_EQ(last_view_state_2, 1);
  EXPECT_EQ(last_view_state_8, 5);
  EXPECT_EQ(last_view_state_9, 20);
  EXPECT_TRUE(test_any_frame_has(" 1区  0.5km地点～ 2.0km地点 距離1.5km"));
  // 大学順表示 at 100 m: the universities in order, with their runners and the gaps.
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at(" 1位", 40, 200)) << f.dump();
  EXPECT_TRUE(f.has_at("第00大学", 100, 200));
  EXPECT_TRUE(f.has_at("第01大学", 100, 248));
  EXPECT_TRUE(f.has_at("+0秒", 476, 248));
  EXPECT_TRUE(f.has_at(" 0時間00分18秒", 590, 200));
  EXPECT_TRUE(f.has_at(".000", 772, 200));
  EXPECT_TRUE(f.has("大学名をクリックで概要表示"));

  // SHIFT and CTRL with →: 1 km, then 10 km in the same pass, which stops at the section's end.
  test_reset();
  test_script(script::key_stroke(KEY_SPACE), chord({KEY_LSHIFT, KEY_LCONTROL, KEY_RIGHT}), script::click(210, 0));
  last_ekiden01_screen(0);
  EXPECT_EQ(last_view_state_1, 0);
  EXPECT_EQ(last_view_state_2, 50);
  EXPECT_TRUE(test_any_frame_has(" 1区  5.0km地点( 5.0km)"));
}

TEST_F(LastViewerScreen, ReplayIn3DAnd2DWithItsSubViewsResumesInAVisitAndResetsOnTheNext) {
  test_script(script::key_stroke(KEY_SPACE));  // the viewer's first input
  test_script(script::click(600, 0));          // VTR再生
  test_script(script::key_stroke(KEY_RIGHT));  // +60 s
  test_script(script::key_stroke(KEY_E), script::key_stroke(KEY_E));
  test_script(script::key_stroke(KEY_R), script::key_stroke(KEY_R));
  test_script(script::key_stroke(KEY_G), script::key_stroke(KEY_G));
  test_script(script::key_stroke(KEY_B), script::key_stroke(KEY_B));
  test_script(script::key_stroke(KEY_BACK));  // 2D
  test_script(script::click(890, 0));         // back to the viewer, no confirmation
  test_script(script::click(600, 0), script::key_stroke(KEY_RETURN));  // again: it resumes
  test_script(script::click(210, 0));
  last_ekiden01_screen(0);
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(any_frame_has_at("戻る　　　　＞＞", 890, 0));
  EXPECT_TRUE(test_any_frame_has("SPACEキーでスタート"));
  EXPECT_TRUE(test_any_frame_has("経過時間：00時間01分00秒"));
  EXPECT_FALSE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_FALSE(test_any_frame_has("大会記録"));  // no record lines in a replay
  EXPECT_FALSE(test_any_frame_has("指示内容確認へ"));
  EXPECT_DOUBLE_EQ(race_view_clock, 60);
  EXPECT_EQ(race_view_3d, 0);
  EXPECT_EQ(vtr_view_ready, 0);
  EXPECT_EQ(race_view_cam_team, 5);

  // Pictures of a 2D frame (the teams at the finish stay there) and a 3D frame.
  test_capture_pixels(true);
  race_view_clock = 18.2 * total_steps();
  vtr_ekiden01_draw();
  EXPECT_TRUE(test_last_frame().has(" 1位")) << test_last_frame().dump();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/vtr_ekiden01_2d.png"));
  race_view_3d = 1;
  race_view_clock = 1200;
  vtr_ekiden01_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/vtr_ekiden01_3d.png"));
  test_capture_pixels(false);

  // A fresh visit: the first replay starts afresh.
  test_script(script::key_stroke(KEY_SPACE), script::click(600, 0), script::key_stroke(KEY_RETURN), script::click(210, 0));
  last_ekiden01_screen(0);
  EXPECT_DOUBLE_EQ(race_view_clock, 0);
  EXPECT_EQ(race_view_paused, 1);
}

TEST_F(LastViewerScreen, InTheReplayGPassesTheWholeCourseForAFinishedTeamAndYFollowsUniversityZero) {
  ASSERT_TRUE(last_race_load(1));
  my_univ = 30;  // not in the race
  vtr_view_ready = 0;
  race_view_3d = 0;
  race_view_clock = 18.0 * total_steps() + 5;  // university 0 has finished
  test_script(script::key_stroke(KEY_Y), script::idle(1));
  vtr_ekiden01_run();
  EXPECT_EQ(race_view_cam_team, 0);
  EXPECT_EQ(race_view_cam_place, -1);
  race_view_clock = 18.0 * total_steps() + 5;
  vtr_ekiden01_draw();
  EXPECT_EQ(race_view_univ_finished[0], 1);
  EXPECT_DOUBLE_EQ(race_live_distance_run(vtr_ekiden01_desc(), race_live_last_source(), 0), 100.0 * total_steps());
  EXPECT_EQ(race_view_univ_x[0], race_view_px_per_step * total_steps());
  EXPECT_EQ(race_live_chart_scroll(vtr_ekiden01_desc(), race_live_last_source()), 700 - 5 * total_steps());

  // A height between 0 and -1 m keeps its sign in the replay (the live view drops it).
  last_course_profile[0][0] = -0.0057;
  race_view_3d = 1;
  race_view_fixed_on = 1;
  race_view_fixed_section = 0;
  race_view_fixed_point = 1;
  vtr_ekiden01_draw();
  EXPECT_TRUE(test_last_frame().has_at("標高-0.5m(+1.0)", 500, 55)) << test_last_frame().dump();
  race_live_draw(ekiden01_live_desc(), race_live_last_source());
  EXPECT_TRUE(test_last_frame().has_at("標高0.5m(+1.0)", 500, 55));
}

// ESC at either fixed-point prompt of a replay leaves all four values as they were (the live
// view keeps a section typed before the ESC); both numbers given set all four.
TEST_F(LastViewerScreen, AReplaysFixedPointChangesOnlyWhenBothNumbersAreGiven) {
  ASSERT_TRUE(last_race_load(1));
  vtr_view_ready = 1;  // reopened in the same visit: nothing is reset
  race_view_3d = 1;
  auto steps = [](std::initializer_list<std::vector<script_step>> parts) {
    std::vector<script_step> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  };
  const struct {
    std::vector<script_step> typed;  // after the 9
    int section, point;
    double metres;
  } cases[] = {
      {script::key_stroke(KEY_ESCAPE), 4, 7, 1234},
      {steps({script::number(2), script::key_stroke(KEY_ESCAPE)}), 4, 7, 1234},
      // Section 2 at step 3, after the 50 steps of section 1: 5300 m; then the wait for ENTER.
      {steps({script::number(2), script::number(3), script::key_stroke(KEY_RETURN)}), 1, 3, 5300},
  };
  for (const auto& c : cases) {
    race_view_fixed_on = 0;
    race_view_fixed_section = 4;
    race_view_fixed_point = 7;
    race_view_fixed_metres = 1234;
    test_script(script::key_stroke(KEY_9), c.typed, script::key_stroke(KEY_RETURN));  // ENTER leaves
    vtr_ekiden01_run();
    const std::string which = "section " + std::to_string(c.section);
    EXPECT_EQ(game_mode, 10) << which;
    EXPECT_EQ(race_view_fixed_section, c.section) << which;
    EXPECT_EQ(race_view_fixed_point, c.point) << which;
    EXPECT_EQ(race_view_fixed_on, c.metres == 1234 ? 0 : 1) << which;
    EXPECT_DOUBLE_EQ(race_view_fixed_metres, c.metres) << which;
  }
}

// The replay's runner card shows the fatigue the file holds: last.dat is written before the race
// adds its 35, so a runner who started at 16 shows 16, as the live view showed him (its tables
// carry the 35 and it takes them off), not 16 - 35.
TEST_F(LastViewerScreen, TheReplaysRunnerCardShowsTheStoredFatigue) {
  ASSERT_TRUE(last_race_load(1));
  for (univ_runner& r : last_univ_runner_table) r.fatigue = 16;
  race_view_3d = 1;
  race_view_fixed_on = 0;
  race_view_panel = 0;
  race_view_cam_place = -1;
  race_view_cam_team = 5;
  race_view_clock = time_at_step(19, 60) + 0.5;  // university 5's runner of section 2 on the way
  vtr_ekiden01_draw();
  EXPECT_TRUE(test_last_frame().has("走者=2区 選手01(2)")) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has("疲労16調子60 突破0粘Aスパ"));
}

TEST_F(LastViewerScreen, AMissingFileShowsTheMessageAndGoesBackToTheMenu) {
  std::filesystem::remove("data/kako/ekiden01/last.dat");
  test_script(script::key_stroke(KEY_SPACE));
  last_ekiden01_screen(0);
  EXPECT_TRUE(test_any_frame_has("data/kako/ekiden01/last.datの読み込みに失敗"));
  EXPECT_EQ(game_mode, 10);  // nothing ends the program
}

// The New Year qualifier: twelve runners of each of the 20 universities ran it.
TEST_F(LastViewerScreen, TheQualifiersChoiceOfUniversityCannotBeCancelled) {
  for (int u = 0; u < univ_count; ++u) univ_table[u].entered_yosen01 = u < teams;
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    for (int y = 0; y < 4; ++y) r.yosen01_section[y] = r.univ < teams && i % 40 < 12 ? 0 : -1;
    for (int k = 0; k < 50; ++k) r.split[r.grade - 1][k] = 18 + 0.01 * i;
  }
  for (int u = 0; u < univ_count; ++u)
    for (int k = 0; k < 50; ++k) univ_table[u].split[0][k] = 180 + u;
  kukansuu = 1;
  std::filesystem::create_directories("data/kako/yosen01");
  option_slots[slot::last_compact] = 0;
  race_last_state_write("data/kako/yosen01/last.dat", univ_runner_table, sizeof univ_runner_table);
  last_view_state_7 = 1;
  yosen01_view_a = 1;
  test_script(script::key_stroke(KEY_RIGHT));
  test_script(script::click(310, 170), script::key_stroke(KEY_ESCAPE), script::click(400, 120));  // 第01大学
  test_script(script::click(210, 0));
  last_yosen01_screen(0);
  EXPECT_TRUE(any_frame_has_at("4年正月の予選", 0, 30));
  EXPECT_TRUE(test_any_frame_has("表示する大学を選択してください"));
  EXPECT_EQ(yosen01_view_a, 0);
  EXPECT_EQ(yosen01_view_b, 1);
  // Only the runners of 第01大学, by their overall places (the 13th to 24th of the field).
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("13位", 40, 200)) << f.dump();
  EXPECT_FALSE(f.has("第00大学"));
  EXPECT_TRUE(f.has("表示大学設定"));
}

// The half marathon's file is whole even when the option says compact. A view 0 left by another
// viewer stays stored: the half marathon shows its two view buttons green and no list, and ↓
// turns only the hidden page of view 0, until a view is clicked.
TEST_F(LastViewerScreen, TheHalfMarathonLoadsWholeAndKeepsAnotherViewersView) {
  for (int i = 0; i < univ_runner_count; ++i)
    for (int y = 0; y < 4; ++y) univ_runner_table[i].half03_section[y] = i < 30 ? 0 : -1;
  kukansuu = 1;
  std::filesystem::create_directories("data/kako/half03");
  race_last_state_write("data/kako/half03/last.dat", univ_runner_table, sizeof univ_runner_table);
  option_slots[slot::last_compact] = 1;
  last_view_state_7 = 0;
  test_script(script::key_stroke(KEY_RIGHT), script::key_stroke(KEY_DOWN));
  test_script(script::click(210, 0));
  last_half03_screen(0);
  EXPECT_TRUE(any_frame_has_at("3年学生ハーフ", 0, 30));
  EXPECT_EQ(last_view_state_7, 0);
  EXPECT_EQ(last_view_state_3, 1);
  EXPECT_FALSE(test_any_frame_has("大学順表示"));
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_in_color("個人順表示", button_green())) << f.dump();
  EXPECT_TRUE(f.has_in_color("定点間個人", button_green()));
  EXPECT_TRUE(f.has_at("2頁目", 900, 170));
  EXPECT_FALSE(test_any_frame_has("位"));  // no list in any frame
  EXPECT_TRUE(f.has(" 1区  0.1km地点"));

  // 個人順表示 clicked: the list of the field, and the view stored.
  test_script(script::key_stroke(KEY_RIGHT), script::click(110, 170), script::click(210, 0));
  last_half03_screen(0);
  EXPECT_EQ(last_view_state_7, 1);
  EXPECT_TRUE(test_last_frame().has_in_color("個人順表示", text_grey()));
  EXPECT_TRUE(test_last_frame().has_at(" 1位", 40, 200)) << test_last_frame().dump();
}

// The November qualifier's results from a compact file of 256 records: 30 universities ran, so
// places 31 and 32 stay empty; universities 8 and 9 both hold place 9 and only 8 is shown, so
// place 10 stays empty.
TEST_F(LastViewerScreen, TheNovemberQualifierListsTheFieldAndThePlayersRunnersByOverallPlace) {
  std::vector<univ_runner> runners(256);
  for (int i = 0; i < 256; ++i) {
    univ_runner& r = runners[i];
    r.univ = i / 8;
    r.grade = 2;
    set_field_text(r.name, ("選手" + std::to_string(i)).c_str());
    for (int y = 0; y < 4; ++y) r.yosen11_section[y] = i < 240 ? 0 : -1;
    r.yosen11_run_time[1] = 1800 + (i % 8) * 30 + i / 8;  // runner k of every university close together
  }
  for (int u = 0; u < univ_count; ++u) {
    univ_race_history& h = univ_table[u].race_history[4];
    h.place[0] = u < 30 ? (u == 9 ? 8 : u) : -1;
    h.total_time[0] = 36000 + 60 * u + 0.75;
  }
  // The file: the head of the loaded New Year relay with the qualifier's year, then the blocks.
  std::filesystem::create_directories("data/kako/yosen11");
  cur_year = 5;
  option_slots[slot::last_compact] = 1;
  race_last_state_write("data/kako/yosen11/last.dat", runners.data(), runners.size() * sizeof(univ_runner));
  option_slots[slot::meet_view_own] = 0;
  my_univ = 2;
  test_script(script::key_stroke(KEY_SPACE), script::key_stroke(KEY_DOWN), script::click(210, 0));
  vtr_view_ready = 1;
  last_yosen11_screen(0);
  EXPECT_EQ(vtr_view_ready, 0);
  EXPECT_EQ(last_univ_table[1].race_history[4].place[0], 1);
  EXPECT_EQ(option_slots[slot::meet_view_own], 1);  // the choice stays for the meet pages
  const auto& frames = test_frames();
  const frame_record* field = nullptr;
  for (const frame_record& f : frames)
    if (f.has("11月駅伝予選結果表示（上位7校通過）")) field = &f;
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->has_at("5年11月駅伝予選", 0, 30));
  EXPECT_TRUE(field->has_at("通過", 200, 80 + 20 * 6));
  EXPECT_FALSE(field->has_at("通過", 200, 80 + 20 * 7));
  EXPECT_TRUE(field->has_at("第08大学", 300, 80 + 20 * 8)) << field->dump();
  EXPECT_FALSE(field->has("第09大学"));
  EXPECT_FALSE(field->has("10位"));
  EXPECT_TRUE(field->has_at("10時間02分00秒", 420, 80 + 20 * 2));
  EXPECT_TRUE(field->has_at("30位", 250, 80 + 20 * 29));
  EXPECT_FALSE(field->has("31位"));
  const frame_record& own = test_last_frame();
  EXPECT_TRUE(own.has_at("あなたの大学　第02大学の選手の結果", 100, 50)) << own.dump();
  // Runner k of university 2 is behind runners 0..k-1 of all 30 and runners k of 0 and 1.
  EXPECT_TRUE(own.has_at("   3位", 0, 80));
  EXPECT_TRUE(own.has_at("選手16(2)", 70, 80));
  EXPECT_TRUE(own.has_at("  33位", 0, 104));
  EXPECT_TRUE(own.has_at("30分02秒", 200, 80));
}

}  // namespace

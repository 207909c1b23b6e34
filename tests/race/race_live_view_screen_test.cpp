// The live race view played like a player plays it, over a small finished race: the first
// frame, the keys and their limits, the cameras, the panels, the sub-views, the leave
// confirmation, and pictures of a 2D and a 3D frame.
#include <cstring>
#include <filesystem>
#include <string>

#include "race/live_race_fixture.h"
#include "race/race_day.h"
#include "race/race_live_frame.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/shell_screen_fixture.h"
#include "support/frame_search.h"

namespace {

using namespace live_fixture;

class LiveView : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race();
    load_models();
    image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
  }
  void TearDown() override {
    delete_graph(image_hito);
    shell_screen_test::TearDown();
  }
  const race_live_desc& desc = ekiden01_live_desc();
  race_live_source src = race_live_current_source();

  // Runs the loop on the script pushed so far; the script's end closes the window.
  void play_loop() {
    game_mode = 10;
    race_live_loop(desc, src);
  }
  // One frame at the clock, as the loop draws it.
  const frame_record& frame_at(double clock) { return frame_at(desc, clock); }
  const frame_record& frame_at(const race_live_desc& view, double clock) {
    race_view_clock = clock;
    race_live_draw(view, src);
    return test_last_frame();
  }
  static void hold(int key) { test_script(script::key_press(key), script::key_release(key)); }
};

TEST_F(LiveView, TheFirstFrameIsPausedAtTheStartWithTheBanner) {
  race_live_view_start(desc, src);
  EXPECT_EQ(race_view_cam_team, 5);  // the player's university runs: it is followed
  EXPECT_EQ(race_view_cam_place, -1);
  const frame_record& f = frame_at(0);
  EXPECT_TRUE(f.has_at("SPACEキーでスタート", 300, 300)) << f.dump();
  EXPECT_TRUE(f.has_at("一時停止中(SPACEキーで再開)", 500, 100));
  EXPECT_TRUE(f.has_at("経過時間：00時間00分00秒", 300, 30));
  EXPECT_TRUE(f.has_at("3年1月正月駅伝", 0, 30));
  EXPECT_TRUE(f.has_at("小暑", 150, 30));
  EXPECT_TRUE(f.has_at("中風", 200, 30));
  EXPECT_TRUE(f.has("カメラ＝id5 第05大学(6位)"));
  EXPECT_FALSE(f.has("GOAL"));
  race_view_paused = 0;
  EXPECT_FALSE(frame_at(0).has("SPACEキーでスタート"));
  EXPECT_TRUE(test_last_frame().has_at("↑↓で再生速度調整(+0)", 500, 100));
}

TEST_F(LiveView, WithoutThePlayersUniversityTheViewStartsOnTheLeaderAndYFollowsTheLeader) {
  my_univ = 30;
  race_live_view_start(desc, src);
  EXPECT_EQ(race_view_cam_place, 0);
  EXPECT_EQ(race_view_cam_team, -1);
  race_view_cam_place = 3;
  test_script(script::key_stroke(KEY_Y), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_cam_place, 0);
  EXPECT_EQ(race_view_cam_team, -1);
  EXPECT_TRUE(test_last_frame().has("カメラ＝1位(第00大学)"));
}

TEST_F(LiveView, ClockKeysStopAtZeroAndAtTheLimit) {
  race_live_view_start(desc, src);
  race_view_clock = 30;
  hold(KEY_LEFT);
  play_loop();
  EXPECT_EQ(race_view_clock, 0);

  test_reset();
  race_view_clock = 359990;
  hold(KEY_RIGHT);
  play_loop();
  EXPECT_EQ(race_view_clock, 360000);

  test_reset();
  race_view_clock = 0;
  test_script(chord({KEY_LSHIFT, KEY_RCONTROL, KEY_RIGHT}));
  play_loop();
  EXPECT_EQ(race_view_clock, 4200);  // both modifiers' moves in one pass
}

TEST_F(LiveView, PlaybackAdvancesByTheStepAndSpeed) {
  race_live_view_start(desc, src);
  race_view_speed = -8;
  hold(KEY_DOWN);                                                       // -9
  test_script(script::key_press(KEY_SPACE), script::key_release(KEY_SPACE), script::idle(9));
  play_loop();
  EXPECT_EQ(race_view_speed, -9);
  EXPECT_EQ(race_view_paused, 0);
  EXPECT_NEAR(race_view_clock, 1.1, 1e-9);  // 0.1 s in each of the 11 passes since SPACE
  test_reset();
  for (int i = 0; i < 20; ++i) hold(KEY_UP);
  play_loop();
  EXPECT_EQ(race_view_speed, 9);
}

// SPACE switches the pause once per press: held for four passes (over 600 ms with its waits) it
// stays switched; a tap between two passes switches it too; a second press switches it back.
TEST_F(LiveView, SpaceSwitchesThePauseOncePerPress) {
  const struct {
    const char* name;
    std::vector<script_step> keys;
    int paused;
  } cases[] = {
      {"held", {script::key_press(KEY_SPACE), script::idle(3), script::key_release(KEY_SPACE)}, 0},
      {"tapped", {script::key_tap(KEY_SPACE)}, 0},
      {"pressed twice",
       {script::key_press(KEY_SPACE), script::idle(2), script::key_release(KEY_SPACE), script::key_tap(KEY_SPACE)},
       1},
  };
  for (const auto& c : cases) {
    test_reset();
    race_live_view_start(desc, src);  // paused
    test_script(c.keys, script::idle(2));
    play_loop();
    EXPECT_EQ(race_view_paused, c.paused) << c.name;
  }
}

TEST_F(LiveView, TopDownCameraKeysKeepTheirLimits) {
  race_live_view_start(desc, src);
  race_view_topdown = 1;
  race_view_cam_height = 50;
  hold(KEY_V);
  play_loop();
  EXPECT_EQ(race_view_cam_height, 0);

  test_reset();
  race_view_cam_height = 9450;
  hold(KEY_F);
  hold(KEY_F);
  play_loop();
  EXPECT_EQ(race_view_cam_height, 9500);

  test_reset();
  race_view_cam_dir = 1;
  race_view_cam_pos = 0;
  test_script(chord({KEY_LSHIFT, KEY_LCONTROL, KEY_W}));  // both modifiers: no move
  hold(KEY_W);                                             // +100
  test_script(chord({KEY_LCONTROL, KEY_S}));               // -10000
  play_loop();
  EXPECT_EQ(race_view_cam_pos, -9900);
  EXPECT_TRUE(test_last_frame().has("SHIFT+WS、CTRL+WSで高速前後  (x=-99 y=95)")) << test_last_frame().dump();
}

TEST_F(LiveView, ThreeDKeysDoNothingInThe2DChart) {
  race_live_view_start(desc, src);
  race_view_3d = 0;
  for (int key : {KEY_5, KEY_7, KEY_0, KEY_8, KEY_2, KEY_4, KEY_NUMPAD6, KEY_9}) test_script(script::key_stroke(key));
  play_loop();
  EXPECT_EQ(race_view_fixed_order, 0);
  EXPECT_EQ(race_view_fixed_on, 0);
  EXPECT_EQ(race_view_zoom, 10);
  EXPECT_EQ(race_view_cam_place, -1);
  EXPECT_EQ(race_view_cam_team, 5);
  EXPECT_EQ(race_view_cam_flip, 0);
  EXPECT_FALSE(test_any_frame_has("表示したい定点"));
  EXPECT_TRUE(test_last_frame().has_at("一時停止中(SPACEキーで再開)", 500, 65));
}

TEST_F(LiveView, ThreeDKeysZoomFlipAndWalkTheTargetRing) {
  race_live_view_start(desc, src);
  race_view_cam_place = 19;
  race_view_cam_team = -1;
  // The search for the next university pumps messages once per id: idle steps give it room.
  test_script(script::key_stroke(KEY_2), script::idle(univ_count));  // place 19 -> the lowest running id
  test_script(script::key_stroke(KEY_0), script::key_stroke(KEY_NUMPAD4), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_cam_place, -1);
  EXPECT_EQ(race_view_cam_team, 0);
  EXPECT_EQ(race_view_zoom, 30);
  EXPECT_EQ(race_view_zoom_ratio, 3);
  EXPECT_EQ(race_view_cam_flip, 1);
  EXPECT_TRUE(test_last_frame().has_at("LapTime表示へ", 888, 140));

  test_reset();
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  test_script(script::key_stroke(KEY_8), script::idle(univ_count));  // place 0 -> the highest running id
  play_loop();
  EXPECT_EQ(race_view_cam_team, 19);
  test_reset();
  test_script(script::key_stroke(KEY_NUMPAD2), script::idle(univ_count));  // after the highest: place 0
  play_loop();
  EXPECT_EQ(race_view_cam_place, 0);
  EXPECT_EQ(race_view_cam_team, -1);
}

TEST_F(LiveView, FixedPointInputSetsTheCameraAndEscKeepsOnlyTheSection) {
  race_live_view_start(desc, src);
  test_script(script::key_stroke(KEY_9), script::number(2), script::key_stroke(KEY_ESCAPE));
  play_loop();
  EXPECT_EQ(race_view_fixed_section, 1);
  EXPECT_EQ(race_view_fixed_on, 0);

  test_reset();
  race_view_clock = 3000;
  test_script(script::key_stroke(KEY_9), script::number(2), script::number(10), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_fixed_on, 1);
  EXPECT_EQ(race_view_fixed_point, 10);
  EXPECT_DOUBLE_EQ(race_view_fixed_metres, 6000);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("カメラ＝定点（2区1.0km地点）", 10, 55)) << f.dump();
  EXPECT_TRUE(f.has_at("定点通過順位", 880, 300));
  EXPECT_TRUE(f.has(" 1位 第00大学"));
  EXPECT_FALSE(f.has("前")) << "no gap lines at the fixed point";
  EXPECT_FALSE(f.has("漢を魅せろ"));

  test_reset();
  test_script(script::key_stroke(KEY_5), script::idle(1));
  play_loop();
  EXPECT_TRUE(test_last_frame().has_at("定点個人順位", 720, 300));
  EXPECT_TRUE(test_last_frame().has(" 1位 選手01(2)第00大学")) << test_last_frame().dump();

  // A point at the section's end shows no rise: the row beyond the section holds none.
  test_reset();
  test_script(script::key_stroke(KEY_9), script::number(2), script::number(55), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_fixed_point, 55);
  const drawn_text* height = test_last_frame().find("標高");
  ASSERT_NE(height, nullptr);
  EXPECT_NE(height->text.find("(+0.0)"), std::string::npos) << height->text;
}

TEST_F(LiveView, PanelsShowGapsSeedLinePlacesAndTheRunnerBlock) {
  race_live_view_start(desc, src);  // following university 5
  race_view_paused = 1;
  const frame_record& f = frame_at(time_at_step(19, 60) + 0.5);
  // University 5 is 6th: gaps to 5th, 7th, the top and the 11th (negative inside the seeds).
  EXPECT_TRUE(f.has("前")) << f.dump();
  EXPECT_TRUE(f.has("後"));
  EXPECT_TRUE(f.has("トップから"));
  const drawn_text* seed = f.find("11位から-");
  ASSERT_NE(seed, nullptr) << f.dump();
  EXPECT_EQ(seed->x, 770);
  EXPECT_TRUE(f.has("2区 1.2km/5.5km")) << f.dump();
  EXPECT_TRUE(f.has("=第05大学と大会記録(2年に記録 記録大学)との差"));
  EXPECT_TRUE(f.has("と区間記録(2年に記録 記録者(4)記録大学)との差"));
  // Section 1 settled, section 2 is the current one with the last team already in it.
  EXPECT_TRUE(f.has("区間6位 15分12秒 総合6位")) << f.dump();
  EXPECT_TRUE(f.has("個人6位(全員通過1.0km地点)"));
  EXPECT_TRUE(f.has(" 3区 選手02(3)"));
  EXPECT_TRUE(f.has("1400-6 2900-6 6300-6"));  // a section still to come: best times and entry places
  EXPECT_TRUE(f.has("走者=2区 選手01(2)"));
  EXPECT_TRUE(f.has("疲労10調子60 突破0粘Aスパ"));
  EXPECT_TRUE(f.has("走力")) << f.dump();
  EXPECT_TRUE(f.has("現在順位"));
  EXPECT_TRUE(f.has_at("指示内容確認へ", 130, 160));

  // The leader ahead by more than one section: the last team has not reached its section.
  race_view_cam_place = 0;
  const frame_record& g = frame_at(time_at_step(19, 49) + 1);
  EXPECT_TRUE(g.has("個人？位(最後尾未到達区間)")) << g.dump();
  EXPECT_FALSE(g.has("前"));  // the leader has nobody ahead
}

// The seed line lies between 10th and 11th. At 1137.5 s university u has run 113750 / (18 + 0.05 u)
// metres: the 10th (u = 9) 6165.3 m, the 11th (u = 10) 6148.6 m, 16.66 m apart. The 10th measures
// to the 11th (-16 m, inside the seeds), the 11th to the 10th (16 m).
TEST_F(LiveView, TheSeedLineLiesBetweenTenthAndEleventh) {
  race_live_view_start(desc, src);
  race_view_paused = 1;
  const struct {
    int place;
    const char* text;
  } cases[] = {{9, "11位から-16m"}, {10, "10位から16m"}};
  for (const auto& c : cases) {
    race_view_cam_place = c.place;
    const frame_record& f = frame_at(1137.5);
    const drawn_text* seed = f.find("位から");
    ASSERT_NE(seed, nullptr) << f.dump();
    EXPECT_EQ(seed->text, c.text) << c.place;
    EXPECT_EQ(seed->x, 770);
  }
}

TEST_F(LiveView, RecordGapsStartWithTheSecondEditionAndAptitudeOutsideTheTableShowsErr) {
  race_live_view_start(desc, src);
  race_view_paused = 1;
  cur_year = 2;
  univ_runner_table[runner_of(5, 0)].aptitude_distance = 0.12;
  const frame_record& f = frame_at(600);
  EXPECT_FALSE(f.has("大会記録")) << f.dump();
  EXPECT_FALSE(f.has("区間記録"));
  EXPECT_TRUE(f.has("距離err")) << f.dump();
  settei_souryoku_hyouji = 0;
  EXPECT_TRUE(frame_at(600).has("スピA スタB"));
}

TEST_F(LiveView, TheLapPanelIsEmptyInTheFirstKmAndAFinishedTeamShowsItsTotal) {
  race_live_view_start(desc, src);
  race_view_paused = 1;
  race_view_panel = 1;
  const frame_record& f = frame_at(50);
  for (const drawn_text& t : f.texts) EXPECT_FALSE(t.x == 2 && t.y >= 160 && t.y < 400) << t.text;
  EXPECT_TRUE(f.has_at("区間順位表示へ", 2, 140));
  EXPECT_TRUE(frame_at(18.05 * 23 + 1).has(" 0~ 1km 3分02秒")) << test_last_frame().dump();

  race_view_panel = 0;
  const frame_record& g = frame_at(race_live_clock_max);
  EXPECT_TRUE(g.has("総合6位 2時間39分41秒")) << g.dump();
  EXPECT_FALSE(g.has("走者="));
  EXPECT_TRUE(g.has("6位でGOAL 第05大学"));
  EXPECT_FALSE(g.has("トップから"));
}

TEST_F(LiveView, TheCallOverlayShowsNearTheSectionEnd) {
  race_live_view_start(desc, src);
  race_view_paused = 1;
  soukantoku_call_on[5][1] = 1;
  soukantoku_call_size[5][1] = 1;
  EXPECT_TRUE(frame_at(time_at_step(5, 50 + 50) + 1).has("漢を魅せろ！"));
  EXPECT_FALSE(frame_at(time_at_step(5, 50 + 40) + 1).has("漢を魅せろ！"));
}

TEST_F(LiveView, SubViewsOpenAndTheViewResumes) {
  race_live_view_start(desc, src);
  test_script(script::key_stroke(KEY_E), script::key_stroke(KEY_E));  // the entry list leaves by E
  test_script(script::key_stroke(KEY_R), script::key_stroke(KEY_R));  // the passage order leaves by R
  test_script(script::key_stroke(KEY_G), script::key_stroke(KEY_G));  // the place graph leaves by G
  test_script(script::key_stroke(KEY_B), script::key_stroke(KEY_SPACE));
  test_script(script::click(820, 35), script::key_stroke(KEY_SPACE), script::click(10, 25));  // keys stay, 戻る leaves
  test_script(script::click(140, 165), script::idle(2), script::click(10, 8));  // the list leaves by 戻る
  test_script(script::idle(1));
  play_loop();
  for (const char* name : {"1区(5.0km)区間エントリー", "チーム通過順位・個人区間順位", "順位推移グラフ　", "データが見つかりません。", "全10区間　合計52.5km",
                           "の指示内容一覧"})
    EXPECT_TRUE(test_any_frame_has(name)) << name;
  EXPECT_EQ(race_view_paused, 1);  // the keys that left the stand-ins never reached the view
  EXPECT_TRUE(test_last_frame().has("イベント終了＞＞"));
}

TEST_F(LiveView, BOpensTheAnalysisAndItsSpeedGraphsAtTheFinish) {
  // The analysis files of the race: 1区's twenty runners, university u in u-th place.
  std::memset(eikyou_table, 0, sizeof eikyou_table);
  std::memset(eikyou2_table, 0, sizeof eikyou2_table);
  for (eikyou_record& e : eikyou_table) e.section = -1;
  for (int u = 0; u < teams; ++u) {
    eikyou_record& e = eikyou_table[runner_of(u, 0)];
    e.school = u;
    e.section = 0;
    e.grade = univ_runner_table[runner_of(u, 0)].grade;
    e.run_time = step_time(u) * section_len(0);
  }
  std::filesystem::create_directories("data/kako/ekiden01");
  write_bytes("data/kako/ekiden01/eikyou.dat", std::string(reinterpret_cast<const char*>(eikyou_table), sizeof eikyou_table));
  write_bytes("data/kako/ekiden01/eikyou2.dat",
              std::string(reinterpret_cast<const char*>(eikyou2_table), sizeof eikyou2_table));
  race_live_view_start(desc, src);
  race_view_clock = time_at_step(19, total_steps()) + 60;  // everyone home
  test_script(script::key_stroke(KEY_B), script::click(300, 155), script::click(10, 10),
              script::click(300, 180, mouse_right), script::click(10, 10), script::key_stroke(KEY_B));
  test_script(script::idle(1));
  play_loop();
  EXPECT_EQ(frames_with("スピード推移グラフ"), 2);
  EXPECT_TRUE(test_any_frame_has("比較選手 "));
  EXPECT_EQ(graph_main_runner, runner_of(0, 0));
  EXPECT_EQ(graph_compare_runner, runner_of(1, 0));
  EXPECT_TRUE(test_last_frame().has("イベント終了＞＞"));
}

TEST_F(LiveView, WithTheFixedCameraTheGraphAndTheInstructionListStayShut) {
  race_live_view_start(desc, src);
  race_view_fixed_on = 1;
  test_script(script::key_stroke(KEY_G), script::click(140, 165), script::idle(1));
  test_script(script::key_stroke(KEY_B), script::key_stroke(KEY_SPACE), script::idle(1));
  play_loop();
  EXPECT_FALSE(test_any_frame_has("順位推移グラフ　"));  // the page's title
  EXPECT_FALSE(test_any_frame_has("の指示内容一覧"));
  EXPECT_TRUE(test_any_frame_has("データが見つかりません。Hit Any Key"));  // B opens the analysis: no file here
}

TEST_F(LiveView, TheTopDownCameraLabelsTheCourseAndShowsItsHelp) {
  race_live_view_start(desc, src);
  race_view_topdown = 1;
  race_view_paused = 1;
  test_capture_pixels(true);
  const frame_record& f = frame_at(600);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/live_view_topdown.png"));
  EXPECT_TRUE(f.has("WとSで前後、FとVで高度、AとDでカメラ向き、Zで初期位置"));
  EXPECT_TRUE(f.has("SHIFT+WS、CTRL+WSで高速前後  (x=0 y=25)"));
  EXPECT_TRUE(f.has("1区3.") || f.has("1区2.")) << f.dump();  // the points around the followed runner
}

TEST_F(LiveView, ARaceDayEnteredAgainKeepsTheClockAndCameras) {
  race_live_view_start(desc, src);
  race_view_clock = 1234;
  race_view_fixed_on = 1;
  race_view_fixed_section = 2;
  race_view_cam_place = 4;
  test_script(script::idle(1));
  race_ekiden01_live_view();
  EXPECT_EQ(game_mode, 1);  // the script ran out: the window closed
  EXPECT_EQ(race_view_clock, 1234);
  EXPECT_EQ(race_view_fixed_on, 1);
  EXPECT_EQ(race_view_fixed_section, 2);
  EXPECT_EQ(race_view_cam_place, 4);
  EXPECT_TRUE(test_last_frame().has("経過時間：00時間20分34秒"));
}

TEST_F(LiveView, PlayedFromTheStartAndLeftThroughTheConfirmation) {
  test_capture_pixels(true);
  race_live_view_start(desc, src);
  game_mode = 10;
  hold(KEY_SPACE);                               // start
  for (int i = 0; i < 3; ++i) hold(KEY_UP);      // speed +3
  test_script(chord({KEY_LCONTROL, KEY_RIGHT})); // an hour in
  test_script(script::idle(5));
  test_script(script::key_stroke(KEY_T));        // follow the leader
  test_script(script::key_stroke(KEY_BACK));     // 2D
  test_script(script::idle(3));
  test_script(script::key_stroke(KEY_BACK));     // 3D again
  test_script(script::key_stroke(KEY_Y));        // follow my school
  test_script(script::key_stroke(KEY_RETURN));   // leave? no
  test_script(script::click(410, 405));
  test_script(script::idle(2));
  hold(KEY_SPACE);                               // pause
  test_script(script::click(900, 5));            // leave? yes
  test_script(script::key_stroke(KEY_RETURN));
  race_ekiden01_live_view();
  EXPECT_EQ(game_mode, 10) << "left through the confirmation, not a closed window";
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_TRUE(shown_at("はい(ENTER)", 400, 200));
  EXPECT_TRUE(test_any_frame_has("カメラ＝1位(第00大学)"));
  EXPECT_TRUE(test_any_frame_has("区終点"));  // the 2D chart was shown
  EXPECT_EQ(race_view_speed, 3);
  EXPECT_EQ(race_view_paused, 1);
  EXPECT_EQ(race_view_cam_team, 5);
  EXPECT_GT(race_view_clock, 3600);
  EXPECT_LT(race_view_clock, 3660);
}

void make_november() { make_autumn(ekiden11_desc(), 15, 8, 11); }

// Both autumn relays' 2D course view on a course of 1000 steps: the leader 120 steps in scrolls
// the chart by -150 (its icon at 700, its km line at 724); 960 steps in, the finish stops the
// scroll at -4300 and its line stands at 974.
TEST_F(LiveView, TheAutumnCourseViewsScrollToTheLeaderAndStopAtTheFinish) {
  const struct {
    const race_live_desc& view;
    int field, sections, month;
    int lens[8];
    const char* finish;
  } relays[] = {{ekiden10_live_desc(), 10, 6, 10, {170, 170, 170, 170, 160, 160}, "6区終点"},
                {ekiden11_live_desc(), 15, 8, 11, {125, 125, 125, 125, 125, 125, 125, 125}, "8区終点"}};
  even_section_steps = odd_section_steps = 170;
  for (const auto& c : relays) {
    SCOPED_TRACE(c.view.race->code);
    fill_race();
    make_autumn(*c.view.race, c.field, c.sections, c.month);
    for (int s = 0; s < c.sections; ++s) kukan_len[s] = c.lens[s];
    race_live_view_start(c.view, src);
    race_view_3d = 0;
    race_view_paused = 1;
    const struct {
      int lead_step, scroll;
    } cases[] = {{120, -150}, {960, -4300}};
    for (const auto& k : cases) {
      race_view_clock = time_at_step(0, k.lead_step) + 0.5;
      race_live_draw(c.view, src);
      EXPECT_EQ(race_live_chart_scroll(c.view, src), k.scroll) << k.lead_step;
      const frame_record& f = test_last_frame();
      EXPECT_TRUE(f.has("第00大学")) << f.dump();
      EXPECT_FALSE(f.has(c.view.race == &ekiden10_desc() ? "第10大学" : "第15大学"));  // outside the field
      if (k.scroll == -150) {
        EXPECT_TRUE(f.has_at("12km", 724 - 16, 735)) << f.dump();
      } else {
        EXPECT_TRUE(f.has_at(c.finish, 974 - 32, 80)) << f.dump();
      }
    }
  }
  even_section_steps = 50;
  odd_section_steps = 55;
}

// Both autumn relays' section lists: the best-times line of each later section at the start (a
// runner without a 10000 m time shows 99900), and tied universities sharing the better place
// after a section with the next one a place further on.
TEST_F(LiveView, TheAutumnSectionListsShowBestTimesAndTiedPlaces) {
  const struct {
    const race_live_desc& view;
    int field, sections, month;
  } relays[] = {{ekiden10_live_desc(), 10, 6, 10}, {ekiden11_live_desc(), 15, 8, 11}};
  for (const auto& c : relays) {
    SCOPED_TRACE(c.view.race->code);
    fill_race();
    make_autumn(*c.view.race, c.field, c.sections, c.month);
    univ_runner& third = univ_runner_table[runner_of(5, 2)];
    third.best_5000 = 838;
    third.best_10000 = 1745;
    third.best_half = 3785;
    entry_place_best1[5][2] = 2;
    entry_place_best2[5][2] = 4;
    entry_place_best3[5][2] = 1;
    univ_runner_table[runner_of(5, 3)].best_10000 = 59940;
    race_live_view_start(c.view, src);
    race_live_draw(c.view, src);
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has("1358-3 2905-5 6305-2")) << f.dump();
    EXPECT_TRUE(f.has("1400-6 99900-6 6300-6"));
    EXPECT_EQ(race_live_overall_place(c.view, src, 3, 0), 4);
    EXPECT_EQ(race_live_overall_place(c.view, src, 4, 0), 4);
    EXPECT_EQ(race_live_overall_place(c.view, src, 5, 0), 6);
  }
}

// Both autumn relays' panels, where they differ from the New Year relay's only by their own field,
// sections and history: the individual place at the point the relay's last university (not the
// 20th) has reached, the lap rows, and for a finished university its total from this relay's
// history with the laps of the relay's last section.
TEST_F(LiveView, TheAutumnPanelsPlaceAtTheTrailingPointAndLapTheLastSection) {
  const struct {
    const race_live_desc& view;
    int field, sections, month;
    const char* last_laps;
  } relays[] = {{ekiden10_live_desc(), 10, 6, 10, "第05大学 6区"}, {ekiden11_live_desc(), 15, 8, 11, "第05大学 8区"}};
  for (const auto& c : relays) {
    SCOPED_TRACE(c.view.race->code);
    fill_race();
    make_autumn(*c.view.race, c.field, c.sections, c.month);
    univ_table[5].race_history[c.view.race->record_slot].place[0] = 2;
    univ_table[5].race_history[c.view.race->record_slot].total_time[0] = 3723;
    race_live_view_start(c.view, src);
    race_view_paused = 1;
    // The field's last university 1.0 km into 2区: the followed university is 6th there.
    const frame_record& f = frame_at(c.view, time_at_step(c.field - 1, 60) + 0.5);
    EXPECT_TRUE(f.has("個人6位(全員通過1.0km地点)")) << f.dump();
    EXPECT_TRUE(f.has("区間6位 15分12秒 総合6位"));
    race_view_cam_place = 0;  // the leader already in 2区, the last university still in 1区
    EXPECT_TRUE(frame_at(c.view, time_at_step(c.field - 1, 49) + 1).has("個人？位(最後尾未到達区間)")) << test_last_frame().dump();

    race_view_cam_place = -1;
    race_view_panel = 1;
    const frame_record& g = frame_at(c.view, 18.05 * 23 + 1);
    EXPECT_TRUE(g.has_at("第05大学 1区", 2, 160)) << g.dump();
    EXPECT_TRUE(g.has(" 0~ 1km 3分02秒"));
    EXPECT_TRUE(g.has(" 1~ 2km 3分02秒"));
    EXPECT_FALSE(g.has(" 2~ 3km")) << "no row for the unfinished km";
    const frame_record& h = frame_at(c.view, race_live_clock_max);
    EXPECT_TRUE(h.has_at(c.last_laps, 2, 160)) << h.dump();
    EXPECT_TRUE(h.has(" 4~ 5km 3分02秒"));
    EXPECT_TRUE(h.has(" 5~last 1分31秒"));  // 55 steps: half a km left over
    race_view_panel = 0;
    EXPECT_TRUE(frame_at(c.view, race_live_clock_max).has("総合3位 1時間02分03秒")) << test_last_frame().dump();
  }
}

// The record lines appear from the year after each relay's first edition: the New Year relay's
// from year 3, the autumn relays' from year 2, with the runner each relay entered in the section.
TEST_F(LiveView, RecordLinesStartAfterEachRelaysFirstEdition) {
  const struct {
    const race_live_desc& view;
    int field, sections, month, year;
    bool shown;
  } cases[] = {{ekiden01_live_desc(), 20, 10, 1, 2, false}, {ekiden01_live_desc(), 20, 10, 1, 3, true},
               {ekiden10_live_desc(), 10, 6, 10, 1, false}, {ekiden10_live_desc(), 10, 6, 10, 2, true},
               {ekiden11_live_desc(), 15, 8, 11, 1, false}, {ekiden11_live_desc(), 15, 8, 11, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.view.race->code) + " year " + std::to_string(c.year));
    fill_race();
    if (c.view.race != &ekiden01_desc()) make_autumn(*c.view.race, c.field, c.sections, c.month);
    cur_year = c.year;
    race_live_view_start(c.view, src);
    race_view_paused = 1;
    const frame_record& f = frame_at(c.view, 600);
    EXPECT_EQ(f.has("=第05大学と大会記録(2年に記録 記録大学)との差"), c.shown) << f.dump();
    EXPECT_EQ(f.has("=選手00(1)第05大学と区間記録(2年に記録 記録者(4)記録大学)との差"), c.shown);
  }
}

// Both autumn relays' sub-views open from their own view and leave back to it, and the target
// ring of 8 and 2 turns at the relay's own last place.
TEST_F(LiveView, TheAutumnSubViewsOpenAndTheTargetRingTurnsAtTheFieldsEnd) {
  const struct {
    const race_live_desc& view;
    int field, sections, month;
    const char* course;
  } relays[] = {{ekiden10_live_desc(), 10, 6, 10, "全6区間　合計31.5km"},
                {ekiden11_live_desc(), 15, 8, 11, "全8区間　合計42.0km"}};
  for (const auto& c : relays) {
    SCOPED_TRACE(c.view.race->code);
    test_reset();
    fill_race();
    make_autumn(*c.view.race, c.field, c.sections, c.month);
    race_live_view_start(c.view, src);
    EXPECT_EQ(race_view_cam_team, 5);
    test_script(script::key_stroke(KEY_E), script::key_stroke(KEY_E));
    test_script(script::key_stroke(KEY_R), script::key_stroke(KEY_R));
    test_script(script::key_stroke(KEY_G), script::key_stroke(KEY_G));
    test_script(script::key_stroke(KEY_B), script::key_stroke(KEY_SPACE));
    test_script(script::click(820, 35), script::key_stroke(KEY_SPACE), script::click(10, 25));
    test_script(script::idle(1));
    game_mode = 10;
    race_live_loop(c.view, src);
    for (const char* name : {"1区(5.0km)区間エントリー", "チーム通過順位・個人区間順位", "順位推移グラフ　", "データが見つかりません。", c.course})
      EXPECT_TRUE(test_any_frame_has(name)) << name;
    EXPECT_FALSE(test_any_frame_has("指示内容確認へ"));
    EXPECT_EQ(race_view_paused, 1);
    EXPECT_TRUE(test_last_frame().has("イベント終了＞＞"));

    // Place 0 back by 8: the highest id in the field; the last place on by 2: the lowest id.
    test_reset();
    race_view_cam_place = 0;
    race_view_cam_team = -1;
    test_script(script::key_stroke(KEY_8), script::idle(univ_count));
    game_mode = 10;
    race_live_loop(c.view, src);
    EXPECT_EQ(race_view_cam_team, c.field - 1);
    test_reset();
    race_view_cam_place = c.field - 1;
    race_view_cam_team = -1;
    test_script(script::key_stroke(KEY_2), script::idle(univ_count));
    game_mode = 10;
    race_live_loop(c.view, src);
    EXPECT_EQ(race_view_cam_place, -1);
    EXPECT_EQ(race_view_cam_team, 0);
  }
}

// The November relay ends its race day in the same view with its own title, its seed line and
// no orders; the view opens paused on the player's university and the menu leaves.
TEST_F(LiveView, TheNovemberRelayDayEndsInTheViewAndItsMenu) {
  make_november();
  const race_live_desc& nov = ekiden11_live_desc();
  race_live_view_start(nov, src);
  EXPECT_EQ(race_view_cam_team, 5);
  EXPECT_EQ(race_view_cam_place, -1);
  race_view_paused = 1;
  race_view_clock = time_at_step(14, 60) + 0.5;
  race_live_draw(nov, src);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("2年11月11月駅伝", 0, 30)) << f.dump();
  // 6th: the gap to the 9th, the first place without a seed.
  const drawn_text* seed = f.find("9位から-");
  ASSERT_NE(seed, nullptr) << f.dump();
  EXPECT_EQ(seed->x, 770);
  EXPECT_TRUE(f.has("=第05大学と大会記録(2年に記録 記録大学)との差"));  // from the second year on
  EXPECT_FALSE(f.has("指示内容確認へ"));
  EXPECT_FALSE(f.has("第15大学"));  // outside the field

  // The race day entered again after its race: straight to the view, out through the menu.
  race_done = 1;
  vacation_active = 0;
  game_mode = 10;
  test_script(script::idle(2), script::key_stroke(KEY_RETURN), script::key_stroke(KEY_RETURN));
  race_ekiden11_run();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_TRUE(test_any_frame_has("カメラ＝id5 第05大学(6位)"));
}

TEST_F(LiveView, VacationModeShowsNoView) {
  vacation_active = 1;
  test_script(script::key_stroke(KEY_RETURN));
  race_ekiden01_live_view();
  EXPECT_TRUE(test_frames().empty());
  EXPECT_EQ(test_steps_left(), 2u);
}

TEST_F(LiveView, TheFollowedRunnerStaysStillOnScreen200kmFromTheStart) {
  even_section_steps = 210;
  odd_section_steps = 216;
  fill_race();
  race_live_view_start(desc, src);
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  race_view_zoom = 30;
  race_view_zoom_ratio = 3;
  vec3f first{};
  for (int i = 0; i < 8; ++i) {
    frame_at(18.0 * 2000 + 0.37 * i);  // 200 km in, the leader moving on a little each frame
    const vec3f p = conv_world_pos_to_screen_pos(model_get_position(univ_runner_model[0]));
    if (i == 0) first = p;
    EXPECT_NEAR(p.x, first.x, 0.01) << i;
    EXPECT_NEAR(p.y, first.y, 0.01) << i;
  }
  even_section_steps = 50;
  odd_section_steps = 55;
}

TEST_F(LiveView, PicturesOfA3DAndA2DFrame) {
  test_capture_pixels(true);
  race_live_view_start(desc, src);
  race_view_paused = 0;
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  for (int u = 0; u < univ_count; ++u) univ_anim_time[u] = static_cast<float>(u % 15);
  const double clock = time_at_step(0, 150) + 20;  // the leader 15 km in, the field spread over 300 m
  const frame_record& f3 = frame_at(clock);
  EXPECT_TRUE(f3.has("1位 第00大学")) << f3.dump();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/live_view_3d.png"));
  EXPECT_TRUE(test_save_png("/tmp/live_view_3d.png"));
  race_view_3d = 0;
  const frame_record& f2 = frame_at(clock);
  EXPECT_TRUE(f2.has("第19大学"));
  EXPECT_TRUE(f2.has("3区終点"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/live_view_2d.png"));
  EXPECT_TRUE(test_save_png("/tmp/live_view_2d.png"));
}

// The October relay's view as the player first sees it (paused at the start on his university)
// and its course view with the field spread out.
TEST_F(LiveView, PicturesOfTheOctoberViews) {
  test_capture_pixels(true);
  make_autumn(ekiden10_desc(), 10, 6, 10);
  const race_live_desc& oct = ekiden10_live_desc();
  race_live_view_start(oct, src);
  race_live_draw(oct, src);
  EXPECT_TRUE(test_last_frame().has("SPACEキーでスタート"));
  EXPECT_TRUE(test_last_frame().has("2年10月10月駅伝")) << test_last_frame().dump();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/live_view_october_start.png"));
  EXPECT_TRUE(test_save_png("/tmp/live_view_october_start.png"));
  race_view_3d = 0;
  race_view_clock = time_at_step(0, 200) + 20;
  race_live_draw(oct, src);
  EXPECT_TRUE(test_last_frame().has("6区終点"));
  EXPECT_FALSE(test_last_frame().has("7区終点"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/live_view_october_2d.png"));
  EXPECT_TRUE(test_save_png("/tmp/live_view_october_2d.png"));
}

}  // namespace

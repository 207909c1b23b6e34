// The high-school live view played like a player plays it over a finished national relay of 58
// schools (and the spring relay's 150): the first frame, the gap and record lines, the three
// standings, the section and lap panels, the 2N target ring, the two-ENTER end, the race day
// opening the view, and pictures of every camera mode.
#include <string>

#include "core/sort_buffers.h"
#include "race/koukou_live_fixture.h"
#include "race/race_live_frame.h"
#include "race/race_view_state.h"
#include "shell/shell_screen_fixture.h"
#include "support/frame_search.h"

namespace {

using namespace koukou_live_fixture;

// The national field size. SetUp fills and loads this many schools, and the tests use N - 1 as
// both the last slot and the last place.
constexpr int N = 58;

// Every test starts with a national relay of N schools filled and their models loaded. TearDown
// clears the koukou world before the shell fixture's own teardown runs.
class KoukouLiveView : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race(ekidenkoukou_desc(), N);
    load_models(N);
  }
  void TearDown() override {
    koukou_world_clear();
    shell_screen_test::TearDown();
  }
  // The draw and loop helpers read desc and src. The spring test points desc at the other relay
  // after it refills the world with 150 schools.
  const race_live_desc* desc = &ekidenkoukou_live_desc();
  race_live_source src = koukou_live_current_source();

  // Sets game_mode to 10, then runs the live loop over whatever keys were scripted before the
  // call. Tests then read the camera globals the loop left behind.
  void play_loop() {
    game_mode = 10;
    race_live_loop(*desc, src);
  }
  // Only the clock is set before the single draw, so any camera, panel or fixed-point globals the
  // test set beforehand shape the frame.
  const frame_record& frame_at(double clock) {
    race_view_clock = clock;
    race_live_draw(*desc, src);
    return test_last_frame();
  }
  // Clearing the place camera to -1 lets the team slot alone choose the school the camera follows.
  void follow(int slot) {
    race_view_cam_place = -1;
    race_view_cam_team = slot;
  }
  // Queues the press and the release of one key as two separate script steps.
  static void hold(int key) { test_script(script::key_press(key), script::key_release(key)); }
};

TEST_F(KoukouLiveView, TheFirstFrameIsPausedOnThePlayersSchoolUnderTheRelaysTitle) {
  race_live_view_start(*desc, src);
  EXPECT_EQ(race_view_cam_team, 5);
  EXPECT_EQ(race_view_cam_place, -1);
  race_view_3d = 0;  // the high-school view is always 3D
  const frame_record& f = frame_at(0);
  EXPECT_EQ(race_view_3d, 1);
  EXPECT_TRUE(f.has_at("3年全国高校駅伝", 0, 0)) << f.dump();
  EXPECT_TRUE(f.has_at("SPACEキーでスタート", 300, 300));
  EXPECT_TRUE(f.has_at("一時停止中(SPACEキーで再開)", 500, 100));
  EXPECT_TRUE(f.has_at("カメラ＝id5 S0005(6位)", 10, 55));
  EXPECT_TRUE(f.has_at("EでEntries,Rで順位表示", 550, 30));
  EXPECT_FALSE(f.has("BackSpace"));
  EXPECT_FALSE(f.has("年12月"));

  // After this start the camera sits on place 0, not on a slot. Following slot 7 and then pressing
  // Y puts it back on place 0 with the team cleared.
  my_koukou = 900;  // a school outside the field: the leader, and Y follows the leader
  race_live_view_start(*desc, src);
  EXPECT_EQ(race_view_cam_place, 0);
  follow(7);
  test_script(script::key_stroke(KEY_Y), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_cam_place, 0);
  EXPECT_EQ(race_view_cam_team, -1);
}

TEST_F(KoukouLiveView, GapLinesAndTheFourRecordForms) {
  follow(10);
  // 80 whole steps done: 13 into section 4.
  const double clock = time_at_step(10, 80) + 9;
  const frame_record& f = frame_at(clock);
  EXPECT_TRUE(f.has_at("前" + std::to_string(static_cast<int>(koukou_team_distance[9] - koukou_team_distance[10])) + "m",
                       400, 75))
      << f.dump();
  EXPECT_TRUE(f.has_at("後" + std::to_string(static_cast<int>(koukou_team_distance[10] - koukou_team_distance[11])) + "m",
                       500, 75));
  EXPECT_TRUE(f.has_at("トップから" + std::to_string(static_cast<int>(koukou_team_distance[0] - koukou_team_distance[10])) + "m",
                       600, 75));
  EXPECT_FALSE(f.has("位から"));  // no seed line
  EXPECT_TRUE(f.has_at("+8秒=K00153(1)S0010と区間記録(2年に記録 記録者(3)記録高校)との差", 0, 120));
  struct record_case {
    double per_step;
    const char* text;
  };
  // Each case writes one per-step time into every cell of hikaku_meet_elapsed. This moves the meet
  // record the view compares with, and the signed gap is shown in 分 and 秒.
  const record_case cases[] = {
      {18.125, "+30秒=S0010と大会記録(2年に記録 記録高校)との差"},
      {17.375, "+1分30秒=S0010と大会記録(2年に記録 記録高校)との差"},
      {18.50625, "+0秒=S0010と大会記録(2年に記録 記録高校)との差"},  // 0.5 s faster: truncated to 0
      {18.625, "-10秒=S0010と大会記録(2年に記録 記録高校)との差"},
      {19.25, "-1分0秒=S0010と大会記録(2年に記録 記録高校)との差"},
  };
  for (const record_case& c : cases) {
    for (auto& row : hikaku_meet_elapsed)
      for (double& t : row) t = c.per_step;
    EXPECT_TRUE(frame_at(clock).has_at(c.text, 0, 100)) << c.per_step << test_last_frame().dump();
  }
  // The first edition has no record to compare with; the leader has nobody ahead.
  cur_year = 1;
  const frame_record& g = frame_at(clock);
  EXPECT_FALSE(g.has("大会記録"));
  EXPECT_FALSE(g.has("区間記録"));
  follow(0);
  // With the camera on the leader, nobody is ahead, so no 前 line appears.
  EXPECT_FALSE(frame_at(clock).has("前"));
  // Once the leader is home there is no distance from the top.
  EXPECT_FALSE(frame_at(time_at_step(0, total_steps) + 5).has("トップから"));
}

// Standing rows are 20 px apart from y 320. Place 22 sits at 320 + 21 x 20 = 740. Place 23 would
// fall at 760 and is left out.
TEST_F(KoukouLiveView, TheThreeStandingsStopAtTheRowsThatFit) {
  race_view_cam_place = 0;
  const frame_record& f = frame_at(600);
  EXPECT_TRUE(f.has_at("現在順位", 880, 300));
  EXPECT_TRUE(f.has_at(" 1位 S0000", 880, 320));
  EXPECT_TRUE(f.has_at("22位 S0021", 880, 740));
  EXPECT_FALSE(f.has_at("23位 S0022", 880, 760)) << "rows below the screen's edge are not drawn";

  race_view_fixed_on = 1;
  race_view_fixed_section = 1;
  race_view_fixed_point = 5;
  race_view_fixed_metres = 3000;
  // Section index 1 with point 5 is shown as 2区 0.5km: sections are displayed one-based, and each
  // point is 0.1 km.
  const frame_record& g = frame_at(time_at_step(2, 30) + 1);  // slots 0 .. 2 have passed 3.0 km
  EXPECT_TRUE(g.has_at("定点通過順位", 880, 300)) << g.dump();
  // Third of the three passers, at 320 + 2 x 20 = 360.
  EXPECT_TRUE(g.has_at(" 3位 S0002", 880, 360));
  EXPECT_FALSE(g.has(" 4位 S0003"));
  EXPECT_TRUE(g.has_at("カメラ＝定点（2区0.5km地点）", 10, 55));
  // A fixed_order of 1 switches the list from team passage to individual places, drawn from x 720.
  race_view_fixed_order = 1;
  const frame_record& h = frame_at(time_at_step(2, 30) + 1);
  EXPECT_TRUE(h.has_at("定点個人順位", 720, 300));
  EXPECT_TRUE(h.has_at(" 1位 K00001(1)S0000", 720, 320)) << h.dump();
  EXPECT_FALSE(h.has(" 4位"));
  race_view_fixed_section = 6;  // nobody there yet: the heading alone
  const frame_record& e = frame_at(time_at_step(2, 30) + 1);
  EXPECT_TRUE(e.has("定点個人順位"));
  EXPECT_FALSE(e.has(" 1位"));
}

TEST_F(KoukouLiveView, TheSectionPanelAndTheRunnerBox) {
  follow(20);
  const double clock = time_at_step(N - 1, 40) + 1;  // the last team in section 3
  const frame_record& f = frame_at(clock);
  EXPECT_TRUE(f.has_at("S0020", 2, 160)) << f.dump();
  // Each section takes two 20 px lines in the panel: 1区 at 180 with its result at 200, 3区 at 260
  // with its progress at 280.
  EXPECT_TRUE(f.has_at(" 1区 K00300(1)", 2, 180));
  EXPECT_TRUE(f.has_at("区間21位 7分55秒 総合21位", 2, 200));  // 25 x 19 s
  EXPECT_TRUE(f.has_at(" 3区 K00302(1)", 2, 260));
  EXPECT_TRUE(f.has_at("個人21位(全員通過0.3km地点)", 2, 280));
  EXPECT_TRUE(f.has_at(" 4区 K00303(1)", 2, 300));
  EXPECT_TRUE(f.has(std::string("-21 ")));  // best times with the entry places
  EXPECT_TRUE(f.has_at("走者=3区 K00302(1)", 2, 480));
  EXPECT_TRUE(f.has_at("疲労30 調子60 突破2", 2, 500));
  EXPECT_TRUE(f.has_at("※未走破選手は距離ごとの", 2, 580));
  // Marking runner 302 injured changes his box to 怪我有. The fatigue shown becomes 45 in place of
  // 30.
  koukou_runner_table[302].injury = 1;
  EXPECT_TRUE(frame_at(clock).has_at("怪我有 疲労45 調子60", 2, 500));
  // A team further on: the last team has not reached its section, nor left the one before.
  follow(0);
  const frame_record& h = frame_at(time_at_step(N - 1, 66) + 1);
  EXPECT_TRUE(h.has_at("個人？位(最後尾未到達区間)", 2, 320));
  // The leader's section row still shows ？ for its section place, because the tail of the field
  // has not reached that section.
  EXPECT_TRUE(h.has_at("区間？位 9分00秒 総合1位", 2, 280));
  // Home: the total.
  const frame_record& g = frame_at(time_at_step(0, total_steps) + 5);
  EXPECT_TRUE(g.has_at("総合1位 0時間38分06秒", 2, 480)) << g.dump();
}

TEST_F(KoukouLiveView, TheLapPanel) {
  follow(0);
  race_view_panel = 1;
  // Section 1 is 25 steps, so 25 + 9.5 steps puts the leader 9.5 steps into section 2. The panel
  // still lists section 1's laps.
  const frame_record& f = frame_at(step_time(0) * (25 + 9.5));
  EXPECT_TRUE(f.has_at("区間順位表示へ", 2, 140));
  EXPECT_TRUE(f.has_at("S0000 1区", 2, 160)) << f.dump();
  // The 25 steps of 1区 make 2.5 km. This gives lap rows 0~1, 1~2 and 2~last at y 180, 200 and 220.
  EXPECT_TRUE(f.has_at(" 0~ 1km 3分00秒", 2, 180));
  EXPECT_TRUE(f.has_at(" 2~last 1分30秒", 2, 220));
  // After 5 steps the leader has not finished a kilometre, so the box is empty.
  EXPECT_FALSE(frame_at(step_time(0) * 5).has("S0000 1区"));  // first kilometre: the empty box
}

// The ring has 2N entries: places 0 .. N-1, then slots 0 .. N-1. KEY_2 and KEY_NUMPAD2 step
// forward, KEY_8 steps back, and both directions wrap.
TEST_F(KoukouLiveView, TheTargetRingHoldsTheNPlacesThenTheNSlots) {
  race_live_view_start(*desc, src);
  race_view_cam_place = 55;
  race_view_cam_team = -1;
  for (int i = 0; i < 8; ++i) test_script(script::key_stroke(KEY_2), script::idle(2));
  play_loop();
  EXPECT_EQ(race_view_cam_place, -1);
  EXPECT_EQ(race_view_cam_team, 5);  // 56, 57, slots 0 .. 5

  test_reset();
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  // One step back from place 0 wraps to the last slot, N - 1.
  test_script(script::key_stroke(KEY_8), script::idle(koukou_race_team_max));
  play_loop();
  EXPECT_EQ(race_view_cam_team, N - 1);
  test_reset();
  // One step forward from slot N - 1 wraps to place 0, with the team cleared.
  test_script(script::key_stroke(KEY_NUMPAD2), script::idle(koukou_race_team_max - N + 2));
  play_loop();
  EXPECT_EQ(race_view_cam_place, 0);
  EXPECT_EQ(race_view_cam_team, -1);
  test_reset();
  // From the last place, one step forward crosses into the slots at slot 0.
  race_view_cam_place = N - 1;
  test_script(script::key_stroke(KEY_2), script::idle(2));
  play_loop();
  EXPECT_EQ(race_view_cam_team, 0);
}

TEST_F(KoukouLiveView, FixedPointEntryAndItsCancels) {
  race_live_view_start(*desc, src);
  // KEY_9 opens the section entry; escaping at once leaves section 0 and the fixed camera off.
  test_script(script::key_stroke(KEY_9), script::key_stroke(KEY_ESCAPE), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_fixed_section, 0) << "a cancelled section entry selects nothing";
  EXPECT_EQ(race_view_fixed_on, 0);
  test_reset();
  // Entering 3 stores the zero-based section 2. Escaping at the point prompt still leaves the
  // camera off.
  test_script(script::key_stroke(KEY_9), script::number(3), script::key_stroke(KEY_ESCAPE), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_fixed_section, 2);
  EXPECT_EQ(race_view_fixed_on, 0);
  test_reset();
  // Section 2 (index 1) at point 12 turns the camera on. Steps are 100 m, giving 2500 + 1200
  // metres.
  test_script(script::key_stroke(KEY_9), script::number(2), script::number(12), script::idle(1));
  play_loop();
  EXPECT_EQ(race_view_fixed_on, 1);
  EXPECT_DOUBLE_EQ(race_view_fixed_metres, 3700);  // 25 + 12 steps: the end of section 2
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("カメラ＝定点（2区1.2km地点）", 10, 55)) << all_frames();
  EXPECT_TRUE(f.has("(+0.0)")) << "the section's end has no rise of its own";
}

TEST_F(KoukouLiveView, TheRaceDayOpensTheViewAndTwoEntersEndIt) {
  test_capture_pixels(true);
  // A start of -1 is used for the race-day path. The player's hold of SPACE starts the clock, and
  // the chord lets it run past 600.
  race_view_start(-1);
  game_mode = 10;
  hold(KEY_SPACE);
  test_script(chord({KEY_LSHIFT, KEY_RIGHT}), script::idle(3));
  // The first ENTER brings up the confirmation question and the second accepts it. Both must be
  // consumed, since no script steps may remain.
  test_script(script::key_stroke(KEY_RETURN), script::key_stroke(KEY_RETURN));
  race_ekidenkoukou_live_view();
  EXPECT_EQ(game_mode, 10) << "left through the confirmation";
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_GT(race_view_clock, 600);
  EXPECT_GT(koukou_anim_time[0], 0.0f);
  // The race-day reset zeroes the runners' animation time and puts the camera back on place 0.
  koukou_live_race_day_reset(ekidenkoukou_desc());
  EXPECT_EQ(koukou_anim_time[0], 0.0f);
  EXPECT_EQ(race_view_cam_place, 0);
}

}  // namespace

namespace {

// Played by a player: the national relay of year 1 with its sub-views and every camera mode,
// then the spring relay's 150 schools; pictures of each mode.
class KoukouLivePlay : public KoukouLiveView {
 protected:
  // Draws once with the current globals and saves the picture twice: into the test output folder
  // and under /tmp with an i40_ prefix.
  void picture(const std::string& name) {
    race_live_draw(*desc, src);
    EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name));
    EXPECT_TRUE(test_save_png("/tmp/i40_" + name));
  }
};

TEST_F(KoukouLivePlay, TheNationalRelayOfYearOne) {
  test_capture_pixels(true);
  // Year 1 is the first edition, so no meet or section record lines appear in any frame.
  cur_year = 1;
  // Starting on slot 5 gives the same camera as the player's school in the first test.
  race_view_start(5);
  game_mode = 10;
  hold(KEY_SPACE);                                  // start
  test_script(chord({KEY_LCONTROL, KEY_RIGHT}), script::idle(3));
  test_script(script::key_stroke(KEY_E), script::idle(1), script::key_stroke(KEY_E));  // entries and back
  test_script(script::key_stroke(KEY_R), script::idle(1), script::key_stroke(KEY_R));  // passage and back
  test_script(script::key_stroke(KEY_G), script::idle(1), script::key_stroke(KEY_G));  // place graph and back
  test_script(script::key_stroke(KEY_B), script::idle(1), script::key_stroke(KEY_B));  // analysis and back
  test_script(script::key_stroke(KEY_P), script::idle(2), script::key_stroke(KEY_P));  // top-down and back
  test_script(script::key_stroke(KEY_RETURN), script::key_stroke(KEY_RETURN));         // two ENTERs end it
  race_ekidenkoukou_live_view();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("1区(2.5km)区間エントリー"));
  EXPECT_TRUE(test_any_frame_has("チーム通過順位・個人区間順位"));
  EXPECT_TRUE(test_any_frame_has("データが見つかりません。Hit Any Key"));  // the fixture wrote no analysis file
  EXPECT_TRUE(test_any_frame_has("WとSで前後、FとVで高度、AとDでカメラ向き、Zで初期位置"));
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_FALSE(test_any_frame_has("大会記録"));  // the first edition

  // Every camera mode on the field spread out, coloured and running.
  race_view_paused = 0;
  race_view_clock = time_at_step(0, 60) + 3;
  // Spreads the animation phases over 0 .. 14 so neighbouring runners are drawn in different
  // poses.
  for (int t = 0; t < N; ++t) koukou_anim_time[t] = static_cast<float>(t % 15);
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  picture("koukou_view_follow.png");
  EXPECT_TRUE(test_last_frame().has("1位 S0000"));
  // Place 20 is displayed as 21位; the flip turns the camera round.
  race_view_cam_place = 20;
  race_view_cam_flip = 1;
  picture("koukou_view_follow_place21_behind.png");
  race_view_cam_flip = 0;
  // Zoom 30 at ratio 3 still labels the followed runner, as the 21位 line checks.
  race_view_zoom = 30;
  race_view_zoom_ratio = 3;
  picture("koukou_view_zoom.png");
  EXPECT_TRUE(test_last_frame().has("21位 S0020 K00302(1)"));
  race_view_zoom = 10;
  race_view_zoom_ratio = 1;
  // Top-down from height 1500; it is switched off again before the fixed camera.
  race_view_topdown = 1;
  race_view_cam_height = 1500;
  picture("koukou_view_topdown.png");
  race_view_topdown = 0;
  race_view_fixed_on = 1;
  race_view_fixed_section = 2;
  race_view_fixed_point = 10;
  // Section index 2 at point 10 lies at 2500 + 1200 + 1000 = 4700 m, since 1区 is 2.5 km and 2区 is
  // 1.2 km.
  race_view_fixed_metres = 4700;
  picture("koukou_view_fixed.png");
  EXPECT_TRUE(test_last_frame().has("定点通過順位"));
  race_view_fixed_on = 0;
  race_view_clock = time_at_step(20, total_steps) + 1;  // 21 schools home
  picture("koukou_view_finish.png");
  EXPECT_TRUE(test_last_frame().has("位でGOAL"));
}

TEST_F(KoukouLivePlay, TheSpringRelaysOneHundredAndFiftySchools) {
  test_capture_pixels(true);
  // The world is cleared and refilled with 150 spring-relay schools. desc is repointed, and
  // test_reset drops script steps left from SetUp.
  koukou_world_clear();
  fill_race(ekidenima_desc(), 150);
  load_models(150);
  desc = &ekidenima_live_desc();
  test_reset();
  // As in the national relay, slot 5 is followed first, hence the id5 S0005 heading.
  race_view_start(5);
  game_mode = 10;
  hold(KEY_SPACE);
  test_script(chord({KEY_LSHIFT, KEY_RIGHT}), script::idle(3));
  test_script(script::key_stroke(KEY_RETURN), script::key_stroke(KEY_RETURN));
  race_ekidenima_live_view();
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(test_any_frame_has("3年春の高校居間駅伝"));
  EXPECT_TRUE(test_any_frame_has("カメラ＝id5 S0005"));
  race_view_cam_place = 0;
  race_view_cam_team = -1;
  race_view_cam_flip = 1;
  race_view_clock = time_at_step(0, 45) + 3;
  for (int t = 0; t < 150; ++t) koukou_anim_time[t] = static_cast<float>(t % 15);
  picture("koukou_spring_leader.png");
  // Place 140 near the tail is displayed as 141位.
  race_view_cam_place = 140;
  race_view_cam_flip = 0;
  picture("koukou_spring_tail.png");
  EXPECT_TRUE(test_last_frame().has("141位"));
}

}  // namespace

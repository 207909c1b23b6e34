// The high-school replays played like a player plays them, on a race loaded into the working
// copies: the opening (camera, colours, a fresh start per viewer visit), the target ring, the
// finish spacing, the qualifier's title and field, and E/R/B/G with the entries and passage
// pages of the loaded race.
#include <string>
#include <vector>

#include "core/sort_buffers.h"
#include "koukou_replays/koukou_replay_fixture.h"
#include "koukou_replays/koukou_vtr.h"
#include "platform/model.h"
#include "race/race_live_frame.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/name_lists.h"
#include "shell/shell_screen_fixture.h"

namespace {

using namespace koukou_replay_fixture;

constexpr int N = 58;

class KoukouReplay : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    load_race(ekidenkoukou_desc(), N);
    load_models(N);
    my_koukou = 5;
  }
  void TearDown() override {
    unload();
    shell_screen_test::TearDown();
  }
  const frame_record& national_at(double clock) {
    race_view_clock = clock;
    vtr_ekidenkoukou_draw();
    return test_last_frame();
  }
  static void leave() { test_script(script::key_stroke(KEY_RETURN)); }
};

TEST_F(KoukouReplay, TheFirstOpeningOfAVisitStartsAfreshAndALaterOneGoesOn) {
  race_view_clock = 777;
  race_view_fixed_on = 1;
  race_view_topdown = 1;
  race_view_speed = 4;
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(vtr_view_ready, 1);
  EXPECT_EQ(race_view_clock, 0);
  EXPECT_EQ(race_view_paused, 1);
  EXPECT_EQ(race_view_fixed_on, 0);
  EXPECT_EQ(race_view_topdown, 0);
  EXPECT_EQ(race_view_speed, 4);  // kept from the last view
  EXPECT_EQ(race_view_cam_team, 5);
  EXPECT_EQ(race_view_cam_place, -1);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("3年全国高校駅伝", 0, 0)) << f.dump();
  EXPECT_TRUE(f.has_at("イベント終了＞＞", 890, 0));
  EXPECT_TRUE(f.has_at("SPACEキーでスタート", 300, 300));
  EXPECT_TRUE(f.has_at("カメラ＝id5 S0005(6位)", 10, 55));
  EXPECT_FALSE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));  // ENTER leaves at once
  // Every slot in its school's uniform, the colour over 255.1.
  const color_f upper = model_get_material_dif_color(koukou_runner_model[5], 1);
  EXPECT_FLOAT_EQ(upper.r, 255 / 255.1f * 0.5f);
  EXPECT_FLOAT_EQ(upper.g, 20 / 255.1f * 0.5f);
  EXPECT_FLOAT_EQ(model_get_material_amb_color(koukou_runner_model[5], 2).b, 200 / 255.1f * 0.25f);
  EXPECT_FLOAT_EQ(model_get_material_spc_color(koukou_runner_model[57], 1).g, 228 / 255.1f);

  // Reopened in the same visit: where it was left.
  race_view_clock = 500;
  race_view_cam_team = 7;
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(race_view_clock, 500);
  EXPECT_EQ(race_view_cam_team, 7);
  // After the viewer's 戻る: afresh again.
  vtr_view_ready = 0;
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(race_view_clock, 0);
  EXPECT_EQ(race_view_cam_team, 5);
}

TEST_F(KoukouReplay, WithoutThePlayersSchoolItFollowsTheLeaderAndYFollowsSlotZero) {
  my_koukou = 900;
  test_script(script::key_stroke(KEY_Y), script::idle(1));
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(race_view_cam_place, -1);
  EXPECT_EQ(race_view_cam_team, 0);
  EXPECT_TRUE(test_frames().front().has_at("カメラ＝1位(S0000)", 10, 55));
}

TEST_F(KoukouReplay, TheTargetRingRunsThroughEveryPlaceThenEverySlot) {
  vtr_view_ready = 1;
  race_view_cam_place = N - 1;
  race_view_cam_team = -1;
  test_script(script::key_stroke(KEY_2), script::idle(1));
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(race_view_cam_place, -1);
  EXPECT_EQ(race_view_cam_team, 0);
  test_script(script::key_stroke(KEY_NUMPAD8), script::idle(1), script::key_stroke(KEY_8), script::idle(1));
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(race_view_cam_place, N - 2);
  EXPECT_EQ(race_view_cam_team, -1);
}

TEST_F(KoukouReplay, FinishedSchoolsStandTenMetresApartFromNPlusOneBeyondTheLine) {
  const frame_record& f = national_at(360000);
  EXPECT_EQ(finished_team_count, N);
  EXPECT_DOUBLE_EQ(koukou_team_distance[0], 100.0 * course_steps + (N + 1) * 10);
  EXPECT_DOUBLE_EQ(koukou_team_distance[N - 1], 100.0 * course_steps + 20);
  for (int i = 0; i < N; ++i) EXPECT_EQ(team_finish_order[i], i);
  EXPECT_TRUE(f.has("総合1位 1時間16分12秒")) << f.dump();
  // Read from the copies: the live schools' step tables are spoilt.
  national_at(clock_at(0, 1234.5));
  EXPECT_NEAR(koukou_team_distance[0], 1234.5, 1e-6);
  EXPECT_EQ(koukou_team_cur_section[0], 0);
}

TEST_F(KoukouReplay, APrefecturesQualifierHasItsTitleFieldAndSpacing) {
  unload();
  load_race(yosenkoukou_desc(), 7);
  koukou_count_by_pref[12] = 7;
  set_field_text(todoufuken_table[12].name, "東県");
  race_view_clock = 360000;
  vtr_yosenkoukou_draw(12);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("3年高校駅伝東県予選", 0, 0)) << f.dump();
  EXPECT_EQ(finished_team_count, 7);
  EXPECT_DOUBLE_EQ(koukou_team_distance[0], 100.0 * course_steps + 80);
  EXPECT_DOUBLE_EQ(koukou_team_distance[6], 100.0 * course_steps + 20);
  EXPECT_TRUE(f.has("7位でGOAL S0006"));
  EXPECT_FALSE(f.has("8位"));
  koukou_count_by_pref[12] = 0;
}

TEST_F(KoukouReplay, EntriesShowTheLoadedRunnersAsTheyStarted) {
  set_field_text(koukou_school_table[1].name, "新名高校");  // renamed since: the list shows the present name
  entries_section = 0;
  entries_page = 0;  // by school
  koukou_entries_page = 5;  // beyond the race's three pages: back to the first
  test_script(script::key_stroke(KEY_UP), script::idle(1), script::key_stroke(KEY_DOWN), script::idle(1));
  test_script(script::key_stroke(KEY_DOWN), script::idle(1), script::key_stroke(KEY_E));
  last_entries_ekidenkoukou_view();
  const frame_record& f = test_frames().front();
  EXPECT_TRUE(f.has_at("1区(5.0km)区間エントリー", 300, 2)) << f.dump();
  EXPECT_TRUE(f.has_at("1/3頁", 380, 80));
  EXPECT_TRUE(f.has_at("新名高校", 150, 175));
  EXPECT_TRUE(f.has_at(" 45", 820, 150));  // the stored fatigue, not less 15
  bool framed = false;
  for (const drawn_box& b : f.boxes) framed |= !b.filled && b.x1 == 0 && b.y1 == 148 + 25 * 5 && b.x2 == 1023;
  EXPECT_TRUE(framed) << "the player's school in red";
  // ↑ from the first page wraps to the last (18 rows), ↓ from the last to the first.
  std::vector<std::string> pages;
  for (const frame_record& g : test_frames())
    if (const drawn_text* t = g.find("頁")) pages.push_back(t->text);
  EXPECT_EQ(pages, (std::vector<std::string>{"1/3頁", "3/3頁", "1/3頁", "2/3頁"}));
  // So does the replay's runner card.
  race_view_fixed_on = 0;
  race_view_panel = 0;
  race_view_cam_place = -1;
  race_view_cam_team = 20;
  const frame_record& g = national_at(clock_at(57, 6000));
  EXPECT_TRUE(g.has("疲労45 調子60")) << g.dump();
}

// The three passage cases at chosen clocks, with the rearmost school (slot 57) 3,456.7 m into
// section 1, past it, or behind section 4.
TEST_F(KoukouReplay, PassageOrdersAtTheRearmostPointAtTheSectionEndAndAhead) {
  passage_section = 0;
  koukou_passage_page = 0;
  national_at(clock_at(N - 1, 3456.7));
  last_passage_ekidenkoukou_draw();
  const frame_record& p = test_last_frame();
  EXPECT_TRUE(p.has_at("1区(5.0km) 3.4km地点(最後尾通過の地点)　チーム通過順位・個人区間順位", 2, 2)) << p.dump();
  EXPECT_TRUE(p.has_at(" 0時間10分12秒", 160, 150));  // 34 steps of 18 s
  EXPECT_TRUE(p.has_at("10分12秒", 810, 150));
  EXPECT_TRUE(p.has_at("K00000(1)", 550, 150));
  EXPECT_TRUE(p.has_at("1/3頁", 380, 80));
  // A school renamed since the race: its runners under the present name, its team under the old.
  const std::string old_name = field_text(koukou_school_table[last_koukou_team_src[0]].name);
  set_field_text(koukou_school_table[last_koukou_team_src[0]].name, "改名");
  last_passage_ekidenkoukou_draw();
  EXPECT_TRUE(test_last_frame().has_at("改名", 700, 150)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at(old_name, 50, 150));
  set_field_text(koukou_school_table[last_koukou_team_src[0]].name, old_name);
  EXPECT_FALSE(p.has("大会記録"));

  national_at(clock_at(N - 1, 5500));
  last_passage_ekidenkoukou_draw();
  const frame_record& e = test_last_frame();
  EXPECT_TRUE(e.has_at("1区(5.0km)終了時点　チーム通過順位・個人区間順位", 2, 2)) << e.dump();
  EXPECT_TRUE(e.has_at(" 0時間15分00秒", 160, 150));
  // Slots 3 and 4 share place 4: place 5 has no runner and keeps its own empty row.
  EXPECT_TRUE(e.has_at(" 5位", 502, 148 + 25 * 4 + 2));
  EXPECT_FALSE(e.has_at("K00060(1)", 550, 148 + 25 * 4 + 2));
  EXPECT_TRUE(e.has_at("K00075(1)", 550, 148 + 25 * 5 + 2));

  passage_section = 3;
  last_passage_ekidenkoukou_draw();
  EXPECT_TRUE(test_last_frame().has_at("まだ最後尾がたどり着いていない区間です", 2, 150));
}

TEST_F(KoukouReplay, EachSubViewOpensFromTheReplayAndReturnsToIt) {
  test_script(script::key_stroke(KEY_SPACE), chord({KEY_LSHIFT, KEY_RIGHT}), script::idle(2));
  test_script(script::key_stroke(KEY_E), script::idle(1), script::key_stroke(KEY_E));
  test_script(script::key_stroke(KEY_R), script::idle(1), script::key_stroke(KEY_R));
  test_script(script::key_stroke(KEY_B), script::idle(1), script::key_stroke(KEY_B));
  test_script(script::key_stroke(KEY_G), script::idle(1), script::key_stroke(KEY_G));
  leave();
  vtr_ekidenkoukou_run();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_GT(race_view_clock, 600);
  EXPECT_TRUE(test_any_frame_has("区間エントリー"));
  EXPECT_TRUE(test_any_frame_has("チーム通過順位・個人区間順位"));
  EXPECT_TRUE(test_any_frame_has("データが見つかりません。Hit Any Key"));  // no analysis file was written
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ　S0005高校"));
  EXPECT_TRUE(test_last_frame().has("3年全国高校駅伝"));
}

}  // namespace

namespace {

// Played by a player: a prefecture's qualifier replayed from its start, then the national relay
// in every camera mode; pictures of each.
class KoukouReplayPlay : public KoukouReplay {
 protected:
  void picture(void (*draw)(), const std::string& name) {
    draw();
    EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name));
  }
};

TEST_F(KoukouReplayPlay, AQualifierAndTheNationalRelay) {
  test_capture_pixels(true);
  unload();
  load_race(yosenkoukou_desc(), 7);
  koukou_count_by_pref[12] = 7;
  set_field_text(todoufuken_table[12].name, "東県");
  test_script(script::key_stroke(KEY_SPACE), chord({KEY_LCONTROL, KEY_RIGHT}), script::idle(2));
  test_script(script::key_stroke(KEY_E), script::idle(1), script::key_stroke(KEY_E));
  test_script(script::key_stroke(KEY_R), script::idle(1), script::key_stroke(KEY_R));
  leave();
  vtr_yosenkoukou_run(12);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("1/1頁"));
  EXPECT_TRUE(test_last_frame().has("総合6位"));  // the player's school finished
  picture([] { vtr_yosenkoukou_draw(12); }, "koukou_replay_qualifier_finish.png");
  race_view_clock = clock_at(3, 9000);
  picture([] { vtr_yosenkoukou_draw(12); }, "koukou_replay_qualifier_running.png");
  koukou_count_by_pref[12] = 0;

  unload();
  load_race(ekidenkoukou_desc(), N);
  my_koukou = 5;
  leave();
  vtr_ekidenkoukou_run();
  race_view_clock = clock_at(0, 12000);
  for (int t = 0; t < N; ++t) koukou_anim_time[t] = static_cast<float>(t % 15);
  picture(vtr_ekidenkoukou_draw, "koukou_replay_follow.png");
  EXPECT_TRUE(test_last_frame().has("走者=3区 K00077(1)"));
  race_view_zoom = 30;
  race_view_zoom_ratio = 3;
  picture(vtr_ekidenkoukou_draw, "koukou_replay_zoom.png");
  race_view_zoom = 10;
  race_view_zoom_ratio = 1;
  race_view_topdown = 1;
  race_view_cam_height = 1500;
  picture(vtr_ekidenkoukou_draw, "koukou_replay_topdown.png");
  race_view_topdown = 0;
  race_view_panel = 1;
  picture(vtr_ekidenkoukou_draw, "koukou_replay_laps.png");
  race_view_panel = 0;
  race_view_fixed_on = 1;
  race_view_fixed_section = 2;
  race_view_fixed_point = 10;
  race_view_fixed_metres = 100.0 * (50 + 24 + 10);
  picture(vtr_ekidenkoukou_draw, "koukou_replay_fixed.png");
  EXPECT_TRUE(test_last_frame().has("定点通過順位"));
  race_view_fixed_on = 0;
  passage_section = 2;
  last_passage_ekidenkoukou_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_replay_passage.png"));
  entries_section = 2;
  last_entries_ekidenkoukou_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_replay_entries.png"));
}

}  // namespace

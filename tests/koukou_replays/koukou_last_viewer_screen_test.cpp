// The high-school previous-race viewers as a player uses them, over files written by the race
// day's own writer: the title, the three views, the red frame of the player's school, the page
// wrap, the links (VTR再生, 全体概要表示, a school's result, コース紹介), and a missing file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "koukou_replays/koukou_last_viewer.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/name_lists.h"
#include "shell/shell_screen_fixture.h"
#include "support/koukou_world.h"
#include "univ_replays/replay_state.h"

using namespace script;

namespace {

constexpr int pref = 8;
constexpr int steps = 5;  // per section

class KoukouLastViewerScreen : public shell_screen_test {
 protected:
  area_rec saved_prefecture{};
  void SetUp() override {
    shell_screen_test::SetUp();
    saved_prefecture = todoufuken_table[pref];
    last_view_state_1 = last_view_state_2 = last_view_state_7 = last_view_state_8 = 0;
    last_view_state_9 = 1;
    vtr_view_ready = 1;
  }
  void TearDown() override {
    koukou_world_clear();
    koukou_count_by_pref[pref] = 0;
    todoufuken_table[pref] = saved_prefecture;
    shell_screen_test::TearDown();
  }

  // A finished race of `d` with `schools` schools over 7 sections of 500 m, written by the race
  // day's writer: school c runs every step in 20 + c / 100 s (school 0 first), its runners the
  // steps of their sections in the same time.
  static void write_race(const race_desc& d, int schools, int area) {
    koukou_world_setup(d, schools);
    if (d.koukou->area == koukou_area::prefecture) {
      for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].todoufuken = c < schools ? area : -1;
      koukou_count_by_pref[area] = schools;
    }
    if (d.koukou->area == koukou_area::region) {
      // The schools lie in prefecture 8, of region 8.
      for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].todoufuken = c < schools ? pref : -1;
      tiku_field_size[area] = schools;
    }
    kukansuu = 7;
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = s < 7 ? steps : 0;
    for (int c = 0; c < schools; ++c)
      for (int s = 0; s < 7; ++s)
        for (int k = 0; k < steps; ++k) koukou_school_table[c].split[s][k] = 20 + c / 100.0;
    for (int i = 0; i < schools * 15; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      for (int k = 0; k < steps; ++k) r.split[r.grade - 1][k] = 20 + r.koukou / 100.0;
      r.pack_hist[r.grade - 1][0] = 2;
    }
    cur_year = 3;
    std::filesystem::create_directories(std::string("data/kako/") + d.code);
    ASSERT_EQ(koukou_field_build(d, area), schools);
    koukou_last_write(d, area);
    std::memset(koukou_race_teams, 0, sizeof koukou_race_teams);
  }
  static bool framed_at(const frame_record& f, int y) {
    int n = 0;
    for (const drawn_box& b : f.boxes)
      if (!b.filled && b.x1 == 0 && b.x2 == 1023 && (b.y1 == y - 2 || b.y1 == y - 3)) ++n;
    return n == 2;
  }
  static std::string frames_with(std::string_view text) {
    for (const auto& f : test_frames())
      if (f.has(text)) return f.dump();
    return "";
  }
};

TEST_F(KoukouLastViewerScreen, NationalRelayStandingsPagesFrameAndLinks) {
  write_race(ekidenkoukou_desc(), 58, 0);
  my_koukou = 57;  // the slowest school: last on page 6
  test_script(key_stroke(KEY_SPACE), key_stroke(KEY_RIGHT));   // 100 m
  test_script(key_stroke(KEY_UP));                             // page 1 -> page 6
  test_script(key_stroke(KEY_DOWN));                           // page 6 -> page 1
  test_script(click(100, 248), key_stroke(KEY_SPACE));         // 2nd row: school 1's result
  test_script(click(400, 0), key_stroke(KEY_SPACE));           // 全体概要表示
  test_script(click(600, 0), key_stroke(KEY_RETURN));          // VTR再生, left at once
  test_script(click(800, 30), key_stroke(KEY_SPACE), click(10, 20));  // コース紹介
  test_script(key_stroke(KEY_UP), click(210, 0));
  test_capture_pixels(true);
  last_ekidenkoukou_screen();
  test_capture_pixels(false);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(vtr_view_ready, 0);
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ用の変数に代入しながら走り込み中です…"));
  EXPECT_TRUE(shown_at("3年全国高校駅伝", 0, 0));
  EXPECT_TRUE(shown_at("高校順表示", 10, 170));
  EXPECT_TRUE(test_any_frame_has("高校名をクリックで概要表示"));
  // Page 6 at 100 m: places 51-58, the player's school framed in its row.
  bool page6 = false;
  for (const auto& f : test_frames()) {
    if (!f.has("6頁目")) continue;
    page6 = true;
    EXPECT_TRUE(f.has_at("58位", 40, 536)) << f.dump();
    EXPECT_TRUE(f.has_at("S0057", 100, 536));
    EXPECT_TRUE(f.has_at("+0秒", 476, 536));
    EXPECT_TRUE(f.has_at(" 0時間00分20秒", 590, 536));
    EXPECT_TRUE(f.has_at(".570", 772, 536));
    EXPECT_TRUE(f.has_at("2集", 0, 540));
    EXPECT_TRUE(framed_at(f, 536));
    EXPECT_FALSE(framed_at(f, 488));
    break;
  }
  EXPECT_TRUE(page6);
  EXPECT_TRUE(test_any_frame_has("前回大会は出場していません"));  // school 1 has no history
  EXPECT_TRUE(test_any_frame_has("データがありません"));  // no summary files beside this race
  EXPECT_TRUE(test_any_frame_has("全7区間"));  // the course introduction
  EXPECT_TRUE(test_any_frame_has("イベント終了＞＞"));  // the replay
  // The place graph tables of the loaded race.
  EXPECT_EQ(team_point_place[57][6][steps - 1], 57);
  EXPECT_EQ(team_point_place[3][0][0], 3);
}

TEST_F(KoukouLastViewerScreen, PrefectureOfFortyOneSchoolsWithItsRunnerViews) {
  set_field_text(todoufuken_table[pref].name, "九県");
  write_race(yosenkoukou_desc(), 41, pref);
  my_koukou = 3;
  // 個人順表示 at point 0 of 1区: the section's runners in slot order, 0 s apart.
  test_script(key_stroke(KEY_SPACE), click(110, 170));
  test_script(key_stroke(KEY_UP));                  // page 5 of the runners
  test_script(click(210, 170), click(110, 170));     // 定点間個人 and back: its page is kept
  test_script(key_stroke(KEY_DOWN), click(210, 0));  // back to page 1
  // The first runner slot of section 1: school 0's runner there.
  int first = 0;
  while (koukou_runner_table[first].yosenkoukou_section[koukou_runner_table[first].grade - 1] != 0) ++first;
  const koukou_runner& r = koukou_runner_table[first];
  last_yosenkoukou_screen(pref);
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(shown_at("3年九県予選", 0, 0));
  EXPECT_TRUE(shown_at("5頁目", 900, 170));
  EXPECT_FALSE(test_any_frame_has("6頁目"));
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("1頁目", 900, 170)) << f.dump();
  EXPECT_TRUE(f.has_at(" 1位", 40, 200));
  EXPECT_TRUE(f.has_at(field_text(r.name) + "(" + std::to_string(r.grade) + ")", 112, 200));
  EXPECT_TRUE(f.has_at("S0000", 306, 200));
  EXPECT_TRUE(f.has_at("+0秒", 476, 248));
  EXPECT_TRUE(f.has_at(" 0時間00分00秒", 590, 248));
  EXPECT_TRUE(framed_at(f, 200 + 48 * 3));
  EXPECT_FALSE(f.has("集"));  // no pack flags in the runner views
  EXPECT_EQ(last_view_state_4, 0);
  EXPECT_EQ(last_view_state_6, 0);
  EXPECT_EQ(last_view_state_7, 1);
}

TEST_F(KoukouLastViewerScreen, RegionalAndSpringRelaysTitlesAndLastPages) {
  const int saved_field = tiku_field_size[8];
  area_rec saved_region = tiku_table[8];
  set_field_text(tiku_table[8].name, "八地区");
  write_race(tikutaikai_desc(), 12, 8);
  test_script(key_stroke(KEY_SPACE), key_stroke(KEY_UP), click(100, 200 + 48 * 5), click(210, 0));
  last_tikutaikai_screen(8);
  EXPECT_TRUE(shown_at("3年八地区地区大会", 0, 0)) << all_frames();
  EXPECT_TRUE(shown_at("2頁目", 900, 170));
  EXPECT_TRUE(test_last_frame().has_at("12位", 40, 248)) << test_last_frame().dump();
  // The short last page leaves its empty rows unclickable.
  EXPECT_NE(last_row_koukou[1], -1);
  EXPECT_EQ(last_row_koukou[2], -1);
  EXPECT_FALSE(test_any_frame_has("前回大会は出場していません"));
  tiku_field_size[8] = saved_field;
  tiku_table[8] = saved_region;

  test_reset();
  write_race(ekidenima_desc(), 150, 0);
  test_script(key_stroke(KEY_SPACE), key_stroke(KEY_UP), click(210, 0));
  last_ekidenima_screen();
  EXPECT_TRUE(shown_at("3年春の高校居間駅伝", 0, 0));
  EXPECT_TRUE(shown_at("15頁目", 900, 170));
  EXPECT_TRUE(test_last_frame().has_at("150位", 40, 632)) << test_last_frame().dump();
}

TEST_F(KoukouLastViewerScreen, AMissingFileIsShownAndThePlayerGoesBack) {
  std::filesystem::create_directories("data/kako/yosenkoukou");
  koukou_count_by_pref[3] = 10;
  test_script(key_stroke(KEY_SPACE));
  last_yosenkoukou_screen(3);
  EXPECT_TRUE(shown_at("data/kako/yosenkoukou/last3.datの読み込みに失敗", 100, 100));
  EXPECT_EQ(game_mode, 10);  // back to the menu, never the end of the program unsaved
  EXPECT_EQ(test_frames().size(), 1u);
}

}  // namespace

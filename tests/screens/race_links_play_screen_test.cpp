// Scripted play around the first New Year relay: the previous-race menu and the school screen's
// links right after it, the graduates browser of year 3 and an ability edit in 砂盤モード, each
// ending on the page it shows, saved as a PNG in build/test_output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/formulas.h"
#include "screens/graduates.h"
#include "screens/koukou_roster.h"
#include "screens/univ_roster.h"
#include "screens/last_race_screen.h"
#include "screens/runner_screen.h"
#include "screens/school_screen.h"
#include "screens/screen_state.h"
#include "season/graduate_file.h"
#include "season/season_turn.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/held_input.h"
#include "support/race_world.h"
#include "support/season_world.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);

class RaceLinksPlay : public season_world_test {
 protected:
  void TearDown() override {
    race_world_clear();
    season_world_test::TearDown();
  }
  static void save(const std::string& name) { EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name + ".png")); }
};

TEST_F(RaceLinksPlay, AfterTheFirstNewYearRelay) {
  race_world_new_year_vacation();
  cur_year = 2;
  my_univ = 17;
  season_advance_turn();
  ASSERT_EQ(cur_month, 1);
  ASSERT_EQ(cur_day, 15);
  ASSERT_TRUE(file_exists("data/kako/ekiden01/last.dat"));
  test_capture_pixels(true);

  // The menu: the New Year relay's link is green now, the spring half's not yet.
  test_reset();
  current_screen = 4;
  game_mode = 10;
  test_script(click(410, 295), key_stroke(KEY_SPACE), click(210, 0), idle(5));
  last_race_screen();
  save("play_last_race_menu");
  const frame_record& menu = test_last_frame();
  EXPECT_TRUE(menu.has_in_color("前回正月駅伝", green)) << menu.dump();
  EXPECT_FALSE(menu.has_in_color("前回学生ハーフ", green));
  EXPECT_TRUE(test_any_frame_has(format_text("%d年正月駅伝", cur_year)));  // its viewer, and back

  // The school screen of the player's university: L on 正月駅伝 loads the race and opens the
  // school's result; SHIFT + R ends on the meet records of the relay just run.
  test_reset();
  current_screen = 2;
  game_mode = 10;
  school_view = 1;
  school_screen_page = 0;
  shown_univ = my_univ;
  univ_list_page = 0;
  test_script(hold_button(760, 120, mouse_left), click(20, 24), hold_button(760, 120, mouse_right, true), idle(5));
  school_screen();
  save("play_meet_records_ekiden01");
  EXPECT_TRUE(test_any_frame_has(format_text("%d年正月駅伝　%s 結果概要", cur_year, field_text(univ_table[my_univ].name).c_str())));
  EXPECT_FALSE(test_any_frame_has("の読み込みに失敗"));
  const frame_record& records = test_last_frame();
  EXPECT_TRUE(records.has("正月駅伝チーム記録・区間記録、下段は一年生記録")) << records.dump();
  EXPECT_TRUE(records.has_at(format_text("%d年", cur_year), 440, 100));
  EXPECT_TRUE(records.has_at("10区", 200, 410));
  EXPECT_GT(kiroku_ekiden01_team_time, 0);
  EXPECT_LT(kiroku_ekiden01_team_time, 360001);
}

TEST_F(RaceLinksPlay, GraduatesOfYearThree) {
  // Two school-year changes' worth of graduates written by the game's own writer.
  std::filesystem::create_directories("data/r");
  for (int year = 2; year <= 3; ++year) {
    for (int s = 0; s < univ_runner_count; ++s) {
      univ_runner& r = univ_runner_table[s];
      r.grade = s % 40 < 10 ? 4 : 1;
      r.univ = s / 40;
      r.graduation_year = year;
      set_field_text(r.name, "卒" + std::to_string(year) + "-" + std::to_string(s % 40));
      r.theoretical_5000 = 830 + s % 40;
      r.nebari = 60;
      r.spurt = 40;
      univ_runner_koukou_career[s].koukou = s % 40 == 3 ? -1 : s % 4;
    }
    r_dat_append_graduates();
  }
  cur_year = 3;
  cur_month = 4;
  r_sel_univ = 1;
  r_sel_year = 3;
  r_sel_row = 0;
  runner_list_page = 0;
  test_capture_pixels(true);
  test_script(key_stroke(KEY_DOWN), key_stroke(KEY_DOWN), key_stroke(KEY_DOWN), idle(5));
  graduates_view();
  save("play_graduates_year3");
  const frame_record& f = test_last_frame();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f.has_at("卒3-" + std::to_string(i), 112, 128 + 24 * i)) << f.dump();
  EXPECT_TRUE(f.has_at("卒3-3(3年卒)", 300, 30));
  EXPECT_TRUE(f.has_at("出身高校: 不明", 300, 224));
}

TEST_F(RaceLinksPlay, AbilityEditFromTheRunnerScreen) {
  option_slots[slot::ability_edit_mode] = 1;
  current_screen = 1;
  runner_view = 1;
  sel_univ_runner = 1;
  shown_univ = 0;
  univ_runner& r = univ_runner_table[1];
  r.aptitude_distance = 0.157;
  r.base_power = 1.5e-6;
  r.karijougen = 98470;
  test_capture_pixels(true);
  test_script(click(440, 5), click(140, 205), number(120), click(140, 295 + 30 * 4), number(88), idle(5));
  runner_screen();
  save("play_ability_edit");
  EXPECT_EQ(r.solo, 88);
  EXPECT_EQ(r.aptitude_distance, 1570 * 0.0001);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("120", 130, 200)) << f.dump();
  EXPECT_TRUE(f.has_at(" 88", 130, 410));
  EXPECT_TRUE(f.has_at("単独走", 10, 410));
}

// The school screen's three pages and both rosters of the player's schools, as PNGs.
TEST_F(RaceLinksPlay, SchoolPagesAndRosters) {
  constant_tables_build();
  aptitude_distance_table_build();
  test_capture_pixels(true);
  current_screen = 2;
  const struct {
    int view, page;
    const char* name;
    const char* text;
  } pages[] = {{0, 0, "play_school_koukou", "年末駅伝予選"},
               {1, 0, "play_school_univ_results", "正月駅伝予選"},
               {1, 1, "play_school_univ_facilities", "寮なし"}};
  for (const auto& p : pages) {
    school_view = p.view;
    school_screen_page = p.page;
    shown_koukou = my_koukou;
    shown_univ = my_univ;
    school_screen_draw();
    save(p.name);
    EXPECT_TRUE(test_last_frame().has(p.text)) << p.name;
  }
  roster_draw(my_univ);
  save("play_roster_univ");
  koukou_roster_draw(my_koukou);
  save("play_roster_koukou");
  EXPECT_TRUE(test_last_frame().has(world_koukou_name(my_koukou)));
}

}  // namespace

// The player's entry screen of the high-school relays, played through the prefectural qualifier.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "koukou_qualifiers/koukou_entry_screen.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "screens/screen_state.h"
#include "season/turn_calls.h"
#include "support/frame_search.h"
#include "support/held_input.h"
#include "support/koukou_world.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

class KoukouEntryScreen : public platform_test {
 protected:
  temp_dir dir;
  const race_desc& d = yosenkoukou_desc();

  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    koukou_world_setup(d, 3);
    set_field_text(todoufuken_table[0].name, "北県");
    race_course_write("ekidenkoukou", 7, 20);
    my_koukou = 0;
    vacation_active = 0;
    entry_screen_active = 0;
    entry_sort_column = 5;
    option_slots[slot::kantoku_koukou] = 0;
    game_mode = 55;
  }
  void TearDown() override { koukou_world_clear(); }

  static int32_t& section(int runner) {
    koukou_runner& r = koukou_runner_table[runner];
    return r.yosenkoukou_section[r.grade - 1];
  }
};

TEST_F(KoukouEntryScreen, BannerScreenCountCheckLeaveAndResume) {
  test_push(script::idle(3));
  for (const auto& s : script::key_stroke(KEY_SPACE)) test_push(s);        // the banner
  test_push(script::idle(20));                                             // the placement's pumps
  for (const auto& s : script::click(900, 5)) test_push(s);                // 大会へ進む with nobody
  for (const auto& s : script::key_stroke(KEY_SPACE)) test_push(s);        // the count message
  for (const auto& s : script::click(10, 5)) test_push(s);                 // MENU
  entry_yosenkoukou_screen();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 0);
  EXPECT_EQ(entry_screen_active, 1);
  bool banner = false, check = false;
  for (const frame_record& f : test_frames()) {
    banner = banner || (f.has_at("高校　高校駅伝都道府県予選", 300, 180) && f.has_at("次の画面で出場選手を決定してください", 300, 215));
    check = check || f.has_at("1区の選手が現在0名選択されています", 200, 300);
  }
  EXPECT_TRUE(banner);
  EXPECT_TRUE(check);

  const frame_record& screen = test_last_frame();
  EXPECT_TRUE(screen.has_at("S0000高校の出場選手選択画面です", 10, 550)) << screen.dump();
  EXPECT_TRUE(screen.has_at("北県予選", 0, 30));
  EXPECT_TRUE(screen.has_at("不出場", 2, 50));
  EXPECT_TRUE(screen.has_at("1区", 10, 700));
  EXPECT_TRUE(screen.has_at("7区", 210, 740));
  // The player's school is cleared; the computer schools have their seven.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(section(i), -1) << i;
  int placed = 0;
  for (int i = 15; i < 30; ++i) placed += section(i) >= 0 ? 1 : 0;
  EXPECT_EQ(placed, 7);

  // Resumed: straight to the screen with the choices kept. The first row's cell held with the
  // left button steps it on; two runners in 1区 are reported; then a full team goes on.
  test_reset();
  game_mode = 55;
  section(list_runner_idx[1]) = 0;
  section(list_runner_idx[2]) = 0;
  for (const auto& s : hold_button(10, 55, mouse_left)) test_push(s);
  test_push(script::idle(3));
  for (const auto& s : script::key_stroke(KEY_RETURN)) test_push(s);
  for (const auto& s : script::key_stroke(KEY_SPACE)) test_push(s);
  test_push(script::idle(200));
  entry_yosenkoukou_screen();
  EXPECT_FALSE(test_frames().front().has("高校駅伝都道府県予選")) << "no banner again";
  EXPECT_GE(section(list_runner_idx[0]), 0);
  bool twice = false, several = false;
  for (const frame_record& f : test_frames()) {
    twice = twice || f.has_at("1区の選手が現在2名選択されています", 200, 300);
    several = several || f.has_at("複数選択中", 50, 700);
  }
  EXPECT_TRUE(twice);
  EXPECT_TRUE(several);

  test_reset();
  game_mode = 55;
  for (int k = 0; k < 15; ++k) section(list_runner_idx[k]) = k < 7 ? k : -1;
  test_capture_pixels(true);
  test_push(script::idle(3));
  for (const auto& s : script::click(900, 5)) test_push(s);
  entry_yosenkoukou_screen();
  EXPECT_EQ(game_mode, 55);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_entry_screen.png"));
  test_capture_pixels(false);
}

TEST_F(KoukouEntryScreen, NoScreenInVacationOrWithoutTheSchoolInTheField) {
  test_push(script::idle(100));
  vacation_active = 1;
  entry_yosenkoukou_screen();
  EXPECT_EQ(game_mode, 55);
  int placed = 0;
  for (int i = 0; i < 15; ++i) placed += section(i) >= 0 ? 1 : 0;
  EXPECT_EQ(placed, 7) << "the player's school placed like a computer school";
  // The regional relay without the player's school: placed nobody of it, no banner.
  vacation_active = 0;
  entry_screen_active = 0;
  koukou_school_table[0].qualified_tikutaikai = 0;
  test_reset();
  test_push(script::idle(100));
  entry_tikutaikai_screen();
  EXPECT_EQ(game_mode, 55);
  for (const frame_record& f : test_frames()) EXPECT_FALSE(f.has_at("高校　駅伝地区大会", 300, 180)) << f.dump();
}

// A course that cannot be read stops the step with the entry step's own text, after a key.
TEST_F(KoukouEntryScreen, AMissingCourseStopsTheStepWithItsText) {
  std::filesystem::remove("data/kukansuu/ekidenkoukou/kukansuu.txt");
  vacation_active = 1;
  test_push(script::idle(3));
  for (const auto& s : script::key_stroke(KEY_SPACE)) test_push(s);
  entry_yosenkoukou_screen();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_any_frame_has("ekidenkoukou/kukansuu.txtの読み込みに失敗"));
  EXPECT_FALSE(test_any_frame_has("/kukansuu/ekidenkoukou/kukansuu.txtの読み込みに失敗"));
}

// The spring relay's entry step chooses its field first: the 150 most famous schools of the
// country, ties by school index.
TEST_F(KoukouEntryScreen, TheSpringEntryChoosesTheHundredAndFiftyMostFamousSchools) {
  test_push(script::idle(100));
  vacation_active = 1;
  for (koukou_team& t : koukou_school_table) {
    t.meisei = 0;
    t.qualified_ekidenima = 0;
  }
  koukou_school_table[1700].meisei = 50;  // famous enough, far down the table
  race_course_write("ekidenima", 6, 20);
  entry_ekidenima_screen();
  EXPECT_EQ(game_mode, 55);
  int field = 0;
  for (const koukou_team& t : koukou_school_table) field += t.qualified_ekidenima;
  EXPECT_EQ(field, 150);
  EXPECT_EQ(koukou_school_table[1700].qualified_ekidenima, 1);
  EXPECT_EQ(koukou_school_table[148].qualified_ekidenima, 1);
  EXPECT_EQ(koukou_school_table[149].qualified_ekidenima, 0) << "the 151st by fame and index";
}

}  // namespace


// The section cell steps through the sections of the loaded course, even past the relay's usual
// seven: on a course of eight, eight presses of the left button take the first row's runner from
// 不出場 through 1区-8区 (section 7), and with 1区-7区 filled on the other rows the team confirms.
TEST_F(KoukouEntryScreen, SectionCellFollowsTheLoadedCourse) {
  race_course_write("ekidenkoukou", 8, 20);
  test_push(script::idle(3));
  for (const auto& s : script::key_stroke(KEY_SPACE)) test_push(s);  // the banner
  test_push(script::idle(20));                                       // the placement's pumps
  for (int i = 0; i < 8; ++i)
    test_script(script::move(10, 55), script::button_down(mouse_left), script::button_up(mouse_left));
  for (const auto& s : script::click(10, 5)) test_push(s);  // MENU
  entry_yosenkoukou_screen();
  ASSERT_EQ(game_mode, 10);
  EXPECT_EQ(kukansuu, 8);
  EXPECT_EQ(section(list_runner_idx[0]), 7);

  test_reset();
  game_mode = 55;
  for (int k = 1; k < 15; ++k) section(list_runner_idx[k]) = k <= 7 ? k - 1 : -1;
  test_push(script::idle(3));
  for (const auto& s : script::key_stroke(KEY_RETURN)) test_push(s);
  entry_yosenkoukou_screen();
  EXPECT_EQ(game_mode, 55) << "confirmed";
  EXPECT_EQ(first_frame_with("区の選手が現在"), nullptr);
}

// The trait letters stand 4 pixels right of their headings: heading j at x 336 + 20 j, its
// letters at 340 + 20 j. Each row's band is 18 pixel rows, from a pixel above the row's text at
// y = 50 + 30 k to 17 below it: (0, 49 + 30 k)-(1023, 66 + 30 k), filled dark green on even k,
// outlined grey on every k. Trait values 97, 80, 60, 40, 20, 0, 96, 79, 59, 19 read S A B C D E A
// B C E (S from 97, A from 80, B 60, C 40, D 20, else E).
TEST_F(KoukouEntryScreen, RowsPutTraitLettersAtTheirColumnsInFullBands) {
  using trait = int32_t koukou_runner::*;
  const trait traits[10] = {&koukou_runner::uphill,         &koukou_runner::downhill,      &koukou_runner::solo,
                            &koukou_runner::toughness,      &koukou_runner::charisma,      &koukou_runner::wind_tolerance,
                            &koukou_runner::heat_tolerance, &koukou_runner::cold_tolerance, &koukou_runner::stability,
                            &koukou_runner::recovery};
  const int values[10] = {97, 80, 60, 40, 20, 0, 96, 79, 59, 19};
  const char* const letters[10] = {"S", "A", "B", "C", "D", "E", "A", "B", "C", "E"};
  const char* const heads[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};
  constant_tables_build();  // the letters
  for (koukou_runner& r : koukou_runner_table)
    if (r.koukou == my_koukou)
      for (int j = 0; j < 10; ++j) r.*traits[j] = values[j];
  entry_yosenkoukou_draw();
  const frame_record& f = test_last_frame();
  for (int j = 0; j < 10; ++j) {
    EXPECT_TRUE(f.has_at(heads[j], 336 + 20 * j, 30)) << j;
    for (int k : {0, 14}) EXPECT_TRUE(f.has_at(letters[j], 340 + 20 * j, 50 + 30 * k)) << j << " row " << k << f.dump();
  }
  const color_t dark_green = get_color(0, 50, 0), outline = get_color(100, 100, 100);
  for (int k = 0; k < 15; ++k) {
    EXPECT_TRUE(frame_has_box(f, 0, 49 + 30 * k, 1023, 66 + 30 * k, outline, false)) << k;
    EXPECT_EQ(frame_has_box(f, 0, 49 + 30 * k, 1023, 66 + 30 * k, dark_green, true), k % 2 == 0) << k;
  }
}

// The previous-race menu as the player meets it: its links turn green on the turn after each
// race's first edition, the pickers of prefecture and region, the chronicles and the bar.
#include "screens/last_race_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "season/scouting.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/season_world.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

const char* const race_names[] = {"前回学生ハーフ", "前回10月駅伝", "前回11月駅伝予選", "前回11月駅伝",
                                  "前回正月駅伝予選", "前回正月駅伝", "前回高校駅伝都道府県予選",
                                  "前回高校駅伝地区大会", "前回全国高校駅伝", "前回春の高校居間駅伝"};

class LastRaceMenu : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    current_screen = 4;
    kakutoku_event_active = 0;
    for (int p = 0; p < todoufuken_count; ++p) set_field_text(todoufuken_table[p].name, "県" + std::to_string(p));
    for (int r = 0; r < tiku_count; ++r) set_field_text(tiku_table[r].name, "地区" + std::to_string(r));
  }
  void TearDown() override {
    kakutoku_event_active = 0;
    season_world_test::TearDown();
  }
  void set_date(int y, int m, int d) {
    cur_year = y;
    cur_month = m;
    cur_day = d;
  }
  // The names drawn green on the last frame, as a string of 0/1 in the order of race_names.
  static std::string green_links() {
    std::string s;
    for (const char* n : race_names) {
      bool on = false;
      for (const drawn_text& t : test_last_frame().texts) on = on || (t.text == n && t.color == green);
      s += on ? '1' : '0';
    }
    return s;
  }
};

TEST_F(LastRaceMenu, LinksTurnGreenOnTheTurnAfterTheFirstEdition) {
  struct {
    int y, m, d;
    const char* green;  // 学生ハーフ, 10月, 11月予選, 11月, 正月予選, 正月, 都道府県, 地区, 全国, 居間
  } cases[] = {
      {1, 4, 5, "0000000000"},    {1, 6, 15, "0000000000"},   {1, 6, 25, "0010000000"},
      {1, 10, 5, "0010000000"},   {1, 10, 15, "0110000000"},  {1, 10, 25, "0110100000"},
      {1, 11, 15, "0111101000"},  {1, 11, 5, "0110101000"},   {1, 12, 25, "0111101100"},
      {2, 1, 5, "0111101110"},    {2, 1, 15, "0111111110"},   {2, 3, 15, "1111111110"},
      {2, 3, 25, "1111111111"},   {5, 1, 5, "1111111111"},
  };
  for (const auto& c : cases) {
    set_date(c.y, c.m, c.d);
    last_race_screen_draw();
    EXPECT_EQ(green_links(), c.green) << c.y << "/" << c.m << "/" << c.d;
  }
  // The chronicles are always links.
  set_date(1, 4, 5);
  last_race_screen_draw();
  for (const char* n : {"大学駅伝年表", "高校駅伝年表", "大学対校戦年表"})
    EXPECT_TRUE(test_last_frame().has_in_color(n, green)) << n;
  EXPECT_TRUE(test_last_frame().has_in_color("前回大会", grey));
}

TEST_F(LastRaceMenu, AGreyLinkIgnoresItsClickAnActiveOneOpensItsViewer) {
  set_date(1, 10, 15);
  test_script(click(410, 265), click(410, 175), key_stroke(KEY_SPACE), click(820, 5));
  last_race_screen();
  EXPECT_FALSE(test_any_frame_has("data/kako/yosen01/last.dat"));
  // No file was written here: the viewer shows the loader's message and goes back to the menu.
  EXPECT_TRUE(test_any_frame_has("data/kako/ekiden10/last.datの読み込みに失敗"));
  EXPECT_EQ(current_screen, 3);
}

TEST_F(LastRaceMenu, PickersEndAtPrefecture46AndRegion10) {
  set_date(2, 1, 5);
  test_script(click(410, 355), click(210, 35),                   // the first name of the first column
              key_stroke(KEY_SPACE), click(410, 355), click(410, 30 + 25 * 21 + 5),  // the last of the second
              key_stroke(KEY_SPACE), click(410, 385), click(210, 30 + 250 + 5),     // the last region
              key_stroke(KEY_SPACE), click(820, 5));
  last_race_screen();
  const frame_record* picker = first_frame_with("表示したい都道府県名をクリックしてください");
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->has_at("県0", 200, 30));
  EXPECT_TRUE(picker->has_at("県24", 200, 30 + 25 * 24));
  EXPECT_TRUE(picker->has_at("県25", 400, 30));
  EXPECT_TRUE(picker->has_at("県46", 400, 30 + 25 * 21));
  // No race was run here: each viewer shows its file's message and goes back to the menu.
  EXPECT_TRUE(test_any_frame_has("data/kako/yosenkoukou/last0.datの読み込みに失敗"));
  EXPECT_TRUE(test_any_frame_has("data/kako/yosenkoukou/last46.datの読み込みに失敗"));
  EXPECT_TRUE(test_any_frame_has("表示したい地区大会名をクリックしてください"));
  EXPECT_TRUE(test_any_frame_has("data/kako/tikutaikai/last10.datの読み込みに失敗"));
  EXPECT_EQ(current_screen, 3);
}

TEST_F(LastRaceMenu, PickerCannotBeLeftButByAChoiceOrAClosedWindow) {
  set_date(2, 1, 5);
  test_script(click(410, 385), click(0, 0), key_stroke(KEY_ESCAPE), key_stroke(KEY_RETURN));
  last_race_screen();
  EXPECT_EQ(game_mode, 1);
  EXPECT_FALSE(test_any_frame_has("data/kako/tikutaikai/"));
  EXPECT_EQ(current_screen, 4);
}

TEST_F(LastRaceMenu, DuringTheSchoolYearChangeOnlyTheWayBackActs) {
  kakutoku_event_active = 1;
  test_script(key_stroke(KEY_RETURN), click(820, 5), click(60, 5));
  last_race_screen();
  EXPECT_TRUE(test_last_frame().has_at("選手獲得画面に戻る", 0, 0));
  EXPECT_FALSE(test_last_frame().has("ニュース"));
  EXPECT_TRUE(test_last_frame().has("年4月上旬"));
  EXPECT_EQ(current_screen, 4);
  EXPECT_NE(game_mode, 1);  // left by the button, not by the end of the script
  EXPECT_EQ(test_steps_left(), 0u);
}

}  // namespace

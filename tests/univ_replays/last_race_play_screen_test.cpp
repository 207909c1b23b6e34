// Scripted play of the previous-race viewers in year 2, over races the race days ran: 前回大会 →
// 前回正月駅伝, its three views, VTR再生 in 3D and 2D with E, R, B and G, back to the menu; the
// same for the October relay, and the New Year qualifier from a file of its layout. Each part
// ends on the page it shows, saved as a PNG in build/test_output.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "race/live_race_fixture.h"
#include "race/race_after.h"
#include "race/race_view_state.h"
#include "raceinfo/raceinfo_state.h"
#include "screens/last_race_screen.h"
#include "season/season_turn.h"
#include "shell/game_screens.h"
#include "shell/shell_state.h"
#include "support/race_world.h"
#include "support/season_world.h"
#include "univ_replays/replay_state.h"

using namespace script;

namespace {

// Keys held together, then released in reverse order.
std::vector<script_step> chord(std::initializer_list<int> keys) {
  std::vector<script_step> v;
  for (int k : keys) v.push_back(key_press(k));
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) v.push_back(key_release(*it));
  return v;
}

class LastRacePlay : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    live_fixture::load_models();
    image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
  }
  void TearDown() override {
    delete_graph(image_hito);
    race_world_clear();
    season_world_test::TearDown();
  }
  static void save(const std::string& name) { EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name + ".png")); }
  // From the menu: the link at y, the viewer's first input, the views, and back twice.
  static void menu_round_trip(int link_y) {
    test_reset();
    current_screen = 4;
    game_mode = 10;
    test_script(click(410, link_y + 5), key_stroke(KEY_SPACE), click(110, 170), click(210, 170), click(10, 170),
                click(210, 0), idle(5));
    last_race_screen();
  }
  // The replay of the viewer `open`, in 3D or 2D, played a while with E, R, B and G; the script
  // ends in the replay, whose last frame is kept.
  static void replay(void (*open)(int), int three_d) {
    test_reset();
    game_mode = 10;
    race_view_3d = three_d;
    vtr_view_ready = 0;
    test_script(key_stroke(KEY_SPACE), click(600, 0), key_stroke(KEY_SPACE), idle(20));
    test_script(key_stroke(KEY_E), key_stroke(KEY_E), key_stroke(KEY_R), key_stroke(KEY_R));
    test_script(key_stroke(KEY_B), key_stroke(KEY_B), key_stroke(KEY_G), key_stroke(KEY_G));
    test_script(chord({KEY_LCONTROL, KEY_RIGHT}), idle(3));
    test_capture_pixels(true);
    open(0);
  }
  static std::string year_title(const char* race, int year) { return std::to_string(year) + "年" + race; }
};

TEST_F(LastRacePlay, TheNewYearRelayOfYearOneViewedAndReplayedInYearTwo) {
  race_world_new_year_vacation();
  cur_year = 2;
  my_univ = 17;
  season_advance_turn();
  ASSERT_TRUE(file_exists("data/kako/ekiden01/last.dat"));
  const std::string title = year_title("正月駅伝", cur_year);

  menu_round_trip(290);
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ用の変数に代入しながら走り込み中です…"));
  EXPECT_TRUE(test_any_frame_has("定点間個人"));
  EXPECT_TRUE(test_any_frame_has("大学名をクリックで概要表示"));
  EXPECT_TRUE(test_last_frame().has("前回正月駅伝")) << test_last_frame().dump();  // back on the menu
  EXPECT_EQ(vtr_view_ready, 0);

  test_reset();
  game_mode = 10;
  test_capture_pixels(true);
  test_script(key_stroke(KEY_SPACE), chord({KEY_LSHIFT, KEY_RIGHT}), idle(2));
  last_ekiden01_screen(0);
  save("play_last_ekiden01_viewer");
  EXPECT_TRUE(test_last_frame().has_at(title, 0, 30)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at(" 1位", 40, 200));

  replay(last_ekiden01_screen, 1);
  save("play_vtr_ekiden01_3d");
  EXPECT_TRUE(test_any_frame_has("5千best"));  // E opened the section entries
  EXPECT_TRUE(test_last_frame().has("現在順位")) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at(title, 0, 30));
  EXPECT_GT(race_view_clock, 3600);

  replay(last_ekiden01_screen, 0);
  save("play_vtr_ekiden01_2d");
  EXPECT_TRUE(test_last_frame().has("10区終点") || test_last_frame().has("区終点")) << test_last_frame().dump();
  EXPECT_FALSE(test_last_frame().has("現在順位"));
}

TEST_F(LastRacePlay, TheOctoberRelayAndTheNewYearQualifier) {
  race_world_autumn_vacation();
  cur_year = 2;
  season_advance_turn();
  ASSERT_TRUE(file_exists("data/kako/ekiden10/last.dat"));

  menu_round_trip(170);
  EXPECT_TRUE(test_any_frame_has(year_title("10月駅伝", cur_year)));
  replay(last_ekiden10_screen, 1);
  save("play_vtr_ekiden10_3d");
  EXPECT_TRUE(test_last_frame().has(year_title("10月駅伝", cur_year))) << test_last_frame().dump();
  replay(last_ekiden10_screen, 0);
  save("play_vtr_ekiden10_2d");

  // The New Year qualifier of this autumn, in the layout its race day writes: one section, the
  // whole runner table, twelve runners of each of the 25 universities entered.
  cur_month = 10;
  cur_day = 25;
  kukansuu = 1;
  for (int s = 0; s < max_sections; ++s) kukan_len[s] = s == 0 ? 211 : 0;
  for (int u = 0; u < univ_count; ++u) {
    univ_table[u].entered_yosen01 = u < 25;
    for (int k = 0; k < 211; ++k) univ_table[u].split[0][k] = 10 * (180 + u);
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    const bool ran = r.univ < 25 && i % 40 < 12 && r.grade >= 1 && r.grade <= 4;
    for (int y = 0; y < 4; ++y) r.yosen01_section[y] = ran ? 0 : -1;
    if (ran)
      for (int k = 0; k < 211; ++k) r.split[r.grade - 1][k] = 17.5 + 0.001 * i;
  }
  std::filesystem::create_directories("data/kako/yosen01");
  option_slots[slot::last_compact] = 0;
  race_last_state_write("data/kako/yosen01/last.dat", univ_runner_table, sizeof univ_runner_table);
  menu_round_trip(260);
  EXPECT_TRUE(test_any_frame_has(year_title("正月の予選", cur_year + 1)));
  test_reset();
  game_mode = 10;
  last_view_state_7 = 1;
  test_capture_pixels(true);
  test_script(key_stroke(KEY_SPACE), chord({KEY_LCONTROL, KEY_RIGHT}), idle(2));
  last_yosen01_screen(0);
  save("play_last_yosen01_viewer");
  EXPECT_TRUE(test_last_frame().has_at(" 1位", 40, 200)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has("表示大学設定"));
}

}  // namespace

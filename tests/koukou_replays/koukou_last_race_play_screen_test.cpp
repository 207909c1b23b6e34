// Scripted play of the high-school previous-race viewers in year 2, over races the race days ran
// in year 1: 前回大会 → 前回高校駅伝都道府県予選 → a prefecture → its viewer, its three views and
// VTR再生 with E/R/B/G; then 前回全国高校駅伝 → the national relay's viewer and its replay. Each
// viewer's page and a replay frame are saved as PNGs in build/test_output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "koukou_replays/koukou_last_viewer.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "screens/last_race_screen.h"
#include "shell/name_lists.h"
#include "shell/shell_state.h"
#include "support/koukou_world.h"
#include "support/race_world.h"
#include "support/season_world.h"
#include "univ_replays/replay_state.h"

using namespace script;

namespace {

constexpr int pref = 12;    // schools 0-9
constexpr int others = 13;  // schools 10-57

class KoukouLastRacePlay : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    season_world_folders();
    test_script(idle(1000000));
    game_mode = 55;
    seed_rand(44);
    koukou_world_setup(yosenkoukou_desc(), 58);
    constant_tables_build();
    for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].todoufuken = c < 10 ? pref : c < 58 ? others : -1;
    koukou_count_by_pref[pref] = 10;
    koukou_count_by_pref[others] = 48;
    for (int p = 0; p < todoufuken_count; ++p) set_field_text(todoufuken_table[p].name, "県" + std::to_string(p));
    race_course_write("ekidenkoukou", 7, 20);
    race_fame_write("yosenkoukou");
    std::filesystem::create_directories("data/kako/yosenkoukou");
    // Year 1: the qualifier of prefecture 12 in October, the national relay in December.
    cur_year = 1;
    cur_month = 10;
    cur_day = 25;
    race_yosenkoukou_run(pref);
    ASSERT_EQ(game_mode, 55);
    for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].qualified_ekidenkoukou = c < 58 ? 1 : 0;
    koukou_entry_place(ekidenkoukou_desc());
    cur_month = 12;
    race_ekidenkoukou_run();
    ASSERT_EQ(game_mode, 55);
    ASSERT_TRUE(file_exists("data/kako/yosenkoukou/last12.dat"));
    ASSERT_TRUE(file_exists("data/kako/ekidenkoukou/last.dat"));
    cur_year = 2;
    cur_month = 1;
    cur_day = 5;
    my_koukou = 3;
    last_view_state_1 = last_view_state_2 = last_view_state_7 = last_view_state_8 = 0;
    last_view_state_9 = 1;
  }
  void TearDown() override {
    koukou_world_clear();
    koukou_count_by_pref[pref] = koukou_count_by_pref[others] = 0;
  }
  static void save(const std::string& name) { EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name + ".png")); }
  static bool shown_in_any(std::string_view text, int x, int y) {
    for (const auto& f : test_frames())
      if (f.has_at(text, x, y)) return true;
    return false;
  }
  static std::vector<script_step> shift_right() {
    return {key_press(KEY_LSHIFT), key_press(KEY_RIGHT), key_release(KEY_RIGHT), key_release(KEY_LSHIFT)};
  }
  // VTR再生: the replay started and run on, each of its pages opened and closed, the replay left.
  static std::vector<script_step> replay() {
    std::vector<script_step> v = click(600, 0);
    auto add = [&v](const std::vector<script_step>& part) { v.insert(v.end(), part.begin(), part.end()); };
    add(key_stroke(KEY_SPACE));
    add(shift_right());
    v.push_back(idle(2));
    for (int key : {KEY_E, KEY_R, KEY_B, KEY_G}) {
      add(key_stroke(key));
      v.push_back(idle(1));
      add(key_stroke(key));
    }
    v.push_back(idle(1));
    add(key_stroke(KEY_RETURN));
    return v;
  }
  static std::vector<script_step> views() {
    std::vector<script_step> v;
    for (const auto& part : {key_stroke(KEY_SPACE), click(110, 170), click(210, 170), click(10, 170)})
      v.insert(v.end(), part.begin(), part.end());
    return v;
  }
};

TEST_F(KoukouLastRacePlay, AQualifierAndTheNationalRelayOfYearOneViewedInYearTwo) {
  test_reset();
  game_mode = 10;
  current_screen = 4;
  test_script(click(410, 355), click(210, 30 + 25 * pref + 5));  // 前回高校駅伝都道府県予選, 県12
  test_script(views(), replay());                                 // its views and VTR再生
  test_script(click(210, 0));                                     // back to the menu
  test_script(click(410, 415), views(), replay(), click(210, 0), idle(5));  // 前回全国高校駅伝 and back
  last_race_screen();
  EXPECT_TRUE(test_any_frame_has("表示したい都道府県名をクリックしてください"));
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ用の変数に代入しながら走り込み中です…"));
  EXPECT_TRUE(shown_in_any("1年県12予選", 0, 0));
  EXPECT_TRUE(shown_in_any("1年全国高校駅伝", 0, 0));
  EXPECT_TRUE(test_any_frame_has("定点間個人"));
  // Both replays, with their entries, passage orders, time analysis and place graph.
  EXPECT_TRUE(test_any_frame_has("SPACEキーでスタート"));
  EXPECT_TRUE(test_any_frame_has("区間エントリー"));
  EXPECT_TRUE(test_any_frame_has("チーム通過順位・個人区間順位"));
  EXPECT_TRUE(test_any_frame_has("順位推移グラフ"));
  EXPECT_TRUE(test_last_frame().has("前回全国高校駅伝")) << test_last_frame().dump();  // back on the menu
  EXPECT_EQ(vtr_view_ready, 0);

  // The qualifier at 1 km and the national relay at the end of 1区, as the player leaves them.
  test_reset();
  game_mode = 10;
  test_capture_pixels(true);
  test_script(key_stroke(KEY_SPACE), shift_right(), idle(2));
  last_yosenkoukou_screen(pref);
  save("play_last_yosenkoukou_viewer");
  const frame_record& q = test_last_frame();
  EXPECT_TRUE(q.has_at(" 1位", 40, 200)) << q.dump();
  EXPECT_TRUE(q.has_at("10位", 40, 200 + 48 * 9));
  EXPECT_FALSE(q.has("11位"));
  EXPECT_TRUE(q.has(" 1区  1.0km地点"));

  test_reset();
  game_mode = 10;
  last_view_state_1 = 0;
  last_view_state_2 = 0;
  test_script(key_stroke(KEY_SPACE), key_press(KEY_LCONTROL), key_press(KEY_RIGHT), key_release(KEY_RIGHT),
              key_release(KEY_LCONTROL), key_stroke(KEY_DOWN), idle(2));
  last_ekidenkoukou_screen();
  save("play_last_ekidenkoukou_viewer");
  test_capture_pixels(false);
  const frame_record& n = test_last_frame();
  EXPECT_TRUE(n.has_at("2頁目", 900, 170)) << n.dump();
  EXPECT_TRUE(n.has_at("11位", 40, 200));
  EXPECT_TRUE(n.has(" 1区  2.0km地点( 2.0km)"));
}

}  // namespace

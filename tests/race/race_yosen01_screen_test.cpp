// The New Year qualifier played on 10月中旬 of year 2: the turn's stand-in entry, the prediction,
// the race and its live view (one figure per school, the qualifying places 4-10 in yellow, the
// leave confirmation), then the news page of 10月下旬 with the real result.
#include <cmath>
#include <filesystem>
#include <string>

#include "core/binfile.h"
#include "core/game_state.h"
#include "race/race_day.h"
#include "race/race_desc.h"
#include "race/race_live_view.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "season/news_screen.h"
#include "season/season_turn.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "support/race_world.h"
#include "support/season_world.h"

using namespace script;

namespace {

constexpr color_t yellow = 0xFFFF00;
constexpr color_t red = 0xFF0000;

// The colour of the place text of row r, or 1 when the frame has none.
color_t place_colour(const frame_record& f, int r, std::string* text = nullptr) {
  for (const drawn_text& t : f.texts)
    if (t.x == 0 && t.y == 100 + 20 * r && t.text.find("位") != std::string::npos) {
      if (text) *text = t.text;
      return t.color;
    }
  return 1;
}

class NewYearQualifierPlay : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    image_hito16 = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito16.png");
  }
  void TearDown() override {
    delete_graph(image_hito16);
    race_world_clear();
    season_world_test::TearDown();
  }
};

TEST_F(NewYearQualifierPlay, TurnOfOctoberWithTheLiveViewAndTheNews) {
  race_world_new_year_vacation();  // 25 universities, 15-24 seeded; the compact last state
  test_reset();
  // The shipped course (the qualifier has no fame table).
  namespace fs = std::filesystem;
  for (const char* d : {"data/kukansuu/yosen01", "data/hyoukousa/yosen01"}) {
    fs::create_directories(d);
    fs::copy(std::string(PYD_SOURCE_DIR) + "/assets/" + d, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  fs::create_directories("data/kako/yosen01");
  vacation_active = 0;
  cur_year = 2;
  cur_month = 10;
  cur_day = 15;
  game_mode = 55;
  my_univ = 3;
  option_slots[slot::kantoku_univ] = 1;  // the entry is made for the player; the view still opens
  race_view_speed = 0;
  test_capture_pixels(true);
  test_script(idle(3), key_stroke(KEY_RETURN),           // the prediction
              idle(2000), key_stroke(KEY_SPACE), idle(20),  // the race, then the view starts
              key_press(KEY_RIGHT), idle(1), key_release(KEY_RIGHT), idle(3),
              key_press(KEY_LCONTROL), key_press(KEY_RIGHT), idle(2), key_release(KEY_RIGHT),
              key_release(KEY_LCONTROL), idle(5), key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(3000));
  season_advance_turn();
  ASSERT_NE(game_mode, 1);
  EXPECT_EQ(cur_day, 25);

  // The field: every university without the seed, 30 of them with 12 runners each.
  int field = 0, qualified = 0;
  for (int u = 0; u < univ_count; ++u) {
    field += univ_table[u].entered_yosen01;
    qualified += univ_table[u].qualified_ekiden01;
    const int place = univ_table[u].race_history[3].place[0];
    if (univ_table[u].seed_ekiden01 == 1) {
      EXPECT_EQ(place, -1) << u;
      EXPECT_EQ(univ_table[u].qualified_ekiden01, 1) << u;
    } else {
      EXPECT_EQ(univ_table[u].qualified_ekiden01, place < 10 ? 1 : 0) << u;
    }
  }
  EXPECT_EQ(field, 30);
  EXPECT_EQ(qualified, 20);
  EXPECT_EQ(file_size("data/kako/yosen01/last.dat"), 21707700u);

  // The view: paused at the start, then running, then every school finished.
  const frame_record* start = nullptr;
  const frame_record* running = nullptr;
  const frame_record* finished = nullptr;
  for (const frame_record& f : test_frames()) {
    if (!f.has("正月予選")) continue;
    if (!start && f.has_at("SPACEキーでスタート", 300, 300)) start = &f;
    if (!running && f.has_at("↑↓で再生速度調整(+0)", 500, 65)) running = &f;
    finished = &f;
  }
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->has_at("2年10月正月予選", 0, 30)) << start->dump();
  EXPECT_TRUE(start->has_at("※順位は速報値に基づく暫定です　上位10人の平均タイムで疑似表示しています ", 0, 80));
  EXPECT_TRUE(start->has_at("一時停止中", 500, 65));
  EXPECT_TRUE(start->has_at("U00", 40, 100));
  EXPECT_TRUE(start->has_at("U25", 40, 100 + 20 * 15)) << "the 16th school of the field in index order";
  ASSERT_TRUE(running);
  ASSERT_TRUE(finished);
  EXPECT_FALSE(finished->has("経過時間：00時間")) << finished->dump();
  int row_of_winner = -1;
  for (int r = 0; r < 30; ++r) {
    std::string text;
    const color_t c = place_colour(*finished, r, &text);
    ASSERT_NE(c, 1u) << r;
    const int place = std::stoi(text);
    const drawn_text* t = nullptr;
    for (const drawn_text& d : finished->texts)
      if (d.x == 280 && d.y == 100 + 20 * r) t = &d;
    EXPECT_TRUE(t && t->text.find("時間") != std::string::npos) << "a finished school shows its team time";
    EXPECT_EQ(c, place <= 3 ? red : place <= 10 ? yellow : text_grey()) << text;
    if (place == 1) row_of_winner = r;
  }
  ASSERT_GE(row_of_winner, 0);
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));

  // Pictures of a running and a finished frame, drawn again from the stored race.
  race_view_paused = 0;
  race_view_clock = 1500;
  race_yosen01_live_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/yosen01_live_running.png"));
  race_view_clock = 7200;
  race_yosen01_live_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/yosen01_live_finished.png"));

  // 10月下旬: the news page shows the schools through.
  test_reset();
  news_screen_draw();
  const frame_record& news = test_last_frame();
  EXPECT_TRUE(news.has("正月駅伝予選会突破10校決定！！")) << news.dump();
  int winner = -1;
  for (int u = 0; u < univ_count; ++u)
    if (univ_table[u].race_history[3].place[0] == 0) winner = u;
  ASSERT_GE(winner, 0);
  EXPECT_TRUE(news.has(format_text("通過  1位　U%02d", winner))) << news.dump();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/yosen01_news.png"));
  test_capture_pixels(false);
}

// A hand-made finished qualifier of three steps: schools 2, 5 and 7 ran, 7 with nine runners
// (its steps stay 360001); 5 was faster than 2.
TEST_F(NewYearQualifierPlay, FiguresPlacesAndPlaybackSpeed) {
  race_world_setup(0);
  kukansuu = 1;
  kukan_len[0] = 3;
  cur_year = 2;
  cur_month = 10;
  const double step[] = {0, 0, 3000, 0, 0, 2000, 0, 360001};
  for (int u : {2, 5, 7}) {
    univ_team& t = univ_table[u];
    t.entered_yosen01 = 1;
    for (int k = 0; k < 3; ++k) t.split[0][k] = step[u];
    t.race_history[3].place[0] = u == 5 ? 0 : u == 2 ? 1 : 2;
    t.race_history[3].total_time[0] = u == 7 ? 9999 : 3 * step[u];
  }
  const race_live_desc& desc = yosen01_live_desc();
  auto frame_at = [&](double clock) -> const frame_record& {
    race_view_clock = clock;
    race_yosen01_live_draw();
    return test_last_frame();
  };
  race_view_paused = 1;
  const frame_record& f0 = frame_at(0);
  EXPECT_TRUE(f0.has_at("SPACEキーでスタート", 300, 300));
  EXPECT_TRUE(f0.has_at("U02", 40, 100));
  EXPECT_TRUE(f0.has_at("U07", 40, 140));
  EXPECT_FALSE(f0.has(" 1位")) << "no places before 0.1 s";
  const frame_record& f1 = frame_at(0.5);
  EXPECT_TRUE(f1.has_at(" 1位", 0, 120)) << "the faster figure leads";
  EXPECT_TRUE(f1.has_at(" 2位", 0, 100));
  EXPECT_TRUE(f1.has_at(" 3位", 0, 140));
  EXPECT_EQ(view_page, 0);
  // Each figure runs at a tenth of its school's step value: 5 at 200 s a step, 2 at 300 s.
  frame_at(650);
  EXPECT_EQ(view_page, 1);
  EXPECT_DOUBLE_EQ(univ_distance[2], 200 + 100 * (650 - 600) / 300.0);
  const frame_record& f2 = frame_at(950);
  EXPECT_EQ(view_page, 2);
  EXPECT_TRUE(f2.has_at(" 1位", 0, 120)) << f2.dump();
  EXPECT_TRUE(f2.has_at("01時間40分00秒", 280, 120)) << "the school's whole team time";
  EXPECT_TRUE(f2.has_at(" 2位", 0, 100));
  EXPECT_TRUE(f2.has_at(" 3位", 0, 140)) << "a school short of ten never finishes";
  EXPECT_FALSE(f2.has_at("02時間46分39秒", 280, 140));

  // The playback: 1 s a pass before the speed, whatever the relays' step setting.
  race_view_step = 5;
  race_view_speed = 9;
  race_view_paused = 0;
  race_view_clock = 0;
  test_reset();
  test_script(idle(10));
  game_mode = 10;
  race_live_loop(desc, race_live_current_source());
  const double passes = race_view_clock / 1.9;
  EXPECT_GT(passes, 3);
  EXPECT_NEAR(passes, std::round(passes), 1e-9);
  race_view_step = 1;
  race_view_speed = 0;
}

}  // namespace

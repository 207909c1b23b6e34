// The news screen as a player uses it: scripted keys and clicks, the texts of the frames shown,
// and the state the screen leaves for the main loop.
#include <filesystem>
#include <string>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "screens/screen_state.h"
#include "season/calendar.h"
#include "season/news_screen.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "support/work_dir.h"

using namespace script;

namespace {

// The season's part of the main loop: a turn while game_mode is 55, the news screen while it
// is the current screen; anything else ends the run (the script running out closes the window).
void play() {
  for (int pass = 0; pass < 100; ++pass) {
    if (game_mode == 55)
      season_advance_turn();
    else if (game_mode >= 10 && current_screen == 3)
      news_screen();
    else
      return;
  }
}

void set_date(int y, int m, int d) {
  cur_year = y;
  cur_month = m;
  cur_day = d;
}

int32_t& meet_view() { return option_slots[slot::meet_view_own]; }

void write_tenki(std::initializer_list<tenki_record> records) {
  std::string bytes;
  for (const tenki_record& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  write_bytes(tenki_log_path, bytes);
}

}  // namespace

using NewsScreen = season_world_test;

TEST_F(NewsScreen, AdvanceRunsExactlyOneTurn) {
  const struct {
    const char* name;
    std::vector<script_step> steps;
    bool advances;
  } cases[] = {
      {"ENTER held, then released", {key_press(KEY_RETURN), idle(5), key_release(KEY_RETURN)}, true},
      {"click on the right end of 進む", click(1023, 8), true},
      {"click left of 進む", click(889, 8), false},
  };
  for (const auto& c : cases) {
    season_world_setup();
    std::filesystem::remove(tenki_log_path);
    option_slots[slot::no_recruit] = 1;
    option_slots[slot::no_train_together] = 1;
    test_reset();
    test_push(c.steps);
    if (c.advances) test_push(koukou_meet_played(1));  // the 1500 m meet of 4/5
    test_push(idle(1));  // the pump of the runners' chronicles
    play();
    EXPECT_EQ(game_mode, 1) << c.name;  // the script ran out: the window closed
    if (!c.advances) {
      EXPECT_EQ(cur_day, 5) << c.name;
      EXPECT_FALSE(file_exists(tenki_log_path)) << c.name;
      continue;
    }
    EXPECT_EQ(cur_month, 4) << c.name;
    EXPECT_EQ(cur_day, 15) << c.name;
    EXPECT_EQ(file_size(tenki_log_path), 20u) << c.name;
    EXPECT_EQ(current_screen, 3) << c.name;
    EXPECT_TRUE(test_any_frame_has("走り込み中です…")) << c.name;
    bool banner = false;
    for (const frame_record& f : test_frames()) banner |= f.has_at("1年4月中旬", 300, 180);
    EXPECT_TRUE(banner) << c.name;
    EXPECT_TRUE(test_last_frame().has_at("1年4月中旬", 0, 30)) << test_last_frame().dump();
  }
}

TEST_F(NewsScreen, ManualModeRemindsUntilBothActionsAreDone) {
  const struct {
    const char* name;
    int my_school;
    char recruited, practised;
    int no_recruit, no_practice;
    int recruit_last, practice_last;
    const char* reminder;  // nullptr: the turn advances
    int shown, selected;
  } cases[] = {
      {"nothing done: courting first", 0, 0, 0, 0, 0, -1, -1, "他の高校の2年生以下を熱烈勧誘しましょう！", 1, 6},
      {"player at school 1: school 0", 1, 0, 0, 0, 0, -1, -1, "他の高校の2年生以下を熱烈勧誘しましょう！", 0, 0},
      {"courted before: him again", 0, 0, 0, 0, 0, 12, -1, "他の高校の2年生以下を熱烈勧誘しましょう！", 2, 12},
      {"courted: practice next", 0, 1, 0, 0, 0, -1, -1, "自分の高校の選手と一緒に練習しましょう！", 0, 0},
      {"practised before: him again", 0, 1, 0, 0, 0, -1, 3, "自分の高校の選手と一緒に練習しましょう！", 0, 3},
      {"both done", 0, 1, 1, 0, 0, -1, -1, nullptr, 0, 0},
      {"courting off, practice done", 0, 0, 1, 1, 0, -1, -1, nullptr, 0, 0},
      {"both switched off", 0, 0, 0, 1, 1, -1, -1, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    season_world_setup();
    my_koukou = c.my_school;
    recruit_done = c.recruited;
    train_together_done = c.practised;
    option_slots[slot::no_recruit] = c.no_recruit;
    option_slots[slot::no_train_together] = c.no_practice;
    recruit_history[0] = c.recruit_last;
    train_together_history[0] = c.practice_last;
    runner_view = 1;
    sel_koukou_runner = 19;
    test_reset();
    test_push(key_stroke(KEY_SPACE));
    advance_reminder();
    if (!c.reminder) {
      EXPECT_EQ(game_mode, 55) << c.name;
      EXPECT_TRUE(test_frames().empty()) << c.name;
      continue;
    }
    EXPECT_EQ(game_mode, 10) << c.name;
    ASSERT_FALSE(test_frames().empty()) << c.name;
    EXPECT_TRUE(test_last_frame().has_at(c.reminder, 300, 180)) << c.name << "\n" << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has_at("Hit any key or click", 300, 200)) << c.name;
    EXPECT_EQ(current_screen, 1) << c.name;
    EXPECT_EQ(runner_view, 0) << c.name;
    EXPECT_EQ(shown_koukou, c.shown) << c.name;
    EXPECT_EQ(sel_koukou_runner, c.selected) << c.name;
  }
}

TEST_F(NewsScreen, AutomaticModeChecksTheChosenRunners) {
  // Runners of school 0: 0 (1st year), 1 (2nd), 2 (3rd), 3 (1st), 4 (2nd); school 1: 5 (3rd), 6 (1st) ...
  const struct {
    const char* name;
    int month, day;
    int practice, courting;
    int no_practice;
    const char* reminder;  // first line of the box; nullptr: the turn advances
    int shown, selected;
  } cases[] = {
      {"practice partner of another school (courting own: later)", 4, 5, 7, 2, 0,
       "一緒に練習する選手が他校の選手になってしまっています。", 0, 0},
      {"graduation practice with a 1st-year", 3, 25, 0, 6, 0, "今日は卒業記念に3年生と一緒に練習しましょう。", 0, 2},
      {"graduation day with a 3rd-year partner", 3, 25, 2, 6, 0, nullptr, 0, 0},
      {"courting a runner of the own school", 4, 5, 1, 3, 0, "熱烈勧誘する選手が自分の学校の選手になってしまっています。", 1, 6},
      {"courting a 3rd-year", 4, 5, 1, 8, 0, "熱烈勧誘する選手が3年生になってしまっています。", 1, 6},
      {"practice off, courting fine", 4, 5, 7, 6, 1, nullptr, 0, 0},
      {"both fine", 4, 5, 1, 6, 0, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    season_world_setup();
    set_date(1, c.month, c.day);
    option_slots[slot::auto_mode] = 1;
    option_slots[slot::train_together_target] = c.practice;
    option_slots[slot::recruit_target] = c.courting;
    option_slots[slot::no_train_together] = c.no_practice;
    test_reset();
    test_push(key_stroke(KEY_SPACE));
    advance_reminder();
    if (!c.reminder) {
      EXPECT_EQ(game_mode, 55) << c.name;
      continue;
    }
    EXPECT_EQ(game_mode, 10) << c.name;
    ASSERT_FALSE(test_frames().empty()) << c.name;
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at(c.reminder, 210, 360)) << c.name << "\n" << f.dump();
    EXPECT_TRUE(f.has_at("Hit any key or click", 500, 500)) << c.name;
    EXPECT_EQ(f.texts.size(), 5u) << c.name;  // one box, no second reminder
    EXPECT_EQ(current_screen, 1) << c.name;
    EXPECT_EQ(shown_koukou, c.shown) << c.name;
    EXPECT_EQ(sel_koukou_runner, c.selected) << c.name;
    EXPECT_EQ(option_slots[slot::train_together_target], c.practice) << c.name;
  }
}

TEST_F(NewsScreen, ArrowsToggleTheViewOnItsDates) {
  const struct {
    int month, day;
    bool ekiden01;  // the 正月駅伝 view, else meet_view_own
    int start, key, expect;
  } cases[] = {
      {4, 5, false, 0, KEY_UP, 1},    {4, 5, false, 1, KEY_DOWN, 0},  {10, 15, false, 0, KEY_DOWN, 1},
      {3, 25, false, 1, KEY_UP, 0},   {1, 15, true, 0, KEY_UP, 2},    {1, 15, true, 2, KEY_DOWN, 0},
      {1, 15, true, 1, KEY_DOWN, 2},  {4, 15, false, 0, KEY_UP, 0},   {12, 15, false, 1, KEY_DOWN, 1},
  };
  for (const auto& c : cases) {
    season_world_setup();
    set_date(2, c.month, c.day);
    int32_t& view = c.ekiden01 ? ekiden01_result_view : meet_view();
    view = c.start;
    test_reset();
    test_push(key_stroke(c.key));
    news_screen();
    EXPECT_EQ(view, c.expect) << c.month << "/" << c.day;
    EXPECT_EQ(test_frames().size(), c.expect == c.start ? 1u : 2u) << c.month << "/" << c.day;
    EXPECT_EQ(game_mode, 1);
  }
}

TEST_F(NewsScreen, HeaderLinksLeaveForTheirScreens) {
  const struct {
    const char* label;
    int x;
    int screen;
  } cases[] = {{"MENU", 0, 0}, {"選手画面", 114, 1}, {"学校画面", 130, 2}, {"前回大会", 240, 4}, {"記録画面", 354, 5}};
  for (const auto& c : cases) {
    season_world_setup();
    sel_univ_runner = 5;     // university 1
    sel_koukou_runner = 12;  // school 2
    shown_univ = shown_koukou = 0;
    test_reset();
    test_push(click(c.x, 16));
    news_screen();
    EXPECT_EQ(current_screen, c.screen) << c.label;
    EXPECT_EQ(game_mode, 10) << c.label;
    EXPECT_EQ(shown_univ, c.screen == 1 ? 1 : 0) << c.label;
    EXPECT_EQ(shown_koukou, c.screen == 1 ? 2 : 0) << c.label;
  }
  // The header of the news screen: its own label grey, the links green.
  const frame_record& f = test_frames().front();
  EXPECT_TRUE(f.has_in_color("ニュース", get_color(200, 200, 200)));
  for (const char* link : {"MENU", "選手画面", "学校画面", "前回大会", "記録画面", "監督実績", "進む(ENTER)＞＞"})
    EXPECT_TRUE(f.has_in_color(link, get_color(0, 200, 0))) << link;
}

TEST_F(NewsScreen, AprilPageListsTheFreshmen) {
  // Only the world's freshmen: the slots outside it may hold anything earlier tests left there.
  for (int i = world_univ_runners; i < univ_runner_count; ++i) univ_runner_table[i].grade = 0;
  univ_runner_table[4].enrollment_5000 = 830;  // fastest
  univ_runner_table[8].enrollment_5000 = 840;  // ties with slot 0: table order
  test_reset();
  news_screen_draw();
  const frame_record& whole = test_last_frame();
  const struct {
    const char* text;
    int x, y;
  } field[] = {
      {"1年4月上旬", 0, 30},
      {"小暑", 128, 30},
      {"中風", 180, 30},
      {"大学新入生5000ｍランキング", 600, 60},
      {" 1位", 480, 100}, {"13分50秒", 530, 100}, {"大学走者4", 630, 100}, {"北山→白峰", 780, 100},
      {" 2位", 480, 124}, {"14分00秒", 530, 124}, {"大学走者0", 630, 124}, {"出身高校不明→青葉", 780, 124},
      {" 3位", 480, 148}, {"大学走者8", 630, 148}, {"北山→紅葉", 780, 148},
      {"高校新入生1500ｍランキング", 50, 60},
      {" 1位", 10, 100}, {" 4分10秒", 60, 100}, {"高校走者0", 160, 100}, {"北山", 310, 100},
      {" 2位", 10, 124}, {" 4分13秒", 60, 124}, {"高校走者3", 160, 124},
      {"↑↓で全体表示とあなたの学校の結果表示を切替", 100, 650},
      {"今年も楽しみな新入生が入ってきました。", 400, 600},
      {"このゲームは基本ENTERキーで進められます。", 2, 708},
      {"緑色の文字はクリックすると何かしら反応します。", 2, 728},
      {"今日は高校生の1500m記録会が行われます。", 2, 748},
  };
  for (const auto& t : field) EXPECT_TRUE(whole.has_at(t.text, t.x, t.y)) << t.text << "\n" << whole.dump();
  EXPECT_FALSE(whole.has(" 4位 ")) << "only the three university freshmen are ranked";

  // The player's schools, in a later year: no beginner's hints.
  cur_year = 2;
  meet_view() = 1;
  test_reset();
  news_screen_draw();
  const frame_record& own = test_last_frame();
  const struct {
    const char* text;
    int x, y;
  } mine[] = {
      {"青葉大学新入生", 600, 60}, {"14分00秒", 530, 100}, {"大学走者0", 630, 100}, {"出身高校不明", 780, 100},
      {"北山高校新入生", 50, 60},  {" 4分10秒", 60, 100},  {"高校走者0", 160, 100}, {"高校走者3", 160, 124},
      {"今日は高校生の1500m記録会が行われます。", 2, 748},
  };
  for (const auto& t : mine) EXPECT_TRUE(own.has_at(t.text, t.x, t.y)) << t.text << "\n" << own.dump();
  EXPECT_FALSE(own.has("大学走者4")) << "a freshman of another university";
  EXPECT_FALSE(own.has("位"));
  EXPECT_FALSE(own.has("このゲームは"));
}

TEST_F(NewsScreen, TraitRankingsLeaveOutFourthYears) {
  // Slots 3, 7 and 11 are 4th-years with the best values; 12 and 13 are extra 2nd-years.
  const int toughness[14] = {60, 70, 70, 99, 40, 80, 55, 99, 20, 30, 10, 99, 65, 45};
  for (int i = 12; i < 14; ++i) {
    univ_runner_table[i] = univ_runner_table[1];
    set_field_text(univ_runner_table[i].name, "大学走者" + std::to_string(i));
  }
  for (int i = 0; i < 14; ++i) {
    univ_runner_table[i].toughness = toughness[i];
    univ_runner_table[i].wind_tolerance = i == 3 ? 1 : 50 - i;
  }
  set_date(2, 1, 25);
  test_reset();
  news_screen_draw();
  const char* const rows[10] = {" 1位 大学走者5(2) 白峰",  " 2位 大学走者1(2) 青葉",  " 3位 大学走者2(3) 青葉",
                                " 4位 大学走者12(2) 青葉", " 5位 大学走者0(1) 青葉",  " 6位 大学走者6(3) 白峰",
                                " 7位 大学走者13(2) 青葉", " 8位 大学走者4(1) 白峰",  " 9位 大学走者9(2) 紅葉",
                                "10位 大学走者8(1) 紅葉"};
  const frame_record& f = test_last_frame();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f.has_at(rows[i], 400, 150 + 24 * i)) << rows[i] << "\n" << f.dump();
  EXPECT_TRUE(f.has_at("目標順位を下回った位置で走っていると無理に前半から飛ばそうとしたりします。", 2, 100));
  EXPECT_TRUE(f.has_at("集団走の場面ではプラスに働きますが、目標を下回った位置での単独走ではマイナスに働きます。", 2, 120));
  EXPECT_TRUE(f.has_at("今日の予定は特にありません。", 2, 708));

  // Lowest first: the 4th-year with the weakest wind tolerance is not listed; 13 is the weakest
  // of the others, then 12 and 10. (The slots without a runner in this small world get the
  // strongest value, as every slot holds a runner in a real game.)
  for (int i = 14; i < univ_runner_count; ++i) univ_runner_table[i].wind_tolerance = 99;
  set_date(2, 2, 15);
  test_reset();
  news_screen_draw();
  const frame_record& w = test_last_frame();
  EXPECT_TRUE(w.has_at(" 1位 大学走者13(2) 青葉", 400, 150)) << w.dump();
  EXPECT_TRUE(w.has_at(" 2位 大学走者12(2) 青葉", 400, 174));
  EXPECT_TRUE(w.has_at(" 3位 大学走者10(3) 紅葉", 400, 198));
  EXPECT_FALSE(w.has("大学走者3("));
}

TEST_F(NewsScreen, RaceDayWeatherComesFromTheLog) {
  const struct {
    int year, month, day;
    bool logged;
    const char* temperature;
    const char* wind;
  } cases[] = {
      {2, 10, 15, true, "開催日の天候　酷暑", "暴風"},  // 10月駅伝 of 10月上旬
      {3, 1, 5, true, "開催日の天候　極寒", "弱風"},    // 全国高校駅伝 of the year before
      {2, 3, 25, true, "開催日の天候　適温", "無風"},   // a class out of range shows 適温 / 無風
      {2, 11, 15, false, nullptr, nullptr},             // no record of 11月上旬
  };
  write_tenki({{2, 10, 5, 3, 4}, {2, 12, 25, 4, 1}, {2, 3, 15, 9, -3}});
  for (const auto& c : cases) {
    set_date(c.year, c.month, c.day);
    test_reset();
    test_script(idle(10));  // the window stays open through the scan
    news_screen_draw();
    const frame_record& f = test_last_frame();
    if (!c.logged) {
      EXPECT_FALSE(f.has("開催日の天候")) << f.dump();
      continue;
    }
    EXPECT_TRUE(f.has_at(c.temperature, 0, 120)) << c.month << "\n" << f.dump();
    EXPECT_TRUE(f.has_at(c.wind, 180, 120)) << c.month;
  }
  // No log at all: the page is drawn without the line.
  std::filesystem::remove(tenki_log_path);
  set_date(2, 10, 15);
  test_reset();
  news_screen_draw();
  EXPECT_FALSE(test_last_frame().has("開催日の天候"));
  EXPECT_TRUE(test_last_frame().has_at("今日は正月駅伝予選会が行われます。", 2, 708));
}

// A long log is scanned with the message pump between records: the wait message is drawn
// first and erased, and a window closed during the scan ends the drawing without a frame.
TEST_F(NewsScreen, RaceDayWeatherScanPumpsAndStopsWhenTheWindowCloses) {
  std::string bytes;
  for (int i = 0; i < 60; ++i) {
    const tenki_record r{1, 4 + i / 3 % 9, 5 + 10 * (i % 3), 0, 0};
    bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  }
  const tenki_record race_day{2, 10, 5, 3, 4};
  bytes.append(reinterpret_cast<const char*>(&race_day), sizeof race_day);
  write_bytes(tenki_log_path, bytes);
  set_date(2, 10, 15);

  game_mode = 10;
  test_reset();
  test_script(idle(200));
  news_screen_draw();
  ASSERT_EQ(test_frames().size(), 1u);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("走り込み中です…", 0, 120)) << f.dump();
  bool erased = false;
  for (const drawn_box& b : f.boxes)
    erased |= b.x1 == 0 && b.y1 == 120 && b.x2 == 160 && b.y2 == 140 && b.filled && b.color == get_color(0, 0, 0);
  EXPECT_TRUE(erased);
  EXPECT_TRUE(f.has_at("開催日の天候　酷暑", 0, 120));
  EXPECT_EQ(game_mode, 10);

  test_reset();
  test_script(idle(20));  // the window goes a third of the way through the log
  news_screen_draw();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_frames().empty());
}

TEST_F(NewsScreen, DateWithoutPageShowsFrameAndFooter) {
  set_date(3, 12, 15);
  test_reset();
  news_screen_draw();
  const frame_record& f = test_last_frame();
  for (const drawn_text& t : f.texts) {
    bool frame = t.y == 0 || t.y == 30 || t.y >= 708;
    EXPECT_TRUE(frame) << t.text << " at " << t.x << "," << t.y;
  }
  EXPECT_TRUE(f.has_at("3年12月中旬", 0, 30));
  EXPECT_TRUE(f.has_at("今日の予定は特にありません。", 2, 708));
}

TEST_F(NewsScreen, AprilOfTheFirstYearPicture) {
  test_capture_pixels(true);
  test_reset();
  news_screen_draw();
  const std::string png = test_output_dir() + "/news_screen_year1_april.png";
  ASSERT_TRUE(test_save_png(png));
  EXPECT_GT(file_size(png), 1000u);
  EXPECT_EQ(test_pixel(512, 705), get_color(100, 100, 100));  // the footer rule
  test_capture_pixels(false);
}

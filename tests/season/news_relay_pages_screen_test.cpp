// The result pages of the university relays on the news screen: the winner line, the team order
// and section prizes, the halves of the New Year relay and the player's own summary.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/file_writer.h"
#include "core/game_state.h"
#include "race/race_after.h"
#include "race/race_desc.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "season/news_school_summary.h"
#include "season/news_screen.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

template <size_t N>
void set_name(char (&field)[N], const char* s) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, s, sizeof field - 1);
}

// No university has a result in any relay.
void clear_histories() {
  for (univ_team& t : univ_table)
    for (univ_race_history& h : t.race_history)
      for (int e = 0; e < 100; ++e) {
        h.place[e] = -1;
        h.total_time[e] = 360001;
      }
  meet_record_new = 0;
  std::memset(section_record_new, 0, sizeof section_record_new);
}

void set_history(int u, int slot, std::initializer_list<int> places) {
  int e = 0;
  for (int p : places) univ_table[u].race_history[slot].place[e++] = p;
}

const frame_record& draw_page(int month, int day) {
  cur_month = month;
  cur_day = day;
  news_screen_draw();
  return test_last_frame();
}

std::string name_of(int u) { return world_univ_name(u); }

}  // namespace

using RelayNews = season_world_test;

TEST_F(RelayNews, WinnerLineStreaksAndCrowns) {
  const std::string w = name_of(1);
  const struct {
    const char* name;
    int month;
    std::initializer_list<int> ekiden01, ekiden10, ekiden11;
    std::string line;
    int x;
  } cases[] = {
      {"10月駅伝 three in a row", 10, {}, {0, 0, 0, 2}, {}, "10月駅伝は" + w + " 3連覇達成！！", 200},
      {"10月駅伝 first win", 10, {}, {0, 1}, {}, "10月駅伝は" + w, 300},
      {"11月駅伝 2冠 over the streak", 11, {}, {0}, {0, 0}, "11月駅伝も" + w + "　10月駅伝との2冠達成！！", 50},
      {"11月駅伝 streak", 11, {}, {1}, {0, 0}, "11月駅伝は" + w + " 2連覇達成！！", 200},
      {"正月駅伝 3冠", 1, {0, 0, 0}, {0}, {0}, "正月駅伝も" + w + "　今年度駅伝3冠達成！！！！", 0},
      {"正月駅伝 previous edition lost", 1, {0, 3}, {0}, {}, "正月駅伝は" + w, 300},
      {"正月駅伝 streak", 1, {0, 0}, {}, {0}, "正月駅伝は" + w + " 2連覇達成！！", 200},
  };
  for (const auto& c : cases) {
    clear_histories();
    set_history(1, 0, c.ekiden01);
    set_history(1, 1, c.ekiden10);
    set_history(1, 2, c.ekiden11);
    option_slots[slot::meet_view_own] = 0;
    ekiden01_result_view = 0;
    const frame_record& f = draw_page(c.month, 15);
    EXPECT_TRUE(f.has_at(c.line, c.x, 60)) << c.name << "\n" << f.dump();
  }
  clear_histories();
  const frame_record& f = draw_page(1, 15);
  EXPECT_FALSE(f.has("正月駅伝は")) << "a relay never run has no winner\n" << f.dump();
}

TEST_F(RelayNews, TeamOrderAndSectionPrizesCarryTheRecordMarks) {
  clear_histories();
  set_history(1, 0, {0});
  set_history(0, 0, {1});
  univ_table[1].race_history[0].total_time[0] = 11 * 3600 + 2 * 60 + 3.7;
  univ_table[0].race_history[0].total_time[0] = 11 * 3600 + 5 * 60;
  univ_meisei_gain[0] = 250;
  univ_meisei_gain[1] = 190;
  univ_meisei_gain[7] = 60;
  meet_record_new = 1;
  section_record_new[3] = 1;
  univ_runner& r = univ_runner_table[5];  // university 1, grade 2
  r.ekiden01_section[1] = 3;
  r.ekiden01_section_place[1] = 0;
  r.ekiden01_run_time[1] = 61 * 60 + 9.5;
  ekiden01_result_view = 0;
  const frame_record& f = draw_page(1, 15);
  EXPECT_TRUE(f.has_at(" 1位　" + name_of(1) + "　11時間02分03秒 +250名声 ※大会新", 2, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(" 2位　" + name_of(0) + "　11時間05分00秒 +190名声", 2, 174)) << f.dump();
  const drawn_text* prize = f.find(" 4区　");
  ASSERT_NE(prize, nullptr) << f.dump();
  EXPECT_EQ(prize->y, 150 + 24 * 3);
  EXPECT_NE(prize->text.find("(2)" + name_of(1) + "　61分09秒 +60名声 ※区間新"), std::string::npos) << prize->text;
  EXPECT_TRUE(f.has_at("上位10チームには来年のシード権と10月駅伝の出場権が与えられました。", 2, 650));
}

TEST_F(RelayNews, HalvesAreSumsOfTheTeamSplits) {
  clear_histories();
  set_history(0, 0, {0});
  set_history(1, 0, {1});
  set_history(2, 0, {-1});  // did not run: never listed
  for (int s = 0; s < 10; ++s) kukan_len[s] = 3;
  for (int u = 0; u < 3; ++u)
    for (int s = 0; s < 10; ++s)
      for (int k = 0; k < 300; ++k) univ_table[u].split[s][k] = 0;
  for (int s = 0; s < 10; ++s)
    for (int k = 0; k < 3; ++k) {
      univ_table[0].split[s][k] = s < 5 ? 400 : 200;  // 6000 s, then 3000 s
      univ_table[1].split[s][k] = s < 5 ? 300 : 200;  // 4500 s, then 3000 s (a tie: index order)
      univ_table[2].split[s][k] = 1;
    }
  univ_table[0].split[0][3] = 999;  // beyond the section's steps: not counted
  ekiden01_result_view = 1;
  const frame_record& f = draw_page(1, 15);
  EXPECT_TRUE(f.has_at("前半区間(1～5区)成績", 370, 130));
  EXPECT_TRUE(f.has_at(" 1位 " + name_of(1) + "  1時間15分00秒", 370, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(" 2位 " + name_of(0) + "  1時間40分00秒", 370, 174)) << f.dump();
  EXPECT_TRUE(f.has_at(" 1位 " + name_of(0) + "  0時間50分00秒", 700, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(" 2位 " + name_of(1) + "  0時間50分00秒", 700, 174)) << f.dump();
  EXPECT_FALSE(f.has(" 3位 ")) << f.dump();
  EXPECT_TRUE(f.has_at("↑↓で区間賞も含めた概要表示と前後半別成績と自分の学校の成績表示の切替", 2, 668));
}

TEST_F(RelayNews, OwnSummaryFromTheLastState) {
  std::memset(last_univ_table, 0, sizeof last_univ_table);
  std::memset(last_univ_runner_table, 0, sizeof last_univ_runner_table);
  my_univ = 0;
  last_year = 7;
  last_kukansuu = 10;
  for (int s = 0; s < 10; ++s) last_kukan_len[s] = 2;
  last_univ_table[0].qualified_ekiden01 = 1;
  last_univ_table[1].qualified_ekiden01 = 1;  // university 2 is outside the field
  for (int s = 0; s < 10; ++s)
    for (int k = 0; k < 2; ++k) {
      last_univ_table[0].split[s][k] = 10;
      last_univ_table[1].split[s][k] = 9;
      last_univ_table[2].split[s][k] = 1;
    }
  // Sections 1-9: university 1's runner (lower slot) ties ours; section 10 has no runner of ours.
  for (int j = 0; j < 9; ++j) {
    for (int slot : {j, 100 + j}) {
      univ_runner& r = last_univ_runner_table[slot];
      r.univ = slot < 100 ? 1 : 0;
      r.grade = 2;
      r.ekiden01_section[1] = j;
      r.split[1][0] = r.split[1][1] = 50;
      r.split[1][2] = 7;  // beyond the section's steps
      set_name(r.name, slot < 100 ? "ZZ" : "AB");
    }
  }
  school_summary s;
  ASSERT_TRUE(news_school_summary(1, s));
  EXPECT_EQ(s.sections, 10);
  EXPECT_EQ(s.place, 1);
  EXPECT_EQ(s.total_time, 200);
  EXPECT_EQ(s.rows[0].passing_place, 1);
  EXPECT_EQ(s.rows[0].section_place, 1);  // equal time: the lower slot goes first
  EXPECT_EQ(s.rows[0].section_time, 100);
  EXPECT_STREQ(s.rows[9].name, "");
  EXPECT_EQ(s.rows[9].grade, 0);
  EXPECT_FALSE(news_school_summary(5, s));

  clear_draw_screen();
  news_school_gaiyou_draw(1);
  screen_flip();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("7年正月駅伝　" + name_of(0) + " 結果概要", 300, 170)) << f.dump();
  EXPECT_TRUE(f.has_at("総合 2位 0時間03分20秒", 200, 200)) << f.dump();
  EXPECT_TRUE(f.has_at(" 1区", 200, 260));
  EXPECT_TRUE(f.has_at("AB(2)", 300, 260));
  EXPECT_TRUE(f.has_at(" 2位", 450, 260));
  EXPECT_TRUE(f.has_at("0時間01分40秒", 500, 260));
  EXPECT_TRUE(f.has_at("10区", 200, 530));
  EXPECT_TRUE(f.has_at("(0)", 300, 530));

  // Counts out of range in a damaged file are held to the tables' sizes.
  last_kukansuu = 1000;
  last_kukan_len[0] = 100000;
  last_kukan_len[19] = -5;
  ASSERT_TRUE(news_school_summary(1, s));
  EXPECT_EQ(s.sections, 20);
}

// The New Year relay run on a vacation turn, then its result page in its three views.
class RelayNewsInPlay : public season_world_test {
 protected:
  void TearDown() override {
    race_world_clear();
    season_world_test::TearDown();
  }
};

TEST_F(RelayNewsInPlay, NewYearRelayPageAfterTheRace) {
  race_world_new_year_vacation();
  my_univ = 17;
  season_advance_turn();
  ASSERT_EQ(cur_month, 1);
  ASSERT_EQ(cur_day, 15);
  ASSERT_GE(univ_table[my_univ].race_history[0].place[0], 0);

  test_capture_pixels(true);
  const char* const views[] = {"overview", "halves", "own"};
  for (int v = 0; v < 3; ++v) {
    ekiden01_result_view = v;
    const frame_record& f = draw_page(1, 15);
    EXPECT_TRUE(test_save_png(test_output_dir() + "/news_ekiden01_" + views[v] + ".png"));
    EXPECT_TRUE(f.has("正月駅伝")) << views[v] << "\n" << f.dump();
    if (v == 0) {
      EXPECT_TRUE(f.has_at("区間賞", 600, 130));
      int prizes = 0, rows = 0;
      for (const drawn_text& t : f.texts) {
        prizes += t.x == 500 && t.text.find("区　") != std::string::npos;
        rows += t.x == 2 && t.text.find("名声") != std::string::npos;
      }
      EXPECT_EQ(prizes, 10) << f.dump();
      EXPECT_EQ(rows, 20) << f.dump();
    }
    if (v == 1) {
      EXPECT_TRUE(f.has_at("後半区間(6～10区)成績", 700, 130));
      EXPECT_TRUE(f.find(" 1位 ") != nullptr);
    }
    if (v == 2) {
      const int place = univ_table[my_univ].race_history[0].place[0];
      char head[32];
      std::snprintf(head, sizeof head, "総合%2d位 ", place + 1);
      const drawn_text* t = f.find(head);
      ASSERT_NE(t, nullptr) << f.dump();
      EXPECT_EQ(t->x, 200);
      EXPECT_TRUE(f.has_at("10区", 200, 530)) << f.dump();
    }
  }
}

// The player's view of the New Year relay reads last.dat once: a redraw draws from what was read
// even when the file has gone bad since; a new date, or another race read into the tables, reads
// again. A failed read is reported by the screen's loop on its own page, not inside the frame.
TEST_F(RelayNewsInPlay, OwnViewReadsItsRaceOncePerDate) {
  test_script(script::idle(1000));
  race_world_setup(20);
  race_course_write("ekiden01", 10, 50);
  kukansuu = 10;
  for (int sec = 0; sec < max_sections; ++sec) kukan_len[sec] = sec < 10 ? 50 : 0;
  temperature_class = 2;
  wind_class = 3;
  option_slots[slot::last_compact] = 1;
  my_univ = 3;
  univ_table[my_univ].race_history[0].place[0] = 4;
  const std::string path = "data/kako/ekiden01/last.dat";
  race_history_last_write(ekiden01_desc());
  const auto damage = [&] {
    wait_for_all_files();  // the written file is in place before it is broken behind the game's back
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "broken";
  };
  ekiden01_result_view = 2;
  const auto own_view_shown = [](const frame_record& f) { return f.has("正月駅伝　") && f.has("結果概要"); };

  cur_year = 8;
  ASSERT_TRUE(own_view_shown(draw_page(1, 15))) << test_last_frame().dump();
  damage();
  EXPECT_TRUE(own_view_shown(draw_page(1, 15))) << "a redraw reads nothing";
  EXPECT_FALSE(news_own_race_failure_take());

  cur_year = 9;  // the same page on another date reads again, and fails
  EXPECT_FALSE(own_view_shown(draw_page(1, 15)));
  const std::optional<std::string> failed = news_own_race_failure_take();
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, path);

  race_history_last_write(ekiden01_desc());
  EXPECT_TRUE(own_view_shown(draw_page(1, 15)));
  ASSERT_TRUE(last_race_load(1));  // another reader fills the tables
  damage();
  EXPECT_FALSE(own_view_shown(draw_page(1, 15)));
  EXPECT_TRUE(news_own_race_failure_take());

  // In the screen: the frame without the result, the failure on its own page until a key, and
  // the frame again.
  test_reset();
  test_script(script::idle(3), script::key_stroke(KEY_SPACE), script::idle(3));
  news_screen();
  const std::vector<frame_record>& frames = test_frames();
  ASSERT_GE(frames.size(), 3u);
  const char* const news_hint = "前後半別成績と自分の学校の成績表示の切替";
  EXPECT_TRUE(frames[0].has(news_hint)) << frames[0].dump();
  EXPECT_TRUE(frames[1].has_at(path + "の読み込みに失敗", 100, 100)) << frames[1].dump();
  EXPECT_FALSE(frames[1].has(news_hint));
  EXPECT_TRUE(frames[2].has(news_hint));
  EXPECT_EQ(frames_with("の読み込みに失敗"), 1);
}

TEST_F(RelayNews, InterCollegeInterimPlacesShareTies) {
  for (int u = 0; u < univ_count; ++u) {
    option_slots[slot::inkare_division + u] = u < 3 ? 1 : 2;
    option_slots[slot::inkare_points + u] = 0;
    option_slots[slot::inkare_place + u] = 0;
  }
  option_slots[slot::inkare_points + 0] = 9;
  option_slots[slot::inkare_points + 1] = 9;
  option_slots[slot::inkare_points + 2] = 4;
  option_slots[slot::inkare_division + 2] = 1;
  const frame_record& f = draw_page(5, 15);
  EXPECT_TRUE(f.has_at("大学対校戦途中経過", 300, 60));
  EXPECT_TRUE(f.has_at("対校戦1部", 10, 100));
  EXPECT_TRUE(f.has_at(name_of(0), 50, 120)) << f.dump();
  EXPECT_TRUE(f.has_at(name_of(1), 50, 140));
  EXPECT_TRUE(f.has_at(" 3位", 10, 160));
  EXPECT_TRUE(f.has_at(" 4点", 170, 160));
  EXPECT_EQ(option_slots[slot::inkare_place + 0], 1);
  EXPECT_EQ(option_slots[slot::inkare_place + 1], 1);
  EXPECT_EQ(option_slots[slot::inkare_place + 2], 3);
  // Division 2: 37 universities on 0 points all share place 1; divisions 3 and 4 are empty.
  EXPECT_EQ(option_slots[slot::inkare_place + 39], 1);
  EXPECT_TRUE(f.has_at("対校戦4部", 510, 370));
  EXPECT_FALSE(f.has_at(" 1位", 510, 390));

  // Divisions not set up yet: nothing drawn or written.
  for (int u = 0; u < univ_count; ++u) option_slots[slot::inkare_division + u] = 0;
  option_slots[slot::inkare_place + 0] = 77;
  const frame_record& g = draw_page(5, 25);
  EXPECT_FALSE(g.has("対校戦1部") || g.has("途中経過")) << g.dump();
  EXPECT_EQ(option_slots[slot::inkare_place + 0], 77);
}

TEST_F(RelayNews, InterCollegeFinalStandingsInTheirRows) {
  for (int u = 0; u < univ_count; ++u) {
    option_slots[slot::inkare_last_division + u] = 1 + u / 10;
    option_slots[slot::inkare_last_place + u] = 10 - u % 10;
    option_slots[slot::inkare_last_points + u] = u;
  }
  test_capture_pixels(true);
  const frame_record& f = draw_page(6, 5);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/news_inkare_final.png"));
  EXPECT_TRUE(f.has_at("大学対校戦総合成績発表！！", 300, 60));
  EXPECT_TRUE(f.has_at(name_of(0), 50, 120 + 20 * 9)) << f.dump();  // place 10 of division 1
  EXPECT_TRUE(f.has_at("10位", 10, 300));
  EXPECT_TRUE(f.has_at(" 2位", 510, 390 + 20));  // university 38
  EXPECT_TRUE(f.has_at("38点", 670, 410));
  EXPECT_TRUE(f.has_at("上位2チームは昇格、下位2チームは降格です", 2, 625));
}

TEST_F(RelayNews, QualifierPages) {
  clear_histories();
  set_history(2, 4, {7});  // the first left out of the 11月駅伝
  set_history(0, 4, {0});
  univ_table[0].race_history[4].total_time[0] = 8 * 3600 + 61;
  const frame_record& f = draw_page(6, 25);
  EXPECT_TRUE(f.has_at("11月駅伝予選突破7校決定！！", 300, 60));
  EXPECT_TRUE(f.has_at("通過  1位　" + name_of(0), 200, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(" 8時間01分01秒", 450, 150));
  EXPECT_TRUE(f.has_at("次点  8位　" + name_of(2), 200, 318));

  set_history(1, 3, {10});
  option_slots[slot::meet_view_own] = 0;
  const frame_record& g = draw_page(10, 25);
  EXPECT_TRUE(g.has_at("11位　" + name_of(1), 510, 150)) << g.dump();

  // The player's runners: one not entered is not listed, ※PB only for a best set on the day.
  cur_year = 3;
  option_slots[slot::meet_view_own] = 1;
  for (int i = 4; i < univ_runner_count; ++i) std::fill_n(univ_runner_table[i].yosen01_section, 4, -1);
  for (int i = 0; i < 4; ++i) {  // university 0, grades 1-4
    univ_runner& r = univ_runner_table[i];
    r.yosen01_section[r.grade - 1] = i == 2 ? -1 : 0;
    r.yosen01_run_time[r.grade - 1] = 3900 - 60 * i;
    r.best_half_date[0] = 3;
    r.best_half_date[1] = 10;
    r.best_half_date[2] = i == 0 ? 15 : 5;
  }
  const frame_record& h = draw_page(10, 25);
  EXPECT_TRUE(h.has_at("あなたの大学　" + name_of(0) + "の選手の結果", 510, 50));
  EXPECT_TRUE(h.has_at("   1位", 510, 80)) << h.dump();
  EXPECT_TRUE(h.has_at("62分00秒", 710, 80));
  EXPECT_TRUE(h.has_at("64分00秒", 710, 104));
  EXPECT_TRUE(h.has_at("65分00秒", 710, 128));
  EXPECT_TRUE(h.has_at("※PB", 790, 128));
  EXPECT_FALSE(h.has_at("※PB", 790, 80));
  EXPECT_FALSE(h.has("63分00秒"));
}

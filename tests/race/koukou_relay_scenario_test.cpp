#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "race/course_files.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "season/news_screen.h"
#include "shell/page.h"
#include "support/koukou_world.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace fs = std::filesystem;

namespace {

class KoukouRelay : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    test_script(script::idle(1000000));
    game_mode = 55;
    seed_rand(2024);
  }
  void TearDown() override { koukou_world_clear(); }

  void national(int steps = 40) {
    koukou_world_setup(ekidenkoukou_desc(), 58);
    race_course_write("ekidenkoukou", 7, steps);
  }
  static int school_of_place(int slot, int place) {
    for (int c = 0; c < koukou_count; ++c)
      if (koukou_school_table[c].race_history[slot].place[0] == place) return c;
    return -1;
  }
};

TEST_F(KoukouRelay, NationalRelayResultsRecordsAndFiles) {
  national();
  // A school outside the field with an earlier edition, and the fatigue before the race.
  koukou_school_table[100].race_history[0].place[0] = 4;
  std::vector<int> fatigue_before(58 * 15);
  for (int i = 0; i < 58 * 15; ++i) fatigue_before[i] = koukou_runner_table[i].fatigue;

  race_ekidenkoukou_run();
  ASSERT_EQ(race_done, 1);
  ASSERT_EQ(game_mode, 55);

  // History: the shift moved the outsider's edition back and gave him no place.
  EXPECT_EQ(koukou_school_table[100].race_history[0].place[0], -1);
  EXPECT_EQ(koukou_school_table[100].race_history[0].time[0], 360001.0);
  EXPECT_EQ(koukou_school_table[100].race_history[0].place[1], 4);
  // Places 0..57 once each, in order of the totals; counts of winner and field.
  double last = 0;
  for (int k = 0; k < 58; ++k) {
    const int c = school_of_place(0, k);
    ASSERT_GE(c, 0) << k;
    const koukou_team& t = koukou_school_table[c];
    EXPECT_GE(t.race_total_time, last);
    last = t.race_total_time;
    EXPECT_EQ(t.race_history[0].time[0], t.race_total_time);
    EXPECT_EQ(t.race_counts[0][0], k == 0 ? 1 : 0);
    EXPECT_EQ(t.race_counts[0][1], 1);
    EXPECT_EQ(t.race_counts[0][2], k);
    EXPECT_EQ(t.best_total_time[0], static_cast<int32_t>(t.race_total_time));
    // Target places: the winner 0, places 1-7 from max(0, k - 5) to k - 1, the rest 7.
    if (k == 0) {
      EXPECT_EQ(t.target_place, 0);
    }
    if (k >= 1 && k <= 7) {
      EXPECT_GE(t.target_place, std::max(0, k - 5)) << k;
      EXPECT_LE(t.target_place, k - 1) << k;
    }
    if (k > 7) {
      EXPECT_EQ(t.target_place, 7) << k;
    }
  }
  EXPECT_EQ(koukou_school_table[100].target_place, 7);
  EXPECT_EQ(koukou_school_table[100].race_counts[0][1], 0);

  // Fatigue +15 for the 406 runners who ran, nothing for the others.
  int ran = 0;
  for (int i = 0; i < 58 * 15; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    const bool entered = r.ekidenkoukou_section[r.grade - 1] >= 0;
    ran += entered ? 1 : 0;
    EXPECT_EQ(r.fatigue, fatigue_before[i] + (entered ? 15 : 0)) << i;
  }
  EXPECT_EQ(ran, 406);

  // Section records: the all-time top ten, the winner's areas, every school's own.
  const koukou_section_top10& b = koukou_rekidai_top10.section_top10[0];
  for (int s = 0; s < 7; ++s) {
    EXPECT_EQ(section_record_new[s], 1);
    for (int p = 1; p < 10; ++p) EXPECT_LE(b.time[s][p - 1], b.time[s][p]);
    EXPECT_LT(b.time[s][9], 360001);
    EXPECT_EQ(b.year[s][0], cur_year);
    // The winner of the section holds its record and its areas' records.
    int winner = -1;
    for (int i = 0; i < 58 * 15 && winner < 0; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      if (r.ekidenkoukou_section[r.grade - 1] == s && r.ekidenkoukou_section_place[r.grade - 1] == 0) winner = i;
    }
    ASSERT_GE(winner, 0);
    const koukou_runner& w = koukou_runner_table[winner];
    EXPECT_STREQ(b.runner_name[s][0], w.name);
    EXPECT_EQ(b.time[s][0], static_cast<int32_t>(w.ekidenkoukou_run_time[w.grade - 1]));
    const int pref = koukou_school_table[w.koukou].todoufuken;
    EXPECT_EQ(todoufuken_table[pref].section_records[0].time[s], b.time[s][0]);
    EXPECT_EQ(tiku_table[todoufuken_table[pref].tiku].section_records[0].time[s], b.time[s][0]);
    EXPECT_EQ(koukou_school_table[w.koukou].section_records[0].time[s], b.time[s][0]);
    EXPECT_STREQ(hikaku_section_runner[s], "");  // the view compares with the records before the race
  }
  // Only the section winners touch the area records: an area with no winner keeps its empty one.
  int untouched = 0;
  for (int p = 0; p < todoufuken_count; ++p) untouched += todoufuken_table[p].section_records[0].time[0] == 360001 ? 1 : 0;
  EXPECT_EQ(untouched, todoufuken_count - 1);
  const int winner_school = school_of_place(0, 0);
  EXPECT_EQ(meet_record_new, 1);
  EXPECT_EQ(koukou_rekidai_top10.team_record[0].time,
            static_cast<int32_t>(koukou_school_table[winner_school].race_total_time));
  EXPECT_EQ(koukou_rekidai_top10.team_record[1].time, 360001);

  // Files and their exact sizes.
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/last.dat").value_or(0), 60195044u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat").value_or(0), 21740u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/last_kukantop10_zenkoku.dat").value_or(0), 7604u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/eikyou.dat").value_or(0), 4805160u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/rekidaiyuushou.dat").value_or(0), 25u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/hikakukiroku.dat").value_or(0), 96697u);
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/hikakukiroku_last.dat").value_or(0), 96697u);
  for (int c = 0; c < 58; ++c)
    EXPECT_EQ(file_size("data/kako/ekidenkoukou/last_gaiyou_koukougoto" + std::to_string(c) + ".dat").value_or(0), 676u);
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/last_gaiyou_koukougoto58.dat"));

  // The whole-field summary is indexed by school; its awards name the section winners.
  gaiyou_all_record all;
  wait_for_all_files();
  std::ifstream("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat", std::ios::binary)
      .read(reinterpret_cast<char*>(&all), sizeof all);
  EXPECT_EQ(all.place_by_school[winner_school], 0);
  EXPECT_EQ(all.place_by_school[100], -1);
  EXPECT_EQ(all.time_by_school[100], 360001.0);
  EXPECT_EQ(all.meet_record_new, 1);
  EXPECT_STREQ(all.award_runner[0], b.runner_name[0][0]);
  // The per-school summary of the winner: place 0, the last passage place 0.
  gaiyou_koukou_record g;
  std::ifstream("data/kako/ekidenkoukou/last_gaiyou_koukougoto" + std::to_string(winner_school) + ".dat", std::ios::binary)
      .read(reinterpret_cast<char*>(&g), sizeof g);
  EXPECT_EQ(g.year, cur_year);
  EXPECT_EQ(g.place, 0);
  EXPECT_EQ(g.passage_place[6], 0);

  // A resumed turn goes straight to the view: nothing is written again.
  fs::remove("data/kako/ekidenkoukou/last.dat");
  fs::remove("data/kako/ekidenkoukou/eikyou.dat");
  race_ekidenkoukou_run();
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/last.dat"));
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/eikyou.dat"));
  EXPECT_EQ(file_size("data/kako/ekidenkoukou/rekidaiyuushou.dat").value_or(0), 25u);
}

// The news page of 1月上旬 reports the race just run from the files it wrote.
TEST_F(KoukouRelay, NewsPageShowsTheRaceJustRun) {
  national();
  race_ekidenkoukou_run();
  const int winner = school_of_place(0, 0);
  ASSERT_GE(winner, 0);
  const std::string name = field_text(koukou_school_table[winner].name);
  cur_year += 1;
  cur_month = 1;
  cur_day = 5;
  option_slots[slot::meet_view_own] = 0;
  news_screen_draw();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has("全国高校駅伝は" + name)) << f.dump();
  const drawn_text* top = f.find(" 1位　" + name + "　");
  ASSERT_NE(top, nullptr) << f.dump();
  EXPECT_EQ(top->y, 150);
  EXPECT_TRUE(f.has_at("区間賞", 600, 130));
  EXPECT_TRUE(f.find(" 7区　") != nullptr);

  my_koukou = winner;
  option_slots[slot::meet_view_own] = 1;
  news_screen_draw();
  const frame_record& g = test_last_frame();
  EXPECT_TRUE(g.has_at(format_text("%d年全国高校駅伝  %s 結果概要", cur_year - 1, name.c_str()), 300, 160)) << g.dump();
  EXPECT_TRUE(g.find("総合 1位 ") != nullptr);
}

TEST_F(KoukouRelay, MissingFameFileStopsBeforeAnythingIsWritten) {
  national();
  fs::remove("data/meisei/ekidenkoukou.txt");
  race_ekidenkoukou_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/hikakukiroku_last.dat"));
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/last.dat"));
}

// The race day names the course file with its folder, and stops after a key.
TEST_F(KoukouRelay, MissingCourseNamesItsFolder) {
  national();
  fs::remove("data/kukansuu/ekidenkoukou/kukansuu.txt");
  test_reset();
  test_script(script::idle(3), script::key_stroke(KEY_RETURN), script::idle(5));
  race_ekidenkoukou_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_TRUE(test_last_frame().has_at("/kukansuu/ekidenkoukou/kukansuu.txtの読み込みに失敗", 100, 100))
      << test_last_frame().dump();
}

TEST_F(KoukouRelay, MissingComparisonFileGivesAnEmptyRecord) {
  national();
  // What the last race left in memory is not this relay's record.
  std::strcpy(hikaku_meet_team, "OTHER");
  hikaku_meet_year = 7;
  hikaku_section_elapsed[0][0] = 12.5;
  race_ekidenkoukou_run();
  EXPECT_STREQ(hikaku_meet_team, "");
  EXPECT_EQ(hikaku_meet_year, 0);
  EXPECT_EQ(hikaku_section_elapsed[0][0], 0.0);
}

// The numbers of a fame line add up for the place: "1000,1" gives the winner 1001 (a university
// race would give 1), beside 100 for every section his school won.
TEST_F(KoukouRelay, FameLineNumbersAddUp) {
  national();
  std::ofstream("data/meisei/ekidenkoukou.txt") << "1000,1\n5\n";
  std::vector<int32_t> before(58);
  for (int c = 0; c < 58; ++c) before[c] = koukou_school_table[c].meisei;
  race_ekidenkoukou_run();
  ASSERT_EQ(race_done, 1);
  auto section_wins = [](int c) {
    int wins = 0;
    for (int s = 0; s < 7; ++s)
      for (int i = 0; i < 58 * 15; ++i) {
        const koukou_runner& r = koukou_runner_table[i];
        if (r.ekidenkoukou_section[r.grade - 1] != s || r.ekidenkoukou_section_place[r.grade - 1] != 0) continue;
        wins += r.koukou == c ? 1 : 0;
        break;
      }
    return wins;
  };
  const int first = school_of_place(0, 0);
  const int second = school_of_place(0, 1);
  EXPECT_EQ(koukou_school_table[first].meisei - before[first], 1001 + 100 * section_wins(first));
  EXPECT_EQ(koukou_school_table[second].meisei - before[second], 5 + 100 * section_wins(second));
}

// The spring relay's fame: a fame file of "1000,1" and "5" gives the winner 1001 and the
// runner-up 5 for their places and nobody else anything; each of the six section winners adds
// 10 for his school, 60 over the field, so a school's gain is its place's fame + 10 x the sections
// it won.
TEST_F(KoukouRelay, SpringRelaySectionWinnersGainTenFame) {
  koukou_world_setup(ekidenima_desc(), 150);
  race_course_write("ekidenima", 6, 30);
  std::ofstream("data/meisei/ekidenima.txt") << "1000,1\n5\n";
  std::vector<int32_t> before(koukou_count);
  for (int c = 0; c < koukou_count; ++c) before[c] = koukou_school_table[c].meisei;
  race_ekidenima_run();
  ASSERT_EQ(race_done, 1);
  // The section winners as the results name them: the first field runner of each section in
  // place 0.
  std::vector<int> wins(koukou_count);
  int awards = 0;
  for (int s = 0; s < 6; ++s)
    for (int i = 0; i < 150 * 15; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      if (r.ekidenima_section[r.grade - 1] != s || r.ekidenima_section_place[r.grade - 1] != 0) continue;
      ++wins[r.koukou];
      ++awards;
      break;
    }
  ASSERT_EQ(awards, 6);
  const int first = school_of_place(1, 0);
  const int second = school_of_place(1, 1);
  int gained = 0;
  for (int c = 0; c < koukou_count; ++c) {
    const int place_fame = c == first ? 1001 : c == second ? 5 : 0;
    EXPECT_EQ(koukou_school_table[c].meisei - before[c], place_fame + 10 * wins[c]) << c;
    gained += koukou_school_table[c].meisei - before[c];
  }
  EXPECT_EQ(gained, 1001 + 5 + 60);
}

TEST_F(KoukouRelay, TeamMissingARunnerRanksLast) {
  national();
  // School 3 has nobody in 7区.
  for (int i = 45; i < 60; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    if (r.ekidenkoukou_section[r.grade - 1] == 6) r.ekidenkoukou_section[r.grade - 1] = -1;
  }
  race_ekidenkoukou_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(koukou_school_table[3].race_history[0].place[0], 57);
}

TEST_F(KoukouRelay, CourseOfMoreThanTwentySectionsReadsTwenty) {
  race_course_write("ekidenkoukou", 20, 10);
  std::ofstream("data/kukansuu/ekidenkoukou/kukansuu.txt") << "25\n";
  std::string message;
  ASSERT_TRUE(course_load("ekidenkoukou", &message)) << message;
  EXPECT_EQ(kukansuu, 20);
}

TEST_F(KoukouRelay, SpringRelayUsesItsOwnSlotsAndRecords) {
  koukou_world_setup(ekidenima_desc(), 150);
  race_course_write("ekidenima", 6, 30);
  const koukou_record_book before = koukou_rekidai_top10;
  for (int c = 0; c < 160; ++c) koukou_school_table[c].target_place = c % 9;
  race_ekidenima_run();
  ASSERT_EQ(race_done, 1);
  // 150 team slots: every field school has a place, the 151st school none.
  for (int k = 0; k < 150; ++k) EXPECT_GE(school_of_place(1, k), 0) << k;
  EXPECT_EQ(koukou_school_table[150].race_history[1].place[0], -1);
  EXPECT_EQ(koukou_school_table[0].race_history[0].place[0], -1);
  // No third-year ran; target places stay.
  for (int i = 0; i < 150 * 15; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    if (r.grade == 3) {
      EXPECT_EQ(r.ekidenima_section[2], -1) << i;
    }
  }
  for (int c = 0; c < 160; ++c) EXPECT_EQ(koukou_school_table[c].target_place, c % 9);
  // The national relay's record set is untouched; the spring relay's has its new records.
  EXPECT_EQ(std::memcmp(&before.section_top10[0], &koukou_rekidai_top10.section_top10[0], sizeof before.section_top10[0]), 0);
  EXPECT_EQ(koukou_rekidai_top10.team_record[0].time, 360001);
  EXPECT_LT(koukou_rekidai_top10.team_record[1].time, 360001);
  EXPECT_LT(koukou_rekidai_top10.section_top10[1].time[5][9], 360001);
  EXPECT_EQ(file_size("data/kako/ekidenima/last.dat").value_or(0), 60195044u);
  EXPECT_TRUE(file_exists("data/kako/ekidenima/last_gaiyou_koukougoto149.dat"));
  EXPECT_FALSE(file_exists("data/kako/ekidenima/last_gaiyou_koukougoto150.dat"));
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/last.dat"));
}

}  // namespace

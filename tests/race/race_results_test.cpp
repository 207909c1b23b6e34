#include "race/race_results.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "support/race_world.h"
#include "support/work_dir.h"

namespace {

class RaceResults : public ::testing::Test {
 protected:
  scoped_work_dir dir{{"data/kako/ekiden01"}};
  const race_desc& d = ekiden01_desc();

  void SetUp() override {
    race_world_setup(20);
    seed_rand(3);
    kukansuu = 10;
    for (int s = 0; s < 10; ++s) kukan_len[s] = 200;
  }
  void TearDown() override { race_world_clear(); }
  // Section s just run: runner i of university u ran it in `time`.
  void section_time(int u, int i, double time) {
    univ_runner& r = univ_runner_table[race_world_slot(u, i)];
    r.in_current_section = 1;
    r.ekiden01_run_time[r.grade - 1] = time;
  }
  void only_section(int s) {
    for (univ_runner& r : univ_runner_table) r.in_current_section = 0;
    for (int u = 0; u < 20; ++u) section_time(u, s, 4000.0 + u);
  }
};

TEST_F(RaceResults, EqualSectionTimesGiveTheLowerSlotTheBetterPlace) {
  only_section(0);
  section_time(7, 0, 3900.5);
  section_time(3, 0, 3900.5);
  race_section_places(d, 0);
  EXPECT_EQ(univ_runner_table[race_world_slot(3, 0)].ekiden01_section_place[0], 0);
  EXPECT_EQ(univ_runner_table[race_world_slot(7, 0)].ekiden01_section_place[0], 1);
  EXPECT_EQ(univ_runner_table[race_world_slot(0, 0)].ekiden01_section_place[0], 2);
}

TEST_F(RaceResults, RecordsFallOnlyToStrictlySmallerWholeSeconds) {
  only_section(0);
  kiroku_ekiden01_section_top10_time[0][0] = 3600;
  for (int r = 1; r < 10; ++r) kiroku_ekiden01_section_top10_time[0][r] = 3700 + r;
  section_time(2, 0, 3600.9);  // equal in whole seconds: behind the record
  race_section_places(d, 0);
  race_section_records(d, 0);
  EXPECT_EQ(kiroku_ekiden01_section_top10_time[0][0], 3600);
  EXPECT_EQ(kiroku_ekiden01_section_top10_time[0][1], 3600);
  EXPECT_EQ(section_record_new[0], 0);
  EXPECT_FALSE(file_exists("data/kako/ekiden01/hikakukiroku.dat"));

  // Two runners under the record: the first in place order takes it and the profile.
  section_time(5, 0, 3599.9);
  section_time(6, 0, 3599.95);
  univ_runner& fastest = univ_runner_table[race_world_slot(5, 0)];
  for (int k = 0; k < 200; ++k) fastest.split[fastest.grade - 1][k] = 18.0 + k * 0.001;
  race_section_places(d, 0);
  race_section_records(d, 0);
  EXPECT_EQ(kiroku_ekiden01_section_top10_time[0][0], 3599);
  EXPECT_EQ(kiroku_ekiden01_section_top10_time[0][1], 3599);
  EXPECT_STREQ(kiroku_ekiden01_section_top10_runner[0][0], fastest.name);
  EXPECT_STREQ(kiroku_ekiden01_section_top10_univ[0][0], "U05");
  EXPECT_EQ(section_record_new[0], 1);
  EXPECT_EQ(hikaku_section_elapsed[0][7], 18.007);
  EXPECT_EQ(file_size("data/kako/ekiden01/hikakukiroku.dat"), hikaku_file_bytes);
  // The school records take the same whole seconds.
  EXPECT_EQ(univ_table[5].section_records[0].time[0], 3599);
  EXPECT_EQ(univ_table[5].section_records[0].grade[0], fastest.grade);
}

TEST_F(RaceResults, FirstYearRecordsTakeTheFirstFreshmanOnly) {
  only_section(0);  // slot u*40 is a first-year runner
  race_section_places(d, 0);
  race_section_records(d, 0);
  EXPECT_EQ(kiroku_ekiden01_section_first_year_time[0], 4000);
  EXPECT_STREQ(kiroku_ekiden01_section_first_year_univ[0], "U00");
  EXPECT_EQ(univ_table[4].first_year_section_records[0].time[0], 4004);
  EXPECT_EQ(univ_table[4].first_year_section_records[0].year[0], 1);
}

// Second-years of U03 and U04 run the section faster than any freshman: the first-year records,
// all-universities and per school, still go to freshmen only, while the school section record
// takes the second-year's time.
TEST_F(RaceResults, FirstYearRecordsPassOverFasterSecondYears) {
  cur_year = 6;
  only_section(4);                  // slot u*40+4, a freshman, runs 4000 + u
  section_time(3, 1, 3950.7);       // slot 121, second year of U03
  section_time(4, 5, 3990.3);       // slot 165, second year of U04
  kiroku_ekiden01_section_first_year_time[4] = 360001;
  univ_table[3].first_year_section_records[0].time[4] = 4020;  // the freshman's 4003 beats it
  univ_table[4].first_year_section_records[0].time[4] = 4001;  // 4004 does not; 3990 would
  race_section_places(d, 4);
  race_section_records(d, 4);
  // Place order 3950 (U03, 2nd), 3990 (U04, 2nd), 4000 (U00, 1st): the first freshman is U00's.
  EXPECT_EQ(kiroku_ekiden01_section_first_year_time[4], 4000);
  EXPECT_STREQ(kiroku_ekiden01_section_first_year_runner[4], "R0004");
  EXPECT_STREQ(kiroku_ekiden01_section_first_year_univ[4], "U00");
  const univ_first_year_section_records& u3 = univ_table[3].first_year_section_records[0];
  EXPECT_EQ(u3.time[4], 4003);
  EXPECT_EQ(u3.year[4], 6);
  EXPECT_STREQ(u3.name[4], "R0124");
  const univ_first_year_section_records& u4 = univ_table[4].first_year_section_records[0];
  EXPECT_EQ(u4.time[4], 4001);
  EXPECT_EQ(u4.year[4], 0);
  EXPECT_EQ(univ_table[3].section_records[0].time[4], 3950);
  EXPECT_EQ(univ_table[3].section_records[0].grade[4], 2);
  EXPECT_EQ(univ_table[4].section_records[0].time[4], 3990);
}

TEST_F(RaceResults, FinishingOrderHistoriesCountsSeedsAndTargets) {
  race_world_setup(8);  // fewer than ten universities in the field
  for (int u = 0; u < univ_count; ++u) univ_table[u].race_total_time = u < 8 ? 40000.0 - u * 10 : 3600001.0;
  univ_table[6].race_total_time = univ_table[5].race_total_time;  // a tie: 5 ranks first
  univ_table[12].race_history[0].place[0] = 4;
  race_history_shift(d);
  race_finishing_order(d);
  race_newest_history(d);
  race_counts(d);
  race_seeds(d);
  race_target_places(d);
  EXPECT_EQ(univ_sort_idx[0], 7);
  EXPECT_EQ(univ_sort_idx[1], 5);
  EXPECT_EQ(univ_sort_idx[2], 6);
  EXPECT_EQ(univ_sort_idx[3], 4);
  EXPECT_EQ(univ_sort_idx[8], 8);  // outside the field, in index order
  EXPECT_EQ(univ_table[7].race_history[0].place[0], 0);
  EXPECT_EQ(univ_table[7].race_counts[0][0], 1);
  EXPECT_EQ(univ_table[7].race_counts[0][1], 1);
  EXPECT_EQ(univ_table[6].race_counts[0][2], 2);
  EXPECT_EQ(univ_table[12].race_history[0].place[0], -1);
  EXPECT_EQ(univ_table[12].race_history[0].total_time[0], 360001.0);
  EXPECT_EQ(univ_table[12].race_history[0].place[1], 4);
  EXPECT_EQ(univ_table[12].race_counts[0][1], 0);
  // The first ten of the order are seeded, non-runners 8 and 9 included.
  EXPECT_EQ(univ_table[9].seed_ekiden01, 1);
  EXPECT_EQ(univ_table[9].qualified_ekiden10, 1);
  EXPECT_EQ(univ_table[10].seed_ekiden01, 0);
  EXPECT_EQ(univ_table[12].target_place, 9);
  EXPECT_EQ(univ_table[7].target_place, 0);
  EXPECT_EQ(univ_table[5].target_place, 0);
  EXPECT_LE(univ_table[6].target_place, 1);
  EXPECT_EQ(ekiden01_target_place[7], 9);
}

// Next year's targets by place p: p - 1 - GetRand(4), at least 0, for the first ten; 9 (10位)
// from the 11th on, with no draw. Seed 5 draws 1 4 2 0 1 0 2 3 3 4 for places 1-10:
// p = 0, 1, 2 give 0; p = 3 draws 0: 2; p = 4: 2; p = 5: 4; p = 6: 3; p = 7: 3; p = 8: 4; p = 9 draws 4: 4.
TEST_F(RaceResults, TargetPlacesByPlaceAndDraw) {
  for (int p = 0; p < univ_count; ++p) univ_sort_idx[p] = (7 * p + 3) % univ_count;  // not index order
  for (univ_team& t : univ_table) t.target_place = 5;
  seed_rand(5);
  race_target_places(d);
  const int expected[11] = {0, 0, 0, 2, 2, 4, 3, 3, 4, 4, 9};
  for (int p = 0; p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    EXPECT_EQ(univ_table[u].target_place, expected[p < 10 ? p : 10]) << "place " << p + 1;
    EXPECT_EQ(ekiden01_target_place[u], 5) << "the target of the race just run";
  }
  // Ten draws and no more.
  const int next = get_rand(1000);
  seed_rand(5);
  for (int p = 0; p < 10; ++p) get_rand(4);
  EXPECT_EQ(next, get_rand(1000));
}

// Team 2 of a field of five has no runner in 3区: its sum is the smallest, yet it ranks after
// every full team and before the universities outside the field, in the finishing order and at
// the last point of the place graph alike.
TEST_F(RaceResults, ATeamThatMissedASectionRanksAfterTheFullTeams) {
  race_world_setup(5);
  kukansuu = 3;
  for (int s = 0; s < 3; ++s) kukan_len[s] = 4;
  for (univ_runner& r : univ_runner_table)
    if (r.grade >= 1 && r.ekiden01_section[r.grade - 1] >= 3) r.ekiden01_section[r.grade - 1] = -1;
  univ_runner& absent = univ_runner_table[race_world_slot(2, 2)];
  absent.ekiden01_section[absent.grade - 1] = -1;
  univ_runner& reserve = univ_runner_table[race_world_slot(2, 30)];  // entered in no section run
  reserve.ekiden01_section[reserve.grade - 1] = 7;
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = univ_table[u];
    t.race_total_time = u < 5 ? 0.0 : d.out_of_field_total;
    for (int s = 0; s < 3; ++s)
      for (int k = 0; k < 4; ++k) {
        const bool ran = u < 5 && !(u == 2 && s == 2);
        t.split[s][k] = ran ? 300.0 - u : 360001.0;
        if (ran) t.race_total_time += t.split[s][k];
      }
  }
  EXPECT_TRUE(race_team_short(d, 2));
  EXPECT_FALSE(race_team_short(d, 4));
  EXPECT_FALSE(race_team_short(d, 7));  // outside the field
  race_finishing_order(d);
  EXPECT_EQ(std::vector<int>(univ_sort_idx, univ_sort_idx + 7), std::vector<int>({4, 3, 1, 0, 2, 5, 6}));
  race_newest_history(d);
  EXPECT_EQ(univ_table[2].race_history[0].place[0], 4);
  const std::vector<int> finish(univ_sort_idx, univ_sort_idx + univ_count);
  race_place_graph_tables(d);
  for (int p = 0; p < univ_count; ++p) EXPECT_EQ(team_point_place[finish[p]][2][3], p) << p;
  // Before the missed section the team is placed by its time.
  EXPECT_EQ(team_point_place[2][1][3], 2);
  EXPECT_EQ(team_point_place[2][2][0], 4);
  EXPECT_EQ(univ_sort_idx[0], 4);  // the buffers end in the finishing order
}

// The November relay seeds its first eight and nothing else; the October relay touches no seed;
// neither draws target places, and each costs its runners 25 of fatigue.
TEST_F(RaceResults, AutumnSeedsTargetsAndFatigue) {
  for (int u = 0; u < univ_count; ++u) {
    univ_sort_idx[u] = (u + 3) % univ_count;
    univ_table[u].seed_ekiden11 = 1;
    univ_table[u].seed_ekiden01 = u % 2;
    univ_table[u].qualified_ekiden10 = u % 3 == 0;
    univ_table[u].target_place = 5;
  }
  race_seeds(ekiden10_desc());
  race_target_places(ekiden10_desc());
  race_seeds(ekiden11_desc());
  race_target_places(ekiden11_desc());
  for (int p = 0; p < univ_count; ++p) {
    const univ_team& t = univ_table[univ_sort_idx[p]];
    EXPECT_EQ(t.seed_ekiden11, p < 8 ? 1 : 0) << p;
    EXPECT_EQ(t.seed_ekiden01, univ_sort_idx[p] % 2) << p;
    EXPECT_EQ(t.qualified_ekiden10, univ_sort_idx[p] % 3 == 0) << p;
    EXPECT_EQ(t.target_place, 5) << p;
  }
  kukansuu = 6;
  univ_runner& ran = univ_runner_table[race_world_slot(0, 0)];
  univ_runner& idle = univ_runner_table[race_world_slot(0, 1)];
  ran.ekiden10_section[ran.grade - 1] = 5;
  idle.ekiden10_section[idle.grade - 1] = -1;
  ran.fatigue = idle.fatigue = 90;
  race_fatigue(ekiden10_desc());
  EXPECT_EQ(ran.fatigue, 115);
  EXPECT_EQ(idle.fatigue, 90);
}

TEST_F(RaceResults, MeetRecordBestTotalsAndFatigue) {
  for (int u = 0; u < univ_count; ++u) univ_table[u].race_total_time = u < 20 ? 39000.5 + u : 3600001.0;
  univ_table[30].best_total_time[0] = 360001;
  for (int s = 0; s < 10; ++s)
    for (int k = 0; k < 200; ++k) univ_table[0].split[s][k] = 19.5;
  race_finishing_order(d);
  race_meet_record(d);
  race_best_totals(d);
  EXPECT_EQ(kiroku_ekiden01_team_time, 39000);
  EXPECT_EQ(meet_record_new, 1);
  EXPECT_STREQ(hikaku_meet_team, "U00");
  EXPECT_EQ(hikaku_meet_elapsed[9][199], 19.5);
  EXPECT_EQ(univ_table[3].best_total_time[0], 39003);
  EXPECT_EQ(univ_table[30].best_total_time[0], 360001);  // outside the field

  univ_runner& ran = univ_runner_table[race_world_slot(0, 0)];
  univ_runner& idle = univ_runner_table[race_world_slot(0, 20)];
  ran.fatigue = 90;
  idle.fatigue = 90;
  race_fatigue(d);
  EXPECT_EQ(ran.fatigue, 125);
  EXPECT_EQ(idle.fatigue, 90);
}

TEST_F(RaceResults, ComparisonCopyAtTheStartAndRestore) {
  hikaku_meet_year = 5;
  hikaku_write("data/kako/ekiden01/hikakukiroku.dat");
  hikaku_meet_year = 0;
  meet_record_new = 1;
  race_comparison_start(d);
  EXPECT_EQ(hikaku_meet_year, 5);
  EXPECT_EQ(meet_record_new, 0);
  EXPECT_EQ(read_bytes("data/kako/ekiden01/hikakukiroku_last.dat"), read_bytes("data/kako/ekiden01/hikakukiroku.dat"));
  hikaku_meet_year = 9;
  race_comparison_restore(d);
  EXPECT_EQ(hikaku_meet_year, 5);
  // A file of the wrong size is not read.
  write_bytes("data/kako/ekiden01/hikakukiroku.dat", "short");
  hikaku_meet_year = 9;
  race_comparison_start(d);
  EXPECT_EQ(hikaku_meet_year, 9);
}

// A relay whose comparison file is missing: the university relays keep what the relay before
// them left in memory and copy it; the high-school relays start from the empty record.
TEST_F(RaceResults, MissingComparisonFileKeepsOrEmptiesTheRecordByRelay) {
  struct relay_case {
    const race_desc& d;
    int32_t year;  // hikaku_meet_year after the start and in the copy
    const char* team;
  };
  const relay_case cases[] = {{ekiden01_desc(), 7, "OTHER"}, {ekidenkoukou_desc(), 0, ""}};
  for (const relay_case& c : cases) {
    hikaku_clear();
    hikaku_meet_year = 7;
    std::strcpy(hikaku_meet_team, "OTHER");
    hikaku_section_grade[3] = 2;
    meet_record_new = 1;
    section_record_new[3] = 1;
    race_comparison_start(c.d, "data/kako/ekiden01/none.dat", "data/kako/ekiden01/copy.dat");
    EXPECT_EQ(hikaku_meet_year, c.year) << c.d.code;
    EXPECT_STREQ(hikaku_meet_team, c.team) << c.d.code;
    EXPECT_EQ(hikaku_section_grade[3], c.year == 0 ? 0 : 2) << c.d.code;
    EXPECT_EQ(meet_record_new, 0);
    EXPECT_EQ(section_record_new[3], 0);
    hikaku_meet_year = 99;
    ASSERT_TRUE(hikaku_read("data/kako/ekiden01/copy.dat"));
    EXPECT_EQ(hikaku_meet_year, c.year) << c.d.code;
  }
}

TEST_F(RaceResults, EntryRanksByBestTimes) {
  univ_runner_table[race_world_slot(3, 2)].best_5000 = 700;
  univ_runner_table[race_world_slot(4, 2)].best_5000 = 700;
  race_entry_ranks(d);
  EXPECT_EQ(entry_place_best1[3][2], 0);
  EXPECT_EQ(entry_place_best1[4][2], 1);
  EXPECT_GE(entry_place_best1[25][2], 20);  // no runner: behind every real time
}

}  // namespace

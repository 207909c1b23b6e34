#include "koukou_replays/koukou_last_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/name_lists.h"
#include "support/koukou_world.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_replays/replay_state.h"

namespace {

constexpr int pref = 5;

// A qualifier of prefecture 5 with four schools in team slots 0-3 (schools 40-43), two sections
// of 3 and 2 steps, set straight into the working copies as a load leaves them. Team step times
// (elapsed in brackets):
//   slot 0  10 10 10 | 10 10   (10 20 30 | 40 50)
//   slot 1  11  9 10 | 10 10   (11 20 30 | 40 50)
//   slot 2  12  8 10 |  9 12   (12 20 30 | 39 51)
//   slot 3   9 12 10 | 10 10   ( 9 21 31 | 41 51)
class KoukouLastStandings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(koukou_race_teams, 0, sizeof koukou_race_teams);
    std::memset(koukou_race_runners, 0, sizeof koukou_race_runners);
    koukou_count_by_pref[pref] = 4;
    last_kukansuu = 2;
    for (int s = 0; s < max_sections; ++s) last_kukan_len[s] = s == 0 ? 3 : s == 1 ? 2 : 0;
    const double splits[4][5] = {{10, 10, 10, 10, 10}, {11, 9, 10, 10, 10}, {12, 8, 10, 9, 12}, {9, 12, 10, 10, 10}};
    for (int j = 0; j < 4; ++j) {
      last_koukou_team_src[j] = 40 + j;
      for (int k = 0; k < 5; ++k) koukou_race_teams[j].split[k < 3 ? 0 : 1][k < 3 ? k : k - 3] = splits[j][k];
    }
    for (int i = 0; i < 60; ++i) {
      koukou_race_runners[i].koukou = 40 + i % 4;  // the runners of a school lie apart
      koukou_race_runners[i].grade = 2;
      for (int y = 0; y < 3; ++y) koukou_race_runners[i].yosenkoukou_section[y] = -1;
    }
  }
  void TearDown() override { koukou_count_by_pref[pref] = 0; }
  // Runner slot i runs section s with these best times.
  static void enter(int i, int s, double b1500, double b5000, double b10000) {
    koukou_runner& r = koukou_race_runners[i];
    r.yosenkoukou_section[r.grade - 1] = s;
    r.best_1500 = b1500;
    r.best_5000 = b5000;
    r.best_10000 = b10000;
  }
};

TEST_F(KoukouLastStandings, ElapsedTimesAndPlacesWithEqualTimesInSlotOrder) {
  const koukou_viewer k = koukou_yosenkoukou_viewer(pref);
  koukou_viewer_standings(k);
  EXPECT_DOUBLE_EQ(team_elapsed[2][1][0], 39);
  EXPECT_DOUBLE_EQ(team_elapsed[3][1][1], 51);
  const int first[4] = {1, 2, 3, 0};   // after 100 m: 10 11 12 9
  const int at_2k[4] = {0, 1, 2, 3};   // 20 20 20 21: equal times keep slot order
  const int finish[4] = {0, 1, 2, 3};  // 50 50 51 51
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(team_point_place[j][0][0], first[j]) << j;
    EXPECT_EQ(team_point_place[j][0][1], at_2k[j]) << j;
    EXPECT_EQ(team_point_place[j][1][1], finish[j]) << j;
  }
  EXPECT_EQ(team_point_place[2][1][0], 0);  // 39 leads after the first step of section 2
}

TEST_F(KoukouLastStandings, BestTimePlacesOfEverySection) {
  // Section 1: slot 1's runner (slot 1) 250.1 beats slot 0's (slot 4) 250.4 by less than a second;
  // slot 3 has no 5000 m record (59940); slot 2 has no runner in the section. A second runner of
  // school 40 in section 1 (slot 8) is not the school's runner: the first slot is.
  enter(4, 0, 250.4, 900, 1900);
  enter(1, 0, 250.1, 880, 59940);
  enter(3, 0, 260, 59940, 1850);
  enter(8, 0, 200, 800, 1700);
  // Section 2: slots 0, 1 and 2, in a different order by each distance.
  enter(0, 1, 255, 870, 1780);
  enter(5, 1, 255, 860, 1790);
  enter(2, 1, 240, 880, 1800);
  const koukou_viewer k = koukou_yosenkoukou_viewer(pref);
  koukou_viewer_standings(k);
  const int best0[4] = {1, 0, 3, 2};  // 250.4 250.1 none 260
  const int best1[4] = {1, 0, 3, 2};  // 900 880 none 59940: no record before no runner
  const int best2[4] = {1, 2, 3, 0};  // 1900 59940 none 1850
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(entry_place_best0[j][0], best0[j]) << j;
    EXPECT_EQ(entry_place_best1[j][0], best1[j]) << j;
    EXPECT_EQ(entry_place_best2[j][0], best2[j]) << j;
  }
  const int section2_1500[4] = {1, 2, 0, 3};   // 255 255 240 none: equal in slot order
  const int section2_5000[4] = {1, 0, 2, 3};   // 870 860 880 none
  const int section2_10000[4] = {0, 1, 2, 3};  // 1780 1790 1800 none
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(entry_place_best0[j][1], section2_1500[j]) << j;
    EXPECT_EQ(entry_place_best1[j][1], section2_5000[j]) << j;
    EXPECT_EQ(entry_place_best2[j][1], section2_10000[j]) << j;
  }
  EXPECT_EQ(koukou_viewer_section_runner(k, 0, 0), 4);
  EXPECT_EQ(koukou_viewer_section_runner(k, 2, 0), -1);
}

TEST_F(KoukouLastStandings, OrdersOfTheViewsAtThePoint) {
  enter(0, 1, 255, 870, 1800);
  enter(1, 1, 255, 870, 1800);
  enter(2, 1, 240, 860, 1790);
  for (int i : {0, 1, 2})
    for (int x = 0; x < 2; ++x) koukou_race_runners[i].split[1][x] = 10 + i * (x == 0 ? -1 : 1);
  const koukou_viewer k = koukou_yosenkoukou_viewer(pref);
  last_view_state_1 = 1;
  last_view_state_2 = 1;
  koukou_viewer_team_order(k);
  EXPECT_EQ(team_finish_order[0], 2);  // 39
  EXPECT_DOUBLE_EQ(koukou_race_teams[0].race_total_time, 40);
  EXPECT_DOUBLE_EQ(koukou_race_teams[4].race_total_time, 360001);
  koukou_viewer_runner_order(k, 0, 1);  // 10 9 8
  EXPECT_EQ(koukou_runner_sort_idx[0], 2);
  EXPECT_EQ(koukou_runner_sort_idx[2], 0);
  EXPECT_DOUBLE_EQ(koukou_race_runners[3].run_time, 360001);
  koukou_viewer_runner_order(k, 1, 2);  // 10 11 12
  EXPECT_EQ(koukou_runner_sort_idx[0], 0);
  koukou_viewer_runner_order(k, 0, 0);  // point 0: all 0, in slot order
  EXPECT_EQ(koukou_runner_sort_idx[0], 0);
  EXPECT_EQ(koukou_runner_sort_idx[1], 1);
  EXPECT_EQ(koukou_runner_sort_idx[2], 2);
  EXPECT_EQ(koukou_viewer_last_page(k), 0);
  EXPECT_EQ(koukou_viewer_last_page(koukou_ekidenkoukou_viewer()), 5);
  EXPECT_EQ(koukou_viewer_last_page(koukou_ekidenima_viewer()), 14);
}

// The file as the race day's writer leaves it, read back through the one loader.
class KoukouLastLoad : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    std::filesystem::create_directories("data/kako/yosenkoukou");
    koukou_world_setup(yosenkoukou_desc(), 6);
    for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].todoufuken = c < 6 ? pref : -1;
    koukou_count_by_pref[pref] = 6;
    kukansuu = 2;
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = s < 2 ? 4 : 0;
    course_profile[1][2] = 0.25;
    temperature_class = 3;
    wind_class = 2;
    for (int c = 0; c < 6; ++c) koukou_school_table[c].split[1][3] = 20 + c;
    meet_record_new = 1;
    section_record_new[1] = 1;
    ASSERT_EQ(koukou_field_build(yosenkoukou_desc(), pref), 6);
    koukou_last_write(yosenkoukou_desc(), pref);
    wait_for_all_files();
    // The working copies go on to another race.
    std::memset(koukou_race_teams, 0, sizeof koukou_race_teams);
    std::memset(koukou_race_runners, 0, sizeof koukou_race_runners);
  }
  void TearDown() override {
    koukou_world_clear();
    koukou_count_by_pref[pref] = 0;
    meet_record_new = 0;
    section_record_new[1] = 0;
  }
  static std::string path() { return "data/kako/yosenkoukou/last5.dat"; }
};

TEST_F(KoukouLastLoad, TheWritersFileLoadsIntoTheWorkingCopies) {
  ASSERT_TRUE(koukou_viewer_load(koukou_yosenkoukou_viewer(pref)));
  EXPECT_EQ(last_year, 3);
  EXPECT_EQ(last_kukansuu, 2);
  EXPECT_EQ(last_kukan_len[1], 4);
  EXPECT_DOUBLE_EQ(last_course_profile[1][2], 0.25);
  EXPECT_EQ(last_temperature_class, 3);
  EXPECT_EQ(last_wind_class, 2);
  EXPECT_EQ(last_meet_record_new, 1);
  EXPECT_EQ(last_section_record_new[1], 1);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(last_koukou_team_src[j], j);
    EXPECT_DOUBLE_EQ(koukou_race_teams[j].split[1][3], 20 + j);
  }
  EXPECT_EQ(last_koukou_runner_src[17], 17);
  EXPECT_EQ(koukou_race_runners[17].koukou, 1);
  EXPECT_STREQ(koukou_race_runners[17].name, "K00017");
}

TEST_F(KoukouLastLoad, AMissingShortOrOutOfRangeFileIsRefusedAndTheTablesStay) {
  last_year = 77;
  std::filesystem::remove("data/kako/yosenkoukou/last4.dat");
  EXPECT_FALSE(last_koukou_read("data/kako/yosenkoukou/last4.dat", 6));
  std::filesystem::resize_file(path(), last_dat_koukou::bytes - 4);
  EXPECT_FALSE(last_koukou_read(path(), 6));
  EXPECT_EQ(last_year, 77);
  EXPECT_EQ(koukou_race_runners[17].koukou, 0);

  // A school source out of the table in one of the race's slots.
  koukou_last_write(yosenkoukou_desc(), pref);
  wait_for_all_files();
  {
    std::FILE* f = std::fopen(path().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const int32_t bad = koukou_count;
    std::fseek(f, static_cast<long>(last_dat_koukou::team_src + 4 * 5), SEEK_SET);
    std::fwrite(&bad, 4, 1, f);
    std::fclose(f);
  }
  std::memset(koukou_race_runners, 0, sizeof koukou_race_runners);
  EXPECT_FALSE(last_koukou_read(path(), 6));
  EXPECT_EQ(koukou_race_runners[17].koukou, 0);
  EXPECT_TRUE(last_koukou_read(path(), 5));  // slot 5 is not one of a five-school race's
}

}  // namespace

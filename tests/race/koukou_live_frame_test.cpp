// The arithmetic of the high-school view frame over a finished national relay of 58 schools:
// positions at the clock, finished teams and places, the finish spacing, bunching, the followed
// team, record gaps, the fixed-point lists, the section panel's values and the km laps.
#include <gtest/gtest.h>

#include "core/sort_buffers.h"
#include "race/koukou_live_fixture.h"
#include "race/race_live_frame.h"

namespace {

using namespace koukou_live_fixture;

constexpr int N = 58;

class KoukouLiveFrame : public ::testing::Test {
 protected:
  void SetUp() override { fill_race(ekidenkoukou_desc(), N); }
  void TearDown() override { koukou_world_clear(); }
  const race_live_desc& desc = ekidenkoukou_live_desc();
  race_live_source src = koukou_live_current_source();
  void at(double clock) { race_live_positions(desc, src, clock); }
};

TEST_F(KoukouLiveFrame, TheFieldIsTheSlotsOfTheFieldLists) {
  EXPECT_EQ(koukou_live_team_count, N);
  EXPECT_EQ(koukou_live_runner_count, 15 * N);
  EXPECT_EQ(race_live_field_size(desc, src), N);
  EXPECT_EQ(koukou_live_slot_of_school(5), 5);
  EXPECT_EQ(koukou_live_slot_of_school(N), -1);
  EXPECT_EQ(race_live_section_runner(desc, src, 7, 6), runner_slot(7, 6));
  EXPECT_EQ(race_live_section_runner(desc, src, 7, 7), -1);
}

TEST_F(KoukouLiveFrame, AtClockZeroEveryTeamStandsAtTheStartInSlotOrder) {
  at(0);
  EXPECT_EQ(finished_team_count, 0);
  for (int t = 0; t < N; ++t) {
    EXPECT_EQ(team_finish_order[t], t);
    EXPECT_EQ(koukou_team_distance[t], 0.0);
    EXPECT_EQ(koukou_team_cur_section[t], 0);
    EXPECT_EQ(koukou_team_finished[t], 0);
    EXPECT_EQ(koukou_team_place[t], t);
  }
  EXPECT_EQ(koukou_team_place[N], -1);  // a slot outside the field
}

TEST_F(KoukouLiveFrame, DistanceHeightAndRiseAreLinearInsideAStep) {
  at(9.0);
  EXPECT_DOUBLE_EQ(koukou_team_distance[0], 50.0);
  EXPECT_DOUBLE_EQ(koukou_team_height[0], 0.5);
  EXPECT_DOUBLE_EQ(koukou_team_step_rise[0], 1.0);
  at(18.0 * 25);  // slot 0 ends its first section exactly now: it is in the second
  EXPECT_EQ(koukou_team_cur_section[0], 1);
  EXPECT_DOUBLE_EQ(koukou_team_distance[0], 2500.0);
  // Equal distances keep slot order.
  at(700);
  ASSERT_DOUBLE_EQ(koukou_team_distance[3], koukou_team_distance[4]);
  EXPECT_EQ(team_finish_order[3], 3);
  EXPECT_EQ(team_finish_order[4], 4);
}

TEST_F(KoukouLiveFrame, FinishedTeamsTakeTheirFinalPlaceAndTheRunningOnesComeAfter) {
  const double clock = time_at_step(1, total_steps) + 0.01;  // slots 0 and 1 are home
  at(clock);
  EXPECT_EQ(finished_team_count, 2);
  EXPECT_EQ(koukou_team_finished[0], 1);
  EXPECT_EQ(koukou_team_finished[1], 1);
  EXPECT_EQ(koukou_team_cur_section[0], -1);
  EXPECT_EQ(koukou_team_place[0], 0);
  EXPECT_EQ(koukou_team_place[1], 1);
  EXPECT_EQ(koukou_team_place[2], 2);
  EXPECT_EQ(koukou_team_place[N - 1], N - 1);
  // Within the first second nobody counts as finished, even a team with no distance.
  for (int s = 0; s < sections; ++s)
    for (int k = 0; k < lengths[s]; ++k) koukou_school_table[koukou_race_team_src[9]].split[s][k] = 0.001;
  at(0.9);
  EXPECT_EQ(koukou_team_finished[9], 0);
  at(1.01);
  EXPECT_EQ(koukou_team_finished[9], 1);
}

TEST_F(KoukouLiveFrame, FinishedTeamsStandPastTheLineByTheRelaysSpacing) {
  at(time_at_step(N - 1, total_steps) + 10);  // everyone home
  ASSERT_EQ(finished_team_count, N);
  race_live_finish_line_3d(desc, src);
  EXPECT_DOUBLE_EQ(koukou_team_distance[0], 12700.0 + 590);    // the winner 590 m past the line
  EXPECT_DOUBLE_EQ(koukou_team_distance[N - 1], 12700.0 + 20);  // the 58th 20 m past it
  EXPECT_EQ(team_finish_order[0], 0);
  EXPECT_EQ(team_finish_order[N - 1], N - 1);
  EXPECT_EQ(ekidenima_live_desc().finish_spacing, 151);
}

TEST_F(KoukouLiveFrame, RunnersWithinOneAndAHalfMetresStandSideBySide) {
  at(500);
  const double d[] = {1000, 999, 998, 997.9, 995.9, 994.4};
  for (int t = 0; t < N; ++t) {
    koukou_team_distance[t] = t < 6 ? d[t] : 900 - 10 * t;
    team_finish_order[t] = t;
  }
  static double off[koukou_race_team_max];
  race_live_lateral_offsets(desc, src, off);
  EXPECT_EQ(off[0], 0);
  EXPECT_EQ(off[1], 50);
  EXPECT_EQ(off[2], 100);
  EXPECT_EQ(off[3], 150);
  EXPECT_EQ(off[4], 0);  // 2 m behind
  EXPECT_EQ(off[5], 0);  // exactly 1.5 m behind: no bunching
}

TEST_F(KoukouLiveFrame, TheFollowedTeamByPlaceOrBySlot) {
  at(1000);
  race_view_cam_place = 2;
  EXPECT_EQ(race_live_follow_team(desc), team_finish_order[2]);
  race_view_cam_place = -1;
  race_view_cam_team = 57;
  EXPECT_EQ(race_live_follow_team(desc), 57);
  EXPECT_EQ(race_live_follow_position(desc), koukou_team_place[57]);
}

TEST_F(KoukouLiveFrame, RecordGapsSumTheTeamsAndTheRunnersStepsAgainstTheRecord) {
  at(1000);
  // Slot 10 takes 18.5 s a step, the meet record 18.125: 0.375 s a step.
  const race_live_where w{1, 300, 3};  // three steps into section 2
  EXPECT_EQ(race_live_meet_record_gap(desc, src, 10, w), static_cast<int>(0.375 * 28));
  // The runner of section 2 against the section record's 17.875 s a step.
  EXPECT_EQ(race_live_section_record_gap(desc, src, runner_slot(10, 1), w), static_cast<int>(0.625 * 3));
}

TEST_F(KoukouLiveFrame, FixedPointListsHoldOnlyThoseWhoPassedIt) {
  race_view_fixed_section = 1;
  race_view_fixed_point = 5;  // 3.0 km from the start
  at(time_at_step(20, 30) + 1);  // slots 0 .. 20 have passed it
  const std::vector<int> teams = race_live_fixed_team_order(desc, src);
  ASSERT_EQ(teams.size(), 21u);
  EXPECT_EQ(teams[0], 0);
  EXPECT_EQ(teams[3], 3);
  EXPECT_EQ(teams[4], 4);  // equal times keep slot order
  const std::vector<int> runners = race_live_fixed_runner_order(desc, src);
  ASSERT_EQ(runners.size(), 21u);
  EXPECT_EQ(runners[0], runner_slot(0, 1));
  // A point nobody has reached: empty lists.
  race_view_fixed_section = 6;
  EXPECT_TRUE(race_live_fixed_team_order(desc, src).empty());
  EXPECT_TRUE(race_live_fixed_runner_order(desc, src).empty());
}

TEST_F(KoukouLiveFrame, SectionPanelValues) {
  at(time_at_step(N - 1, 40) + 1);  // the last team is in section 3 (steps 37 ..)
  EXPECT_EQ(koukou_team_cur_section[race_live_last_team(desc, src)], 2);
  EXPECT_TRUE(race_live_section_settled(desc, src, 1));
  EXPECT_FALSE(race_live_section_settled(desc, src, 2));
  EXPECT_EQ(race_live_overall_place(desc, src, 10, 1), 11);
  EXPECT_EQ(race_live_overall_place(desc, src, 4, 1), 4);  // tied with slot 3: both 4th
  const race_live_individual ind = race_live_individual_place(desc, src, 20, 2);
  EXPECT_EQ(ind.place, 21);
  EXPECT_NEAR(ind.metres, koukou_team_distance[N - 1] - 3700, 1e-9);
}

TEST_F(KoukouLiveFrame, KmLapsOfTheFollowedTeam) {
  struct lap_case {
    double clock;
    int section;       // -1: the empty box alone
    size_t km;
    bool rest;
  };
  const double pace = step_time(0);
  const lap_case cases[] = {
      {pace * 5, -1, 0, false},                   // first kilometre of the race
      {pace * 22, 0, 2, false},                   // 2.2 km into section 1: its two whole km
      {pace * (25 + 9.5), 0, 2, true},            // 0.95 km into section 2: section 1 with its last 500 m
      {pace * (25 + 12 + 10.5), 2, 1, false},     // a kilometre into section 3
      {pace * total_steps + 5, 6, 1, true},       // finished: the last section with its last 500 m
  };
  for (const lap_case& c : cases) {
    at(c.clock);
    const race_live_laps laps = race_live_lap_times(desc, src, 0);
    EXPECT_EQ(laps.section, c.section) << c.clock;
    EXPECT_EQ(laps.km.size(), c.km) << c.clock;
    EXPECT_EQ(laps.has_rest, c.rest) << c.clock;
    if (!laps.km.empty()) {
      EXPECT_DOUBLE_EQ(laps.km[0], 10 * pace);
    }
    if (laps.has_rest) {
      EXPECT_DOUBLE_EQ(laps.rest, 5 * pace);
    }
  }
}

}  // namespace

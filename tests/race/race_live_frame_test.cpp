// The arithmetic of a race view frame over a small finished race: positions at the clock, view
// order and places, the 3D finish line, lateral offsets, the 2D scroll, the followed team, the
// clock keys and the values of the panels.
#include <gtest/gtest.h>

#include <cmath>

#include "race/live_race_fixture.h"
#include "race/race_live_frame.h"

namespace {

using namespace live_fixture;

class LiveFrame : public ::testing::Test {
 protected:
  void SetUp() override { fill_race(); }
  const race_live_desc& desc = ekiden01_live_desc();
  race_live_source src = race_live_current_source();
  void at(double clock) { race_live_positions(desc, src, clock); }
};

TEST_F(LiveFrame, AtClockZeroEveryTeamStandsAtTheStartInIdOrderAndNobodyHasFinished) {
  at(0);
  EXPECT_EQ(view_page, 0);
  for (int i = 0; i < univ_count; ++i) EXPECT_EQ(univ_sort_idx[i], i);
  for (int u = 0; u < teams; ++u) {
    EXPECT_EQ(univ_distance[u], 0.0);
    EXPECT_EQ(univ_cur_section[u], 0);
    EXPECT_EQ(race_view_univ_finished[u], 0);
    EXPECT_EQ(race_view_univ_place[u], u);
  }
  for (int u = teams; u < univ_count; ++u) {
    EXPECT_EQ(race_view_univ_place[u], -1);
    EXPECT_EQ(univ_cur_section[u], -1);
  }
}

TEST_F(LiveFrame, AClockExactlyAtAStepBoundaryIsInTheNextStep) {
  at(18.0);  // university 0's first step ends exactly now
  EXPECT_DOUBLE_EQ(univ_distance[0], 100.0);
  EXPECT_EQ(race_view_univ_x[0], 5);
  at(18.0 * 50);  // ... and its first section
  EXPECT_EQ(univ_cur_section[0], 1);
  EXPECT_DOUBLE_EQ(univ_distance[0], 5000.0);
  // Halfway through a step the distance is linear in time, the height too.
  at(9.0);
  EXPECT_DOUBLE_EQ(univ_distance[0], 50.0);
  EXPECT_DOUBLE_EQ(univ_height[0], 0.5);
  EXPECT_DOUBLE_EQ(univ_step_rise[0], 1.0);
}

TEST_F(LiveFrame, EqualDistancesKeepUniversityIdOrder) {
  for (double clock : {500.0, 4000.0, 9000.0}) {
    at(clock);
    ASSERT_DOUBLE_EQ(univ_distance[3], univ_distance[4]);
    EXPECT_EQ(univ_sort_idx[3], 3) << clock;
    EXPECT_EQ(univ_sort_idx[4], 4) << clock;
    EXPECT_LT(race_view_univ_place[3], race_view_univ_place[4]);
  }
}

TEST_F(LiveFrame, FinishersTakeTheirFinalPlacesAheadOfTheRunningTeams) {
  const double t0 = time_at_step(0, total_steps());
  at(t0 + 1);  // only university 0 has finished
  EXPECT_EQ(view_page, 1);
  EXPECT_EQ(race_view_univ_finished[0], 1);
  EXPECT_EQ(univ_cur_section[0], -1);
  EXPECT_EQ(race_view_univ_place[0], 0);
  EXPECT_EQ(race_view_univ_place[1], 1);   // first of the running teams, after the finisher
  EXPECT_EQ(race_view_univ_place[19], 19);
  at(race_live_clock_max);
  EXPECT_EQ(view_page, teams);
  for (int u = 0; u < teams; ++u) EXPECT_EQ(race_view_univ_place[u], u);
}

TEST_F(LiveFrame, In3DTheWinnerStandsTenMetresAheadOfTheRunnerUp) {
  at(race_live_clock_max);
  race_live_finish_line_3d(desc, src);
  const double total_m = 100.0 * total_steps();
  EXPECT_DOUBLE_EQ(univ_distance[0], total_m + 400);
  EXPECT_DOUBLE_EQ(univ_distance[1], total_m + 390);
  EXPECT_DOUBLE_EQ(univ_distance[0] - univ_distance[1], 10.0);
  for (int i = 0; i < teams; ++i) EXPECT_EQ(univ_sort_idx[i], i);
  // Mid-race: the finishers lead the view order, the running teams follow by distance.
  at(time_at_step(0, total_steps()) + 20);
  race_live_finish_line_3d(desc, src);
  EXPECT_EQ(univ_sort_idx[0], 0);
  EXPECT_EQ(univ_sort_idx[1], 1);
}

TEST_F(LiveFrame, RunnersWithinOneAndAHalfMetresStandSideBySide) {
  at(0);  // all at the start: each one 50 further across than the one before
  double offset[univ_count];
  race_live_lateral_offsets(desc, src, offset);
  for (int u = 0; u < teams; ++u) EXPECT_EQ(offset[u], 50.0 * u);
  at(2000);  // 3 and 4 together, everyone else spread out
  race_live_lateral_offsets(desc, src, offset);
  EXPECT_EQ(offset[0], 0);
  EXPECT_EQ(offset[3], 0);
  EXPECT_EQ(offset[4], 50);
  EXPECT_EQ(offset[5], 0);
}

TEST_F(LiveFrame, TheChartScrollsOnlyOnceTheLeaderIsPast450PixelsAndStopsAtTheFinish) {
  const int total_px = 5 * total_steps();
  struct Case {
    int lead_step;
    int scroll;
  } cases[] = {{0, 0}, {89, 0}, {90, 0}, {91, -5}, {300, -1050}, {total_steps(), 700 - total_px}};
  for (const Case& c : cases) {
    at(time_at_step(0, c.lead_step) + 0.5);
    EXPECT_EQ(race_live_chart_scroll(desc, src), c.scroll) << c.lead_step;
  }
}

TEST_F(LiveFrame, TheFollowedTeamIsNeverMinusOne) {
  at(3000);
  race_view_cam_place = -1;
  race_view_cam_team = -1;
  EXPECT_EQ(race_live_follow_team(), univ_sort_idx[0]);
  EXPECT_EQ(race_live_follow_position(), 0);
  race_view_cam_team = 7;
  EXPECT_EQ(race_live_follow_team(), 7);
  race_view_cam_place = 2;
  EXPECT_EQ(race_live_follow_team(), univ_sort_idx[2]);
}

TEST_F(LiveFrame, ClockArithmeticStaysWithinItsLimits) {
  EXPECT_EQ(race_live_clock_moved(30, -60), 0);
  EXPECT_EQ(race_live_clock_moved(359990, 60), 360000);
  EXPECT_EQ(race_live_clock_moved(100, 600 + 3600), 4300);
  EXPECT_NEAR(race_live_clock_advanced(10, 1.0, -9), 10.1, 1e-9);
  EXPECT_NEAR(race_live_clock_advanced(10, 1.0, 9), 11.9, 1e-9);
  EXPECT_EQ(race_live_clock_advanced(359999.5, 10.0, 9), 360000);
}

TEST_F(LiveFrame, ElevationsShowWholeMetresAndATenthsDigitTruncatedTowardZero) {
  EXPECT_EQ(race_live_split_elevation(12.37).metres, 12);
  EXPECT_EQ(race_live_split_elevation(12.37).tenths, 3);
  EXPECT_EQ(race_live_split_elevation(-3.46).metres, -3);
  EXPECT_EQ(race_live_split_elevation(-3.46).tenths, 4);
  EXPECT_EQ(race_live_split_elevation(-0.5).metres, 0);
  EXPECT_EQ(race_live_split_elevation(-0.5).tenths, 5);
  // Five steps up by 1 m, five down by 0.5 m: 2.5 m after every km.
  EXPECT_NEAR(race_live_point_elevation(src, 0, 10), 2.5, 1e-9);
  EXPECT_NEAR(race_live_point_elevation(src, 1, 0), 12.5, 1e-9);
}

TEST_F(LiveFrame, RecordGapsCompareTheTimesUpToTheCurrentStep) {
  at(18.0 * 60 + 1);  // university 0: section 2, step 10
  const race_live_where w = race_live_locate(src, univ_distance[0]);
  EXPECT_EQ(w.section, 1);
  EXPECT_EQ(w.step, 10);
  // 60 steps of 18.0 against 18.125: 7.5 s ahead of the meet record, shown as -7 (truncated);
  // 10 steps against 17.875: 1.25 s behind the section record.
  EXPECT_EQ(race_live_meet_record_gap(src, 0, w), -7);
  EXPECT_EQ(race_live_section_record_gap(desc, src, runner_of(0, 1), w), 1);
}

TEST_F(LiveFrame, SectionsSettleOnceTheLastTeamHasLeftThem) {
  at(time_at_step(19, 60) + 0.5);  // the last team is 10 steps into section 2
  EXPECT_EQ(race_live_last_team(desc, src), 19);
  EXPECT_TRUE(race_live_section_settled(desc, src, 0));
  EXPECT_FALSE(race_live_section_settled(desc, src, 1));
  const race_live_individual ind = race_live_individual_place(desc, src, 0, 1);
  EXPECT_EQ(ind.place, 1);
  EXPECT_EQ(static_cast<int>(ind.metres / 100), 10);
  EXPECT_EQ(race_live_individual_place(desc, src, 4, 1).place, 4);  // tied with 3: 1 + three faster
  EXPECT_EQ(race_live_overall_place(desc, src, 19, 0), 20);
  at(race_live_clock_max);
  EXPECT_TRUE(race_live_section_settled(desc, src, sections - 1));
}

TEST_F(LiveFrame, TheLapPanelIsEmptyInTheFirstKmAndShowsTheRestOfAnOddSection) {
  race_view_cam_place = 0;
  at(18.0 * 5 + 1);  // 500 m in
  EXPECT_EQ(race_live_lap_times(desc, src, 0).section, -1);
  at(18.0 * 23 + 1);  // 2.3 km into the first section: its first two km
  race_live_laps laps = race_live_lap_times(desc, src, 0);
  EXPECT_EQ(laps.section, 0);
  ASSERT_EQ(laps.km.size(), 2u);
  EXPECT_DOUBLE_EQ(laps.km[0], 180.0);
  EXPECT_FALSE(laps.has_rest);
  at(18.0 * 105 + 1);  // at the start of section 3: the whole of section 2 (5.5 km)
  laps = race_live_lap_times(desc, src, 0);
  EXPECT_EQ(laps.section, 1);
  EXPECT_EQ(laps.km.size(), 5u);
  EXPECT_TRUE(laps.has_rest);
  EXPECT_DOUBLE_EQ(laps.rest, 90.0);
}

TEST_F(LiveFrame, TheCallOverlayGrowsWithItsEffectAndNeverShowsInTheFirstSection) {
  soukantoku_call_on[0][0] = 1;
  soukantoku_call_on[0][1] = 1;
  soukantoku_call_size[0][1] = 2;
  const int start = soukantoku_call_step[1];  // 49 of 55
  auto size_at = [&](int step_in_section1) {
    at(18.0 * (50 + step_in_section1) + 1);
    return race_live_call_size(src, 0);
  };
  EXPECT_EQ(size_at(start - 4), 0);
  EXPECT_EQ(size_at(start - 3), 12);
  EXPECT_EQ(size_at(start), 30);
  EXPECT_EQ(size_at(start + 1), 30);
  EXPECT_EQ(size_at(start + 2), 80);
  EXPECT_EQ(size_at(start + 4), 80);
  EXPECT_EQ(size_at(start + 5), 0);
  at(18.0 * 47 + 1);  // section 1 near its end
  EXPECT_EQ(race_live_call_size(src, 0), 0);
}

// The overlay of each effect size over the call's steps (call step 49 of 55, five steps): small
// for the three steps before; for two steps 30 when the call has any effect, else 12; then 12,
// 30 or 80 by the effect.
TEST_F(LiveFrame, TheCallOverlaySizeByEffectAndStep) {
  soukantoku_call_on[0][1] = 1;
  const int start = soukantoku_call_step[1];
  const struct {
    int effect;
    int sizes[9];  // at start - 4 .. start + 4
  } cases[] = {{0, {0, 12, 12, 12, 12, 12, 12, 12, 12}},
               {1, {0, 12, 12, 12, 30, 30, 30, 30, 30}},
               {2, {0, 12, 12, 12, 30, 30, 80, 80, 80}}};
  for (const auto& c : cases) {
    soukantoku_call_size[0][1] = c.effect;
    for (int i = 0; i < 9; ++i) {
      at(18.0 * (50 + start - 4 + i) + 1);
      EXPECT_EQ(race_live_call_size(src, 0), c.sizes[i]) << "effect " << c.effect << " step " << start - 4 + i;
    }
  }
}

TEST_F(LiveFrame, FixedPointListsOnlyThoseWhoHavePassedInTheirOrderThere) {
  race_view_fixed_section = 1;
  race_view_fixed_point = 10;  // 6 km from the start
  at(time_at_step(10, 60) + 0.5);  // universities 0-10 have passed it
  std::vector<int> teams_there = race_live_fixed_team_order(desc, src);
  ASSERT_EQ(teams_there.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(teams_there[i], i);
  std::vector<int> runners_there = race_live_fixed_runner_order(desc, src);
  ASSERT_EQ(runners_there.size(), 11u);
  EXPECT_EQ(runners_there[0], runner_of(0, 1));
  EXPECT_EQ(runners_there[4], runner_of(4, 1));
}

TEST(AptitudeLookup, OneGuardedAccessorServesEveryTableLookup) {
  aptitude_distance_table_build();
  EXPECT_EQ(aptitude_distance_km(0.14505), aptitude_distance_table[0]);
  EXPECT_EQ(aptitude_distance_km(0.17005), aptitude_distance_table[250]);
  EXPECT_EQ(aptitude_distance_km(0.1449), -1);
  EXPECT_EQ(aptitude_distance_km(0.1701), -1);
  EXPECT_EQ(aptitude_distance_km(0.05), -1);
  EXPECT_EQ(aptitude_distance_km(std::nan("")), -1);
  EXPECT_EQ(aptitude_distance_km(1e30), -1);
}

}  // namespace

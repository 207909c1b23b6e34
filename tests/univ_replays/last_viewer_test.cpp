#include "univ_replays/last_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_after.h"
#include "race/race_desc.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_replays/replay_state.h"

namespace {

// A New Year relay of two sections (3 and 2 steps) run by universities 0-3, written by the race
// day's own writer. Team step times (elapsed in brackets):
//   u0 10 10 10 | 10 10   (10 20 30 | 40 50)
//   u1 11  9 10 | 10 10   (11 20 30 | 40 50)
//   u2 12  8 10 |  9 12   (12 20 30 | 39 51)
//   u3  9 12 10 | 10 10   ( 9 21 31 | 41 51)
// University 4 onwards did not run (1001 s a step). University 3 has no runner in section 2.
class LastViewer : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    std::memset(univ_runner_table, 0, sizeof univ_runner_table);
    std::memset(univ_table, 0, sizeof univ_table);
    std::filesystem::create_directories("data/kako/ekiden01");
    cur_year = 3;
    kukansuu = 2;
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = s == 0 ? 3 : s == 1 ? 2 : 0;
    const double splits[4][5] = {{10, 10, 10, 10, 10}, {11, 9, 10, 10, 10}, {12, 8, 10, 9, 12}, {9, 12, 10, 10, 10}};
    for (int u = 0; u < univ_count; ++u) univ_table[u].race_history[0].place[0] = -1;
    for (int u = 0; u < 4; ++u) {
      univ_table[u].qualified_ekiden01 = 1;
      for (int k = 0; k < 5; ++k) univ_table[u].split[k < 3 ? 0 : 1][k < 3 ? k : k - 3] = splits[u][k];
    }
    // Best times: section 1 by 5000 m 900 880 880 870, by 10000 m 1800 1700 (none) 1750;
    // section 2 by 5000 m 850 860 840 (u3 has no runner).
    const int best5000[4][2] = {{900, 850}, {880, 860}, {880, 840}, {870, 0}};
    const int best10000[4] = {1800, 1700, 59940, 1750};
    for (int u = 0; u < 4; ++u)
      for (int s = 0; s < (u == 3 ? 1 : 2); ++s) {
        univ_runner& r = univ_runner_table[u * 40 + s];
        r.univ = u;
        r.grade = 1;
        for (int y = 0; y < 4; ++y) r.ekiden01_section[y] = y == 0 ? s : -1;
        r.best_5000 = best5000[u][s];
        r.best_10000 = s == 0 ? best10000[u] : 2000;
        r.best_half = 4000;
        for (int k = 0; k < kukan_len[s]; ++k) r.split[0][k] = univ_table[u].split[s][k];
      }
    // Every other slot has no entry of this race.
    for (int j = 0; j < univ_runner_count; ++j)
      if (univ_runner_table[j].grade == 0) univ_runner_table[j].ekiden01_section[0] = -1;
    game_mode = 55;
  }
  void write_and_load(int compact) {
    option_slots[slot::last_compact] = compact;
    race_history_last_write(ekiden01_desc());
    option_slots[slot::last_compact] = 1 - compact;  // the form is told by the size
    ASSERT_TRUE(last_race_load(1));
    last_relay_standings(ekiden01_desc());
  }
};

TEST_F(LastViewer, StandingsPassOfCompactAndWholeFilesMatchTheHandTables) {
  for (int compact : {1, 0}) {
    SCOPED_TRACE(compact);
    write_and_load(compact);
    // team_point_place at each step: ties keep the lower index first, the universities that did
    // not run follow in index order.
    const int expected[5][4] = {{1, 2, 3, 0}, {0, 1, 2, 3}, {0, 1, 2, 3}, {1, 2, 0, 3}, {0, 1, 2, 3}};
    for (int k = 0; k < 5; ++k) {
      const int s = k < 3 ? 0 : 1, step = k < 3 ? k : k - 3;
      for (int u = 0; u < 4; ++u) EXPECT_EQ(team_point_place[u][s][step], expected[k][u]) << "step " << k << " u" << u;
      for (int u = 4; u < univ_count; ++u) ASSERT_EQ(team_point_place[u][s][step], u);
    }
    EXPECT_DOUBLE_EQ(team_elapsed[2][1][1], 51);
    EXPECT_DOUBLE_EQ(team_elapsed[4][1][1], 5005);
    // Best-time places: a tie keeps index order, 59940 follows every real time, a team without a
    // runner of the section (u3 in section 2, every index from 4 to 178) follows in index order.
    const int best1_s0[4] = {3, 1, 2, 0}, best2_s0[4] = {2, 0, 3, 1}, best1_s1[4] = {1, 2, 0, 3};
    for (int u = 0; u < 4; ++u) {
      EXPECT_EQ(entry_place_best1[u][0], best1_s0[u]) << u;
      EXPECT_EQ(entry_place_best2[u][0], best2_s0[u]) << u;
      EXPECT_EQ(entry_place_best1[u][1], best1_s1[u]) << u;
    }
    EXPECT_EQ(entry_place_best3[3][1], 3);
    EXPECT_EQ(entry_place_best1[4][0], 4);
    EXPECT_EQ(entry_place_best1[178][1], 178);
  }
}

TEST_F(LastViewer, CompactFileLeavesTheRunnersInFileOrderAndBlankSlotsNeverRan) {
  write_and_load(1);
  const last_viewer_desc& v = last_ekiden01_viewer();
  EXPECT_EQ(last_univ_runner_table[0].univ, 0);
  EXPECT_EQ(last_univ_runner_table[6].univ, 3);
  EXPECT_EQ(last_section_runner(v, 3, 1), -1);
  EXPECT_EQ(last_section_runner(v, 2, 1), 5);
  for (int j = 7; j < univ_runner_count; ++j) ASSERT_FALSE(last_runner_ran(v, j, 0)) << j;
}

TEST_F(LastViewer, ViewsOrderTheUniversitiesAndRunnersAtThePoint) {
  write_and_load(0);
  const last_viewer_desc& v = last_ekiden01_viewer();
  last_view_state_1 = 1;
  last_view_state_2 = 1;
  last_team_order(v);
  EXPECT_EQ(univ_sort_idx[0], 2);
  EXPECT_EQ(univ_sort_idx[1], 0);
  EXPECT_DOUBLE_EQ(last_univ_table[1].race_total_time, 40);
  EXPECT_DOUBLE_EQ(last_univ_table[7].race_total_time, 360001);
  // 個人順表示 at point 0: every runner 0 s, in slot order.
  last_view_state_1 = 0;
  last_runner_order(v, 0, 0);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(last_univ_runner_table[sort_idx[p]].univ, p);
  // 定点間個人 over steps 1-2 of section 1: u2 8+10, u1 9+10, u0 20, u3 22.
  last_runner_order(v, 1, 3);
  const int order[4] = {2, 1, 0, 3};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(last_univ_runner_table[sort_idx[p]].univ, order[p]);
  EXPECT_DOUBLE_EQ(sort_key[4], 360001);
}

// The arrow keys over a course of sections 3, 2 (and 0 beyond): each case from a section and
// point, a direction and a step, to the section and point reached.
TEST_F(LastViewer, ArrowKeysFollowTheSectionEdges) {
  write_and_load(0);
  struct move_case {
    int s, p, dir, steps, s2, p2;
  } cases[] = {
      {0, 3, 1, 1, 1, 0},    // → at a section's end goes to the next section's start
      {1, 0, -1, 1, 0, 3},   // ← at a section's start goes to the previous section's end
      {1, 2, 1, 1, 1, 2},    // → at the end of the last section stays
      {0, 0, -1, 1, 0, 0},   // ← at the start of the first section stays
      {0, 1, 1, 10, 0, 3},   // SHIFT+→ short of a km stops at the end
      {0, 3, 1, 10, 1, 0},   // the next press passes into the next section
      {1, 1, -1, 10, 0, 3},  // SHIFT+← within the first km lands on the previous section's end
      {0, 2, -1, 10, 0, 0},  // ... and on point 0 in the first section
      {0, 1, 1, 100, 0, 3},  // CTRL the same with 10 km
      {1, 1, -1, 1, 1, 0},
  };
  for (const move_case& c : cases) {
    last_view_state_1 = c.s;
    last_view_state_2 = c.p;
    last_view_state_8 = 1;
    last_view_state_9 = 2;
    last_view_move(c.dir, c.steps);
    EXPECT_EQ(last_view_state_1, c.s2) << c.s << "," << c.p << " " << c.dir << "x" << c.steps;
    EXPECT_EQ(last_view_state_2, c.p2) << c.s << "," << c.p << " " << c.dir << "x" << c.steps;
    // Changing section resets the fixed points to the first 100 m.
    EXPECT_EQ(last_view_state_8, c.s2 != c.s ? 0 : 1);
  }
}

// SHIFT+← goes back 1 km only from beyond the first kilometre: at exactly 1.0 km into a section it
// lands on the previous section's end, at 1.1 km on 0.1 km. CTRL alike at 10 km. Sections of 250
// and 300 steps.
TEST_F(LastViewer, ModifiedLeftArrowAtAWholeKilometre) {
  last_kukansuu = 2;
  last_kukan_len[0] = 250;
  last_kukan_len[1] = 300;
  const struct {
    int s, p, steps, s2, p2;
  } cases[] = {
      {1, 10, 10, 0, 250}, {1, 11, 10, 1, 1}, {0, 10, 10, 0, 0}, {0, 20, 10, 0, 10},
      {1, 100, 100, 0, 250}, {1, 101, 100, 1, 1},
  };
  for (const auto& c : cases) {
    last_view_state_1 = c.s;
    last_view_state_2 = c.p;
    last_view_move(-1, c.steps);
    EXPECT_EQ(last_view_state_1, c.s2) << c.s << "," << c.p << " x" << c.steps;
    EXPECT_EQ(last_view_state_2, c.p2) << c.s << "," << c.p << " x" << c.steps;
  }
}

TEST_F(LastViewer, ViewStateCheckKeepsWhatFitsAndResetsTheRest) {
  write_and_load(0);
  last_view_state_1 = 1;
  last_view_state_2 = 2;
  last_view_state_3 = last_view_state_4 = last_view_state_6 = 3;
  last_view_state_7 = 2;
  last_view_state_8 = 0;
  last_view_state_9 = 2;
  last_view_check(last_ekiden01_viewer());
  EXPECT_EQ(last_view_state_1, 1);
  EXPECT_EQ(last_view_state_2, 2);
  EXPECT_EQ(last_view_state_3 + last_view_state_4 + last_view_state_6, 0);
  EXPECT_EQ(last_view_state_7, 2);
  EXPECT_EQ(last_view_state_9, 2);
  last_view_state_2 = 3;  // past the end of section 2
  last_view_state_9 = 3;
  last_view_check(last_ekiden01_viewer());
  EXPECT_EQ(last_view_state_1, 0);
  EXPECT_EQ(last_view_state_2, 0);
  EXPECT_EQ(last_view_state_9, 3);  // fits the new section 1 of three steps
  last_view_state_1 = 5;             // beyond the race
  last_view_state_7 = 0;             // the half marathon has no university order: kept
  last_view_check(last_half03_viewer());
  EXPECT_EQ(last_view_state_1, 0);
  EXPECT_EQ(last_view_state_7, 0);
  last_view_state_7 = 7;  // a view no university viewer has
  last_view_check(last_ekiden01_viewer());
  EXPECT_EQ(last_view_state_7, 0);
}

// The one-university list of the New Year qualifier: the first and last overall position of each
// page of ten, for a university with no runner, exactly ten, and thirteen (runner slots in the
// overall order 0, 2, 4 ...).
TEST_F(LastViewer, OneUniversityPagesEndAfterTheLastFullPage) {
  const last_viewer_desc& v = last_yosen01_viewer();
  for (int runners : {0, 10, 13}) {
    SCOPED_TRACE(runners);
    std::memset(last_univ_runner_table, 0, sizeof last_univ_runner_table);
    for (int j = 0; j < univ_runner_count; ++j) {
      univ_runner& r = last_univ_runner_table[j];
      r.grade = 1;
      r.univ = j % 2 == 0 && j / 2 < runners ? 7 : 8;
      r.yosen01_section[0] = 0;
      sort_idx[j] = j;
    }
    yosen01_view_b = 7;
    last_choice_pages(v);
    if (runners == 0) {
      EXPECT_EQ(last_sel_a[0], 1599);
      EXPECT_EQ(last_sel_b[0], 1599);
    }
    if (runners >= 10) {
      EXPECT_EQ(last_sel_a[0], 0);
      EXPECT_EQ(last_sel_b[0], 18);
    }
    if (runners == 10) {
      EXPECT_EQ(last_sel_a[1], 1599);  // the page after the last full one is empty
    }
    if (runners == 13) {
      EXPECT_EQ(last_sel_a[1], 20);
      EXPECT_EQ(last_sel_b[1], 1599);
    }
    EXPECT_EQ(last_sel_a[159], 1599);
  }
}

}  // namespace

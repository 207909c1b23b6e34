// The logic behind the race information pages, without a window: the course profile's geometry,
// the prediction's ranking, the entry list's order and the one-university relay summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/live_race_fixture.h"
#include "race/race_state.h"
#include "raceinfo/course_intro.h"
#include "raceinfo/prediction.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/result_summary.h"
#include "raceinfo/section_entries.h"

namespace {

// ---- course profile ---------------------------------------------------------------------------

// Five sections, 1,074 steps: one step uphill, a flat 300, a rise of 5 cm, and two identical
// descents of which the second starts 500 m lower.
void five_section_course() {
  std::memset(course_profile, 0, sizeof course_profile);
  kukansuu = 5;
  const int len[] = {1, 300, 273, 250, 250};
  std::copy(std::begin(len), std::end(len), kukan_len);
  course_profile[0][0] = 0.5;
  course_profile[2][1] = 0.0005;
  for (int s : {3, 4})
    for (int k = 0; k < 100; ++k) course_profile[s][k] = k % 2 == 0 ? -0.1 : 0.0;
}

TEST(CourseProfile, HeightsScalesAndSegments) {
  five_section_course();
  const course_tables c = current_course();
  course_intro_profile_build(c);
  // One step: no height difference (and no segment to draw).
  EXPECT_EQ(course_section_range_of(c, 0).height, 0);
  // Flat: 450 px a metre, every segment at the band's top.
  const course_section_range flat = course_section_range_of(c, 1);
  EXPECT_EQ(flat.height, 0);
  const profile_segment last = course_profile_segment(flat, 1, 299, 160);
  EXPECT_EQ(last.x1, 896);
  EXPECT_EQ(last.x2, 899);  // a 300-step section ends at x 899
  EXPECT_EQ(last.y1, 167);
  EXPECT_EQ(last.y2, 168);
  // 0 < H < 0.1: still 450 px a metre (45 / H would put the low point at y + 52).
  const course_section_range tiny = course_section_range_of(c, 2);
  EXPECT_NEAR(tiny.height, 0.05, 1e-9);
  const profile_segment rise = course_profile_segment(tiny, 2, 1, 220);
  EXPECT_EQ(rise.y1, 220 + 7 + 22);
  EXPECT_EQ(rise.y2, 220 + 8);
  // A section far below the start draws exactly like the same section higher up.
  const course_section_range a = course_section_range_of(c, 3), b = course_section_range_of(c, 4);
  EXPECT_NEAR(a.height, 490, 1e-6);  // the first step's drop is already below the start
  EXPECT_NEAR(b.height, a.height, 1e-6);
  EXPECT_NEAR(b.top, a.top - 500, 1e-6);
  for (int k = 1; k < 250; ++k) {
    const profile_segment sa = course_profile_segment(a, 3, k, 0), sb = course_profile_segment(b, 4, k, 0);
    ASSERT_EQ(sa.y1, sb.y1) << k;
    ASSERT_EQ(sa.y2, sb.y2) << k;
  }
  EXPECT_EQ(course_profile_segment(a, 3, 1, 0).y1, 7);     // the highest point
  EXPECT_EQ(course_profile_segment(a, 3, 249, 0).y2, 53);  // the lowest, one pixel lower
}

// ---- predictions ------------------------------------------------------------------------------

class Prediction : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(univ_table, 0, sizeof univ_table);
    std::memset(univ_runner_table, 0, sizeof univ_runner_table);
    for (univ_runner& r : univ_runner_table) {
      r.grade = 1;
      r.univ = static_cast<int>(&r - univ_runner_table) / 40;
      std::fill(std::begin(r.ekiden10_section), std::end(r.ekiden10_section), -1);
    }
    kukansuu = 3;
    kukan_len[0] = 100;
    kukan_len[1] = 200;
    kukan_len[2] = 50;
  }
  // Runner slot i of university i / 40 in section s, B x d seconds.
  static void enter(int slot, int section, double b) {
    univ_runner& r = univ_runner_table[slot];
    r.ekiden10_section[0] = section;
    r.base_power = 0;
    r.aptitude_distance = b;
  }
};

TEST_F(Prediction, TotalsTiesShortTeamsAndEmptySections) {
  for (int u = 0; u < 5; ++u) univ_table[u].qualified_ekiden10 = 1;
  // Sections of 10, 20 and 5 km; times B x d. 0 is in the field with nobody entered; 1 and 2 tie
  // on 6000; 3 is the fastest full team (4500); 4 has one runner of three (2000); 5 is outside.
  enter(40, 0, 0.3);    // 3000
  enter(41, 1, 0.1);    // 2000
  enter(42, 2, 0.2);    // 1000
  enter(80, 0, 0.2);    // 2000
  enter(81, 1, 0.15);   // 3000
  enter(82, 2, 0.2);    // 1000
  enter(120, 0, 0.2);   // 2000
  enter(121, 1, 0.1);   // 2000, ties 41 for section 2's prize
  enter(122, 2, 0.1);   // 500
  enter(160, 0, 0.2);   // 2000, ties 80 and 120 for section 1's prize
  enter(200, 0, 0.01);  // outside the field
  const prediction_result res = prediction_rank(prediction_form_ekiden10());
  EXPECT_EQ(res.teams, 5);
  // The full teams by sum (ties by index), then the short ones by sum: 0 (0) before 4 (2000).
  const int order[] = {3, 1, 2, 0, 4, 5};
  const double key[] = {4500, 6000, 6000, 0, 2000, 3600001};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(univ_sort_idx[k], order[k]) << k;
    EXPECT_DOUBLE_EQ(univ_sort_key[k], key[k]) << k;
  }
  EXPECT_EQ(sort_key[0], 360001);
  EXPECT_DOUBLE_EQ(sort_key[41], 2000);
  EXPECT_EQ(res.winner[0], 200);  // a runner outside the field can still be the fastest entered
  EXPECT_EQ(res.winner[1], 41);   // 41 and 121 tie
  EXPECT_EQ(res.winner[2], 122);

  // A fourth section nobody runs: no winner line, and every team is short, so the sums alone
  // order the field.
  kukansuu = 4;
  kukan_len[3] = 30;
  const prediction_result all_short = prediction_rank(prediction_form_ekiden10());
  EXPECT_EQ(all_short.winner[3], -1);
  const int by_sum[] = {0, 4, 3, 1, 2};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(univ_sort_idx[k], by_sum[k]) << k;
}

TEST_F(Prediction, OneOfTenIsPredictedAfterTheFullTeams) {
  // Ten 10 km sections. Universities 0-2 enter ten runners at B 0.2 (20000 s each); 3 enters one
  // at B 0.1 (1000 s), the smallest sum of the field, and is still predicted last.
  kukansuu = 10;
  std::fill(kukan_len, kukan_len + 10, 100);
  for (int u = 0; u < 4; ++u) {
    univ_table[u].qualified_ekiden10 = 1;
    for (int s = 0; s < (u == 3 ? 1 : 10); ++s) enter(40 * u + s, s, u == 3 ? 0.1 : 0.2);
  }
  prediction_rank(prediction_form_ekiden10());
  const int order[] = {0, 1, 2, 3};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(univ_sort_idx[k], order[k]) << k;
  EXPECT_DOUBLE_EQ(univ_sort_key[3], 1000);
}

TEST_F(Prediction, HighSchoolShortTeamsAfterFullOnes) {
  // Three team slots of a two-section course (10 and 20 km): slot 0 runs both (4000), slot 1
  // only the first (1000), slot 2 both (3000).
  std::memset(koukou_runner_table, 0, 6 * sizeof(koukou_runner));
  kukansuu = 2;
  const struct {
    int team, section;
    double b;
  } runners[] = {{0, 0, 0.2}, {0, 1, 0.1}, {1, 0, 0.1}, {2, 0, 0.1}, {2, 1, 0.1}};
  for (int j = 0; j < 3; ++j) koukou_race_team_src[j] = 10 + j;
  for (int k = 0; k < 45; ++k) koukou_race_runner_src[k] = -1;
  int k = 0;
  for (const auto& r : runners) {
    koukou_runner& kr = koukou_runner_table[k];
    kr.grade = 1;
    kr.koukou = 10 + r.team;
    kr.ekidenkoukou_section[0] = r.section;
    kr.aptitude_distance = r.b;
    koukou_race_runner_src[15 * r.team + k] = k;
    ++k;
  }
  prediction_form f = prediction_form_ekidenkoukou();
  f.team_count = 3;
  prediction_rank(f);
  const int order[] = {2, 0, 1};
  for (int p = 0; p < 3; ++p) EXPECT_EQ(team_finish_order[p], order[p]) << p;
  EXPECT_DOUBLE_EQ(team_sort_key[2], 1000);
}

TEST_F(Prediction, QualifierOverTenKilometresWhateverTheCourse) {
  univ_table[7].entered_yosen11 = 1;
  univ_runner& r = univ_runner_table[7 * 40];
  r.yosen11_section[0] = 0;
  r.base_power = 1e-6;
  r.aptitude_distance = 0.2;
  std::fill(std::begin(r.ekiden10_section), std::end(r.ekiden10_section), -1);
  kukan_len[0] = 3;
  const prediction_result res = prediction_rank(prediction_form_yosen11());
  EXPECT_EQ(res.teams, 1);
  EXPECT_EQ(res.sections, 0);
  EXPECT_DOUBLE_EQ(univ_sort_key[0], 1e-6 * 10000 * 10000 + 0.2 * 10000);
}

// ---- entry lists ------------------------------------------------------------------------------

TEST(SectionEntries, OrdersBySortKeyWithTiesInSlotOrder) {
  live_fixture::fill_race();
  // Two more runners in 1区: one without a 10000 m time, one from university 0.
  univ_runner& slow = univ_runner_table[live_fixture::runner_of(2, 11)];
  slow.ekiden01_section[slow.grade - 1] = 0;
  slow.best_10000 = 59940;
  univ_runner& extra = univ_runner_table[live_fixture::runner_of(0, 12)];
  extra.ekiden01_section[extra.grade - 1] = 0;
  extra.best_5000 = 800;
  univ_runner_table[live_fixture::runner_of(7, 0)].best_5000 = 800;
  const entries_form f = entries_live_form(&univ_runner::ekiden01_section);
  entries_section = 0;
  struct {
    int page;
    int first, second, last;  // slots at rows 0, 1 and 21
  } cases[] = {
      {0, 0, 12, 19 * 40},                    // university order; the same university in slot order
      {1, 12, 7 * 40, 19 * 40},               // the two 800s in slot order
      {2, 0, 12, 2 * 40 + 11},                // 59940 (no time) last
      {3, 0, 12, 19 * 40},
  };
  for (const auto& c : cases) {
    entries_page = c.page;
    ASSERT_EQ(entries_rank(f), 22) << c.page;
    EXPECT_EQ(sort_idx[0], c.first) << c.page;
    EXPECT_EQ(sort_idx[1], c.second) << c.page;
    EXPECT_EQ(sort_idx[21], c.last) << c.page;
    EXPECT_EQ(sort_key[22], 360001) << c.page;  // everyone else after them
  }
  // A race with fewer sections than the one shown last starts again at 1区.
  entries_section = 9;
  entries_section_clamp(f);
  EXPECT_EQ(entries_section, 9);
  kukansuu = 5;
  entries_section_clamp(f);
  EXPECT_EQ(entries_section, 0);
}

// ---- one university's relay summary -------------------------------------------------------------

// The small finished race of the live view fixture, as last.dat gives it back.
void load_fixture_as_previous() {
  live_fixture::fill_race();
  std::memcpy(last_univ_table, univ_table, sizeof univ_table);
  std::memcpy(last_univ_runner_table, univ_runner_table, sizeof univ_runner_table);
  last_kukansuu = kukansuu;
  std::copy(std::begin(kukan_len), std::end(kukan_len), last_kukan_len);
  last_year = 3;
}

TEST(SchoolSummary, PassingPlacesFromTheSplitsEndAtTheOverallPlace) {
  load_fixture_as_previous();
  // University 6 loses ten seconds in 3区: passed by 7 there, it is back ahead of 7 at the finish.
  last_univ_table[6].split[2][0] += 10;
  const univ_runner& r6 = last_univ_runner_table[live_fixture::runner_of(6, 2)];
  last_univ_runner_table[live_fixture::runner_of(6, 2)].split[r6.grade - 1][0] += 10;
  for (int u : {0, 4, 6, 19}) {
    school_summary s;
    ASSERT_TRUE(school_relay_summary(1, u, s));
    ASSERT_EQ(s.sections, 10);
    EXPECT_EQ(s.place, s.rows[9].passing_place) << u;
    if (u == 4) {
      EXPECT_EQ(s.place, 4);  // equal to university 3 all the way: index order
      EXPECT_EQ(s.rows[0].section_place, 4);
    }
    if (u == 6) {
      EXPECT_EQ(s.rows[1].passing_place, 6);
      EXPECT_EQ(s.rows[2].passing_place, 7);
      EXPECT_EQ(s.rows[2].section_place, 9);
      EXPECT_EQ(s.place, 6);
    }
  }
  school_summary s;
  EXPECT_FALSE(school_relay_summary(101, 0, s));  // a qualifier has no passing places
}

}  // namespace

/*
 * Checks the world generation steps against the global tables they fill: the fixed slot layout of
 * university and high-school runners, the reset of race histories, records and seeds, and the
 * ranking and drawing of first-years into schools. The freshman steps run in order: lay out slots
 * and give entry times, rank the first-years, allocate them by draw weight, then check every
 * school's quota. The check gives an empty result on success and otherwise a failure carrying a
 * message and a screen position. The helpers below build the shared state and count first-years
 * per school after allocation.
 */
#include "world/generation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "world/facilities.h"
#include "world_fixture.h"

namespace {

// Slot layout plus made-up entry times, as the runner creation would leave them.
void layout_with_times(uint32_t seed) {
  // Seeding first makes the entry times the same on every run for a given seed.
  seed_rand(seed);
  univ_slots_layout();
  koukou_slots_layout();
  for (auto& r : univ_runner_table) r.enrollment_5000 = 820 + get_rand(120);
  for (auto& r : koukou_runner_table) r.enrollment_1500 = 230 + get_rand(60000) / 1000.0;
  // Every school gets a positive fame, so every draw weight is above zero until a test lowers one.
  for (auto& t : univ_table) t.meisei = 100;
  for (auto& k : koukou_school_table) k.meisei = 1;
  // Rebuilds the facility table that the draw weight reads for its scouting bonus.
  shisetsu_catalogue_build();
}

// Counts grade-1 runners by the university they belong to after allocation, which may differ from
// their layout school.
std::vector<int> univ_freshman_counts() {
  std::vector<int> count(univ_count, 0);
  for (const auto& r : univ_runner_table)
    if (r.grade == 1) ++count[static_cast<size_t>(r.univ)];
  return count;
}

std::vector<int> koukou_freshman_counts() {
  std::vector<int> count(koukou_count, 0);
  for (const auto& r : koukou_runner_table)
    if (r.grade == 1) ++count[static_cast<size_t>(r.koukou)];
  return count;
}

// University slots come 400 per grade from the fourth year down, with school = slot mod 40: slot
// 1199 is grade 4 - 1199 / 400 = 2, school 39. High-school slots come 8705 = 1741 × 5 per grade
// from the third year, so slot 26114 is grade 1, school 26114 mod 1741 = 1740. Serial ids equal
// the slot, and the next free id is 1600.
TEST(WorldLayout, SlotsHoldTheirGradeAndSchool) {
  univ_slots_layout();
  koukou_slots_layout();
  struct { int slot, grade, univ; } univ_cases[] = {{0, 4, 0}, {399, 4, 39}, {400, 3, 0}, {1199, 2, 39}, {1599, 1, 39}};
  for (const auto& c : univ_cases) {
    EXPECT_EQ(univ_runner_table[c.slot].grade, c.grade);
    EXPECT_EQ(univ_runner_table[c.slot].univ, c.univ);
    EXPECT_EQ(univ_runner_table[c.slot].serial_id, c.slot);
  }
  EXPECT_EQ(serial_id_next, 1600);
  struct { int slot, grade, koukou; } koukou_cases[] = {{0, 3, 0}, {8704, 3, 1740}, {8705, 2, 0}, {17410, 1, 0}, {26114, 1, 1740}};
  for (const auto& c : koukou_cases) {
    EXPECT_EQ(koukou_runner_table[c.slot].grade, c.grade);
    EXPECT_EQ(koukou_runner_table[c.slot].koukou, c.koukou);
  }
  EXPECT_EQ(univ_table[17].target_place, 9);
  EXPECT_EQ(koukou_school_table[1700].target_place, 7);
}

// Non-default values are written first so the resets are seen to overwrite them rather than find
// them already cleared.
TEST(WorldReset, HistoriesRecordsAndSeedsStartEmpty) {
  univ_table[3].race_history[4].place[99] = 2;
  univ_table[3].section_records[2].name[19][0] = 'x';
  kiroku_half_top10_runner[9][3] = 'x';
  koukou_school_table[1740].track_records[2].runner_name[0] = 'x';
  tiku_table[10].history_names[99][0] = 'x';
  koukou_rekidai_top10.team_record[1].koukou_name[0] = 'x';
  univ_records_reset();
  koukou_records_reset();

  const auto& u = univ_table[3];
  EXPECT_EQ(u.race_history[4].place[99], -1);
  EXPECT_EQ(u.race_history[0].total_time[0], 360001);
  EXPECT_EQ(u.race_counts[2][2], 98);
  EXPECT_EQ(u.section_records[2].name[19][0], 0);
  EXPECT_EQ(u.section_records[0].time[5], 59940);
  EXPECT_EQ(u.first_year_section_records[1].time[19], 59940);
  EXPECT_EQ(u.school_records[2].time, 59940);
  EXPECT_EQ(u.split[19][299], 360001);
  EXPECT_EQ(kiroku_half_top10_runner[9][3], 0);
  EXPECT_EQ(kiroku_10000_top10_time[9], 59940);
  EXPECT_EQ(kiroku_ekiden11_team_time, 360001);
  EXPECT_EQ(kiroku_ekiden10_section_top10_time[19][9], 59940);
  EXPECT_EQ(kiroku_ekiden01_section_first_year_time[0], 360001);

  const auto& k = koukou_school_table[1740];
  EXPECT_EQ(k.race_counts[0][2], 98);
  EXPECT_EQ(k.race_counts[3][2], 998);
  EXPECT_EQ(k.race_history[3].time[99], 360001);
  EXPECT_EQ(k.track_records[2].runner_name[0], 0);
  EXPECT_EQ(k.track_records[1].time, 59940);
  EXPECT_EQ(k.split[0][0], 360001);
  const auto& a = tiku_table[10];
  EXPECT_EQ(a.history_names[99][0], 0);
  EXPECT_EQ(a.history_place[0], -1);
  EXPECT_EQ(a.history_counters[1], 98);
  EXPECT_EQ(a.history_counters[3], 998);
  EXPECT_EQ(todoufuken_table[46].section_records[2].time[19], 59940);
  EXPECT_EQ(todoufuken_table[0].best_total_time[2], 360001);
  EXPECT_EQ(koukou_rekidai_top10.track_top10[2].time[9], 59940);
  EXPECT_EQ(koukou_rekidai_top10.section_top10[1].time[19][9], 59940);
  EXPECT_EQ(koukou_rekidai_top10.team_record[1].time, 360001);
  EXPECT_EQ(koukou_rekidai_top10.team_record[1].koukou_name[0], 0);

  // The reset also sets the seeds: each university's New Year seed matches its qualification flag,
  // universities 0 to 9 hold it, and eight hold the other seed.
  std::vector<int> seeds01, seeds11;
  for (int i = 0; i < univ_count; ++i) {
    EXPECT_EQ(univ_table[i].seed_ekiden01, univ_table[i].qualified_ekiden10);
    if (univ_table[i].seed_ekiden01) seeds01.push_back(i);
    if (univ_table[i].seed_ekiden11) seeds11.push_back(i);
  }
  EXPECT_EQ(seeds01, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(seeds11, (std::vector<int>{0, 1, 2, 4, 7, 9, 12, 23}));
}

// Slots 1250 and 1300 are both first-years (slots 1200 to 1599) with the same best time, so the
// lower slot ranks first.
TEST(WorldFreshmen, RankingPutsFirstYearsFirstFastestFirstTiesBySlot) {
  layout_with_times(3);
  univ_runner_table[1300].enrollment_5000 = 700;
  univ_runner_table[1250].enrollment_5000 = 700;
  univ_runner_table[5].enrollment_5000 = 600;  // fourth-year: ranked with 360001
  univ_freshmen_rank();
  EXPECT_EQ(sort_idx[0], 1250);
  EXPECT_EQ(sort_idx[1], 1300);
  for (int k = 0; k < 400; ++k) EXPECT_EQ(univ_runner_table[sort_idx[k]].grade, 1);
  for (int k = 1; k < 1600; ++k) EXPECT_LE(sort_key[k - 1], sort_key[k]);
  EXPECT_EQ(sort_idx[400], 0);  // the others follow in slot order
  EXPECT_EQ(sort_key[1599], 360001);

  koukou_freshmen_rank();
  // All 8705 high-school first-years fill the front of the order, and slot 0 leads the rest.
  for (int k = 0; k < 8705; ++k) EXPECT_EQ(koukou_runner_table[koukou_runner_sort_idx[k]].grade, 1);
  EXPECT_EQ(koukou_runner_sort_idx[8705], 0);
}

TEST(WorldFreshmen, DrawWeightAddsTheScoutingBonus) {
  shisetsu_catalogue_build();
  univ_table[2].meisei = 300;
  // With fame 300 and argument 1000, the bonus without any scouting facility is 1000 / 20 = 50.
  EXPECT_EQ(univ_alloc_weight(2, 1000), 300 + 50);
  shisetsu_table[shisetsu::luxury_dorm].owned[2] = 1;  // scouting 10: twice the bonus
  EXPECT_EQ(univ_alloc_weight(2, 1000), 300 + 100);
  shisetsu_table[shisetsu::sports_admission].owned[2] = 1;  // 11: trunc(2.1 x 1000 / 20)
  EXPECT_EQ(univ_alloc_weight(2, 1000), 300 + 105);
}

// 400 university first-years over 40 schools give 10 each, and 8705 high-school first-years over
// 1741 schools give 5 each; the check returns nothing when every quota is met.
TEST(WorldFreshmen, EverySchoolGetsItsFirstYearsWhenAllWeightsArePositive) {
  layout_with_times(5);
  univ_freshmen_rank();
  univ_freshmen_allocate();
  EXPECT_EQ(univ_freshman_counts(), std::vector<int>(univ_count, 10));
  EXPECT_FALSE(univ_freshmen_check());

  koukou_freshmen_rank();
  koukou_freshmen_allocate();
  EXPECT_EQ(koukou_freshman_counts(), std::vector<int>(koukou_count, 5));
  EXPECT_FALSE(koukou_freshmen_check());
}

// With every fame at 0 nobody is drawn, so each first-year slot i stays with its layout school i
// mod 40 and the check still passes.
TEST(WorldFreshmen, WithoutAnyFameNobodyMoves) {
  layout_with_times(6);
  for (auto& t : univ_table) t.meisei = 0;
  univ_freshmen_rank();
  univ_freshmen_allocate();
  for (int i = 1200; i < 1600; ++i) EXPECT_EQ(univ_runner_table[i].univ, i % 40);
  EXPECT_FALSE(univ_freshmen_check());
}

using world_freshmen_tree = world_tree_test;

// One school at fame 0 draws nobody while the rest draw, so it ends below its quota of 10; the
// check then names it with its count, to be shown at x 0, y 150.
TEST_F(world_freshmen_tree, AZeroFameSchoolMakesTheCheckFail) {
  layout_with_times(8);
  for (auto& t : univ_table) t.meisei = 19;  // below 20: no scouting bonus
  univ_table[0].meisei = 0;
  univ_freshmen_rank();
  univ_freshmen_allocate();
  int zero_count = univ_freshman_counts()[0];
  EXPECT_LT(zero_count, 10);
  auto failure = univ_freshmen_check();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "新入生の割振りに失敗、" + field_text(univ_table[0].name) + "大学割振り人数" +
                                  std::to_string(zero_count) + " Hit Any Key");
  EXPECT_EQ(failure->x, 0);
  EXPECT_EQ(failure->y, 150);

  // The same for high schools, whose quota is 5.
  koukou_school_table[0].meisei = 0;
  koukou_freshmen_rank();
  koukou_freshmen_allocate();
  int koukou_zero = koukou_freshman_counts()[0];
  EXPECT_LT(koukou_zero, 5);
  failure = koukou_freshmen_check();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "高校新入生の割振りに失敗、" + field_text(koukou_school_table[0].name) +
                                  "高校割振り人数" + std::to_string(koukou_zero) + " Hit Any Key");
}

// Fame below zero keeps a school out of the draw: among the 400 best-ranked runners, all
// first-years, any left at university 1 sits in one of its own slots, slot mod 40 = 1.
TEST(WorldFreshmen, NegativeFameIsNeverDrawn) {
  layout_with_times(9);
  univ_table[1].meisei = -500;
  univ_freshmen_rank();
  univ_freshmen_allocate();
  // University 1 keeps only the slowest first-years of its own slots.
  std::vector<int> count = univ_freshman_counts();
  EXPECT_LT(count[1], 10);
  for (int i = 0; i < 400; ++i) {
    int r = sort_idx[i];
    if (univ_runner_table[r].univ == 1) {
      EXPECT_EQ(r % 40, 1);
    }
  }
}

}  // namespace

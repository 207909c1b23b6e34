/*
 * Checks spurt_table against its expected shape and checks that spurt_nebari_assign uses it. The
 * shape is covered by value counts, the minimum, maximum, mean and median of each block of 100
 * entries, the first and last 20 entries, and where the 99s and 1s sit. The fixture seeds the
 * random source and gives each university runner a grade by slot and a drawn entry time. The
 * assignment must give each runner the table entry at its entry-time rank, draw nebari inside its
 * grade's band and leave the other stored figures alone.
 */
#include "world/spurt_nebari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"

namespace {

TEST(SpurtTable, MeetsEveryRowOfItsShape) {
  std::vector<int> count(100, 0);
  for (int v : spurt_table) {
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 99);
    ++count[static_cast<size_t>(v)];
  }
  // 32 ones plus 16 of each value from 2 to 99 make 1600 entries, the 16 blocks of 100 checked
  // below.
  EXPECT_EQ(count[1], 32);
  for (int v = 2; v <= 99; ++v) EXPECT_EQ(count[static_cast<size_t>(v)], 16) << v;

  struct band_row {
    int min, max;
    double mean, median;
  } bands[16] = {{84, 99, 94.5, 96},  {50, 98, 85.3, 87},  {26, 99, 78.2, 80},   {25, 97, 71.8, 74},
                 {2, 99, 63.5, 69},   {1, 96, 58.3, 61},   {8, 94, 52.8, 53},    {8, 90, 51.2, 49},
                 {1, 98, 43.1, 42},   {1, 89, 38.4, 38},   {1, 94, 32.0, 26},    {1, 81, 31.7, 28.5},
                 {1, 74, 25.4, 19},   {1, 88, 24.9, 17},   {1, 88, 21.9, 14},    {1, 88, 19.2, 12}};
  for (int b = 0; b < 16; ++b) {
    std::vector<int> v(spurt_table + 100 * b, spurt_table + 100 * b + 100);
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (int x : v) sum += x;
    EXPECT_EQ(v.front(), bands[b].min) << "band " << b;
    EXPECT_EQ(v.back(), bands[b].max) << "band " << b;
    // The 0.049 tolerance requires the block mean to round to the listed one-decimal figure.
    EXPECT_NEAR(sum / 100, bands[b].mean, 0.049) << "band " << b;
    // With 100 sorted values, the median is the average of the 50th and 51st.
    EXPECT_EQ((v[49] + v[50]) / 2.0, bands[b].median) << "band " << b;
  }

  const int head[] = {99, 98, 99, 99, 97, 99, 99, 98, 99, 97, 99, 98, 98, 98, 99, 97, 97, 99, 99, 98};
  const int tail[] = {57, 33, 3, 57, 11, 11, 50, 10, 26, 26, 3, 2, 3, 3, 1, 11, 33, 3, 1, 2};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), spurt_table));
  // Offset 1580 starts the last 20 entries.
  EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), spurt_table + 1580));

  std::vector<int> nines, ones;
  for (int p = 0; p < spurt_table_size; ++p) {
    if (spurt_table[p] == 99) nines.push_back(p);
    if (spurt_table[p] == 1) ones.push_back(p);
  }
  EXPECT_EQ(nines, (std::vector<int>{0, 2, 3, 5, 6, 8, 10, 14, 17, 18, 29, 45, 65, 82, 280, 428}));
  EXPECT_EQ(ones.front(), 561);
  // Half of the 32 ones lie in the last block, positions 1400 to 1599.
  EXPECT_EQ(std::count_if(ones.begin(), ones.end(), [](int p) { return p >= 1400; }), 16);
}

class spurt_nebari : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_rand(11);
    for (int i = 0; i < univ_runner_count; ++i) {
      auto& r = univ_runner_table[i];
      // Slots 0–399 get grade 4, 400–799 grade 3, down to 1200–1599 with grade 1.
      r.grade = 4 - i / 400;
      r.enrollment_5000 = 800 + get_rand(200);
      r.theoretical_5000 = 4321;
      r.speed = 3;
    }
  }
};

TEST_F(spurt_nebari, SpurtFollowsTheEntryTimeAndNebariTheGrade) {
  // Ties at both ends: the lower slot takes the lower place.
  for (int i : {7, 900}) univ_runner_table[i].enrollment_5000 = 700;
  for (int i : {33, 1500}) univ_runner_table[i].enrollment_5000 = 1100;
  spurt_nebari_assign();

  std::vector<int> count(100, 0);
  for (const auto& r : univ_runner_table) ++count[static_cast<size_t>(r.spurt)];
  EXPECT_EQ(count[1], 32);
  for (int v = 2; v <= 99; ++v) EXPECT_EQ(count[static_cast<size_t>(v)], 16);

  // The two 700s tie for the fastest entry time and take positions 0 and 1, the lower slot first;
  // the 1100s take 1598 and 1599.
  EXPECT_EQ(univ_runner_table[7].spurt, spurt_table[0]);
  EXPECT_EQ(univ_runner_table[900].spurt, spurt_table[1]);
  EXPECT_EQ(univ_runner_table[33].spurt, spurt_table[1598]);
  EXPECT_EQ(univ_runner_table[1500].spurt, spurt_table[1599]);
  EXPECT_EQ(univ_runner_table[7].spurt, 99);
  // By the head and tail arrays, position 0 holds 99 and position 1599 holds 2.
  EXPECT_EQ(univ_runner_table[1500].spurt, 2);

  for (const auto& r : univ_runner_table) {
    EXPECT_EQ(r.theoretical_5000, 4321);  // the stored figures are not recomputed
    EXPECT_EQ(r.speed, 3);
  }
}

// Each grade's nebari band is met exactly: over enough draws both of its ends come up and
// nothing falls outside, so a band narrowed or shifted by one fails.
TEST_F(spurt_nebari, NebariFillsEachGradesWholeBand) {
  // Bands are indexed by grade, with index 0 unused: grade 1 gets 1–40, grade 2 gets 20–59, grade
  // 3 gets 50–99 and grade 4 gets 60–99.
  const int lo[] = {0, 1, 20, 50, 60};
  const int hi[] = {0, 40, 59, 99, 99};
  // The lows start at 99 and the highs at 0, so the first draw of a grade replaces both.
  int seen_lo[5] = {0, 99, 99, 99, 99}, seen_hi[5] = {};
  // Five seeds over 400 runners a grade give 2000 draws per band, enough for both ends to come up.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    seed_rand(seed);
    spurt_nebari_assign();
    for (const auto& r : univ_runner_table) {
      seen_lo[r.grade] = std::min<int>(seen_lo[r.grade], r.nebari);
      seen_hi[r.grade] = std::max<int>(seen_hi[r.grade], r.nebari);
    }
  }
  for (int g = 1; g <= 4; ++g) {
    EXPECT_EQ(seen_lo[g], lo[g]) << "grade " << g;
    EXPECT_EQ(seen_hi[g], hi[g]) << "grade " << g;
  }
}

}  // namespace

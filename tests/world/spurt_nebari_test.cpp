#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "world/spurt_nebari.h"

TEST(SpurtTable, HasItsShape) {
  std::map<int, int> count;
  for (int v : spurt_table) ++count[v];
  EXPECT_EQ(count[1], 32);
  for (int v = 2; v <= 99; ++v) EXPECT_EQ(count[v], 16) << v;
  EXPECT_EQ(count.size(), 99u);

  // Per hundred places: min, max, mean, median.
  const double bands[16][4] = {
      {84, 99, 94.5, 96}, {50, 98, 85.3, 87}, {26, 99, 78.2, 80}, {25, 97, 71.8, 74},
      {2, 99, 63.5, 69},  {1, 96, 58.3, 61},  {8, 94, 52.8, 53},  {8, 90, 51.2, 49},
      {1, 98, 43.1, 42},  {1, 89, 38.4, 38},  {1, 94, 32.0, 26},  {1, 81, 31.7, 28.5},
      {1, 74, 25.4, 19},  {1, 88, 24.9, 17},  {1, 88, 21.9, 14},  {1, 88, 19.2, 12},
  };
  for (int b = 0; b < 16; ++b) {
    std::vector<int> v(spurt_table + 100 * b, spurt_table + 100 * b + 100);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v.front(), bands[b][0]) << "band " << b;
    EXPECT_EQ(v.back(), bands[b][1]) << "band " << b;
    EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0) / 100.0, bands[b][2], 0.05) << "band " << b;
    EXPECT_EQ((v[49] + v[50]) / 2.0, bands[b][3]) << "band " << b;
  }

  const int first[20] = {99, 98, 99, 99, 97, 99, 99, 98, 99, 97, 99, 98, 98, 98, 99, 97, 97, 99, 99, 98};
  const int last[20] = {57, 33, 3, 57, 11, 11, 50, 10, 26, 26, 3, 2, 3, 3, 1, 11, 33, 3, 1, 2};
  EXPECT_TRUE(std::equal(first, first + 20, spurt_table));
  EXPECT_TRUE(std::equal(last, last + 20, spurt_table + 1580));

  std::vector<int> at99, at1;
  for (int p = 0; p < univ_runner_count; ++p) {
    if (spurt_table[p] == 99) at99.push_back(p);
    if (spurt_table[p] == 1) at1.push_back(p);
  }
  EXPECT_EQ(at99, (std::vector<int>{0, 2, 3, 5, 6, 8, 10, 14, 17, 18, 29, 45, 65, 82, 280, 428}));
  EXPECT_GE(at1.front(), 561);
  EXPECT_EQ(std::count_if(at1.begin(), at1.end(), [](int p) { return p >= 1400; }), 16);
}

TEST(SpurtNebari, SpurtByEntryTimeAndNebariByGrade) {
  // Times fall with the slot, so the last slot is the fastest; slots 10 and 11 tie for the
  // slowest time, slots 1598 and 1599 for the fastest.
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].enrollment_5000 = 900 - i / 2;
    univ_runner_table[i].grade = i % 4 + 1;
    univ_runner_table[i].nebari = 0;
  }
  univ_runner_table[10].enrollment_5000 = univ_runner_table[11].enrollment_5000 = 2000;
  seed_rand(5);
  spurt_nebari_assign();

  EXPECT_EQ(univ_runner_table[1598].spurt, spurt_table[0]);  // lower slot of the fastest pair
  EXPECT_EQ(univ_runner_table[1599].spurt, spurt_table[1]);
  EXPECT_EQ(univ_runner_table[10].spurt, spurt_table[1598]);
  EXPECT_EQ(univ_runner_table[11].spurt, 2);  // the higher slot of the slowest pair is last
  EXPECT_EQ(sort_idx[0], 1598);
  EXPECT_EQ(sort_key[1599], 2000.0);

  std::map<int, int> count;
  const int band[5][2] = {{0, 0}, {1, 40}, {20, 59}, {50, 99}, {60, 99}};
  for (const univ_runner& r : univ_runner_table) {
    ++count[r.spurt];
    EXPECT_GE(r.nebari, band[r.grade][0]);
    EXPECT_LE(r.nebari, band[r.grade][1]);
  }
  EXPECT_EQ(count[1], 32);
  EXPECT_EQ(count[50], 16);
}

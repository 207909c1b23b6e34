#include "season/koukou_rankings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "core/sort_buffers.h"

namespace {

// 1,741 schools in prefecture s % 47; runner i belongs to school i % 1741 (15 each, spread over
// the table) and is its (i / 1741)-th runner.
class KoukouRankings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int s = 0; s < koukou_count; ++s) {
      koukou_team& t = koukou_school_table[s];
      t.todoufuken = s % todoufuken_count;
      t.meisei = s % 100;
    }
    for (int i = 0; i < koukou_runner_count; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      r.koukou = school_of(i);
      r.best_1500 = 240 + (i * 37) % 101;
      r.best_5000 = 900 + nth_of(i) + school_of(i) * 0.001;
      r.best_10000 = 59940;
    }
  }
  static int school_of(int i) { return i % koukou_count; }
  static int nth_of(int i) { return i / koukou_count; }
  static koukou_team& school(int s) { return koukou_school_table[s]; }

  // Every national place 0..1740 once; within each prefecture 0..n-1 once, in national order.
  template <typename National, typename Prefectural>
  static void expect_consistent_places(National national, Prefectural prefectural) {
    std::vector<int> by_place(koukou_count, -1);
    for (int s = 0; s < koukou_count; ++s) {
      int p = national(school(s));
      ASSERT_GE(p, 0);
      ASSERT_LT(p, koukou_count);
      ASSERT_EQ(by_place[p], -1) << "place " << p << " held twice";
      by_place[p] = s;
    }
    int counter[todoufuken_count] = {};
    for (int p = 0; p < koukou_count; ++p) {
      const koukou_team& t = school(by_place[p]);
      ASSERT_EQ(prefectural(t), counter[t.todoufuken]++) << "school " << by_place[p];
    }
  }
};

}  // namespace

TEST_F(KoukouRankings, FamePlacesWithTies) {
  school(10).meisei = school(57).meisei = 100000;  // both in prefecture 10
  school(4).meisei = 100000 + 1;
  koukou_rankings_update();
  expect_consistent_places([](const koukou_team& t) { return t.meisei_place_zenkoku; },
                           [](const koukou_team& t) { return t.meisei_place_todoufuken; });
  EXPECT_EQ(school(4).meisei_place_zenkoku, 0);
  EXPECT_EQ(school(10).meisei_place_zenkoku, 1) << "equal fame: the lower index first";
  EXPECT_EQ(school(57).meisei_place_zenkoku, 2);
  EXPECT_EQ(school(10).meisei_place_todoufuken, 0);
  EXPECT_EQ(school(57).meisei_place_todoufuken, 1);
  // Places follow fame, ties by index.
  std::vector<int> order(koukou_count);
  for (int s = 0; s < koukou_count; ++s) order[school(s).meisei_place_zenkoku] = s;
  for (int p = 1; p < koukou_count; ++p) {
    const koukou_team &a = school(order[p - 1]), &b = school(order[p]);
    ASSERT_TRUE(a.meisei > b.meisei || (a.meisei == b.meisei && order[p - 1] < order[p])) << p;
  }
  // The spring relay takes exactly 150 schools below place 150.
  int famous = 0;
  for (int s = 0; s < koukou_count; ++s) famous += school(s).meisei_place_zenkoku < 150;
  EXPECT_EQ(famous, 150);
}

TEST_F(KoukouRankings, SevenBestMeans) {
  // School 500 has only six 5000 m times, the fastest in the nation; the seventh counts as 59940.
  for (int n = 0; n < 15; ++n) koukou_runner_table[n * koukou_count + 500].best_5000 = n < 6 ? 800 : 59940;
  school(3).todoufuken = 47;  // no such prefecture
  koukou_rankings_update();
  for (int d = 0; d < 3; ++d) EXPECT_EQ(school(3).best7_rank_todoufuken[d], -1) << d;
  EXPECT_EQ(school(3).meisei_place_todoufuken, -1);

  // 5000 m: the schools in index order, school 500 last behind every school with seven times.
  EXPECT_EQ(school(500).best7_rank_zenkoku[1], koukou_count - 1);
  EXPECT_EQ(school(500).best7_avg[1], (6 * 800 + 59940) / 7);
  EXPECT_EQ(school(499).best7_rank_zenkoku[1], 499);
  EXPECT_EQ(school(501).best7_rank_zenkoku[1], 500);
  EXPECT_EQ(school(1740).best7_avg[1], static_cast<int>((7 * 900 + 21 + 7 * 1.74) / 7));
  EXPECT_EQ(school(0).best7_avg[1], 903);  // 900..906
  EXPECT_EQ(school(500 + 47).best7_rank_todoufuken[1], 500 / 47) << "500 left its prefecture's list";

  // 1500 m: the mean of each school's seven fastest of fifteen.
  for (int s : {0, 1, 777, 1740}) {
    std::vector<double> times;
    for (int n = 0; n < 15; ++n) times.push_back(koukou_runner_table[n * koukou_count + s].best_1500);
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (int n = 0; n < 7; ++n) sum += times[n];
    EXPECT_EQ(school(s).best7_avg[0], static_cast<int>(sum / 7)) << s;
  }

  // 10000 m: nobody has a time, so every mean is 59940 and the places follow the index.
  for (int s = 0; s < koukou_count; ++s) {
    ASSERT_EQ(school(s).best7_avg[2], 59940);
    ASSERT_EQ(school(s).best7_rank_zenkoku[2], s);
    ASSERT_EQ(team_finish_order[s], s);
  }
  EXPECT_EQ(school(100).best7_rank_todoufuken[2], 100 / 47);
  for (int i = 0; i < koukou_runner_count; ++i) ASSERT_EQ(koukou_runner_sort_idx[i], i);
}

TEST_F(KoukouRankings, PlacesAreConsistentAtEveryDistance) {
  for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_table[i].best_10000 = 1800 + (i * 53) % 400;
  koukou_rankings_update();
  for (int d = 0; d < 3; ++d)
    expect_consistent_places([d](const koukou_team& t) { return t.best7_rank_zenkoku[d]; },
                             [d](const koukou_team& t) { return t.best7_rank_todoufuken[d]; });
  // Afterwards the runners stand in order of their 10000 m, ties by slot.
  for (int p = 1; p < koukou_runner_count; ++p) {
    const koukou_runner &a = koukou_runner_table[koukou_runner_sort_idx[p - 1]],
                       &b = koukou_runner_table[koukou_runner_sort_idx[p]];
    ASSERT_TRUE(a.best_10000 < b.best_10000 ||
                (a.best_10000 == b.best_10000 && koukou_runner_sort_idx[p - 1] < koukou_runner_sort_idx[p]));
  }
  // ... and the schools in order of their 10000 m sums.
  for (int p = 1; p < koukou_count; ++p)
    ASSERT_LE(school(team_finish_order[p - 1]).best7_avg[2], school(team_finish_order[p]).best7_avg[2]);
}

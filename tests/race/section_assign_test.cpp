#include "race/section_assign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "race/ai_time_model.h"
#include "race/race_state.h"
#include "support/race_world.h"

namespace {

constexpr int school = 5;

// The plain search: every order in lexicographic order, each evaluated from scratch by walking
// the sorted lists, the first strictly smaller total kept. The walk reads each section's list
// with the other schools' runners taken out (they are never placed), which keeps it fast enough
// to run often; the order and the sums are exactly the plain ones.
section_search_result plain_search(int u) {
  std::vector<int> mine, listed[10];
  for (int i = 0; i < univ_runner_count; ++i)
    if (univ_runner_table[i].univ == u) mine.push_back(i);
  for (int s = 0; s < 10; ++s)
    for (int p = 0; p < univ_runner_count; ++p)
      if (univ_runner_table[ai_section_sorted[s][p]].univ == u) listed[s].push_back(ai_section_sorted[s][p]);
  section_order o{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  section_search_result best{o, 0, true};
  bool first = true;
  do {
    for (int i : mine) ai_section_assign[i] = -1;
    double total = 0;
    for (int s : o)
      for (int r : listed[s]) {
        if (ai_section_assign[r] != -1) continue;
        ai_section_assign[r] = s;
        total += ai_section_time[s][r];
        break;
      }
    if (first || total < best.total) best = {o, total, true};
    first = false;
  } while (std::next_permutation(o.begin(), o.end()));
  return best;
}

// A small generator of its own so the cases do not depend on the game's.
struct lcg {
  uint64_t s;
  int below(int n) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((s >> 33) % static_cast<uint64_t>(n));
  }
};

// School 5 has `runners` runners (slots 200..), the rest of the table belongs to other schools.
// Times: `times(s, i)` for the school's runner i on section s; injured runners and everybody
// else 360001, and each section's list sorted as the game sorts it.
template <typename Times>
void tables_fill(int runners, const std::vector<int>& injured, Times times) {
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].univ = i / 40;
    univ_runner_table[i].grade = 1 + i % 4;
  }
  for (int i = 200; i < 240; ++i) univ_runner_table[i].univ = i < 200 + runners ? school : 39;
  for (int i : injured) univ_runner_table[200 + i].injury = 1;
  for (int s = 0; s < 10; ++s) {
    std::vector<int> idx(univ_runner_count);
    for (int k = 0; k < univ_runner_count; ++k) {
      idx[k] = k;
      const univ_runner& r = univ_runner_table[k];
      ai_section_time[s][k] = (r.univ == school && r.injury != 1) ? times(s, k - 200) : 360001.0;
    }
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return ai_section_time[s][a] < ai_section_time[s][b]; });
    for (int k = 0; k < univ_runner_count; ++k) ai_section_sorted[s][k] = idx[k];
  }
}

section_search_result fast_search() {
  return section_order_search(school, [](int) { return true; });
}

void expect_same(const section_search_result& fast, const section_search_result& plain) {
  EXPECT_TRUE(fast.completed);
  EXPECT_EQ(fast.order, plain.order);
  EXPECT_EQ(fast.total, plain.total);
}

// Seeded line-ups: full squads of 10-40 runners, small ones with fewer than ten, coarse times
// (many equal totals), a few injured, and a negative time (the search then prunes nothing).
TEST(SectionAssignAi, FastSearchGivesThePlainSearchsOrder) {
  struct seeded_case {
    uint64_t seed;
    int runners;
    int spread;     // times 3600 + 0..spread
    int injured;    // how many of the first runners are injured
    bool negative;  // runner 0 on 1区 gets -5 s
  };
  const seeded_case cases[] = {
      {1, 10, 1200, 0, false}, {2, 16, 1200, 0, false}, {3, 40, 1200, 2, false},
      {4, 12, 3, 0, false},    {5, 3, 800, 0, false},   {6, 11, 600, 3, false},
      {7, 14, 900, 0, true},   {8, 9, 400, 0, false},   {9, 10, 2, 1, false},
      {10, 25, 5, 0, false},   {11, 20, 1200, 4, false},
  };
  for (const seeded_case& c : cases) {
    SCOPED_TRACE(c.seed);
    lcg g{c.seed};
    std::vector<double> t(10 * 40);
    for (double& v : t) v = 3600 + g.below(c.spread + 1) + (c.spread > 10 ? g.below(1000) / 1000.0 : 0);
    if (c.negative) t[0] = -5;
    std::vector<int> injured;
    for (int i = 0; i < c.injured; ++i) injured.push_back(i);
    tables_fill(c.runners, injured, [&](int s, int i) { return t[s * 40 + i]; });
    expect_same(fast_search(), plain_search(school));
  }
}

TEST(SectionAssignAi, TiesKeepTheEarliestOrder) {
  // Every runner equal everywhere: every order gives the same total, 0..9 stays the best.
  tables_fill(12, {}, [](int, int) { return 4000.0; });
  const section_search_result all_equal = fast_search();
  EXPECT_EQ(all_equal.order, (section_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(all_equal.total, 40000.0);
  // Runner i is best on section i but runner 0 is also best on 1区 and 2区 alike: orders that put
  // 2区 before 1区 cost the same as their mirror, and the earliest of the equals wins.
  tables_fill(11, {}, [](int s, int i) {
    if (i == 0 && s <= 1) return 3000.0;
    if (i == s) return 3500.0;
    return 4000.0 + i;
  });
  expect_same(fast_search(), plain_search(school));
}

TEST(SectionAssignAi, InjuredRunnersOnlyWhenThereAreNotEnoughOthers) {
  // Eleven runners, two injured (the fastest): the nine others and one injured runner, who adds
  // 360001; the injured runner is the first by index in the section's list.
  tables_fill(11, {0, 1}, [](int s, int i) { return 3000.0 + 10 * i + s; });
  const section_search_result found = fast_search();
  expect_same(found, plain_search(school));
  EXPECT_GE(found.total, 360001.0);
  const double total = section_order_total(school, found.order);
  EXPECT_EQ(total, found.total);
  int used_injured = 0, used = 0;
  for (int i = 200; i < 211; ++i)
    if (ai_section_assign[i] != -1) {
      ++used;
      used_injured += univ_runner_table[i].injury;
    }
  EXPECT_EQ(used, 10);
  EXPECT_EQ(used_injured, 1);
  EXPECT_NE(ai_section_assign[200], -1);  // the lower index of the two injured
}

// The whole AI way through the predictor: a hand-made network whose time grows with uphill alone,
// equal on every section, so every order ties, 0..9 stays the best and section s takes the
// uninjured runner with the s-th lowest uphill. The progress runs from 0 to 3,600,000.
TEST(SectionAssignAi, PlacesTheSchoolFromThePredictor) {
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  race_world_uphill_predictor(0.25);
  const int uphill[12] = {50, 5, 70, 20, 90, 10, 30, 60, 40, 80, 99, 95};
  for (int i = 0; i < 12; ++i) {
    univ_runner& r = univ_runner_table[320 + i];
    r.univ = 8;
    r.grade = 1 + i % 4;
    r.uphill = uphill[i];
    for (int& e : r.ekiden01_section) e = 3;  // hand-made entries are replaced
  }
  univ_runner_table[321].injury = 1;  // the best, but ten others are fit
  std::vector<int> shown;
  section_order best;
  ASSERT_TRUE(section_assign_ai(8, [&](int n) { return shown.push_back(n), true; }, &best));
  EXPECT_EQ(best, (section_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 3600000);
  auto entry = [](int i) { return univ_runner_table[320 + i].ekiden01_section[univ_runner_table[320 + i].grade - 1]; };
  const int want[12] = {4, -1, 6, 1, 8, 0, 2, 5, 3, 7, -1, 9};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(entry(i), want[i]) << i;
  // Stopped by the progress: the school's entries are left cleared.
  ASSERT_FALSE(section_assign_ai(8, [](int n) { return n < 100000; }));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(entry(i), -1);
  ai_time_model_load_weights();
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
}

}  // namespace

// The freshman lottery and the pieces of the school-year intake around it: caps, zero totals,
// the scouting bonus, ties, the checks, the affiliated exchange, the offers and the fame the
// player's high school draws from his university.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/freshman_allocation.h"
#include "season/school_year.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "world/generation.h"

namespace {

// Every slot of the new game's layout, first-years at their slot's school, fame 100 / 1, no
// facilities, names "U<u>" and "K<k>".
void layout(uint32_t seed) {
  seed_rand(seed);
  univ_slots_layout();
  koukou_slots_layout();
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].enrollment_5000 = 820 + get_rand(120);
    univ_runner_koukou_career[i].koukou = -1;
  }
  for (auto& r : koukou_runner_table) r.enrollment_1500 = 230 + get_rand(60000) / 1000.0;
  for (int u = 0; u < univ_count; ++u) {
    univ_table[u].meisei = 100;
    set_field_text(univ_table[u].name, "U" + std::to_string(u));
  }
  for (int k = 0; k < koukou_count; ++k) {
    koukou_school_table[k].meisei = 1;
    set_field_text(koukou_school_table[k].name, "K" + std::to_string(k));
  }
  std::memset(shisetsu_table, 0, sizeof shisetsu_table);
}

std::vector<int> counts(const std::vector<int32_t>& places, int schools) {
  std::vector<int> n(static_cast<size_t>(schools), 0);
  for (int32_t p : places)
    if (p >= 0) ++n[static_cast<size_t>(p)];
  return n;
}

TEST(FreshmanDraw, CapsAndZeroTotals) {
  const struct {
    std::vector<int64_t> weight;
    int cap, draws;
    std::vector<int> expected;
    int unplaced;  // the last draws, which find a total of 0
  } cases[] = {
      {{1, 1, 1}, 2, 6, {2, 2, 2}, 0},
      {{5, 0, 3}, 1, 3, {1, 0, 1}, 1},
      {{-4, 2}, 3, 4, {0, 3}, 1},
      {{0, 0}, 5, 3, {0, 0}, 3},
      {{3000000000LL, 3000000000LL}, 1, 2, {1, 1}, 0},  // a total past 32 bits
  };
  for (const auto& c : cases) {
    seed_rand(3);
    std::vector<int32_t> places = weighted_draw_places(c.weight, c.cap, c.draws);
    EXPECT_EQ(counts(places, static_cast<int>(c.weight.size())), c.expected);
    for (int k = 0; k < c.draws; ++k) EXPECT_EQ(places[static_cast<size_t>(k)] < 0, k >= c.draws - c.unplaced) << k;
  }
  // A total of 0 draws nothing: the generator stands where it stood.
  seed_rand(11);
  const int next = get_rand(1000);
  seed_rand(11);
  weighted_draw_places({0, 0, 0}, 5, 4);
  EXPECT_EQ(get_rand(1000), next);
}

TEST(FreshmanDraw, ScoutingBonus) {
  layout(1);
  univ_table[4].meisei = 123;
  EXPECT_EQ(univ_alloc_weight(4, 2000), 123 + 100);
  shisetsu_table[0].scout_effect = 20;
  shisetsu_table[7].scout_effect = 10;
  shisetsu_table[0].owned[4] = shisetsu_table[7].owned[4] = 1;
  EXPECT_EQ(univ_alloc_weight(4, 2000), 123 + 400);  // trunc(4.0 x 2000 / 20)
  EXPECT_EQ(univ_alloc_weight(5, 2000), 100 + 100);
}

// One university with weight, the others none: it takes exactly the 10 fastest, and of two
// first-years tied at the cut the lower slot.
TEST(FreshmanDraw, FastestFirstTiesToTheLowerSlot) {
  layout(2);
  for (auto& t : univ_table) t.meisei = -1000;
  univ_table[7].meisei = 1000;  // -1000 + 1000 / 20 < 0 for the others
  std::vector<int> fastest;
  for (int i = 0; i < 9; ++i) fastest.push_back(1200 + 3 * i);
  for (int s : fastest) univ_runner_table[s].enrollment_5000 = 700;
  univ_runner_table[1299].enrollment_5000 = 701;
  univ_runner_table[1250].enrollment_5000 = 701;
  univ_freshman_allocate();
  EXPECT_EQ(kakutoku_univ_fame[7], 1000);
  fastest.push_back(1250);
  for (int s : fastest) EXPECT_EQ(univ_runner_table[s].univ, 7) << s;
  EXPECT_EQ(univ_runner_table[1299].univ, 1299 % 40) << "the eleventh finds no room and keeps his university";
}

TEST(FreshmanCheck, TotalsFirstThenTheFirstSchoolOff) {
  layout(3);
  EXPECT_FALSE(univ_freshman_check_text());
  EXPECT_FALSE(koukou_freshman_check_text());
  univ_runner_table[1201].univ = 0;  // university 1 one short, university 0 one over
  EXPECT_EQ(univ_freshman_check_text(), "新入生の割振りに失敗、U0大学割振り人数11 Hit Any Key");
  univ_runner_table[1200].univ = 40;  // out of every university: the total is short
  EXPECT_EQ(univ_freshman_check_text(), "新入生の割振りに失敗、合計人数399 Hit Any Key");
  koukou_runner_table[26114].grade = 2;
  EXPECT_EQ(koukou_freshman_check_text(), "高校新入生の割振りに失敗、合計人数8704 Hit Any Key");
  koukou_runner_table[26114].grade = 1;
  koukou_runner_table[26114].koukou = 3;
  EXPECT_EQ(koukou_freshman_check_text(), "高校新入生の割振りに失敗、K3高校割振り人数6 Hit Any Key");
}

// The whole intake of a university year with a zero-fame university: the check catches it.
TEST(FreshmanCheck, CatchesAZeroFameUniversity) {
  layout(4);
  for (auto& t : univ_table) t.meisei = 19;  // below 20: no scouting bonus
  univ_table[0].meisei = 0;
  univ_freshman_allocate();
  auto failure = univ_freshman_check_text();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->rfind("新入生の割振りに失敗、U0大学割振り人数", 0), 0u) << *failure;
}

// Slots 1200-1599 are the first-years, ranked by slot (enrollment = slot); the player at
// university 2 and high school 7.
void exchange_world() {
  layout(5);
  my_univ = 2;
  my_koukou = 7;
  for (int s = 1200; s < 1600; ++s) {
    univ_runner_table[s].enrollment_5000 = s;
    univ_runner_koukou_career[s].koukou = 100;
    univ_runner_koukou_career[s].id = s * 10;
  }
  univ_freshmen_rank();
}

TEST(FreshmanIntake, AffiliatedExchangeAndOffers) {
  exchange_world();
  // Two of the player's seniors drawn elsewhere, one already at home.
  univ_runner_koukou_career[1205].koukou = 7;  // at 1205 % 40 = 5
  univ_runner_koukou_career[1300].koukou = 7;  // at 20
  univ_runner_koukou_career[1202].koukou = 7;  // at 2 already
  affiliated_exchange();
  EXPECT_EQ(univ_runner_table[1205].univ, 2);
  EXPECT_EQ(univ_runner_table[1300].univ, 2);
  EXPECT_EQ(univ_runner_table[1202].univ, 2);
  // The slowest outsiders of university 2 (slots 1562 and 1522) took their places.
  EXPECT_EQ(univ_runner_table[1562].univ, 5);
  EXPECT_EQ(univ_runner_table[1522].univ, 20);
  EXPECT_EQ(univ_runner_table[1482].univ, 2);

  for (auto& h : koukou_runner_table) h.naitei_univ = h.naitei_slot = 9;
  univ_runner_koukou_career[1599].koukou = -1;  // no high-school past: no offer
  freshman_offers_set();
  EXPECT_EQ(koukou_runner_table[12050].naitei_univ, 2);
  EXPECT_EQ(koukou_runner_table[12050].naitei_slot, 1205);
  EXPECT_EQ(koukou_runner_table[12010].naitei_univ, 1);
  EXPECT_EQ(koukou_runner_table[15990].naitei_univ, -1);
  EXPECT_EQ(koukou_runner_table[12051].naitei_slot, -1);
}

TEST(FreshmanIntake, AffiliatedFameGain) {
  const struct {
    int affiliated;
    int32_t pick, fame, school, gain, school_after;
  } cases[] = {
      {0, 1000, 1005, 50, 1, 51},
      {0, 1000, 1025, 50, 3, 53},
      {0, 1000, 1000, 50, 0, 50},  // level
      {0, 1000, 900, 50, 0, 50},   // fell
      {1, 1000, 1500, 50, 0, 50},  // not the affiliate
      {0, -2000000000, 2000000000, meisei_cap - 1, 400000001, meisei_cap},
  };
  for (const auto& c : cases) {
    my_univ = 3;
    my_koukou = 9;
    option_slots[slot::kantoku_affiliated] = c.affiliated;
    gakki_univ_pick = c.pick;
    univ_table[3].meisei = c.fame;
    koukou_school_table[9].meisei = c.school;
    EXPECT_EQ(affiliated_fame_gain(), c.gain) << c.fame;
    EXPECT_EQ(koukou_school_table[9].meisei, c.school_after) << c.fame;
    EXPECT_EQ(gakki_univ_pick, c.fame);
  }
  option_slots[slot::kantoku_affiliated] = 0;
}

}  // namespace

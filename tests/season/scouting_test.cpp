// The scouting of the school-year change: the odds of both phases, the release and replacement
// of a university offer, the high-school swap and the list's paging and ranking.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_state.h"
#include "season/freshman_allocation.h"
#include "season/scouting.h"
#include "shell/settings.h"
#include "support/season_world.h"

namespace {

class Scouting : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    settei_kakutokumax = 25;
    for (koukou_runner& r : koukou_runner_table) {
      r.naitei_univ = -1;
      r.naitei_slot = -1;
      r.friendship = 0;
    }
  }
};

TEST_F(Scouting, UniversityOddsTable) {
  struct row {
    int32_t mine, theirs, friendship;
    bool offer;
    int percent;
    bool certain;
  };
  const row rows[] = {
      {3000, 1000, 0, true, 23, false},     // 3000 : 10000
      {3000, 1000, 40, true, 63, false},    // 23 + 40
      {100, 90000, 100, true, 100, true},   // friendship 100 beats any fame
      {90000, 10, 0, true, 25, false},      // capped at the setting
      {10, 90000, 0, false, 100, true},     // no offer: certain
      {0, 0, 0, true, 100, true},           // zero total: certain, no division
  };
  for (const row& c : rows) {
    kakutoku_univ_fame[my_univ] = c.mine;
    kakutoku_univ_fame[1] = c.theirs;
    koukou_runner& r = koukou_runner_table[2];
    r.naitei_univ = c.offer ? 1 : -1;
    r.friendship = c.friendship;
    const odds_pair o = negotiation_odds(2);
    EXPECT_EQ(odds_percent(o), c.percent) << c.mine << " vs " << c.theirs << " friendship " << c.friendship;
    if (c.certain) {
      EXPECT_TRUE(odds_draw(o));
    }
  }
  kakutoku_univ_fame[my_univ] = 3000;
  kakutoku_univ_fame[1] = 1000;
  koukou_runner_table[2].naitei_univ = 1;
  koukou_runner_table[2].friendship = 0;
  const odds_pair o = negotiation_odds(2);
  EXPECT_EQ(o.own, 3000);
  EXPECT_EQ(o.other, 10000);
}

TEST_F(Scouting, HighSchoolOddsAtEqualFameAndTheCap) {
  kakutoku_koukou_fame[my_koukou] = 500;
  kakutoku_koukou_fame[1] = 500;
  koukou_runner_table[5].koukou = 1;
  koukou_runner_table[5].friendship = 100;  // no friendship term for pupils
  EXPECT_EQ(odds_percent(koukou_negotiation_odds(5)), 9);
  kakutoku_koukou_fame[1] = 1;
  const odds_pair capped = koukou_negotiation_odds(5);
  EXPECT_EQ(capped.own, 25);
  EXPECT_EQ(capped.other, 75);
  kakutoku_koukou_fame[my_koukou] = 0;
  kakutoku_koukou_fame[1] = 0;
  EXPECT_TRUE(odds_draw(koukou_negotiation_odds(5)));
  EXPECT_FALSE(odds_draw(odds_pair{0, 10}));
}

// Every negotiation takes the draw x = GetRand(own + other - 1) and wins when x >= other, a sure
// or a hopeless one too, so what is drawn next is what the generator gives after that one draw:
// 7 : 0 draws GetRand(6) and always wins; 0 : 9 draws GetRand(8) and always loses; 0 : 0 draws
// GetRand(-1) = 0 and wins.
TEST_F(Scouting, EveryNegotiationTakesItsDraw) {
  const odds_pair cases[] = {{7, 0}, {0, 9}, {3, 5}, {0, 0}};
  for (const odds_pair& o : cases) {
    seed_rand(11);
    const int x = get_rand(static_cast<int>(o.own + o.other - 1));
    const int next = get_rand(1000000);
    seed_rand(11);
    const bool won = odds_draw(o);
    EXPECT_EQ(won, x >= o.other) << o.own << " : " << o.other;
    if (o.other == 0) {
      EXPECT_TRUE(won);
    }
    if (o.own == 0 && o.other > 0) {
      EXPECT_FALSE(won);
    }
    EXPECT_EQ(get_rand(1000000), next) << o.own << " : " << o.other;
  }
}

// A negotiation draws x = GetRand(own + other - 1) and succeeds when x >= other. With the draw
// of a total of 100 known, odds other = x (x >= x) succeed and other = x + 1 fail.
TEST_F(Scouting, ANegotiationSucceedsWhenTheDrawReachesOther) {
  int tried = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    seed_rand(seed);
    const int x = get_rand(99);
    if (x < 1 || x > 97) continue;  // both sides of both pairs above 0
    ++tried;
    seed_rand(seed);
    EXPECT_TRUE(odds_draw(odds_pair{100 - x, x})) << "x " << x << " = other";
    seed_rand(seed);
    EXPECT_FALSE(odds_draw(odds_pair{99 - x, x + 1})) << "x " << x << " = other - 1";
  }
  EXPECT_GE(tried, 3);
}

TEST_F(Scouting, PageWrapsBothWays) {
  EXPECT_EQ(kakutoku_page_step(0, -1), 435);
  EXPECT_EQ(kakutoku_page_step(435, 1), 0);
  EXPECT_EQ(kakutoku_page_step(5, -10), 435);
  EXPECT_EQ(kakutoku_page_step(430, 10), 0);
  EXPECT_EQ(kakutoku_page_step(20, 10), 30);
}

TEST_F(Scouting, ListRanksTiesByIndexAndFirstKeys) {
  for (int h = 0; h < koukou_runner_count; ++h) koukou_runner_table[h].grade = 0;
  for (int h : {3, 7, 9, 12}) koukou_runner_table[h].grade = 3;
  koukou_runner_table[3].best_5000 = 900;
  koukou_runner_table[7].best_5000 = 850;
  koukou_runner_table[9].best_5000 = 900;
  koukou_runner_table[12].best_5000 = 880;
  kakutoku_sort_mode = 0;
  kakutoku_list_rank(3, true);
  EXPECT_EQ((std::vector<int>{naitei_list[0], naitei_list[1], naitei_list[2], naitei_list[3]}),
            (std::vector<int>{7, 12, 3, 9}));
  EXPECT_EQ(naitei_list[4], -1);
  koukou_runner_table[9].naitei_univ = my_univ;
  kakutoku_sort_mode = 202;
  kakutoku_list_rank(3, true);
  EXPECT_EQ((std::vector<int>{naitei_list[0], naitei_list[1], naitei_list[2], naitei_list[3]}),
            (std::vector<int>{9, 3, 7, 12}));
}

// The released holder c is the fastest senior without an offer: he goes straight to the
// university that lost the won senior, into the won senior's old slot.
TEST_F(Scouting, ReleaseRefillAndReplacement) {
  for (int h = 0; h < koukou_runner_count; ++h) koukou_runner_table[h].grade = 0;
  for (int h : {2, 5, 8, 11, 14}) {
    koukou_runner_table[h].grade = 3;
    koukou_runner_table[h].best_5000 = 1000 + h;
  }
  koukou_runner& c = koukou_runner_table[2];
  c.naitei_univ = my_univ;
  c.naitei_slot = 4;
  koukou_runner& r = koukou_runner_table[5];
  r.naitei_univ = 1;
  r.naitei_slot = 7;
  EXPECT_EQ(kakutoku_univ_release(2, 5), 1);
  EXPECT_EQ(r.naitei_univ, my_univ);
  EXPECT_EQ(r.naitei_slot, 4);
  EXPECT_EQ(c.naitei_univ, 1);
  EXPECT_EQ(c.naitei_slot, 7);
  EXPECT_EQ(std::strncmp(univ_runner_table[4].name, r.name, sizeof r.name), 0);
  EXPECT_EQ(std::strncmp(univ_runner_table[7].name, c.name, sizeof c.name), 0);

  // A senior without an offer: nobody is replaced.
  koukou_runner& free_one = koukou_runner_table[11];
  EXPECT_EQ(kakutoku_univ_release(5, 11), -1);
  EXPECT_EQ(free_one.naitei_univ, my_univ);
  EXPECT_EQ(koukou_runner_table[8].naitei_univ, -1);
  EXPECT_EQ(koukou_runner_table[5].naitei_univ, -1);

  // The replacement is the fastest without an offer, ties to the lowest index.
  koukou_runner_table[14].best_5000 = koukou_runner_table[5].best_5000;
  koukou_runner_table[8].best_5000 = 2000;
  EXPECT_EQ(naitei_replacement(2, 9), 5);
}

TEST_F(Scouting, HighSchoolSwapTouchesOnlyTheTwoSchools) {
  koukou_runner_table[0].koukou = my_koukou;
  koukou_runner_table[6].koukou = 2;
  kakutoku_koukou_release(0, 6);
  EXPECT_EQ(koukou_runner_table[0].koukou, 2);
  EXPECT_EQ(koukou_runner_table[6].koukou, my_koukou);
}

}  // namespace

/*
 * Checks the facility catalogue and how a new game hands facilities and money to each university.
 * The fixture seeds the random draws and runs shisetsu_new_game before every test. The tests then
 * read shisetsu_table and univ_table directly, with univ_owns reporting ownership. Some tests edit
 * the ownership of one university and rerun univ_starting_finances, luxury_dorm_give or
 * univ_start_bare to see what each derives from it.
 */
#include "world/facilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/facility_effects.h"

namespace {

class facilities : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random starting facilities and ages repeat on every run.
    seed_rand(7);
    shisetsu_new_game();
  }
  // Sums univ_owns over the listed records, giving how many of them university u holds, from zero
  // to the list's length.
  static int owned_count(int u, std::initializer_list<int> records) {
    int n = 0;
    for (int r : records) n += univ_owns(u, r);
    return n;
  }
};

TEST_F(facilities, CatalogueHoldsTheTwelveEntries) {
  const auto& rc = shisetsu_table[shisetsu::rc_dorm];
  EXPECT_EQ(field_text(rc.name), "頑丈なRC造の寮");
  EXPECT_EQ(field_text(rc.description[2]), "遮音性もあるのでプライベートを重視したい部員にもお勧めです。");
  EXPECT_EQ(rc.scout_effect, 2);
  EXPECT_EQ(rc.price, 10000);
  EXPECT_EQ(rc.upkeep, 450);
  EXPECT_EQ(rc.valid_years, 40);
  const auto& lodge = shisetsu_table[shisetsu::camp_lodge];
  EXPECT_EQ(field_text(lodge.name), "合宿所");
  EXPECT_EQ(field_text(lodge.description[1]), "3食の食事付き、冷暖房完備。");
  EXPECT_EQ(lodge.training_effect, 10);
  EXPECT_EQ(lodge.upkeep, 1800);
  EXPECT_EQ(shisetsu_table[shisetsu::luxury_dorm].recovery_effect, 1);
  EXPECT_EQ(shisetsu_table[shisetsu::allowance].upkeep, 9600);
  EXPECT_EQ(field_text(shisetsu_table[shisetsu::cross_country].description[2]), "もちろん散歩だけでもOKです。");
  // Records from shisetsu::used to the end are empty slots: no name, all values zero and no owner.
  for (int rec = shisetsu::used; rec < shisetsu_count; ++rec) {
    const auto& r = shisetsu_table[rec];
    EXPECT_EQ(r.name[0], 0) << rec;
    EXPECT_EQ(r.price + r.upkeep + r.valid_years + r.training_effect + r.scout_effect, 0) << rec;
    for (int u = 0; u < univ_count; ++u) EXPECT_EQ(r.owned[u], 0) << rec;
  }
}

TEST_F(facilities, EveryUniversityStartsWithOneDormOneSchemeAndTheStaff) {
  int lodges = 0;
  for (int u = 0; u < univ_count; ++u) {
    EXPECT_EQ(owned_count(u, {shisetsu::eco_dorm, shisetsu::wooden_dorm, shisetsu::rc_dorm}), 1) << u;
    EXPECT_FALSE(univ_owns(u, shisetsu::luxury_dorm));
    EXPECT_EQ(owned_count(u, {shisetsu::sports_admission, shisetsu::scholarship, shisetsu::allowance}), 1) << u;
    EXPECT_EQ(owned_count(u, {shisetsu::dietitian, shisetsu::trainer, shisetsu::scout}), 3) << u;
    lodges += univ_owns(u, shisetsu::camp_lodge);
    EXPECT_EQ(univ_table[u].salary, 700);
    // Years left in year 1: acquired + valid - 1.
    for (int rec = 0; rec < shisetsu::used; ++rec) {
      if (!univ_owns(u, rec)) continue;
      const auto& r = shisetsu_table[rec];
      // With an acquisition year of -37 and 40 valid years, this gives 2 years left; acquired in
      // year 0 it gives 39.
      int left = r.acquired_year[u] + r.valid_years - 1;
      if (rec <= shisetsu::rc_dorm || rec == shisetsu::cross_country || rec == shisetsu::camp_lodge) {
        EXPECT_GE(left, 2);
        EXPECT_LE(left, r.valid_years - 1);
      } else {
        // The schemes and staff end after year 1, unlike the aged facilities in the branch above.
        EXPECT_EQ(left, 1) << rec;
      }
    }
  }
  // The camp lodge goes to some universities but not to all, so it is drawn rather than given.
  EXPECT_GT(lodges, 0);
  EXPECT_LT(lodges, univ_count);
}

// The starting ages are drawn over their whole bands: over many universities the newest (0) and
// the oldest start of each aged facility both occur, and nothing older.
TEST_F(facilities, StartingAgesCoverTheirWholeBands) {
  const struct {
    int rec;
    int oldest;  // the lowest acquisition year
  } aged[] = {{shisetsu::eco_dorm, -97}, {shisetsu::wooden_dorm, -27}, {shisetsu::rc_dorm, -37},
              {shisetsu::cross_country, -17}, {shisetsu::camp_lodge, -27}};
  int lowest[shisetsu::used], highest[shisetsu::used];
  std::fill(std::begin(lowest), std::end(lowest), 1000);
  std::fill(std::begin(highest), std::end(highest), -1000);
  // 150 seeds are enough here for each band's oldest year and year 0 to appear; the checks below
  // need both ends exactly.
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    seed_rand(seed);
    shisetsu_new_game();
    for (int rec = 0; rec < shisetsu::used; ++rec)
      for (int u = 0; u < univ_count; ++u) {
        if (!univ_owns(u, rec)) continue;
        lowest[rec] = std::min(lowest[rec], shisetsu_table[rec].acquired_year[u]);
        highest[rec] = std::max(highest[rec], shisetsu_table[rec].acquired_year[u]);
      }
  }
  for (const auto& a : aged) {
    EXPECT_EQ(lowest[a.rec], a.oldest) << a.rec;
    EXPECT_EQ(highest[a.rec], 0) << a.rec;
  }
  for (int rec : {shisetsu::sports_admission, shisetsu::scholarship, shisetsu::allowance, shisetsu::dietitian,
                  shisetsu::trainer, shisetsu::scout}) {
    EXPECT_EQ(lowest[rec], 1) << rec;
    EXPECT_EQ(highest[rec], 1) << rec;
  }
}

TEST_F(facilities, StartingMoneyFollowsTheFacilities) {
  struct money_case {
    std::initializer_list<int> owned;
    int32_t funds, allowance, yearly;
  } cases[] = {
      {{shisetsu::eco_dorm, shisetsu::sports_admission, shisetsu::dietitian, shisetsu::trainer, shisetsu::scout},
       2000, 1000, 4000},
      {{shisetsu::rc_dorm, shisetsu::allowance, shisetsu::cross_country, shisetsu::camp_lodge}, 15800, 7900, 10900},
      {{shisetsu::wooden_dorm, shisetsu::scholarship}, 8000, 4000, 7000},
      {{shisetsu::luxury_dorm}, 2000, 1000, 4000},
  };
  for (const auto& c : cases) {
    // Clearing every record for university 5 first means univ_starting_finances sees only this
    // case's set. In every case the allowances are half the funds, for example 15800 and 7900.
    for (auto& r : shisetsu_table) r.owned[5] = 0;
    for (int rec : c.owned) shisetsu_table[rec].owned[5] = 1;
    univ_starting_finances();
    const auto& t = univ_table[5];
    EXPECT_EQ(t.funds, c.funds);
    EXPECT_EQ(t.board_allowance, c.allowance);
    EXPECT_EQ(t.alumni_allowance, c.allowance);
    EXPECT_EQ(t.board_yearly, c.yearly);
    EXPECT_EQ(t.alumni_yearly, c.yearly);
  }
}

TEST_F(facilities, LuxuryDormReplacesTheOrdinaryOneAndTheBareStartOwnsNothing) {
  luxury_dorm_give(3);
  EXPECT_TRUE(univ_owns(3, shisetsu::luxury_dorm));
  EXPECT_EQ(owned_count(3, {shisetsu::eco_dorm, shisetsu::wooden_dorm, shisetsu::rc_dorm}), 0);
  // The luxury dorm is acquired in year 0, so its 30 valid years leave 29.
  EXPECT_EQ(shisetsu_table[shisetsu::luxury_dorm].acquired_year[3] + 30 - 1, 29);  // 29 years left
  // The expected sum is 10, plus weights 1, 2 and 3 for the three schemes, plus a fixed 3, plus
  // one for each of the cross country course and the camp lodge that is owned.
  EXPECT_EQ(facility_scout_sum(3), 10 + owned_count(3, {shisetsu::sports_admission}) * 1 +
                                   owned_count(3, {shisetsu::scholarship}) * 2 +
                                   owned_count(3, {shisetsu::allowance}) * 3 + 1 + 2 +
                                   owned_count(3, {shisetsu::cross_country, shisetsu::camp_lodge}));

  // The bare start owns nothing at all, so its scout sum is 0. It gets its own money: funds 1000
  // and a yearly alumni amount of 3500.
  univ_start_bare(4);
  for (int rec = 0; rec < shisetsu_count; ++rec) EXPECT_FALSE(univ_owns(4, rec));
  EXPECT_EQ(facility_scout_sum(4), 0);
  EXPECT_EQ(univ_table[4].funds, 1000);
  EXPECT_EQ(univ_table[4].board_allowance, 1000);
  EXPECT_EQ(univ_table[4].alumni_yearly, 3500);
}

}  // namespace

/*
 * Checks the university runner's training turn by sampling it. SetUp resets the shared tables and
 * puts runner 123 on a known curve through fresh. Each test then calls univ_runner_train_turn or
 * univ_aptitude_drift thousands of times on that same table row and checks either the exact range
 * of the outcomes or their rate within a tolerance. The last test uses plain TEST without the
 * fixture, so it clears the facility table itself before summing effects per school.
 */
#include "season/univ_training.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "season/facility_effects.h"
#include "support/runner_fixture.h"

namespace {

// The only runner the tests train; every per-runner table is indexed by it.
constexpr int runner = 123;

class UnivTraining : public ::testing::Test {
 protected:
  // Pins every shared value the training turn reads, so results depend only on what each test
  // changes afterwards and on the random draws.
  void SetUp() override {
    runner_test_reset();
    univ_table[5].ikuseiryoku = 100;
    univ_table[5].meishou = 0;
    // A pattern value of 100 leaves a growth step unscaled, since step size is multiplied by P/100
    // (see the formula further down).
    for (auto& row : settei_seichouryoku_pattern) std::fill(std::begin(row), std::end(row), 100);
    univ_runner_growth_pattern[runner] = 0;
    // Kind 0 means no special training is active unless a test sets one.
    univ_runner_tokkun[runner] = 0;
    fresh(1565, 1565, 500);
  }
  // The runner with a curve `margin` above his limit at `code`, training toward `target`.
  univ_runner& fresh(int code, int target, int margin, double k = standard_karijougen) {
    // A reference into the global table: tests read the turn's results straight from the object
    // they prepared.
    univ_runner& r = univ_runner_table[runner];
    r.univ = 5;
    r.grade = 2;
    r.training_target = target;
    r.growth_power = 1400;
    // Cleared so that after one turn these fields alone tell whether a step, a limit hit or a
    // break happened.
    r.limit_break = r.limit_reached = r.ability_change = 0;
    r.nebari = r.spurt = r.solo = 50;
    r.uphill = r.downhill = r.toughness = r.charisma = r.wind_tolerance = r.heat_tolerance = r.cold_tolerance =
        r.stability = r.recovery = 50;
    set_curve(r, code, margin, k);
    return r;
  }
};

}  // namespace

// For each code and target, 3000 draws must cover lo..hi with no gap. For example, 1560 toward
// 1500 must give all 50 values 1510..1559.
TEST_F(UnivTraining, AptitudeDriftTowardTheTarget) {
  const struct {
    int code, target, lo, hi;
  } cases[] = {
      {1520, 1500, 1451, 1500},  // m = min(70, 49): straight into 1451..1500
      {1560, 1500, 1510, 1559},  // down by 1..50
      {1649, 1650, 1650, 1651},  // m = 1 after the minimum of 3
      {1650, 1650, 1649, 1650},
      {1500, 1565, 1501, 1550},
      {1600, 1565, 1565, 1600},
      {1563, 1565, 1564, 1569},  // m raised to 5 near the target
  };
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(univ_aptitude_drift(c.code, c.target));
    EXPECT_EQ(*seen.begin(), c.lo) << c.code << " -> " << c.target;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.code << " -> " << c.target;
    // Together with the min and max checks, the size proves every value in the range occurred.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.code << " -> " << c.target;
  }
}

// Kinds 1..10 each raise one trait, in the order of traits below. The setting and the starting
// value choose which gains are allowed, e.g. with setting 0, a start of 97 is capped to gains 0 or
// 2.
TEST_F(UnivTraining, SpecialTrainingRaisesOnlyItsTrait) {
  const struct {
    int tokkunkouka, start;
    std::set<int> gains;
  } cases[] = {
      {0, 85, {0, 2, 4, 6}}, {0, 97, {0, 2}},  // capped at 99
      {1, 85, {0, 1}},       {1, 79, {0, 2, 4, 6}},
      {2, 60, {0, 1}},       {2, 59, {0, 2, 4, 6}},
      {3, 10, {0}},
  };
  for (const auto& c : cases) {
    settei_tokkunkouka = c.tokkunkouka;
    for (int kind = 1; kind <= 10; ++kind) {
      univ_runner_tokkun[runner] = kind;
      univ_runner& r = fresh(1600, 1650, 300);
      int32_t* traits[] = {&r.uphill, &r.downhill, &r.solo, &r.toughness, &r.charisma, &r.wind_tolerance,
                           &r.heat_tolerance, &r.cold_tolerance, &r.stability, &r.recovery};
      int32_t* trained = traits[kind - 1];
      std::set<int> gains;
      int changed = 0;
      for (int turn = 0; turn < 300; ++turn) {
        *trained = c.start;
        univ_runner before = r;
        univ_runner_train_turn(runner);
        // A jump straight to 99 from a start that six points cannot reach is the 開眼 case; it is
        // neither counted nor checked byte for byte.
        if (*trained == 99 && c.start + 6 < 99) continue;  // 開眼
        gains.insert(*trained - c.start);
        changed += *trained != c.start;
        *trained = c.start;
        EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "kind " << kind << ": only the trained trait moves";
      }
      for (int g : gains) EXPECT_TRUE(c.gains.count(g)) << "kind " << kind << " gain " << g;
      // Only the four-gain cases have a known rate: about a third of 300 turns, 100 ± 40.
      if (c.gains.size() == 4) {
        EXPECT_NEAR(changed, 100, 40) << "a third of the turns";
      }
    }
  }
}

// Kind 11 lies past the ten traits: 200 turns must leave the whole record byte-identical.
TEST_F(UnivTraining, SpecialTrainingOfUnknownKindChangesNothing) {
  univ_runner_tokkun[runner] = 11;
  univ_runner before = univ_runner_table[runner];
  for (int turn = 0; turn < 200; ++turn) univ_runner_train_turn(runner);
  EXPECT_EQ(std::memcmp(&before, &univ_runner_table[runner], sizeof before), 0);
}

// A runner exactly on his floor (margin 0): a turn either drifts and keeps the margin, or steps,
// hits the limit and, without a break, ends 0..10 above the floor.
TEST_F(UnivTraining, GrowthStepStopsAtTheFloor) {
  int steps = 0, unbroken = 0;
  for (int turn = 0; turn < 20000; ++turn) {
    univ_runner& r = fresh(1565, 1565, 0);
    univ_runner_train_turn(runner);
    if (r.ability_change == 0) {
      EXPECT_EQ(margin_of(r), 0) << "a drift keeps the margin";
      EXPECT_EQ(r.limit_reached, 0);
      continue;
    }
    ++steps;
    EXPECT_EQ(r.limit_reached, 1) << "every step from the floor hits it";
    if (r.limit_break == 0) {
      ++unbroken;
      EXPECT_GE(margin_of(r), 0);
      EXPECT_LE(margin_of(r), 10);
      EXPECT_EQ(r.karijougen, standard_karijougen);
    }
  }
  // About 6 % of 20000 turns step, 1200 ± 150.
  EXPECT_NEAR(steps, 1200, 150) << "6 % of the turns";
  EXPECT_GT(unbroken, 0);
}

// The share of limit hits that break is a third up to two earlier breaks and a tenth from three
// on. A break adds one to limit_break and lowers karijougen by 25..100.
TEST_F(UnivTraining, LimitBreakOdds) {
  const struct {
    int breaks_before;
    double odds;
  } cases[] = {{0, 0.33}, {2, 0.33}, {3, 0.10}, {7, 0.10}};
  for (const auto& c : cases) {
    int hits = 0, breaks = 0;
    // 60000 turns at about 6 % give some 3600 hits, enough for the ± 0.04 tolerance.
    for (int turn = 0; turn < 60000; ++turn) {
      univ_runner& r = fresh(1565, 1565, 0);
      r.limit_break = c.breaks_before;
      univ_runner_train_turn(runner);
      if (r.limit_reached == 0) continue;
      ++hits;
      if (r.limit_break == c.breaks_before) continue;
      ++breaks;
      EXPECT_EQ(r.limit_break, c.breaks_before + 1);
      EXPECT_GE(r.karijougen, standard_karijougen - 100);
      EXPECT_LE(r.karijougen, standard_karijougen - 25);
      // Left on the standard curve: he jumps to 1..10 below it.
      int s = limit_curve(code_of(r), standard_karijougen);
      EXPECT_GE(power_of(r), s - 10);
      EXPECT_LE(power_of(r), s - 1);
    }
    EXPECT_NEAR(static_cast<double>(breaks) / hits, c.odds, 0.04) << c.breaks_before << " breaks before";
  }
}

// The same floor hit on a curve set by 97000. Turns repeat until 20 breaks, up to 20000.
TEST_F(UnivTraining, BreakKeepsARunnerFasterThanTheStandardCurve) {
  int breaks = 0;
  for (int turn = 0; turn < 20000 && breaks < 20; ++turn) {
    univ_runner& r = fresh(1565, 1565, 0, 97000);
    univ_runner_train_turn(runner);
    if (r.limit_break == 0) continue;
    ++breaks;
    // His power value stays where the step left it, 0..10 above his old floor.
    int above_old_floor = power_of(r) - limit_curve(code_of(r), 97000);
    EXPECT_GE(above_old_floor, 0);
    EXPECT_LE(above_old_floor, 10);
  }
  EXPECT_EQ(breaks, 20);
}

// seed_rand runs before each year's fresh, so both years draw the same numbers and differ only in
// cur_year. Year 2's step must equal int(g1 × 66 / 57), e.g. 10 becomes int(11.58) = 11.
TEST_F(UnivTraining, FourthYearGrowsBy66Over57FromYearTwo) {
  int checked = 0;
  for (uint32_t seed = 1; checked < 30; ++seed) {
    int g[2];
    for (int year = 1; year <= 2; ++year) {
      cur_year = year;
      seed_rand(seed);
      // A margin of 5000 keeps the step clear of the floor, so g is the full step.
      univ_runner& r = fresh(1565, 1565, 5000);
      r.grade = 4;
      univ_runner_train_turn(runner);
      g[year - 1] = 5000 - margin_of(r);
    }
    // Seeds without a step give nothing to compare; the loop runs until 30 seeds have one.
    if (g[0] == 0) continue;  // no growth step this turn
    EXPECT_EQ(g[1], static_cast<int>(g[0] * 66.0 / 57.0)) << "seed " << seed;
    ++checked;
  }
}

// Here I = 60, M = −20, G = 0, T = 10 + 10 from the two owned facilities, and P = 50 from the
// pattern cell set below. The minimum is int(int(60 × 0.2) × 50 / 100) = 6 and the maximum
// int(int(120 × 0.2) × 50 / 100) = 12.
TEST_F(UnivTraining, GrowthStepSizeFollowsSchoolFacilitiesAndRate) {
  // Formula A: g = int(int((I + M + r1 + G + T) x 0.2) x P / 100), r1 in 0..I+M+G+T.
  univ_table[5].ikuseiryoku = 60;
  univ_table[5].meishou = -20;
  shisetsu_table[0].owned[5] = 1;
  shisetsu_table[0].training_effect = 10;
  shisetsu_table[7].owned[5] = 1;
  shisetsu_table[7].training_effect = 10;
  settei_seichouryoku_pattern[0][1] = 50;
  const int base = 60 - 20 + 0 + 20;  // growth power 1680 adds nothing
  int lo = INT_MAX, hi = 0;
  for (int turn = 0; turn < 40000; ++turn) {
    univ_runner& r = fresh(1565, 1565, 5000);
    r.growth_power = 1680;
    univ_runner_train_turn(runner);
    // Turns without a step would count as a gain of 0 and spoil the minimum.
    if (r.ability_change == 0) continue;
    int g = 5000 - margin_of(r);
    lo = std::min(lo, g);
    hi = std::max(hi, g);
  }
  EXPECT_EQ(lo, static_cast<int>(static_cast<int>(base * 0.2) * 50 / 100.0));
  EXPECT_EQ(hi, static_cast<int>(static_cast<int>(2 * base * 0.2) * 50 / 100.0));
}

// With the new rules off, the floor comes from the growth-power code 1600. base_power is put 5
// below that floor, so steps hit the limit and move the code by 1..50.
TEST_F(UnivTraining, OlderRulesUseTheGrowthPowerAsFloor) {
  option_slots[slot::new_rules] = 0;
  // Far above his limit at his own code but below the floor of his growth-power code 1600.
  int floor = limit_curve(1600, standard_karijougen);
  int steps = 0;
  for (int turn = 0; turn < 20000; ++turn) {
    univ_runner& r = fresh(1650, 1650, 0);
    r.growth_power = 1600;
    r.base_power = (floor - 5) * 1e-9;
    univ_runner_train_turn(runner);
    if (r.ability_change == 0) continue;
    ++steps;
    EXPECT_EQ(r.limit_reached, 1);
    int moved = std::abs(code_of(r) - 1650);
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 50);
  }
  EXPECT_GT(steps, 900);
}

// The average gain per turn of solo, nebari and spurt, by whether the target is above the runner's
// code 1600, below it or at 1565.
TEST_F(UnivTraining, TraitGrowthByTarget) {
  const struct {
    int target, start;
    double solo, nebari, spurt;  // share of turns raising each
  } cases[] = {
      {1650, 50, 0.10, 0.30, 0}, {1650, 93, 0.10, 0.009, 0}, {1500, 50, 0, 0, 0.03},
      {1500, 93, 0, 0, 0.0009},  {1565, 50, 0, 0, 0},
  };
  const int turns = 40000;
  for (const auto& c : cases) {
    int solo = 0, nebari = 0, spurt = 0;
    for (int turn = 0; turn < turns; ++turn) {
      univ_runner& r = fresh(1600, c.target, 3000);
      r.solo = r.nebari = r.spurt = c.start;
      univ_runner_train_turn(runner);
      solo += r.solo - c.start;
      nebari += r.nebari - c.start;
      spurt += r.spurt - c.start;
    }
    EXPECT_NEAR(solo / double(turns), c.solo, 0.01) << c.target << " " << c.start;
    EXPECT_NEAR(nebari / double(turns), c.nebari, 0.01) << c.target << " " << c.start;
    EXPECT_NEAR(spurt / double(turns), c.spurt, 0.005) << c.target << " " << c.start;
  }
  // Traits never pass 99.
  univ_runner& r = fresh(1600, 1650, 3000);
  for (int turn = 0; turn < 2000; ++turn) {
    r.solo = r.nebari = 99;
    univ_runner_train_turn(runner);
    ASSERT_EQ(r.solo, 99);
    ASSERT_EQ(r.nebari, 99);
  }
}

// An effect counts only where owned is exactly 1 for that school. School 2 owns records 3, 7 and
// 10: training 30, scout 10 + 0 + 1 = 11, recovery 1 + 3 + 3 = 7.
TEST(FacilityEffects, SumsOverOwnedRecords) {
  std::memset(shisetsu_table, 0, sizeof shisetsu_table);
  const struct {
    int record, training, scout, recovery;
  } catalogue[] = {{0, 10, 0, 0}, {3, 10, 10, 1}, {7, 10, 0, 3}, {10, 10, 1, 3}, {11, 10, 1, 0}};
  for (const auto& c : catalogue) {
    shisetsu_table[c.record].training_effect = c.training;
    shisetsu_table[c.record].scout_effect = c.scout;
    shisetsu_table[c.record].recovery_effect = c.recovery;
  }
  shisetsu_table[3].owned[2] = 1;
  shisetsu_table[7].owned[2] = 1;
  shisetsu_table[10].owned[2] = 1;
  shisetsu_table[0].owned[3] = 1;
  shisetsu_table[11].owned[2] = 2;  // only 1 means owned
  EXPECT_EQ(facility_training_sum(2), 30);
  EXPECT_EQ(facility_scout_sum(2), 11);
  EXPECT_EQ(facility_recovery_sum(2), 7);
  EXPECT_EQ(facility_training_sum(3), 10);
  // A school owning nothing, and indices 40 and −1, sum to 0.
  EXPECT_EQ(facility_training_sum(4), 0);
  EXPECT_EQ(facility_training_sum(40), 0);
  EXPECT_EQ(facility_training_sum(-1), 0);
  // Saved catalogues can hold anything: the sum does not wrap.
  shisetsu_table[50].owned[4] = shisetsu_table[51].owned[4] = 1;
  shisetsu_table[50].training_effect = shisetsu_table[51].training_effect = INT32_MAX;
  // Two INT32_MAX effects add up in 64 bits instead of wrapping.
  EXPECT_EQ(facility_training_sum(4), 2 * int64_t{INT32_MAX});
}

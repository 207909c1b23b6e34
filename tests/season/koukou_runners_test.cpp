/*
 * Checks the high-school runner code on one fixed slot: creation keeps the identity fields, clears
 * the rest and draws its curve and traits within set bands; growth is sampled thousands of times
 * for its chance, step size, drift toward the target, the third-year boost of year 2 and limit
 * hits and breaks; last, raw times map to university ranks.
 */
#include "season/koukou_runners.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "support/runner_fixture.h"

namespace {

// Every test works on this runner slot in this school; SetUp gives the school ikuseiryoku 100 and
// meishou 0.
constexpr int runner = 4321;
constexpr int school = 288;

class KoukouRunners : public ::testing::Test {
 protected:
  void SetUp() override {
    runner_test_reset();
    koukou_school_table[school].ikuseiryoku = 100;
    koukou_school_table[school].meishou = 0;
  }
  // Makes the runner a second-year of the test school with growth power 1400, the given target and
  // no limit flags, then sets its code, margin and limit constant k, by default 1000 above
  // standard_karijougen.
  koukou_runner& fresh(int code, int target, int margin, double k = standard_karijougen + 1000) {
    koukou_runner& r = koukou_runner_table[runner];
    r.koukou = school;
    r.grade = 2;
    r.growth_power = 1400;
    r.aptitude_target = target;
    r.limit_break = r.limit_reached = r.ability_change = 0;
    set_curve(r, code, margin, k);
    return r;
  }
};

}  // namespace

TEST_F(KoukouRunners, Creation) {
  koukou_runner& r = koukou_runner_table[runner];
  // Creation draws at random, so it runs 2000 times to reach the band ends; the fields set first
  // show which ones it keeps (name, school, grade, speed, stamina) and which it clears.
  for (int i = 0; i < 2000; ++i) {
    set_field_text(r.name, "鈴木");
    r.koukou = school;
    r.grade = 1;
    r.speed = 4;
    r.stamina = 2;
    r.memo[5] = 'x';
    r.friendship = 70;
    r.limit_break = 3;
    koukou_runner_create(runner);

    ASSERT_EQ(r.id, runner);
    ASSERT_EQ(field_text(r.name), "鈴木");
    ASSERT_EQ(r.koukou, school);
    ASSERT_EQ(r.grade, 1);
    ASSERT_EQ(r.speed, 4);
    ASSERT_EQ(r.stamina, 2);
    ASSERT_EQ(r.memo[5], 0);
    ASSERT_EQ(r.friendship, 0);
    ASSERT_EQ(r.limit_break, 0);
    ASSERT_EQ(r.karijougen, 99470) << "98470 - 0 + 1000";
    int d = code_of(r);
    int c = margin_of(r);  // h = L(d) + c
    // Code and margin come in two bands: a code of 1550..1600 with margin 100..800, or a code up
    // to 1680 with margin 800..1800.
    if (d <= 1600) {
      ASSERT_GE(d, 1550);
      ASSERT_GE(c, 100);
      ASSERT_LE(c, 800);
    } else {
      ASSERT_LE(d, 1680);
      ASSERT_GE(c, 800);
      ASSERT_LE(c, 1800);
    }
    ASSERT_GE(r.aptitude_target, 1460);
    ASSERT_LE(r.aptitude_target, 1540);
    // Enrollment and best 1500 m both hold the high-school curve of the raw 1500 m time; 5000 m
    // and 10000 m start at 59940.
    double t1500 = koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, 1500), 1500);
    ASSERT_EQ(r.enrollment_1500, t1500);
    ASSERT_EQ(r.best_1500, t1500);
    ASSERT_EQ(r.best_5000, 59940);
    ASSERT_EQ(r.best_10000, 59940);
    ASSERT_GE(r.condition, r.stability);
    ASSERT_LE(r.condition, 100);
    for (int v : {r.recovery, r.stability, r.toughness, r.charisma, r.wind_tolerance, r.heat_tolerance,
                  r.cold_tolerance, r.uphill, r.downhill, r.solo}) {
      ASSERT_GE(v, 1);
      ASSERT_LE(v, 99);
    }
    for (int y = 0; y < 3; ++y) {
      for (int v : {r.ekidenkoukou_section[y], r.ekidenima_section_place[y], r.yosenkoukou_section[y],
                    r.tikutaikai_section_place[y], r.zentai5000_place[y], r.zentai1500_place[y]})
        ASSERT_EQ(v, -1);
      for (double t : {r.ekidenkoukou_run_time[y], r.tikutaikai_run_time[y], r.zentai1500_time[y], r.split[y][150]})
        ASSERT_EQ(t, 360001);
    }
  }
  // 仮限界点 300 lowers every new runner's limit constant.
  settei_karijougen = 300;
  // With settei_karijougen 300 the constant is 98470 - 300 + 1000 = 99170.
  koukou_runner_create(runner);
  EXPECT_EQ(r.karijougen, 99170);
}

TEST_F(KoukouRunners, GrowthChanceAndPracticeFlag) {
  int grew = 0, flagged = 0;
  const int calls = 30000;
  // Odd i runs together; train_together_grew must be set exactly when such a call takes a step,
  // and a call without a step leaves the margin at 3000.
  for (int i = 0; i < calls; ++i) {
    koukou_runner& r = fresh(1500, 1500, 3000);
    train_together_running = i % 2;
    train_together_grew = 0;
    koukou_runner_growth(runner);
    bool step = r.ability_change == 1;
    grew += step;
    flagged += train_together_grew;
    ASSERT_EQ(train_together_grew, step && train_together_running) << i;
    if (!step) {
      ASSERT_EQ(margin_of(r), 3000);
    }
  }
  EXPECT_NEAR(grew / double(calls), 0.06, 0.006);
  EXPECT_NEAR(flagged, grew / 2, grew / 5);
}

TEST_F(KoukouRunners, GrowthStepAndDrift) {
  // m = int((S + r + g) x 0.2), r in 0..S+g, with S = 100 and g = 1680 - 1400 = 280.
  int lo = 1 << 30, hi = 0, steps = 0;
  for (int i = 0; i < 40000; ++i) {
    koukou_runner& r = fresh(1500, 1520, 3000);
    koukou_runner_growth(runner);
    if (r.ability_change == 0) continue;
    ++steps;
    // m is the drop in margin; with S + g = 380 and r up to 380 the sum runs 380..760, so lo
    // should reach 76 and hi 152.
    int m = 3000 - margin_of(r);
    lo = std::min(lo, m);
    hi = std::max(hi, m);
    int moved = code_of(r) - 1500;
    ASSERT_GE(moved, 1);
    ASSERT_LE(moved, 10);
  }
  EXPECT_EQ(lo, static_cast<int>(380 * 0.2));
  EXPECT_EQ(hi, static_cast<int>(760 * 0.2));
  // At or above the target the code falls by 1..10.
  for (int i = 0; i < 5000; ++i) {
    koukou_runner& r = fresh(1520, 1520, 3000);
    koukou_runner_growth(runner);
    if (r.ability_change == 0) continue;
    int moved = 1520 - code_of(r);
    ASSERT_GE(moved, 1);
    ASSERT_LE(moved, 10);
  }
}

TEST_F(KoukouRunners, ThirdYearGrows36Over27FromYearTwo) {
  int checked = 0;
  // Reseeding gives the same draws in both years, so only the year differs; seeds with no step in
  // year 1 are skipped until 30 are compared.
  for (uint32_t seed = 1; checked < 30; ++seed) {
    int m[2];
    for (int year = 1; year <= 2; ++year) {
      cur_year = year;
      seed_rand(seed);
      koukou_runner& r = fresh(1500, 1500, 5000);
      r.grade = 3;
      koukou_runner_growth(runner);
      m[year - 1] = 5000 - margin_of(r);
    }
    if (m[0] == 0) continue;
    EXPECT_EQ(m[1], static_cast<int>(m[0] * 36.0 / 27.0)) << "seed " << seed;
    ++checked;
  }
}

// One growth step drawn from seed 35 for every grade in years 1 and 2. With S = 100 and
// g = 1680 - 1400 = 280 the draws are 17 (< 60: the chance passes) and r = 334, so
// m = int((100 + 334 + 280) x 0.2) = int(142.8) = 142; only the third-year of year 2 grows
// int(142 x 36 / 27) = int(189.33) = 189.
TEST_F(KoukouRunners, OnlyTheThirdYearStepOfYearTwoIsBoosted) {
  seed_rand(35);
  ASSERT_EQ(get_rand(999), 17);
  ASSERT_EQ(get_rand(380), 334);
  const struct {
    int year, grade, m;
  } cases[] = {{1, 1, 142}, {1, 2, 142}, {1, 3, 142}, {2, 1, 142}, {2, 2, 142}, {2, 3, 189}};
  for (const auto& c : cases) {
    cur_year = c.year;
    seed_rand(35);
    koukou_runner& r = fresh(1500, 1500, 5000);
    r.grade = c.grade;
    koukou_runner_growth(runner);
    EXPECT_EQ(5000 - margin_of(r), c.m) << "year " << c.year << ", grade " << c.grade;
  }
}

TEST_F(KoukouRunners, LimitHitsAndBreaks) {
  // Break odds per hit: 0.33 for 0 or 2 breaks before, 0.10 for 3 or 6. Margin 0 makes every step
  // a hit; an unbroken hit keeps k at 99470 with margin 0..10, a break lowers k by 25..100.
  const struct {
    int breaks_before;
    double odds;
  } cases[] = {{0, 0.33}, {2, 0.33}, {3, 0.10}, {6, 0.10}};
  for (const auto& c : cases) {
    int hits = 0, breaks = 0;
    for (int i = 0; i < 60000; ++i) {
      koukou_runner& r = fresh(1500, 1500, 0);
      r.limit_break = c.breaks_before;
      koukou_runner_growth(runner);
      if (r.ability_change == 0) continue;
      ASSERT_EQ(r.limit_reached, 1) << "counted whether or not it breaks";
      ++hits;
      if (r.limit_break == c.breaks_before) {
        ASSERT_EQ(r.karijougen, 99470);
        ASSERT_GE(margin_of(r), 0);
        ASSERT_LE(margin_of(r), 10);
        continue;
      }
      ++breaks;
      ASSERT_GE(r.karijougen, 99470 - 100);
      ASSERT_LE(r.karijougen, 99470 - 25);
    }
    EXPECT_NEAR(static_cast<double>(breaks) / hits, c.odds, 0.04) << c.breaks_before << " breaks before";
  }
}

TEST_F(KoukouRunners, UniversityScaleRanks) {
  koukou_runner& r = koukou_runner_table[runner];
  // With base_power 0 the raw time is aptitude_distance × distance, so seconds / 1500 or / 42195
  // makes the raw race time equal seconds; e.g. 249.9 s is speed rank 3, 250.0 s rank 4.
  auto speed_at = [&](double seconds) {
    r.base_power = 0;
    r.aptitude_distance = seconds / 1500;
    return koukou_runner_univ_speed_rank(runner);
  };
  auto stamina_at = [&](double seconds) {
    r.base_power = 0;
    r.aptitude_distance = seconds / 42195;
    return koukou_runner_univ_stamina_rank(runner);
  };
  const struct {
    double seconds;
    int rank;
  } speed[] = {{226.9, 0}, {227.2, 1}, {236.9, 1}, {244.5, 2}, {249.9, 3}, {250.0, 4}, {253.0, 5}};
  for (const auto& c : speed) EXPECT_EQ(speed_at(c.seconds), c.rank) << c.seconds;
  const struct {
    double seconds;
    int rank;
  } stamina[] = {{7763.9, 0}, {7764.5, 1}, {9853.5, 2}, {10674.5, 3}, {10884.9, 4}, {10885.5, 5}};
  for (const auto& c : stamina) EXPECT_EQ(stamina_at(c.seconds), c.rank) << c.seconds;
  // No high-school curve: a quadratic term counts as it is.
  r.base_power = 100e-9;
  r.aptitude_distance = 0.15;
  EXPECT_EQ(koukou_runner_univ_speed_rank(runner), univ_speed_rank(static_cast<int>(0.225 + 225)));
}

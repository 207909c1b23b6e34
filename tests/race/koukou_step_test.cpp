#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "support/koukou_world.h"

namespace {

// Three schools of the national relay on a flat course of two sections, each school with its
// stand-in entries (sections 0-6 of the school year's element).
class KoukouStep : public ::testing::Test {
 protected:
  race_desc d = ekidenkoukou_desc();

  void SetUp() override {
    d.field_size = 3;
    koukou_world_setup(d, 3);
    koukou_field_build(d);
    seed_rand(11);
    kukansuu = 2;
    kukan_len[0] = kukan_len[1] = 50;
    std::memset(course_profile, 0, sizeof course_profile);
    wind_class = 0;
    koukou_race_start_reset(d);
  }
  void TearDown() override { koukou_world_clear(); }

  // The field runner of school c in section s.
  int runner_of(int c, int s) {
    for (int i = 0; i < 45; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      if (r.koukou == c && koukou_runner_section(d, r) == s) return i;
    }
    return -1;
  }
  koukou_runner& at(int i) { return koukou_runner_table[i]; }
  // A neutral runner: no weather, full condition, fresh, no earlier runs.
  void neutral(int i) {
    koukou_runner& r = at(i);
    r.condition = 100;
    r.fatigue = 0;
    r.injury = 0;
  }
};

TEST_F(KoukouStep, GradientFactorIsTheUniversityOne) {
  koukou_section_setup(d, 0);
  const int i = runner_of(0, 0);
  neutral(i);
  at(i).uphill = 99;
  course_profile[0][3] = 0.01;
  at(i).pack_id = 1;
  const double t = koukou_runner_own_step_time(d, i, 0, 3);
  const double f = 1.0 - (0.044 - 99 * 0.00017 * 0.65);
  EXPECT_NEAR(f, 0.9669395, 1e-12);
  EXPECT_NEAR(t, 100.0 / (f * at(i).race_speed), 1e-9);
  EXPECT_NEAR(eikyou_table[i].uphill, t - 100.0 / at(i).race_speed, 1e-9);
  // The base speed is the high-school time curve over the section.
  const double dist = 5000.0;
  EXPECT_DOUBLE_EQ(at(i).race_speed,
                   dist / koukou_time_curve(raw_time(at(i).base_power, at(i).aptitude_distance, dist), dist));
}

TEST_F(KoukouStep, ExperienceByEarlierRuns) {
  struct experience_case {
    int grade;
    int earlier[2];  // entries of the earlier school years
    double fraction;
  };
  const experience_case cases[] = {
      {1, {-1, -1}, 0.0},     // a first-year has no term
      {3, {0, 0}, -0.006},    // the same section in both earlier years
      {3, {2, -1}, -0.001},   // one earlier run elsewhere
      {2, {0, -1}, -0.003},   // the same section once
  };
  koukou_section_setup(d, 0);
  const int i = runner_of(1, 0);
  neutral(i);
  for (const experience_case& c : cases) {
    koukou_runner& r = at(i);
    r.grade = c.grade;
    for (int y = 0; y < 3; ++y) r.ekidenkoukou_section[y] = -1;
    r.ekidenkoukou_section[c.grade - 1] = 0;
    for (int y = 0; y < c.grade - 1; ++y) r.ekidenkoukou_section[y] = c.earlier[y];
    eikyou_table[i].experience = 0;
    r.pack_id = 1;
    const double t = koukou_runner_own_step_time(d, i, 0, 1);
    const double u = 100.0 / r.race_speed;
    EXPECT_NEAR(eikyou_table[i].experience, c.fraction * u, 1e-12) << c.grade;
    EXPECT_NEAR(t, u * (1.0 + c.fraction), 1e-9) << c.grade;
  }
}

TEST_F(KoukouStep, SpurtOnlyInTheLastFiftieth) {
  koukou_section_setup(d, 0);
  const int i = runner_of(2, 0);
  neutral(i);
  const koukou_runner& r = at(i);
  auto pace = [&r](double x) { return 100.0 * koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, x), x) / x; };
  const double spurt = pace(5000 * 0.125) - pace(5000);
  EXPECT_LT(spurt, 0.0);
  for (int k : {47, 48, 49}) {
    at(i).pack_id = 1;
    eikyou_table[i].spurt = 0;
    koukou_runner_own_step_time(d, i, 0, k);
    // 50 steps: only step 49 is beyond int(48 x 50 / 50.0).
    EXPECT_DOUBLE_EQ(eikyou_table[i].spurt, k == 49 ? spurt : 0.0) << k;
  }
}

TEST_F(KoukouStep, StrainIsRepaidUntilFiveStepsBeforeTheEnd) {
  koukou_section_setup(d, 0);
  const int i = runner_of(0, 0);
  neutral(i);
  struct repay_case {
    int k;
    double muri;
    double repaid;
  };
  // 50 steps: the window is int(100 / 3.0) = 33 < k < 45.
  const repay_case cases[] = {{33, 10.0, 0.0}, {34, 10.0, 10.0 / 11}, {44, 10.0, 5.0}, {45, 10.0, 0.0}, {40, 0.999, 0.0}};
  for (const repay_case& c : cases) {
    at(i).pack_id = 0;
    at(i).muri = c.muri;
    koukou_runner_own_step_time(d, i, 0, c.k);
    EXPECT_NEAR(c.muri - at(i).muri, c.repaid, 1e-12) << c.k;
  }
}

// Pack gaps and break bounds by phase over 50 steps: the first half ends at int(25) = 25, two
// thirds at int(100 / 3.0) = 33. Gaps 7.0 / 3.0 (first section / later) in the first half,
// 3.5 / 1.5 up to step 33, 0.5 after; break draws GetRand(99999), GetRand(9999), GetRand(199).
TEST_F(KoukouStep, PackGapsAndBreakBoundsByPhase) {
  const struct {
    int k;
    double first, later;
    int bound;
  } cases[] = {{0, 7.0, 3.0, 99999}, {24, 7.0, 3.0, 99999}, {25, 3.5, 1.5, 9999},
               {33, 3.5, 1.5, 9999}, {34, 0.5, 0.5, 199},   {41, 0.5, 0.5, 199}};
  for (const auto& c : cases) {
    EXPECT_EQ(race_pack_gap(d, 0, c.k, 50), c.first) << c.k;
    EXPECT_EQ(race_pack_gap(d, 1, c.k, 50), c.later) << c.k;
    EXPECT_EQ(race_break_bound(c.k, 50, d.break_bound_first_half, d.break_bound_middle), c.bound) << c.k;
  }
}

// Heat and cold by weather class for a runner of heat tolerance 60 (H = 40) and cold tolerance 20
// in 2区, 750 m up (1区 climbs 50 x 15 m): heat 0, 40 x 0.00005 = 0.002, 40 x 0.00015 + 0.005 =
// 0.011, 40 x 0.0003 + 0.015 = 0.027, and at 極寒 no heat but the cold (100 - 20) x 0.0005 = 0.04.
TEST_F(KoukouStep, HeatAndColdByWeatherClass) {
  for (int k = 0; k < 50; ++k) course_profile[0][k] = 0.15;
  koukou_section_setup(d, 1);
  const int i = runner_of(1, 1);
  neutral(i);
  at(i).heat_tolerance = 60;
  at(i).cold_tolerance = 20;
  for (int y = 0; y < at(i).grade - 1; ++y) at(i).ekidenkoukou_section[y] = -1;  // no experience term
  const double u = 100.0 / at(i).race_speed;
  const struct {
    int weather;
    double heat, cold;
  } cases[] = {{0, 0.0, 0.0}, {1, 0.002, 0.0}, {2, 0.011, 0.0}, {3, 0.027, 0.0}, {4, 0.0, 0.04}};
  for (const auto& c : cases) {
    temperature_class = c.weather;
    const double heat = eikyou_table[i].heat, cold = eikyou_table[i].cold;
    const double t = koukou_runner_own_step_time(d, i, 1, 1);
    EXPECT_NEAR(eikyou_table[i].heat - heat, c.heat * u, 1e-12) << c.weather;
    EXPECT_NEAR(eikyou_table[i].cold - cold, c.cold * u, 1e-12) << c.weather;
    EXPECT_NEAR(t, u * (1.0 + c.heat + c.cold), 1e-12) << c.weather;
  }
  // The same runner at 極寒 on a course that stays low has no cold either.
  for (int k = 0; k < 50; ++k) course_profile[0][k] = 0.0;
  koukou_section_setup(d, 1);
  temperature_class = 4;
  EXPECT_NEAR(koukou_runner_own_step_time(d, i, 1, 1), u, 1e-12);
  temperature_class = 0;
}

TEST_F(KoukouStep, ShortSectionsHaveNoPacksAndOutsidersTheSentinel) {
  // Equal runners all step together: on 31 steps they run in packs, on 30 alone.
  for (int len : {30, 31}) {
    kukan_len[0] = len;
    for (int c = 0; c < 3; ++c) {
      koukou_runner& r = at(runner_of(c, 0));
      r.base_power = 1.5e-6;
      r.aptitude_distance = 0.155;
      r.toughness = 0;  // never breaks away, always drops... only when slower than the pace
    }
    koukou_race_start_reset(d);
    ASSERT_TRUE(koukou_run_section(d, 0));
    int packed = 0;
    for (int c = 0; c < 3; ++c) {
      const koukou_runner& r = at(runner_of(c, 0));
      for (int k = 0; k < len; ++k) packed += r.pack_hist[r.grade - 1][k] > 0 ? 1 : 0;
    }
    if (len == 30)
      EXPECT_EQ(packed, 0);
    else
      EXPECT_GT(packed, 0);
    // A field runner of another section steps 3,600,001 s.
    EXPECT_EQ(at(runner_of(0, 1)).step_time, 3600001.0);
    EXPECT_EQ(at(runner_of(0, 1)).in_current_section, 0);
  }
}

TEST_F(KoukouStep, EqualKeysKeepFieldOrder) {
  // Three identical runners on a 20-step section (no packs): equal keys at every step.
  kukan_len[0] = 20;
  for (int c = 0; c < 3; ++c) {
    koukou_runner& r = at(runner_of(c, 0));
    const koukou_runner& model = at(runner_of(0, 0));
    r.base_power = model.base_power;
    r.aptitude_distance = model.aptitude_distance;
    r.condition = model.condition;
    r.fatigue = model.fatigue;
    r.solo = model.solo;
    r.wind_tolerance = model.wind_tolerance;
    r.grade = model.grade;
    for (int y = 0; y < 3; ++y) r.ekidenkoukou_section[y] = model.ekidenkoukou_section[y];
  }
  koukou_race_start_reset(d);
  ASSERT_TRUE(koukou_run_section(d, 0));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(koukou_runner_sort_idx[p], runner_of(p, 0)) << p;
}

TEST_F(KoukouStep, PushNeverInTheFirstSection) {
  for (int c = 0; c < 3; ++c) koukou_school_table[c].target_place = -1;  // every school is behind
  ASSERT_TRUE(koukou_run_section(d, 0));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(eikyou_table[runner_of(c, 0)].fast_start, 0.0) << c;
  ASSERT_TRUE(koukou_run_section(d, 1));
  double pushed = 0;
  for (int c = 0; c < 3; ++c) pushed += eikyou_table[runner_of(c, 1)].fast_start;
  EXPECT_LT(pushed, 0.0);
}

// FNV-1a over the step grids and totals of the three schools.
uint64_t grid_checksum() {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (int c = 0; c < 3; ++c) {
    add(koukou_school_table[c].split, sizeof(double) * max_sections * max_steps);
    add(&koukou_school_table[c].race_total_time, sizeof(double));
  }
  return h;
}

TEST_F(KoukouStep, GoldenThreeTeamRaceAndTotals) {
  kukan_len[0] = 60;
  kukan_len[1] = 45;
  for (int k = 0; k < 60; ++k) course_profile[0][k] = 0.01 * ((k / 10) % 3 - 1);
  for (int k = 0; k < 45; ++k) course_profile[1][k] = k < 20 ? 0.02 : -0.015;
  wind_class = 2;
  koukou_race_start_reset(d);
  for (int s = 0; s < 2; ++s) ASSERT_TRUE(koukou_run_section(d, s));
  // The checksum pins the order of the random draws: any change to it changes the race.
  EXPECT_EQ(grid_checksum(), 1151689604527147242ull);
  for (int c = 0; c < 3; ++c) {
    const koukou_team& t = koukou_school_table[c];
    double sum = 0;
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < kukan_len[s]; ++k) sum += t.split[s][k];
    EXPECT_NEAR(t.race_total_time, sum, 1e-6) << c;
    for (int s = 0; s < 2; ++s) {
      const koukou_runner& r = at(runner_of(c, s));
      double own = 0;
      for (int k = 0; k < kukan_len[s]; ++k) own += r.split[r.grade - 1][k];
      EXPECT_NEAR(r.ekidenkoukou_run_time[r.grade - 1], own, 1e-6) << c << " " << s;
      EXPECT_NEAR(eikyou_table[runner_of(c, s)].run_time, own, 1e-6);
      // High-school paces: 2:30 to 3:30 a kilometre.
      const double per_km = own / (kukan_len[s] / 10.0);
      EXPECT_GT(per_km, 150.0);
      EXPECT_LT(per_km, 210.0);
    }
  }
}

}  // namespace

#include "race/race_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "shell/settings.h"
#include "support/race_world.h"

namespace {

// One runner (slot 0, university 0, second year) alone in a 213-step section 1区, with neutral
// day and traits: A = 1.4e-06, B = 0.155.
class RaceEngine : public ::testing::Test {
 protected:
  const race_desc& d = ekiden01_desc();
  univ_runner& r = univ_runner_table[0];

  void SetUp() override {
    race_world_setup(0);
    seed_rand(7);
    std::memset(&r, 0, sizeof r);
    r.univ = 0;
    r.grade = 2;
    r.base_power = 1.4e-06;
    r.aptitude_distance = 0.155;
    r.condition = 100;
    r.wind_tolerance = r.heat_tolerance = r.cold_tolerance = 50;
    r.nebari = 99;
    for (int y = 0; y < 4; ++y) r.ekiden01_section[y] = -1;
    r.ekiden01_section[1] = 0;
    univ_table[0].qualified_ekiden01 = 1;
    temperature_class = 0;
    wind_class = 0;
    kukansuu = 2;
    kukan_len[0] = kukan_len[1] = 213;
    std::memset(course_profile, 0, sizeof course_profile);
    std::memset(eikyou_table, 0, sizeof(eikyou_record) * 4);
    std::memset(eikyou2_table, 0, sizeof(eikyou2_record) * 4);
    start_dash_on[0] = 0;
    start_pack_pace = -1.0;
  }
  void TearDown() override { race_world_clear(); }

  // The day and state of the multiplier golden values: condition 80, 中風 against a wind
  // tolerance of 60, 小暑 against a heat tolerance of 70.
  void golden_day(int fatigue) {
    r.fatigue = fatigue;
    r.condition = 80;
    wind_class = 2;
    r.wind_tolerance = 60;
    temperature_class = 1;
    r.heat_tolerance = 70;
  }
  // Own step time at step k of section s, with the pack of the previous step given.
  double step(int s, int k, int pack_id = 1) {
    r.pack_id = pack_id;
    return race_runner_own_step_time(d, 0, s, k);
  }
};

TEST_F(RaceEngine, CurveSpeedAndTerrainGoldenValues) {
  const double dist = 213 * 100.0;
  EXPECT_EQ(distance_time_offset(dist), 71.10970576157222);
  EXPECT_EQ(distance_time_offset(dist) + ((dist * r.base_power) * dist + dist * r.aptitude_distance),
            4007.775705761572);
  race_section_setup(d, 0);
  EXPECT_EQ(r.in_current_section, 1);
  EXPECT_EQ(r.race_speed, 5.31466867504066);
  EXPECT_EQ(step(0, 10), 18.815848383857144);

  r.uphill = 50;
  course_profile[0][11] = 0.05;
  EXPECT_EQ(step(0, 11), 23.297753764255866);
  EXPECT_EQ(eikyou_table[0].uphill, 23.297753764255866 - 18.815848383857144);
  r.downhill = 70;
  course_profile[0][12] = -0.03;
  EXPECT_EQ(step(0, 12), 17.904951862789584);
  // Within the dead band a gradient is flat.
  course_profile[0][13] = 1e-07;
  EXPECT_EQ(step(0, 13), 18.815848383857144);
}

TEST_F(RaceEngine, MultiplierAndSoloGoldenValues) {
  golden_day(40);
  r.ekiden01_section[0] = 3;  // one earlier entry, another section
  race_section_setup(d, 0);
  EXPECT_EQ(step(0, 10), 19.37091591118093);
  EXPECT_EQ(r.wind_hist[1][10], (100 - 60) * 0.00015 + 0.005);
  r.solo = 60;
  EXPECT_EQ(step(0, 11, 0), 19.603366902115102);
  EXPECT_NEAR(eikyou_table[0].solo, 0.23245099093417113, 1e-15);
}

// The New Year relay adds the multiplier terms to t, the autumn relays multiply t by one factor:
// the two orders round apart, and each relay keeps its own numbers.
TEST_F(RaceEngine, EachRelayKeepsItsOrderOfTheMultiplierTerms) {
  golden_day(10);
  const struct {
    const race_desc& d;
    int32_t (univ_runner::*section)[4];
    double t;
  } cases[] = {{ekiden01_desc(), &univ_runner::ekiden01_section, 19.201573275726215},
               {ekiden10_desc(), &univ_runner::ekiden10_section, 19.20157327572622},
               {ekiden11_desc(), &univ_runner::ekiden11_section, 19.20157327572622}};
  for (const auto& c : cases) {
    for (int y = 0; y < 4; ++y) (r.*c.section)[y] = -1;
    (r.*c.section)[0] = 3;  // one earlier entry, another section
    (r.*c.section)[1] = 0;
    race_section_setup(c.d, 0);
    r.pack_id = 1;
    EXPECT_EQ(race_runner_own_step_time(c.d, 0, 0, 10), c.t) << c.d.code;
  }
}

TEST_F(RaceEngine, ExperienceOfTheSameSection) {
  r.ekiden01_section[0] = 0;
  race_section_setup(d, 0);
  const double t = step(0, 10);
  EXPECT_DOUBLE_EQ(t, (0.0 - 0.001 - 0.002) * 18.815848383857144 + 18.815848383857144);
}

TEST_F(RaceEngine, TermWindowsOfA213StepSection) {
  r.nebari = 50;
  r.spurt = 50;
  race_section_setup(d, 0);
  std::vector<int> nebari, spurt, fade;
  for (int k = 0; k < 213; ++k) {
    const double before_n = eikyou2_table[0].nebari_loss, before_s = eikyou_table[0].spurt;
    r.muri = 100.0;
    step(0, k, 0);
    if (eikyou2_table[0].nebari_loss != before_n) nebari.push_back(k);
    if (eikyou_table[0].spurt != before_s) spurt.push_back(k);
    if (r.muri < 100.0) fade.push_back(k);
  }
  ASSERT_FALSE(nebari.empty());
  EXPECT_EQ(nebari.front(), 150);
  EXPECT_EQ(nebari.back(), 204);
  EXPECT_EQ(nebari.size(), 55u);
  EXPECT_EQ(spurt.front(), 205);
  EXPECT_EQ(spurt.back(), 212);
  EXPECT_EQ(fade.front(), 143);
  EXPECT_EQ(fade.back(), 204);
  EXPECT_EQ(fade.size(), 62u);
}

TEST_F(RaceEngine, SpurtNeverTakesAStepBelowOneSecond) {
  r.spurt = 99;
  r.base_power = 0.0;
  r.aptitude_distance = 0.0267;
  race_section_setup(d, 0);
  // 100 / (21300 / (71.1097 + 0.0267 x 21300)) = 3.0039 s a step before the spurt; the full spurt
  // 99 x 4 / 98 = 4.0408 s would leave -1.04 s, so the floor books only 2.0039 s.
  const double before = step(0, 204);
  ASSERT_NEAR(before, 3.0039, 1e-4);
  const double spurt_before = eikyou_table[0].spurt;
  const double t = step(0, 205);
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_NEAR(eikyou_table[0].spurt - spurt_before, -(before - 1.0), 1e-12);
}

// The fast start in 2区: (GetRand(15) + 5) x 0.1 s off each step of the first half, owed half
// of it back when the runner rides the wave and twice it when he does not.
TEST_F(RaceEngine, FastStartGainAndItsStrainByTheWave) {
  r.ekiden01_section[1] = 1;
  race_section_setup(d, 1);
  instruction_fast_start_fired[0][1] = 1;
  instruction_hold_back_fired[0][1] = 0;
  soukantoku_call_on[0][1] = 0;
  const double plain = 18.815848383857144;
  const struct {
    uint32_t seed;
    int draw;  // GetRand(15) of the seed
    int wave;
    double gain, strain;
  } cases[] = {
      {1, 5, 1, 1.0, 0.5},   // (5 + 5) x 0.1 = 1.0; x 0.5 = 0.5
      {1, 5, 0, 1.0, 2.0},   // without the wave 1.0 + 1.0
      {7, 15, 1, 2.0, 1.0},  // the largest draw: (15 + 5) x 0.1 = 2.0
      {7, 15, 0, 2.0, 4.0},
  };
  for (const auto& c : cases) {
    fast_start_wave[0][1] = c.wave;
    seed_rand(c.seed);
    ASSERT_EQ(get_rand(15), c.draw);
    seed_rand(c.seed);
    r.muri = 0.0;
    eikyou_table[0].fast_start_muri = 0.0;
    const double fs = eikyou_table[0].fast_start;
    EXPECT_NEAR(step(1, 105), plain - c.gain, 1e-12) << c.seed << " wave " << c.wave;
    EXPECT_NEAR(r.muri, c.strain, 1e-12) << c.seed << " wave " << c.wave;
    EXPECT_NEAR(eikyou_table[0].fast_start_muri, c.strain, 1e-12);
    EXPECT_NEAR(eikyou_table[0].fast_start - fs, -c.gain, 1e-12);
    EXPECT_EQ(r.broke_away, 1);
  }
  // From int(213 x 0.5) = 106 on the order is spent: no gain, no strain.
  r.muri = 0.0;
  EXPECT_EQ(step(1, 106), plain);
  EXPECT_EQ(r.muri, 0.0);
}

// The pace orders' conditions as every start-up leaves them, in every row (one a school) and
// section: 前半突込 at 10位 (stored 9), 30 s, 大きい差 (1), 悪い順位 (1); 前半抑え at 11位 (stored
// 10), 60 s, 大きい差 (1), 良い順位 (0). By them a fast start ordered for 2区 fires for a
// university 12th at the hand-over (place 11, worse than 9) and 35 s behind the 10th (35 > 30),
// not for one 25 s behind.
TEST_F(RaceEngine, OrderConditionDefaultsAndAFastStartByThem) {
  using table = int32_t[koukou_count][max_sections];
  const struct {
    table* t;
    int32_t value;
    const char* name;
  } defaults[] = {
      {&instruction_fast_start_place, 9, "fast start place"},  {&instruction_fast_start_gap, 30, "fast start gap"},
      {&instruction_fast_start_gap_kind, 1, "fast start gap kind"},
      {&instruction_fast_start_place_kind, 1, "fast start place kind"},
      {&instruction_hold_back_place, 10, "hold back place"},   {&instruction_hold_back_gap, 60, "hold back gap"},
      {&instruction_hold_back_gap_kind, 1, "hold back gap kind"},
      {&instruction_hold_back_place_kind, 0, "hold back place kind"},
  };
  for (const auto& x : defaults) std::fill(&(*x.t)[0][0], &(*x.t)[0][0] + koukou_count * max_sections, -7);
  instruction_tables_set_defaults();
  for (const auto& x : defaults) {
    int off = 0;
    for (int row = 0; row < koukou_count; ++row)
      for (int s = 0; s < max_sections; ++s) off += (*x.t)[row][s] != x.value;
    EXPECT_EQ(off, 0) << x.name;
  }

  r.ekiden01_section[1] = 1;
  race_section_setup(d, 1);
  instruction_fast_start_on[0][1] = 1;
  instruction_hold_back_on[0][1] = 0;
  soukantoku_call_on[0][1] = 0;
  // The standings at the hand-over: universities 1-11 in places 1-11, 10 s apart, then
  // university 0, then the rest.
  for (int p = 0; p < univ_count; ++p) univ_sort_idx[p] = p < 11 ? p + 1 : p == 11 ? 0 : p;
  for (int u = 1; u <= 11; ++u) univ_table[u].race_total_time = 1000 + 10 * (u - 1);
  const struct {
    double behind;
    int fired;
  } cases[] = {{35, 1}, {25, 0}};
  for (const auto& c : cases) {
    univ_table[0].race_total_time = 1090 + c.behind;  // the 10th, university 10, at 1090
    step(1, 0);
    EXPECT_EQ(instruction_fast_start_fired[0][1], c.fired) << c.behind << " s behind";
  }
  instruction_fast_start_on[0][1] = 0;
  instruction_fast_start_fired[0][1] = 0;
}

// The autumn relays repay owed strain as the New Year relay does, at most 5 s a step: at step 150
// of 213, 1000 s owed over the 213 - 150 - 8 = 55 steps left would be 18.2 s; 100 s owed is 1.818 s.
TEST_F(RaceEngine, AnAutumnRelayRepaysAtMostFiveSecondsAStep) {
  const race_desc& autumn = ekiden10_desc();
  for (int y = 0; y < 4; ++y) r.ekiden10_section[y] = -1;
  r.ekiden10_section[1] = 0;
  r.solo = 100;
  race_section_setup(autumn, 0);
  const double plain = 18.815848383857144;
  const struct {
    double owed, repaid;
  } cases[] = {{1000.0, 5.0}, {100.0, 100.0 / 55}, {0.999, 0.0}};
  for (const auto& c : cases) {
    r.muri = c.owed;
    r.pack_id = 0;
    EXPECT_NEAR(race_runner_own_step_time(autumn, 0, 0, 150), plain + c.repaid, 1e-9) << c.owed;
    EXPECT_NEAR(r.muri, c.owed - c.repaid, 1e-9) << c.owed;
  }
}

TEST_F(RaceEngine, ColdOnlyAboveSevenHundredMetres) {
  temperature_class = 4;
  r.cold_tolerance = 0;
  for (int k = 0; k < 213; ++k) course_profile[0][k] = 0.0625;  // exact in binary
  race_section_setup(d, 0);
  univ_table[0].race_total_time = 0;
  for (int k = 0; k < 213; ++k) race_step(d, 0, k);
  int first = -1;
  for (int k = 0; k < 213; ++k)
    if (r.cold_hist[1][k] > 0) {
      first = k;
      break;
    }
  // 100 x the gradients before step k exceeds 700 from k = 113 on (112 x 6.25 = 700 is not above).
  EXPECT_EQ(first, 113);
  EXPECT_EQ(r.cold_hist[1][212], 100 * 0.0005);
}

TEST_F(RaceEngine, HoldBackCallAndStartDash) {
  // A successful hold-back: 0.3 s lost a step in the first half, 71/63 x 0.45 won back late.
  univ_table[0].qualified_ekiden01 = 1;
  r.ekiden01_section[1] = 1;
  race_section_setup(d, 1);
  instruction_hold_back_fired[0][1] = 1;
  instruction_fast_start_fired[0][1] = 0;
  hold_back_success[0][1] = 1;
  soukantoku_call_on[0][1] = 0;
  double lost = 0, won = 0;
  for (int k = 1; k < 213; ++k) {
    const double fs = eikyou_table[0].fast_start, ff = eikyou_table[0].fast_start_fade;
    step(1, k);
    lost += eikyou_table[0].fast_start - fs;
    if (eikyou_table[0].fast_start_fade != ff) {
      EXPECT_GE(k, 143);
      EXPECT_LE(k, 204);
      EXPECT_NEAR(ff - eikyou_table[0].fast_start_fade, 0.5071428571428571, 1e-12);
      won += 1;
    }
    EXPECT_TRUE(r.broke_away == 1 || r.dropped == 1) << k;
  }
  EXPECT_NEAR(lost, 105 * 0.3, 1e-9);  // steps 1..105 here (step 0 evaluates the trigger)
  EXPECT_EQ(won, 62);

  // A short section has no room to win the pace back.
  kukan_len[1] = 20;
  race_section_setup(d, 1);
  for (int k = 1; k < 20; ++k) EXPECT_TRUE(std::isfinite(step(1, k)));

  // The call of size 大: 1.0 s lost at steps 107..121, 5.0 s won at 207..211.
  kukan_len[1] = 213;
  race_section_setup(d, 1);
  instruction_hold_back_fired[0][1] = 0;
  soukantoku_call_on[0][1] = 1;
  soukantoku_call_size[0][1] = 2;
  soukantoku_call_len = 5;
  soukantoku_call_step[1] = 207;
  soukantoku_gain[0] = 1.0, soukantoku_gain[1] = 3.0, soukantoku_gain[2] = 5.0;
  soukantoku_cost[0] = soukantoku_cost[1] = soukantoku_cost[2] = 1.0;
  std::vector<int> saving, spurt;
  for (int k = 1; k < 213; ++k) {
    const double fs = eikyou_table[0].fast_start, sp = eikyou_table[0].spurt;
    step(1, k);
    if (eikyou_table[0].fast_start - fs == 1.0) saving.push_back(k);
    if (sp - eikyou_table[0].spurt == 5.0) spurt.push_back(k);
  }
  EXPECT_EQ(saving, std::vector<int>({107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121}));
  EXPECT_EQ(spurt, std::vector<int>({207, 208, 209, 210, 211}));

  // The start dash: 5 s a step at steps 1-5 only while the first pack had a pace setter.
  race_section_setup(d, 0);
  start_dash_on[0] = 1;
  euphoria_on[0] = 1;
  const double plain = 18.815848383857144;
  EXPECT_EQ(step(0, 3), plain);  // no pack 1 at the start
  start_pack_pace = 18.0;
  r.muri = 0;
  EXPECT_NEAR(step(0, 3), plain - 5.0, 1e-12);
  EXPECT_NEAR(r.muri, 3.5, 1e-12);
  EXPECT_EQ(r.broke_away, 1);
  EXPECT_EQ(step(0, 6), plain);
}

// The start dash's strain by the 陶酔状態: a bolting 1区 runner runs each of steps 1-5 5.0 s
// faster (booked as -5.0 in the fast-start term) and owes 5.0 x 0.7 = 3.5 s in euphoria, 5.0 x
// 3.0 = 15.0 s without. The state is drawn at step 1 (GetRand(99) < 50) and kept after it.
TEST_F(RaceEngine, StartDashStrainWithAndWithoutEuphoria) {
  race_section_setup(d, 0);
  start_dash_on[0] = 1;
  start_pack_pace = 18.0;
  const double plain = 18.815848383857144;
  const struct {
    int k;
    uint32_t seed;
    int draw;      // GetRand(99) of the seed, drawn at step 1 only
    int before;    // euphoria_on before the step
    int euphoria;  // and after it
    double strain;
  } cases[] = {
      {1, 3, 86, 1, 0, 15.0},   // drawn: 86 is not below 50
      {1, 51, 50, 1, 0, 15.0},  // nor is 50
      {1, 26, 49, 0, 1, 3.5},   // 49 is
      {3, 3, 86, 0, 0, 15.0},   // kept from step 1
      {3, 3, 86, 1, 1, 3.5},
      {5, 1, 45, 0, 0, 15.0},   // the last step of the dash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.k) + " seed " + std::to_string(c.seed));
    seed_rand(c.seed);
    ASSERT_EQ(get_rand(99), c.draw);
    seed_rand(c.seed);
    euphoria_on[0] = c.before;
    r.muri = 0.0;
    eikyou_table[0].fast_start = eikyou_table[0].fast_start_muri = 0.0;
    EXPECT_NEAR(step(0, c.k), plain - 5.0, 1e-12);
    EXPECT_EQ(euphoria_on[0], c.euphoria);
    EXPECT_NEAR(r.muri, c.strain, 1e-12);
    EXPECT_NEAR(eikyou_table[0].fast_start_muri, c.strain, 1e-12);
    EXPECT_NEAR(eikyou_table[0].fast_start, -5.0, 1e-12);
  }
  // Past step 5 the dash is over: no gain and no strain, euphoria or not.
  euphoria_on[0] = 0;
  r.muri = 0.0;
  EXPECT_EQ(step(0, 6), plain);
  EXPECT_EQ(r.muri, 0.0);
}

TEST(RaceRules, StartDashChanceAndTriggers) {
  EXPECT_EQ(start_dash_chance(99), 303);
  EXPECT_EQ(start_dash_chance(1), 4);
  // Place 10 (stored 9), 悪い順位, 30 s, 大きい差: 12th and 45 s behind fires, 30 s does not.
  EXPECT_TRUE(order_fires(11, 9, 1, 45.0, 30, 1));
  EXPECT_FALSE(order_fires(11, 9, 1, 30.0, 30, 1));
  EXPECT_FALSE(order_fires(8, 9, 1, 45.0, 30, 1));
  EXPECT_TRUE(order_fires(8, 9, 0, 20.0, 30, 0));
}

TEST(RaceRules, PackGapsAndBreakBounds) {
  const race_desc& d = ekiden01_desc();
  const struct {
    int s, k;
    double gap;
    int bound;
  } cases[] = {{0, 105, 3.5, 99999}, {1, 105, 3.0, 99999}, {0, 106, 3.5, 9999}, {1, 142, 1.5, 9999},
               {1, 143, 0.5, 199},   {1, 177, 0.5, 199},   {1, 178, 0.5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(race_pack_gap(d, c.s, c.k, 213), c.gap) << c.s << " " << c.k;
    EXPECT_EQ(race_break_bound(c.k, 213), c.bound) << c.k;
  }
  // The autumn relays open the first section's packs twice as wide in its first half.
  for (const race_desc* autumn : {&ekiden10_desc(), &ekiden11_desc()}) {
    EXPECT_EQ(race_pack_gap(*autumn, 0, 105, 213), 7.0);
    EXPECT_EQ(race_pack_gap(*autumn, 1, 105, 213), 3.0);
    EXPECT_EQ(race_pack_gap(*autumn, 0, 106, 213), 3.5);
    EXPECT_EQ(race_pack_gap(*autumn, 1, 143, 213), 0.5);
  }
}

TEST(RaceRules, PacksAreMeasuredFromTheHead) {
  int32_t pack[4];
  const double a[] = {1000.00, 1002.99, 1003.00, 1004.5};
  const bool none[] = {false, false, false, false};
  pack_form(a, none, 4, 3.0, pack);
  EXPECT_EQ(std::vector<int>(pack, pack + 4), std::vector<int>({1, 1, 3, 3}));
  // A flagged runner neither joins nor heads, but keeps his position.
  const double b[] = {1000.0, 1001.0, 1010.0, 1011.0};
  const bool flagged[] = {false, true, false, false};
  pack_form(b, flagged, 4, 3.0, pack);
  EXPECT_EQ(std::vector<int>(pack, pack + 4), std::vector<int>({0, 0, 3, 3}));
}

// A runner of the 213-step curve (18.815848383857144 s a flat step), fresh, in full condition,
// entered in section s this year and never before.
void plain_runner(univ_runner& x, int s) {
  x.base_power = 1.4e-6;
  x.aptitude_distance = 0.155;
  x.condition = 100;
  x.fatigue = 0;
  x.injury = 0;
  for (int y = 0; y < 4; ++y) x.ekiden01_section[y] = -1;
  x.ekiden01_section[x.grade - 1] = s;
}

TEST(RacePacks, FourPackFollowsItsPaceSetter) {
  const race_desc& d = ekiden01_desc();
  race_world_setup(4);
  kukansuu = 1;
  kukan_len[0] = 213;
  std::memset(course_profile, 0, sizeof course_profile);
  for (int u = 0; u < 4; ++u) {
    univ_runner& x = univ_runner_table[race_world_slot(u, 0)];
    x.grade = 1;
    plain_runner(x, 0);
    x.charisma = u == 1 ? 90 : 50;
    x.solo = 100;
    for (int i = 1; i < 10; ++i) univ_runner_table[race_world_slot(u, i)].ekiden01_section[univ_runner_table[race_world_slot(u, i)].grade - 1] = -1;
  }
  wind_class = 0;
  race_start_reset(d);
  race_section_setup(d, 0);
  const double totals[] = {1999.0, 1999.5, 2000.0, 2000.5};
  for (int u = 0; u < 4; ++u) univ_table[u].race_total_time = totals[u];
  ASSERT_TRUE(race_step(d, 0, 10));
  // University 1 sets the pace; the others follow 0.01 s apart in step order.
  const double pace = 1999.5 + 18.815848383857144;
  EXPECT_NEAR(univ_table[1].race_total_time, pace, 1e-9);
  EXPECT_NEAR(univ_table[0].race_total_time, pace + 0.01, 1e-9);
  EXPECT_NEAR(univ_table[2].race_total_time, pace + 0.02, 1e-9);
  EXPECT_NEAR(univ_table[3].race_total_time, pace + 0.03, 1e-9);
  EXPECT_EQ(univ_runner_table[race_world_slot(1, 0)].pack_leader, 1);
  for (int u = 0; u < 4; ++u) EXPECT_EQ(univ_runner_table[race_world_slot(u, 0)].pack_hist[0][10], 1);
  race_world_clear();
}

// The runners of 2区 (slot u x 40 + 1 of universities 0-5) on a flat 213-step course, neutral:
// no weather, fresh, no earlier entries, no solo cost (solo 100), no tenacity loss (nebari 99),
// nothing owed. Each one's own step time is then 100 / race_speed.
class RacePushes : public ::testing::Test {
 protected:
  const race_desc& d = ekiden01_desc();
  static constexpr int field = 6;

  void SetUp() override {
    race_world_setup(field);
    kukansuu = 2;
    kukan_len[0] = kukan_len[1] = 213;
    std::memset(course_profile, 0, sizeof course_profile);
    wind_class = 0;
    temperature_class = 0;
    for (int u = 0; u < field; ++u) {
      for (int i = 0; i < 10; ++i) {
        univ_runner& x = runner(u, i);
        for (int y = 0; y < 4; ++y) x.ekiden01_section[y] = -1;
      }
      univ_runner& x = runner(u);
      plain_runner(x, 1);
      x.solo = 100;
      x.nebari = 99;
      x.spurt = 0;
      x.charisma = 50;
      x.toughness = 50;
      univ_table[u].target_place = 0;
    }
    race_orders_clear();
    std::memset(soukantoku_call_on, 0, sizeof soukantoku_call_on);
    race_start_reset(d);
  }
  void TearDown() override { race_world_clear(); }
  static univ_runner& runner(int u, int i = 1) { return univ_runner_table[race_world_slot(u, i)]; }
  static double own(int u) { return 100.0 / runner(u).race_speed; }
  // University u's total before the step, so that its runner arrives at `arrival`.
  static void arrives_at(int u, double arrival) { univ_table[u].race_total_time = arrival - own(u); }
};

// Step 150 of 213 (between two thirds and five sixths: gap 0.5 s, break draws GetRand(199)).
// In step order, 0.05 s apart: P (university 0, charisma 90) sets the pace; F (1), G (2) and H (3)
// are faster, S (4) and T (5) slower; targets 0 except H's 3 (his own position). Seed 4060 draws
// 27, 144, 125, 13, 41 from GetRand(199), then 35 from GetRand(99) (135 from GetRand(199)):
//   breakaway F: 27 < toughness 30, he leaves; G: 144 >= 70 and H: 125 >= 0 stay;
//   drop S: 13 < 100 - 60, he drops; T: 41 >= 40, he stays;
//   push-away G (position 2 > 0): 35 < 70, he leaves; H (position 3, not above 3) draws nothing.
// H and T then follow P, 0.01 s and 0.02 s behind him.
TEST_F(RacePushes, PackStrainBreakawayDropAndPushAwayDraws) {
  const double apt[] = {0.155, 0.150, 0.152, 0.153, 0.160, 0.158};
  const int toughness[] = {50, 30, 70, 0, 60, 60};
  for (int u = 0; u < field; ++u) {
    runner(u).aptitude_distance = apt[u];
    runner(u).toughness = toughness[u];
  }
  runner(0).charisma = 90;
  univ_table[3].target_place = 3;
  race_section_setup(d, 1);
  for (int u = 0; u < field; ++u) {
    arrives_at(u, 2000.0 + 0.05 * u);
    runner(u).pack_id = 1;  // together at the step before: no repayment
  }
  runner(1).muri = 10.0;
  seed_rand(4060);
  ASSERT_TRUE(race_step(d, 1, 150));

  const double pace = own(0);
  const double pace_arrival = univ_table[0].race_total_time;  // P's total after the step
  EXPECT_EQ(runner(0).pack_leader, 1);
  EXPECT_EQ(runner(0).step_time, pace);
  // F rests at the easier pace before he goes: 10 + 0.8 x (own F - own P) is still owed.
  EXPECT_EQ(runner(1).broke_away, 1);
  EXPECT_EQ(runner(1).breakaway_step, 150);
  EXPECT_EQ(runner(1).pack_id, 0);
  EXPECT_NEAR(runner(1).muri, 10.0 + 0.8 * (own(1) - pace), 1e-12);
  EXPECT_EQ(runner(1).step_time, own(1));
  EXPECT_EQ(runner(2).broke_away, 1) << "pushed away";
  EXPECT_EQ(runner(2).pack_id, 0);
  EXPECT_EQ(runner(2).muri, 0.0) << "resting owes nothing below zero";
  EXPECT_EQ(runner(2).step_time, own(2));
  // S is pulled along (0.8 x the difference owed), then drops and runs his own pace.
  EXPECT_EQ(runner(4).dropped, 1);
  EXPECT_EQ(runner(4).drop_step, 150);
  EXPECT_NEAR(runner(4).muri, 0.8 * (own(4) - pace), 1e-12);
  EXPECT_EQ(runner(4).step_time, own(4));
  // H and T stay and follow.
  EXPECT_EQ(runner(3).broke_away + runner(3).dropped, 0);
  EXPECT_EQ(runner(5).broke_away + runner(5).dropped, 0);
  EXPECT_EQ(runner(3).muri, 0.0);
  EXPECT_NEAR(runner(5).muri, 0.8 * (own(5) - pace), 1e-12);
  EXPECT_NEAR(univ_table[3].race_total_time, pace_arrival + 0.01, 1e-9);
  EXPECT_NEAR(univ_table[5].race_total_time, pace_arrival + 0.02, 1e-9);
  // Six draws in all: the next one is the seventh of the seed.
  const int next = get_rand(1000);
  seed_rand(4060);
  for (int i = 0; i < 5; ++i) get_rand(199);
  get_rand(99);
  EXPECT_EQ(next, get_rand(1000));
}

// Step 10 of 213 in 2区, everybody alone (arrivals 10 s apart): the runners placed behind their
// university's target place push, GetRand(toughness) x 0.01 s, and owe 1.4 times it. Positions
// 0..5 with targets 9, 0, 2, 2, 0, 9: position 1 (1 > 0) and 3 (3 > 2) push, position 2 (= 2) does
// not, position 4 has its hold-back fired and does not, position 5 (< 9) does not. Seed 3 draws GetRand(50) = 16, then
// GetRand(80) = 32: 0.16 s and 0.32 s.
TEST_F(RacePushes, PushBehindTheTargetPlace) {
  const int targets[] = {9, 0, 2, 2, 0, 9};
  for (int u = 0; u < field; ++u) univ_table[u].target_place = targets[u];
  runner(1).toughness = 50;
  runner(2).toughness = 99;
  runner(3).toughness = 80;
  instruction_hold_back_fired[4][1] = 1;
  race_section_setup(d, 1);
  for (int u = 0; u < field; ++u) arrives_at(u, 2000.0 + 10.0 * u);
  seed_rand(3);
  ASSERT_TRUE(race_step(d, 1, 10));
  const double pushed[] = {0.0, 0.16, 0.0, 0.32, 0.0};
  for (int u = 0; u < 4; ++u) {
    EXPECT_NEAR(runner(u).step_time, own(u) - pushed[u], 1e-12) << u;
    EXPECT_NEAR(runner(u).muri, 1.4 * pushed[u], 1e-12) << u;
    EXPECT_NEAR(eikyou_table[race_world_slot(u, 1)].fast_start, -pushed[u], 1e-12) << u;
    EXPECT_NEAR(eikyou_table[race_world_slot(u, 1)].fast_start_muri, 1.4 * pushed[u], 1e-12) << u;
  }
  EXPECT_NEAR(runner(4).step_time, own(4) + 0.3, 1e-12) << "held back, not pushed";
  EXPECT_EQ(runner(4).muri, 0.0);
  EXPECT_EQ(runner(5).step_time, own(5)) << "position 5, target 9";
}

}  // namespace

#include "season/univ_runner_creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/cp932.h"
#include "season/koukou_runners.h"
#include "support/runner_fixture.h"

namespace {

constexpr int slot_no = 77;

class UnivCreation : public ::testing::Test {
 protected:
  void SetUp() override { runner_test_reset(); }
};

void expect_results_empty(const univ_runner& r) {
  for (int g = 0; g < 4; ++g) {
    for (int v : {r.ekiden01_section_place[g], r.ekiden10_section[g], r.yosen11_place[g], r.half03_section[g],
                  r.inkare5000_place[g], r.inkarehalf_place[g]})
      ASSERT_EQ(v, -1);
    for (double t : {r.ekiden01_run_time[g], r.yosen01_run_time[g], r.inkare10000_time[g], r.split[g][0], r.split[g][299]})
      ASSERT_EQ(t, 360001);
  }
}

}  // namespace

TEST_F(UnivCreation, GrowthPatternByRunningRate) {
  std::fill(std::begin(settei_seichouryoku_rate), std::end(settei_seichouryoku_rate), 0);
  settei_seichouryoku_rate[0] = 10;
  settei_seichouryoku_rate[1] = 20;
  settei_seichouryoku_rate[2] = 70;
  const struct {
    int draw, pattern;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {99, 2}};
  for (const auto& c : cases) EXPECT_EQ(growth_pattern_pick(c.draw), c.pattern) << c.draw;
  settei_seichouryoku_rate[2] = 0;  // the rates end at 30: higher draws fall back to 0
  EXPECT_EQ(growth_pattern_pick(30), 0);
}

TEST_F(UnivCreation, FreshRunner) {
  settei_karijougen = 200;
  univ_runner& r = univ_runner_table[slot_no];
  for (int i = 0; i < 2000; ++i) {
    r.serial_id = 4321;
    set_field_text(r.name, "山田太郎");
    r.univ = 7;
    r.grade = 3;
    r.fatigue = 60;
    r.limit_break = 2;
    std::fill(std::begin(r.memo), std::end(r.memo), 'x');
    univ_runner_koukou_career[slot_no].koukou = 12;
    univ_runner_create(slot_no);

    ASSERT_EQ(r.serial_id, 4321);
    ASSERT_EQ(field_text(r.name), "山田太郎");
    ASSERT_EQ(r.univ, 7);
    ASSERT_EQ(r.grade, 3);
    ASSERT_EQ(r.memo[0], 0);
    ASSERT_EQ(r.memo[80], 0);
    ASSERT_EQ(r.karijougen, 98270);
    ASSERT_EQ(growth_ceiling_work, 98270);
    ASSERT_EQ(univ_runner_koukou_career[slot_no].koukou, -1);
    ASSERT_EQ(r.fatigue, 0);
    ASSERT_EQ(r.limit_break, 0);
    ASSERT_EQ(univ_runner_tokkun[slot_no], 0);

    int d = code_of(r);
    int above = margin_of(r);
    ASSERT_GE(d, 1550);
    ASSERT_LE(d, 1680);
    if (d <= 1600) {
      ASSERT_GE(above, 100) << "the rare band";
      ASSERT_LE(above, 800);
      ASSERT_EQ(r.growth_power, d);
    } else {
      ASSERT_GE(above, 800);
      ASSERT_LE(above, 1800);
      ASSERT_TRUE(r.growth_power == d || r.growth_power == std::min(d, static_cast<int>((8145 - above) / 4.5)));
    }
    ASSERT_EQ(r.best_5000, static_cast<int>(raw_time(r.base_power, r.aptitude_distance, 5000)));
    ASSERT_EQ(r.recent_5000, r.best_5000);
    ASSERT_EQ(r.enrollment_5000, r.best_5000);
    for (int none : {r.best_10000, r.best_half, r.recent_10000, r.recent_half}) ASSERT_EQ(none, 59940);
    ASSERT_GE(r.condition, r.stability);
    ASSERT_LE(r.condition, 100);
    for (int v : {r.nebari, r.spurt, r.recovery, r.stability, r.toughness, r.charisma, r.wind_tolerance,
                  r.heat_tolerance, r.cold_tolerance, r.uphill, r.downhill, r.solo}) {
      ASSERT_GE(v, 1);
      ASSERT_LE(v, 99);
    }
    ASSERT_EQ(r.best_half_date[2], 0);
    expect_results_empty(r);
  }
}

TEST_F(UnivCreation, TrainingTargetFromTheFirstByteOfTheName) {
  const struct {
    const char* name;
    int target;
  } cases[] = {
      {"アキラ", 1500},  // lead byte 0x83: -125 % 3 = -2
      {"あきら", 1565},  // 0x82: -126 % 3 = 0
      {"愛", 1565},      // 0x88: -120 % 3 = 0
      {"B", 1565},       // 66 % 3 = 0
      {"A", 1565},       // 65 % 3 = 2, not -2
  };
  for (const auto& c : cases) {
    set_field_text(univ_runner_table[slot_no].name, c.name);
    univ_runner_create(slot_no);
    EXPECT_EQ(univ_runner_table[slot_no].training_target, c.target) << c.name;
  }
}

TEST_F(UnivCreation, OlderRules) {
  option_slots[slot::new_rules] = 0;
  univ_runner& r = univ_runner_table[slot_no];
  int short_target = 0;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    univ_runner_create(slot_no);
    int e = power_of(r);
    int d = code_of(r);
    ASSERT_GE(d, 1550);
    ASSERT_LE(d, 1680);
    ASSERT_GE(e, 1500);
    ASSERT_LE(e, 2500);
    if (d > 1620 && r.growth_power != d) {
      ASSERT_GE(r.growth_power, 1580);
      ASSERT_LE(r.growth_power, 1620);
    }
    ASSERT_TRUE(r.training_target == 1500 || r.training_target == 1650);
    short_target += r.training_target == 1500;
  }
  EXPECT_NEAR(short_target / double(n), 0.20, 0.03);
}

// The shares the creation promises, over many seeded runners of both kinds.
TEST_F(UnivCreation, DistributionsOfNewRunners) {
  std::fill(std::begin(settei_seichouryoku_rate), std::end(settei_seichouryoku_rate), 0);
  settei_seichouryoku_rate[0] = 10;
  settei_seichouryoku_rate[1] = 20;
  settei_seichouryoku_rate[2] = 70;
  const int n = 30000;
  int rare_univ = 0, rare_koukou = 0, lowered = 0, above_1600 = 0, patterns[3] = {};
  int target_lo = 9999, target_hi = 0;
  for (int i = 0; i < n; ++i) {
    univ_runner_create(slot_no);
    const univ_runner& u = univ_runner_table[slot_no];
    rare_univ += code_of(u) <= 1600;
    ++patterns[univ_runner_growth_pattern[slot_no]];

    koukou_runner_create(slot_no);
    const koukou_runner& k = koukou_runner_table[slot_no];
    rare_koukou += code_of(k) <= 1600;
    if (code_of(k) > 1600) {
      ++above_1600;
      lowered += k.growth_power < code_of(k);
    } else {
      ASSERT_EQ(k.growth_power, code_of(k)) << "never lowered in the rare band";
    }
    target_lo = std::min(target_lo, k.aptitude_target);
    target_hi = std::max(target_hi, k.aptitude_target);
  }
  EXPECT_NEAR(rare_univ / double(n), 0.01, 0.003);
  EXPECT_NEAR(rare_koukou / double(n), 0.01, 0.003);
  EXPECT_NEAR(patterns[0] / double(n), 0.10, 0.01);
  EXPECT_NEAR(patterns[1] / double(n), 0.20, 0.01);
  EXPECT_NEAR(patterns[2] / double(n), 0.70, 0.01);
  // The limit-facing roll (33 %) lowers the growth power unless int((8145 - c) / 4.5) >= d.
  EXPECT_GT(lowered / double(above_1600), 0.25);
  EXPECT_LT(lowered / double(above_1600), 0.34);
  EXPECT_EQ(target_lo, 1460);
  EXPECT_EQ(target_hi, 1540);
}

TEST_F(UnivCreation, RecruitLaidOverAFreshSlot) {
  const int h = 20000;
  koukou_runner& k = koukou_runner_table[h];
  k = koukou_runner{};
  set_field_text(k.name, "佐藤次郎");
  set_field_text(k.memo, "エース候補");
  k.koukou = 300;
  k.grade = 3;
  k.growth_power = 1500;
  set_curve(k, 1580, 600, 99000);
  k.best_5000 = 852.7;
  k.best_10000 = 59940;
  k.injury = 3;
  k.fatigue = 80;
  int32_t* abilities[] = {&k.recovery, &k.stability, &k.condition, &k.condition_rising, &k.toughness, &k.charisma,
                          &k.wind_tolerance, &k.heat_tolerance, &k.cold_tolerance, &k.uphill, &k.downhill, &k.solo};
  for (int i = 0; i < 12; ++i) *abilities[i] = 10 + i;

  univ_runner& r = univ_runner_table[slot_no];
  set_field_text(r.name, "Q");
  univ_runner_create(slot_no);
  const univ_runner fresh = r;
  koukou_runner_to_univ(slot_no, h);

  EXPECT_EQ(std::memcmp(&univ_runner_koukou_career[slot_no], &k, sizeof k), 0);
  EXPECT_EQ(field_text(r.name), "佐藤次郎");
  EXPECT_EQ(field_text(r.memo), "エース候補");
  EXPECT_EQ(r.growth_power, 1500);
  EXPECT_EQ(r.best_5000, 852);
  EXPECT_EQ(r.recent_5000, 852);
  EXPECT_EQ(r.enrollment_5000, 852);
  EXPECT_EQ(r.best_10000, 59940);
  EXPECT_EQ(r.base_power, k.base_power);
  EXPECT_EQ(r.aptitude_distance, k.aptitude_distance);
  EXPECT_EQ(r.karijougen, 98470) << "the smaller limit constant";
  const int32_t univ_abilities[] = {r.recovery, r.stability, r.condition, r.condition_rising, r.toughness, r.charisma,
                                    r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.uphill, r.downhill, r.solo};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(univ_abilities[i], 10 + i) << i;
  // Kept from the fresh slot.
  EXPECT_EQ(r.nebari, fresh.nebari);
  EXPECT_EQ(r.spurt, fresh.spurt);
  EXPECT_EQ(r.training_target, fresh.training_target);
  EXPECT_EQ(r.injury, 0);
  EXPECT_EQ(r.fatigue, 0);
  EXPECT_EQ(r.best_half, 59940);
  // University-scale figures from his curve and the slot's nebari and spurt.
  univ_runner expected = r;
  univ_runner_theoretical_update(expected);
  EXPECT_EQ(r.theoretical_1500, expected.theoretical_1500);
  EXPECT_EQ(r.theoretical_marathon, expected.theoretical_marathon);
  EXPECT_EQ(r.speed, univ_speed_rank(r.theoretical_1500));
  EXPECT_EQ(r.stamina, univ_stamina_rank(r.theoretical_marathon));
  EXPECT_GT(r.theoretical_5000, 0);

  // A recruit with a lower limit constant brings it along.
  k.karijougen = 98000;
  koukou_runner_to_univ(slot_no, h);
  EXPECT_EQ(r.karijougen, 98000);
}

// The theoretical times of a recruit worked by hand. His curve: L(1580) = int(0.0333 x 1580^2
// - 114.25 x 1580 + 99000) = 1615, A = (1615 + 600) x 1e-9, B = 0.158; the slot's nebari 50 and
// spurt 49 give s = 49 x -0.32653061224489793 = -16 and nebari terms 49 x 1.8665819387755103 =
// 91.4625 (half) and 49 x 8.32500030612245 = 407.925 (marathon). P(d) = 0.0008155 x d^1.141421356.
//   d        P(d)      A d^2 + B d   const  nebari   total
//   5000     13.5990     845.3750    25       -      867.97
//   10000    29.9992    1801.5000     0       -     1815.50
//   21097.5  70.3386    4319.3115     0     91.46   4465.11
//   1500      3.4410     241.9837    42.5     -      271.92
//   42195   155.1657   10610.4359     0    407.93  11157.53
// 1500 m 271 is 253 or more: speed rank 5; marathon 11157 is 10885 or more: stamina rank 5.
TEST_F(UnivCreation, TheoreticalTimesOfARecruitByHand) {
  const int h = 20001;
  koukou_runner& k = koukou_runner_table[h];
  k = koukou_runner{};
  set_curve(k, 1580, 600, 99000);
  univ_runner& r = univ_runner_table[slot_no];
  univ_runner_create(slot_no);
  r.nebari = 50;
  r.spurt = 49;
  koukou_runner_to_univ(slot_no, h);
  EXPECT_EQ(r.theoretical_5000, 867);
  EXPECT_EQ(r.theoretical_10000, 1815);
  EXPECT_EQ(r.theoretical_half, 4465);
  EXPECT_EQ(r.theoretical_1500, 271);
  EXPECT_EQ(r.theoretical_marathon, 11157);
  EXPECT_EQ(r.speed, 5);
  EXPECT_EQ(r.stamina, 5);
}

TEST_F(UnivCreation, LimitFacingOdds) {
  settei_genkai_chokumen = 33;
  const double span = 3000, f = (100 - 33) / span;
  const struct {
    int rank;
    double x;
    int odds;
  } cases[] = {
      {0, 500, 100},           // the best
      {200, 500 + 1500, 66},   // half way: 100 - 33.5
      {394, 500 + span, 33},   // the last graded rank
      {300, 500 + 2999, 33},   // 33.02 truncates to 33
      {395, 500 + span, 1},    // beyond rank 394
      {399, 600, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(limit_facing_odds(c.rank, c.x, 500, f), c.odds) << c.rank;
  settei_genkai_chokumen = 50;
  EXPECT_EQ(limit_facing_odds(394, 500 + span, 500, f), 50) << "raised to the index";
  EXPECT_EQ(limit_facing_odds(0, 500, 500, 0), 100) << "all freshmen equal";
}

namespace {

// 400 freshmen in every fourth slot, the others in grade 2. Freshman j (0..399) stands x_of(j)
// above the standard curve raised by 1000 (his X), so the X ranking is j's order; his marathon
// and 1500 m times rank him in reverse.
class FreshmanFinish : public UnivCreation {
 protected:
  void SetUp() override {
    UnivCreation::SetUp();
    build();
  }
  static int spread_x(int j) { return 1000 + 10 * j + j % 7; }
  static void build(int (*x_of)(int) = spread_x) {
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.grade = i % 4 == 0 ? 1 : 2;
      int j = i / 4;
      r.karijougen = standard_karijougen;
      r.aptitude_distance = 1600 * 1e-4;
      r.base_power = (limit_curve(1600, standard_karijougen + 1000) + x_of(j)) * 1e-9;
      r.growth_power = 1680;
      r.nebari = r.spurt = 50;
      r.theoretical_marathon = 9000 - j;
      r.theoretical_1500 = 700 - j;
    }
  }
  static univ_runner& freshman(int j) { return univ_runner_table[4 * j]; }
  static int shown_growth(int j) { return 1680 - freshman(j).growth_power; }
};

}  // namespace

TEST_F(FreshmanFinish, NebariAndSpurtLadders) {
  settei_nebari_y = 0;
  const univ_runner second_year = univ_runner_table[1];
  univ_freshman_finish();
  EXPECT_EQ(std::memcmp(&second_year, &univ_runner_table[1], sizeof second_year), 0) << "only freshmen change";
  // Marathon and 1500 m rank k is freshman 399 - k.
  const struct {
    int rank, nebari, spurt;
  } cases[] = {{0, 40, 99}, {3, 40, 99}, {4, 40, 98}, {9, 40, 97}, {10, 39, 97}, {389, 2, 2},
               {390, 1, 2}, {391, 1, 2}, {392, 1, 1}, {396, 1, 1}, {399, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(freshman(399 - c.rank).nebari, c.nebari) << c.rank;
    EXPECT_EQ(freshman(399 - c.rank).spurt, c.spurt) << c.rank;
  }
  // With Y = 100 every one of the first X ranks draws his nebari from Z..89.
  build();
  settei_nebari_x = 40;
  settei_nebari_y = 100;
  settei_nebari_z = 60;
  univ_freshman_finish();
  std::set<int> drawn;
  for (int k = 0; k < 40; ++k) drawn.insert(freshman(399 - k).nebari);
  EXPECT_GE(*drawn.begin(), 60);
  EXPECT_LE(*drawn.rbegin(), 89);
  EXPECT_GT(drawn.size(), 10u);
  EXPECT_EQ(freshman(399 - 40).nebari, 36);
}

TEST_F(FreshmanFinish, LimitFacingAndGrowthPowerLadder) {
  int top_chosen = 0, tail_chosen = 0, upper_chosen = 0, lower_chosen = 0;
  const int runs = 40;
  for (int seed = 1; seed <= runs; ++seed) {
    runner_test_reset(seed);
    build();
    univ_freshman_finish();
    // A chosen freshman got a growth power from the ladder; the others kept 1680 (shown 0).
    top_chosen += shown_growth(0) != 0;
    for (int j = 395; j < 400; ++j) tail_chosen += shown_growth(j) != 0;
    for (int j = 1; j < 100; ++j) upper_chosen += shown_growth(j) != 0;
    for (int j = 295; j < 395; ++j) lower_chosen += shown_growth(j) != 0;
    // From the worst chosen to the best: M, M + 1, ..., M being the largest shown value after
    // the cap int((L - a + 8145) / 4.5), which the worst chosen (the largest X) gets.
    int prev = -1;
    for (int j = 399; j >= 6; --j) {  // ranks 0..5 may be boosted
      if (shown_growth(j) == 0) continue;
      if (prev < 0) {
        int capped = static_cast<int>((limit_curve(1600, standard_karijougen) - power_of(freshman(j)) + 8145) / 4.5);
        EXPECT_EQ(shown_growth(j), 1680 - capped) << "seed " << seed;
      } else {
        EXPECT_EQ(shown_growth(j), prev + 1) << "seed " << seed << " rank " << j;
      }
      prev = shown_growth(j);
    }
  }
  EXPECT_EQ(top_chosen, runs) << "the best freshman always faces his limit";
  EXPECT_LE(tail_chosen, 8) << "ranks 395..399 at 1 %";
  // Graded odds: about 91 % near the top, about 41 % over ranks 295..394.
  EXPECT_NEAR(upper_chosen / (99.0 * runs), 0.91, 0.03);
  EXPECT_NEAR(lower_chosen / (100.0 * runs), 0.41, 0.04);
}

TEST_F(FreshmanFinish, EveryFreshmanCloseToTheCurveFacesHisLimit) {
  build([](int j) { return j / 5 - 20; });  // X below 100
  univ_freshman_finish();
  for (int j = 6; j < 400; ++j) ASSERT_NE(freshman(j).growth_power, 1680) << j;
}

// Every freshman below X 100 faces his limit, so the ladder is known: freshman j stands X = j - 300
// (rank j), the worst (X 99, 1099 above his own limit) is capped at int((8145 - 1099) / 4.5) =
// 1565, shown 1680 - 1565 = 115, and rank j shows 115 + 399 - j (514 at the top). A growth boost
// of rank i adds 300 - 50 i: ranks 0..5 then show 814, 763, 712, 661, 610, 559; a speed boost
// (10..20 above his limit) leaves the ladder.
TEST_F(FreshmanFinish, GrowthBoostOfRankIAddsThreeHundredLessFiftyI) {
  const int boosted[6] = {814, 763, 712, 661, 610, 559};
  bool seen[6] = {};
  for (int seed = 1; seed <= 40; ++seed) {
    runner_test_reset(seed);
    build([](int j) { return j - 300; });
    univ_freshman_finish();
    for (int j = 0; j < 400; ++j) {
      if (j < 6 && shown_growth(j) == boosted[j]) {
        seen[j] = true;
        EXPECT_GT(margin_of(freshman(j)), 20) << "seed " << seed << " rank " << j;
      } else {
        ASSERT_EQ(shown_growth(j), 514 - j) << "seed " << seed << " rank " << j;
      }
    }
  }
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(seen[i]) << "rank " << i << " never boosted";
}

TEST_F(FreshmanFinish, BoostOfTheBestThreeToSix) {
  // X from 100: the ladder stays far below 1500, so a growth boost shows.
  auto near_x = [](int j) { return 100 + j; };
  int boosted[7] = {}, by_speed = 0;
  const int runs = 60;
  for (int seed = 1; seed <= runs; ++seed) {
    runner_test_reset(seed);
    build(near_x);
    univ_freshman_finish();
    ASSERT_NE(shown_growth(6), 0);
    int n = 0;
    for (int j = 0; j < 400; ++j) {
      bool speed = margin_of(freshman(j)) <= 20;
      bool growth = shown_growth(j) > shown_growth(6) + 6;  // above the consecutive ladder
      if (speed) {
        EXPECT_GE(margin_of(freshman(j)), 10) << "set 10..20 above his limit";
        ++by_speed;
      }
      if (!speed && !growth) break;
      EXPECT_FALSE(speed && growth);
      ++n;
    }
    ASSERT_GE(n, 3) << "seed " << seed;
    ASSERT_LE(n, 6) << "seed " << seed;
    for (int j = n; j < 400; ++j) ASSERT_GT(margin_of(freshman(j)), 1000) << "seed " << seed << " rank " << j;
    ++boosted[n];
  }
  for (int n = 3; n <= 6; ++n) EXPECT_GT(boosted[n], 5) << n << " boosted";
  EXPECT_NEAR(by_speed / (4.5 * runs), 0.5, 0.12);
}

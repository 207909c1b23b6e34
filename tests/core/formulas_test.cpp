/*
 * Checks the game's time model and its constant tables against fixed numbers: the high-school time
 * curve and its knee, the distance offset, spurt and nebari terms, the grade cut-offs for each
 * trait, the limit curve, and the lookup tables that must be built before they are read. The
 * bisection helper inverts the high-school curve so that grade boundaries can be stated as
 * finished times, not raw times. The univ_runner test rebuilds each theoretical time from the same
 * terms that update is expected to sum.
 */
#include "core/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/cp932.h"

TEST(TimeModel, KoukouTimeCurve) {
  // The knee is 0.0812 × 1500^1.0837 ≈ 224.64 s, below which the curve returns its input
  // unchanged.
  const double c = 0.0812 * std::pow(1500.0, 1.0837);
  EXPECT_NEAR(c, 224.64, 0.01);
  EXPECT_EQ(koukou_time_curve(200.0, 1500), 200.0);  // below the knee: unchanged
  EXPECT_EQ(koukou_time_curve(c, 1500), c);          // continuous at the knee
  EXPECT_NEAR(koukou_time_curve(250.0, 1500), 340.6, 0.05);
  EXPECT_NEAR(koukou_time_curve(300.0, 1500), 1247.6, 0.05);
}

TEST(TimeModel, DistanceTimeOffset) {
  const struct {
    double d, expected;
  } cases[] = {{1500, 45.94}, {5000, 38.60}, {10000, 30.00}, {21097.5, 70.34}, {42195, 155.17}};
  for (const auto& c : cases) EXPECT_NEAR(distance_time_offset(c.d), c.expected, 0.005) << c.d;
  // The flat term stops at 10000 m exactly.
  EXPECT_NEAR(distance_time_offset(9999) - distance_time_offset(10000), 0.0016, 0.0001);
}

TEST(TimeModel, BasePowerGrade) {
  EXPECT_EQ(base_power_difference(1227e-9, 0.1565), 0);  // reference of code 1565 is 1227
  EXPECT_EQ(base_power_rank(base_power_difference(1227e-9, 0.1565)), 3);
  EXPECT_EQ(base_power_rank(base_power_difference(1226e-9, 0.1565)), 2);
  // Each adjacent pair marks one boundary, for example −247 is still rank 0 and −246 is already
  // rank 1.
  const struct {
    int difference, rank;
  } cases[] = {{-247, 0}, {-246, 1}, {-131, 1}, {-130, 2}, {-1, 2}, {0, 3},
               {190, 3},  {191, 4},  {698, 4},  {699, 5}};
  for (const auto& c : cases) EXPECT_EQ(base_power_rank(c.difference), c.rank) << c.difference;
}

TEST(TimeModel, AbilityLetters) {
  const struct {
    int value, rank;
  } cases[] = {{99, 0}, {97, 0}, {96, 1}, {80, 1}, {79, 2}, {60, 2}, {59, 3},
               {40, 3}, {39, 4}, {20, 4}, {19, 5}, {1, 5}};
  for (const auto& c : cases) EXPECT_EQ(ability_rank(c.value), c.rank) << c.value;
}

namespace {
// The raw time whose high-school time over d is `target` (bisection above the knee).
double raw_for_koukou_time(double target, double d) {
  // The search starts from the knee, where the curve equals its input, and goes up to three times
  // the knee. It only works if the curve rises over that range and the target lies inside it.
  // After 200 halvings the bracket is far narrower than a double can resolve.
  double lo = 0.0812 * std::pow(d, 1.0837), hi = lo * 3;
  for (int i = 0; i < 200; ++i) {
    double mid = (lo + hi) / 2;
    (koukou_time_curve(mid, d) < target ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}
}  // namespace

TEST(TimeModel, KoukouSpeedAndStaminaGrades) {
  // A curve of aptitude term only: raw = B x d.
  auto speed = [](double t) { return koukou_speed_rank(0, raw_for_koukou_time(t, 1500) / 1500); };
  auto stamina = [](double t) { return koukou_stamina_rank(0, raw_for_koukou_time(t, 10000) / 10000); };
  // Each pair sits half a second on either side of a grade edge. For example, 262.5 still gives 0
  // and 263.5 gives 1.
  EXPECT_EQ(speed(262.5), 0);
  EXPECT_EQ(speed(263.5), 1);
  EXPECT_EQ(speed(304.5), 2);
  EXPECT_EQ(speed(305.5), 3);
  EXPECT_EQ(speed(362.5), 4);
  EXPECT_EQ(speed(363.5), 5);
  EXPECT_EQ(stamina(2029.5), 0);
  EXPECT_EQ(stamina(2310.5), 2);
  EXPECT_EQ(stamina(2311.5), 3);
  EXPECT_EQ(stamina(2689.5), 5);
}

TEST(TimeModel, UnivSpeedAndStaminaGrades) {
  const struct {
    int (*rank)(int);
    int time, expected;
  } cases[] = {{univ_speed_rank, 226, 0},      {univ_speed_rank, 227, 1},      {univ_speed_rank, 252, 4},
               {univ_speed_rank, 253, 5},      {univ_stamina_rank, 7763, 0},   {univ_stamina_rank, 7764, 1},
               {univ_stamina_rank, 10884, 4},  {univ_stamina_rank, 10885, 5}};
  for (const auto& c : cases) EXPECT_EQ(c.rank(c.time), c.expected) << c.time;
}

TEST(TimeModel, UnivRunnerTheoreticalTimesAndGrades) {
  static univ_runner r;  // large record: keep it off the stack
  r.base_power = 1227e-9;
  r.aptitude_distance = 0.1565;
  r.nebari = 50;
  r.spurt = 30;
  univ_runner_theoretical_update(r);
  // −16/49 is the gain per spurt point, matching spurt_time_gain(1). The sum is cut toward zero by
  // the int cast, the same way the stored times are expected to be.
  auto expected = [](double d, double nebari_loss) {
    return static_cast<int>(1227e-9 * d * d + 0.1565 * d + nebari_loss + 30 * (-16.0 / 49.0) +
                            distance_time_offset(d));
  };
  EXPECT_EQ(r.theoretical_5000, expected(5000, 0));
  EXPECT_EQ(r.theoretical_10000, expected(10000, 0));
  EXPECT_EQ(r.theoretical_1500, expected(1500, 0));
  // Only the half and the full marathon carry a nebari loss, because the loss is zero below 15000
  // m.
  EXPECT_EQ(r.theoretical_half, expected(21097.5, nebari_time_loss(21097.5, 50)));
  EXPECT_EQ(r.theoretical_marathon, expected(42195, nebari_time_loss(42195, 50)));
  EXPECT_EQ(r.speed, univ_speed_rank(r.theoretical_1500));
  EXPECT_EQ(r.stamina, univ_stamina_rank(r.theoretical_marathon));
  EXPECT_EQ(univ_runner_base_power_rank(r), 3);
  r.base_power = 1226e-9;
  EXPECT_EQ(univ_runner_base_power_rank(r), 2);
}

TEST(TimeModel, NebariAndSpurt) {
  EXPECT_EQ(nebari_time_loss(10000, 50), 0.0);
  EXPECT_EQ(nebari_time_loss(14999.999, 50), 0.0);
  EXPECT_GT(nebari_time_loss(15000, 98), 0.0);
  // At nebari 99 even the marathon carries no loss.
  EXPECT_EQ(nebari_time_loss(42195, 99), 0.0);
  EXPECT_NEAR(nebari_time_loss(21097.5, 50), 91.46, 0.005);
  EXPECT_NEAR(nebari_time_loss(42195, 50), 407.93, 0.005);
  EXPECT_NEAR(nebari_time_loss(21097.5, 98), 1.8666, 0.0001);
  EXPECT_DOUBLE_EQ(spurt_time_gain(1), -0.32653061224489793);
  EXPECT_NEAR(spurt_time_gain(99), -32.33, 0.005);
}

TEST(ConstantTables, AptitudeDistance) {
  aptitude_distance_table_build();
  // aptitude_code turns 0.1565 into 1565, so subtracting 1450 makes 0.1450 index 0 of the table.
  auto km = [](double coefficient) { return aptitude_distance_table[aptitude_code(coefficient) - 1450]; };
  EXPECT_EQ(km(0.1450), 5);
  EXPECT_EQ(km(0.1600), 13);
  EXPECT_EQ(km(0.1699), 29);
  EXPECT_EQ(aptitude_distance_table[8], 5);
  EXPECT_EQ(aptitude_distance_table[9], 6);
  EXPECT_EQ(aptitude_distance_table[183], 17);
  EXPECT_EQ(aptitude_distance_table[184], 19);
  EXPECT_EQ(aptitude_distance_table[250], 29);
  // The table never falls, yet skips 18, 20, 25 and 28, so some kilometre values jump by more than
  // one.
  std::set<int> seen(aptitude_distance_table, aptitude_distance_table + aptitude_table_size);
  for (int missing : {18, 20, 25, 28}) EXPECT_EQ(seen.count(missing), 0u) << missing;
  for (int i = 1; i < aptitude_table_size; ++i)
    EXPECT_LE(aptitude_distance_table[i - 1], aptitude_distance_table[i]);
}

TEST(ConstantTables, LettersFieldsAndWeatherNames) {
  constant_tables_build();
  // Six letters of two bytes each, each letter followed by a NUL.
  EXPECT_EQ(sizeof rank_letter_table, 12u);
  std::string letters;
  for (const auto& l : rank_letter_table) {
    EXPECT_EQ(l[1], '\0');
    letters += l[0];
  }
  EXPECT_EQ(letters, "SABCDE");
  int total = 0;
  for (int n : tiku_field_size) total += n;
  EXPECT_EQ(total, 282);
  EXPECT_EQ(tiku_field_size[0], 6);
  EXPECT_EQ(tiku_field_size[6], 36);
  EXPECT_EQ(field_text(temperature_names[0]), "適温");
  EXPECT_EQ(field_text(temperature_names[4]), "極寒");
  EXPECT_EQ(field_text(wind_names[4]), "暴風");
  // Wind names are cp932 text, whose Japanese characters take two bytes each.
  EXPECT_EQ(std::string(wind_names[1]).size(), 4u);  // two cp932 characters
}

TEST(TimeModel, LimitCurve) {
  const struct {
    int x;
    double k;
    int expected;
  } cases[] = {{1600, 99470, 1918}, {1601, 99470, 1910}, {1565, 98470, 1227}, {1600, 98470, 918}};
  // At x = 1600, lowering k by 1000 lowers the result by exactly 1000, and one step of x from 1600
  // to 1601 costs 8.
  for (const auto& c : cases) EXPECT_EQ(limit_curve(c.x, c.k), c.expected) << c.x << " " << c.k;
  // A new high-school runner with d = 1601 and c = 800 starts at h = 2710.
  EXPECT_EQ(limit_curve(1601, 99470) + 800, 2710);
}

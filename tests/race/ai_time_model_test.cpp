#include "race/ai_time_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/formulas.h"
#include "core/game_state.h"

namespace {

// Runner 7 with every input field set; the network's weights are the trained ones again after
// each test.
class AiTimeModel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(univ_runner_table, 0, sizeof univ_runner_table);
    temperature_class = 0;
    wind_class = 0;
    set_runner(univ_runner_table[7], 500, 1550);
  }
  void TearDown() override {
    ai_time_model_load_weights();
    std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  }
  // Base power `p` from the reference curve of aptitude code b; traits 40..51, condition 80.
  static void set_runner(univ_runner& r, int p, int b) {
    r.aptitude_distance = b * 0.0001 + 0.00000005;
    r.base_power = (limit_curve(b, standard_karijougen) + p) * 1e-9 + 1e-13;
    r.fatigue = 12;
    r.condition = 80;
    int* traits[] = {&r.nebari, &r.spurt,         &r.uphill,          &r.downhill,       &r.solo, &r.toughness,
                     &r.charisma, &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance};
    for (int i = 0; i < 10; ++i) *traits[i] = 40 + i;
  }
  static void zero_weights() {
    std::memset(ai_time_w1, 0, sizeof ai_time_w1);
    std::memset(ai_time_w2, 0, sizeof ai_time_w2);
    std::memset(ai_time_b1, 0, sizeof ai_time_b1);
    ai_time_b2 = 0;
  }
};

TEST_F(AiTimeModel, InputsFollowTheLayout) {
  temperature_class = 2;
  wind_class = 4;
  univ_runner_table[7].injury = 1;
  double x[ai_time_inputs];
  ai_time_model_inputs(univ_runner_table[7], 3, x);
  double want[ai_time_inputs] = {};
  want[3] = 1.0;
  want[12] = 1.0;
  want[19] = 1.0;
  want[20] = 1500 / 3000.0;
  want[21] = 100 / 250.0;
  want[22] = 1.0;
  want[23] = 12 / 100.0;
  want[24] = 80 / 100.0;
  for (int k = 0; k < 10; ++k) want[25 + k] = (40 + k) / 100.0;
  for (int k = 0; k < ai_time_inputs; ++k) EXPECT_EQ(x[k], want[k]) << "input " << k;

  // A section outside 0-9 sets no section input; an aptitude code below 1450 is not clamped.
  set_runner(univ_runner_table[8], 0, 1400);
  ai_time_model_inputs(univ_runner_table[8], 10, x);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(x[k], 0.0);
  EXPECT_EQ(x[21], -50 / 250.0);
}

TEST_F(AiTimeModel, LoadingWalksOneRunOfHiddenThenOutputWeights) {
  zero_weights();
  ai_time_model_load_weights();
  EXPECT_EQ(ai_time_w1[0][0], ai_time_trained_weights[0]);
  EXPECT_EQ(ai_time_w1[3][7], ai_time_trained_weights[35 * 3 + 7]);
  EXPECT_EQ(ai_time_w1[255][34], ai_time_trained_weights[8959]);
  EXPECT_EQ(ai_time_w2[0], ai_time_trained_weights[8960]);
  EXPECT_EQ(ai_time_w2[255], ai_time_trained_weights[9215]);
  EXPECT_EQ(ai_time_b1[17], ai_time_trained_b1[17]);
  EXPECT_EQ(ai_time_b2, ai_time_trained_b2);
}

// A hand-made network whose every value is exact in binary: unit 0 reads section 4 and the base
// power, unit 1 is switched off by the injury flag, unit 2 reads the temperature class 3 (酷暑).
TEST_F(AiTimeModel, HandMadeWeightsGiveExactTimes) {
  zero_weights();
  ai_time_w1[0][3] = 0.5;
  ai_time_w1[0][20] = 1.0;
  ai_time_b1[0] = 0.25;
  ai_time_w1[1][22] = -1.0;
  ai_time_b1[1] = 0.5;
  ai_time_w1[2][13] = 1.0;
  ai_time_w2[0] = 2.0;
  ai_time_w2[1] = 4.0;
  ai_time_w2[2] = 8.0;
  ai_time_b2 = -1.0;
  // y = 2 (0.5 + 0.5 + 0.25) + 4 x 0.5 - 1 = 3.5 on 4区.
  EXPECT_EQ(ai_time_model_predict(7, 3), 3000 * 3.5 + 3000);
  EXPECT_EQ(ai_time_model_predict(7, 2), 3000 * 2.5 + 3000);
  // Injured: unit 1 falls below zero and is cut off; the runner still gets a time.
  univ_runner_table[7].injury = 1;
  EXPECT_EQ(ai_time_model_predict(7, 3), 3000 * 1.5 + 3000);
  // The weather is read at every call.
  temperature_class = 3;
  EXPECT_EQ(ai_time_model_predict(7, 3), 3000 * 9.5 + 3000);
}

TEST_F(AiTimeModel, TrainedWeightsPredictSectionTimesOfTheRightScale) {
  ai_time_model_load_weights();
  // Equal records give bit-identical times whatever the name, grade and school.
  univ_runner_table[9] = univ_runner_table[7];
  std::strcpy(univ_runner_table[9].name, "other");
  univ_runner_table[9].grade = 3;
  univ_runner_table[9].univ = 12;
  // An average runner (traits about 50, condition 80, no fatigue) on the reference curve.
  univ_runner& avg = univ_runner_table[20];
  set_runner(avg, 0, 1550);
  avg.fatigue = 0;
  // The same runner 600 points faster.
  univ_runner_table[21] = avg;
  set_runner(univ_runner_table[21], -600, 1550);
  univ_runner_table[21].fatigue = 0;
  for (int t = 0; t < 5; ++t)
    for (int w = 0; w < 5; ++w) {
      temperature_class = t;
      wind_class = w;
      for (int s = 0; s < 10; ++s) {
        const double a = ai_time_model_predict(7, s);
        const double b = ai_time_model_predict(9, s);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        // 3,700-4,900 s in fair weather; the hardest weather costs a few minutes more.
        const double mid = ai_time_model_predict(20, s);
        const bool fair = t == 0 && w <= 1;
        EXPECT_GT(mid, 3700) << s;
        EXPECT_LT(mid, fair ? 4900 : 5400) << s << " " << t << " " << w;
        EXPECT_LT(ai_time_model_predict(21, s), mid) << s;
      }
    }
}

}  // namespace

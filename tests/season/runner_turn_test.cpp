/*
 * Drives the per-turn runner steps directly. These are the condition walk, injury rolls and
 * fatigue recovery, training-target resets, and which runners train or grow on a date. Rank and
 * time updates and the automatic practice and courting are covered too. Most checks reseed the
 * generator and compare with draws made from the same seed; draws_nothing tells whether a step
 * used the generator at all, which serves as the sign that a runner trained or grew. Whole-table
 * steps are narrowed to one runner by injuring every other runner first, and TearDown heals them
 * all again.
 */
#include "screens/runner_action_pages.h"
#include "season/runner_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/game_state.h"
#include "season/season_state.h"
#include "support/runner_fixture.h"

namespace {

// True when `step` takes no random draw: the generator stands where it stood. (A range of 2^16
// divides the generator's 2^32, so these draws never skip a value.)
template <typename Step>
bool draws_nothing(Step step) {
  // Two draws of a 2^16 range make one value; the pair taken after the step is compared with the
  // pair taken straight after reseeding.
  auto next_two = [] { return get_rand(65535) * 65536LL + get_rand(65535); };
  seed_rand(77);
  step();
  long long after = next_two();
  seed_rand(77);
  return after == next_two();
}

class RunnerTurn : public ::testing::Test {
 protected:
  // Options and done flags are cleared, and both histories are filled with -1, so any entry a step
  // writes can be seen.
  void SetUp() override {
    runner_test_reset();
    for (int32_t& slot : option_slots) slot = 0;
    train_together_done = recruit_done = 0;
    std::fill(std::begin(train_together_history), std::end(train_together_history), -1);
    std::fill(std::begin(recruit_history), std::end(recruit_history), -1);
  }
  // The steps over whole tables: every runner injured but the one a test looks at.
  void TearDown() override {
    for (auto& r : univ_runner_table) r.injury = 0;
    for (auto& r : koukou_runner_table) r.injury = 0;
  }
  static void injure_everybody() {
    for (auto& r : univ_runner_table) r.injury = 1;
    for (auto& r : koukou_runner_table) r.injury = 1;
  }
  static void set_date(int month, int day) {
    cur_month = month;
    cur_day = day;
  }
};

// ---- condition --------------------------------------------------------------------------------

TEST_F(RunnerTurn, StabilityNinetyNineWalksBetweenNinetyNineAndOneHundred) {
  // Stability 99 with condition 99 rising moves to 100 and turns to falling, then back to 99 and
  // rising, turn after turn.
  int32_t condition = 99, rising = 1;
  for (int turn = 0; turn < 200; ++turn) {
    condition_walk(99, condition, rising);
    ASSERT_EQ(condition, turn % 2 == 0 ? 100 : 99) << turn;
    ASSERT_EQ(rising, turn % 2 == 0 ? 0 : 1) << turn;
  }
}

TEST_F(RunnerTurn, SmallStepsAreReplacedByFiveToTen) {
  // Stability 10: a step of 1 + GetRand(30), any step below 5 replaced by 5 + GetRand(5).
  std::set<int> steps;
  for (int i = 0; i < 20000; ++i) {
    int32_t condition = 50, rising = 1;
    condition_walk(10, condition, rising);
    steps.insert(condition - 50);
  }
  // 1 + GetRand(30) gives 1 to 31, and 1 to 4 are replaced by 5 to 10. So every value from 5 to 31
  // appears, 27 in all.
  EXPECT_EQ(*steps.begin(), 5);
  EXPECT_EQ(*steps.rbegin(), 31);
  EXPECT_EQ(steps.size(), 27u);
}

TEST_F(RunnerTurn, ConditionTurnsAtItsStabilityAndAtOneHundred) {
  const struct {
    int32_t stability, condition, rising, condition_after, rising_after;
  } cases[] = {
      {60, 62, 0, 60, 1},   // falls below the stability: held there, rising
      {60, 97, 1, 100, 0},  // passes 100: held at 100, falling
      {10, 80, 0, 70, 0},   // at least 5 down, still falling (stays above 10)
  };
  for (const auto& c : cases) {
    // Each case is walked 200 times, because the step size is drawn.
    for (int i = 0; i < 200; ++i) {
      int32_t condition = c.condition, rising = c.rising;
      condition_walk(c.stability, condition, rising);
      // Falling 5 to 31 from 80 lands between 49 and 75. The check bounds it by 75 above and by
      // the stability of 10 below.
      if (c.condition_after == 70) {
        EXPECT_LE(condition, 75);
        EXPECT_GE(condition, 10);
      } else {
        EXPECT_EQ(condition, c.condition_after);
      }
      EXPECT_EQ(rising, c.rising_after);
    }
  }
}

// ---- injuries and fatigue -----------------------------------------------------------------------

TEST_F(RunnerTurn, InjuryFollowsTheDrawOverTheFatigue) {
  // Defaults: threshold 50, draw GetRand(500), healing 6 in 100.
  ASSERT_EQ(settei_kega_a, 50);
  ASSERT_EQ(settei_kega_b, 500);
  int injured = 0;
  // A seed injures exactly when GetRand(500) drawn from it is under the fatigue of 100, so about
  // 100 seeds in 501 injure.
  for (uint32_t seed = 1; seed <= 5000; ++seed) {
    seed_rand(seed);
    bool expected = get_rand(500) < 100;
    seed_rand(seed);
    int32_t injury = 0;
    injury_roll(100, injury);
    ASSERT_EQ(injury, expected ? 1 : 0) << seed;
    injured += injury;
  }
  EXPECT_NEAR(injured, 5000 * 100 / 501, 120);

  // Fatigue 49 is under the threshold of 50: no roll is drawn and no injury follows.
  for (int i = 0; i < 2000; ++i) {
    int32_t injury = 0;
    EXPECT_TRUE(draws_nothing([&] { injury_roll(49, injury); }));
    ASSERT_EQ(injury, 0);
  }
}

TEST_F(RunnerTurn, AHealedRunnerIsNotRolledAgain) {
  settei_kega_kaifuku = 100;
  // With healing 100 an injured runner heals even at fatigue 100000 and is not rolled again in the
  // same call.
  int32_t injury = 1;
  injury_roll(100000, injury);
  EXPECT_EQ(injury, 0);

  settei_kega_kaifuku = 0;
  injury = 1;
  // With healing 0 an injured runner stays injured on every call.
  for (int i = 0; i < 100; ++i) injury_roll(0, injury);
  EXPECT_EQ(injury, 1);
}

TEST_F(RunnerTurn, FatigueRecoveryByRecoveryAndFacilities) {
  const struct {
    int64_t facility;
    int32_t recovery;
    int lo, hi;
  } cases[] = {
      {0, 5, 1, 1},     // x = 0: exactly one point
      {0, 9, 1, 1},
      {0, 99, 1, 10},   // x = 9
      {10, 99, 1, 20},  // x = int(2.0 x 99 / 10) = 19
      {5, 50, 1, 8},    // x = int(1.5 x 50 / 10) = 7
  };
  for (const auto& c : cases) {
    std::set<int> seen;
    // The draw runs from 1 to x + 1; 5000 draws are enough to hit both ends.
    for (int i = 0; i < 5000; ++i) seen.insert(fatigue_recovery_draw(c.facility, c.recovery));
    EXPECT_EQ(*seen.begin(), c.lo) << c.facility << " " << c.recovery;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.facility << " " << c.recovery;
  }
}

TEST_F(RunnerTurn, TheAfterTurnPassUsesTheOwnedFacilitiesAndNeverGoesBelowZero) {
  univ_runner& u = univ_runner_table[7];
  u.univ = 3;
  u.recovery = 99;
  koukou_runner& k = koukou_runner_table[11];
  k.recovery = 5;
  // University 3 owns facility 4 with effect 10, so recovery 99 reaches 20 as in the facility-10
  // case. Facility 5 belongs to university 2, and its effect of 1000 must not count.
  shisetsu_table[4].owned[3] = 1;
  shisetsu_table[4].recovery_effect = 10;
  shisetsu_table[5].owned[2] = 1;  // another university's
  shisetsu_table[5].recovery_effect = 1000;
  std::set<int> recovered;
  for (int i = 0; i < 300; ++i) {
    u.fatigue = 40;
    k.fatigue = 0;
    u.injury = k.injury = 0;
    runners_condition_injury_fatigue();
    recovered.insert(40 - u.fatigue);
    // The high-school runner starts at fatigue 0, which recovery must never take below zero.
    ASSERT_EQ(k.fatigue, 0);
  }
  EXPECT_EQ(*recovered.begin(), 1);
  EXPECT_EQ(*recovered.rbegin(), 20);
}

// ---- training targets ------------------------------------------------------------------------------

TEST_F(RunnerTurn, TrainingTargetResets) {
  const struct {
    int month, day;
    int32_t spurt, nebari, seed, qualified, target;
  } cases[] = {
      {4, 5, 85, 95, 0, 0, 1500},  // spurt is tested first
      {3, 5, 79, 80, 0, 0, 1650},
      {4, 5, 79, 79, 0, 0, 1565},
      {7, 25, 99, 99, 1, 1, 1650},
      {11, 5, 99, 10, 0, 0, 1650},
      {8, 5, 89, 50, 1, 0, 1565},
      {8, 5, 90, 50, 1, 0, 1500},
      {8, 5, 99, 50, 0, 1, 1650},
      {10, 5, 50, 89, 1, 1, 1565},
      {10, 5, 50, 90, 1, 1, 1650},
      {10, 5, 50, 10, 1, 0, 1650},
      {10, 5, 50, 10, 0, 1, 1650},
      {5, 5, 85, 95, 1, 1, 0},     // no reset on other dates
      {3, 25, 85, 95, 1, 1, 0},
  };
  // On 3/5 and 4/5, spurt 85 gives 1500 but 79 does not; nebari 80 then gives 1650, else 1565. On
  // 8/5 with a seed and no qualification, spurt 90 gives 1500 and 89 gives 1565. On 10/5 with
  // both, nebari 90 gives 1650 and 89 gives 1565. All other rows on those dates give 1650, and 0
  // means no reset.
  for (const auto& c : cases)
    EXPECT_EQ(training_target_reset_value(c.month, c.day, c.spurt, c.nebari, c.seed, c.qualified), c.target)
        << c.month << "/" << c.day << " spurt " << c.spurt << " nebari " << c.nebari;
}

TEST_F(RunnerTurn, ThePlayersRunnersKeepTheirTargetsOutsideTheVacation) {
  univ_table[2].seed_ekiden01 = univ_table[3].seed_ekiden01 = 1;
  univ_runner& mine = univ_runner_table[80];
  univ_runner& other = univ_runner_table[81];
  mine.univ = my_univ = 2;
  other.univ = 3;
  other.spurt = mine.spurt = 50;
  set_date(8, 5);
  for (int vacation : {0, 1}) {
    vacation_active = vacation;
    mine.training_target = other.training_target = 1650;
    // On 8/5 a seeded school with spurt 50 resets to 1565, while the player's runner keeps 1650
    // unless the vacation is on.
    univ_training_target_resets();
    EXPECT_EQ(mine.training_target, vacation == 1 ? 1565 : 1650) << vacation;
    EXPECT_EQ(other.training_target, 1565) << vacation;
  }
  univ_table[2].seed_ekiden01 = univ_table[3].seed_ekiden01 = 0;
}

// ---- who trains and who grows --------------------------------------------------------------------------

TEST_F(RunnerTurn, FourthYearsDoNotTrainFromJanuaryToMarch) {
  const struct {
    int month, day, grade;
    bool trains;
  } cases[] = {
      {1, 5, 4, false}, {2, 15, 4, false}, {3, 25, 4, false}, {12, 25, 4, true},
      {4, 5, 4, true},  {1, 5, 3, true},   {3, 25, 1, true},
  };
  // Only runner 300 is left uninjured, so any draw comes from him alone.
  injure_everybody();
  univ_runner& r = univ_runner_table[300];
  r.injury = 0;
  r.univ = 7;
  univ_runner_tokkun[300] = 0;
  for (const auto& c : cases) {
    set_date(c.month, c.day);
    r.grade = c.grade;
    r.training_target = 1650;
    // The curve is set again for each case, since a training turn may have moved it.
    set_curve(r, 1500, 800, standard_karijougen);
    EXPECT_EQ(draws_nothing(univ_runners_training_turn), !c.trains) << c.month << "/" << c.day << " " << c.grade;
  }
  // Injured, he draws nothing even on a June date on which he would train.
  r.injury = 1;
  set_date(6, 5);
  EXPECT_TRUE(draws_nothing(univ_runners_training_turn));
}

// Third-years stop from 12/25 through March; 12/15 and second-years on 12/25 still grow.
TEST_F(RunnerTurn, ThirdYearHighSchoolersStopGrowingFromLateDecember) {
  const struct {
    int month, day, grade;
    bool grows;
  } cases[] = {
      {12, 25, 3, false}, {1, 5, 3, false}, {3, 25, 3, false}, {12, 15, 3, true},
      {4, 5, 3, true},    {12, 25, 2, true}, {2, 5, 1, true},
  };
  injure_everybody();
  koukou_runner& r = koukou_runner_table[5000];
  r.injury = 0;
  for (const auto& c : cases) {
    set_date(c.month, c.day);
    r.grade = c.grade;
    EXPECT_EQ(draws_nothing(koukou_runners_growth_turn), !c.grows) << c.month << "/" << c.day << " " << c.grade;
  }
}

TEST_F(RunnerTurn, RanksAndTheoreticalTimesOfEveryRunner) {
  // Speed, stamina and theoretical_5000 are set to values the steps must overwrite. Both runners
  // are injured by the call below, which shows that ranks and times are updated for injured
  // runners too.
  koukou_runner& k = koukou_runner_table[26114];
  set_curve(k, 1550, 900, standard_karijougen);
  k.speed = k.stamina = 9;
  univ_runner& u = univ_runner_table[1599];
  set_curve(u, 1600, 300, standard_karijougen);
  u.theoretical_5000 = u.speed = -1;
  injure_everybody();
  set_date(6, 5);
  koukou_runners_growth_turn();
  univ_runners_theoretical_times();
  EXPECT_EQ(k.speed, koukou_runner_speed_rank(k));
  EXPECT_EQ(k.stamina, koukou_runner_stamina_rank(k));
  EXPECT_EQ(u.theoretical_5000, univ_runner_theoretical_time(u, 5000));
  EXPECT_EQ(u.speed, univ_speed_rank(u.theoretical_1500));
}

// ---- the manager's automatic practice and courting ----------------------------------------------------

class AutoManager : public RunnerTurn {
 protected:
  static constexpr int own = 120;    // of the player's high school
  static constexpr int scout = 400;  // of another school
  void SetUp() override {
    RunnerTurn::SetUp();
    vacation_active = 1;  // no messages
    my_koukou = 8;
    option_slots[slot::auto_mode] = 1;
    option_slots[slot::train_together_target] = own;
    option_slots[slot::recruit_target] = scout;
    koukou_runner& t = koukou_runner_table[own];
    t.koukou = 8;
    t.grade = 3;
    t.train_together_effort = t.train_together_growth = 0;
    koukou_runner& c = koukou_runner_table[scout];
    c.koukou = 26;
    c.grade = 2;
    c.friendship = 0;
    set_date(6, 15);
  }
  // Clears the once-per-turn flags, so the next call may practise and court again.
  static void next_turn() { train_together_done = recruit_done = 0; }
};

// On 3/25 a third-year grows by at least one with every seed, and the effort is cleared whether it
// was 0 or 3.
TEST_F(AutoManager, TheGraduationPracticeAlwaysPaysOff) {
  set_date(3, 25);
  koukou_runner& t = koukou_runner_table[own];
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    seed_rand(seed);
    next_turn();
    int before = t.train_together_growth;
    t.train_together_effort = seed % 2 == 0 ? 0 : 3;
    auto_practice_and_courting();
    EXPECT_GE(t.train_together_growth, before + 1) << seed;
    EXPECT_EQ(t.train_together_effort, 0);
    EXPECT_EQ(train_together_history[0], own);
    EXPECT_EQ(train_together_done, 1);
    EXPECT_EQ(train_together_running, 0);
  }
}

TEST_F(AutoManager, AFailedPracticeAddsToTheEffort) {
  koukou_runner& t = koukou_runner_table[own];
  t.grade = 2;
  int failures = 0, successes = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    seed_rand(seed);
    // With grade 2 the practice pays when the seed's first GetRand(99) is under 5. A failure adds
    // one to the effort, here from 4 to 5.
    bool pays_off = get_rand(99) < 5;
    seed_rand(seed);
    next_turn();
    t.train_together_effort = 4;
    int before = t.train_together_growth;
    auto_practice_and_courting();
    if (pays_off) {
      ++successes;
      EXPECT_EQ(t.train_together_effort, 0) << seed;
      EXPECT_GT(t.train_together_growth, before) << seed;
    } else {
      ++failures;
      EXPECT_EQ(t.train_together_effort, 5) << seed;
      EXPECT_EQ(t.train_together_growth, before) << seed;
    }
    EXPECT_EQ(train_together_done, 1);
  }
  EXPECT_GT(successes, 0);
  EXPECT_GT(failures, 0);
  EXPECT_EQ(train_together_history[4], own);
}

TEST_F(AutoManager, NothingHappensWhenSwitchedOffDoneOrTheWrongRunner) {
  const struct {
    const char* what;
    int slot, value;
    int koukou_of_own, grade_of_scout, koukou_of_scout;
    char done;
  } cases[] = {
      {"manual mode", slot::auto_mode, 0, 8, 2, 26, 0},
      {"switched off", slot::no_train_together, 1, 8, 2, 8, 0},  // and courting his own runner
      {"done by hand", slot::no_recruit, 1, 8, 2, 26, 1},
      {"not his runner; a 3rd-year scout", slot::auto_mode, 1, 9, 3, 26, 0},
      {"target out of range", slot::train_together_target, koukou_runner_count, 8, 3, 26, 0},
  };
  for (const auto& c : cases) {
    // Every case restarts from SetUp and changes one option and three runner fields. None may
    // draw, write a history, raise the effort or change friendship.
    SetUp();
    option_slots[c.slot] = c.value;
    koukou_runner_table[own].koukou = c.koukou_of_own;
    koukou_runner_table[scout].grade = c.grade_of_scout;
    koukou_runner_table[scout].koukou = c.koukou_of_scout;
    train_together_done = c.done;
    EXPECT_TRUE(draws_nothing(auto_practice_and_courting)) << c.what;
    EXPECT_EQ(train_together_history[0], -1) << c.what;
    EXPECT_EQ(recruit_history[0], -1) << c.what;
    EXPECT_EQ(koukou_runner_table[own].train_together_effort, 0) << c.what;
    EXPECT_EQ(koukou_runner_table[scout].friendship, 0) << c.what;
  }
}

TEST_F(AutoManager, CourtingGainsAndTheirCap) {
  option_slots[slot::no_train_together] = 1;
  koukou_runner& c = koukou_runner_table[scout];
  std::set<int> gains;
  for (int turn = 0; turn < 3000; ++turn) {
    next_turn();
    c.friendship = 0;
    auto_practice_and_courting();
    gains.insert(c.friendship);
    ASSERT_EQ(recruit_done, 1);
  }
  EXPECT_EQ(recruit_history[0], scout);
  // Gains are either 0 to 2 or 20 to 30, and both kinds must occur.
  for (int g : gains) EXPECT_TRUE(g <= 2 || (g >= 20 && g <= 30)) << g;
  EXPECT_TRUE(gains.count(0) && gains.count(2));
  EXPECT_GT(*gains.rbegin(), 19);

  for (int turn = 0; turn < 3000; ++turn) {
    next_turn();
    // Starting at 99, no gain may take friendship past 100.
    c.friendship = 99;
    auto_practice_and_courting();
    ASSERT_LE(c.friendship, 100);
  }
}

}  // namespace

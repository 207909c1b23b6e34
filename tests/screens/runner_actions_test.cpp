// The rules of the manager's actions on a runner and the runner screen's lists, over the tables.
#include "screens/runner_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "screens/runner_lists.h"
#include "season/season_state.h"
#include "support/runner_fixture.h"

namespace {

// Each test starts from a reset runner table with every option slot at 0, both done flags clear
// and both histories filled with -1, which is no runner index. The player's school is 10, runner
// 150 is its second-year and runner 480 a first-year of school 32 with friendship 0. The date is
// June 15, away from the March 25 turn that has its own rule.
class ManagerActions : public ::testing::Test {
 protected:
  static constexpr int own = 150;    // of the player's high school
  static constexpr int scout = 480;  // of another school
  void SetUp() override {
    runner_test_reset();
    vacation_active = 1;  // growth never stops for a message
    std::fill(std::begin(option_slots), std::end(option_slots), 0);
    train_together_done = recruit_done = 0;
    std::fill(std::begin(train_together_history), std::end(train_together_history), -1);
    std::fill(std::begin(recruit_history), std::end(recruit_history), -1);
    my_koukou = 10;
    koukou_runner& t = koukou_runner_table[own];
    t.koukou = 10;
    t.grade = 2;
    t.train_together_effort = t.train_together_growth = 0;
    // The curve set here gives the own runner something to grow; the growth tests compare
    // train_together_growth before and after, so its starting value is not checked.
    set_curve(t, 1500, 5000, standard_karijougen + 1000);
    t.growth_power = 1400;
    t.aptitude_target = 1500;
    koukou_runner& c = koukou_runner_table[scout];
    c.koukou = 32;
    c.grade = 1;
    c.friendship = 0;
    cur_month = 6;
    cur_day = 15;
  }
  // A seed whose first draw of 0..99 passes `pred`.
  template <typename Pred>
  static uint32_t seed_where(Pred pred, uint32_t from = 1) {
    // Every candidate is reseeded before `pred` runs, so `pred` sees the first draws of that seed.
    // Those draws are then used up, which is why each caller passes the returned seed to seed_rand
    // again. The loop has no end if no seed passes.
    for (uint32_t s = from;; ++s) {
      seed_rand(s);
      if (pred()) return s;
    }
  }
};

// The first round of a successful series equals the effort, but is 1 when the effort is 0 (cases
// 0→1, 1→1, 10→10). Each later round is twice the one before.
TEST_F(ManagerActions, PracticeSeriesRoundsStartAtTheEffortAndDouble) {
  koukou_runner& t = koukou_runner_table[own];
  const struct {
    int effort;
    int64_t first_round;
  } cases[] = {{0, 1}, {1, 1}, {10, 10}};
  for (const auto& c : cases) {
    // Only seeds whose first draw is below 5 are tried, because that draw decides success. After a
    // seed is checked, the search goes on from the next seed up.
    for (uint32_t seed = seed_where([] { return get_rand(99) < 5; });; seed = seed_where([] { return get_rand(99) < 5; }, seed + 1)) {
      seed_rand(seed);
      t.train_together_effort = c.effort;
      // The growth count builds up over the seeds tried, so the check is made against the value
      // before this attempt.
      const int growth_before = t.train_together_growth;
      train_together_done = 0;
      const train_together_outcome out = train_together_attempt(own);
      ASSERT_TRUE(out.success);
      ASSERT_FALSE(out.rounds.empty());
      EXPECT_EQ(out.rounds[0], c.first_round) << c.effort;
      for (size_t i = 1; i < out.rounds.size(); ++i) EXPECT_EQ(out.rounds[i], out.rounds[i - 1] * 2);
      EXPECT_GE(out.growths, 1);
      EXPECT_EQ(t.train_together_growth, growth_before + out.growths);
      EXPECT_EQ(t.train_together_effort, 0);
      EXPECT_EQ(train_together_running, 0);
      // With effort 0 the search stops after seed 5000 even if no seed showed a second round.
      if (out.rounds.size() > 1) break;  // a seed whose first round grew nothing shows the doubling
      if (c.effort == 0 && seed > 5000) break;
    }
  }
}

// On a failed draw (5 or more) there are no rounds, the effort goes from 7 to 8, the turn's
// attempt is used up and the runner goes to the front of the history. From then on the refusal is
// the one-per-turn text.
TEST_F(ManagerActions, AFailedPracticeAddsOneToTheEffortAndUsesTheTurn) {
  koukou_runner& t = koukou_runner_table[own];
  t.train_together_effort = 7;
  seed_rand(seed_where([] { return get_rand(99) >= 5; }));
  const train_together_outcome out = train_together_attempt(own);
  EXPECT_FALSE(out.success);
  EXPECT_TRUE(out.rounds.empty());
  EXPECT_EQ(t.train_together_effort, 8);
  EXPECT_EQ(train_together_done, 1);
  EXPECT_EQ(train_together_history[0], own);
  ASSERT_NE(train_together_refusal(own), nullptr);
  EXPECT_STREQ(train_together_refusal(own), "1ターンに1回、1人しか一緒に練習できませんm(__)m");
}

// On March 25 first- and second-years are refused with the graduation text, and the refusal alone
// does not set the done flag. A third-year then succeeds even on a draw of 5 or more, which would
// fail on any other date.
TEST_F(ManagerActions, TheLastTurnOfMarchBelongsToTheThirdYears) {
  cur_month = 3;
  cur_day = 25;
  koukou_runner& t = koukou_runner_table[own];
  for (int grade : {1, 2}) {
    t.grade = grade;
    ASSERT_NE(train_together_refusal(own), nullptr);
    EXPECT_STREQ(train_together_refusal(own), "卒業記念に3年生と一緒に練習しましょう！");
    EXPECT_EQ(train_together_done, 0);  // the turn's attempt stays
  }
  t.grade = 3;
  EXPECT_EQ(train_together_refusal(own), nullptr);
  seed_rand(seed_where([] { return get_rand(99) >= 5; }));  // a draw that fails on any other date
  EXPECT_TRUE(train_together_attempt(own).success);
}

// A third-year cannot be courted. A seed whose draws are 0 of 0..99 and then 5 of 0..10 gives a
// gain of 25, and friendship 95 + 25 is capped at 100.
TEST_F(ManagerActions, CourtingGainTextsRefusalsAndTheCap) {
  koukou_runner& c = koukou_runner_table[scout];
  EXPECT_EQ(recruit_refusal(scout), nullptr);
  c.grade = 3;
  EXPECT_STREQ(recruit_refusal(scout), "2年生以下にしか熱烈勧誘できませんm(__)m");
  c.grade = 1;

  // Friendship 95 and a gain of 25 become 100.
  const uint32_t seed = seed_where([] { return get_rand(99) == 0 && get_rand(10) == 5; });
  seed_rand(seed);
  c.friendship = 95;
  EXPECT_EQ(recruit_attempt(scout), 25);
  EXPECT_EQ(c.friendship, 100);
  EXPECT_EQ(recruit_done, 1);
  EXPECT_STREQ(recruit_refusal(scout), "1ターンに1回、1人しか熱烈勧誘できませんm(__)m");

  // The gain texts go by thresholds: 0, 1, 2 and from 20 up; 20 and 30 share the top text.
  const std::pair<int, const char*> texts[] = {{0, "今回はあまり話を聞いていないようでした"},
                                               {1, "ある程度興味を持ってくれたようです"},
                                               {2, "熱心に話を聞いてくれました！"},
                                               {20, "とても仲良くなれました！！！"},
                                               {30, "とても仲良くなれました！！！"}};
  for (const auto& [gain, text] : texts) EXPECT_STREQ(recruit_gain_text(gain), text) << gain;
}

// Each push puts the runner at the front and drops the oldest of five, and repeats are kept. For
// 1, 2, 3, 3, 4, 5 the history becomes 5, 4, 3, 3, 2.
TEST_F(ManagerActions, HistoriesKeepTheFiveNewestWithRepeats) {
  for (int r : {1, 2, 3, 3, 4, 5}) history_push(recruit_history, r);
  EXPECT_EQ(std::vector<int32_t>(recruit_history, recruit_history + 5), (std::vector<int32_t>{5, 4, 3, 3, 2}));
}

// Naming a target only writes the option slot. A refused third-year leaves recruit_target at 0,
// and neither done flag is set, so the turn's attempts stay.
TEST_F(ManagerActions, NamingTargetsTouchesNoDoneFlag) {
  koukou_runner_table[scout].grade = 3;
  EXPECT_EQ(auto_target_name(scout), target_naming::refused);
  EXPECT_EQ(option_slots[slot::recruit_target], 0);
  koukou_runner_table[scout].grade = 2;
  EXPECT_EQ(auto_target_name(scout), target_naming::courting);
  EXPECT_EQ(auto_target_name(own), target_naming::practice);
  EXPECT_EQ(option_slots[slot::recruit_target], scout);
  EXPECT_EQ(option_slots[slot::train_together_target], own);
  EXPECT_EQ(train_together_done, 0);
  EXPECT_EQ(recruit_done, 0);
}

// The line names the actions not switched off and the mode. With both switched off, the same grey
// text is shown in either mode.
TEST_F(ManagerActions, ModeLineByTheTwoSwitches) {
  const struct {
    int automatic, no_practice, no_courting;
    const char* text;
    bool grey;
  } cases[] = {
      {1, 0, 0, "一緒に練習・熱烈勧誘オートモード中", false}, {0, 0, 0, "一緒に練習・熱烈勧誘マニュアルモード中", false},
      {1, 0, 1, "一緒に練習オートモード中", false},           {0, 0, 1, "一緒に練習マニュアルモード中", false},
      {1, 1, 0, "熱烈勧誘オートモード中", false},             {0, 1, 0, "熱烈勧誘マニュアルモード中", false},
      {1, 1, 1, "一緒に練習・熱烈勧誘とも「しない」設定です", true},
      {0, 1, 1, "一緒に練習・熱烈勧誘とも「しない」設定です", true},
  };
  for (const auto& c : cases) {
    option_slots[slot::auto_mode] = c.automatic;
    option_slots[slot::no_train_together] = c.no_practice;
    option_slots[slot::no_recruit] = c.no_courting;
    bool grey = false;
    EXPECT_STREQ(auto_mode_line(&grey), c.text);
    EXPECT_EQ(grey, c.grey) << c.text;
  }
  // The toggle turns 0 into 1 and any other value, 7 here, into 0.
  option_slots[slot::auto_mode] = 0;
  auto_mode_toggle();
  EXPECT_EQ(option_slots[slot::auto_mode], 1);
  option_slots[slot::auto_mode] = 7;
  auto_mode_toggle();
  EXPECT_EQ(option_slots[slot::auto_mode], 0);
}

// Forward from 1500 the steps go 1565, 1650, then 特訓 1..10 at 1650, and back to 1500 with no
// special training. Backward from 1500 the steps go 特訓 10 down to 1 at 1500, then 1650, 1565,
// 1500. So the target kept during special training depends on the direction.
TEST_F(ManagerActions, TrainingTargetCyclesBothWays) {
  // (target, special training) after each left click from 1500, then after each right click.
  std::vector<std::pair<int, int>> forward{{1565, 0}, {1650, 0}};
  for (int k = 1; k <= 10; ++k) forward.push_back({1650, k});
  forward.push_back({1500, 0});
  int32_t t = 1500, k = 0;
  for (const auto& [target, tokkun] : forward) {
    training_target_step(t, k, true);
    EXPECT_EQ(std::make_pair(int(t), int(k)), std::make_pair(target, tokkun));
  }
  std::vector<std::pair<int, int>> back;
  for (int s = 10; s >= 1; --s) back.push_back({1500, s});  // 特訓 10 keeps the target 1500
  back.push_back({1650, 0});
  back.push_back({1565, 0});
  back.push_back({1500, 0});
  for (const auto& [target, tokkun] : back) {
    training_target_step(t, k, false);
    EXPECT_EQ(std::make_pair(int(t), int(k)), std::make_pair(target, tokkun));
  }
  // Another target does not move without special training.
  t = 1600;
  k = 0;
  training_target_step(t, k, true);
  EXPECT_EQ(t, 1600);
  training_target_step(t, k, false);
  EXPECT_EQ(t, 1600);
}

// ---- lists ----------------------------------------------------------------------------------------

class RunnerLists : public ::testing::Test {
 protected:
  static constexpr int school = 1200;
  std::vector<std::pair<int32_t, int32_t>> saved;  // school and year of every runner
  void SetUp() override {
    // Every runner out of every school, whatever an earlier test left in the table.
    for (koukou_runner& r : koukou_runner_table) {
      saved.push_back({r.koukou, r.grade});
      r.koukou = -5;
    }
    // School 1200: runners 900-904 of years 1, 2, 3, 1, 3; 905 an empty record (year 0).
    const int grades[] = {1, 2, 3, 1, 3, 0};
    for (int i = 0; i < 6; ++i) {
      koukou_runner_table[900 + i].koukou = school;
      koukou_runner_table[900 + i].grade = grades[i];
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved.size(); ++i) {
      koukou_runner_table[i].koukou = saved[i].first;
      koukou_runner_table[i].grade = saved[i].second;
    }
  }
};

// The column lists years 3, 2, 1 in that order, table order within each year: 902, 904 | 901 |
// 900, 903. The year-0 runner 905 is left out, so its position is -1. koukou_first_runner is the
// lowest table index with a nonzero year, and -1 for a school with none.
TEST_F(RunnerLists, TheColumnPutsUpperYearsFirstInTableOrder) {
  const runner_column c = koukou_runner_column(school);
  EXPECT_EQ(std::vector<int32_t>(c.runner, c.runner + c.count), (std::vector<int32_t>{902, 904, 901, 900, 903}));
  EXPECT_EQ(column_position(c, 901), 2);
  EXPECT_EQ(column_position(c, 905), -1);
  EXPECT_EQ(koukou_first_runner(school), 900);  // table order, not the column's top row
  koukou_runner_table[900].grade = 0;
  EXPECT_EQ(koukou_first_runner(school), 901);
  EXPECT_EQ(koukou_first_runner(1234), -1);
}

// High-school steps stay at 0 going down, and a step up from 14 or beyond leaves the position as
// it is. University steps wrap over the 40 positions: 0 − 1 gives 39 and 39 + 1 gives 0.
TEST_F(RunnerLists, ArrowStepsClampOnHighSchoolsAndWrapOnUniversities) {
  const int koukou_cases[][3] = {{0, -1, 0}, {0, 1, 1}, {5, -1, 4}, {13, 1, 14}, {14, 1, 14}, {16, 1, 16}};
  for (const auto& c : koukou_cases) EXPECT_EQ(koukou_column_step(c[0], c[1]), c[2]) << c[0] << " " << c[1];
  const int univ_cases[][3] = {{0, -1, 39}, {39, 1, 0}, {19, 1, 20}, {20, -1, 19}};
  for (const auto& c : univ_cases) EXPECT_EQ(univ_column_step(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// Three schools share the prefix ＱＺ. The search returns the first runner in table order whose
// school's name contains the text. For that to hold, runner 0 and runners 1..4999 of schools 5 and
// 700 are moved out. School 1200's runners 900-905 then come before runner 5000 of school 700 and
// runner 26114 of school 5.
TEST_F(RunnerLists, SearchFindsTheSchoolOfTheFirstMatchingRunner) {
  char saved[3][16];
  const int schools[] = {5, 700, 1200};
  for (int i = 0; i < 3; ++i) std::memcpy(saved[i], koukou_school_table[schools[i]].name, 16);
  std::vector<int32_t> schools_of(koukou_runner_count);
  for (int r = 0; r < koukou_runner_count; ++r) schools_of[static_cast<size_t>(r)] = koukou_runner_table[r].koukou;
  set_field_text(koukou_school_table[5].name, "ＱＺ谷");
  set_field_text(koukou_school_table[700].name, "ＱＺ丘");
  set_field_text(koukou_school_table[1200].name, "ＱＺ野");
  koukou_runner_table[0].koukou = 3;
  for (int r = 1; r < 5000; ++r)
    if (koukou_runner_table[r].koukou == 5 || koukou_runner_table[r].koukou == 700) koukou_runner_table[r].koukou = -5;
  koukou_runner_table[5000].koukou = 700;  // school 700's runner stands before school 5's
  koukou_runner_table[26114].koukou = 5;

  // The names are stored through set_field_text, so the search text is passed in CP932.
  EXPECT_EQ(koukou_runner_search(utf8_to_cp932("ＱＺ").c_str()), 900);  // school 1200's runners come first
  EXPECT_EQ(koukou_runner_search(utf8_to_cp932("ＱＺ丘").c_str()), 5000);
  EXPECT_EQ(koukou_runner_search(utf8_to_cp932("ＱＺ谷").c_str()), 26114);
  EXPECT_EQ(koukou_runner_search(utf8_to_cp932("ＱＺ川").c_str()), -1);
  EXPECT_EQ(koukou_runner_search(""), 0);  // every name holds the empty text
  // Every runner's school and the three names are put back, since RunnerLists' TearDown restores
  // schools only from its own saved copy.
  for (int r = 0; r < koukou_runner_count; ++r) koukou_runner_table[r].koukou = schools_of[static_cast<size_t>(r)];
  for (int i = 0; i < 3; ++i) std::memcpy(koukou_school_table[schools[i]].name, saved[i], 16);
}

// The lookup needs the table built first. 0.1450 maps to 5 km and 0.1700 to 29 km. Anything
// outside that range, including negatives, huge values and NaN, gives -1.
TEST(AptitudeDistance, TheOneGuardedLookup) {
  aptitude_distance_table_build();
  EXPECT_EQ(aptitude_distance_km(0.1450), 5);
  EXPECT_EQ(aptitude_distance_km(0.1700), 29);
  for (double bad : {0.1449, 0.1701, -1.0, 1e300, std::nan("")}) EXPECT_EQ(aptitude_distance_km(bad), -1) << bad;
}

}  // namespace

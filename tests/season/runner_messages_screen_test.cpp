// The messages of training and growth, as the player meets them: only for his own runners,
// never on vacation or while a new game pre-trains, dismissed by a key and then ENTER.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "season/koukou_runners.h"
#include "season/univ_training.h"
#include "support/platform_fixture.h"
#include "support/runner_fixture.h"

using namespace script;

namespace {

// The same slot, 42, is used in both runner tables, so one constant names the university runner
// and the high-school runner.
constexpr int runner = 42;
constexpr int univ = 6;
constexpr int school = 901;
// Upper bound for turns_until_break; the helper returns -1 if neither a break nor a closed window
// came within that many turns.
constexpr int max_turns = 20000;

const char* const univ_break_text = "東西大学の山田(2)が走力の限界を突破(1回目)しました！！(Hit Enter Key)";
const char* const koukou_break_text = "北南高校の佐藤(2)が走力の限界を突破(1回目)しました！！(Hit Enter Key)";

class RunnerMessages : public platform_test {
 protected:
  // Both schools get names and ikuseiryoku 100, and the runner's tokkun and growth pattern are
  // cleared. my_univ and my_koukou are left for each test to set, and whether a message appears
  // depends on them.
  void SetUp() override {
    platform_test::SetUp();
    runner_test_reset(3);
    set_field_text(univ_table[univ].name, "東西");
    univ_table[univ].ikuseiryoku = 100;
    set_field_text(koukou_school_table[school].name, "北南");
    koukou_school_table[school].ikuseiryoku = 100;
    univ_runner_tokkun[runner] = 0;
    univ_runner_growth_pattern[runner] = 0;
  }
  // A runner on his limit curve: every growth step hits it.
  static univ_runner& univ_runner_at_limit() {
    univ_runner& r = univ_runner_table[runner];
    set_field_text(r.name, "山田");
    r.univ = univ;
    r.grade = 2;
    r.training_target = 1565;
    r.growth_power = 1400;
    // All three counters start at zero, so the first turn with limit_break above 0 is the first
    // break.
    r.limit_break = r.limit_reached = r.ability_change = 0;
    set_curve(r, 1565, 0, standard_karijougen);
    return r;
  }
  static koukou_runner& koukou_runner_at_limit() {
    koukou_runner& r = koukou_runner_table[runner];
    set_field_text(r.name, "佐藤");
    r.koukou = school;
    r.grade = 2;
    r.growth_power = 1400;
    r.aptitude_target = 1500;
    r.limit_break = r.limit_reached = r.ability_change = 0;
    // The raised karijougen is the value the tests later compare against, to tell whether a break
    // lowered it.
    set_curve(r, 1500, 0, standard_karijougen + 1000);
    return r;
  }
  // Turns until the runner's limit breaks or the window goes; the number of turns taken.
  template <typename Runner>
  static int turns_until_break(Runner& r, void (*turn)(int)) {
    // Stops after the turn that breaks the limit or leaves game_mode at 1, the closed-window value
    // these tests check.
    for (int n = 1; n <= max_turns; ++n) {
      turn(runner);
      if (r.limit_break > 0 || game_mode == 1) return n;
    }
    return -1;
  }
};

}  // namespace

TEST_F(RunnerMessages, LimitBreakOfTheOwnRunnerWaitsForEnter) {
  struct Case {
    const char* name;
    bool univ_side;
    const char* text;
  } cases[] = {{"university", true, univ_break_text}, {"high school", false, koukou_break_text}};
  for (const auto& c : cases) {
    test_reset();
    my_univ = univ;
    my_koukou = school;
    // Any key first; the message stays until ENTER has been pressed and released.
    test_script(key_stroke(KEY_SPACE), idle(3), key_stroke(KEY_RETURN), idle(5));
    int turns = c.univ_side ? turns_until_break(univ_runner_at_limit(), univ_runner_train_turn)
                            : turns_until_break(koukou_runner_at_limit(), koukou_runner_growth);
    ASSERT_GT(turns, 0) << c.name;
    ASSERT_EQ(test_frames().size(), 1u) << c.name;
    EXPECT_TRUE(test_last_frame().has_at(c.text, 10, 300)) << c.name << "\n" << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has_in_color(c.text, get_color(200, 200, 200)));
    // Exactly one scripted step is left over, which shows the message returned as ENTER was
    // released and did not wait longer.
    EXPECT_EQ(test_steps_left(), 1u) << c.name << ": returned once ENTER was released";
    EXPECT_EQ(game_mode, 10);
    double k = c.univ_side ? univ_runner_table[runner].karijougen : koukou_runner_table[runner].karijougen;
    double k0 = c.univ_side ? standard_karijougen : standard_karijougen + 1000;
    // A completed break lowered karijougen by at least 25 from its starting value.
    EXPECT_LE(k, k0 - 25) << c.name << ": the break went ahead";
  }
}

// With no script the window closes at the first wait and game_mode becomes 1. The break is then
// dropped: limit_break stays 0 and karijougen is unchanged, though limit_reached has already been
// counted.
TEST_F(RunnerMessages, WindowClosedDuringTheMessageLeavesTheLimitUnbroken) {
  my_univ = univ;
  my_koukou = school;
  // No script: the window is gone as soon as the message waits.
  univ_runner& u = univ_runner_at_limit();
  turns_until_break(u, univ_runner_train_turn);
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_any_frame_has(univ_break_text));
  EXPECT_EQ(u.limit_break, 0);
  EXPECT_GE(u.limit_reached, 1);
  EXPECT_EQ(u.karijougen, standard_karijougen);

  test_reset();
  // The first half left game_mode at 1, and turns_until_break would stop after one turn without
  // this.
  game_mode = 10;
  koukou_runner& k = koukou_runner_at_limit();
  turns_until_break(k, koukou_runner_growth);
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_any_frame_has(koukou_break_text));
  EXPECT_EQ(k.limit_break, 0);
  EXPECT_EQ(k.karijougen, standard_karijougen + 1000);
}

// In each case the limits still break and game_mode stays 10; only the message is held back, so no
// frame is drawn.
TEST_F(RunnerMessages, NoMessagesForOthersOnVacationOrDuringANewGame) {
  struct Case {
    const char* name;
    int my_univ, my_koukou, vacation, new_game;
  } cases[] = {
      {"another school's runner", 7, 902, 0, 0},
      {"on vacation", univ, school, 1, 0},
      {"new game", univ, school, 0, 1},
  };
  for (const auto& c : cases) {
    test_reset();
    my_univ = c.my_univ;
    my_koukou = c.my_koukou;
    vacation_active = c.vacation;
    new_game_in_progress = c.new_game;
    univ_runner& u = univ_runner_at_limit();
    koukou_runner& k = koukou_runner_at_limit();
    EXPECT_GT(turns_until_break(u, univ_runner_train_turn), 0) << c.name;
    EXPECT_GT(turns_until_break(k, koukou_runner_growth), 0) << c.name;
    EXPECT_TRUE(test_frames().empty()) << c.name;
    EXPECT_EQ(game_mode, 10) << c.name;
  }
}

TEST_F(RunnerMessages, SpecialTrainingAwakening) {
  univ_runner& r = univ_runner_at_limit();
  // Sets a tokkun whose awakening shows directly on one trait.
  univ_runner_tokkun[runner] = 7;  // 冷房故障中: heat tolerance
  // Find the turn of the awakening with the message switched off (the draws are the same).
  vacation_active = 1;
  // Both passes start from seed 11, so the awakening falls on the same turn.
  seed_rand(11);
  int awakening = 0;
  for (int n = 1; n <= 200000 && !awakening; ++n) {
    // Resetting the trait to 1 every turn makes the jump to 99 mark the turn of the awakening.
    r.heat_tolerance = 1;
    univ_runner_train_turn(runner);
    if (r.heat_tolerance == 99) awakening = n;
  }
  ASSERT_GT(awakening, 0);

  struct Case {
    const char* name;
    bool script;
    int trait_after, mode_after;
  } cases[] = {{"dismissed", true, 99, 10}, {"window closed", false, 1, 1}};
  for (const auto& c : cases) {
    test_reset();
    game_mode = 10;
    vacation_active = 0;
    my_univ = univ;
    // With ENTER the awakening stands at 99. Without a script the window closes at the message,
    // the trait stays 1 and game_mode is 1.
    if (c.script) test_script(key_stroke(KEY_RETURN));
    seed_rand(11);
    for (int n = 1; n <= awakening; ++n) {
      r.heat_tolerance = 1;
      univ_runner_train_turn(runner);
      if (n < awakening) {
        // No turn before the awakening may draw a frame.
        ASSERT_TRUE(test_frames().empty()) << n;
      }
    }
    EXPECT_TRUE(test_last_frame().has_at("山田(2)が特訓で開眼しました！！(Hit Enter Key)", 100, 300)) << c.name;
    EXPECT_EQ(r.heat_tolerance, c.trait_after) << c.name;
    EXPECT_EQ(game_mode, c.mode_after) << c.name;
  }
}

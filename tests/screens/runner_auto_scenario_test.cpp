// The automatic 一緒に練習 and 熱烈勧誘 run by the season turn over a whole vacation year.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/platform.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "support/season_world.h"

using namespace script;

namespace {

class AutoModeYear : public season_world_test {};

TEST_F(AutoModeYear, TheTurnPractisesAndCourtsEveryTurnOfAVacationYear) {
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  current_screen = 999;
  option_slots[slot::auto_mode] = 1;
  option_slots[slot::train_together_target] = 2;  // 北山's third-year
  option_slots[slot::recruit_target] = 6;         // 南川's first-year
  koukou_runner& own = koukou_runner_table[2];
  koukou_runner& scout = koukou_runner_table[6];
  seed_rand(2026);
  int effort_before = 0, turns_with_growth = 0;
  for (int turn = 0; turn < 36; ++turn) {
    game_mode = 55;
    test_push(idle(koukou_count + univ_count + 1));  // the pumps of the chronicles and lists
    const int growth_before = own.train_together_growth;
    const bool graduation = cur_month == 3 && cur_day == 25;
    season_advance_turn();
    ASSERT_EQ(game_mode, 10) << turn;
    // Each turn did both once and left the flags clear for the next.
    EXPECT_EQ(train_together_history[0], 2);
    EXPECT_EQ(recruit_history[0], 6);
    EXPECT_EQ(train_together_done, 0);
    EXPECT_EQ(recruit_done, 0);
    if (own.train_together_growth > growth_before) {
      ++turns_with_growth;
      EXPECT_EQ(own.train_together_effort, 0) << turn;
    } else {
      EXPECT_EQ(own.train_together_effort, effort_before + 1) << turn;
    }
    if (graduation) {
      EXPECT_GT(own.train_together_growth, growth_before);  // the last turn always pays
    }
    effort_before = own.train_together_effort;
  }
  EXPECT_EQ(cur_year, 2);
  EXPECT_EQ(cur_month, 4);
  EXPECT_GE(turns_with_growth, 1);
  EXPECT_GE(scout.friendship, 1);
  EXPECT_LE(scout.friendship, 100);
  // Nothing waited for the player during the vacation.
  EXPECT_FALSE(test_any_frame_has("成長しました"));
  EXPECT_FALSE(test_any_frame_has("上昇しました"));
}

}  // namespace

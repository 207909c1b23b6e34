/*
 * Checks that a world-generation failure appears as one line of text at its given position and
 * colour, waits through idle frames until a key is pressed, and then leaves game_mode at 1 with
 * the scripted input used up.
 */
#include "world/world_messages.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "shell/shell_screen_fixture.h"

namespace {

using world_messages = shell_screen_test;

TEST_F(world_messages, AFailureWaitsForAKeyAndEndsTheGame) {
  test_script(script::idle(3), script::key_stroke(KEY_SPACE));
  world_failure_show({"data/meisei/shokiti.txtの読み込みに失敗", 100, 100});
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(test_steps_left(), 0u);
  ASSERT_FALSE(test_frames().empty());
  const auto& frame = test_frames().back();
  EXPECT_TRUE(frame.has_at("data/meisei/shokiti.txtの読み込みに失敗", 100, 100)) << frame.dump();
  EXPECT_TRUE(frame.has_in_color("読み込みに失敗", get_color(200, 200, 200)));
  EXPECT_EQ(frame.texts.size(), 1u);
}

}  // namespace

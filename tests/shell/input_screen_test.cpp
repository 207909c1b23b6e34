#include "core/game_state.h"
#include "shell/input.h"
#include "support/platform_fixture.h"

using namespace script;

class InputHelpers : public platform_test {
 protected:
  void SetUp() override {
    platform_test::SetUp();
    game_mode = 10;
  }
  // Pumps until the button or key of the script is down.
  void pump(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(process_message(), 0);
  }
};

TEST_F(InputHelpers, ClickInsideAnInclusiveRectangle) {
  struct Case {
    const char* name;
    std::vector<script_step> steps;
    int pumps_before;  // steps played before the screen asks
    int expect;
  } cases[] = {
      {"left click on the right edge", {move(200, 110), button_down(mouse_left), button_up(mouse_left)}, 2, 1},
      {"right click on the top edge", {move(150, 100), button_down(mouse_right), button_up(mouse_right)}, 2, 2},
      {"press inside, release outside", {move(150, 110), button_down(mouse_left), move(300, 300), button_up(mouse_left)}, 2, 0},
      {"both buttons: the left wins", {move(150, 110), button_down(mouse_right), button_down(mouse_left), button_up(mouse_left)}, 3, 1},
  };
  for (auto& c : cases) {
    test_reset();
    mouse_buttons = 0;
    test_push(c.steps);
    pump(c.pumps_before);
    EXPECT_EQ(click_in_rect(100, 100, 200, 120), c.expect) << c.name;
    EXPECT_EQ(get_mouse_input() & mouse_left, 0) << c.name;
  }
}

TEST_F(InputHelpers, PressOutsideReleaseInsideIsNoClick) {
  test_script(move(50, 50), button_down(mouse_left), move(150, 110), button_up(mouse_left));
  pump(2);
  EXPECT_EQ(click_in_rect(100, 100, 200, 120), 0);
  EXPECT_EQ(test_steps_left(), 2u);  // it did not wait
}

TEST_F(InputHelpers, WindowGoneWhileWaitingForTheRelease) {
  test_script(move(150, 110), button_down(mouse_left), close());
  pump(2);
  EXPECT_EQ(click_in_rect(100, 100, 200, 120), 0);
  EXPECT_EQ(game_mode, -1);

  test_reset();
  game_mode = 10;
  test_script(key_press(KEY_RETURN));  // the script ends with the key held: the window goes
  pump(1);
  EXPECT_EQ(key_pressed_released(KEY_RETURN), 0);
  EXPECT_EQ(game_mode, -1);
}

TEST_F(InputHelpers, HeldKeyIsOneStrokeButKeyDownEveryCall) {
  test_script(key_press(KEY_Z), idle(3), key_release(KEY_Z), idle(2));
  pump(1);
  EXPECT_EQ(key_down(KEY_Z), 1);
  EXPECT_EQ(key_pressed_released(KEY_Z), 1);  // returned after the release
  EXPECT_EQ(key_down(KEY_Z), 0);
  EXPECT_EQ(key_pressed_released(KEY_Z), 0);
  EXPECT_EQ(mouse_down_in_rect(0, 0, 1023, 767), 0);
}

TEST_F(InputHelpers, MouseHeldReportsWithoutWaiting) {
  test_script(move(10, 10), button_down(mouse_right), idle(1));
  pump(2);
  EXPECT_EQ(mouse_down_in_rect(10, 10, 10, 10), 2);
  EXPECT_EQ(mouse_down_in_rect(11, 10, 20, 20), 0);
  EXPECT_EQ(test_steps_left(), 1u);  // nothing waited
}

TEST_F(InputHelpers, InactiveWindowIgnoresEverything) {
  test_script(move(150, 110), button_down(mouse_left), key_press(KEY_A), active(false), text("y"));
  pump(5);
  EXPECT_EQ(get_mouse_input(), mouse_left);  // held, but ignored
  EXPECT_EQ(click_in_rect(100, 100, 200, 120), 0);
  EXPECT_EQ(mouse_down_in_rect(100, 100, 200, 120), 0);
  EXPECT_EQ(key_down(KEY_A), 0);
  EXPECT_EQ(key_pressed_released(KEY_A), 0);
  EXPECT_EQ(get_input_char(), "");  // the keyboard helpers empty the typed buffer
}

#include <vector>

#include "core/game_state.h"
#include "shell/input.h"
#include "shell/page.h"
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

// A key pressed and released within one pump (a short tap between two polls) counts once for the
// helper that polled the key right up to it; a held key counts once for key_struck however long
// it stays down.
TEST_F(InputHelpers, ATapBetweenTwoPollsCountsOnce) {
  struct Case {
    const char* name;
    int (*helper)(int);
  } cases[] = {{"pressed and released", key_pressed_released}, {"held", key_down}, {"struck", key_struck}};
  for (const Case& c : cases) {
    test_reset();
    EXPECT_EQ(c.helper(KEY_E), 0) << c.name;  // the screen polls E, then the tap comes in one pump
    test_script(key_tap(KEY_E), idle(1));
    pump(1);
    EXPECT_EQ(check_hit_key(KEY_E), 0) << c.name;
    EXPECT_EQ(c.helper(KEY_E), 1) << c.name;
    EXPECT_EQ(c.helper(KEY_E), 0) << c.name << ": once";
    EXPECT_EQ(test_steps_left(), 1u) << c.name << ": nothing waited";
  }
}

TEST_F(InputHelpers, SpaceHeldIsStruckOnceUntilPressedAgain) {
  test_script(key_press(KEY_SPACE), idle(3), key_release(KEY_SPACE), key_press(KEY_SPACE));
  std::vector<int> struck;
  for (int pass = 0; pass < 6; ++pass) {
    pump(1);
    struck.push_back(key_struck(KEY_SPACE));
  }
  // Down, held for three pumps, up, down again.
  EXPECT_EQ(struck, (std::vector<int>{1, 0, 0, 0, 0, 1}));
}

// A tap the game did not poll for: made while a page that ignores the key was shown (the key's
// last poll some pumps before), or typed into a text entry; the key that ends the entry counts.
TEST_F(InputHelpers, ATapCountsOnlyWhereTheKeyIsPolled) {
  EXPECT_EQ(key_struck(KEY_SPACE), 0);
  test_script(idle(2), key_tap(KEY_SPACE), idle(1));
  pump(3);  // the other page pumps without asking for SPACE
  EXPECT_EQ(key_struck(KEY_SPACE), 0);

  test_reset();
  const int entry = make_key_input(10, true, true, true);
  set_active_key_input(entry);
  test_script(key_tap(KEY_2), text("2"), key_tap(KEY_RETURN), idle(1));
  pump(3);
  EXPECT_EQ(check_key_input(entry), 1);
  set_active_key_input(-1);
  delete_key_input(entry);
  EXPECT_EQ(key_pressed_released(KEY_2), 0);
  EXPECT_EQ(key_pressed_released(KEY_RETURN), 1);  // the wait for ENTER after an entry
}

// A tap ends a wait for any key, and the key that answered the page reaches nothing after it.
TEST_F(InputHelpers, ATapAnswersAWaitForAnyKeyAndIsSpent) {
  EXPECT_EQ(key_pressed_released(KEY_B), 0);  // a screen polls B, then waits for any key
  test_script(key_tap(KEY_B), idle(1));
  wait_key();
  EXPECT_EQ(test_steps_left(), 1u);
  EXPECT_EQ(key_pressed_released(KEY_B), 0);

  test_reset();
  test_script(idle(2), key_tap(KEY_B), idle(1));
  ASSERT_TRUE(wait_fresh_input());
  EXPECT_EQ(test_steps_left(), 1u);
}

#include "shell/input.h"

#include "core/game_state.h"
#include "platform/platform.h"

namespace {

void poll_mouse() {
  mouse_buttons = get_mouse_input();
  int x = 0, y = 0;
  get_mouse_point(&x, &y);
  mouse_x = x;
  mouse_y = y;
}

bool inside(int x1, int y1, int x2, int y2) {
  return x1 <= mouse_x && mouse_x <= x2 && y1 <= mouse_y && mouse_y <= y2;
}

// Waits until the button bit is up; false when the window went away meanwhile.
bool wait_release(int bit) {
  poll_mouse();
  while (mouse_buttons & bit) {
    if (process_message() == -1) {
      game_mode = -1;
      return false;
    }
    sleep_ms(1);
    poll_mouse();
  }
  return true;
}

}  // namespace

bool input_ignored() { return get_active_flag() != 1 && get_window_mode_flag() != 0; }

int click_in_rect(int x1, int y1, int x2, int y2) {
  if (input_ignored()) return 0;
  poll_mouse();
  if (!inside(x1, y1, x2, y2)) return 0;
  // The left button takes precedence over the right one.
  int bit = (mouse_buttons & mouse_left) ? mouse_left : (mouse_buttons & mouse_right) ? mouse_right : 0;
  if (!bit) return 0;
  if (!wait_release(bit)) return 0;
  if (!inside(x1, y1, x2, y2)) return 0;
  return bit == mouse_left ? 1 : 2;
}

bool left_clicked(int x1, int y1, int x2, int y2) { return click_in_rect(x1, y1, x2, y2) == 1; }

int key_pressed_released(int key) {
  if (input_ignored()) {
    clear_input_char_buf();
    return 0;
  }
  // A press already released again since the last poll (a short tap) counts without a wait.
  const bool pressed = take_key_press(key) == 1;
  if (check_hit_key(key) != 1) return pressed ? 1 : 0;
  while (check_hit_key(key) != 0) {
    if (process_message() == -1) {
      game_mode = -1;
      return 0;
    }
    sleep_ms(1);
  }
  return 1;
}

int key_struck(int key) {
  if (input_ignored()) {
    clear_input_char_buf();
    return 0;
  }
  return take_key_press(key);
}

int mouse_down_in_rect(int x1, int y1, int x2, int y2) {
  if (input_ignored()) return 0;
  poll_mouse();
  if (mouse_buttons & mouse_left) return inside(x1, y1, x2, y2) ? 1 : 0;
  if (mouse_buttons & mouse_right) return inside(x1, y1, x2, y2) ? 2 : 0;
  return 0;
}

int key_down(int key) {
  if (input_ignored()) {
    clear_input_char_buf();
    return 0;
  }
  // The press is seen (it is not counted again by another helper); a short tap between two polls
  // counts as held for this one.
  const int pressed = take_key_press(key);
  return check_hit_key(key) | pressed;
}

bool shift_held() { return key_down(KEY_LSHIFT) == 1 || key_down(KEY_RSHIFT) == 1; }

/*
 * Shows a one-line message and waits in two phases: first for any key that input_ignored does not
 * mask, then for ENTER pressed and released. Both phases poll process_message about every
 * millisecond and set game_mode 1 when the window goes away.
 */
#include "season/enter_message.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/shell_state.h"

namespace {

bool window_gone() {
  if (process_message() == 0) return false;
  game_mode = 1;
  return true;
}

}  // namespace

bool show_enter_message(int x, int y, std::string_view text) {
  clear_draw_screen();
  draw_string_to_handle(x, y, text, get_color(200, 200, 200), font_main);
  screen_flip();
  return wait_key_then_enter();
}

bool wait_key_then_enter() {
  for (;;) {
    if (window_gone()) return false;
    if (!input_ignored() && check_hit_key_all()) break;
    sleep_ms(1);
  }
  for (;;) {
    if (key_pressed_released(KEY_RETURN) == 1) return true;
    if (window_gone()) return false;
    sleep_ms(1);
  }
}

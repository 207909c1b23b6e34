/*
 * Shared helpers of the information pages: a wait for the 戻る button, an hours-minutes-seconds
 * formatter and index steppers that wrap. section_page_loop combines the steppers with the page's
 * redraw and extra callbacks into the loop of a section page.
 */
#include "raceinfo/info_page.h"

#include <cstdio>

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void info_page_wait_back() {
  // If the fresh-input wait fails, the window has gone: game_mode is set to 1 and the function
  // returns.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  while (game_mode != 1) {
    if (left_clicked(0, 18, 50, 34)) return;
    if (!idle_poll()) return;
  }
}

std::string race_time_text(const char* format, double t) {
  // Each part is truncated: t = 3725.9 gives h 1, m 2, sec 5.
  const int h = static_cast<int>(t / 3600);
  const int m = static_cast<int>((t - 3600.0 * h) / 60);
  const int sec = static_cast<int>(t - 3600.0 * h - 60.0 * m);
  char buf[64];
  std::snprintf(buf, sizeof buf, format, h, m, sec);
  return buf;
}

bool wrap_step_keys(int32_t& index, int count, int back_key, int on_key) {
  if (input_ignored()) return false;
  if (key_pressed_released(back_key)) {
    // Both directions wrap: with count 10, stepping back from 0 gives 9, and stepping on from 9
    // gives 0.
    index = index <= 0 ? count - 1 : index - 1;
    return true;
  }
  if (key_pressed_released(on_key)) {
    index = index >= count - 1 ? 0 : index + 1;
    return true;
  }
  return false;
}

bool section_step_keys(int32_t& section, int count) { return wrap_step_keys(section, count, KEY_LEFT, KEY_RIGHT); }
bool page_step_keys(int32_t& page, int count) { return wrap_step_keys(page, count, KEY_UP, KEY_DOWN); }

void section_page_loop(int leave_key, int32_t& section, int count, const std::function<void()>& redraw,
                       const std::function<void()>& extra) {
  while (game_mode != 1) {
    if (left_clicked(0, 30, 64, 46)) return;
    // The leave key is honoured only while input is not ignored, matching the steppers.
    if (!input_ignored() && key_pressed_released(leave_key)) return;
    if (section_step_keys(section, count)) redraw();
    if (extra) extra();
    if (!idle_poll()) return;
  }
}

/*
 * Key-state polling loops that pump messages every millisecond, and a one-frame message page that
 * blocks in wait_key.
 */
#include "shell/screen_common.h"

#include "shell/shell_state.h"

bool wait_all_released() {
  while (check_hit_key_all()) {
    if (process_message() != 0) return false;
    sleep_ms(1);
  }
  return true;
}

bool wait_release_then_press() {
  // Waiting for release first stops a key still held from the previous screen from counting as the
  // new press.
  if (!wait_all_released()) return false;
  while (!check_hit_key_all()) {
    if (process_message() != 0) return false;
    sleep_ms(1);
  }
  return true;
}

void message_page(std::string_view text, int x, int y, int hit_x, int hit_y) {
  clear_draw_screen();
  draw_string_to_handle(x, y, text, color_grey(), font_main);
  if (hit_x >= 0) draw_string_to_handle(hit_x, hit_y, "Hit Any Key", color_grey(), font_main);
  screen_flip();
  wait_key();
}

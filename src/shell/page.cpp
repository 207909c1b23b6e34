/*
 * Small helpers shared by the shell's pages: fixed colours, printf into a string, and drawing and
 * flipping a list of texts. They also provide the wait loops, which sleep 1 ms and pump messages
 * on each pass. When the window closes, those loops set game_mode to 1 (idle_poll, ask_number,
 * wait_back_click) or return a result the caller can leave on.
 */
#include "shell/page.h"

#include <cstdarg>
#include <cstdio>

#include "core/game_state.h"
#include "shell/input.h"
#include "shell/shell_state.h"

color_t text_grey() { return get_color(200, 200, 200); }
color_t button_green() { return get_color(0, 200, 0); }
color_t warning_red() { return get_color(255, 0, 0); }

std::string format_text(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  // Output longer than 511 bytes is cut; vsnprintf always ends the buffer with a NUL.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

void draw_page_texts(const std::vector<page_text>& texts) {
  for (const auto& t : texts) draw_string_to_handle(t.x, t.y, t.text, t.color, font_main);
}

void show_page(const std::vector<page_text>& texts) {
  clear_draw_screen();
  draw_page_texts(texts);
  screen_flip();
}

void progress_page_flip(std::string_view page) {
  // During the vacation, frames go through progress_flip; otherwise each frame is shown at once.
  if (vacation_active == 1)
    progress_flip(page);
  else
    screen_flip();
}

void message_page(const std::vector<page_text>& texts) {
  show_page(texts);
  wait_key();
}

bool wait_fresh_input() {
  // First waits for every key and button to be released, so a press still held from the last
  // screen does not count.
  while (check_hit_key_all()) {
    if (process_message() == -1) return false;
    sleep_ms(1);
  }
  // A press released again within one pump counts too.
  const unsigned presses = input_press_count();
  // Comparing the press counter also catches a press that is both made and released between two
  // polls.
  while (!check_hit_key_all() && input_press_count() == presses) {
    if (process_message() == -1) return false;
    sleep_ms(1);
  }
  return true;
}

bool idle_poll() {
  sleep_ms(1);
  if (process_message() == -1) {
    game_mode = 1;
    return false;
  }
  return true;
}

std::optional<int> ask_number(int x, int y, int max, int min, bool cancel_ok) {
  int v = key_input_number(x, y, max, min, cancel_ok);
  if (v < min) {  // the window went away during the entry
    game_mode = 1;
    return std::nullopt;
  }
  if (v > max) return std::nullopt;  // ESC
  return v;
}

int text_entry_page(const std::vector<page_text>& texts, const std::string& current, int max_bytes,
                    std::string& out) {
  // The entry handle is deleted after the loop. Every exit path breaks out of the loop instead of
  // returning, so the handle is never left behind.
  const int entry = make_key_input(max_bytes, true);
  set_active_key_input(entry);
  set_key_input_string(entry, current);
  int result = 0;
  for (;;) {
    clear_draw_screen();
    draw_page_texts(texts);
    const int state = check_key_input(entry);
    if (state == 1) {
      out = get_key_input_string(entry);
      result = 1;
      break;
    }
    if (state == 2) break;
    if (state == -1) {
      result = -1;
      break;
    }
    draw_key_input_mode_string(640, 480);
    draw_key_input_string(280, 417, entry);
    screen_flip();
    if (!idle_poll()) {
      result = -2;
      break;
    }
  }
  delete_key_input(entry);
  return result;
}

bool wait_back_click(int x1, int y1, int x2, int y2) {
  // Leaves without waiting once the window has already gone.
  if (game_mode == 1) return false;
  if (!wait_fresh_input()) {
    game_mode = 1;
    return false;
  }
  for (;;) {
    if (left_clicked(x1, y1, x2, y2)) return true;
    if (!idle_poll()) return false;
  }
}

// Small helpers shared by the shell's pages: the three text colours, a list of texts to draw,
// the page that only informs, the wait for fresh input and the number prompt.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

color_t text_grey();     // plain text (200, 200, 200)
color_t button_green();  // clickable text (0, 200, 0)
color_t warning_red();   // (255, 0, 0)

struct page_text {
  int x, y;
  std::string text;  // drawn as it stands, never as a format
  color_t color = text_grey();
};

// printf into a string (for the texts built from numbers).
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Draws the texts in the 16-pixel main font.
void draw_page_texts(const std::vector<page_text>& texts);

// A page that only informs: a cleared screen with the texts, shown until any key or button.
void message_page(const std::vector<page_text>& texts);

// Waits (1 ms sleeps, pumping messages) until no key or button is held, then until one is
// pressed; the press is left for the caller's buttons. False when the window went away.
bool wait_fresh_input();

// Number entry at (x, y) over the picture shown. The value, or nothing when the player cancelled
// with ESC (only when cancel_ok) or the window went away; then game_mode is 1.
std::optional<int> ask_number(int x, int y, int max, int min, bool cancel_ok);

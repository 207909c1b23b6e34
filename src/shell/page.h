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

// Clears the screen, draws the texts and shows them.
void show_page(const std::vector<page_text>& texts);

// Shows a page that tells the progress of a long step (a race day's or a turn's banners), `page`
// naming it: during the vacation through progress_flip (the same page again at most once every
// 100 ms), otherwise at once.
void progress_page_flip(std::string_view page);

// A page that only informs: a cleared screen with the texts, shown until any key or button.
void message_page(const std::vector<page_text>& texts);

// Waits (1 ms sleeps, pumping messages) until no key or button is held, then until one is
// pressed; the press is left for the caller's buttons. False when the window went away.
bool wait_fresh_input();

// Sleeps 1 ms and pumps messages between two polls of a screen. False when the window has gone:
// game_mode is then 1 and the screen leaves at once.
bool idle_poll();

// Number entry at (x, y) over the picture shown. The value, or nothing when the player cancelled
// with ESC (only when cancel_ok) or the window went away; then game_mode is 1.
std::optional<int> ask_number(int x, int y, int max, int min, bool cancel_ok);

// A text entry on a cleared screen with the texts above it: the input method's mode at
// (640, 480) and the text being typed at (280, 417), preset with `current`, at most max_bytes
// bytes of cp932. 1 after ENTER (the text in `out`), 0 after ESC, -1 when the entry failed,
// -2 when the window went away (game_mode is then 1).
int text_entry_page(const std::vector<page_text>& texts, const std::string& current, int max_bytes,
                    std::string& out);

// The wait of a page that only informs: fresh input, then polls (1 ms sleeps, pumping messages)
// until a left click in the rectangle, usually 戻る. False when the window went away (game_mode is
// then 1); not entered while game_mode is 1.
bool wait_back_click(int x1, int y1, int x2, int y2);

// The header bar of the in-game screens: MENU, 選手画面, 学校画面, 前回大会, 記録画面, 監督実績,
// ニュース and 進む(ENTER)＞＞ along the top line, in the 16-pixel font.
#pragma once

struct header_rect {
  int x1, y1, x2, y2;
};
inline constexpr header_rect header_kantoku_link{730, 0, 794, 16};   // 監督実績
inline constexpr header_rect header_advance_link{890, 0, 1023, 16};  // 進む(ENTER)＞＞

// Draws the bar. `shown` is the current_screen of the screen drawing it: its own label is grey,
// the others are green links.
void header_bar_draw(int shown);
// The five screen links MENU (0), 選手画面 (1), 学校画面 (2), 前回大会 (4) and 記録画面 (5): a click
// released on one pauses 200 ms, sets current_screen (for 選手画面 also shown_univ and
// shown_koukou to the schools of the selected runners) and game_mode 10, and gives true: the
// calling screen then returns.
bool header_bar_screen_links();

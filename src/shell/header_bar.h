// The top of the in-game screens: the date and weather line, and the bar of links MENU,
// 選手画面, 学校画面, 前回大会, 記録画面, 監督実績, ニュース and 進む(ENTER)＞＞ along the top line,
// in the 16-pixel font. Every in-game screen draws both and polls the bar in its own loop.
#pragma once

// The date ("%d年%d月上旬" …) at (0, 30), the temperature class at (128, 30) and the wind class at
// (180, 30), grey.
void header_date_draw();
// Draws the bar. `shown` is the current_screen of the screen drawing it: its own label is grey
// and not a link, the others are green links.
void header_bar_draw(int shown);

enum class header_action {
  none,     // nothing was clicked
  redraw,   // 監督実績 showed the manager's log: the screen redraws and stays
  leave,    // a link or 進む changed current_screen or game_mode: the screen returns
  advance,  // 進む or ENTER on the news screen, which moves the season on itself
};
// Polls the bar of the screen `shown` in the order 監督実績, MENU, 選手画面, 学校画面, 前回大会,
// 記録画面, ニュース, 進む, then the ENTER key. A screen link pauses 200 ms and sets current_screen
// (for 選手画面 also shown_univ and shown_koukou to the schools of the selected runners) and
// game_mode 10. 進む and ENTER on any screen but the news screen advance as header_advance does.
header_action header_bar_poll(int shown);
// Only the five screen links MENU, 選手画面, 学校画面, 前回大会 and 記録画面, for the event screens
// that keep ENTER and 進む for themselves (the summer camp): a click on one goes there as above and
// gives true; the calling screen then returns.
bool header_bar_screen_links();
// 進む on a screen other than the news screen: after 200 ms, game_mode 55 while a turn waits at an
// entry screen (the turn goes on there), else the news screen (current_screen 3).
void header_advance();

// The news screen (ニュース, current_screen 3): the home screen of every turn. It shows the date
// and weather, the page of the date and the header bar; 進む(ENTER)＞＞ or ENTER moves the season
// on, once the turn's 熱烈勧誘 and 一緒に練習 are done or switched off.
#pragma once
#include <cstdint>

// View of the 正月駅伝 result page: 0 overall order, 1 first and second halves, 2 the player's
// university. Shared with the previous-race summary of the 正月駅伝; not saved.
extern int32_t ekiden01_result_view;

// Draws one frame: the date line, the header bar, the page of the date, the footer; flips. When
// the window is closed while a race day's weather is looked up, game_mode becomes 1 and nothing
// is flipped.
void news_screen_draw();
// The screen's input loop; returns after writing current_screen or game_mode.
void news_screen();
// 進む: in manual mode reminds of a missing 熱烈勧誘 or 一緒に練習 and opens the runner screen on a
// candidate; in automatic mode checks the chosen runners; else sets game_mode 55.
void advance_reminder();

// The graduates browser (卒業生表示) of the MENU: the graduates of one university and one
// graduation year from "data/r/r.dat", ten to a page, with the record each one left with.
#pragma once
#include <cstdint>

// Growth pattern of each page row (the other page rows are in screens/screen_state.h).
extern int32_t r_page_growth_pattern[10];

// How many graduates the latest search of the browser found (0-10), or -1 when the file could
// not be read.
int graduates_found();
// Draws one frame. The file is searched only when the university or the year has changed since
// the last search (or the browser was entered again); the page rows keep what it found.
void graduates_draw();
// The browser's loop; returns to the MENU on 戻る, ENTER or a closed window (game_mode 1). An
// unreadable file is said on a page and the browser returns.
void graduates_view();

// The player's university in a relay it ran, on the news page: overall place and time, and per
// section the passing place, the runner with his school year, his section place and time (the
// one-university summary of the previous-race pages, drawn lower on the news page).
#pragma once
#include "raceinfo/result_summary.h"

// The summary of my_univ from the previous-race tables (which must hold the race: code 10
// 10月駅伝, 11 11月駅伝, 1 正月駅伝). False for any other code.
bool news_school_summary(int code, school_summary& out);
// Draws the summary into the news page (no clearing, no flip).
void news_school_gaiyou_draw(int code);

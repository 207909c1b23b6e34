// The race day of a relay: comparison record, course, start reset, orders, every section with its
// end, the results, the history files and logs, and the live view. One procedure for every relay
// description; race_ekiden01_run is the New Year university relay, race_ekiden10_run and
// race_ekiden11_run the autumn relays.
#pragma once
#include "race/race_desc.h"

// The whole race day of `d`. Simulates only while race_done is 0 (then sets it to 1); shows the
// live view unless the vacation runs. Returns with game_mode 1 on a failure or a closed window.
void race_day_run(const race_desc& d);
// The simulation and results part of the race day (phases up to race_done = 1). False when the
// race day has to end (game_mode is then 1).
bool race_day_simulate(const race_desc& d);

void race_ekiden01_run();
// The October and November university relays.
void race_ekiden10_run();
void race_ekiden11_run();
// The live view of the New Year relay just run, with its post-race menu.
void race_ekiden01_live_view();
// The live view's race-start state for the New Year relay just simulated.
void race_ekiden01_live_view_start();
// The player's screens before and at the start of the New Year relay.
void ekiden01_call_screen();
void ekiden01_order_screens();
void ekiden01_start_dash_dialog(int univ);

// The student half marathon (学生ハーフ) of 3月上旬: every entered runner on the half03 course in
// one start, the half-marathon records, fame for the first eight (none for fourth-years), the
// whole last state, the logs and the result screen.
void race_half03_run();
// One frame of its result screen.
void race_half03_results_draw();
// The player's runners of an individual race in their order, with "※PB" for a new best: the
// own view of the student half marathon's and the November qualifier's result screens.
void race_own_runners_draw(const race_desc& d);

// The New Year qualifier (正月駅伝予選) of 10月中旬, then its live view.
void race_yosen01_run();
// Its live view on the tables of the race just run, and one frame of it.
void race_yosen01_live_view();
void race_yosen01_live_draw();

// The November qualifier (11月駅伝予選) of 6月中旬 to the end of its result screen, and one frame
// of that screen.
void race_yosen11_run();
void race_yosen11_results_draw();

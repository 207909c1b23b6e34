// What the race day does after the results that the history files, fame and logs provide:
// the time-analysis files, the last-state and winners files, the runner chronicles with the
// fame, and the relay chronicle with the manager's career log and the university chronicles.
// The race day calls them in this order (see race_day.cpp).
#pragma once
#include "race/race_desc.h"

// eikyou.dat and eikyou2.dat.
void race_history_analysis_write(const race_desc& d);
// last.dat and the winners file.
void race_history_last_write(const race_desc& d);
// Runner chronicles and fame. False when the race day has to end (game_mode 1).
bool race_after_fame(const race_desc& d);
// Relay chronicle, the manager's career log and the university chronicles. False as above.
bool race_after_logs(const race_desc& d);

// What a turn of the season calls outside the turn driver itself: the entry screens, prediction
// views and race days of the race subsystems, the summer camp, the year-end finances, the
// school-year change, the per-turn runner updates and chronicles, and the save.
//
// Entry screens, prediction views and camp_run may wait for the player: they return with
// game_mode 10 (and the chosen current_screen) when he leaves through a header tab, with
// game_mode unchanged when the step is complete, and with 1 or -1 when the window went away.
// Race operations finish their race within one call, simulating it only while race_done is 0.
#pragma once

#include "season/runner_chronicles.h"
#include "season/runner_turn.h"

// ---- university entries, qualifiers and meets --------------------------------------------------
// Each picks its meet from the date (対校戦 / 避暑地 / 記録会 / 市民).
void entry_track5000_screen();
void entry_track10000_screen();
void entry_half_screen();
void entry_yosen11_screen();
void entry_ekiden10_screen();
void entry_yosen01_screen();
void entry_ekiden11_screen();
void entry_ekiden01_screen();
void entry_half03_screen();
void race_track5000_run();
void race_track10000_run();
void race_half_run();
void race_yosen11_run();
void race_yosen01_run();
void race_half03_run();

// ---- university relays and their predictions ------------------------------------------------------
void race_ekiden10_run();
void race_ekiden11_run();
void race_ekiden01_run();
void prediction_yosen11_view();
void prediction_ekiden10_view();
void prediction_yosen01_view();
void prediction_ekiden11_view();
void prediction_ekiden01_view();

// ---- high-school meets, qualifiers and relays -------------------------------------------------------
// 全体1500m on 7月下旬 and 全体5000m on 8月上旬, else the 記録会.
void entry_koukou_track1500_screen();
void entry_koukou_track5000_screen();
void entry_koukou_track10000_screen();
void race_koukou_track1500_run();
void race_koukou_track5000_run();
void race_koukou_track10000_run();
void entry_yosenkoukou_screen();
// One prefecture's qualifier (0-46); skips a prefecture already run this turn.
void race_yosenkoukou_run(int todoufuken);
void entry_tikutaikai_screen();
// One region's relay (0-10); skips a region already run this turn.
void race_tikutaikai_run(int tiku);
void entry_ekidenkoukou_screen();
void race_ekidenkoukou_run();
void entry_ekidenima_screen();
void race_ekidenima_run();

// ---- season events ------------------------------------------------------------------------------------
// The summer camp screen: the player settles the camp days and who goes.
void camp_run();
// The year-end finances of 1月中旬.
void finance_year_end();
// The school-year change of 3月下旬: graduation, scouting, freshmen. Returns with game_mode 1
// when it failed or the window went away.
void kakutoku_event_run();

// ---- the per-turn updates of all runners, the freshman lists and the chronicles ---------------------------
// season/runner_turn.h and season/runner_chronicles.h.
// In the automatic mode, the manager's 一緒に練習 and 熱烈勧誘 with the two named runners
// (declared for the runner screen in screens/runner_action_pages.h).
void auto_practice_and_courting();

// ---- save --------------------------------------------------------------------------------------
// Writes the whole game to the save files; false when it could not.
bool save_write();
// Loads the saved game; save_load_failed becomes 1 when nothing was loaded.
void save_load();
// The screens and steps that the start-up, the main loop and the MENU call, which other parts of
// the game provide.
#pragma once

// New game.
#include "world/new_game.h"

// Season: one turn, and the news screen.
#include "season/news_screen.h"
#include "season/season_turn.h"

// Race: the predictor's parameters and the default running orders.
#include "race/ai_time_model.h"
#include "race/race_tables.h"

// Team and runner screens, previous races, records, graduates.
#include "screens/runner_screen.h"
#include "screens/school_screen.h"
#include "screens/last_race_screen.h"
#include "univ_replays/records_screen.h"
#include "screens/graduates.h"
#include "koukou_replays/koukou_history_views.h"
#include "screens/univ_roster.h"
#include "screens/koukou_roster.h"
#include "screens/ability_edit.h"

// The result viewers of the previous-race menu, university races (argument 0 from the menu) and
// high-school races (a prefecture 0-46, a region 0-10). The university viewers are in
// univ_replays/last_viewer_screen.cpp, the high-school ones in koukou_replays/koukou_last_viewer.h.
void last_half03_screen(int mode);
void last_ekiden10_screen(int mode);
void last_yosen11_screen(int mode);
void last_ekiden11_screen(int mode);
void last_yosen01_screen(int mode);
void last_ekiden01_screen(int mode);
#include "koukou_replays/koukou_last_viewer.h"

// The race information pages the school screen's race links open (school_race_summary_open,
// race_summary_open).
#include "raceinfo/result_summary.h"

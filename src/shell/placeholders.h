// Screens and steps that the start-up, the main loop and the MENU call but that other parts of
// the game provide. Until each lands, placeholders.cpp stands in for it.
#pragma once

// New game.
#include "world/new_game.h"

// Season: one turn, and the news screen.
#include "season/news_screen.h"
#include "season/season_turn.h"

// The page of a stand-in: its label and name, "Hit any key", and the wait for a key.
void placeholder_page(const char* label, const char* name);

// Race: the predictor's parameters (the default running orders: race/race_tables.h).
void ai_time_model_load_weights();
#include "race/race_tables.h"

// Team and runner screens, previous races, records, graduates.
void runner_screen();
void school_screen();
void last_race_screen();
void records_screen();
void graduates_view();
// The runner roster of the university in shown_univ; returns with shown_univ unchanged.
void roster_view();

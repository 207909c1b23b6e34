// The turn driver of the season. One completed call of season_advance_turn is one turn: the
// events of the current date, the runners' updates, the weather log, the date advance with the
// new weather, the chronicles, the once-per-turn flags, the yearly save and the news screen.
#pragma once
#include <cstdint>
#include <string>

// Runs one turn (called by the main loop while game_mode is 55). Returns with game_mode 10 when
// the turn finished or an event screen was left through a header tab (the date then stays and
// the next call resumes the same turn), or 1 when the window went away or the school-year
// change failed.
void season_advance_turn();

// Fame never grows past this.
constexpr int32_t meisei_cap = 2147480000;

// Called before every call a turn makes, with the name of the called function (an area race
// with its area: "race_tikutaikai_run(3)"); the calendar date is the one at that moment (the new
// date for the calls after the date advance). Null in the game; tests watch the turn with it.
extern void (*turn_step_observer)(const std::string& step);
// The yearly save the turn makes (save_write in the game). Tests of the calendar that do not
// want 850 MB written per save replace it.
extern bool (*turn_save)();
// The school-year change of 3月下旬 (kakutoku_event_run in the game). Tests of the calendar over
// a small world, which has no full intake to draw, replace it.
extern void (*turn_school_year)();

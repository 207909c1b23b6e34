/*
 * Gives each shared-state global declared in core/game_state.h its one definition, with array
 * bounds taken from the count constants of core/records.h and core/game_state.h. No definition has
 * an initializer, so none needs dynamic initialization and their order of definition does not
 * matter.
 */
#include "core/game_state.h"

// All zero-initialised static storage: the large tables cost nothing until they are touched.

int32_t cur_year;
int32_t cur_month;
int32_t cur_day;
int32_t temperature_class;
int32_t wind_class;

int32_t game_mode;
int32_t current_screen;

int32_t my_univ;
int32_t my_koukou;
int32_t shown_univ;
int32_t shown_koukou;
int32_t sel_univ_runner;
int32_t sel_koukou_runner;
int32_t serial_id_next;

int32_t vacation_active;
int32_t vacation_until_year;
int32_t vacation_until_month;

int32_t turn_event_done;
int32_t race_done;
int32_t race_done_todoufuken[todoufuken_count];
int32_t race_done_tiku[tiku_count];
int32_t entry_screen_active;
int32_t save_load_failed;
int32_t new_game_in_progress;

int32_t option_slots[option_slot_count];

univ_runner univ_runner_table[univ_runner_count];
univ_runner last_univ_runner_table[univ_runner_count];
int32_t univ_runner_growth_pattern[univ_runner_count];
int32_t univ_runner_tokkun[univ_runner_count];
// Indexed by university runner slot like the two arrays above it, not by koukou_runner_table
// index; each element is a whole koukou_runner record of 18,720 bytes.
koukou_runner univ_runner_koukou_career[univ_runner_count];

univ_team univ_table[univ_count];
univ_team last_univ_table[univ_count];

koukou_runner koukou_runner_table[koukou_runner_count];
koukou_team koukou_school_table[koukou_count];

area_rec todoufuken_table[todoufuken_count];
area_rec tiku_table[tiku_count];

koukou_runner koukou_race_runners[koukou_race_runner_max];
koukou_team koukou_race_teams[koukou_race_team_max];
int32_t koukou_race_runner_src[koukou_race_runner_max];
int32_t koukou_race_team_src[koukou_race_team_max];

shisetsu_record shisetsu_table[shisetsu_count];

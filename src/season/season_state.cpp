/*
 * Defines the season's per-turn flags, action histories and last creation work value.
 */
#include "season/season_state.h"

int32_t gakki_univ_pick;
char train_together_done;
char recruit_done;
char train_together_running;
char train_together_grew;
int32_t train_together_history[5];
int32_t recruit_history[5];
double growth_ceiling_work;

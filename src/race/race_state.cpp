/*
 * Defines the shared race globals: section count and lengths, course profile, new-record flags,
 * and the per-runner and per-university working tables.
 */
#include "race/race_state.h"

int32_t kukansuu;
int32_t kukan_len[max_sections];
double course_profile[max_sections][max_steps];
int32_t meet_record_new;
int32_t section_record_new[max_sections];
int32_t univ_meisei_gain[univ_count];
int32_t pack_leader_runner[univ_runner_count + 1];
int32_t ai_section_plan[univ_runner_count];
double ai_section_time[10][univ_runner_count];
int32_t ai_section_sorted[10][univ_runner_count];
int32_t ai_section_assign[univ_runner_count];

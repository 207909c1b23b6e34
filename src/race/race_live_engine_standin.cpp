// Stand-in definitions of the race data of race_live_inputs.h, until the road-race engine that
// fills them lands (its definitions replace this file).
#include "race/race_live_inputs.h"

char hikaku_meet_team[13];
int32_t hikaku_meet_year;
double hikaku_meet_elapsed[max_sections][max_steps];
char hikaku_section_runner[max_sections][13];
int32_t hikaku_section_grade[max_sections];
char hikaku_section_school[max_sections][13];
int32_t hikaku_section_year[max_sections];
double hikaku_section_elapsed[max_sections][max_steps];
int32_t entry_place_best1[race_team_slots][max_sections];
int32_t entry_place_best2[race_team_slots][max_sections];
int32_t entry_place_best3[race_team_slots][max_sections];
int32_t soukantoku_call_on[univ_count][max_sections];
int32_t soukantoku_call_size[univ_count][max_sections];
int32_t soukantoku_call_step[max_sections];
int32_t soukantoku_call_len;

// Race data that the race day fills and the live view only reads: the comparison record (the
// meet record's and each section record's step times, as they stood before the race), the
// runners' entry places by best time, and the manager's call. The road-race engine owns these
// tables; until it lands, race_live_engine_standin.cpp defines them.
#pragma once
#include <cstdint>

#include "core/records.h"

constexpr int race_team_slots = 179;  // team slots of the entry-place tables

extern char hikaku_meet_team[13];
extern int32_t hikaku_meet_year;
extern double hikaku_meet_elapsed[max_sections][max_steps];
extern char hikaku_section_runner[max_sections][13];
extern int32_t hikaku_section_grade[max_sections];
extern char hikaku_section_school[max_sections][13];
extern int32_t hikaku_section_year[max_sections];
extern double hikaku_section_elapsed[max_sections][max_steps];

extern int32_t entry_place_best1[race_team_slots][max_sections];
extern int32_t entry_place_best2[race_team_slots][max_sections];
extern int32_t entry_place_best3[race_team_slots][max_sections];

extern int32_t soukantoku_call_on[univ_count][max_sections];
extern int32_t soukantoku_call_size[univ_count][max_sections];
extern int32_t soukantoku_call_step[max_sections];
extern int32_t soukantoku_call_len;

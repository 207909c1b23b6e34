// State of the road race being run: the course, the record flags, the fame of the last race and
// the work tables of the pack simulation and the automatic section placement.
#pragma once
#include <cstdint>

#include "core/records.h"

// The course of the current race.
extern int32_t kukansuu;                              // sections, at most 20
extern int32_t kukan_len[max_sections];               // 100 m steps per section, at most 300
extern double course_profile[max_sections][max_steps];  // gradient of each step

// Set by the race day: 1 = the winner set a meet record (大会新) / a section record (区間新).
extern int32_t meet_record_new;
extern int32_t section_record_new[max_sections];

// Fame points of each 0-based finishing place of the last race that read a fame table.
extern int32_t univ_meisei_gain[univ_count];

// Pace setter of each pack at the current step (entry p - 1 for pack p), -1 = pack empty.
extern int32_t pack_leader_runner[univ_runner_count + 1];

// Automatic section placement: 1 = the runner has been placed in the current pass.
extern int32_t ai_section_plan[univ_runner_count];
// The predicted-time placement: each runner's predicted time per section (360001 for runners of
// other schools and injured ones), the runners of each section in ascending order of it, and the
// section of each runner in the order being evaluated (-1 none).
extern double ai_section_time[10][univ_runner_count];
extern int32_t ai_section_sorted[10][univ_runner_count];
extern int32_t ai_section_assign[univ_runner_count];

// State of the race information screens: the previous-race tables (the course, weather and
// record flags of the race last loaded from its saved last state; its runner and university
// tables are last_univ_runner_table and last_univ_table in core/game_state.h), and the course
// introduction's work table.
#pragma once
#include <cstdint>

#include "core/game_state.h"

extern int32_t last_year;
extern int32_t last_kukansuu;
extern double last_course_profile[max_sections][max_steps];
extern int32_t last_kukan_len[max_sections];
extern int32_t last_temperature_class;
extern int32_t last_wind_class;
extern int32_t last_meet_record_new;
extern int32_t last_section_record_new[max_sections];
// A loaded high-school race: the source runner and school of each runner and team slot.
extern int32_t last_koukou_runner_src[koukou_race_runner_max];
extern int32_t last_koukou_team_src[koukou_race_team_max];

// Course introduction: elevation in metres at the end of every step, rebuilt at every draw.
extern double course_intro_profile[max_sections][max_steps];

// Section entry lists: the section shown (0-based) and the sort key (0 university, 1 5000 m,
// 2 10000 m, 3 half best); kept between openings, never saved.
extern int32_t entries_section;
extern int32_t entries_page;
// Passage order: the section shown (0-based); kept between openings, never saved.
extern int32_t passage_section;
// The pages (0-based, 20 rows) of the high-school entry lists and passage orders, shared with
// their replays; kept between openings, never saved.
extern int32_t koukou_entries_page;
extern int32_t koukou_passage_page;
// Time analysis and its speed graph, shared by the university and high-school screens; kept
// between openings, never saved.
extern int32_t analysis_section;
extern int32_t analysis_sort_key;
extern int32_t analysis_scroll;
extern int32_t analysis_page;  // page of 20 rows of the high-school analysis
extern int32_t analysis_rows[20];
extern int32_t graph_main_runner;
extern int32_t graph_compare_runner;
extern int32_t shown_team_count;

/*
 * Defines the storage behind the race information screens' shared state. Most tables start zeroed,
 * as globals do. The time analysis starts on section 0 with sort key 1, no scroll and its first
 * page. All twenty row slots hold -1, and no runner is picked for either line of the speed graph.
 */
#include "raceinfo/raceinfo_state.h"

int32_t last_year;
int32_t last_kukansuu;
double last_course_profile[max_sections][max_steps];
int32_t last_kukan_len[max_sections];
int32_t last_temperature_class;
int32_t last_wind_class;
int32_t last_meet_record_new;
int32_t last_section_record_new[max_sections];
int32_t last_koukou_runner_src[koukou_race_runner_max];
int32_t last_koukou_team_src[koukou_race_team_max];
double course_intro_profile[max_sections][max_steps];
int32_t entries_section;
int32_t entries_page;
int32_t passage_section;
int32_t analysis_section = 0;
int32_t analysis_sort_key = 1;
int32_t analysis_scroll = 0;
int32_t analysis_page = 0;
int32_t analysis_rows[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t graph_main_runner = -1;
int32_t graph_compare_runner = -1;
int32_t shown_team_count;
int32_t koukou_entries_page;
int32_t koukou_passage_page;

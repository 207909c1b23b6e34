// Time analysis (タイム分析) of a university relay: every runner of one section with his section
// time split into the corrections the race recorded (eikyou.dat, eikyou2.dat), sortable by any
// term, scrolled sideways, with the term help and the way into the speed graph. One screen for
// the race just run and for a replayed previous edition.
#pragma once
#include <string>

#include "race/race_tables.h"

// Columns 0..19 of the sort: the value each column shows for a record (key 19 = the sum of the
// corrections, tenacity included).
double analysis_value(const eikyou_record& e, const eikyou2_record& e2, int key);
// Base x of the scrolled column of key 2..18, and of 計算test / 補正値計.
constexpr int analysis_column_x(int key) { return 360 + 100 * (key - 2); }
constexpr int analysis_check_x = 2060;
constexpr int analysis_total_x = 2160;

// Reads the race's eikyou.dat and eikyou2.dat whole into eikyou_table / eikyou2_table. A file
// missing or of the wrong size leaves both tables as they were and gives false.
bool analysis_files_load(int race_id);
// Whether the shown section's table may be shown: every team has finished it, judged from the
// race view's last frame (view_page, univ_sort_idx, univ_cur_section, race_view_3d).
bool analysis_section_done(int team_count);

void time_analysis_univ_draw(int race_id);
void time_analysis_univ_view(int race_id);
void last_time_analysis_univ_draw(int race_id);
void last_time_analysis_univ_view(int race_id);
void time_analysis_term_help_view();

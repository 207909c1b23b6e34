// Time analysis (タイム分析) of a relay: every runner of one section with his section time split
// into the corrections the race recorded (eikyou.dat, and eikyou2.dat for the universities),
// sortable by any term, scrolled sideways, with the term help and the way into the speed graph.
// One screen for the university and the high-school relays, for the race just run and for a
// replayed previous edition; a high-school field is paged by 20 rows.
#pragma once
#include <cstdint>
#include <string>

#include "race/race_tables.h"

// Columns 0..19 of the sort: the value each column shows for a record (key 19 = the sum of the
// corrections, tenacity included).
double analysis_value(const eikyou_record& e, const eikyou2_record& e2, int key);
// Base x of the scrolled column of key 2..18, and of 計算test / 補正値計.
constexpr int analysis_column_x(int key) { return 360 + 100 * (key - 2); }
constexpr int analysis_check_x = 2060;
constexpr int analysis_total_x = 2160;

// Reads the race's eikyou.dat and eikyou2.dat whole into eikyou_table / eikyou2_table; without
// eikyou2.dat the tenacity table is all zero. eikyou.dat missing, or either file of the wrong
// size, leaves both tables as they were and gives false.
bool analysis_files_load(int race_id);
// Whether the shown section's table may be shown: every team has finished it, judged from the
// race view's last frame (view_page, univ_sort_idx, univ_cur_section, race_view_3d).
bool analysis_section_done(int team_count);

void time_analysis_univ_draw(int race_id);
void time_analysis_univ_view(int race_id);
void last_time_analysis_univ_draw(int race_id);
void last_time_analysis_univ_view(int race_id);
void time_analysis_term_help_view();

// Where a high-school race view stands, for the analysis guard: the schools finished, the running
// order and each team's current section, indexed as the view keeps them.
struct koukou_analysis_progress {
  int finished;                  // teams finished in the view
  const int32_t* running_order;  // teams, first place first; at least as many as the field
  const int32_t* cur_section;    // section each team is running
  int cur_section_count;         // entries of cur_section
};
// High-school relay types of the analysis: 0 a prefectural qualifier (index = prefecture), 1 the
// national relay, 2 a regional relay (index = region), 3 the spring relay.
// Teams of the type's field; 0 for another type or an area out of range.
int analysis_koukou_teams(int type, int index);
// The type's analysis file; empty for another type or an area out of range.
std::string analysis_koukou_path(int type, int index);
// Reads that file whole into eikyou_table; a file missing or of the wrong size leaves the table
// as it was and gives false.
bool analysis_koukou_file_load(int type, int index);

void time_analysis_koukou_draw(int type, int index, const koukou_analysis_progress& at);
void time_analysis_koukou_view(int type, int index, const koukou_analysis_progress& at);
void last_time_analysis_koukou_draw(int type, int index, const koukou_analysis_progress& at);
void last_time_analysis_koukou_view(int type, int index, const koukou_analysis_progress& at);

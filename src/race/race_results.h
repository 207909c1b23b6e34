// The result stage of a relay: section places and records at the end of every section, then the
// finishing order, histories, counts, fatigue, seeds, target places, the elapsed times and places
// at every 100 m point and the section entry ranks; and the comparison record of the relay
// ("data/kako/<code>/hikakukiroku.dat" and the copy of it taken at the start, "..._last.dat").
#pragma once
#include <string>

#include "race/race_desc.h"

// Comparison record file paths of a race.
std::string hikaku_path(const race_desc& d);
std::string hikaku_last_path(const race_desc& d);
// Reads a comparison file into the comparison record; a missing file or one of the wrong size
// leaves the record as it was (false).
bool hikaku_read(const std::string& path);
// Writes the comparison record (96,697 bytes).
bool hikaku_write(const std::string& path);

// Race start: reads the comparison file, writes its copy and clears the new-record flags.
void race_comparison_start(const race_desc& d);
// The progress page of the race day: "<section_no>区の走路を準備中です…  <count>" with the
// vacation lines. False when the window was closed (game_mode is then 1).
bool race_progress_banner(int section_no, int count);
// End of section s: the progress page (false when the window was closed: game_mode is then 1),
// the section places and the section's records.
bool race_section_end(const race_desc& d, int s);
void race_section_places(const race_desc& d, int s);
void race_section_records(const race_desc& d, int s);

// After the last section, in this order.
void race_history_shift(const race_desc& d);
// The finishing order in univ_sort_idx: the teams of the field that ran every section by time
// (equal times in index order), then the teams of the field that missed a section by time, then
// the universities outside the field.
void race_finishing_order(const race_desc& d);
// Whether university u of the field has no runner in a section of the course loaded.
bool race_team_short(const race_desc& d, int u);
void race_newest_history(const race_desc& d);
void race_meet_record(const race_desc& d);
void race_best_totals(const race_desc& d);
void race_counts(const race_desc& d);
void race_fatigue(const race_desc& d);
void race_seeds(const race_desc& d);
void race_target_places(const race_desc& d);
// The comparison record as it stood before the race, for the live view.
void race_comparison_restore(const race_desc& d);
// The elapsed times and places of every university at every 100 m point (false when the window
// was closed).
bool race_place_graph(const race_desc& d);
// The tables themselves (team_elapsed, team_point_place), after the progress page.
void race_place_graph_tables(const race_desc& d);
void race_entry_ranks(const race_desc& d);
// The same two passes over other tables (a previous race loaded back): every university's
// elapsed time at every step (1001 s a step for one outside the field) into team_elapsed, and the
// best-time ranks of each section's runners into entry_place_best1..3.
void race_team_elapsed(const race_desc& d, const univ_team* teams, int sections, const int32_t* lens);
void race_entry_ranks_of(const race_desc& d, const univ_runner* runners, int sections);

// Copies a runner's or university's name into a 13-byte record field, never splitting a
// two-byte character.
void record_name_copy(char (&dst)[record_name_bytes], const char* src, size_t src_size);

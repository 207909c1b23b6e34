// The result stage of a relay: section places and records at the end of every section, then the
// finishing order, histories, counts, fatigue, seeds, target places, the elapsed times and places
// at every 100 m point and the section entry ranks; and the comparison record of the relay
// ("data/kako/<code>/hikakukiroku.dat" and the copy of it taken at the start, "..._last.dat").
// The university relays run it whole; the high-school relays (koukou_race_day.cpp) run their
// schools and areas through the same comparison record, progress pages, record tables, top tens,
// histories and counts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "race/race_desc.h"

// Comparison record file paths of a university race.
std::string hikaku_path(const race_desc& d);
std::string hikaku_last_path(const race_desc& d);
// Reads a comparison file into the comparison record; a missing file or one of the wrong size
// leaves the record as it was (false).
bool hikaku_read(const std::string& path);
// Writes the comparison record (96,697 bytes).
bool hikaku_write(const std::string& path);
// The empty comparison record: no steps, year 0, no names.
void hikaku_clear();

// Race start: reads the comparison file `path` (missing: an empty record when the race starts
// fresh, else the record in memory as it is), writes its copy `last_path` and clears the
// new-record flags. The one-argument form takes the university race's own paths.
void race_comparison_start(const race_desc& d, const std::string& path, const std::string& last_path);
void race_comparison_start(const race_desc& d);
// A progress page of the race day: its line at (300, 200) with the vacation lines. False when
// the window was closed (game_mode is then 1).
bool race_progress_page(const std::string& line);
// The progress page of a section's end: "<section_no>区の走路を準備中です…  <count>".
bool race_progress_banner(int section_no, int count);
// The page shown while the place-graph tables are filled. False when the window was closed
// (game_mode is then 1).
bool race_place_graph_banner();

// ---- records, for every relay ----------------------------------------------------------------

// One result as the record tables take it: whole seconds, the runner or team, his school.
struct record_holder {
  int32_t time;
  int32_t grade;
  const char* name;
  size_t name_size;
  const char* school = nullptr;  // null: a table without a school name
  size_t school_size = 0;
};
// The fields of one record in a table (null: the table does not keep that field). The names are
// 13-byte fields.
struct record_fields {
  int32_t* time;
  int32_t* year;
  int32_t* grade = nullptr;
  char* name = nullptr;
  char* school = nullptr;
};
// Stores the holder with the year of the race when his time is strictly smaller than the
// record's; true when he took it.
bool record_improve(const record_fields& r, const record_holder& h);

// The all-time top ten of every section of a relay, [section][rank], rank 0 the section record.
struct section_top10_tables {
  int32_t (*time)[10];
  int32_t (*year)[10];
  int32_t (*grade)[10];
  char (*runner)[10][record_name_bytes];
  char (*school)[10][record_name_bytes];
};
// Enters the holder into section s's top ten at the first rank whose time is greater (an equal
// time ranks behind), moving the later ranks down; the rank taken, -1 none.
int section_top10_enter(const section_top10_tables& b, int s, const record_holder& h);
// A new record of section s: flagged, and the holder's steps of the section kept in the
// comparison record at `comparison_path` (re-read, the section replaced, written back).
void section_record_taken(const std::string& comparison_path, int s, const record_holder& h, const double* steps);
// The meet record: when the winner's total beats it, stored and flagged, and the winner's steps
// of every section kept in the comparison record. True when it fell.
bool meet_record_enter(const record_fields& meet, const std::string& comparison_path, const record_holder& winner,
                       const double (*split)[max_steps]);
// A relay's history of its editions, newest first: every edition moves one back and the newest
// becomes "did not run" (place -1, 360001).
void race_history_open(int32_t (&place)[history_editions], double (&time)[history_editions]);
// Counts of a team that ran (wins, entries, best place): one more entry and the best place.
void race_entry_count(int32_t (&counts)[3], int place);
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
void record_name_store(char* dst, const char* src, size_t src_size);

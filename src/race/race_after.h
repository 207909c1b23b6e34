// What the race day does after the results that the history files, fame and logs provide:
// the time-analysis files, the last-state and winners files, the runner chronicles with the
// fame, and the relay chronicle with the manager's career log and the university chronicles.
// The race day calls them in this order (see race_day.cpp), after race_after_prepare before
// anything of the race is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records.h"
#include "race/race_desc.h"

// Before the race: reads the race's fame file ("data/meisei/<code>.txt") and checks that the
// last-state file can hold the field. False, after the message and a key, when either fails:
// the race day then ends (game_mode 1) with nothing written.
bool race_after_prepare(const race_desc& d);
// Whether the compact last state can hold every entered runner; false, after the message and a
// key, when it cannot (game_mode 1).
bool race_compact_fits(const race_desc& d);

// eikyou.dat and eikyou2.dat.
void race_history_analysis_write(const race_desc& d);
// last.dat and the winners file.
void race_history_last_write(const race_desc& d);
// A last.dat at `path` with the given runner block (the whole table or the compact form).
void race_last_state_write(const std::string& path, const void* runners, size_t runner_bytes);
// Runner chronicles and fame. False when the race day has to end (game_mode 1).
bool race_after_fame(const race_desc& d);
// Relay chronicle, the manager's career log and the university chronicles. False as above.
bool race_after_logs(const race_desc& d);

// Elapsed time of every university over sections first..last of the race in the previous-race
// tables (360001 for one whose `qualified` flag is not 1), left in last_univ_table's
// race_total_time; u's place among the 40 (equal times keep index order) and its time.
int last_passage_place(int32_t univ_team::*qualified, int u, int first, int last, double* time);

// The fame points of places 0 .. places - 1 from the text of a fame file, one line a place
// (places without a line 0). A field ends at a comma, a line end, the end of the text or after
// 100 characters; only '-', '.' and digits count, and a field without a digit gives nothing.
// The fields of one line add up (`fields_add`, the high-school relays and meets) or the later
// replaces the earlier (the university races).
void meisei_table_parse(const char* text, size_t size, int places, bool fields_add, int32_t* gain);
// The university races' table: places 1-40, a later field of a line replacing an earlier one.
void meisei_table_parse(const char* text, size_t size, int32_t (&gain)[univ_count]);

// Result summaries (結果概要) of a previous university race, read from the previous-race tables:
// the whole field of a relay (overall order and section prizes, and for the 正月駅伝 a page of
// the two halves), and one university's result in a relay or a qualifier.
#pragma once
#include "core/records.h"

// ---- one university in a relay --------------------------------------------------------------------
struct school_summary_row {
  int passing_place;   // 0-based
  char name[sizeof(univ_runner::name)];
  int grade;
  int section_place;   // 0-based
  double section_time;
};
struct school_summary {
  int sections;        // rows used
  int place;           // 0-based overall place
  double total_time;
  school_summary_row rows[max_sections];
};
// University u's result in the relay the previous-race tables hold (code 10, 11 or 1): its
// passing place at every section end, its runner of every section with his section place and
// time, all recomputed from the stored step times (the section rankings overwrite sort_idx /
// sort_key and the tables' run-time scratch). A section it had no runner in keeps an empty row.
// False for any other code.
bool school_relay_summary(int code, int u, school_summary& out);
// Draws it without clearing or flipping, the title at (300, 50 + dy).
void school_relay_summary_draw(int code, int u, int dy);

// ---- pages --------------------------------------------------------------------------------------
// The 正月駅伝 summary's page: 0 overview, 1 halves; the news screen steps the same value over
// its own three pages (0-2).
extern int32_t& ekiden01_result_page;

// One frame of the field's summary (code 10, 11 or 1; any other draws only 戻る) and its flip.
void last_gaiyou_draw(int code);
// The summary until 戻る; with code 1, ↑ and ↓ switch between the overview and the halves.
void last_gaiyou_view(int code);
// One frame of university u's summary (codes 1, 10, 11, 101, 111) and its flip.
void last_school_gaiyou_draw(int u, int code);
// The summary until 戻る, or the notice "前回大会は出場していません" until any key when u did not
// run the race's latest edition.
void last_school_gaiyou_view(int u, int code);

// What the school screen's race links call: the notice when u did not run the race's latest
// edition (no file is read then); otherwise the race is loaded (a file that cannot be read gives
// the loader's message and goes back) and u's summary shown.
void school_race_summary_open(int u, int code);
// The field's summary of a relay (10, 11, 1) after loading it; nothing when it cannot be loaded.
void race_summary_open(int code);

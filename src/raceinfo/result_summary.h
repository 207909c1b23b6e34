// Result summaries (結果概要) of a previous university race, read from the previous-race tables:
// the whole field of a relay (overall order and section prizes, and for the 正月駅伝 a page of
// the two halves), and one university's result in a relay or a qualifier.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "shell/page.h"

struct race_desc;

// ---- the field of a relay -------------------------------------------------------------------------
// What a field's summary reads: the previous-race tables (the summary pages) or the live tables
// of the race just run (the news pages, which add the fame each place and prize earned).
struct relay_field {
  const race_desc* race;              // places, history element and runner fields
  const univ_team* teams;
  const univ_runner* runners;         // univ_runner_count slots
  const int32_t* kukan_len;
  int sections;                       // section prizes, and the sections whose steps count
  int32_t meet_record_new;
  const int32_t* section_record_new;
  const int32_t* fame;                // fame by place, [7] for a section prize; nullptr: not shown
};
// The relay of a previous-race loader's code (10, 11, 1), or nullptr.
const race_desc* relay_of_code(int code);
// The previous-race tables' relay (its loaded course); nothing for a code other than 10, 11, 1.
std::optional<relay_field> last_relay_field(int code);
// The live tables' relay, over the relay's own sections, with the fame gained.
std::optional<relay_field> live_relay_field(int code);

// The first university of `teams` (index order) whose newest place in race_history element
// `history` is `place`, or -1.
int univ_at_place(const univ_team* teams, int history, int place);
// The universities that ran, ranked by their time over sections first .. first + 4 into
// univ_sort_idx / univ_sort_key (3600001 for those that did not).
void relay_rank_half(const relay_field& f, int first);
// The overall order at (2, 150 + 24 p), "区間賞" at (600, 130) and the prizes at (500, 150 + 24 s).
void relay_overview_draw(const relay_field& f);
// The 正月駅伝's halves: the overall order and the two halves ranked, in three columns.
void relay_halves_draw(const relay_field& f);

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

// ---- rows every relay summary shares (the university and the high-school relays) ---------------
// A place of the overall order, "%2d位　%s　%2d時間%02d分%02d秒" with the 0-based place; the
// callers add their notes (fame, ※大会新).
std::string summary_place_row(int place, const std::string& team, double total_time);
// A section prize, "%2d区　%s(%d)%s　%02d分%02d秒" with the 0-based section.
std::string summary_prize_row(int section, const std::string& runner, int grade, const std::string& team,
                              double section_time);
// One team's result: its place and total time at (x, y), the column heads at (x, y + 30) and a
// row a section from y + 60, 30 pixels apart.
std::vector<page_text> school_summary_texts(const school_summary& s, int x, int y);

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

// What the school screen's race links open once their date gates have passed: the race is
// loaded (a file that cannot be read gives the loader's message and goes back), then u's summary
// or its notice (last_school_gaiyou_view).
void school_race_summary_open(int u, int code);
// The same for the field's summary of a relay (10, 11, 1): loaded, then last_gaiyou_view.
void race_summary_open(int code);

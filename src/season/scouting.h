// The player's scouting inside the school-year change: negotiations with the high-school seniors
// for his university (each costs 5 from the funds, 3 of them or 5 with the scout facility), then
// the recruiting of the junior-high pupils for his high school (5, free). A won senior takes the
// freshman slot of one of the university's offer holders, whom the player releases; the
// university that lost the senior gets the fastest senior without an offer instead. A won pupil
// changes schools with one of the player's first-years.
#pragma once
#include <cstdint>

#include "core/records.h"

constexpr int kakutoku_rows = 20;
constexpr int kakutoku_list_size = 8705;
constexpr int kakutoku_pages = 436;
constexpr int kakutoku_cost = 5;

// The state of one phase (none of it is saved with the game).
extern int32_t kakutoku_negotiation_max;
extern int32_t kakutoku_negotiation_used;
extern int32_t kakutoku_attempts[koukou_runner_count];
extern int32_t kakutoku_won[koukou_runner_count];
extern int32_t kakutoku_page;       // 0-435, kept from one phase to the next
extern int32_t kakutoku_sort_mode;  // the list's key, kept from one phase to the next
extern int32_t kakutoku_top_koukou;
extern int32_t kakutoku_row_runner[kakutoku_rows];
extern int32_t kakutoku_row_koukou[kakutoku_rows];
// The list in its shown order: the runners of the phase's grade, ranked by kakutoku_sort_mode.
extern int32_t naitei_list[kakutoku_list_size];
// 1 while the previous-race menu is open from a scouting list.
extern int32_t kakutoku_event_active;

// The chance of a negotiation as success weight against failure weight: success when a draw
// GetRand(own + other - 1) reaches other.
struct odds_pair {
  int64_t own = 1;
  int64_t other = 0;
};
// University odds of runner r: the fame of the player's university against ten times that of
// the university holding r's offer, capped at settei_kakutokumax percent, then raised by r's
// friendship (at most certain).
odds_pair negotiation_odds(int r);
// High-school odds of pupil p: the player's school's fame against ten times that of p's school,
// capped the same way; no friendship term.
odds_pair koukou_negotiation_odds(int p);
// The shown percentage 100 x own / (own + other); a zero total counts as certain.
int odds_percent(const odds_pair& odds);
// One draw: true when the negotiation succeeds. Every call draws, a sure outcome too; a zero
// total is certain.
bool odds_draw(const odds_pair& odds);

// Page after a step of `delta` pages, wrapping below 0 to 435 and above 435 to 0.
int32_t kakutoku_page_step(int32_t page, int delta);

// Ranks naitei_list: the runners of grade `grade` by kakutoku_sort_mode, ties in index order.
// `univ_keys` picks the university phase's keys, else the high-school phase's.
void kakutoku_list_rank(int grade, bool univ_keys);

// The release of offer holder c for won senior r: c loses his offer, his freshman slot is laid
// over by r, r takes the player's offer for it, and the university that held r's offer (if any)
// receives the replacement. Returns the university that lost r, or -1.
int kakutoku_univ_release(int c, int r);
// The fastest grade-3 runner without an offer (ties: lowest index) takes offer (u, slot) and
// fills that slot. Returns him, or -1 when there is none.
int naitei_replacement(int u, int slot);
// The swap of a won pupil p with the player's first-year c: c goes to p's school, p to my_koukou.
void kakutoku_koukou_release(int c, int p);

// The list frames of the two phases (rank, then draw).
void kakutoku_univ_draw();
void kakutoku_koukou_draw();
// The offer lists: the player's 10 offer holders, his 5 first-years.
void kakutoku_univ_naitei_draw();
void kakutoku_koukou_naitei_draw();

// The runner page (sel_koukou_runner) and the school page (shown_koukou) opened from the list:
// one frame each, and the loops that wait for 戻る at (10, 30)-(90, 46). The school page's green
// race names open the high-school previous-race viewers while a button is held (left: the
// school's last result, right: its records; with SHIFT the whole edition and the meet's
// records), and "名声順位・TOP7順位再計算" ranks the high schools again. A closed window sets
// game_mode to 1 and leaves.
void kakutoku_koukou_runner_draw();
void kakutoku_koukou_runner_view();
void kakutoku_koukou_school_draw();
void kakutoku_koukou_school_view();

// The previous-race viewers of the university races: one viewer, given the race. It loads the
// race's last.dat through the one previous-race loader, fills the standings tables of a relay
// (elapsed times and places at every 100 m point, best-time places of every section's runners),
// and shows the standings at any point in up to three views: the universities (大学順表示), the
// runners of the shown section from its start (個人順表示) and between two fixed points
// (定点間個人). The relays add the replay (VTR再生) and the summaries; the New Year qualifier
// and the half marathon add the choice of university for the individual order. A high-school
// relay comes as `koukou` (koukou_replays/koukou_last_viewer.h): its loaded field gives the rows,
// the links go to the high-school summaries and the pages wrap around.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

struct race_desc;
struct koukou_viewer;  // koukou_replays/koukou_last_viewer.h

struct last_viewer_desc {
  int code;                             // the loader's code
  const race_desc* relay;               // a relay: standings pass, replay, summaries; else null
  const char* title;                    // "%d年正月駅伝" ...
  int title_year_offset;                // added to the stored year in the title
  int32_t univ_team::*ran;              // the university ran the race
  int32_t (univ_runner::*section)[4];   // the runner's section of the race, per school year
  int first_view;                       // 0, or 1 when the viewer has no university order
  int choice_offer_gap;                 // rows of the university choice: 0 = no choice
  int32_t* choice_all;                  // 1 = every runner, 0 = the chosen university only
  int32_t* choice_univ;
  void (*replay)();                     // VTR再生, null when there is none
  void (*course_intro_draw)();          // コース紹介 of the loaded race
  int pack_flags_view;                  // the view whose rows carry the pack flags (0 or 1)
  const koukou_viewer* koukou;          // a high-school relay (its rows, links and replay), else null
};

const last_viewer_desc& last_ekiden01_viewer();
const last_viewer_desc& last_ekiden10_viewer();
const last_viewer_desc& last_ekiden11_viewer();
const last_viewer_desc& last_yosen01_viewer();
const last_viewer_desc& last_half03_viewer();

// ---- logic over the loaded tables -------------------------------------------------------------

// The view state checked against the loaded race: a section or point outside it returns to the
// start of section 1, the pages go back to the first page, a fixed end past the section resets
// the fixed points, and a view outside 0-2 becomes its first view. A view this viewer lacks (0
// in the half marathon's) is kept: the viewer then shows its view buttons and no list.
void last_view_check(const last_viewer_desc& v);
// The standings pass of a relay over the loaded tables: team_elapsed and team_point_place at
// every step, entry_place_best1..3 of every section.
void last_relay_standings(const race_desc& d);

// The arrow keys: `dir` +1 (→) or -1 (←) by `steps` (1, 10 or 100) within the loaded course.
// Moving into another section resets the fixed points to the first 100 m.
void last_view_move(int dir, int steps);

// The university order at the shown point into univ_sort_idx / univ_sort_key: the elapsed time
// from the start (360001 for a university that did not run), kept in race_total_time.
void last_team_order(const last_viewer_desc& v);
// The runners of the shown section into sort_idx / sort_key by their time over steps
// [from, to) of it (360001 for every other slot), kept in run_time.
void last_runner_order(const last_viewer_desc& v, int from, int to);
// The runner slot of the section's runner of university u, or -1.
int last_section_runner(const last_viewer_desc& v, int u, int section);
// Whether slot j ran the shown section (for the half and the qualifier: ran the race).
bool last_runner_ran(const last_viewer_desc& v, int j, int section);
// The one-university list's pages: first and last overall position of every page into
// last_sel_a / last_sel_b.
void last_choice_pages(const last_viewer_desc& v);

// ---- the screen -------------------------------------------------------------------------------

// One row of the standings as every viewer draws it.
struct last_row {
  int pos = 0;               // 0-based place in the order
  int y = 0;
  std::string name;          // the team (view 0) or the runner (views 1 and 2)
  std::string second;        // the team's runner of the section (may be empty) or the runner's team
  bool name_button = false;  // the team's name opens its result
  bool flags = false;        // the pack flags of the step before the point
  int pack = 0, broke_away = 0, dropped = 0;
  bool gap = false;          // the gap to the place ahead
  double gap_time = 0;
  double time = 0;
  bool framed = false;       // the player's school: a red double frame
};
void last_team_row_draw(const last_row& r, int gap_x);
void last_runner_row_draw(const last_row& r);

void last_viewer_draw(const last_viewer_desc& v);
// Load, standings, first frame and the loop until 戻る. A file that cannot be read shows the
// loader's message and returns to the menu.
void last_viewer_screen(const last_viewer_desc& v);

void last_ekiden01_draw();
void last_ekiden10_draw();
void last_ekiden11_draw();
void last_yosen01_draw();
void last_half03_draw();

// The November qualifier's previous results: its frame and its screen.
void last_yosen11_draw();

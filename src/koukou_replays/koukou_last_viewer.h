// The previous-race viewers of the high-school relays: the one previous-race viewer (see
// univ_replays/last_viewer.h) given a high-school relay. It loads the relay's last state into the
// working copies of the field (koukou_race_teams, koukou_race_runners, last_koukou_team_src),
// fills the standings tables (team_elapsed, team_point_place, entry_place_best0..2) and shows the
// schools at any 100 m point (高校順表示) and the runners of the shown section (個人順表示,
// 定点間個人), with the replay, the course introduction and the result summaries.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

struct race_desc;
struct last_viewer_desc;

struct koukou_viewer {
  const race_desc* race;    // the relay: its file and its runners' section field
  int area;                 // the prefecture or region of an area race, else 0
  const char* title;        // "%d年%s予選": the year and the area's name
  const area_rec* areas;    // the table of the area's name, null for a national relay
  void (*replay)(int area); // VTR再生
};

koukou_viewer koukou_yosenkoukou_viewer(int prefecture);
koukou_viewer koukou_tikutaikai_viewer(int region);
koukou_viewer koukou_ekidenkoukou_viewer();
koukou_viewer koukou_ekidenima_viewer();
// The viewer's description for the one viewer screen; it refers to `k`, which must outlive it.
last_viewer_desc koukou_last_viewer(const koukou_viewer& k);

// ---- logic over the loaded field ----------------------------------------------------------------

// Schools in the race: the prefecture's schools, the region's field, 58 or 150.
int koukou_viewer_teams(const koukou_viewer& k);
// The relay's last state read into the field; false (after the loader's message) when it cannot.
bool koukou_viewer_load(const koukou_viewer& k);
// team_elapsed, team_point_place and entry_place_best0..2 of the loaded field.
void koukou_viewer_standings(const koukou_viewer& k);
// The section (0-based) runner slot i ran in the loaded race, -1 none.
int koukou_viewer_runner_section(const koukou_viewer& k, int i);
// The first runner slot of team slot j's school in the section, or -1.
int koukou_viewer_section_runner(const koukou_viewer& k, int j, int section);
// The schools at the shown point into team_finish_order / team_sort_key (elapsed time from the
// start, kept in race_total_time; 360001 behind the race's slots).
void koukou_viewer_team_order(const koukou_viewer& k);
// The runners of the shown section into koukou_runner_sort_idx / _key by their time over steps
// [from, to) of it (kept in run_time; 360001 for every other slot).
void koukou_viewer_runner_order(const koukou_viewer& k, int from, int to);
// The last page of every view: (teams - 1) / 10.
int koukou_viewer_last_page(const koukou_viewer& k);

// ---- the screen parts ---------------------------------------------------------------------------

// The schools drawn in the ten rows of the team view, -1 for an empty row.
extern int32_t last_row_koukou[10];

std::string koukou_viewer_title(const koukou_viewer& k);
void koukou_viewer_team_rows(const koukou_viewer& k, int page);
void koukou_viewer_runner_rows(const koukou_viewer& k, int page);

void last_yosenkoukou_draw(int prefecture);
void last_tikutaikai_draw(int region);
void last_ekidenkoukou_draw();
void last_ekidenima_draw();

void last_yosenkoukou_screen(int prefecture);
void last_tikutaikai_screen(int region);
void last_ekidenkoukou_screen();
void last_ekidenima_screen();

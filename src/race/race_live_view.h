// The live race view: one view for every university relay's live playback and every 3D replay.
// A frame reads the race through a source (the live tables of the race just run, or the last_*
// tables a replay loaded) and a description of what the view adds to the race's own description
// (key help, the first edition with record gaps, sub-views).
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"
#include "race/race_desc.h"

struct race_live_source {
  univ_team* teams;       // univ_table or last_univ_table
  univ_runner* runners;   // univ_runner_table or last_univ_runner_table
  const int32_t* kukansuu;
  const int32_t* kukan_len;
  const double (*course_profile)[max_steps];
  const int32_t* year;
  const int32_t* month;
  const int32_t* temperature_class;
  const int32_t* wind_class;
  // High-school relays: the schools and runners, and the field lists that pick the race's
  // schools (team slots) and runners (runner slots) from them.
  koukou_team* koukou_teams = nullptr;
  koukou_runner* koukou_runners = nullptr;
  const int32_t* koukou_team_src = nullptr;
  const int32_t* koukou_runner_src = nullptr;
  // A stored race's own copies of its schools, one per team slot (null: the schools through
  // koukou_team_src); koukou_team_src still names each slot's school.
  koukou_team* koukou_team_copies = nullptr;
  // The race day has added the race's fatigue to these runners (the tables of the race just
  // run); a stored race keeps the fatigue they started it with.
  bool fatigue_booked = false;
};

// The tables of the race just run, and those of the race a replay loaded.
race_live_source race_live_current_source();
race_live_source race_live_last_source();

struct race_live_desc;
// A team's step times [section][step].
using race_live_grid = const double (*)[max_steps];

// The teams a view shows and the per-frame tables it fills for them: the universities by id, or
// the team slots of a high-school field. Each table holds `slots` entries.
struct race_live_field {
  int slots;
  double* distance;          // metres covered at the clock (3D: finished teams past the line)
  double* height;            // elevation of the position, m
  double* step_rise;         // rise of the step it is on, m
  int32_t* place;            // 0-based place at the clock
  int32_t* finished;         // 1 = finished
  int32_t* cur_section;      // -1 = finished or not running
  int32_t* chart_x;          // 2D chart x of its step; nullptr when the view has no chart
  double* order_key;         // the view order and its keys (distance, descending)
  int32_t* order;
  int32_t* finished_count;   // teams finished at the clock
  // Runner models and their running motions.
  const int32_t* models;
  const int32_t* anim_attach;
  const float* anim_total;
  float* anim_time;
};

// What a runner of the field shows: name, grade, his step times in his race, his section (-1
// none), time and 0-based place in it, and his team (index into the field's tables).
struct race_live_runner {
  std::string name;
  int grade = 0;
  const double* split = nullptr;
  int section = -1;
  double run_time = 0;
  int section_place = 0;
  int team = -1;
};

// How a view reaches the teams and runners of its source.
struct race_live_side {
  const race_live_field* field;
  bool (*in_race)(const race_live_desc&, const race_live_source&, int t);
  race_live_grid (*split)(const race_live_source&, int t);  // the team's step times
  int (*final_place)(const race_live_desc&, const race_live_source&, int t);
  double (*total_time)(const race_live_desc&, const race_live_source&, int t);
  std::string (*team_name)(const race_live_source&, int t);
  // Runner slots of the race and the runner in each; the runner of team t in section s, or -1.
  int (*runner_slots)(const race_live_desc&, const race_live_source&);
  race_live_runner (*runner)(const race_live_desc&, const race_live_source&, int i);
  int (*section_runner)(const race_live_desc&, const race_live_source&, int t, int s);
  // A runner's best times with his places among the runners of the section (team t, section s).
  std::string (*best_times)(const race_live_desc&, const race_live_source&, int runner, int t, int s);
  // The followed runner's box below the section panel (x0, top y).
  void (*runner_block)(const race_live_desc&, const race_live_source&, int x0, int y0, int t, int s);
  // The player's team in the field, -1 when it does not run.
  int (*own_team)(const race_live_desc&, const race_live_source&);
};

// A qualifier's playback: each school runs as one figure at the average pace of its scorers, rows
// carry school names, the qualifying places show in yellow; only the clock, speed, pause, course
// and leave keys act, and the clock advances by 1 s a pass before the speed.
struct race_live_qualifier_look {
  double split_divisor;     // a step of the figure takes the school's step value / this
  int qualifying_places;    // places 4 .. this are yellow (1-3 red)
  const char* title;        // after "<year>年<month>月"
  const char* note;         // the line above the rows
};

struct race_live_desc {
  const race_desc* race;                   // the race itself: title, field, fields, seeds, fatigue
  const char* key_help;                    // the sub-view keys line of the header
  int first_edition_year;                  // record gaps from the year after it
  // Sub-views; each draws its own screen and returns when the player leaves it.
  void (*entries_view)(int mode);
  void (*passage_view)();
  int analysis_race;                       // argument of the time analysis
  void (*course_view)();
  // What a replay of a stored race changes.
  void (*analysis_view)(int race) = nullptr;  // the time analysis (null: the running race's)
  const char* leave_label = "イベント終了＞＞";
  const char* title_format = nullptr;      // the title with the year only; null: "%d年%d月<title>"
  bool confirm_leave = true;               // ask before leaving
  bool record_lines = true;                // the meet and section record gaps
  bool manager_calls = true;               // the instruction list and the manager's calls (with orders)
  bool elevation_sign = false;             // a height between 0 and -1 m keeps its minus sign
  int graph_source = 0;                    // place graph over the running (0) or the stored race (1)
  int absent_follow = -1;                  // Y when the player's university is not in the race:
                                           // -1 the leader, else that university
  bool fixed_point_whole = false;          // ESC at the fixed point's second prompt keeps the old
                                           // section too (else the section typed stays)
  const race_live_side* side = nullptr;    // nullptr: the universities
  // Finished teams stand 10 m x (finish_spacing - final place) past the line.
  int finish_spacing = 40;
  // A title drawn at (0, 0) with the year (then no month line and no 2D chart), or nullptr.
  const char* view_title = nullptr;
  const race_live_qualifier_look* qualifier = nullptr;
};

// The side of a view: its own, or the universities'.
const race_live_side& race_live_side_of(const race_live_desc& desc);

// A runner's fatigue as he started the race: the race's own fatigue taken off where it has been
// added already.
int race_live_start_fatigue(const race_live_desc& desc, const race_live_source& src, int fatigue);

// The New Year qualifier.
const race_live_desc& yosen01_live_desc();
// The New Year relay and the October and November relays.
const race_live_desc& ekiden01_live_desc();
const race_live_desc& ekiden10_live_desc();
const race_live_desc& ekiden11_live_desc();

// One frame of a race view: header, positions at race_view_clock, the 2D chart or the 3D scene
// with its panels; then the flip.
void race_live_draw(const race_live_desc& desc, const race_live_source& src);
// The view start of a race just simulated: clock 0 and paused, cameras on the player's
// university when it runs (else on the leader), fixed point and top-down camera off.
void race_live_view_start(const race_live_desc& desc, const race_live_source& src);
// The playback loop until the player leaves through the confirmation or the window closes
// (game_mode 1).
void race_live_loop(const race_live_desc& desc, const race_live_source& src);

// Two frames and the loop, on any source.
void race_live_play(const race_live_desc& desc, const race_live_source& src);
// The view at the end of a race day, on the tables of the race just run: nothing in the vacation
// mode; otherwise two frames and the loop.
void race_live_view_run(const race_live_desc& desc);
void race_live_view_run(const race_live_desc& desc, const race_live_source& src);
// Each relay's frame, view and view start.
void race_ekiden01_live_draw();
void race_ekiden01_live_view();
void race_ekiden10_live_draw();
void race_ekiden10_live_view();
void race_ekiden10_live_view_start();
void race_ekiden11_live_draw();
void race_ekiden11_live_view();
void race_ekiden11_live_view_start();

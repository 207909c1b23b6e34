// The live race view: one view for every university relay's live playback and every 3D replay.
// A frame reads the race through a source (the live tables of the race just run, or the last_*
// tables a replay loaded) and a description of what the view adds to the race's own description
// (key help, the first edition with record gaps, sub-views).
#pragma once
#include <cstdint>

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
};

// The tables of the race just run, and those of the race a replay loaded.
race_live_source race_live_current_source();
race_live_source race_live_last_source();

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
  const race_live_qualifier_look* qualifier = nullptr;
};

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

// The view at the end of a race day, on the tables of the race just run: nothing in the vacation
// mode; otherwise two frames and the loop.
void race_live_view_run(const race_live_desc& desc);
// Each relay's frame, view and view start.
void race_ekiden01_live_draw();
void race_ekiden01_live_view();
void race_ekiden10_live_draw();
void race_ekiden10_live_view();
void race_ekiden10_live_view_start();
void race_ekiden11_live_draw();
void race_ekiden11_live_view();
void race_ekiden11_live_view_start();

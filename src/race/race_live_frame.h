// The arithmetic of a race view frame, apart from drawing: where every university is at the
// shown time, the view order and places, the finish line of the 3D scene, the 2D chart's scroll,
// the followed team and the values the panels show. Everything is rebuilt from the clock and
// the grids, so any clock value gives the same result.
#pragma once
#include <cstdint>
#include <vector>

#include "race/race_live_view.h"

constexpr double race_live_clock_max = 360000.0;
constexpr double race_live_no_time = 360001.0;

// Sections and steps of the course, with the lengths clamped to the grids.
int race_live_sections(const race_live_source& src);
int race_live_section_steps(const race_live_source& src, int s);
// Steps of the whole course (sum of the positive lengths) and steps before section s.
int race_live_total_steps(const race_live_source& src);
int race_live_steps_before(const race_live_source& src, int s);

bool race_live_in_race(const race_live_desc& desc, const race_live_source& src, int u);
// Universities in the race.
int race_live_field_size(const race_live_desc& desc, const race_live_source& src);
// The runner of university u in section s, or -1.
int race_live_section_runner(const race_live_desc& desc, const race_live_source& src, int u, int s);
// The runner's grade index 0-3 (clamped, so a bad grade never indexes outside his arrays).
int race_live_grade_index(const univ_runner& r);
// The university's final place and total time in this race.
int race_live_final_place(const race_live_desc& desc, const race_live_source& src, int u);
double race_live_total_time(const race_live_desc& desc, const race_live_source& src, int u);

// Positions, view order, places and finish flags at the clock (the per-frame tables of
// race_view_state.h); the number of finished teams is published in view_page.
void race_live_positions(const race_live_desc& desc, const race_live_source& src, double clock);
// 3D: finished teams stand past the line, 10 m apart in final order; the view order is rebuilt.
void race_live_finish_line_3d(const race_live_desc& desc, const race_live_source& src);
// Offset across the road (world units, 0, 50, 100 ...) of every university: runners within
// 1.5 m of the one ahead in view order stand side by side.
// out holds the field's slots.
void race_live_lateral_offsets(const race_live_desc& desc, const race_live_source& src, double out[]);
// The per-frame tables of the view's field.
const race_live_field& race_live_field_of(const race_live_desc& desc);

// The 2D chart's horizontal scroll (0 while the leader is within 450 px of the start).
int race_live_chart_scroll(const race_live_desc& desc, const race_live_source& src);

// The metres u has run at the shown time: the whole course once it has finished.
double race_live_distance_run(const race_live_desc& desc, const race_live_source& src, int u);
// The team the cameras and panels follow; never -1 (the leader when nothing else).
int race_live_follow_team(const race_live_desc& desc);
// The view position the distance gaps are measured from.
int race_live_follow_position(const race_live_desc& desc);
// The same for a university view.
int race_live_follow_team();
int race_live_follow_position();

// Clock arithmetic of the keys and of the playback: clamped to 0 .. 360000.
double race_live_clock_moved(double clock, double seconds);
double race_live_clock_advanced(double clock, double step, int speed);

// ---- panel values -------------------------------------------------------------------------

// Whole metres and tenths digit of an elevation, truncated toward zero.
struct race_live_elevation {
  int metres;
  int tenths;
};
race_live_elevation race_live_split_elevation(double e);
// Elevation of the step start `point` of section s.
double race_live_point_elevation(const race_live_source& src, int s, int point);

// Where f stands: section, metres into it and whole steps into it.
struct race_live_where {
  int section;
  double metres;
  int step;
};
race_live_where race_live_locate(const race_live_source& src, double distance);

// Record gaps (seconds, truncated toward zero) of f at the step it is in.
int race_live_meet_record_gap(const race_live_desc& desc, const race_live_source& src, int f, race_live_where w);
int race_live_meet_record_gap(const race_live_source& src, int f, race_live_where w);
int race_live_section_record_gap(const race_live_desc& desc, const race_live_source& src, int runner, race_live_where w);

// The last running team in view order, and whether section v is settled (every team has left it).
int race_live_last_team(const race_live_desc& desc, const race_live_source& src);
bool race_live_section_settled(const race_live_desc& desc, const race_live_source& src, int v);
// 1-based overall place of u at the end of section v (from the complete grids).
int race_live_overall_place(const race_live_desc& desc, const race_live_source& src, int u, int v);
// 1-based individual place of u's runner of section v over the steps the last team has run in
// it, and the metres the last team has run in it.
struct race_live_individual {
  int place;
  double metres;
};
race_live_individual race_live_individual_place(const race_live_desc& desc, const race_live_source& src, int u, int v);

// Teams in their order of passage at the fixed point, and the runners of the fixed point's
// section in their order there; only those who have passed it.
std::vector<int> race_live_fixed_team_order(const race_live_desc& desc, const race_live_source& src);
std::vector<int> race_live_fixed_runner_order(const race_live_desc& desc, const race_live_source& src);

// The km laps of the lap panel: title section (0-based; -1 = no title) and each km's time,
// then the rest of a whole section when its steps are not a multiple of 10.
struct race_live_laps {
  int section = -1;
  std::vector<double> km;
  bool has_rest = false;
  double rest = 0;
};
race_live_laps race_live_lap_times(const race_live_desc& desc, const race_live_source& src, int f);

// Size of the manager's call overlay for f (12, 30 or 80), or 0 when it is not shown.
int race_live_call_size(const race_live_source& src, int f);

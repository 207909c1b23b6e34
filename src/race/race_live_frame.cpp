/*
 * Works out the state of a race view at a given clock from the course (sections of 100 m steps
 * with a rise profile) and the split time of each team at each step. race_live_side_of gives a
 * table of functions and a race_live_field of shared arrays: desc.side if set, otherwise the
 * university side. The other functions reach team data through that table and write distance,
 * section, place, finish and view order into the field. race_live_positions must run first each
 * frame. race_live_finish_line_3d then moves finished teams past the line and re-sorts, and the
 * offsets, follow, gap, place and order queries read the result. The rest derives clock steps,
 * elevations, laps and call effects from the same data.
 */
#include "race/race_live_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_tables.h"
#include "shell/runner_models.h"
#include "shell/shell_state.h"
#include "race/race_view_state.h"

// Keeps the section count within 0 to max_sections, so every loop that uses it stays inside the
// tables; a negative count gives 0.
int race_live_sections(const race_live_source& src) { return std::clamp(*src.kukansuu, 0, max_sections); }

int race_live_section_steps(const race_live_source& src, int s) {
  // A section outside the course has 0 steps, so sums and loops over it add nothing.
  if (s < 0 || s >= race_live_sections(src)) return 0;
  return std::clamp(src.kukan_len[s], 0, max_steps);
}

int race_live_steps_before(const race_live_source& src, int s) {
  int steps = 0;
  for (int j = 0; j < s && j < race_live_sections(src); ++j) steps += race_live_section_steps(src, j);
  return steps;
}

// Passing max_sections sums every section, since race_live_steps_before stops at the clamped
// count.
int race_live_total_steps(const race_live_source& src) { return race_live_steps_before(src, max_sections); }

bool race_live_in_race(const race_live_desc& desc, const race_live_source& src, int u) {
  return race_live_side_of(desc).in_race(desc, src, u);
}

int race_live_field_size(const race_live_desc& desc, const race_live_source& src) {
  const race_live_side& side = race_live_side_of(desc);
  int n = 0;
  for (int u = 0; u < side.field->slots; ++u) n += side.in_race(desc, src, u);
  return n;
}

// Maps grades 1 to 4 to indexes 0 to 3; a grade out of range is clamped, so 0 gives 0 and 7 gives
// 3.
int race_live_grade_index(const univ_runner& r) { return std::clamp(r.grade - 1, 0, 3); }

int race_live_section_runner(const race_live_desc& desc, const race_live_source& src, int u, int s) {
  return race_live_side_of(desc).section_runner(desc, src, u, s);
}

int race_live_final_place(const race_live_desc& desc, const race_live_source& src, int u) {
  return race_live_side_of(desc).final_place(desc, src, u);
}

double race_live_total_time(const race_live_desc& desc, const race_live_source& src, int u) {
  return race_live_side_of(desc).total_time(desc, src, u);
}

namespace {

// The universities of a race: by id, with the tables of race_view_state.h.
bool univ_in_race(const race_live_desc& desc, const race_live_source& src, int u) {
  // The qualified member is chosen by the race description; a team is in the race only when it
  // holds 1.
  return u >= 0 && u < univ_count && src.teams[u].*desc.race->qualified == 1;
}
race_live_grid univ_split(const race_live_source& src, int u) { return src.teams[u].split; }
int univ_final_place(const race_live_desc& desc, const race_live_source& src, int u) {
  return src.teams[u].race_history[desc.race->record_slot].place[0];
}
double univ_total_time(const race_live_desc& desc, const race_live_source& src, int u) {
  return src.teams[u].race_history[desc.race->record_slot].total_time[0];
}
std::string univ_team_name(const race_live_source& src, int u) { return field_text(src.teams[u].name); }
int univ_runner_slots(const race_live_desc&, const race_live_source&) { return univ_runner_count; }
// Per-grade fields are read at the runner's current grade index. Outside grades 1 to 4 only name,
// grade and team are set and split stays empty.
race_live_runner univ_runner_of(const race_live_desc& desc, const race_live_source& src, int i) {
  const univ_runner& r = src.runners[i];
  race_live_runner out;
  out.name = field_text(r.name);
  out.grade = r.grade;
  out.team = r.univ >= 0 && r.univ < univ_count ? r.univ : -1;
  if (r.grade < 1 || r.grade > 4) return out;
  const int g = r.grade - 1;
  out.split = r.split[g];
  out.section = (r.*desc.race->section)[g];
  out.run_time = (r.*desc.race->run_time)[g];
  out.section_place = (r.*desc.race->section_place)[g];
  return out;
}
// Returns the first runner, by index, of team u whose section for the current grade is s, or -1
// when none.
int univ_section_runner(const race_live_desc& desc, const race_live_source& src, int u, int s) {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = src.runners[i];
    if (r.univ == u && r.grade >= 1 && r.grade <= 4 && (r.*desc.race->section)[r.grade - 1] == s) return i;
  }
  return -1;
}
int univ_own_team(const race_live_desc& desc, const race_live_source& src) {
  return univ_in_race(desc, src, my_univ) ? my_univ : -1;
}

const race_live_field univ_field = {univ_count,       univ_distance,          univ_height,       univ_step_rise,
                                    race_view_univ_place, race_view_univ_finished, univ_cur_section, race_view_univ_x,
                                    univ_sort_key,    univ_sort_idx,          &view_page,        univ_runner_model,
                                    univ_anim_attach, univ_anim_total_time,   univ_anim_time};

// View order: descending by the field's keys, equal keys in slot order.
void sort_view_order(const race_live_field& F) {
  // Negating the keys lets the ascending stable sort give a descending order, and they are negated
  // back afterwards. For example, distances 300, 500, 500 give the order 1, 2, 0.
  for (int u = 0; u < F.slots; ++u) F.order_key[u] = -F.order_key[u];
  stable_sort_by_key(F.order_key, F.order, F.slots);
  for (int u = 0; u < F.slots; ++u) F.order_key[u] = -F.order_key[u];
}

}  // namespace

void race_live_draw_univ_runner_block(const race_live_desc&, const race_live_source&, int, int, int, int);
std::string race_live_univ_best_times(const race_live_desc&, const race_live_source&, int, int, int);

const race_live_side& race_live_side_of(const race_live_desc& desc) {
  static const race_live_side univ = {&univ_field,        univ_in_race,      univ_split,        univ_final_place,
                                      univ_total_time,    univ_team_name,    univ_runner_slots, univ_runner_of,
                                      univ_section_runner, race_live_univ_best_times,  race_live_draw_univ_runner_block,
                                      univ_own_team};
  // The default side is built once and used whenever the description names none.
  return desc.side ? *desc.side : univ;
}

const race_live_field& race_live_field_of(const race_live_desc& desc) { return *race_live_side_of(desc).field; }

void race_live_positions(const race_live_desc& desc, const race_live_source& src, double clock) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const int sections = race_live_sections(src);
  for (int u = 0; u < F.slots; ++u) {
    // Every slot is reset first; a team not in the race keeps zeros and key -10, so it sorts
    // behind every team in the race.
    F.cur_section[u] = -1;
    if (F.chart_x) F.chart_x[u] = 0;
    F.distance[u] = 0;
    F.height[u] = 0;
    F.step_rise[u] = 0;
    F.order[u] = u;
    if (!side.in_race(desc, src, u)) {
      F.order_key[u] = -10;
      continue;
    }
    const double (*split)[max_steps] = side.split(src, u);
    double T = 0, H = 0;
    int g = 0;
    bool inside = false;
    // Adds up the step times T and rises H until the clock falls inside a step. For example, with
    // 20 s steps and a clock of 50, steps 0 and 1 end at 40, and step 2 gives f = (5000 - 4000) /
    // 20 = 50, so the distance is 250 m. Past the last step, distance stays 0 and the section
    // stays -1.
    for (int s = 0; s < sections && !inside; ++s) {
      const int steps = race_live_section_steps(src, s);
      for (int k = 0; k < steps; ++k) {
        // Qualifier splits are scaled down by the qualifier's divisor.
        const double t = desc.qualifier ? split[s][k] / desc.qualifier->split_divisor : split[s][k];
        const double rise = src.course_profile[s][k] * 100;
        F.step_rise[u] = rise;
        if (clock < T + t) {
          F.cur_section[u] = s;
          if (F.chart_x) F.chart_x[u] = race_view_px_per_step * g;
          const double f = (100 * clock - 100 * T) / t;
          F.distance[u] = 100.0 * g + f;
          F.height[u] = H + rise * f / 100;
          inside = true;
          break;
        }
        T += t;
        H += rise;
        ++g;
        F.height[u] = H;
      }
    }
    F.order_key[u] = F.distance[u];
  }
  sort_view_order(F);

  // The live place is the index in the sorted order. Finished teams, at distance 0, sort behind
  // every running team. They then take their recorded place, and running teams are moved back by
  // the number finished; with 2 finished, the running leader becomes place 2.
  int finished = 0;
  for (int i = 0; i < F.slots; ++i) {
    const int u = F.order[i];
    F.place[u] = side.in_race(desc, src, u) ? i : -1;
  }
  for (int u = 0; u < F.slots; ++u) {
    // The clock test keeps teams still at distance 0 at the start from counting as finished.
    F.finished[u] = side.in_race(desc, src, u) && clock > 1.0 && F.distance[u] < 0.001;
    finished += F.finished[u];
  }
  *F.finished_count = finished;
  // A finished team stays at the finish of the 2D chart (its distance stays 0: that is what marks
  // it finished).
  const int finish_x = race_view_px_per_step * race_live_total_steps(src);
  for (int u = 0; u < F.slots; ++u) {
    if (!side.in_race(desc, src, u)) continue;
    if (F.finished[u] && F.chart_x) F.chart_x[u] = finish_x;
    if (F.finished[u])
      F.place[u] = side.final_place(desc, src, u);
    else
      F.place[u] += finished;
  }
}

double race_live_distance_run(const race_live_desc& desc, const race_live_source& src, int u) {
  const race_live_field& F = race_live_field_of(desc);
  if (u < 0 || u >= F.slots) return 0;
  // A finished team counts as having run the whole course, since its distance was set to 0.
  return F.finished[u] ? 100.0 * race_live_total_steps(src) : F.distance[u];
}

void race_live_finish_line_3d(const race_live_desc& desc, const race_live_source& src) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const double total_m = 100.0 * race_live_total_steps(src);
  for (int u = 0; u < F.slots; ++u) {
    F.order[u] = u;
    if (!side.in_race(desc, src, u)) {
      F.order_key[u] = -10;
      continue;
    }
    // Places finished teams past the line, 10 m apart by final place; with finish_spacing 20,
    // place 0 goes to total + 200 and place 3 to total + 170. This overwrites the 0 distance, so
    // it must follow race_live_positions within the frame.
    if (F.finished[u]) F.distance[u] = total_m + 10.0 * (desc.finish_spacing - side.final_place(desc, src, u));
    F.order_key[u] = F.distance[u];
  }
  sort_view_order(F);
}

void race_live_lateral_offsets(const race_live_desc& desc, const race_live_source& src, double out[]) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  double o = 0;
  bool first = true;
  for (int i = 0; i < F.slots; ++i) {
    const int u = F.order[i];
    out[u] = 0;
    if (!side.in_race(desc, src, u)) continue;
    if (!first) {
      const int ahead = F.order[i - 1];
      // The offset grows by 50 for each team less than 1.5 m behind the one before it in order,
      // and resets to 0 after a gap; distances 500, 499 and 498.8 give 0, 50 and 100.
      o = F.distance[ahead] < F.distance[u] + 1.5 ? o + 50 : 0;
    }
    first = false;
    out[u] = o;
  }
}

int race_live_chart_scroll(const race_live_desc& desc, const race_live_source& src) {
  int lead = 0;
  for (int u = 0; u < univ_count; ++u)
    if (race_live_in_race(desc, src, u)) lead = std::max(lead, race_view_univ_x[u]);
  const int total = race_view_px_per_step * race_live_total_steps(src);
  // Keeps the leader at chart x 450 once past it, but the end of the course is never scrolled left
  // of x 700. With a total of 2000, a lead of 900 gives -450 and a lead of 1500 gives -1300. The
  // second test also applies to short courses with a small lead.
  int scroll = lead <= 450 ? 0 : 450 - lead;
  if (lead > total - 700) scroll = 700 - total;
  return scroll;
}

int race_live_follow_team(const race_live_desc& desc) {
  const race_live_field& F = race_live_field_of(desc);
  // A chosen place follows the team at that place in the order (clamped to the field); otherwise a
  // chosen team is followed; otherwise the team first in order.
  if (race_view_cam_place >= 0) return F.order[std::min(race_view_cam_place, F.slots - 1)];
  if (race_view_cam_team >= 0 && race_view_cam_team < F.slots) return race_view_cam_team;
  return F.order[0];
}

int race_live_follow_position(const race_live_desc& desc) {
  const race_live_field& F = race_live_field_of(desc);
  if (race_view_cam_place >= 0) return std::min(race_view_cam_place, F.slots - 1);
  if (race_view_cam_team >= 0 && race_view_cam_team < F.slots) return std::clamp(F.place[race_view_cam_team], 0, F.slots - 1);
  return 0;
}

int race_live_follow_team() { return race_live_follow_team(ekiden01_live_desc()); }
int race_live_follow_position() { return race_live_follow_position(ekiden01_live_desc()); }

double race_live_clock_moved(double clock, double seconds) {
  return std::clamp(clock + seconds, 0.0, race_live_clock_max);
}

double race_live_clock_advanced(double clock, double step, int speed) {
  // Each step of speed changes the step by 10%; speed -3 advances 0.7 of a step. Only the upper
  // bound is clamped.
  return std::min(clock + step * (1 + 0.1 * speed), race_live_clock_max);
}

race_live_elevation race_live_split_elevation(double e) {
  // Truncates to tenths toward zero; 12.37 gives 12 and 3, and -4.56 gives -4 and 5, the tenths
  // always as a positive digit.
  const int tenths_total = static_cast<int>(10 * e);
  const int whole = tenths_total / 10;
  return {whole, std::abs(tenths_total - 10 * whole)};
}

// Sums the rises of all earlier sections and of the first `point` steps of section s, scaled by
// 100 like the step rises in race_live_positions.
double race_live_point_elevation(const race_live_source& src, int s, int point) {
  double sum = 0;
  for (int j = 0; j < s && j < race_live_sections(src); ++j)
    for (int k = 0; k < race_live_section_steps(src, j); ++k) sum += src.course_profile[j][k];
  for (int k = 0; k < point && k < max_steps; ++k) sum += src.course_profile[s][k];
  return 100 * sum;
}

race_live_where race_live_locate(const race_live_source& src, double distance) {
  const int sections = race_live_sections(src);
  double before = 0;
  for (int s = 0; s < sections; ++s) {
    const double end = before + 100.0 * race_live_section_steps(src, s);
    // Finds the first section ending beyond the distance; with sections of 50 and 60 steps, 6230 m
    // gives section 1, 1230 m and step 12. A distance past the course gives the last section at 0.
    if (end > distance) {
      const double m = std::max(0.0, distance - before);
      return {s, m, std::min(static_cast<int>(m / 100), max_steps - 1)};
    }
    before = end;
  }
  const int last = std::max(0, sections - 1);
  return {last, 0, 0};
}

// Elapsed time of team f up to the point minus the meet record's at the same point, truncated to
// whole seconds; a negative gap is ahead of the record.
int race_live_meet_record_gap(const race_live_desc& desc, const race_live_source& src, int f, race_live_where w) {
  const double (*split)[max_steps] = race_live_side_of(desc).split(src, f);
  double a = 0, b = 0;
  for (int j = 0; j < w.section; ++j)
    for (int k = 0; k < race_live_section_steps(src, j); ++k) {
      a += split[j][k];
      b += hikaku_meet_elapsed[j][k];
    }
  for (int k = 0; k < w.step; ++k) {
    a += split[w.section][k];
    b += hikaku_meet_elapsed[w.section][k];
  }
  return static_cast<int>(a - b);
}

int race_live_meet_record_gap(const race_live_source& src, int f, race_live_where w) {
  return race_live_meet_record_gap(ekiden01_live_desc(), src, f, w);
}

int race_live_section_record_gap(const race_live_desc& desc, const race_live_source& src, int runner, race_live_where w) {
  const race_live_runner r = race_live_side_of(desc).runner(desc, src, runner);
  double a = 0, b = 0;
  // Counts only from the start of the section and stops at once for a runner without splits.
  for (int k = 0; k < w.step && r.split; ++k) {
    a += r.split[k];
    b += hikaku_section_elapsed[w.section][k];
  }
  return static_cast<int>(a - b);
}

int race_live_last_team(const race_live_desc& desc, const race_live_source& src) {
  const int n = race_live_field_size(desc, src);
  // Takes the n-th entry of the order, where n counts the slots in the race.
  return race_live_field_of(desc).order[std::max(0, n - 1)];
}

bool race_live_section_settled(const race_live_desc& desc, const race_live_source& src, int v) {
  const race_live_field& F = race_live_field_of(desc);
  // When every team is finished all sections are settled. Otherwise only the sections before the
  // last team's current one are; a last team in section 3 settles 0 to 2.
  if (*F.finished_count >= race_live_field_size(desc, src)) return v < race_live_sections(src);
  return v <= F.cur_section[race_live_last_team(desc, src)] - 1;
}

int race_live_overall_place(const race_live_desc& desc, const race_live_source& src, int u, int v) {
  const race_live_side& side = race_live_side_of(desc);
  const int n = side.field->slots;
  auto time_of = [&](int w) {
    if (!side.in_race(desc, src, w)) return race_live_no_time;
    const double (*split)[max_steps] = side.split(src, w);
    double sum = 0;
    for (int j = 0; j <= v && j < race_live_sections(src); ++j)
      for (int k = 0; k < race_live_section_steps(src, j); ++k) sum += split[j][k];
    return sum;
  };
  const double own = time_of(u);
  int place = 1;
  // One plus the number of teams with a smaller total time through section v, so equal times share
  // a place. A team out of the race gets race_live_no_time.
  for (int w = 0; w < n; ++w) place += w != u && time_of(w) < own;
  return place;
}

race_live_individual race_live_individual_place(const race_live_desc& desc, const race_live_source& src, int u, int v) {
  const race_live_side& side = race_live_side_of(desc);
  const int n = side.field->slots;
  // Compares the section-v runners over only the steps the last team has covered in that section;
  // a distance of 5340 with 4000 m before it gives d 1340 and K 13.
  const double d = side.field->distance[race_live_last_team(desc, src)] - 100.0 * race_live_steps_before(src, v);
  const int K = std::clamp(static_cast<int>(d / 100), 0, max_steps);
  auto time_of = [&](int w) {
    const int r = side.in_race(desc, src, w) ? side.section_runner(desc, src, w, v) : -1;
    if (r < 0) return race_live_no_time;
    const race_live_runner run = side.runner(desc, src, r);
    double sum = 0;
    for (int k = 0; k < K && run.split; ++k) sum += run.split[k];
    return sum;
  };
  const double own = time_of(u);
  int place = 1;
  for (int w = 0; w < n; ++w) place += w != u && time_of(w) < own;
  return {place, d};
}

namespace {

// The fixed point in steps from the start.
int fixed_point_steps(const race_live_source& src) {
  // Section and point are clamped separately before being turned into steps from the start.
  const int section = std::clamp(race_view_fixed_section, 0, max_sections - 1);
  const int point = std::clamp(race_view_fixed_point, 0, max_steps);
  return race_live_steps_before(src, section) + point;
}

}  // namespace

std::vector<int> race_live_fixed_team_order(const race_live_desc& desc, const race_live_source& src) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const int P = fixed_point_steps(src);
  static double key[koukou_race_team_max > univ_count ? koukou_race_team_max : univ_count];
  static int32_t idx[std::size(key)];
  const int n = std::min<int>(F.slots, std::size(key));
  // Ranks teams by time to the fixed point. Only teams in the race whose distance is already past
  // the point are returned.
  rank_ascending(key, idx, n, [&](int u) {
    if (!side.in_race(desc, src, u)) return race_live_no_time;
    const double (*split)[max_steps] = side.split(src, u);
    double sum = 0;
    for (int j = 0, g = 0; j < race_live_sections(src) && g < P; ++j)
      for (int k = 0; k < race_live_section_steps(src, j) && g < P; ++k, ++g) sum += split[j][k];
    return sum;
  });
  std::vector<int> order;
  for (int i = 0; i < n; ++i)
    if (side.in_race(desc, src, idx[i]) && F.distance[idx[i]] > 100.0 * P) order.push_back(idx[i]);
  return order;
}

std::vector<int> race_live_fixed_runner_order(const race_live_desc& desc, const race_live_source& src) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const int section = std::clamp(race_view_fixed_section, 0, max_sections - 1);
  const int point = std::clamp(race_view_fixed_point, 0, max_steps);
  const int P = fixed_point_steps(src);
  static double key[koukou_race_runner_max > univ_runner_count ? koukou_race_runner_max : univ_runner_count];
  static int32_t idx[std::size(key)];
  static int32_t team[std::size(key)];
  const int n = std::min<int>(side.runner_slots(desc, src), std::size(key));
  rank_ascending(key, idx, n, [&](int i) {
    const race_live_runner r = side.runner(desc, src, i);
    // During ranking, team[i] records the runner's team only for runners of the fixed section that
    // have splits, and -1 otherwise. The filter below uses it to keep runners whose team is past
    // the point.
    team[i] = r.section == section && r.split ? r.team : -1;
    if (team[i] < 0) return race_live_no_time;
    double sum = 0;
    for (int k = 0; k < point && k < max_steps; ++k) sum += r.split[k];
    return sum;
  });
  std::vector<int> order;
  for (int i = 0; i < n; ++i) {
    const int u = team[idx[i]];
    if (u >= 0 && u < F.slots && F.distance[u] > 100.0 * P) order.push_back(idx[i]);
  }
  return order;
}

race_live_laps race_live_lap_times(const race_live_desc& desc, const race_live_source& src, int f) {
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  race_live_laps laps;
  int steps = 0;
  bool whole = true;
  // A finished team shows the last section whole. A running team shows its current section partly
  // once more than 9 steps into it, and the previous section whole before that. A team in its
  // first kilometre of section 0 shows nothing.
  if (F.finished[f]) {
    laps.section = race_live_sections(src) - 1;
    steps = race_live_section_steps(src, laps.section);
  } else {
    const int c = F.cur_section[f];
    if (c < 0) return laps;
    const int K = static_cast<int>((F.distance[f] - 100.0 * race_live_steps_before(src, c)) / 100);
    if (K > 9) {
      laps.section = c;
      steps = std::min(K, race_live_section_steps(src, c));
      whole = false;
    } else if (c > 0) {
      laps.section = c - 1;
      steps = race_live_section_steps(src, c - 1);
    } else {
      return laps;
    }
  }
  if (laps.section < 0) return laps;
  const double (*split)[max_steps] = side.split(src, f);
  double sum = 0;
  for (int k = 0; k < steps; ++k) {
    sum += split[laps.section][k];
    // A km lap closes every 10 steps. Only whole sections report the steps left over; 213 steps
    // give 21 laps and a rest of 3 steps.
    if (k % 10 == 9) {
      laps.km.push_back(sum);
      sum = 0;
    }
  }
  if (whole && steps % 10 != 0) {
    laps.has_rest = true;
    laps.rest = sum;
  }
  return laps;
}

int race_live_call_size(const race_live_source& src, int f) {
  const int s = univ_cur_section[f];
  // Only sections from 1 on can have a call, and only when it is switched on for the team.
  if (s < 1 || s >= max_sections || soukantoku_call_on[f][s] != 1) return 0;
  const int k = static_cast<int>((univ_distance[f] - 100.0 * race_live_steps_before(src, s)) / 100);
  const int start = soukantoku_call_step[s], len = soukantoku_call_len;
  // The effect window runs from 3 steps before the call step to its end. With start 20 and length
  // 10: steps 17 to 19 give 12; steps 20 to 26 give 30, or 12 when the size is 0; steps 27 to 29
  // give the value for the size from the last table.
  if (k < start - 3 || k >= start + len) return 0;
  const int effect = std::clamp(soukantoku_call_size[f][s], 0, 2);
  if (k < start) return 12;
  if (k < start + len - 3) return effect != 0 ? 30 : 12;
  static constexpr int late[] = {12, 30, 80};
  return late[effect];
}

#include "race/race_live_frame.h"

#include <algorithm>
#include <cmath>

#include "core/sort_buffers.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"

int race_live_sections(const race_live_source& src) { return std::clamp(*src.kukansuu, 0, max_sections); }

int race_live_section_steps(const race_live_source& src, int s) {
  if (s < 0 || s >= race_live_sections(src)) return 0;
  return std::clamp(src.kukan_len[s], 0, max_steps);
}

int race_live_steps_before(const race_live_source& src, int s) {
  int steps = 0;
  for (int j = 0; j < s && j < race_live_sections(src); ++j) steps += race_live_section_steps(src, j);
  return steps;
}

int race_live_total_steps(const race_live_source& src) { return race_live_steps_before(src, max_sections); }

bool race_live_in_race(const race_live_desc& desc, const race_live_source& src, int u) {
  return u >= 0 && u < univ_count && src.teams[u].*desc.race->qualified == 1;
}

int race_live_field_size(const race_live_desc& desc, const race_live_source& src) {
  int n = 0;
  for (int u = 0; u < univ_count; ++u) n += race_live_in_race(desc, src, u);
  return n;
}

int race_live_grade_index(const univ_runner& r) { return std::clamp(r.grade - 1, 0, 3); }

int race_live_section_runner(const race_live_desc& desc, const race_live_source& src, int u, int s) {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = src.runners[i];
    if (r.univ == u && r.grade >= 1 && r.grade <= 4 && (r.*desc.race->section)[r.grade - 1] == s) return i;
  }
  return -1;
}

int race_live_final_place(const race_live_desc& desc, const race_live_source& src, int u) {
  return src.teams[u].race_history[desc.race->record_slot].place[0];
}

double race_live_total_time(const race_live_desc& desc, const race_live_source& src, int u) {
  return src.teams[u].race_history[desc.race->record_slot].total_time[0];
}

namespace {

// View order: descending by univ_sort_key, equal keys in university order.
void sort_view_order() {
  for (int u = 0; u < univ_count; ++u) univ_sort_key[u] = -univ_sort_key[u];
  stable_sort_by_key(univ_sort_key, univ_sort_idx, univ_count);
  for (int u = 0; u < univ_count; ++u) univ_sort_key[u] = -univ_sort_key[u];
}

}  // namespace

void race_live_positions(const race_live_desc& desc, const race_live_source& src, double clock) {
  const int sections = race_live_sections(src);
  for (int u = 0; u < univ_count; ++u) {
    univ_cur_section[u] = -1;
    race_view_univ_x[u] = 0;
    univ_distance[u] = 0;
    univ_height[u] = 0;
    univ_sort_idx[u] = u;
    if (!race_live_in_race(desc, src, u)) {
      univ_sort_key[u] = -10;
      continue;
    }
    const univ_team& team = src.teams[u];
    double T = 0, H = 0;
    int g = 0;
    bool inside = false;
    for (int s = 0; s < sections && !inside; ++s) {
      const int steps = race_live_section_steps(src, s);
      for (int k = 0; k < steps; ++k) {
        const double t = desc.qualifier ? team.split[s][k] / desc.qualifier->split_divisor : team.split[s][k];
        const double rise = src.course_profile[s][k] * 100;
        univ_step_rise[u] = rise;
        if (clock < T + t) {
          univ_cur_section[u] = s;
          race_view_univ_x[u] = race_view_px_per_step * g;
          const double f = (100 * clock - 100 * T) / t;
          univ_distance[u] = 100.0 * g + f;
          univ_height[u] = H + rise * f / 100;
          inside = true;
          break;
        }
        T += t;
        H += rise;
        ++g;
        univ_height[u] = H;
      }
    }
    univ_sort_key[u] = univ_distance[u];
  }
  sort_view_order();

  int finished = 0;
  for (int i = 0; i < univ_count; ++i) {
    const int u = univ_sort_idx[i];
    race_view_univ_place[u] = race_live_in_race(desc, src, u) ? i : -1;
  }
  for (int u = 0; u < univ_count; ++u) {
    race_view_univ_finished[u] = race_live_in_race(desc, src, u) && clock > 1.0 && univ_distance[u] < 0.001;
    finished += race_view_univ_finished[u];
  }
  view_page = finished;
  for (int u = 0; u < univ_count; ++u) {
    if (!race_live_in_race(desc, src, u)) continue;
    if (race_view_univ_finished[u])
      race_view_univ_place[u] = race_live_final_place(desc, src, u);
    else
      race_view_univ_place[u] += finished;
  }
}

void race_live_finish_line_3d(const race_live_desc& desc, const race_live_source& src) {
  const double total_m = 100.0 * race_live_total_steps(src);
  for (int u = 0; u < univ_count; ++u) {
    univ_sort_idx[u] = u;
    if (!race_live_in_race(desc, src, u)) {
      univ_sort_key[u] = -10;
      continue;
    }
    if (race_view_univ_finished[u]) univ_distance[u] = total_m + 10.0 * (40 - race_live_final_place(desc, src, u));
    univ_sort_key[u] = univ_distance[u];
  }
  sort_view_order();
}

void race_live_lateral_offsets(const race_live_desc& desc, const race_live_source& src, double out[univ_count]) {
  double o = 0;
  bool first = true;
  for (int i = 0; i < univ_count; ++i) {
    const int u = univ_sort_idx[i];
    out[u] = 0;
    if (!race_live_in_race(desc, src, u)) continue;
    if (!first) {
      const int ahead = univ_sort_idx[i - 1];
      o = univ_distance[ahead] < univ_distance[u] + 1.5 ? o + 50 : 0;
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
  int scroll = lead <= 450 ? 0 : 450 - lead;
  if (lead > total - 700) scroll = 700 - total;
  return scroll;
}

int race_live_follow_team() {
  if (race_view_cam_place >= 0) return univ_sort_idx[std::min(race_view_cam_place, univ_count - 1)];
  if (race_view_cam_team >= 0 && race_view_cam_team < univ_count) return race_view_cam_team;
  return univ_sort_idx[0];
}

int race_live_follow_position() {
  if (race_view_cam_place >= 0) return std::min(race_view_cam_place, univ_count - 1);
  if (race_view_cam_team >= 0 && race_view_cam_team < univ_count)
    return std::clamp(race_view_univ_place[race_view_cam_team], 0, univ_count - 1);
  return 0;
}

double race_live_clock_moved(double clock, double seconds) {
  return std::clamp(clock + seconds, 0.0, race_live_clock_max);
}

double race_live_clock_advanced(double clock, double step, int speed) {
  return std::min(clock + step * (1 + 0.1 * speed), race_live_clock_max);
}

race_live_elevation race_live_split_elevation(double e) {
  const int tenths_total = static_cast<int>(10 * e);
  const int whole = tenths_total / 10;
  return {whole, std::abs(tenths_total - 10 * whole)};
}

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
    if (end > distance) {
      const double m = std::max(0.0, distance - before);
      return {s, m, std::min(static_cast<int>(m / 100), max_steps - 1)};
    }
    before = end;
  }
  const int last = std::max(0, sections - 1);
  return {last, 0, 0};
}

int race_live_meet_record_gap(const race_live_source& src, int f, race_live_where w) {
  double a = 0, b = 0;
  for (int j = 0; j < w.section; ++j)
    for (int k = 0; k < race_live_section_steps(src, j); ++k) {
      a += src.teams[f].split[j][k];
      b += hikaku_meet_elapsed[j][k];
    }
  for (int k = 0; k < w.step; ++k) {
    a += src.teams[f].split[w.section][k];
    b += hikaku_meet_elapsed[w.section][k];
  }
  return static_cast<int>(a - b);
}

int race_live_section_record_gap(const race_live_desc&, const race_live_source& src, int runner, race_live_where w) {
  const univ_runner& r = src.runners[runner];
  const int g = race_live_grade_index(r);
  double a = 0, b = 0;
  for (int k = 0; k < w.step; ++k) {
    a += r.split[g][k];
    b += hikaku_section_elapsed[w.section][k];
  }
  return static_cast<int>(a - b);
}

int race_live_last_team(const race_live_desc& desc, const race_live_source& src) {
  const int n = race_live_field_size(desc, src);
  return univ_sort_idx[std::max(0, n - 1)];
}

bool race_live_section_settled(const race_live_desc& desc, const race_live_source& src, int v) {
  if (view_page >= race_live_field_size(desc, src)) return v < race_live_sections(src);
  return v <= univ_cur_section[race_live_last_team(desc, src)] - 1;
}

int race_live_overall_place(const race_live_desc& desc, const race_live_source& src, int u, int v) {
  double time[univ_count];
  for (int w = 0; w < univ_count; ++w) {
    time[w] = race_live_no_time;
    if (!race_live_in_race(desc, src, w)) continue;
    double sum = 0;
    for (int j = 0; j <= v && j < race_live_sections(src); ++j)
      for (int k = 0; k < race_live_section_steps(src, j); ++k) sum += src.teams[w].split[j][k];
    time[w] = sum;
  }
  int place = 1;
  for (int w = 0; w < univ_count; ++w) place += w != u && time[w] < time[u];
  return place;
}

race_live_individual race_live_individual_place(const race_live_desc& desc, const race_live_source& src, int u, int v) {
  const double d = univ_distance[race_live_last_team(desc, src)] - 100.0 * race_live_steps_before(src, v);
  const int K = std::clamp(static_cast<int>(d / 100), 0, max_steps);
  double time[univ_count];
  for (int w = 0; w < univ_count; ++w) {
    time[w] = race_live_no_time;
    const int r = race_live_in_race(desc, src, w) ? race_live_section_runner(desc, src, w, v) : -1;
    if (r < 0) continue;
    const univ_runner& run = src.runners[r];
    double sum = 0;
    for (int k = 0; k < K; ++k) sum += run.split[race_live_grade_index(run)][k];
    time[w] = sum;
  }
  int place = 1;
  for (int w = 0; w < univ_count; ++w) place += w != u && time[w] < time[u];
  return {place, d};
}

std::vector<int> race_live_fixed_team_order(const race_live_desc& desc, const race_live_source& src) {
  const int section = std::clamp(race_view_fixed_section, 0, max_sections - 1);
  const int point = std::clamp(race_view_fixed_point, 0, max_steps);
  const int P = race_live_steps_before(src, section) + point;
  double key[univ_count];
  int32_t idx[univ_count];
  rank_ascending(key, idx, univ_count, [&](int u) {
    if (!race_live_in_race(desc, src, u)) return race_live_no_time;
    double sum = 0;
    for (int j = 0, g = 0; j < race_live_sections(src) && g < P; ++j)
      for (int k = 0; k < race_live_section_steps(src, j) && g < P; ++k, ++g) sum += src.teams[u].split[j][k];
    return sum;
  });
  std::vector<int> order;
  for (int i = 0; i < univ_count; ++i)
    if (race_live_in_race(desc, src, idx[i]) && univ_distance[idx[i]] > 100.0 * P) order.push_back(idx[i]);
  return order;
}

std::vector<int> race_live_fixed_runner_order(const race_live_desc& desc, const race_live_source& src) {
  const int section = std::clamp(race_view_fixed_section, 0, max_sections - 1);
  const int point = std::clamp(race_view_fixed_point, 0, max_steps);
  const int P = race_live_steps_before(src, section) + point;
  static double key[univ_runner_count];
  static int32_t idx[univ_runner_count];
  auto runs_here = [&](int i) {
    const univ_runner& r = src.runners[i];
    return r.grade >= 1 && r.grade <= 4 && (r.*desc.race->section)[r.grade - 1] == section;
  };
  rank_ascending(key, idx, univ_runner_count, [&](int i) {
    if (!runs_here(i)) return race_live_no_time;
    const univ_runner& r = src.runners[i];
    double sum = 0;
    for (int k = 0; k < point; ++k) sum += r.split[r.grade - 1][k];
    return sum;
  });
  std::vector<int> order;
  for (int i = 0; i < univ_runner_count; ++i) {
    const int r = idx[i];
    const int u = src.runners[r].univ;
    if (runs_here(r) && u >= 0 && u < univ_count && univ_distance[u] > 100.0 * P) order.push_back(r);
  }
  return order;
}

race_live_laps race_live_lap_times(const race_live_desc&, const race_live_source& src, int f) {
  race_live_laps laps;
  int steps = 0;
  bool whole = true;
  if (race_view_univ_finished[f]) {
    laps.section = race_live_sections(src) - 1;
    steps = race_live_section_steps(src, laps.section);
  } else {
    const int c = univ_cur_section[f];
    if (c < 0) return laps;
    const int K = static_cast<int>((univ_distance[f] - 100.0 * race_live_steps_before(src, c)) / 100);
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
  double sum = 0;
  for (int k = 0; k < steps; ++k) {
    sum += src.teams[f].split[laps.section][k];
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
  if (s < 1 || s >= max_sections || soukantoku_call_on[f][s] != 1) return 0;
  const int k = static_cast<int>((univ_distance[f] - 100.0 * race_live_steps_before(src, s)) / 100);
  const int start = soukantoku_call_step[s], len = soukantoku_call_len;
  if (k < start - 3 || k >= start + len) return 0;
  const int effect = std::clamp(soukantoku_call_size[f][s], 0, 2);
  if (k < start) return 12;
  if (k < start + len - 3) return effect != 0 ? 30 : 12;
  static constexpr int late[] = {12, 30, 80};
  return late[effect];
}

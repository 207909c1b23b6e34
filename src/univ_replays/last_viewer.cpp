// The previous-race viewers' logic: the races they show, the view-state check, the standings
// pass, the arrow-key moves and the orders the three views draw.
#include "univ_replays/last_viewer.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_desc.h"
#include "race/race_engine.h"
#include "race/race_results.h"
#include "race/race_tables.h"
#include "raceinfo/course_intro.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "univ_replays/replay_state.h"
#include "univ_replays/vtr_replay.h"

namespace {

// The sort key for teams and runners not in the race, so they rank after every real time.
constexpr double no_key = 360001.0;

last_viewer_desc relay_viewer(int code, const race_desc& d, const char* title, void (*replay)()) {
  return {code, &d, title, 0, d.qualified, d.section, 0, 0, nullptr, nullptr, replay, last_course_intro_draw, 0, nullptr};
}

// Jumps to a point of a section and also resets states 8 and 9 to 0 and 1, the same pair
// last_view_check resets.
void to_section(int s, int point) {
  last_view_state_1 = s;
  last_view_state_2 = point;
  last_view_state_8 = 0;
  last_view_state_9 = 1;
}

}  // namespace

// Each viewer is built once on first call, so the returned reference stays valid for the rest of
// the program.
const last_viewer_desc& last_ekiden01_viewer() {
  static const last_viewer_desc v = relay_viewer(1, ekiden01_desc(), "%d年正月駅伝", vtr_ekiden01_run);
  return v;
}
const last_viewer_desc& last_ekiden10_viewer() {
  static const last_viewer_desc v = relay_viewer(10, ekiden10_desc(), "%d年10月駅伝", vtr_ekiden10_run);
  return v;
}
const last_viewer_desc& last_ekiden11_viewer() {
  static const last_viewer_desc v = relay_viewer(11, ekiden11_desc(), "%d年11月駅伝", vtr_ekiden11_run);
  return v;
}
const last_viewer_desc& last_yosen01_viewer() {
  static const last_viewer_desc v = {101, nullptr, "%d年正月の予選", 1, &univ_team::entered_yosen01,
                                     &univ_runner::yosen01_section, 0, 20, &yosen01_view_a, &yosen01_view_b,
                                     nullptr, last_course_intro_yosen01_draw, 1, nullptr};
  return v;
}
const last_viewer_desc& last_half03_viewer() {
  static const last_viewer_desc v = {3, nullptr, "%d年学生ハーフ", 0, nullptr, &univ_runner::half03_section, 1, 16,
                                     &half03_view_a, &half03_view_b, nullptr, last_course_intro_half03_draw, 1,
                                     nullptr};
  return v;
}

void last_view_check(const last_viewer_desc& v) {
  // A point may equal the section's step count, but the section must be below the number loaded.
  // Otherwise the view goes back to the start.
  if (last_view_state_1 < 0 || last_view_state_1 >= last_sections_loaded() || last_view_state_2 < 0 ||
      last_view_state_2 > last_section_steps(last_view_state_1)) {
    last_view_state_1 = 0;
    last_view_state_2 = 0;
  }
  last_view_state_3 = 0;
  last_view_state_4 = 0;
  last_view_state_6 = 0;
  const int len = last_section_steps(last_view_state_1);
  if (last_view_state_9 > len) {
    last_view_state_8 = 0;
    last_view_state_9 = 1;
  }
  // The view is shared with every other viewer and kept; one no viewer has becomes this one's
  // first. A view this viewer lacks (the half marathon's university order) stays for the others.
  if (last_view_state_7 < 0 || last_view_state_7 > 2) last_view_state_7 = v.first_view;
  // choice_univ is optional. When a viewer has one, it is kept within the university range.
  if (v.choice_univ && (*v.choice_univ < 0 || *v.choice_univ >= univ_count)) *v.choice_univ = 0;
  // Kept within 0..159, the same range as the 160 entries of last_sel_a and last_sel_b.
  if (last_view_state_5 < 0 || last_view_state_5 > 159) last_view_state_5 = 0;
}

// Computes each team's elapsed time at every point of every loaded section, then ranks the teams
// there. team_point_place holds 0-based places.
void last_relay_standings(const race_desc& d) {
  const int sections = last_sections_loaded();
  int32_t lens[max_sections];
  for (int s = 0; s < max_sections; ++s) lens[s] = last_section_steps(s);
  race_team_elapsed(d, last_univ_table, sections, lens);
  for (int s = 0; s < sections; ++s)
    for (int k = 0; k < lens[s]; ++k) {
      rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) { return team_elapsed[u][s][k]; });
      for (int p = 0; p < univ_count; ++p) team_point_place[univ_sort_idx[p]][s][k] = p;
    }
  race_entry_ranks_of(d, last_univ_runner_table, sections);
}

// Forward moves stop at the section's end before moving on. With 20 steps, point 18 and steps 5,
// the point becomes 20, and only the next forward move goes to the next section's point 0.
void last_view_move(int dir, int steps) {
  const int s = last_view_state_1, len = last_section_steps(s);
  int32_t& point = last_view_state_2;
  if (dir > 0) {
    if (point + steps < len)
      point += steps;
    else if (point == len) {
      if (s + 1 < last_sections_loaded()) to_section(s + 1, 0);
    } else {
      point = len;
    }
    return;
  }
  // With a step of 1, any point above 0 moves back. With larger steps, a point no greater than the
  // step goes to the end of the previous section, so point 5 with steps 5 moves back a section. At
  // section 0, the point is clamped to 0.
  if (steps == 1 ? point > 0 : point > steps)
    point -= steps;
  else if (s > 0)
    to_section(s - 1, last_section_steps(s - 1));
  else
    point = 0;
}

bool last_runner_ran(const last_viewer_desc& v, int j, int section) {
  const univ_runner& r = last_univ_runner_table[j];
  if (r.univ < 0 || r.univ >= univ_count) return false;
  const int32_t s = runner_race_entry(r, v.section);
  // In a relay, the runner's entry must name this section. In a single race, entry 0 marks the
  // runner as having run.
  return v.relay ? s == section && s >= 0 : s == 0;
}

// Returns the lowest slot of university u that ran the section, or -1 if there is none.
int last_section_runner(const last_viewer_desc& v, int u, int section) {
  for (int j = 0; j < univ_runner_count; ++j)
    if (last_univ_runner_table[j].univ == u && last_runner_ran(v, j, section)) return j;
  return -1;
}

void last_team_order(const last_viewer_desc& v) {
  const int section = last_view_state_1, point = last_view_state_2;
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = last_univ_table[u];
    // Teams without a ran flag, or whose flag is not 1, get no_key. A viewer with no ran member
    // ranks every team that way.
    t.race_total_time = v.ran && (t.*v.ran) == 1 ? last_elapsed_at(t.split, section, point) : no_key;
  }
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) { return last_univ_table[u].race_total_time; });
}

// Sums each runner's splits over the steps from..to, after clamping them to 0..max_steps, from the
// row for his grade, then ranks the sums.
void last_runner_order(const last_viewer_desc& v, int from, int to) {
  const int section = last_view_state_1;
  if (from < 0) from = 0;
  if (to > max_steps) to = max_steps;
  for (int j = 0; j < univ_runner_count; ++j) {
    univ_runner& r = last_univ_runner_table[j];
    if (!last_runner_ran(v, j, section)) continue;
    double t = 0;
    for (int k = from; k < to; ++k) t += r.split[r.grade - 1][k];
    r.run_time = t;
  }
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int j) {
    return last_runner_ran(v, j, section) ? last_univ_runner_table[j].run_time : no_key;
  });
}

// Splits the chosen university's runners into pages of ten in sort order. last_sel_a holds a
// page's first position and last_sel_b its last, both as positions in sort_idx.
void last_choice_pages(const last_viewer_desc& v) {
  for (int p = 0; p < 160; ++p) last_sel_a[p] = last_sel_b[p] = -1;
  int n = 0;
  for (int pos = 0; pos < univ_runner_count; ++pos) {
    const int j = sort_idx[pos];
    if (last_univ_runner_table[j].univ != *v.choice_univ || !last_runner_ran(v, j, 0)) continue;
    if (n % 10 == 0) last_sel_a[n / 10] = pos;
    if (n % 10 == 9) last_sel_b[n / 10] = pos;
    ++n;
  }
  const int open = n / 10;  // the page after the last full page
  for (int p = open; p < 160; ++p) {
    // A partly filled page keeps its first position and ends at the last slot. For example, with
    // 23 runners, page 2 starts at the 21st runner's position. Every later page, and page 2 itself
    // when it is empty (20 runners), gets the last slot as both its bounds.
    if (p == open && last_sel_a[p] >= 0) {
      last_sel_b[p] = univ_runner_count - 1;
      continue;
    }
    last_sel_a[p] = last_sel_b[p] = univ_runner_count - 1;
  }
}

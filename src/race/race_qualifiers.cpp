/*
 * Ranks a qualifier's runners and schools and writes out the outcome. qualifier_finishing_order
 * sorts every runner slot by qualifier time and stores each runner's place. qualifier_close then
 * opens a new history edition for every school and orders the schools in univ_sort_idx.
 * qualifier_qualify reads that order to set the qualified flag. The diaries and logs read the
 * places and histories these steps leave, so they must run after them. individual_race_run_section
 * drives one road section step by step, showing a progress page after each step.
 */
#include "race/race_qualifiers.h"

#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_engine.h"
#include "race/race_logs.h"
#include "race/race_state.h"
#include "race/race_results.h"
#include "raceinfo/info_page.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// Key for a runner who did not run and the stored time for a university outside the field; as a
// large key it sorts after every real time.
constexpr double no_time = 360001.0;

bool in_field(const race_desc& d, int u) { return u >= 0 && u < univ_count && univ_table[u].*d.qualified == 1; }
const univ_race_history& history_of(const race_desc& d, int u) { return univ_table[u].race_history[d.record_slot]; }
// The place fields are indexed by grade, so a first-year runner's place is at index 0; this needs
// grade >= 1.
int place_of(const race_desc& d, const univ_runner& r) { return (r.*d.section_place)[r.grade - 1]; }
std::string team_time_text(double t) { return race_time_text("%d時間%02d分%02d秒", t); }
std::string heading(const race_desc& d) { return std::string("大学 ") + d.title + "  (" + weather_pair_text() + ")"; }

// The lines of university u in its chronicle and, for the player's university, the manager's log.
void univ_lines(const race_desc& d, const std::vector<int>& order, int u, race_log& e) {
  e.dated(heading(d));
  const univ_race_history& h = history_of(d, u);
  // qualifier_close stores -1 for a university outside the field, so any -1 here is reported with
  // the exemption line and no runner lines.
  if (h.place[0] == -1) {
    e.more(univ_name(u) + "大学はシードなので予選免除");
    return;
  }
  e.more(format_text("総合%d位 %s大学 ", h.place[0] + 1, univ_name(u).c_str()) + team_time_text(h.total_time[0]));
  // order is the finishing order, so n + 1 is the runner's overall place; runners of other
  // universities are skipped.
  for (size_t n = 0; n < order.size(); ++n) {
    const univ_runner& r = univ_runner_table[order[n]];
    if (r.univ != u || place_of(d, r) < 0) continue;
    // Truncated to whole seconds, so 1834.7 s prints as 30分34秒.
    const int t = static_cast<int>(qualifier_time(d, r));
    e.more(format_text("%d位 %s(%d) %d分%02d秒", static_cast<int>(n) + 1, field_text(r.name).c_str(), r.grade, t / 60,
                       t % 60));
  }
}

}  // namespace

bool qualifier_runs(const race_desc& d, const univ_runner& r) { return race_runner_section(d, r) >= 0; }
double qualifier_time(const race_desc& d, const univ_runner& r) { return (r.*d.run_time)[r.grade - 1]; }

std::vector<int> qualifier_finishing_order(const race_desc& d) {
  // Non-runners get no_time, so every runner who ran sorts ahead of them; equal times keep slot
  // order.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&d](int i) {
    const univ_runner& r = univ_runner_table[i];
    return qualifier_runs(d, r) ? qualifier_time(d, r) : no_time;
  });
  std::vector<int> order;
  for (int p = 0; p < univ_runner_count; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    // All runners who ran come before any non-runner, so the first non-runner ends the list.
    if (!qualifier_runs(d, r)) break;
    (r.*d.section_place)[r.grade - 1] = p;
    order.push_back(sort_idx[p]);
  }
  return order;
}

void qualifier_close(const race_desc& d, int scorers) {
  race_history_shift(d);
  // The number of runners who ran for each university, compared with `scorers` below.
  int ran[univ_count] = {};
  for (const univ_runner& r : univ_runner_table)
    if (qualifier_runs(d, r)) ++ran[r.univ];
  // For example, a full team at 36000 s keeps 36000, a short team at 30000 s gets 10,030,000, and
  // a school outside the field gets 30,000,000; short teams rank behind every full one, and
  // outside schools rank behind both while team times stay below 2e7.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) {
    const double t = univ_table[u].race_total_time;
    if (!in_field(d, u)) return 3.0 * qualifier_short_offset;
    return ran[u] < scorers ? qualifier_short_offset + t : t;
  });
  for (int p = 0; p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    if (u < 0 || u >= univ_count) continue;
    univ_race_history& h = univ_table[u].race_history[d.record_slot];
    // Only universities in the field get a place and time for the newest edition.
    h.place[0] = in_field(d, u) ? p : -1;
    h.total_time[0] = in_field(d, u) ? univ_table[u].race_total_time : no_time;
  }
}

// Reads univ_sort_idx as qualifier_close left it, so it must be called after that.
void qualifier_qualify(const race_desc& d, int places, int32_t univ_team::*qualified, int32_t univ_team::*seed) {
  // A university outside the field never qualifies by its position behind a small field.
  for (int p = 0; p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    if (u < 0 || u >= univ_count) continue;
    univ_table[u].*qualified = p < places && in_field(d, u) ? 1 : 0;
  }
  // Seeds are set after the place pass, so a seed qualifies whatever its place.
  for (univ_team& t : univ_table)
    if (t.*seed == 1) t.*qualified = 1;
}

bool qualifier_diaries(const race_desc& d) {
  const std::string weather = weather_pair_text();
  std::string stars;
  for (int i = 0; i < 43; ++i) stars += "★";
  // The first callback picks the runners who ran; the second builds each diary line from his own
  // place and his school's newest-edition place.
  return race_diaries_write([&d](int i) { return qualifier_runs(d, univ_runner_table[i]); },
                            [&](int i) {
                              const univ_runner& r = univ_runner_table[i];
                              const int t = static_cast<int>(qualifier_time(d, r));
                              return format_text("%s %d位 %3d分%02d秒 (", d.title, place_of(d, r) + 1, t / 60, t % 60) +
                                     weather + format_text(") チームは%d位", history_of(d, r.univ).place[0] + 1);
                            },
                            stars);
}

bool qualifier_logs(const race_desc& d, const std::vector<int>& order) {
  {
    race_log e;
    e.dated(heading(d));
    // For each place up to the field size, finds the university holding it; a place that no
    // university holds writes no line.
    for (int w = 0; w < d.field_size; ++w)
      for (int u = 0; u < univ_count; ++u) {
        if (history_of(d, u).place[0] != w) continue;
        e.more(format_text("総合%2d位 %s大学 ", w + 1, univ_name(u).c_str()) + team_time_text(history_of(d, u).total_time[0]));
        break;
      }
    e.append_to(nenpyou_ekiden_path(1));
  }
  return race_univ_logs_write([&](int u, race_log& e) { univ_lines(d, order, u, e); });
}

bool individual_race_run_section(const race_desc& d, int s, const std::function<void(int k)>& after_step) {
  race_section_setup(d, s);
  // A failed step sets game_mode 1 here; a failed banner has already set it inside
  // race_progress_page.
  for (int k = 0; k < kukan_len[s]; ++k) {
    if (!race_step(d, s, k)) {
      game_mode = 1;
      return false;
    }
    if (after_step) after_step(k);
    if (!race_progress_banner(s + 1, k)) return false;
  }
  return true;
}

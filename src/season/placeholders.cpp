// Stand-ins for the entry points of subsystems that are not in the game yet. Each does
// nothing (the event it stands for has nothing to do, no race is simulated, race_done stays as
// it was, nothing is saved), except the relays' entries, which their comment describes.
#include <algorithm>
#include <string>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/race_desc.h"
#include "race/koukou_relay.h"
#include "race/section_assign.h"
#include "season/school_year.h"
#include "season/scouting.h"
#include "season/turn_calls.h"
#include "shell/settings.h"

// placeholder until its subsystem lands
void entry_yosen11_screen() {}
// placeholder until its subsystem lands
void entry_yosen01_screen() {}
namespace {

// placeholder until the entry screens and the qualifiers land: the universities that keep their
// place (the seeds; the October relay's field as the New Year relay left it), then the other
// universities by the sum of their best half-marathon model times, one per section, fill the
// field, and every university of the field is placed the computer schools' fixed way (the New
// Year relay, where each computer university then draws the AI way with settei_ai_kakuritu
// percent) or its best runners in rank order (the autumn relays). The course is loaded for the
// prediction page.
void relay_entry_standin(const race_desc& d) {
  if (entry_screen_active == 1) return;
  entry_screen_active = 1;
  int32_t univ_team::*const kept = d.seed ? d.seed : d.qualified;
  const int team = std::clamp(d.sections, 1, max_sections);
  int in_field = 0;
  for (univ_team& t : univ_table) {
    t.*d.qualified = t.*kept == 1 ? 1 : 0;
    in_field += t.*d.qualified;
  }
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) {
    if (univ_table[u].*d.qualified == 1) return 3600001.0;
    double best[max_sections];
    std::fill(best, best + team, 360001.0);
    for (const univ_runner& r : univ_runner_table) {
      if (r.univ != u || r.injury == 1 || r.grade < 1 || r.grade > 4) continue;
      const double t = half_marathon_model_time(r);
      for (int i = 0; i < team; ++i)
        if (t < best[i]) {
          for (int j = team - 1; j > i; --j) best[j] = best[j - 1];
          best[i] = t;
          break;
        }
    }
    double sum = 0.0;
    for (int i = 0; i < team; ++i) sum += best[i];
    return sum;
  });
  // A university without a runner for every section cannot enter.
  for (int p = 0; p < univ_count && in_field < d.field_size && univ_sort_key[p] < 360001.0; ++p)
    if (univ_table[univ_sort_idx[p]].*d.qualified == 0) {
      univ_table[univ_sort_idx[p]].*d.qualified = 1;
      ++in_field;
    }
  for (univ_runner& r : univ_runner_table)
    if (r.grade >= 1 && r.grade <= 4) (r.*d.section)[r.grade - 1] = -1;
  const bool new_year = d.section == &univ_runner::ekiden01_section;
  for (int u = 0; u < univ_count; ++u) {
    if (univ_table[u].*d.qualified != 1) continue;
    if (!new_year)
      section_assign_in_rank_order(u, d.section, team);
    else if (section_assign_fixed(u); u != my_univ && get_rand(99) < settei_ai_kakuritu)
      section_assign_ai(u, [](int) { return true; });
  }
  std::string message;
  course_load(d.code, &message);  // a missing course stops the race day with its message
}

}  // namespace

void entry_ekiden01_screen() { relay_entry_standin(ekiden01_desc()); }
void entry_ekiden10_screen() { relay_entry_standin(ekiden10_desc()); }
void entry_ekiden11_screen() { relay_entry_standin(ekiden11_desc()); }
// placeholder until its subsystem lands
void race_yosen11_run() {}
// placeholder until its subsystem lands
void race_yosen01_run() {}
// placeholder until its subsystem lands
// placeholder until its subsystem lands
void entry_koukou_track1500_screen() {}
// placeholder until its subsystem lands
void entry_koukou_track5000_screen() {}
// placeholder until its subsystem lands
void entry_koukou_track10000_screen() {}
// placeholder until its subsystem lands
void race_koukou_track1500_run() {}
// placeholder until its subsystem lands
void race_koukou_track5000_run() {}
// placeholder until its subsystem lands
void race_koukou_track10000_run() {}

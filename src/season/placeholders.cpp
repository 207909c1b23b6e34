// Stand-ins for the entry points of subsystems that are not in the game yet. Each does
// nothing (the event it stands for has nothing to do, no race is simulated, race_done stays as
// it was, nothing is saved), except the qualifiers, which fill their relay's field.
#include <algorithm>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_desc.h"
#include "race/koukou_relay.h"
#include "race/section_assign.h"
#include "season/school_year.h"
#include "season/scouting.h"
#include "season/turn_calls.h"

namespace {

// placeholder until the qualifiers' race days land: the relay's seeds, then the other
// universities by the sum of their best half-marathon model times, one per section, fill the
// relay's field.
void qualifier_field_standin(const race_desc& d) {
  const int team = std::clamp(d.sections, 1, max_sections);
  int in_field = 0;
  for (univ_team& t : univ_table) {
    t.*d.qualified = t.*d.seed == 1 ? 1 : 0;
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
}

}  // namespace

// placeholder until its subsystem lands: only the November relay's field
void race_yosen11_run() { qualifier_field_standin(ekiden11_desc()); }
// placeholder until its subsystem lands: only the New Year relay's field
void race_yosen01_run() { qualifier_field_standin(ekiden01_desc()); }
// placeholder until its subsystem lands
// placeholder until its subsystem lands
void entry_yosenkoukou_screen() {}
// placeholder until its subsystem lands
void entry_tikutaikai_screen() {}
// placeholder until the high-school entry steps land: the computer placement of the field
void entry_ekidenkoukou_screen() { koukou_entry_standin(ekidenkoukou_desc()); }
// placeholder until the high-school entry steps land: the field by fame and its placement
void entry_ekidenima_screen() { koukou_entry_standin(ekidenima_desc()); }
// placeholder until its subsystem lands
void race_yosenkoukou_run(int) {}
// placeholder until its subsystem lands
void race_tikutaikai_run(int) {}

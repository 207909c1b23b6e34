// Stand-ins for the entry points of subsystems that are not in the game yet. Each does
// nothing (the event it stands for has nothing to do, no race is simulated, race_done stays as
// it was, nothing is saved), except the New Year relay's entry, which its comment describes.
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/section_assign.h"
#include "season/school_year.h"
#include "season/scouting.h"
#include "season/turn_calls.h"

// placeholder until its subsystem lands
void entry_track5000_screen() {}
// placeholder until its subsystem lands
void entry_track10000_screen() {}
// placeholder until its subsystem lands
void entry_half_screen() {}
// placeholder until its subsystem lands
void entry_yosen11_screen() {}
// placeholder until its subsystem lands
void entry_ekiden10_screen() {}
// placeholder until its subsystem lands
void entry_yosen01_screen() {}
// placeholder until its subsystem lands
void entry_ekiden11_screen() {}
// placeholder until the entry screens and the qualifier land: the seeds, then the other
// universities by the sum of their ten best half-marathon model times, fill the field of 20, and
// every university of the field is placed the computer schools' fixed way.
void entry_ekiden01_screen() {
  if (entry_screen_active == 1) return;
  entry_screen_active = 1;
  constexpr int field = 20;
  int in_field = 0;
  for (univ_team& t : univ_table) {
    t.qualified_ekiden01 = t.seed_ekiden01 == 1 ? 1 : 0;
    in_field += t.qualified_ekiden01;
  }
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) {
    if (univ_table[u].qualified_ekiden01 == 1) return 3600001.0;
    double best[10];
    for (double& b : best) b = 360001.0;
    for (const univ_runner& r : univ_runner_table) {
      if (r.univ != u || r.injury == 1 || r.grade < 1 || r.grade > 4) continue;
      const double t = half_marathon_model_time(r);
      for (int i = 0; i < 10; ++i)
        if (t < best[i]) {
          for (int j = 9; j > i; --j) best[j] = best[j - 1];
          best[i] = t;
          break;
        }
    }
    double sum = 0.0;
    for (double b : best) sum += b;
    return sum;
  });
  // A university without ten runners cannot enter.
  for (int p = 0; p < univ_count && in_field < field && univ_sort_key[p] < 360001.0; ++p)
    if (univ_table[univ_sort_idx[p]].qualified_ekiden01 == 0) {
      univ_table[univ_sort_idx[p]].qualified_ekiden01 = 1;
      ++in_field;
    }
  for (univ_runner& r : univ_runner_table)
    if (r.grade >= 1 && r.grade <= 4) r.ekiden01_section[r.grade - 1] = -1;
  for (int u = 0; u < univ_count; ++u)
    if (univ_table[u].qualified_ekiden01 == 1) section_assign_fixed(u);
}
// placeholder until its subsystem lands
void entry_half03_screen() {}
// placeholder until its subsystem lands
void race_track5000_run() {}
// placeholder until its subsystem lands
void race_track10000_run() {}
// placeholder until its subsystem lands
void race_half_run() {}
// placeholder until its subsystem lands
void race_yosen11_run() {}
// placeholder until its subsystem lands
void race_yosen01_run() {}
// placeholder until its subsystem lands
void race_half03_run() {}
// placeholder until its subsystem lands
void race_ekiden10_run() {}
// placeholder until its subsystem lands
void race_ekiden11_run() {}
// placeholder until its subsystem lands
void prediction_yosen11_view() {}
// placeholder until its subsystem lands
void prediction_ekiden10_view() {}
// placeholder until its subsystem lands
void prediction_yosen01_view() {}
// placeholder until its subsystem lands
void prediction_ekiden11_view() {}
// placeholder until its subsystem lands
void prediction_ekiden01_view() {}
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
// placeholder until its subsystem lands
void entry_yosenkoukou_screen() {}
// placeholder until its subsystem lands
void entry_tikutaikai_screen() {}
// placeholder until its subsystem lands
void entry_ekidenkoukou_screen() {}
// placeholder until its subsystem lands
void race_ekidenkoukou_run() {}
// placeholder until its subsystem lands
void entry_ekidenima_screen() {}
// placeholder until its subsystem lands
void race_ekidenima_run() {}
// placeholder until its subsystem lands
void race_yosenkoukou_run(int) {}
// placeholder until its subsystem lands
void race_tikutaikai_run(int) {}

// The New Year qualifier (正月駅伝予選): every entered runner of the schools without a seed on
// the one-section yosen01 course, on the one engine with the individual step; each school is
// scored by its ten front runners at every step; the ten best schools join the seeds in the next
// New Year relay. Then the half-marathon records, the history, the last state, fatigue, the
// qualification, the diaries and the chronicles, and the live view.
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/race_after.h"
#include "race/race_day.h"
#include "race/race_engine.h"
#include "race/race_qualifiers.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/univ_meets.h"

namespace {

bool end_race_day() {
  game_mode = 1;
  return false;
}

// The school step after every 100 m step: each school of the field adds the step times of its
// ten runners placed furthest forward (the order before the packs lined up); the sum of the ten
// is its step in the view, which a school short of ten leaves at 360001.
void school_step(int s, int k) {
  int found[univ_count] = {};
  double ten[univ_count] = {};
  for (int p = 0; p < univ_runner_count; ++p) {
    const univ_runner& r = univ_runner_table[univ_runner_sort_idx[p]];
    if (r.in_current_section != 1) break;
    const int u = r.univ;
    if (u < 0 || u >= univ_count || univ_table[u].entered_yosen01 != 1 || found[u] >= yosen01_scorers) continue;
    univ_table[u].race_total_time += r.step_time;
    ten[u] += r.step_time;
    if (++found[u] == yosen01_scorers) univ_table[u].split[s][k] = ten[u];
  }
}

bool yosen01_simulate() {
  const race_desc& d = yosen01_desc();
  std::string message;
  if (!course_load(d.code, &message)) {
    message_page({{100, 100, message}});
    return end_race_day();
  }
  // The qualifier is one road race: a course of several sections would leave the later ones
  // without runners.
  if (kukansuu != 1) {
    message_page({{100, 100, format_text("kukansuu.txtの区間数が%dです(予選会のコースは1区間)", kukansuu)}});
    return end_race_day();
  }
  if (!race_compact_fits(d)) return false;
  race_start_reset(d);

  if (!individual_race_run_section(d, 0, [](int k) { school_step(0, k); })) return false;

  const std::vector<int> order = qualifier_finishing_order(d);
  meet_records_update(meet_fields_of(meet_event::half), order,
                      [&d](int i) { return qualifier_time(d, univ_runner_table[i]); });
  qualifier_close(d, yosen01_scorers);
  race_history_last_write(d);
  for (univ_runner& r : univ_runner_table)
    if (qualifier_runs(d, r)) r.fatigue += d.fatigue_added;
  qualifier_qualify(d, yosen01_qualifiers, &univ_team::qualified_ekiden01, &univ_team::seed_ekiden01);
  if (!qualifier_diaries(d) || !qualifier_logs(d, order)) return false;
  race_view_clock = 0;
  race_view_paused = 1;
  race_done = 1;
  return true;
}

}  // namespace

void race_yosen01_run() {
  if (race_done == 0 && !yosen01_simulate()) return;
  if (vacation_active == 1) return;
  race_yosen01_live_view();
}

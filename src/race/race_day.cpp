/*
 * Runs one relay's race day from its description. race_day_simulate first checks the fame and
 * last-state files, loads the course and resets the start, then shows the player's call and order
 * screens, runs every section with its end, and produces the results, history files, fame and logs
 * in a fixed order before it sets race_done. race_day_run simulates only while race_done is not 1,
 * so a second call goes straight to the live view. Any failure or closed window returns early with
 * game_mode 1.
 */
#include "race/race_day.h"

#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/race_after.h"
#include "race/race_engine.h"
#include "race/race_orders.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// Checked after each player screen and after the fame and logs, which can wait for input.
bool window_gone() { return game_mode == 1 || game_mode == -1; }

// Lets every failure path end with a single `return end_race_day();`.
bool end_race_day() {
  game_mode = 1;
  return false;
}

// A course that cannot be read ends the program after a key.
void course_failure_page(const std::string& message) {
  clear_draw_screen();
  draw_string_to_handle(100, 100, message.c_str(), text_grey(), font_main);
  screen_flip();
  wait_key();
  game_mode = 1;
}

}  // namespace

bool race_day_simulate(const race_desc& d) {
  // Fails before the course is read, so nothing of the race has been written yet.
  if (!race_after_prepare(d)) return false;
  race_comparison_start(d);
  race_view_race_day_reset();
  std::string message;
  if (!course_load(d.code, &message)) {
    course_failure_page(message);
    return false;
  }
  race_start_reset(d);
  race_call_setup(d);
  univ_section_runner_fill(d);

  // The screens appear only for a university that is in range and in this race's field, outside
  // the vacation, with the kantoku_univ option at 0.
  const bool steer = my_univ >= 0 && my_univ < univ_count && (univ_table[my_univ].*d.qualified) == 1 &&
                     vacation_active != 1 && option_slots[slot::kantoku_univ] == 0;
  if (steer && d.call_screen) {
    d.call_screen();
    if (window_gone()) return end_race_day();
  }
  // Clearing here means the order screens start with no fast start or hold-back set, whatever the
  // call screen left.
  race_orders_clear();
  univ_section_runner_fill(d);
  if (steer && d.order_screens) {
    d.order_screens();
    if (window_gone()) return end_race_day();
  }
  race_order_draws(d);

  // Stops at whichever is smaller, the course's section count or max_sections.
  for (int s = 0; s < kukansuu && s < max_sections; ++s) {
    if (!race_run_section(d, s)) return end_race_day();
    if (!race_section_end(d, s)) return end_race_day();
  }

  // The result steps run in the order that race_after.h describes.
  race_history_shift(d);
  race_finishing_order(d);
  race_newest_history(d);
  race_history_analysis_write(d);
  race_meet_record(d);
  race_best_totals(d);
  race_counts(d);
  race_history_last_write(d);
  race_fatigue(d);
  race_seeds(d);
  race_target_places(d);
  if (!race_after_fame(d) || window_gone()) return end_race_day();
  race_comparison_restore(d);
  if (!race_after_logs(d) || window_gone()) return end_race_day();
  if (!race_place_graph(d)) return end_race_day();
  race_entry_ranks(d);
  // Must come before race_done is set, as race_desc requires.
  if (d.live_view_start) d.live_view_start();
  race_done = 1;
  return true;
}

void race_day_run(const race_desc& d) {
  // When race_done is already 1, the simulation is skipped and only the view runs.
  if (race_done != 1 && !race_day_simulate(d)) return;
  if (vacation_active == 1) return;
  if (d.live_view) d.live_view();
}

void race_ekiden01_run() { race_day_run(ekiden01_desc()); }
void race_ekiden10_run() { race_day_run(ekiden10_desc()); }
void race_ekiden11_run() { race_day_run(ekiden11_desc()); }

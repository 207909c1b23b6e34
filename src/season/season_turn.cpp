#include "season/season_turn.h"

#include <span>

#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/season_state.h"
#include "season/turn_calls.h"
#include "season/univ_training.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void (*turn_step_observer)(const std::string& step) = nullptr;
bool (*turn_save)() = save_write;
void (*turn_school_year)() = kakutoku_event_run;

namespace {

void note(const std::string& step) {
  if (turn_step_observer) turn_step_observer(step);
}

// ---- the calendar of events -------------------------------------------------------------------

enum class step_kind {
  waits,           // may wait for the player and be left through a header tab
  prediction,      // waits like an entry screen; skipped during the vacation
  runs,            // finishes within the call
  per_prefecture,  // a race run once for each prefecture 0-46
  per_region,      // a race run once for each region 0-10
  camp,            // the camp screen, then the camp training
};

struct turn_step {
  const char* name;
  step_kind kind;
  void (*run)();
  void (*run_area)(int);
};

#define WAITS(f) turn_step{#f, step_kind::waits, f, nullptr}
#define PREDICTION(f) turn_step{#f, step_kind::prediction, f, nullptr}
#define RUNS(f) turn_step{#f, step_kind::runs, f, nullptr}
#define PER_PREFECTURE(f) turn_step{#f, step_kind::per_prefecture, nullptr, f}
#define PER_REGION(f) turn_step{#f, step_kind::per_region, nullptr, f}
#define CAMP(f) turn_step{#f, step_kind::camp, f, nullptr}

const turn_step koukou1500[] = {WAITS(entry_koukou_track1500_screen), RUNS(race_koukou_track1500_run)};
const turn_step koukou5000[] = {WAITS(entry_koukou_track5000_screen), RUNS(race_koukou_track5000_run)};
const turn_step koukou10000[] = {WAITS(entry_koukou_track10000_screen), RUNS(race_koukou_track10000_run)};
const turn_step univ5000[] = {WAITS(entry_track5000_screen), RUNS(race_track5000_run)};
const turn_step univ10000[] = {WAITS(entry_track10000_screen), RUNS(race_track10000_run)};
const turn_step univ_half[] = {WAITS(entry_half_screen), RUNS(race_half_run)};
const turn_step yosen11[] = {WAITS(entry_yosen11_screen), PREDICTION(prediction_yosen11_view), RUNS(race_yosen11_run)};
const turn_step summer_camp[] = {CAMP(camp_run)};
const turn_step ekiden10[] = {WAITS(entry_ekiden10_screen), PREDICTION(prediction_ekiden10_view), RUNS(race_ekiden10_run)};
const turn_step yosen01[] = {WAITS(entry_yosen01_screen), PREDICTION(prediction_yosen01_view), RUNS(race_yosen01_run)};
const turn_step yosenkoukou[] = {WAITS(entry_yosenkoukou_screen), PER_PREFECTURE(race_yosenkoukou_run)};
const turn_step ekiden11[] = {WAITS(entry_ekiden11_screen), PREDICTION(prediction_ekiden11_view), RUNS(race_ekiden11_run)};
const turn_step tikutaikai[] = {WAITS(entry_tikutaikai_screen), PER_REGION(race_tikutaikai_run)};
const turn_step ekidenkoukou[] = {WAITS(entry_ekidenkoukou_screen), RUNS(race_ekidenkoukou_run)};
const turn_step ekiden01[] = {WAITS(entry_ekiden01_screen), PREDICTION(prediction_ekiden01_view), RUNS(race_ekiden01_run)};
const turn_step year_end[] = {RUNS(finance_year_end)};
const turn_step half03[] = {WAITS(entry_half03_screen), RUNS(race_half03_run)};
const turn_step ekidenima[] = {WAITS(entry_ekidenima_screen), RUNS(race_ekidenima_run)};

using turn_event = std::span<const turn_step>;

// A date with events. On a date with two events the first (the once event) runs only while
// turn_event_done is 0. 12月上旬, 12月中旬, 1月下旬 and 3月下旬 have none; the school-year change
// of 3月下旬 is a step of the turn itself.
struct calendar_date {
  int month, day;
  turn_event once;
  turn_event main;
};

const calendar_date calendar[] = {
    {4, 5, {}, koukou1500},         {4, 15, {}, koukou5000},          {4, 25, {}, koukou10000},
    {5, 5, {}, univ5000},           {5, 15, {}, univ10000},           {5, 25, {}, univ_half},
    {6, 5, {}, koukou1500},         {6, 15, {}, yosen11},             {6, 25, {}, koukou5000},
    {7, 5, {}, univ5000},           {7, 15, {}, univ10000},           {7, 25, univ_half, koukou1500},
    {8, 5, summer_camp, koukou5000}, {8, 15, {}, univ_half},          {8, 25, {}, univ10000},
    {9, 5, {}, univ5000},           {9, 15, {}, koukou10000},         {9, 25, {}, koukou5000},
    {10, 5, {}, ekiden10},          {10, 15, {}, yosen01},            {10, 25, univ10000, yosenkoukou},
    {11, 5, {}, ekiden11},          {11, 15, univ_half, koukou5000},  {11, 25, univ10000, tikutaikai},
    {12, 25, {}, ekidenkoukou},
    {1, 5, {}, ekiden01},           {1, 15, {}, year_end},
    {2, 5, {}, koukou1500},         {2, 15, {}, koukou5000},          {2, 25, {}, koukou10000},
    {3, 5, {}, half03},             {3, 15, {}, ekidenima},
};

// The summer camp's training: every runner sent to the camp trains once per camp day of his
// university, which pays 1 per runner and day.
void camp_training() {
  for (int r = 0; r < univ_runner_count; ++r) {
    const univ_runner& runner = univ_runner_table[r];
    if (runner.camp_entry != 1 || runner.injury == 1) continue;
    if (runner.univ < 0 || runner.univ >= univ_count) continue;
    univ_team& team = univ_table[runner.univ];
    for (int day = 0; day < team.camp_days; ++day) {
      univ_runner_train_turn(r);
      team.funds -= 1;
    }
  }
}

bool window_gone() { return game_mode == 1 || game_mode == -1; }

// The writer's failures met before this turn.
uint64_t failures_before_turn = 0;

// A write of the game failed this turn: the turn stops after the race or step that was running,
// as when the player leaves through a header tab (the races run are marked done and are not run
// again), and the main loop tells the player (unless the player was asked already, when the game
// needed the file).
bool writes_failed() { return writer_failure().has_value() || writer_failures_met() != failures_before_turn; }

// Runs the steps of one event. False when the turn has to return at once: the player left a
// screen through a header tab (game_mode 10), or the window went away (game_mode 1).
bool run_event(turn_event event) {
  for (const turn_step& s : event) {
    bool waited = false;
    switch (s.kind) {
      case step_kind::prediction:
        if (vacation_active == 1) continue;
        [[fallthrough]];
      case step_kind::waits:
        note(s.name);
        s.run();
        waited = true;
        break;
      case step_kind::runs:
        note(s.name);
        s.run();
        break;
      case step_kind::per_prefecture:
      case step_kind::per_region: {
        int areas = s.kind == step_kind::per_prefecture ? todoufuken_count : tiku_count;
        // A fatal stop in one area's race ends the loop: the rest would only meet it again.
        for (int a = 0; a < areas && !window_gone() && !writes_failed(); ++a) {
          note(std::string(s.name) + "(" + std::to_string(a) + ")");
          s.run_area(a);
        }
        break;
      }
      case step_kind::camp:
        note(s.name);
        s.run();
        waited = true;
        if (game_mode != 10 && !window_gone()) camp_training();
        break;
    }
    if (window_gone()) {
      game_mode = 1;
      return false;
    }
    if (waited && game_mode == 10) return false;
    if (writes_failed()) {
      game_mode = 10;
      return false;
    }
  }
  return true;
}

// The events of the current date; false when the turn has to return at once.
bool run_calendar() {
  for (const calendar_date& d : calendar) {
    if (d.month != cur_month || d.day != cur_day) continue;
    if (!d.once.empty() && turn_event_done == 0) {
      if (!run_event(d.once)) return false;
      turn_event_done = 1;
      race_done = 0;
      entry_screen_active = 0;
    }
    return run_event(d.main);
  }
  return true;
}

void call(void (*f)(), const char* name) {
  note(name);
  f();
}
#define CALL(f) call(f, #f)

void show_notice(const char* text) {
  clear_draw_screen();
  draw_string_to_handle(240, 372, text, text_grey(), font_main);
  screen_flip();
}

void vacation_end_notice() {
  clear_draw_screen();
  draw_string_to_handle(140, 200, "ルンルン休暇から復帰しました！", text_grey(), font_main);
  draw_string_to_handle(140, 240, "Hit Any Key", text_grey(), font_main);
  screen_flip();
  wait_key();
}

void end_of_turn_flags() {
  race_done = 0;
  for (int32_t& f : race_done_todoufuken) f = 0;
  for (int32_t& f : race_done_tiku) f = 0;
  entry_screen_active = 0;
  train_together_done = 0;
  recruit_done = 0;
  turn_event_done = 0;
  for (univ_team& u : univ_table)
    if (u.meisei > meisei_cap) u.meisei = meisei_cap;
  for (koukou_team& k : koukou_school_table)
    if (k.meisei > meisei_cap) k.meisei = meisei_cap;
}

void turn_banner() {
  draw_box(280, 170, 800, 240, get_color(0, 50, 0), true);
  draw_string_to_handle(300, 180, turn_date_text(cur_year, cur_month, cur_day), text_grey(), font_24);
  bool graduation = cur_month == 3 && cur_day == 25;
  if (graduation)
    draw_string_to_handle(300, 215, "今日は卒業記念に高校３年生と一緒に練習すれば…", text_grey(), font_main);
  screen_flip();
  wait_timer(graduation ? 5000 : 1500);
}

}  // namespace

void season_advance_turn() {
  failures_before_turn = writer_failures_met();
  // 1. The events of the date.
  if (!run_calendar()) return;

  // 2-7. The runners' updates before the date advance.
  if (option_slots[slot::auto_mode] == 1) CALL(auto_practice_and_courting);
  if (cur_month == 3 && cur_day == 25) {
    call(turn_school_year, "kakutoku_event_run");
    if (window_gone()) {
      game_mode = 1;
      return;
    }
  }
  CALL(univ_training_target_resets);
  CALL(univ_runners_training_turn);
  CALL(univ_runners_theoretical_times);
  CALL(koukou_runners_growth_turn);
  if (vacation_active != 1) show_notice("走り込み中です…");

  // 9. The weather of the date just played, then the new date and its weather.
  tenki_log_append();
  season_next_turn_and_tenki();

  // 10-13. The new date.
  bool april = cur_month == 4 && cur_day == 5;
  if (april) {
    CALL(freshman_lists_write);
    if (window_gone()) {
      game_mode = 1;
      return;
    }
  }
  if (vacation_active == 1 && cur_year >= vacation_until_year && cur_month == vacation_until_month) {
    vacation_end_notice();
    vacation_active = 0;
  }
  CALL(runners_condition_injury_fatigue);
  CALL(runner_chronicles_write);
  if (window_gone()) {
    game_mode = 1;
    return;
  }

  // 14-16. The turn is complete. The yearly save comes before the modes are set back, so a game
  // resumed from it carries game_mode 55 and the main loop runs the next turn at once.
  end_of_turn_flags();
  if (cur_year >= 2 && april) {
    note("save_write");
    turn_save();
    if (window_gone()) {
      game_mode = 1;
      return;
    }
  }
  if (vacation_active != 1) current_screen = 3;
  game_mode = 10;

  // 17. The banner of the new date. Outside the vacation the turn's writes are waited for, so a
  // failure among them is told before the player goes on.
  if (vacation_active == 1) return;
  turn_banner();
  wait_for_all_files();
}

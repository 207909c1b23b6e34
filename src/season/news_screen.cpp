#include "season/news_screen.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_action_pages.h"
#include "screens/screen_state.h"
#include "season/calendar.h"
#include "raceinfo/last_race.h"
#include "season/news_pages.h"
#include "season/news_school_summary.h"
#include "season/season_state.h"
#include "season/turn_calls.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"

int32_t ekiden01_result_view;

namespace {

bool valid_koukou_runner(int r) { return r >= 0 && r < koukou_runner_count; }
int school_of(int r) { return valid_koukou_runner(r) ? koukou_runner_table[r].koukou : -1; }
int grade_of(int r) { return valid_koukou_runner(r) ? koukou_runner_table[r].grade : 0; }

constexpr int any_grade_lo = INT32_MIN, any_grade_hi = INT32_MAX;

// The lowest-indexed runner of a school in one of the grades lo..hi, or -1.
int first_runner(int school, int lo = any_grade_lo, int hi = any_grade_hi) {
  for (int r = 0; r < koukou_runner_count; ++r) {
    const koukou_runner& k = koukou_runner_table[r];
    if (k.koukou == school && k.grade >= lo && k.grade <= hi) return r;
  }
  return -1;
}

// Opens the runner screen on a high-school runner of a school (the selection stays when the
// school has no such runner).
void open_runner_screen(int school, int runner) {
  shown_koukou = school;
  if (runner >= 0) sel_koukou_runner = runner;
  runner_view = 0;
  current_screen = 1;
}

// Opens the runner screen on the runner of the player's last such action, or on the candidate
// of a school when there was none.
void open_last_or(int last, int school, int candidate) {
  if (valid_koukou_runner(last))
    open_runner_screen(school_of(last), last);
  else
    open_runner_screen(school, candidate);
}

// The lowest school index that is not the player's.
int other_school() { return my_koukou == 0 ? 1 : 0; }

const char* const change_practice[2] = {"一緒に練習する選手を変更するには、",
                                        "一緒に練習したい選手の選手画面で「一緒に練習」をクリックしてください。"};
const char* const change_courting[3] = {"他校の2年生以下の選手を選択しましょう。", "熱烈勧誘する選手を変更するには、",
                                        "熱烈勧誘したい選手の選手画面で「熱烈勧誘」をクリックしてください。"};

// Steps a view variable: ↑ down by one, ↓ up by one, wrapping over 0..largest.
void step_view(int32_t& view, int largest, int step) {
  view += step;
  if (view < 0) view = largest;
  if (view > largest) view = 0;
}

// A frame of the screen; when the player's relay result could not be read for it, the failure
// is shown until a key and the page is drawn again without the result.
void news_screen_show() {
  news_screen_draw();
  const std::optional<std::string> failed = news_own_race_failure_take();
  if (!failed || game_mode == 1) return;
  last_race_failure_page(*failed);
  news_screen_draw();
  news_own_race_failure_take();  // the same failure, already shown
}

}  // namespace

void news_screen_draw() {
  clear_draw_screen();
  header_date_draw();
  header_bar_draw(3);
  if (!news_page_draw()) {  // the window went while the page was read: no frame
    game_mode = 1;
    return;
  }
  draw_line(0, 705, 1024, 705, get_color(100, 100, 100));
  screen_flip();
}

void advance_reminder() {
  const bool no_recruit = option_slots[slot::no_recruit] == 1;
  const bool no_practice = option_slots[slot::no_train_together] == 1;
  if (option_slots[slot::auto_mode] != 1) {
    if (recruit_done == 0 && !no_recruit) {
      action_result_box("他の高校の2年生以下を熱烈勧誘しましょう！", 160);
      open_last_or(recruit_history[0], other_school(), first_runner(other_school(), 1, 2));
      return;
    }
    if (train_together_done == 0 && !no_practice) {
      action_result_box("自分の高校の選手と一緒に練習しましょう！", 160);
      open_last_or(train_together_history[0], my_koukou, first_runner(my_koukou));
      return;
    }
  } else {
    const int practice = option_slots[slot::train_together_target];
    const int courting = option_slots[slot::recruit_target];
    if (!no_practice && school_of(practice) != my_koukou) {
      manager_box({"一緒に練習する選手が他校の選手になってしまっています。", "自分の学校の選手を選択しましょう。",
                      change_practice[0], change_practice[1]});
      open_runner_screen(my_koukou, first_runner(my_koukou));
      return;
    }
    if (!no_practice && cur_month == 3 && cur_day == 25 && grade_of(practice) < 3 && train_together_done == 0) {
      manager_box({"今日は卒業記念に3年生と一緒に練習しましょう。", "", change_practice[0], change_practice[1]});
      open_runner_screen(my_koukou, first_runner(my_koukou, 3, 3));
      return;
    }
    const bool own_school = !no_recruit && school_of(courting) == my_koukou;
    const bool third_year = !no_recruit && !own_school && grade_of(courting) == 3;
    if (own_school || third_year) {
      manager_box({own_school ? "熱烈勧誘する選手が自分の学校の選手になってしまっています。"
                                 : "熱烈勧誘する選手が3年生になってしまっています。",
                      change_courting[0], change_courting[1], change_courting[2]});
      open_runner_screen(other_school(), first_runner(other_school(), 1, 2));
      return;
    }
  }
  wait_timer(200);
  game_mode = 55;
}

void news_screen() {
  news_screen_show();
  if (game_mode == 1 || !wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  if (game_mode == 1) return;
  for (;;) {
    const header_action header = header_bar_poll(3);
    if (header == header_action::redraw) news_screen_show();
    if (header == header_action::leave) return;
    if (header == header_action::advance) {
      advance_reminder();
      return;
    }
    const page_toggle toggle = news_toggle_of(cur_month, cur_day);
    if (toggle != page_toggle::none) {
      int32_t& view = toggle == page_toggle::meet_view_own ? option_slots[slot::meet_view_own] : ekiden01_result_view;
      const int largest = toggle == page_toggle::meet_view_own ? 1 : 2;
      if (key_pressed_released(KEY_UP) == 1) {
        step_view(view, largest, -1);
        news_screen_show();
      }
      if (key_pressed_released(KEY_DOWN) == 1) {
        step_view(view, largest, +1);
        news_screen_show();
      }
    }
    sleep_ms(1);
    if (process_message() == -1) {
      game_mode = 1;
      return;
    }
    if (game_mode == 1) return;
  }
}

// The playback loop of a race view: keys and clicks change the view state, the sub-views open
// on request, the clock advances one step per pass and one frame is drawn; the player leaves
// through the confirmation.
#include <algorithm>
#include <optional>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_live_frame.h"
#include "race/race_live_subviews.h"
#include "race/race_live_view.h"
#include "race/race_view_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

bool ctrl_held() { return key_down(KEY_LCONTROL) || key_down(KEY_RCONTROL); }
// A digit key of the main row or the numeric pad, pressed and released.
bool digit_pressed(int main_key, int pad_key) { return key_pressed_released(pad_key) || key_pressed_released(main_key); }

enum class outcome { go_on, leave, closed };

// "本当に..." with its two answers; the screen is not redrawn while waiting.
outcome leave_confirmation() {
  clear_draw_screen();
  draw_string_to_handle(100, 100, "本当にイベントを終了してよろしいですか？", text_grey(), font_main);
  draw_string_to_handle(400, 200, "はい(ENTER)", button_green(), font_main);
  draw_string_to_handle(400, 400, "いいえ", button_green(), font_main);
  screen_flip();
  for (;;) {
    if (left_clicked(400, 200, 496, 216) || key_pressed_released(KEY_RETURN)) return outcome::leave;
    if (left_clicked(400, 400, 528, 416)) return outcome::go_on;
    if (!idle_poll()) return outcome::closed;
  }
}

// Waits for ENTER pressed and released; false when the window went away.
bool wait_enter() {
  while (!key_pressed_released(KEY_RETURN))
    if (!idle_poll()) return false;
  return true;
}

// The fixed point's two prompts: its section, then its 100 m step. A live view keeps the typed
// section when the second prompt is cancelled; a replay keeps all four values as they were.
bool fixed_point_input(const race_live_desc& desc, const race_live_source& src) {
  const int sections = race_live_sections(src);
  clear_draw_screen();
  draw_string_to_handle(200, 150, "表示したい定点が存在する区間を入力してください(例:2区なら2)", text_grey(), font_main);
  draw_format_string_to_handle(200, 170, text_grey(), font_main, "1から%dまでの範囲で入力願います(ESCでキャンセル)", sections);
  const std::optional<int> n = ask_number(200, 200, sections, 1, true);
  if (!n) return game_mode != 1;
  const int section = *n - 1;
  if (!desc.fixed_point_whole) race_view_fixed_section = section;
  const int len = race_live_section_steps(src, section);
  clear_draw_screen();
  draw_string_to_handle(200, 150, "表示したい定点を100m単位で入力してください（例:10.7km地点なら107）", text_grey(), font_main);
  draw_format_string_to_handle(200, 170, text_grey(), font_main, "0から%dまでの範囲で入力願います(ESCでキャンセル)", len);
  const std::optional<int> p = ask_number(200, 200, len, 0, true);
  if (!p) return game_mode != 1;
  race_view_fixed_section = section;
  race_view_fixed_point = *p;
  race_view_fixed_on = 1;
  race_view_fixed_metres = 100.0 * (race_live_steps_before(src, race_view_fixed_section) + (*p >= 1 ? *p : 0));
  return wait_enter();
}

bool step_input() {
  clear_draw_screen();
  draw_string_to_handle(200, 150, "何秒単位で再生するかを0.01秒を1として入力してください（例:0.1秒なら10、1秒なら100）",
                        text_grey(), font_main);
  draw_format_string_to_handle(200, 170, text_grey(), font_main, "1から%dまでの範囲で入力願います(ESCでキャンセル)", 1000);
  const std::optional<int> n = ask_number(200, 200, 1000, 1, true);
  if (!n) return game_mode != 1;
  race_view_step = *n * 0.01;
  return wait_enter();
}

// Keys 2 (forward) and 8 (backward) walk the ring of targets: the places, then the running
// universities in id order. False when the window went away during the search.
bool cycle_target(const race_live_desc& desc, const race_live_source& src, bool forward) {
  // A high-school field's ring holds its own N places and N slots.
  const int last_place = (desc.side ? race_live_field_size(desc, src) : desc.race->field_size) - 1;
  const int slots = race_live_field_of(desc).slots;
  auto in_race = [&](int u) { return race_live_in_race(desc, src, u); };
  auto search = [&](int from, int dir) {  // the next running team from `from`, or -1
    for (int u = from; u >= 0 && u < slots; u += dir) {
      if (process_message() == -1) return -2;
      if (in_race(u)) return u;
    }
    return -1;
  };
  int found;
  if (race_view_cam_place >= 0) {
    if (forward && race_view_cam_place < last_place) {
      ++race_view_cam_place;
      return true;
    }
    if (!forward && race_view_cam_place > 0) {
      --race_view_cam_place;
      return true;
    }
    found = forward ? search(0, 1) : search(slots - 1, -1);
  } else {
    const int t = race_view_cam_team;
    found = forward ? search(t + 1, 1) : search(t - 1, -1);
  }
  if (found == -2) return false;
  if (found >= 0) {
    race_view_cam_place = -1;
    race_view_cam_team = found;
  } else {
    race_view_cam_place = forward ? 0 : last_place;
    race_view_cam_team = -1;
  }
  return true;
}

void move_clock(double seconds) {
  race_view_clock = race_live_clock_moved(race_view_clock, seconds);
  wait_timer(200);
}

// The top-down camera's W/S moves: none with both modifiers.
void topdown_move(int key, double sign) {
  if (!key_down(key)) return;
  const bool shift = shift_held(), ctrl = ctrl_held();
  if (shift && ctrl) return;
  const double amount = shift ? 1000 : ctrl ? 10000 : 100;
  const double dir = race_view_cam_dir == 1 ? 1 : -1;
  race_view_cam_pos += static_cast<float>(sign * dir * amount);
  wait_timer(50);
}

// The clock keys: → and ← a minute, with SHIFT ten minutes, with CTRL an hour (both modifiers
// move both ways in one pass).
void clock_keys() {
  const bool shift = shift_held(), ctrl = ctrl_held();
  if (key_down(KEY_RIGHT) && !shift && !ctrl) move_clock(60);
  if (key_down(KEY_LEFT) && !shift && !ctrl) move_clock(-60);
  if (key_down(KEY_RIGHT) && shift) move_clock(600);
  if (key_down(KEY_LEFT) && shift) move_clock(-600);
  if (key_down(KEY_RIGHT) && ctrl) move_clock(3600);
  if (key_down(KEY_LEFT) && ctrl) move_clock(-3600);
}

// ↑ and ↓ (held) the playback speed, SPACE (pressed) the pause.
void speed_keys() {
  if (key_down(KEY_UP)) {
    race_view_speed = std::min(race_view_speed + 1, 9);
    wait_timer(200);
  }
  if (key_down(KEY_DOWN)) {
    race_view_speed = std::max(race_view_speed - 1, -9);
    wait_timer(200);
  }
  // One switch per press: holding SPACE does not switch it back.
  if (key_struck(KEY_SPACE)) {
    race_view_paused = 1 - race_view_paused;
    wait_timer(200);
  }
}

// A qualifier's view after the leave check: the course page, the clock, speed and pause.
outcome playback_keys(const race_live_desc& desc) {
  if (left_clicked(800, 30, 896, 46)) {
    desc.course_view();
    wait_timer(200);
  }
  clock_keys();
  speed_keys();
  return game_mode == -1 || game_mode == 1 ? outcome::closed : outcome::go_on;
}

// One pass of the input table. go_on, or leave / closed to end the view.
outcome handle_input(const race_live_desc& desc, const race_live_source& src) {
  if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN)) {
    if (!desc.confirm_leave) {
      wait_timer(200);
      return outcome::leave;
    }
    const outcome o = leave_confirmation();
    if (o != outcome::go_on) return o;
  }
  if (desc.qualifier) return playback_keys(desc);
  const bool fixed = race_view_fixed_on == 1;
  if (desc.race->orders && desc.manager_calls && !fixed && (left_clicked(130, 160, 258, 176) || left_clicked(888, 160, 1016, 176)))
    instruction_list_view(race_live_follow_team(desc));
  if (left_clicked(0, 140, 128, 156) || left_clicked(888, 140, 1016, 156)) race_view_panel = 1 - race_view_panel;
  if (key_pressed_released(KEY_P)) race_view_topdown = 1 - race_view_topdown;
  if (key_pressed_released(KEY_A) || key_pressed_released(KEY_D)) race_view_cam_dir = 1 - race_view_cam_dir;
  if (race_view_topdown == 1) {
    if (key_pressed_released(KEY_Z)) {
      race_view_cam_pos = 0;
      race_view_cam_height = 2500;
      race_view_cam_side = 0;
    }
    topdown_move(KEY_W, 1);
    topdown_move(KEY_S, -1);
    if (key_down(KEY_F)) {
      race_view_cam_height = std::min(race_view_cam_height + 100, 9500.0f);
      wait_timer(50);
    }
    if (key_down(KEY_V)) {
      race_view_cam_height = std::max(race_view_cam_height - 100, 0.0f);
      wait_timer(50);
    }
  }
  if (!fixed && key_pressed_released(KEY_G)) {
    const int f = race_live_follow_team(desc);
    place_graph_view(f, desc.side ? 0 : 1, desc.graph_source, race_live_distance_run(desc, src, f));
    wait_timer(200);
  }
  if (key_pressed_released(KEY_B)) {
    (desc.analysis_view ? desc.analysis_view : time_analysis_univ_view)(desc.analysis_race);
    wait_timer(200);
  }
  if (key_pressed_released(KEY_T)) {
    race_view_fixed_on = 0;
    race_view_cam_place = 0;
    race_view_cam_team = -1;
  }
  if (key_pressed_released(KEY_Y)) {
    race_view_fixed_on = 0;
    const int own = race_live_side_of(desc).own_team(desc, src);
    if (own >= 0) {
      race_view_cam_place = -1;
      race_view_cam_team = own;
    } else {  // the player's team is not in the field
      race_view_cam_place = desc.absent_follow >= 0 ? -1 : 0;
      race_view_cam_team = desc.absent_follow;
    }
  }
  if (key_pressed_released(KEY_R)) {
    desc.passage_view();
    wait_timer(200);
  }
  if (key_pressed_released(KEY_E)) {
    desc.entries_view(0);
    wait_timer(200);
  }
  if (left_clicked(800, 30, 896, 46)) {
    desc.course_view();
    wait_timer(200);
  }
  if (!desc.view_title && key_pressed_released(KEY_BACK)) race_view_3d = 1 - race_view_3d;
  clock_keys();
  if (race_view_3d == 1) {
    if (digit_pressed(KEY_5, KEY_NUMPAD5)) race_view_fixed_order = 1 - race_view_fixed_order;
    if (digit_pressed(KEY_9, KEY_NUMPAD9) && !fixed_point_input(desc, src)) return outcome::closed;
    if (digit_pressed(KEY_7, KEY_NUMPAD7)) race_view_fixed_on = 1 - race_view_fixed_on;
    if (digit_pressed(KEY_0, KEY_NUMPAD0)) {
      const bool near = race_view_zoom < 11;
      race_view_zoom = near ? 30 : 10;
      race_view_zoom_ratio = near ? 3 : 1;
    }
    if (race_view_fixed_on == 0 && digit_pressed(KEY_8, KEY_NUMPAD8) && !cycle_target(desc, src, false))
      return outcome::closed;
    if (race_view_fixed_on == 0 && digit_pressed(KEY_2, KEY_NUMPAD2) && !cycle_target(desc, src, true))
      return outcome::closed;
    if (digit_pressed(KEY_4, KEY_NUMPAD4) || digit_pressed(KEY_6, KEY_NUMPAD6)) race_view_cam_flip = 1 - race_view_cam_flip;
  }
  speed_keys();
  if (key_down(KEY_Q) && !step_input()) return outcome::closed;
  return game_mode == -1 || game_mode == 1 ? outcome::closed : outcome::go_on;
}

}  // namespace

void race_live_view_start(const race_live_desc& desc, const race_live_source& src) {
  race_view_start(race_live_side_of(desc).own_team(desc, src));
}

void race_live_loop(const race_live_desc& desc, const race_live_source& src) {
  for (;;) {
    const outcome o = handle_input(desc, src);
    if (o == outcome::leave) return;
    if (o == outcome::closed) {
      game_mode = 1;
      return;
    }
    if (race_view_paused == 0)
      race_view_clock = race_live_clock_advanced(race_view_clock, desc.qualifier ? 1.0 : race_view_step, race_view_speed);
    sleep_ms(1);
    if (process_message() == -1) {
      game_mode = 1;
      return;
    }
    race_live_draw(desc, src);
    if (game_mode == 1) return;
  }
}

void race_live_play(const race_live_desc& desc, const race_live_source& src) {
  race_live_draw(desc, src);
  race_live_draw(desc, src);
  if (game_mode == 1) return;
  race_live_loop(desc, src);
}

void race_live_view_run(const race_live_desc& desc) { race_live_view_run(desc, race_live_current_source()); }

void race_live_view_run(const race_live_desc& desc, const race_live_source& src) {
  if (vacation_active == 1) return;
  race_live_play(desc, src);
}

void race_yosen01_live_draw() { race_live_draw(yosen01_live_desc(), race_live_current_source()); }
void race_yosen01_live_view() {
  if (vacation_active == 1) return;
  const race_live_source src = race_live_current_source();
  race_live_draw(yosen01_live_desc(), src);
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  race_live_loop(yosen01_live_desc(), src);
}
void race_ekiden01_live_draw() { race_live_draw(ekiden01_live_desc(), race_live_current_source()); }
void race_ekiden01_live_view_start() { race_live_view_start(ekiden01_live_desc(), race_live_current_source()); }
void race_ekiden01_live_view() { race_live_view_run(ekiden01_live_desc()); }
void race_ekiden10_live_draw() { race_live_draw(ekiden10_live_desc(), race_live_current_source()); }
void race_ekiden10_live_view_start() { race_live_view_start(ekiden10_live_desc(), race_live_current_source()); }
void race_ekiden10_live_view() { race_live_view_run(ekiden10_live_desc()); }
void race_ekiden11_live_draw() { race_live_draw(ekiden11_live_desc(), race_live_current_source()); }
void race_ekiden11_live_view_start() { race_live_view_start(ekiden11_live_desc(), race_live_current_source()); }
void race_ekiden11_live_view() { race_live_view_run(ekiden11_live_desc()); }

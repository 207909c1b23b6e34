/*
 * Runs the entry step of a high-school relay: a first call per turn prepares the course and places
 * every computer school, then the player's school fills its sections on a screen polled in a loop.
 * entry_screen_active marks the preparation as done, so a call after leaving for another screen
 * resumes at the screen with the choices kept. Each runner's section lives in a per-grade field
 * chosen by the race descriptor. The confirm accepts only when every loaded section holds exactly
 * one runner.
 */
#include "koukou_qualifiers/koukou_entry_screen.h"

#include <algorithm>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "raceinfo/course_intro.h"
#include "screens/screen_state.h"
#include "season/turn_calls.h"
#include "season/univ_runner_list.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

bool school_ok(int c) { return c >= 0 && c < koukou_count; }

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

// The runner's section in this relay (-1 not entered), written through the race's field.
int32_t& entry_of(const race_desc& d, koukou_runner& r) { return (r.*d.koukou->section)[r.grade - 1]; }
// Grade indexes the per-grade entry array, so only grades 1-3 may be read or written through
// entry_of.
bool entry_usable(const koukou_runner& r) { return r.grade >= 1 && r.grade <= 3; }
// Third-year runners cannot run the spring relay.
bool enterable(const race_desc& d, const koukou_runner& r) {
  return entry_usable(r) && !(d.koukou->third_years_last && r.grade == 3);
}

bool player_school_in_field(const race_desc& d) {
  if (!school_ok(my_koukou)) return false;
  // A race without a qualified member admits every school; otherwise the school's flag must equal
  // 1.
  return d.koukou->qualified == nullptr || (koukou_school_table[my_koukou].*d.koukou->qualified) == 1;
}
// The player places his own runners unless vacation_active is 1 or the kantoku_koukou option slot
// is 1; otherwise the computer placement stands.
bool player_enters() { return vacation_active != 1 && option_slots[slot::kantoku_koukou] != 1; }

std::string race_name(const race_desc& d) {
  const int pref = koukou_school_table[my_koukou].todoufuken;
  // An out-of-range prefecture fills the name format with an empty string instead of indexing the
  // table; a region race with an out-of-range region does the same.
  if (pref < 0 || pref >= todoufuken_count) return format_text(d.koukou->entry_race_name, "");
  const int region = todoufuken_table[pref].tiku;
  if (d.koukou->area == koukou_area::prefecture) return format_text(d.koukou->entry_race_name, field_text(todoufuken_table[pref].name).c_str());
  if (d.koukou->area == koukou_area::region && region >= 0 && region < tiku_count)
    return format_text(d.koukou->entry_race_name, field_text(tiku_table[region].name).c_str());
  return format_text(d.koukou->entry_race_name, "");
}

// The sections of the panel: seven, six in the spring relay.
int panel_sections(const race_desc& d) { return d.sections; }

void section_panel_draw(const race_desc& d) {
  for (int s = 0; s < panel_sections(d); ++s) {
    // Sections 0-4 sit on the top row 200 pixels apart and the rest on a second row, so section 6
    // lands at x 210, y 740.
    const int x = s < 5 ? 10 + 200 * s : 10 + 200 * (s - 5);
    const int y = s < 5 ? 700 : 740;
    text(x, y, format_text("%d区", s + 1));
    int shown = 0;
    for (int i = 0; i < koukou_runner_count; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      if (r.koukou != my_koukou || !entry_usable(r) || entry_of(d, r) != s) continue;
      // The first runner in a section is shown by name; any further one covers it with a black box
      // and a multiple-selection notice, which the confirm would also reject.
      if (shown++ == 0) {
        text(x + 40, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
      } else {
        draw_box(x + 40, y, x + 235, y + 16, get_color(0, 0, 0), true);
        text(x + 40, y, "複数選択中");
      }
    }
  }
}

void banner(const race_desc& d) {
  draw_box(280, 170, 800, 270, get_color(0, 50, 0), true);
  text(300, 180, d.koukou->entry_banner, text_grey(), font_24);
  text(300, 215, "次の画面で出場選手を決定してください");
  text(300, 245, "Hit any key or click");
  screen_flip();
  wait_key();
  wait_timer(400);
}

bool between_passes() {
  sleep_ms(1);
  // A nonzero process_message is treated as the window closing: game_mode 1 and false stop the
  // placement.
  if (process_message() == 0) return true;
  game_mode = 1;
  return false;
}

// The preparation of the first call in a turn: the field of the spring relay, the banner, the
// course and the computer placement; the player's school cleared when he enters it himself.
bool prepare(const race_desc& d) {
  if (&d == &ekidenima_desc()) koukou_spring_field_choose();  // the 150 most famous schools
  if (player_enters() && player_school_in_field(d)) banner(d);
  clear_draw_screen();
  text(140, 20, d.koukou->entry_running);
  screen_flip();
  std::string message;
  // A race without its own course code loads by the race code; on failure the message is shown and
  // game_mode 1 ends the step.
  if (!course_load(d.koukou->course_code ? d.koukou->course_code : d.code, &message, koukou_entry_course_texts)) {
    message_page({{100, 100, message}});
    game_mode = 1;
    return false;
  }
  // The clearing below runs after the placement, so the player's runners start as not entered
  // whatever the placement gave them.
  if (!koukou_entry_place(d, between_passes)) return false;
  if (player_enters())
    for (koukou_runner& r : koukou_runner_table)
      if (r.koukou == my_koukou && entry_usable(r)) entry_of(d, r) = -1;
  // This is set only on success, so a failed preparation is tried again on the next call.
  entry_screen_active = 1;
  return true;
}

// Leaves the step for another screen: the turn ends and the choices stay.
void leave(int screen) {
  wait_timer(200);
  current_screen = screen;
  // game_mode 10 ends the turn without resetting entry_screen_active, so the next call skips
  // prepare.
  game_mode = 10;
}

// The section cell of row k held with the left (up) or right (down) button.
bool section_cell_poll(const race_desc& d, int k) {
  const int y = 50 + 30 * k;
  const int runner = list_runner_idx[k];
  if (runner < 0) return false;
  koukou_runner& r = koukou_runner_table[runner];
  if (!enterable(d, r)) return false;
  const int button = mouse_down_in_rect(2, y, 50, y + 16);
  if (button == 0) return false;
  // Through the sections of the loaded course, as the confirm counts them.
  const int last = std::min(static_cast<int>(kukansuu), max_sections) - 1;
  int32_t& s = entry_of(d, r);
  // The left button steps forward and wraps past the last section to -1 (not entered); the right
  // button steps back and wraps -1 to the last. With 7 sections, left on 6 gives -1 and right on
  // -1 gives 6.
  if (button == 1) s = s + 1 > last ? -1 : s + 1;
  else s = s - 1 < -1 ? last : s - 1;
  return true;
}

}  // namespace

int koukou_entry_check(const race_desc& d, int* count) {
  // Only sections of the loaded course, capped at max_sections, are checked.
  for (int s = 0; s < kukansuu && s < max_sections; ++s) {
    int n = 0;
    for (koukou_runner& r : koukou_runner_table)
      if (r.koukou == my_koukou && entry_usable(r) && entry_of(d, r) == s) ++n;
    // Stops at the first section with zero or several runners; e.g. two runners in the third
    // section return 2 with count 2.
    if (n != 1) {
      *count = n;
      return s;
    }
  }
  *count = 1;
  // When every section holds one runner, count is 1 and the result is -1.
  return -1;
}

void koukou_entry_draw(const race_desc& d) {
  clear_draw_screen();
  text(10, 550, format_text("%s高校の出場選手選択画面です", koukou_name(my_koukou).c_str()), text_grey(), font_24);
  text(10, 660, "※「不出場」を左右クリックで区間選択");
  text(0, 0, "MENU", button_green());
  text(50, 0, "選手画面", button_green());
  text(130, 0, "学校画面", button_green());
  text(210, 0, "前回大会", button_green());
  text(290, 0, "記録画面", button_green());
  text(890, 0, "大会へ進む＞＞", button_green());
  text(0, 30, race_name(d));
  text(150, 30, temperature_text());
  text(200, 30, wind_text());
  text(600, 0, "コース紹介", button_green());
  univ_runner_list_headings_draw(true);
  section_panel_draw(d);
  // Rebuilds list_runner_idx on every redraw; the poll loop reads the same list to map rows to
  // runners.
  koukou_runner_list_build(my_koukou);
  for (int k = 0; k < 15; ++k) {
    const int runner = list_runner_idx[k];
    if (runner < 0) continue;
    koukou_runner& r = koukou_runner_table[runner];
    const int y = 50 + 30 * k;
    // Runners who cannot enter this race get no section cell, only their row.
    if (enterable(d, r)) {
      const int s = entry_of(d, r);
      text(2, y, s < 0 ? std::string("不出場") : format_text("%2d区", s + 1), button_green());
    }
    koukou_runner_list_row_draw(runner, y);
  }
  screen_flip();
}

void koukou_entry_screen(const race_desc& d) {
  // Preparation runs once per turn; the entry_screen_active flag it sets sends later calls
  // straight to the screen.
  if (entry_screen_active == 0 && !prepare(d)) return;
  // With no player entry, the computer placement stands and the step returns at once.
  if (!player_enters() || !player_school_in_field(d)) return;
  koukou_entry_draw(d);
  if (!wait_fresh_input()) return;
  while (true) {
    if (left_clicked(0, 0, 32, 16)) return leave(0);
    if (left_clicked(50, 0, 114, 16)) {
      if (sel_koukou_runner >= 0 && sel_koukou_runner < koukou_runner_count)
        shown_koukou = koukou_runner_table[sel_koukou_runner].koukou;
      return leave(1);
    }
    if (left_clicked(130, 0, 194, 16)) return leave(2);
    if (left_clicked(210, 0, 274, 16)) return leave(4);
    if (left_clicked(290, 0, 354, 16)) return leave(5);
    bool confirm = left_clicked(890, 0, 1023, 16);
    // Return counts as a confirm only after it is released, so one press is not read again later.
    // A window close while the key is held sets game_mode -1 and cancels the confirm.
    if (!confirm && !input_ignored() && key_down(KEY_RETURN)) {
      while (key_down(KEY_RETURN))
        if (!idle_poll()) {
          game_mode = -1;
          break;
        }
      confirm = true;
    }
    if (confirm && game_mode != -1) {
      int count = 0;
      const int s = koukou_entry_check(d, &count);
      // Every section holds one runner, so the step returns and the race can go ahead.
      if (s < 0) {
        wait_timer(200);
        return;
      }
      clear_draw_screen();
      // s is 0-based, hence s + 1 for the section shown.
      text(200, 300, format_text("%d区の選手が現在%d名選択されています", s + 1, count));
      text(200, 400, "Hit Any Key");
      screen_flip();
      wait_key();
      koukou_entry_draw(d);
      wait_timer(200);
    }
    if (left_clicked(600, 0, 680, 16)) {
      course_intro_view();
      koukou_entry_draw(d);
      wait_timer(200);
    }
    if (univ_runner_list_sort_poll(true)) {
      koukou_entry_draw(d);
      wait_timer(200);
    }
    for (int k = 0; k < 15; ++k) {
      if (section_cell_poll(d, k)) {
        koukou_entry_draw(d);
        wait_timer(200);
      }
      const int y = 50 + 30 * k;
      // A click on a name opens the runner screen (current_screen 1) with that runner and his
      // school selected, ending the turn like leave().
      if (list_runner_idx[k] >= 0 && left_clicked(70, y, 198, y + 16)) {
        sel_koukou_runner = list_runner_idx[k];
        wait_timer(200);
        current_screen = 1;
        runner_view = 0;
        shown_koukou = koukou_runner_table[sel_koukou_runner].koukou;
        game_mode = 10;
        return;
      }
    }
    // The step ends when idle_poll fails or game_mode is 1; otherwise the loop polls again.
    if (!idle_poll() || game_mode == 1) return;
  }
}

// Per-race draw and screen entry points, each passing its descriptor to the shared code.
void entry_yosenkoukou_draw() { koukou_entry_draw(yosenkoukou_desc()); }
void entry_tikutaikai_draw() { koukou_entry_draw(tikutaikai_desc()); }
void entry_ekidenkoukou_draw() { koukou_entry_draw(ekidenkoukou_desc()); }
void entry_ekidenima_draw() { koukou_entry_draw(ekidenima_desc()); }

void entry_yosenkoukou_screen() { koukou_entry_screen(yosenkoukou_desc()); }
void entry_tikutaikai_screen() { koukou_entry_screen(tikutaikai_desc()); }
void entry_ekidenkoukou_screen() { koukou_entry_screen(ekidenkoukou_desc()); }
void entry_ekidenima_screen() { koukou_entry_screen(ekidenima_desc()); }

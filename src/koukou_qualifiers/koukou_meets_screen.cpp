// The screens of the high-school track meets: the entry screen of the player's school (default
// entries for the whole country, 全て出場 / 全て不出場, the 出場 cells, the sort headings) and
// the result screen (the first eight of the country or the player's starters with ※PB).
#include <algorithm>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "koukou_qualifiers/koukou_meets.h"
#include "platform/platform.h"
#include "raceinfo/course_intro.h"
#include "screens/screen_state.h"
#include "season/univ_runner_list.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/track_meet.h"

namespace {

// The polling loops of the entry screen test this many list rows. own_runner turns away any row
// index that is outside the table or belongs to another school.
constexpr int rows = 15;

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

// Chooses between the two banners and the two names of the meet by today's date.
bool nationwide_today(const koukou_meet_fields& f) { return koukou_meet_nationwide(f, cur_month, cur_day); }

// Bounds-checks i before reading the table, so a -1 or stale list entry is ignored.
bool own_runner(int i) { return i >= 0 && i < koukou_runner_count && koukou_runner_table[i].koukou == my_koukou; }

// Blocks until a key or click, then pauses 400 ms before the entry screen draws.
void banner_show(const koukou_meet_fields& f) {
  draw_box(280, 170, 800, 270, get_color(0, 50, 0), true);
  text(300, 180, f.banner[nationwide_today(f) ? 1 : 0], text_grey(), font_24);
  text(300, 215, "次の画面で出場選手を決定してください");
  text(300, 245, "Hit any key or click");
  screen_flip();
  wait_key();
  wait_timer(400);
}

// Covers every runner in the country, not only the player's school. A runner starts when fatigue
// is at most 15 and injury is not 1, so fatigue 15 starts and fatigue 16 sits out.
void default_entries(const koukou_meet_fields& f) {
  for (koukou_runner& r : koukou_runner_table) r.*f.entry = r.fatigue <= 15 && r.injury != 1 ? 1 : 0;
}

// Backs 全て出場 (value 1) and 全て不出場 (value 0). Other schools keep their defaults.
void own_entries_set(const koukou_meet_fields& f, int value) {
  for (koukou_runner& r : koukou_runner_table)
    if (r.koukou == my_koukou) r.*f.entry = value;
}

void course_page(koukou_meet m) {
  switch (m) {
    case koukou_meet::m5000: course_intro_track5000_view(); return;
    case koukou_meet::m1500: course_intro_track1500_view(); return;
    case koukou_meet::m10000: course_intro_track10000_view(); return;
  }
}

// Leaves for current_screen `screen` (game_mode 10).
void leave_to(int screen) {
  wait_timer(200);
  current_screen = screen;
  game_mode = 10;
}

}  // namespace

// Draws only the player's school. koukou_runner_list_build fills list_runner_idx, and the entry
// loop's click tests read the same order.
void koukou_meet_entry_draw(koukou_meet m) {
  const koukou_meet_fields& f = koukou_meet_fields_of(m);
  clear_draw_screen();
  text(10, 550, koukou_name(my_koukou) + "高校の出場選手選択画面です", text_grey(), font_24);
  const char* links[] = {"MENU", "選手画面", "学校画面", "前回大会", "記録画面"};
  const int link_x[] = {0, 50, 130, 210, 290};
  for (int j = 0; j < 5; ++j) text(link_x[j], 0, links[j], button_green());
  text(890, 0, "大会へ進む＞＞", button_green());
  text(0, 30, f.name[nationwide_today(f) ? 1 : 0]);
  text(150, 30, temperature_text());
  text(200, 30, wind_text());
  text(0, 17, "全て出場", button_green(), font_12);
  text(70, 17, "全て不出場", button_green(), font_12);
  text(600, 0, "コース紹介", button_green());
  univ_runner_list_headings_draw(true);
  const int n = koukou_runner_list_build(my_koukou);
  int entered = 0;
  for (int row = 0; row < n; ++row) {
    const int i = list_runner_idx[row];
    const int y = 50 + 30 * row;
    text(2, y, koukou_runner_table[i].*f.entry == 1 ? "出場" : "不出場", button_green());
    koukou_runner_list_row_draw(i, y);
  }
  // Counted over the whole table rather than the drawn rows, so the total does not depend on how
  // many rows were drawn.
  for (const koukou_runner& r : koukou_runner_table) entered += r.koukou == my_koukou && r.*f.entry == 1 ? 1 : 0;
  text(10, 670, format_text("%d人選択済", entered));
  screen_flip();
}

void koukou_meet_entry_screen(koukou_meet m) {
  const koukou_meet_fields& f = koukou_meet_fields_of(m);
  // With the vacation or the kantoku option on, the defaults are set without the banner and the
  // screen returns at once.
  const bool unattended = vacation_active == 1 || option_slots[slot::kantoku_koukou] == 1;
  // The defaults run only while entry_screen_active is 0, and this sets it to 1. A return to this
  // screen later in the turn therefore keeps the player's toggles.
  if (entry_screen_active == 0) {
    if (!unattended) banner_show(f);
    default_entries(f);
    entry_screen_active = 1;
  }
  if (unattended) return;
  koukou_meet_entry_draw(m);
  if (!wait_fresh_input()) return;
  auto redraw = [m] {
    koukou_meet_entry_draw(m);
    wait_timer(200);
  };
  // Leaves on a header link, 大会へ進む or Return, a runner name, or when course_page or idle_poll ends
  // the window. game_mode -1 breaks out and becomes 1 below.
  while (game_mode != 1) {
    if (header_bar_screen_links()) return;
    if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN) == 1) {
      wait_timer(200);
      return;
    }
    if (game_mode == -1) break;
    if (left_clicked(0, 17, 60, 29)) {
      own_entries_set(f, 1);
      redraw();
    }
    if (left_clicked(70, 17, 130, 29)) {
      own_entries_set(f, 0);
      redraw();
    }
    if (left_clicked(600, 0, 680, 16)) {
      course_page(m);
      if (game_mode == 1) return;
      redraw();
    }
    if (univ_runner_list_sort_poll(true)) redraw();
    for (int row = 0; row < rows; ++row) {
      const int i = list_runner_idx[row];
      const int y = 50 + 30 * row;
      // A press on the 出場 cell flips the entry between 1 and 0, and the redraw's 200 ms pause
      // follows each flip.
      if (own_runner(i) && mouse_down_in_rect(2, y, 50, y + 16) != 0) {
        int32_t& e = koukou_runner_table[i].*f.entry;
        e = e == 1 ? 0 : 1;
        redraw();
      }
    }
    for (int row = 0; row < rows; ++row) {
      const int i = list_runner_idx[row];
      const int y = 50 + 30 * row;
      // Clicking a name opens that runner on screen 1 with view 0. The entries stay as set.
      if (own_runner(i) && left_clicked(70, y, 198, y + 16)) {
        sel_koukou_runner = i;
        runner_view = 0;
        shown_koukou = koukou_runner_table[i].koukou;
        leave_to(1);
        return;
      }
    }
    if (!idle_poll()) return;
  }
  if (game_mode == -1) game_mode = 1;
}

void koukou_meet_results_draw(koukou_meet m) {
  const koukou_meet_fields& f = koukou_meet_fields_of(m);
  const bool nation = nationwide_today(f);
  meet_result_head_draw(f.name[nation ? 1 : 0]);
  const int starters = koukou_meet_starters();
  if (option_slots[slot::meet_view_own] == 1) {
    text(100, 50, "あなたの高校　" + koukou_name(my_koukou) + "の選手の結果");
    int n = 0;
    // p is the overall place among starters, while n numbers only the player's rows. For example,
    // place 37 can be the school's second row.
    for (int p = 0; p < starters; ++p) {
      const int i = koukou_meet_order_at(p);
      const koukou_runner& r = koukou_runner_table[i];
      if (r.koukou != my_koukou) continue;
      // The -1 fillers never equal a slot, so only runners listed with a new best get ※PB.
      const bool pb = std::find(std::begin(koukou_meet_pb_list), std::end(koukou_meet_pb_list), i) !=
                      std::end(koukou_meet_pb_list);
      meet_own_row_draw(n++, p, format_text("%s(%d)", field_text(r.name).c_str(), r.grade), r.meet_time, pb);
    }
  } else {
    // Shows at most the first eight places, fewer when there are fewer starters.
    for (int p = 0; p < 8 && p < starters; ++p) {
      const koukou_runner& r = koukou_runner_table[koukou_meet_order_at(p)];
      meet_top_row_draw(p, format_text("%s(%d) ", field_text(r.name).c_str(), r.grade) + koukou_name(r.koukou),
                        r.meet_time);
    }
  }
  if (nation) text(10, 731, "全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)");
  meet_result_switch_draw("高校");
  screen_flip();
}

void koukou_meet_results_screen(koukou_meet m) {
  // During the vacation the result loop is not entered at all.
  if (vacation_active == 1) return;
  meet_result_loop([m] { koukou_meet_results_draw(m); });
}

// Per-meet entry points that fix the distance and hand off to the shared screens.
void entry_koukou_track5000_screen() { koukou_meet_entry_screen(koukou_meet::m5000); }
void entry_koukou_track1500_screen() { koukou_meet_entry_screen(koukou_meet::m1500); }
void entry_koukou_track10000_screen() { koukou_meet_entry_screen(koukou_meet::m10000); }
void entry_koukou_track5000_draw() { koukou_meet_entry_draw(koukou_meet::m5000); }
void entry_koukou_track1500_draw() { koukou_meet_entry_draw(koukou_meet::m1500); }
void entry_koukou_track10000_draw() { koukou_meet_entry_draw(koukou_meet::m10000); }
void race_koukou_track5000_results_draw() { koukou_meet_results_draw(koukou_meet::m5000); }
void race_koukou_track1500_results_draw() { koukou_meet_results_draw(koukou_meet::m1500); }
void race_koukou_track10000_results_draw() { koukou_meet_results_draw(koukou_meet::m10000); }

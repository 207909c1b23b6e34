/*
 * Draws and polls the left column that the runner and school screens share. It holds a two-item
 * view switch, the high-school list built on the koukou_list helpers, and a two-page university
 * list. Each poll handles at most one click per call. It writes the page, the shown school and,
 * when asked, the selected runner through the caller's references. That is what lets the same code
 * serve both screens' state.
 */
#include "screens/school_lists.h"

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_lists.h"
#include "screens/screen_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "world/koukou_list.h"

namespace {

// The item matching the current state is greyed as plain text, and the others stay green as links.
color_t shown_or_link(bool shown) { return shown ? text_grey() : button_green(); }

// Shows a school and, given a selection, selects its first runner (the selection stays when the
// school has none).
void show_school(int school, int32_t& shown, int32_t* selected, int first) {
  shown = school;
  // A negative first (a school with no runners) or a null selected leaves the selection untouched.
  if (selected && first >= 0) *selected = first;
}

}  // namespace

void view_switch_draw(int view) {
  draw_string_to_handle(0, 50, "高校", shown_or_link(view == 0), font_main);
  draw_string_to_handle(40, 50, "大学", shown_or_link(view == 1), font_main);
}

bool view_switch_poll() {
  for (int view : {0, 1}) {
    // The hit box for view v spans x 40*v to 40*v+32, so 高校 covers 0–32 and 大学 covers 40–72.
    if (!left_clicked(40 * view, 50, 40 * view + 32, 66)) continue;
    // One click sets both views, so switching on one screen also switches the other.
    runner_view = school_view = view;
    return true;
  }
  return false;
}

void koukou_school_list_draw(int page, int shown) {
  koukou_list_draw(page, shown);
  draw_string_to_handle(0, 128, "自分の高校", button_green(), font_main);
  draw_string_to_handle(0, 660, "高校名検索", button_green(), font_main);
}

bool koukou_school_list_poll(int32_t& page, int32_t& shown, int32_t& selected, const school_list_clicks& clicks) {
  // The range check keeps an out-of-range my_koukou from paging. The page is the integer quotient:
  // with koukou_list_rows at 20, school 45 lands on page 2.
  if (left_clicked(0, 128, 80, 144) && my_koukou >= 0 && my_koukou < koukou_count) {
    page = my_koukou / koukou_list_rows;
    show_school(my_koukou, shown, &selected, koukou_first_runner(my_koukou));
    wait_timer(clicks.own_school_pause_ms);
    return true;
  }
  if (koukou_list_page_turn(page)) {
    wait_timer(200);
    return true;
  }
  // A negative row index means no row under the list's y 96 origin was hit.
  if (const int k = koukou_list_row_clicked(page, 96); k >= 0) {
    show_school(k, shown, clicks.row_selects_runner ? &selected : nullptr, koukou_first_runner(k));
    wait_timer(200);
    return true;
  }
  return false;
}

bool koukou_school_search_poll() {
  if (!left_clicked(0, 660, 80, 676)) return false;
  if (!koukou_search_entry()) return false;
  const int r = koukou_runner_search(school_search_text);
  if (r < 0) return false;
  sel_koukou_runner = r;
  runner_view = 0;
  // The runner's school and its page are set here so that screen 1, entered again, shows him
  // inside his list.
  shown_koukou = koukou_runner_table[r].koukou;
  koukou_list_page = shown_koukou / koukou_list_rows;
  current_screen = 1;
  return true;
}

void univ_school_list_draw(int page, int shown) {
  // Pages here are 0 and 1, displayed as 1/2 and 2/2.
  draw_format_string_to_handle(38, 104, text_grey(), font_main, "%d/2", page + 1);
  draw_string_to_handle(0, 104, "前頁", shown_or_link(page == 0), font_main);
  draw_string_to_handle(70, 104, "次頁", shown_or_link(page == 1), font_main);
  for (int k = 0; k < 20; ++k) {
    // Row k of page p is university 20*p+k. Indices past univ_count are skipped, so a short last
    // page has fewer rows.
    const int u = 20 * page + k;
    if (u < 0 || u >= univ_count) continue;
    draw_string_to_handle(0, 128 + 24 * k, field_text(univ_table[u].name), shown_or_link(u == shown), font_main);
  }
}

bool univ_school_list_poll(int32_t& page, int32_t& shown, int32_t* selected) {
  // Each arrow only acts from the other page, so clicks never wrap or leave pages 0 and 1.
  if (left_clicked(0, 104, 32, 120) && page == 1) {
    page = 0;
    wait_timer(200);
    return true;
  }
  if (left_clicked(70, 104, 102, 120) && page == 0) {
    page = 1;
    wait_timer(200);
    return true;
  }
  for (int k = 0; k < 20; ++k) {
    const int u = 20 * page + k;
    if (u < 0 || u >= univ_count || !left_clicked(0, 128 + 24 * k, 96, 144 + 24 * k)) continue;
    show_school(u, shown, selected, univ_first_runner(u));
    wait_timer(200);
    return true;
  }
  return false;
}

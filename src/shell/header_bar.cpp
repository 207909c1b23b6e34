/*
 * Draws the date line and the link bar, and turns a click or ENTER into a header_action. Each
 * entry of header_links holds the current_screen it leads to or one of two negative codes. Polling
 * checks the manager log first, then the other links except the shown screen, then ENTER. Moving
 * to another screen goes through go_to_screen or header_advance.
 */
#include "shell/header_bar.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

constexpr int kantoku_link = -1;
constexpr int advance_link = -2;

struct header_link {
  const char* label;
  int screen;  // current_screen it leads to, or one of the two links above
  int x, x2;   // the link covers x..x2, y 0..16
};

const header_link header_links[] = {
    {"MENU", 0, 0, 32},          {"選手画面", 1, 50, 114},   {"学校画面", 2, 130, 194},
    {"前回大会", 4, 210, 274},   {"記録画面", 5, 290, 354},  {"監督実績", kantoku_link, 730, 794},
    {"ニュース", 3, 810, 874},   {"進む(ENTER)＞＞", advance_link, 890, 1023},
};

bool link_clicked(const header_link& l) { return left_clicked(l.x, 0, l.x2, 16); }

void go_to_screen(int screen) {
  wait_timer(200);
  current_screen = screen;
  // For 選手画面 the shown schools follow the selected runners, each only when its index is in range.
  if (screen == 1) {
    if (sel_univ_runner >= 0 && sel_univ_runner < univ_runner_count)
      shown_univ = univ_runner_table[sel_univ_runner].univ;
    if (sel_koukou_runner >= 0 && sel_koukou_runner < koukou_runner_count)
      shown_koukou = koukou_runner_table[sel_koukou_runner].koukou;
  }
  game_mode = 10;
}

header_action advance_of(int shown) {
  // On the news screen the caller moves the season on itself, so nothing changes here.
  if (shown == 3) return header_action::advance;
  header_advance();
  return header_action::leave;
}

}  // namespace

void header_date_draw() {
  draw_string_to_handle(0, 30, turn_date_text(cur_year, cur_month, cur_day), text_grey(), font_main);
  draw_string_to_handle(128, 30, temperature_text(temperature_class), text_grey(), font_main);
  draw_string_to_handle(180, 30, wind_text(wind_class), text_grey(), font_main);
}

void header_bar_draw(int shown) {
  for (const header_link& l : header_links)
    draw_string_to_handle(l.x, 0, l.label, l.screen == shown ? text_grey() : button_green(), font_main);
}

header_action header_bar_poll(int shown) {
  for (const header_link& l : header_links) {
    // The manager log opens over the current screen, so the poll returns redraw and current_screen
    // stays as it is.
    if (l.screen != kantoku_link || !link_clicked(l)) continue;
    kantokukeireki_view();
    wait_timer(200);
    return header_action::redraw;
  }
  for (const header_link& l : header_links) {
    if (l.screen == kantoku_link || l.screen == shown || !link_clicked(l)) continue;
    if (l.screen == advance_link) return advance_of(shown);
    go_to_screen(l.screen);
    return header_action::leave;
  }
  if (key_pressed_released(KEY_RETURN) == 1) return advance_of(shown);
  return header_action::none;
}

bool header_bar_screen_links() {
  for (const header_link& l : header_links) {
    // Negative codes and the news screen (3) are skipped, which leaves the five screen links.
    if (l.screen < 0 || l.screen == 3 || !link_clicked(l)) continue;
    go_to_screen(l.screen);
    return true;
  }
  return false;
}

void header_advance() {
  wait_timer(200);
  if (entry_screen_active == 1)
    game_mode = 55;
  else
    current_screen = 3;
}

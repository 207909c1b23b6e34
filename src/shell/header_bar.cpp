#include "shell/header_bar.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

struct header_link {
  const char* label;
  int screen;  // current_screen it leads to; -1 for the links the screens handle themselves
  int x, x2;  // the link covers x..x2, y 0..16
};

const header_link header_links[] = {
    {"MENU", 0, 0, 32},        {"選手画面", 1, 50, 114},   {"学校画面", 2, 130, 194},
    {"前回大会", 4, 210, 274}, {"記録画面", 5, 290, 354},  {"監督実績", -1, 730, 794},
    {"ニュース", 3, 810, 874}, {"進む(ENTER)＞＞", -1, 890, 1023},
};

}  // namespace

void header_bar_draw(int shown) {
  for (const header_link& l : header_links)
    draw_string_to_handle(l.x, 0, l.label, l.screen == shown ? text_grey() : button_green(), font_main);
}

bool header_bar_screen_links() {
  for (const header_link& l : header_links) {
    if (l.screen < 0 || l.screen == 3) continue;
    if (click_in_rect(l.x, 0, l.x2, 16) != 1) continue;
    wait_timer(200);
    current_screen = l.screen;
    if (l.screen == 1) {
      if (sel_univ_runner >= 0 && sel_univ_runner < univ_runner_count)
        shown_univ = univ_runner_table[sel_univ_runner].univ;
      if (sel_koukou_runner >= 0 && sel_koukou_runner < koukou_runner_count)
        shown_koukou = koukou_runner_table[sel_koukou_runner].koukou;
    }
    game_mode = 10;
    return true;
  }
  return false;
}

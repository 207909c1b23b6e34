/*
 * Draws one high school's roster page and runs its click loop until 戻る, a runner's name or a
 * closed window. koukou_roster_draw fills list_runner_idx through koukou_runner_list_build, and
 * the view reads that same array to map a clicked row to a runner. A sort change redraws the page
 * so the array and the rows stay in step. Choosing a name hands control to the runner screen
 * through shared globals.
 */
#include "screens/koukou_roster.h"

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "season/univ_runner_list.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void koukou_roster_draw(int koukou) {
  clear_draw_screen();
  // An out-of-range school still gets the headings and rows, only without the title.
  if (koukou >= 0 && koukou < koukou_count)
    draw_string_to_handle(10, 550, field_text(koukou_school_table[koukou].name) + "高校の選手一覧画面です", text_grey(),
                          font_24);
  draw_string_to_handle(0, 18, "戻る", button_green(), font_main);
  univ_runner_list_headings_draw(true);
  const int n = koukou_runner_list_build(koukou);
  for (int r = 0; r < n; ++r) koukou_runner_list_row_draw(list_runner_idx[r], 50 + 30 * r);
  screen_flip();
}

void koukou_roster_view() {
  // Kept in a local because choosing a runner overwrites shown_koukou before returning.
  const int koukou = shown_koukou;
  koukou_roster_draw(koukou);
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  for (;;) {
    if (game_mode == 1) return;
    if (left_clicked(0, 18, 50, 34)) return;
    if (univ_runner_list_sort_poll(true)) {
      koukou_roster_draw(koukou);
      wait_timer(200);
    }
    // Row r's hit box lies over the name drawn at y 50 + 30r. For example, row 2 covers y 110-126.
    for (int r = 0; r < 15; ++r) {
      if (!left_clicked(70, 50 + 30 * r, 198, 66 + 30 * r)) continue;
      const int runner = list_runner_idx[r];
      // A negative index ends the list, so rows below the last runner do nothing.
      if (runner < 0) break;
      sel_koukou_runner = runner;
      wait_timer(200);
      game_mode = 10;
      current_screen = 1;
      runner_view = 0;
      shown_koukou = koukou_runner_table[runner].koukou;
      return;
    }
    if (!idle_poll()) return;
  }
}

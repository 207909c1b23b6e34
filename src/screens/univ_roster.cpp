/*
 * Draws and runs the roster of one university. roster_view draws once, waits for fresh input, then
 * loops roster_pass until it asks to leave, redrawing with a 200 ms pause whenever a sort, a
 * layout switch or a training step changes what is shown. roster_draw fills list_runner_idx
 * through univ_runner_list_build, and roster_pass reads rows back through
 * univ_runner_list_runner_at, so each pass acts on the list as last drawn. While
 * new_game_setup_active is 1, names are grey and clicks on names and training cells are ignored.
 */
#include "screens/univ_roster.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_actions.h"
#include "screens/screen_state.h"
#include "season/univ_runner_list.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

int32_t new_game_setup_active = 0;

void roster_draw(int univ) {
  clear_draw_screen();
  draw_string_to_handle(0, 18, "戻る", button_green(), font_main);
  univ_runner_list_layout_draw();
  univ_runner_list_headings_draw();
  const bool setup = new_game_setup_active == 1;
  // Training cells are green only for the player's own university outside setup; setup greys the
  // names as well.
  const bool own = univ == my_univ && !setup;
  const int n = univ_runner_list_build(univ);
  for (int p = 0; p < n; ++p) {
    const int row = univ_runner_list_row(p);
    // Positions that univ_runner_list_row gives no row for on the current layout are not drawn.
    if (row < 0) continue;
    univ_runner_list_row_draw(list_runner_idx[p], univ_runner_list_row_y(row), setup ? text_grey() : button_green(),
                              own ? button_green() : text_grey());
  }
  screen_flip();
}

namespace {

enum class pass_result { go_on, redraw, leave };

pass_result roster_pass(int univ) {
  if (left_clicked(0, 18, 50, 34)) return pass_result::leave;
  if (univ_runner_list_sort_poll() || univ_runner_list_layout_poll()) return pass_result::redraw;
  if (new_game_setup_active == 1) return pass_result::go_on;
  for (int row = 0; row < univ_runner_list_rows(); ++row) {
    const int runner = univ_runner_list_runner_at(row);
    if (runner < 0) continue;
    const int y = univ_runner_list_row_y(row);
    if (left_clicked(70, y, 198, y + 16)) {
      sel_univ_runner = runner;
      wait_timer(200);
      game_mode = 10;
      current_screen = 1;
      runner_view = 1;
      shown_univ = univ_runner_table[runner].univ;
      return pass_result::leave;
    }
    if (univ != my_univ) continue;
    // Only the player's university's cells step; b is nonzero while a button is held, and b == 1
    // is passed as the left-button flag.
    if (const int b = mouse_down_in_rect(300, y, 330, y + 16); b != 0) {
      training_target_step(univ_runner_table[runner].training_target, univ_runner_tokkun[runner], b == 1);
      return pass_result::redraw;  // held on: the next pass steps it again
    }
  }
  return pass_result::go_on;
}

}  // namespace

void roster_view() {
  // shown_univ is read once; a name click changes it, but the view returns right after.
  const int univ = shown_univ;
  roster_draw(univ);
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  for (;;) {
    if (game_mode == 1) return;
    switch (roster_pass(univ)) {
      case pass_result::leave: return;
      case pass_result::redraw:
        roster_draw(univ);
        wait_timer(200);
        break;
      case pass_result::go_on: break;
    }
    // A false idle_poll ends the view without setting game_mode here; a closed window reported
    // elsewhere is caught by the game_mode check at the top of the next pass.
    if (!idle_poll()) return;
  }
}

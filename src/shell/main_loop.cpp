#include "shell/main_loop.h"

#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/runner_chronicles.h"
#include "shell/menu.h"
#include "shell/game_screens.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "shell/write_failure_page.h"

namespace {

// Shows the value of an unexpected game_mode and waits for a key.
void unexpected_mode_page() {
  clear_draw_screen();
  draw_format_string_to_handle(140, 200, warning_red(), font_main, "エラー: game_main_root内で想定外のmode%d",
                               game_mode);
  draw_string_to_handle(240, 240, "Hit Any Key", text_grey(), font_main);
  screen_flip();
  wait_key();
}

// The writer's prompt while the main loop runs: the game cannot go on without a write held behind
// a failure (a read of its file, or a queue full of them); it goes on once the player has dealt
// with it, and the turn stops after its step.
void write_failure_prompt() { write_failure_resolve(); }

struct failure_prompt_installed {
  failure_prompt_installed() { writer_set_failure_prompt(write_failure_prompt); }
  ~failure_prompt_installed() { writer_set_failure_prompt(nullptr); }
};

// A failure met by the main loop: after the page the game goes on from the news screen.
void write_failure_stop() {
  if (!write_failure_resolve()) return;
  current_screen = 3;
  game_mode = 10;
}

void dispatch_screen() {
  switch (current_screen) {
    case 0: menu_screen(); break;
    case 1: runner_screen(); break;
    case 2: school_screen(); break;
    case 3: news_screen(); break;
    case 4: last_race_screen(); break;
    case 5: records_screen(); break;
    case 999: vacation_banner_frame(); break;
    default: break;  // nothing runs; the pass only sleeps and pumps
  }
}

}  // namespace

void vacation_banner_frame() {
  clear_draw_screen();
  draw_format_string_to_handle(140, 200, text_grey(), font_main, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                               vacation_until_year, vacation_until_month);
  draw_format_string_to_handle(140, 240, text_grey(), font_main, "現在%d年%d月%d日", cur_year, cur_month,
                               cur_day);
  screen_flip();
  vacation_escape_check();  // ESC ends the vacation; one more turn still runs
  game_mode = 55;
}

void game_main_root() {
  if (game_mode == 1) return;
  const failure_prompt_installed prompt;
  for (;;) {
    if (writer_failure()) {
      write_failure_stop();
      if (game_mode == 1) return;
    }
    if (game_mode == 55) {
      season_advance_turn();
    } else if (game_mode == 0) {
      menu_screen();
    } else if (game_mode < 10) {
      unexpected_mode_page();
      game_mode = 1;
      return;
    } else {
      dispatch_screen();
    }
    sleep_ms(1);
    if (process_message() == -1) {
      game_mode = 1;
      return;
    }
    if (game_mode == 1) return;
  }
}

#include "shell/main_loop.h"

#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/runner_chronicles.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/game_screens.h"
#include "shell/page.h"
#include "shell/shell_state.h"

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

// A write of the game failed: the vacation stops, the player is told the file and the reason,
// and the game goes on from the news screen with everything played still in memory, so that it
// can be saved once there is room again. Later writes go ahead again from here.
void write_failure_stop(const write_failure& f) {
  message_page({{100, 100, "ファイルの書き込みに失敗しました。"},
                {120, 140, f.path},
                {120, 170, f.reason},
                {100, 220, "ルンルン休暇を中断しました。ここまでの内容はゲームの中に残っています。"},
                {100, 250, "ディスクの空きを作ってから「終了」でセーブしてください。"},
                {100, 300, "Hit Any Key"}});
  writer_failure_acknowledge();
  vacation_active = 0;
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
  for (;;) {
    if (auto failure = writer_failure()) write_failure_stop(*failure);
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

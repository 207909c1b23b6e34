// Stand-ins for screens and steps that other parts of the game provide. Each shows its name
// and waits for a key, then leaves the state as the player expects after that screen: back to
// the MENU or the news screen. None runs a race or writes a game file.
#include "shell/placeholders.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void placeholder_page(const char* label, const char* name) {
  clear_draw_screen();
  draw_format_string_to_handle(100, 200, text_grey(), font_main, "%s (%s)", label, name);
  draw_string_to_handle(100, 240, "Hit any key", text_grey(), font_main);
  screen_flip();
  wait_key();
}

// placeholder until its screen lands
void last_race_screen() {
  placeholder_page("前回大会", "last_race_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void records_screen() {
  placeholder_page("記録画面", "records_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void graduates_view() { placeholder_page("卒業生表示", "graduates_view"); }
// placeholder until ability editing lands: the runner is left as he was
void koukou_runner_ability_edit_view() { placeholder_page("能力編集", "koukou_runner_ability_edit_view"); }
// placeholder until ability editing lands: the runner is left as he was
void univ_runner_ability_edit_view() { placeholder_page("能力編集", "univ_runner_ability_edit_view"); }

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
void graduates_view() { placeholder_page("卒業生表示", "graduates_view"); }
// placeholder until the high-school race viewers land
void koukou_last_school_gaiyou_view(int, int) { placeholder_page("前回結果概要", "koukou_last_school_gaiyou_view"); }
// placeholder until the high-school race viewers land
void koukou_last_gaiyou_view(int, int) { placeholder_page("全体概要", "koukou_last_gaiyou_view"); }
// placeholder until the high-school race viewers land
void koukou_school_records_view(int, int) { placeholder_page("校内記録", "koukou_school_records_view"); }
// placeholder until the high-school race viewers land
void koukou_meet_records_view(int, int) { placeholder_page("大会記録", "koukou_meet_records_view"); }
// placeholder until ability editing lands: the runner is left as he was
void koukou_runner_ability_edit_view() { placeholder_page("能力編集", "koukou_runner_ability_edit_view"); }
// placeholder until ability editing lands: the runner is left as he was
void univ_runner_ability_edit_view() { placeholder_page("能力編集", "univ_runner_ability_edit_view"); }

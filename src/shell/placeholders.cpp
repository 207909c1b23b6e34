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

// placeholders until the university replays land
void last_half03_screen(int) { placeholder_page("前回学生ハーフ", "last_half03_screen"); }
void last_ekiden10_screen(int) { placeholder_page("前回10月駅伝", "last_ekiden10_screen"); }
void last_yosen11_screen(int) { placeholder_page("前回11月駅伝予選", "last_yosen11_screen"); }
void last_ekiden11_screen(int) { placeholder_page("前回11月駅伝", "last_ekiden11_screen"); }
void last_yosen01_screen(int) { placeholder_page("前回正月駅伝予選", "last_yosen01_screen"); }
void last_ekiden01_screen(int) { placeholder_page("前回正月駅伝", "last_ekiden01_screen"); }
// placeholders until the high-school replays land
void last_yosenkoukou_screen(int prefecture) {
  placeholder_page(format_text("前回高校駅伝都道府県予選 %d", prefecture).c_str(), "last_yosenkoukou_screen");
}
void last_tikutaikai_screen(int region) {
  placeholder_page(format_text("前回高校駅伝地区大会 %d", region).c_str(), "last_tikutaikai_screen");
}
void last_ekidenkoukou_screen() { placeholder_page("前回全国高校駅伝", "last_ekidenkoukou_screen"); }
void last_ekidenima_screen() { placeholder_page("前回春の高校居間駅伝", "last_ekidenima_screen"); }
// placeholder until the high-school time analysis lands
void time_analysis_koukou_view(int kind, int area) {
  placeholder_page(format_text("高校駅伝区間分析 %d %d", kind, area).c_str(), "time_analysis_koukou_view");
}

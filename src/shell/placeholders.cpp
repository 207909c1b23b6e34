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

// 過去天候確認: the weather of any past turn, from the weather log the turns append to.
#include <optional>
#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "shell/info_pages.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// Looks for the date in the weather log (a missing log shows no record). False when the window
// went away.
bool tenki_search(int year, int month, int day, std::optional<tenki_record>& found) {
  clear_draw_screen();
  draw_string_to_handle(240, 372, "走り込み中です…", text_grey(), font_main);
  screen_flip();
  tenki_record r;
  found = tenki_log_find(year, month, day, &r) ? std::optional(r) : std::nullopt;
  if (process_message() == -1) {
    game_mode = 1;
    return false;
  }
  return true;
}

void tenki_draw(const std::optional<tenki_record>& found) {
  clear_draw_screen();
  draw_string_to_handle(122, 65, "日にち指定", button_green(), font_main);
  draw_string_to_handle(890, 0, "戻る(ENTER)＞＞", button_green(), font_main);
  if (found) {
    draw_format_string_to_handle(0, 30, text_grey(), font_main, "%d年%d月%d日", found->year, found->month,
                                 found->day);
    draw_string_to_handle(128, 30, temperature_text(found->temperature_class), text_grey(), font_main);
    draw_string_to_handle(180, 30, wind_text(found->wind_class), text_grey(), font_main);
  }
  screen_flip();
}

// One prompt of the date request: a grey question at (100, 200) and a number at (100, 230).
// Nothing when the player cancelled or the window went away.
std::optional<int> tenki_prompt(const std::string& question, int max, int min) {
  clear_draw_screen();
  draw_page_texts({{100, 200, question}});
  screen_flip();
  return ask_number(100, 230, max, min, true);
}

// Asks year, month and day; each answer is kept even when a later prompt is cancelled.
void tenki_ask(int& year, int& month, int& day) {
  auto y = tenki_prompt(format_text("何年（1～%d）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", cur_year),
                        cur_year, 1);
  if (!y) return;
  year = *y;
  auto m = tenki_prompt("何月（1～12）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 12, 1);
  if (!m) return;
  month = *m;
  for (;;) {
    auto d = tenki_prompt("何日（5か15か25の）天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 25, 5);
    if (!d) return;
    if (*d == 5 || *d == 15 || *d == 25) {
      day = *d;
      wait_timer(300);
      return;
    }
  }
}

}  // namespace

void tenki_history_view() {
  int year = 0, month = 0, day = 0;
  for (;;) {
    std::optional<tenki_record> found;
    if (!tenki_search(year, month, day, found)) return;
    tenki_draw(found);
    wait_fresh_input();
    for (bool asked = false; !asked;) {
      if (game_mode == 1) return;
      if (click_in_rect(890, 0, 1023, 16) == 1) {
        wait_timer(200);
        return;
      }
      // key_pressed_released ignores the keyboard of an inactive window and waits for the
      // release of a held ENTER.
      if (key_pressed_released(KEY_RETURN) == 1) {
        wait_timer(200);
        return;
      }
      if (click_in_rect(122, 65, 218, 81) == 1) {
        tenki_ask(year, month, day);
        asked = true;
        continue;
      }
      sleep_ms(1);
      if (process_message() == -1) {
        game_mode = 1;
        return;
      }
    }
  }
}

// 監督するしない設定: how much of the management the player does himself. The switches live in
// the option slots, so they travel with the saved game and have no settings file.
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/info_pages.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// One 監督するしない設定 row: the y of its text line, which is also the top of its 変更 button, and the index
// into option_slots that holds its switch.
struct switch_row {
  int y;
  const char* label;
  int slot;
};

constexpr switch_row rows[] = {
    {200, "大学の監督を", slot::kantoku_univ},
    {300, "高校の監督を", slot::kantoku_koukou},
    {400, "一緒に練習を", slot::no_train_together},
    {500, "熱烈勧誘を", slot::no_recruit},
    {600, "付属高校に", slot::kantoku_affiliated},
};

constexpr const char* explanation[] = {
    "高校や大学のチーム運営を自分でするかどうかの設定や、",
    "「一緒に練習」「熱烈勧誘」をするかしないかの設定を行えます。",
    "自分の高校を自分の大学の付属にするかしないかの設定もできます(初期設定は「する」です)。",
    "付属高校にすると優秀な選手は自動的に自分の大学に入学します。",
    "また、自分の大学の名声が増えると、自分の高校の名声も少し増えます。",
    "高校の監督、一緒に練習、熱烈勧誘、付属高校をすべて「しない」にすると、大学の監督だけに専念することになります。",
};

constexpr const char* notes[] = {
    "※監督を「しない」にしても、施設更新や選手獲得イベントは行っていただきます。",
    "※一緒に練習や熱烈勧誘を「しない」と、「する」通常の場合に比べて不利になり、",
    "　コンピュータが運営する他の学校と同じ条件になります。",
    "　(もともとコンピュータの学校は一緒に練習や熱烈勧誘をしない)",
};

void kantoku_settei_draw() {
  clear_draw_screen();
  color_t grey = text_grey(), dim = get_color(100, 100, 100), green = button_green();
  draw_string_to_handle(10, 10, "戻る", green, font_main);
  for (int i = 0; i < 6; ++i) draw_string_to_handle(10, 50 + 20 * i, explanation[i], grey, font_main);
  for (const auto& r : rows) {
    // 0 means する, and any other value lights しない instead, so the bright word always shows the
    // stored state.
    bool off = option_slots[r.slot] != 0;
    draw_string_to_handle(10, r.y, r.label, grey, font_main);
    draw_string_to_handle(150, r.y, "する", off ? dim : grey, font_main);
    draw_string_to_handle(200, r.y, "しない", off ? grey : dim, font_main);
    draw_string_to_handle(300, r.y, "変更", green, font_main);
  }
  for (int i = 0; i < 4; ++i) draw_string_to_handle(0, 680 + 20 * i, notes[i], grey, font_main);
  screen_flip();
}

}  // namespace

// Each toggle ends the inner poll, so the outer loop redraws the page with the new state before it
// listens again.
void kantoku_settei_screen() {
  for (;;) {
    kantoku_settei_draw();
    wait_fresh_input();
    for (bool toggled = false; !toggled;) {
      if (click_in_rect(10, 10, 58, 26) == 1) return;
      for (const auto& r : rows) {
        if (click_in_rect(300, r.y, 348, r.y + 16) == 1) {
          // 0 becomes 1, and 1 or anything above becomes 0 (1 + 1 = 2 > 1 gives 0). Only the first
          // row hit in a pass changes, because of the break.
          int v = option_slots[r.slot] + 1;
          option_slots[r.slot] = v > 1 ? 0 : v;
          toggled = true;
          break;
        }
      }
      if (toggled) break;
      sleep_ms(1);
      if (process_message() == -1) {
        // A closed window ends the program through game_mode 1.
        game_mode = 1;
        return;
      }
    }
  }
}

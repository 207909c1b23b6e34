/*
 * Builds the previous-race menu from two link tables. Race links are gated by date_reached against
 * each race's first_result turn: they are drawn green and clickable from that turn on, and grey
 * before it. Chronicle links are always live. last_race_screen draws the menu, waits for fresh
 * input, then repeats menu_pass, idle_poll and a redraw. menu_pass opens a viewer for a clicked
 * link and reports when the menu must leave. area_picker serves the two high-school races that are
 * shown per prefecture or per region.
 */
#include "screens/last_race_screen.h"

#include <tuple>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/scouting.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/shell_state.h"

namespace {

constexpr int step_ms = 200;

struct race_link {
  const char* text;
  int y;
  int x2;  // the link covers (400, y)-(x2, y + 16)
  // The link is green and clickable only once date_reached(from) holds.
  turn_date from;
  void (*open)();
};

void open_prefecture_qualifier() {
  // A negative index from the picker opens no viewer.
  const int p = area_picker("表示したい都道府県名をクリックしてください", todoufuken_table, todoufuken_count);
  if (p >= 0) last_yosenkoukou_screen(p);
}
void open_region_meet() {
  const int r = area_picker("表示したい地区大会名をクリックしてください", tiku_table, tiku_count);
  if (r >= 0) last_tikutaikai_screen(r);
}

const race_link race_links[] = {
    {"前回学生ハーフ", 80, 528, first_result::half03, [] { last_half03_screen(0); }},
    {"前回10月駅伝", 170, 528, first_result::ekiden10, [] { last_ekiden10_screen(0); }},
    {"前回11月駅伝予選", 200, 528, first_result::yosen11, [] { last_yosen11_screen(0); }},
    {"前回11月駅伝", 230, 528, first_result::ekiden11, [] { last_ekiden11_screen(0); }},
    {"前回正月駅伝予選", 260, 528, first_result::yosen01, [] { last_yosen01_screen(0); }},
    {"前回正月駅伝", 290, 528, first_result::ekiden01, [] { last_ekiden01_screen(0); }},
    {"前回高校駅伝都道府県予選", 350, 608, first_result::yosenkoukou, open_prefecture_qualifier},
    {"前回高校駅伝地区大会", 380, 608, first_result::tikutaikai, open_region_meet},
    {"前回全国高校駅伝", 410, 528, first_result::ekidenkoukou, [] { last_ekidenkoukou_screen(); }},
    {"前回春の高校居間駅伝", 440, 528, first_result::ekidenima, [] { last_ekidenima_screen(); }},
};

struct chronicle_link {
  const char* text;
  int x2, y;
  void (*open)();
};
// In the order the loop tests them.
const chronicle_link chronicle_links[] = {
    {"高校駅伝年表", 912, 410, [] { nenpyou_ekiden_view(0); }},
    {"大学駅伝年表", 912, 170, [] { nenpyou_ekiden_view(1); }},
    {"大学対校戦年表", 928, 600, nenpyou_inkare_view},
};

constexpr int back_to_event_x2 = 160;

// One pass over the links and the bar; true when the menu leaves.
bool menu_pass() {
  // Chronicle links are tested before race links. After a chronicle viewer returns, the pause
  // comes before the game_mode check; for race links the check comes first.
  for (const chronicle_link& c : chronicle_links)
    if (left_clicked(800, c.y, c.x2, c.y + 16)) {
      c.open();
      wait_timer(step_ms);
      if (game_mode == 1) return true;
    }
  for (const race_link& l : race_links) {
    // The date is tested before the click, so a grey link ignores clicks.
    if (!date_reached(l.from) || !left_clicked(400, l.y, l.x2, l.y + 16)) continue;
    l.open();
    if (game_mode == 1) return true;
    wait_timer(step_ms);
  }
  // During the acquisition event, the back link at (0, 0)-(160, 16) replaces the header bar, and
  // header_bar_poll is not called.
  if (kakutoku_event_active == 1) {
    if (left_clicked(0, 0, back_to_event_x2, 16)) {
      wait_timer(step_ms);
      return true;
    }
    return false;
  }
  return header_bar_poll(4) == header_action::leave;
}

}  // namespace

bool date_reached(turn_date d) {
  // Compares year, then month, then day. For example, the date 1/11/5 reaches yosen11 (1/6/25)
  // because month 11 > 6, but 1/6/15 does not, because the day 15 < 25.
  return std::tie(cur_year, cur_month, cur_day) >= std::tie(d.year, d.month, d.day);
}

turn_date univ_race_first_result(int code) {
  // Code 1 and any unlisted code fall through to the 正月駅伝 date.
  switch (code) {
    case 10: return first_result::ekiden10;
    case 111: return first_result::yosen11;
    case 11: return first_result::ekiden11;
    case 101: return first_result::yosen01;
    default: return first_result::ekiden01;
  }
}

turn_date koukou_race_first_result(int type) {
  // Type 1 and any unlisted type give the 全国高校駅伝 date.
  switch (type) {
    case 0: return first_result::yosenkoukou;
    case 2: return first_result::tikutaikai;
    case 3: return first_result::ekidenima;
    default: return first_result::ekidenkoukou;
  }
}

int area_picker(const char* title, const area_rec* areas, int count) {
  constexpr int per_column = 25;
  clear_draw_screen();
  draw_string_to_handle(0, 0, title, text_grey(), font_main);
  // Name i goes in column i / 25 and row i % 25. For example, i 27 lands at (400, 80). The hit
  // test below repeats this formula, so the two loops must stay alike.
  for (int i = 0; i < count; ++i)
    draw_string_to_handle(200 + 200 * (i / per_column), 30 + 25 * (i % per_column), field_text(areas[i].name),
                          button_green(), font_main);
  screen_flip();
  for (;;) {
    for (int i = 0; i < count; ++i) {
      const int x = 200 + 200 * (i / per_column), y = 30 + 25 * (i % per_column);
      // Each hit box is 128 wide and 16 tall, from the name's top-left corner.
      if (left_clicked(x, y, x + 128, y + 16)) return i;
    }
    if (!idle_poll()) return -1;
  }
}

void last_race_screen_draw() {
  clear_draw_screen();
  header_date_draw();
  // The event's back link and the header bar are drawn alternatively, matching menu_pass.
  if (kakutoku_event_active == 1)
    draw_string_to_handle(0, 0, "選手獲得画面に戻る", button_green(), font_main);
  else
    header_bar_draw(4);
  for (const race_link& l : race_links)
    draw_string_to_handle(400, l.y, l.text, date_reached(l.from) ? button_green() : text_grey(), font_main);
  for (const chronicle_link& c : chronicle_links) draw_string_to_handle(800, c.y, c.text, button_green(), font_main);
  screen_flip();
}

void last_race_screen() {
  // A window already closed skips the menu entirely.
  if (game_mode == 1) return;
  last_race_screen_draw();
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  // The menu is drawn again after the wait, and after every pass, so that a viewer that cleared
  // the screen leaves the menu repainted.
  last_race_screen_draw();
  for (;;) {
    if (game_mode == 1) return;
    if (menu_pass()) return;
    if (!idle_poll()) return;
    last_race_screen_draw();
  }
}

/*
 * Runs the year end as the player sees it. finance_year_end calls finance_account_univ for every
 * university in index order and shows each one's notices as it goes. It then releases expired
 * facilities outside the vacation, shows the player's statement, and loops finance_menu_pass until
 * ENTER or 進む. Each menu action opens a dialog that draws over the menu, and finance_menu_draw
 * redraws the whole menu afterwards. game_mode becoming 1 ends every loop and dialog early, and
 * during the vacation the pages are only flashed and the menu is never reached.
 */
#include "season/finance_screen.h"

#include <optional>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/enter_message.h"
#include "season/finance.h"
#include "season/turn_calls.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "world/select_pages.h"

namespace {

constexpr int facility_rows = 12;
// Screen y of facility row k: 100 for row 0 and 430 for row 11. All twelve rows therefore sit
// above the salary button at 500, and each row's purchase and release click boxes share its y.
int row_y(int k) { return 100 + 30 * k; }

std::string my_name() { return field_text(univ_table[my_univ].name); }

void text24(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_24); }
void text16(int x, int y, const std::string& s, color_t c = text_grey()) { draw_string_to_handle(x, y, s, c, font_main); }

// Shows a frame that waits for the player unless the vacation runs: any key, then ENTER. False
// when the window went away (game_mode is then 1).
bool wait_unless_vacation() {
  screen_flip();
  if (vacation_active == 1) return true;  // flashed only; the turn goes on at once
  return wait_key_then_enter();
}

bool notice_page(const year_end_notice& n) {
  clear_draw_screen();
  text24(0, 360, n.line1);
  text24(0, 400, n.line2);
  text16(400, 600, "Hit Enter Key");
  return wait_unless_vacation();
}

bool statement_page(const year_end_statement& s) {
  clear_draw_screen();
  text24(300, 0, my_name() + "長距離部門期末処理");
  // Upkeep and salary are kept as amounts paid and are negated here so that %+ prints them as
  // deductions: an upkeep of 300 shows -300, and a subsidy of 500 shows +500.
  const struct {
    int y;
    const char* label;
    int64_t value;
  } rows[] = {
      {30, "12月末残高", s.balance_before}, {60, "理事会からの補填", s.board_subsidy},
      {90, "OB会からの支援", s.alumni_support}, {120, "その他の支援", s.other_support},
      {150, "維持費", -s.upkeep_paid},        {180, "あなたの年収分", -s.salary_paid},
  };
  for (const auto& r : rows) {
    text24(300, r.y, r.label);
    text24(500, r.y, format_text("%+lld", static_cast<long long>(r.value)));
  }
  text24(300, 240, "現残高");
  // The current balance is read from the table after the accounting rather than summed from the
  // six rows, so it shows whatever finance_account_univ left.
  text24(500, 240, format_text("%d", univ_table[my_univ].funds));
  text16(0, 500, "理事会からの補填とOB会からの支援は直近の正月駅伝の成績によって変わってきます。");
  text16(0, 550, "その他の支援は…どえらいことを成し遂げると…");
  text16(400, 600, "Hit Enter Key");
  if (vacation_active == 1) {
    screen_flip();
    clear_draw_screen();
    text16(400, 600, "走り込み中…");
    screen_flip();
    return false;  // no finance screen during the vacation
  }
  return wait_unless_vacation();
}

// A number typed over the screen shown, confirmed with ENTER released; nothing when cancelled
// (the entry's max + 1 never reaches a table) or the window went away.
std::optional<int> prompt_number(const std::string& prompt, int max, int min) {
  text16(0, 200, prompt);
  screen_flip();
  auto v = ask_number(100, 230, max, min, true);
  if (!v || !wait_enter_release()) return std::nullopt;
  return v;
}

void beg_dialog(beg_source from) {
  const int32_t allowance = finance_allowance(from);
  // An allowance of zero or less shows the refusal and asks nothing. Otherwise the prompt's range
  // is 1 .. allowance, so finance_beg only ever receives an amount inside the range it accepts.
  if (allowance <= 0) {
    text16(0, 200, from == beg_source::board ? "理事会は資金繰りが厳しいとのことです。Hit Enter Key"
                                             : "OB会は資金繰りが厳しいとのことです。Hit Enter Key");
    screen_flip();
    wait_key_then_enter();
    return;
  }
  if (auto v = prompt_number(format_text("いくらおねだりしますか？。（1～%d）（ESCキーでキャンセル）", allowance), allowance, 1))
    finance_beg(from, *v);
}

void salary_dialog() {
  univ_team& t = univ_table[my_univ];
  // The salary is replaced only on a confirmed entry; -5000 to 1000000 is the range handed to
  // ask_number.
  if (auto v = prompt_number(
          format_text("現在の年収は%d万円ですが、何万円にしますか？。（-5000～1000000）（ESCキーでキャンセル）", t.salary),
          1000000, -5000))
    t.salary = *v;
}

// The head of both facility pages: the back link, the balance, the name, the description and
// the three effects.
void facility_page_head(const shisetsu_record& rec) {
  clear_draw_screen();
  text16(0, 0, "戻る", button_green());
  text16(300, 0, format_text("%sの資金残高 %d", my_name().c_str(), univ_table[my_univ].funds));
  text16(0, 50, field_text(rec.name));
  for (int i = 0; i < 3; ++i)
    draw_string_to_handle(0, 80 + 20 * i, field_text(rec.description[i]), text_grey(), font_12);
  text16(0, 150, format_text("育成効果 %d", rec.training_effect));
  text16(0, 180, format_text("スカウト効果 %d", rec.scout_effect));
  text16(0, 210, format_text("疲労回復効果 %d", rec.recovery_effect));
}

// The poll of a facility page: false after 戻る (or when the window went away), true after a
// click on the page's button at (400, 600). An owned facility's purchase page offers no button
// and waits for 戻る alone.
bool facility_page_poll(bool button) {
  // When wait_fresh_input fails, game_mode is set to 1 and the page is left just as after 戻る.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return false;
  }
  for (;;) {
    if (game_mode == 1) return false;
    if (left_clicked(0, 0, 50, 16)) {
      wait_timer(200);
      return false;
    }
    if (button && left_clicked(400, 600, 480, 616)) return true;
    if (!idle_poll()) return false;
  }
}

// The finance screen's poll: false when it is to be left.
bool finance_menu_pass() {
  if (game_mode == 1) return false;
  // ENTER or a click on 進む at (890, 0) leaves the menu. The other actions are tried in order and
  // at most one runs per pass, because the acted flag stops both facility loops once any action
  // has run.
  if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN)) {
    wait_timer(200);
    return false;
  }
  bool acted = false;
  if (left_clicked(500, 30, 692, 46)) {
    beg_dialog(beg_source::board);
    acted = true;
  } else if (left_clicked(750, 30, 942, 46)) {
    beg_dialog(beg_source::alumni);
    acted = true;
  } else if (left_clicked(0, 500, 80, 516)) {
    salary_dialog();
    acted = true;
  }
  for (int k = 0; !acted && k < facility_rows; ++k)
    if (left_clicked(0, row_y(k), 480, row_y(k) + 16)) {
      facility_purchase_dialog(k);
      acted = true;
    }
  for (int k = 0; !acted && k < facility_rows; ++k)
    if (shisetsu_table[k].owned[my_univ] == 1 && left_clicked(700, row_y(k), 796, row_y(k) + 16)) {
      facility_release_dialog(k);
      acted = true;
    }
  // After any dialog its drawing is replaced by a fresh menu, which also shows any balance or
  // ownership the action changed. A window lost inside the dialog leaves the menu instead.
  if (acted) {
    if (game_mode == 1) return false;
    finance_menu_draw();
    wait_timer(200);
    return true;
  }
  return idle_poll();
}

}  // namespace

void finance_menu_draw() {
  clear_draw_screen();
  const univ_team& t = univ_table[my_univ];
  text16(890, 0, "進む(ENTER)＞＞", button_green());
  text16(0, 30, format_text("%sの資金残高 %d", my_name().c_str(), t.funds));
  text16(500, 30, "理事会におねだりをする", button_green());
  text16(750, 30, "OB会におねだりをする", button_green());
  for (int k = 0; k < facility_rows; ++k) {
    const shisetsu_record& rec = shisetsu_table[k];
    const int y = row_y(k);
    text16(0, y, format_text("%s(価格%d 年維持費%d)", field_text(rec.name).c_str(), rec.price, rec.upkeep), button_green());
    // Unowned rows show only the purchase link; owned rows add the years left and the release
    // button at x 700.
    if (rec.owned[my_univ] != 1) continue;
    text16(500, y, format_text("保有中(あと%lld年)", static_cast<long long>(facility_years_left(my_univ, k))));
    text16(700, y, "手放す", button_green());
  }
  text16(0, 500, "年収変更", button_green());
  screen_flip();
}

void facility_purchase_dialog(int k) {
  if (k < 0 || k >= facility_rows || my_univ < 0 || my_univ >= univ_count) return;
  const shisetsu_record& rec = shisetsu_table[k];
  facility_page_head(rec);
  text16(0, 240, format_text("販売価格 %d", rec.price));
  text16(0, 270, format_text("年維持費 %d", rec.upkeep));
  text16(0, 300, format_text("有効年数 %d", rec.valid_years));
  const bool owned = rec.owned[my_univ] == 1;
  if (owned) {
    text16(400, 600, "すでに保有しています。");
    text16(0, 630, "寮や特待生制度は別のを選ぶことで削除されます。");
  } else {
    text16(400, 600, "購入する", button_green());
  }
  screen_flip();
  if (!facility_page_poll(!owned)) return;
  // The balance is read before facility_buy so that the shortage message shows the amount the
  // price was compared with. The other purchase results get no page of their own.
  const int32_t funds = univ_table[my_univ].funds;
  if (facility_buy(my_univ, k) == purchase_result::short_of_funds) {
    clear_draw_screen();
    text16(200, 200, "資金残高不足です。");
    text16(200, 300, format_text("資金残高%dに対して%d必要です。", funds, rec.price));
    text16(200, 400, "Hit Enter Key");
    screen_flip();
    wait_key_then_enter();
    return;
  }
  wait_timer(200);
}

void facility_release_dialog(int k) {
  if (k < 0 || k >= facility_rows || my_univ < 0 || my_univ >= univ_count) return;
  const shisetsu_record& rec = shisetsu_table[k];
  facility_page_head(rec);
  text16(0, 270, format_text("年維持費 %d", rec.upkeep));
  text16(0, 300, format_text("残年数 %lld", static_cast<long long>(facility_years_left(my_univ, k))));
  text16(200, 400, "全く資金は戻ってきませんが、それでもよいですか？");
  text16(400, 600, "手放す", button_green());
  screen_flip();
  // Only a click on 手放す releases the facility; 戻る or a lost window returns with it still owned.
  if (!facility_page_poll(true)) return;
  facility_release(my_univ, k);
  wait_timer(200);
}

void finance_year_end() {
  if (my_univ < 0 || my_univ >= univ_count) return;
  year_end_statement mine;
  // Every university is accounted, not only the player's. Each one's notices are shown as soon as
  // its accounting is done, and a lost window stops the remaining universities' accounts as well.
  for (int u = 0; u < univ_count; ++u) {
    std::vector<year_end_notice> notices;
    const year_end_statement s = finance_account_univ(u, notices);
    if (u == my_univ) mine = s;
    for (const year_end_notice& n : notices)
      if (!notice_page(n)) return;
  }
  // The expired facilities are released before the statement and the menu, so the menu's 保有中 rows
  // no longer list them.
  if (vacation_active != 1) finance_release_expired();
  if (!statement_page(mine)) return;

  finance_menu_draw();
  // As in facility_page_poll, a failed wait_fresh_input counts as the window gone.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  while (finance_menu_pass()) {
  }
}

/*
 * Runs the player's side of the summer camp. camp_run asks for the camp days once per set-up,
 * guarded by entry_screen_active, and calls camp_setup. It then shows the participant list and
 * loops camp_list_pass until a pass leaves. Each pass checks the header links and 大会へ進む or ENTER,
 * which go through confirm_camp's injury and funds checks and a yes/no question. It then checks
 * the all-in and all-out buttons, sorting, per-row entry toggles and names, and the layout switch.
 * Drawing refills list_runner_idx, which the row polls read back, so the list must be drawn before
 * a pass.
 */
#include "season/camp_screen.h"

#include <algorithm>
#include <optional>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "season/camp.h"
#include "season/turn_calls.h"
#include "season/univ_runner_list.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "world/select_pages.h"

namespace {

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

void runner_row(int runner, int y) {
  text(2, y, univ_runner_table[runner].camp_entry == 1 ? "参加" : "不参加", button_green());
  univ_runner_list_row_draw(runner, y, button_green(), text_grey(), 336);
}

// The days prompt: the number typed (0 .. the player's maximum), confirmed with ENTER
// released; nothing when the window went away.
std::optional<int> ask_camp_days(const char* question) {
  // The maximum is 40 days when the player's university owns the camp lodge, otherwise 30.
  const int max = camp_max_days(my_univ);
  clear_draw_screen();
  text(0, 200, format_text(question, max));
  text(0, 230, "後ほど参加者を決定しますが、人数×日数分の費用が必要です。");
  text(0, 260, format_text("現在の資金残高は %d です。", univ_table[my_univ].funds));
  screen_flip();
  auto days = ask_number(100, 290, max, 0, false);
  // A closed window during the prompt or during the ENTER release gives nullopt, which callers
  // treat as the window gone.
  if (!days || !wait_enter_release()) return std::nullopt;
  return days;
}

// A refusal that waits for any key.
void refusal(const std::string& line1, const std::string& line2) {
  clear_draw_screen();
  text(200, 200, line1);
  // An empty second line is not drawn, as in the injury refusal.
  if (!line2.empty()) text(0, 300, line2);
  text(200, 400, "Hit Any Key");
  screen_flip();
  wait_key();
}

enum class confirm_answer { accepted, not_yet, window_gone };

// 大会へ進む: the checks, then the question. "いいえ" asks the days again.
confirm_answer confirm_camp() {
  // Injuries are checked before funds, so an injured camper is reported even when funds are also
  // short.
  switch (camp_check_player()) {
    case camp_check::injured:
      refusal("怪我をしている選手は参加できません。", "");
      return confirm_answer::not_yet;
    case camp_check::short_of_funds: {
      const int c = camp_participants(my_univ), days = univ_table[my_univ].camp_days;
      // For example, funds of 500 with 20 campers for 30 days show 20人×30日=600.
      refusal("資金残高不足です。", format_text("資金残高%dに対して%d人×%d日=%lldの費用になっています。", univ_table[my_univ].funds,
                                                 c, days, static_cast<long long>(camp_cost(my_univ))));
      return confirm_answer::not_yet;
    }
    case camp_check::ok:
      break;
  }
  clear_draw_screen();
  text(100, 100,
       format_text("%d人が%d日間の合宿に参加することでよろしいでしょうか？", camp_participants(my_univ),
                   univ_table[my_univ].camp_days));
  text(400, 200, "はい(ENTER)", button_green());
  text(400, 400, "いいえ", button_green());
  screen_flip();
  for (;;) {
    if (left_clicked(400, 200, 496, 216) || key_pressed_released(KEY_RETURN)) return confirm_answer::accepted;
    // いいえ only asks for the days again. The new value replaces camp_days without a new check and
    // the list is redrawn, so the player must press 大会へ進む again, which repeats the checks.
    if (left_clicked(400, 400, 528, 416)) {
      auto days = ask_camp_days("夏合宿の日数を決めてください（0～%d）");
      if (!days) return confirm_answer::window_gone;
      univ_table[my_univ].camp_days = *days;
      return confirm_answer::not_yet;
    }
    if (!idle_poll()) return confirm_answer::window_gone;
  }
}

enum class pass_result { go_on, redraw, leave };

// One pass over the list's buttons.
pass_result camp_list_pass() {
  if (header_bar_screen_links()) return pass_result::leave;
  // Leaves on game_mode 1 or -1, whichever the header bar or an earlier step set.
  if (game_mode == 1 || game_mode == -1) return pass_result::leave;
  if (left_clicked(890, 0, 1023, 16) || key_pressed_released(KEY_RETURN)) {
    switch (confirm_camp()) {
      case confirm_answer::accepted: return pass_result::leave;
      case confirm_answer::window_gone: game_mode = 1; return pass_result::leave;
      case confirm_answer::not_yet: return pass_result::redraw;
    }
  }
  if (left_clicked(0, 17, 60, 29)) {
    camp_entries_set(my_univ, 1);
    return pass_result::redraw;
  }
  if (left_clicked(70, 17, 130, 29)) {
    camp_entries_set(my_univ, 0);
    return pass_result::redraw;
  }
  if (univ_runner_list_sort_poll()) return pass_result::redraw;
  for (int row = 0; row < univ_runner_list_rows(); ++row) {
    const int runner = univ_runner_list_runner_at(row);
    if (runner < 0) continue;
    const int y = univ_runner_list_row_y(row);
    // A held button toggles the entry, redraws at once and pauses 200 ms. It then breaks out of
    // the row loop so the layout switch and idle poll still run this pass; holding the button
    // keeps toggling every 200 ms.
    if (int button = mouse_down_in_rect(2, y, 50, y + 16)) {
      camp_entry_step(runner, button);
      camp_entry_draw();
      wait_timer(200);
      break;  // held on: the next pass steps it again
    }
    if (left_clicked(70, y, 198, y + 16)) {
      univ_runner_list_open_runner(runner);  // the camp resumes with the next 進む
      return pass_result::leave;
    }
  }
  if (univ_runner_list_layout_poll()) return pass_result::redraw;
  if (!idle_poll()) return pass_result::leave;
  return pass_result::go_on;
}

}  // namespace

void camp_entry_draw() {
  clear_draw_screen();
  text(0, 0, "MENU", button_green());
  const char* tabs[] = {"選手画面", "学校画面", "前回大会", "記録画面"};
  for (int i = 0; i < 4; ++i) text(50 + 80 * i, 0, tabs[i], button_green());
  text(890, 0, "大会へ進む＞＞", button_green());
  text(0, 17, "全て参加", button_green(), font_12);
  text(70, 17, "全て不参加", button_green(), font_12);

  univ_runner_list_headings_draw();
  const int n = univ_runner_list_build(my_univ);
  int shown_campers = 0;
  for (int p = 0; p < n; ++p) {
    const int row = univ_runner_list_row(p);
    if (row < 0) continue;
    runner_row(list_runner_idx[p], univ_runner_list_row_y(row));
    // With two pages of 20 rows (entry_list_40 1), the count shown is university-wide through
    // camp_participants. With one page of 40, it is the campers on the rows drawn.
    shown_campers += univ_runner_table[list_runner_idx[p]].camp_entry == 1;
  }
  univ_runner_list_layout_draw();
  if (entry_list_40 == 1) {
    text(10, 670, format_text("%d人選択済", camp_participants(my_univ)));
  } else {
    text(0, 30, format_text("夏合宿参加申込%d人", shown_campers));
  }
  screen_flip();
}

void camp_run() {
  if (my_univ < 0 || my_univ >= univ_count) return;
  // entry_screen_active 0 means the camp has not been set up yet. Coming back after opening a
  // runner skips the prompt and keeps the choices made.
  if (entry_screen_active == 0) {
    int days = camp_max_days(my_univ);
    if (!camp_player_automatic()) {
      auto chosen = ask_camp_days("大学の夏合宿の日数を決めてください（0～%d）");
      if (!chosen) return;  // the window went away
      days = *chosen;
    }
    camp_setup(days);
    entry_screen_active = 1;
  }
  // An automatic player camps for the maximum days with every runner, like the computer
  // universities, and sees no list.
  if (camp_player_automatic()) return;

  camp_entry_draw();
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  // The loop ends only on a leave pass; camp_list_pass itself handles the idle poll and window
  // checks.
  for (;;) {
    switch (camp_list_pass()) {
      case pass_result::leave: return;
      case pass_result::redraw:
        camp_entry_draw();
        wait_timer(200);
        break;
      case pass_result::go_on: break;
    }
  }
}

// The school screen's input loop and the manager's decisions on a school: 名将, taking over
// another school, the uniform colours, renaming, the high-school search and the lists.
#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "screens/runner_action_pages.h"
#include "screens/runner_actions.h"
#include "screens/runner_lists.h"
#include "screens/school_lists.h"
#include "screens/school_screen.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "shell/color_picker.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/game_screens.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/settings_screens.h"
#include "shell/shell_state.h"
#include "shell/uniform_colors.h"
#include "world/koukou_list.h"
#include "world/select_pages.h"

namespace {

// Wait after each handled click or arrow step, as on the runner screen.
constexpr int step_ms = 200;

bool koukou_valid(int k) { return k >= 0 && k < koukou_count; }
bool univ_valid(int u) { return u >= 0 && u < univ_count; }

// The question at (210, 100) with はい at (400, 300) and いいえ at (400, 500): 1, 0, or -1 when the
// window went away.
int confirm_page(const std::string& question) {
  // Loops until one button is clicked; callers treat any result other than 1 as a refusal.
  show_page({{210, 100, question}, {400, 300, "はい", button_green()}, {400, 500, "いいえ", button_green()}});
  for (;;) {
    if (left_clicked(400, 300, 464, 316)) return 1;
    if (left_clicked(400, 500, 464, 516)) return 0;
    if (!idle_poll()) return -1;
  }
}

// ---- 名将 -------------------------------------------------------------------------------------

void meishou_dialogue(int32_t& meishou) {
  // The value goes through a reference, so it serves both the high-school and the university 名将
  // field.
  draw_box(300, 150, 900, 350, get_color(0, 50, 0), true);
  draw_page_texts({{310, 160, "補正値を-50～800の間で入力願います。"},
                   {310, 180, "参考までに、これまでは以下のような名将設定となっていました"},
                   {310, 200, "クズ       -10"},
                   {310, 220, "普通         0"},
                   {310, 240, "少し名将   +10"},
                   {310, 260, "かなり名将 +20"},
                   {310, 280, "ズバリ名将 +30"},
                   {310, 300, "ENTERで確定、ESCでキャンセル"},
                   {310, 320, "＞＞"}});
  screen_flip();
  const auto v = ask_number(350, 320, 800, -50, true);
  // Cancelling, or failing to see Enter released, leaves the value unchanged.
  if (!v) return;
  if (!wait_enter_release()) return;
  meishou = *v;
}

// ---- change of manager ------------------------------------------------------------------------

// Says that the career log could not be written; the change itself stands.
void log_failure(const std::string& error) {
  message_page({{200, 200, "監督実績の書き込みに失敗しました"}, {200, 220, error}, {200, 400, "Hit Any Key"}});
}

void koukou_manager_change() {
  const int s = shown_koukou;
  // Nothing happens for the manager's own school or an invalid index.
  if (s == my_koukou || !koukou_valid(s)) return;
  // Blocked while the entry screen is active.
  if (entry_screen_active == 1) {
    message_page({{250, 200, "高校の場合はエントリー画面の時は監督交代できません"}, {400, 372, "Hit Any Key or click"}});
    wait_timer(300);
    return;
  }
  // With no valid current school, `from` is empty and the question starts at 高校の監督を辞めて.
  const std::string from = koukou_valid(my_koukou) ? field_text(koukou_school_table[my_koukou].name) : "";
  const std::string to = field_text(koukou_school_table[s].name);
  if (confirm_page(from + "高校の監督を辞めて" + to + "高校の監督になりますか？") != 1) return;
  std::string error;
  // A failed log write is only reported; the change of school still happens.
  if (!manager_change_log(from + "高校", to + "高校", &error)) log_failure(error);
  my_koukou = s;
}

void univ_manager_change() {
  const int u = shown_univ;
  if (u == my_univ || !univ_valid(u)) return;
  // The current school's entry must pass univ_entry_check; its lines and wait time come from that
  // check.
  if (const entry_check c = univ_entry_check(); !c.complete) {
    std::vector<page_text> t{{200, 100, "他の学校の監督をする前に今の学校のエントリーを完了させてください"}};
    t.insert(t.end(), c.lines.begin(), c.lines.end());
    t.push_back({200, 400, "Hit Any Key"});
    message_page(t);
    wait_timer(c.wait_ms);
    return;
  }
  const std::string from = univ_valid(my_univ) ? field_text(univ_table[my_univ].name) : "";
  const std::string to = field_text(univ_table[u].name);
  if (confirm_page(from + "大学の監督を辞めて" + to + "大学の監督になりますか？") != 1) return;
  std::string error;
  if (!manager_change_log(from + "大学", to + "大学", &error)) log_failure(error);
  // The change holds from here; the funds question that follows is optional.
  my_univ = u;
  univ_team& team = univ_table[u];
  if (confirm_page(to + format_text("大学の資金残高を変更しますか？　今は %d です", team.funds)) != 1) return;
  show_page({{210, 360, to + format_text("大学の資金残高を変更します　今は %d です", team.funds)},
             {210, 380, "-5000～999999999の間で入力願います(ENTERで確定)"}});
  // Range -5000 to 999999999; cancelling leaves the funds as they were.
  const auto v = ask_number(210, 410, 999999999, -5000, false);
  if (!v) return;
  team.funds = *v;
  wait_enter_release();
}

// ---- uniform colours --------------------------------------------------------------------------

void univ_color_change(bool upper) {
  const int u = shown_univ;
  // Upper or lower picks which three channel arrays receive the chosen colour.
  int32_t* r = upper ? &unicolor_univ_upper_r[u] : &unicolor_univ_lower_r[u];
  int32_t* g = upper ? &unicolor_univ_upper_g[u] : &unicolor_univ_lower_g[u];
  int32_t* b = upper ? &unicolor_univ_upper_b[u] : &unicolor_univ_lower_b[u];
  // The model takes the colour before the file is written, as the player chose it.
  if (color_picker() != 1) return;
  *r = colorpick_r;
  *g = colorpick_g;
  *b = colorpick_b;
  // The shown model is updated first, then the colour file is saved.
  set_uniform_color(univ_runner_model[u], upper ? uniform_material_upper : uniform_material_lower, *r, *g, *b);
  settei_save(settei_file::unicolor);
}

// ---- the views --------------------------------------------------------------------------------

// The i-th runner of the column, or -1.
int column_runner(const runner_column& c, int k) { return k >= 0 && k < c.count ? c.runner[k] : -1; }

// ↑ held: -1, ↓ held: +1, else 0.
int arrow_held() {
  // Unlike the runner screen's arrow_step, ignored input here does not clear the character buffer.
  if (input_ignored()) return 0;
  return key_down(KEY_UP) ? -1 : key_down(KEY_DOWN) ? 1 : 0;
}

// True when the screen leaves.
bool koukou_view_pass() {
  int32_t& s = shown_koukou;
  // Auto-mode controls exist only on the manager's own school.
  if (s == my_koukou && left_clicked(600, 550, 1023, 566)) auto_mode_switch();
  if (s == my_koukou && option_slots[slot::auto_mode] == 1) {
    // Two target lines at y 580 and 610; clicking one with a valid runner opens the runner
    // screen's high-school face on him.
    for (int line = 0; line < 2; ++line) {
      const int y = line == 0 ? 580 : 610;
      const int r = option_slots[line == 0 ? slot::train_together_target : slot::recruit_target];
      if (!left_clicked(610, y, 1023, y + 16) || !koukou_runner_valid(r)) continue;
      sel_koukou_runner = r;
      runner_view = 0;
      shown_koukou = koukou_runner_table[r].koukou;
      current_screen = 1;
      wait_timer(step_ms);
      return true;
    }
  }
  // Uniform pickers: upper at x 300, lower at x 500, each 128 px wide.
  for (bool upper : {true, false}) {
    const int x = upper ? 300 : 500;
    if (left_clicked(x, 708, x + 128, 724)) {
      koukou_uniform_pick(s, upper);
      wait_timer(step_ms);
    }
  }
  if (left_clicked(0, 660, 80, 676) && koukou_search_entry()) {
    if (const int k = koukou_search_first(); k >= 0) {
      s = k;
      // The list page is the school index over the rows per page, e.g. with 20 rows school 45
      // lands on page 2.
      koukou_list_page2 = k / koukou_list_rows;
      // The selection is kept when the found school has no first runner.
      if (const int r = koukou_first_runner(k); r >= 0) sel_koukou_runner = r;
    }
  }
  if (game_mode == 1 || school_race_links_poll()) return true;
  if (left_clicked(150, 600, 358, 616)) {
    koukou_rankings_update();
    wait_timer(step_ms);
  }
  if (left_clicked(0, 70, 160, 86)) {
    koukou_roster_view();
    // The roster view leaves this screen only when it set current_screen 1 or game_mode 1.
    if (current_screen == 1 || game_mode == 1) return true;
  }
  koukou_school_list_poll(koukou_list_page2, s, sel_koukou_runner, school_screen_list);
  if (const int d = arrow_held(); d != 0) {
    // Wraps around: ↑ on school 0 gives koukou_count - 1, and ↓ on the last school gives 0.
    s = (s + d + koukou_count) % koukou_count;
    koukou_list_page2 = s / koukou_list_rows;
    wait_timer(step_ms);
  }
  const runner_column c = koukou_runner_column(s);
  for (int i = 0; i < koukou_column_rows; ++i) {
    if (!left_clicked(890, 128 + 24 * i, 1034, 144 + 24 * i)) continue;
    // Any row click leaves for the runner screen; an empty row keeps the previous selection.
    if (const int r = column_runner(c, i); r >= 0) sel_koukou_runner = r;
    current_screen = 1;
    runner_view = 0;
    wait_timer(step_ms);
    return true;
  }
  if (left_clicked(300, 30, 492, 54)) {
    // A cancelled rename leaves only when the window went away.
    if (!name_dialogue(koukou_school_table[s].name, "高校", "name_koukou.txt")) return game_mode == 1;
    wait_timer(step_ms);
  }
  return false;
}

bool univ_view_pass() {
  int32_t& u = shown_univ;
  if (left_clicked(190, 70, 286, 86)) {
    // Toggles school_screen_page between 0 and 1.
    school_screen_page = 1 - school_screen_page;
    wait_timer(step_ms);
  }
  for (bool upper : {true, false}) {
    const int x = upper ? 300 : 500;
    // The colour buttons exist only on page 1.
    if (school_screen_page == 1 && left_clicked(x, 688, x + 192, 704)) {
      univ_color_change(upper);
      wait_timer(step_ms);
    }
  }
  if (game_mode == 1) return true;
  if (left_clicked(0, 70, 160, 86)) {
    roster_view();
    if (current_screen == 1 || game_mode == 1) return true;
    wait_timer(step_ms);
  }
  if (left_clicked(300, 30, 492, 54)) {
    if (!name_dialogue(univ_table[u].name, "大学", "name_univ.txt")) return game_mode == 1;
    wait_timer(step_ms);
  }
  if (school_race_links_poll()) return true;
  if (const int d = arrow_held(); d != 0) {
    u = (u + d + univ_count) % univ_count;
    // Two list pages: schools 20 and above are on page 1.
    univ_list_page = u >= 20 ? 1 : 0;
    wait_timer(step_ms);
  }
  univ_school_list_poll(univ_list_page, u, nullptr);
  // school_screen_sel stays within 0 and 1.
  if (left_clicked(900, 104, 932, 120) && school_screen_sel > 0) {
    --school_screen_sel;
    wait_timer(step_ms);
  }
  if (left_clicked(970, 104, 1002, 120) && school_screen_sel < 1) {
    ++school_screen_sel;
    wait_timer(step_ms);
  }
  const runner_column c = univ_runner_column(u);
  for (int i = 0; i < univ_column_page_rows; ++i) {
    if (!left_clicked(890, 128 + 24 * i, 1034, 144 + 24 * i)) continue;
    // The row index is offset by the page, so row i of page 1 is column entry i +
    // univ_column_page_rows.
    if (const int r = column_runner(c, i + univ_column_page_rows * school_screen_sel); r >= 0) sel_univ_runner = r;
    current_screen = 1;
    runner_view = 1;
    wait_timer(step_ms);
    return true;
  }
  return false;
}

// One pass over the controls; true when the screen leaves.
bool school_screen_pass() {
  if (left_clicked(943, 30, 1023, 46)) {
    // Shows the chronology of the school in the current view.
    if (school_view == 1)
      nenpyou_univ_view(shown_univ);
    else
      nenpyou_koukou_view(shown_koukou);
    wait_timer(step_ms);
  }
  if (header_bar_poll(2) == header_action::leave) return true;
  if (game_mode == 1) return true;
  view_switch_poll();
  // The 名将 button is read in the high-school view, or on page 0 of the university view.
  const bool meishou_shown = school_view == 0 || school_screen_page == 0;
  if (meishou_shown && left_clicked(510, 84, 606, 100)) {
    meishou_dialogue(school_view == 0 ? koukou_school_table[shown_koukou].meishou : univ_table[shown_univ].meishou);
    if (game_mode == 1) return true;
  }
  // A change of manager goes to the school of the current view.
  if (left_clicked(480, 30, 656, 46)) {
    if (school_view == 0)
      koukou_manager_change();
    else
      univ_manager_change();
    if (game_mode == 1) return true;
  }
  if (school_view == 0) return koukou_view_pass();
  return univ_view_pass();
}

}  // namespace

entry_check univ_entry_check() {
  entry_check c;
  // Outside the entry screen, with the kantoku_univ slot at 1 or without a valid own university, c
  // is returned as built.
  if (entry_screen_active != 1 || option_slots[slot::kantoku_univ] == 1 || !univ_valid(my_univ)) return c;
  const univ_team& team = univ_table[my_univ];
  using field = int32_t(univ_runner::*)[4];
  // Counts the manager's runners in grades 1-4 whose slot for the current grade holds 0; returns
  // -1 when that count equals `wanted`, else the count.
  auto qualifiers = [&](field f, int wanted) {
    int n = 0;
    for (const univ_runner& r : univ_runner_table)
      if (r.univ == my_univ && r.grade >= 1 && r.grade <= 4 && (r.*f)[r.grade - 1] == 0) ++n;
    return n == wanted ? -1 : n;
  };
  // Each section 0 to kukansuu - 1 (clamped to 0-20) must be held by exactly one runner; the first
  // that is not marks the check incomplete and stops, e.g. section 2 held by nobody prints 3区 with
  // 0名.
  auto sections = [&](field f) {
    for (int s = 0; s < std::clamp(kukansuu, 0, 20); ++s) {
      int n = 0;
      for (const univ_runner& r : univ_runner_table)
        if (r.univ == my_univ && r.grade >= 1 && r.grade <= 4 && (r.*f)[r.grade - 1] == s) ++n;
      if (n != 1) {
        c.complete = false;
        c.lines.push_back({200, 300, format_text("%d区の選手が現在%d名選択されています", s + 1, n)});
        return;
      }
    }
  };
  // Each race has its own day: 6/15 (8 runners, unless seeded), 10/5 and 11/5 and 1/5 (sections,
  // if qualified), 10/15 (12 runners, unless seeded, with a 300 ms wait); other days pass.
  const int m = cur_month, d = cur_day;
  if (m == 6 && d == 15 && team.seed_ekiden11 != 1) {
    if (const int n = qualifiers(&univ_runner::yosen11_section, 8); n >= 0) {
      c.complete = false;
      c.lines = {{200, 200, "出場選手は8名にしてください"}, {200, 300, format_text("現在%d名の選手が選択されています", n)}};
    }
  } else if (m == 10 && d == 5 && team.qualified_ekiden10 == 1) {
    sections(&univ_runner::ekiden10_section);
  } else if (m == 10 && d == 15 && team.seed_ekiden01 != 1) {
    if (const int n = qualifiers(&univ_runner::yosen01_section, 12); n >= 0) {
      c.complete = false;
      c.wait_ms = 300;
      c.lines = {{200, 200, "出場選手は12名にしてください(タイム上位10名で計算されますが)"},
                 {200, 300, format_text("現在%d名の選手が選択されています", n)}};
    }
  } else if (m == 11 && d == 5 && team.qualified_ekiden11 == 1) {
    sections(&univ_runner::ekiden11_section);
  } else if (m == 1 && d == 5 && team.qualified_ekiden01 == 1) {
    sections(&univ_runner::ekiden01_section);
  }
  return c;
}

bool manager_change_log(const std::string& from, const std::string& to, std::string* error) {
  // Writes one line under the current date to the career log; the result and the error come back
  // from nenpyou_append_entry.
  return nenpyou_append_entry(kantokukeireki_path(), cur_year, cur_month, cur_day,
                              {from + "の監督を辞任し、" + to + "の監督に就任しました"}, error);
}

void school_screen() {
  // Standings are marked stale before the first draw so the screen shows current figures.
  school_standings_invalidate();
  school_screen_draw();
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  for (;;) {
    if (school_screen_pass()) return;
    if (game_mode == 1) return;
    if (!idle_poll()) return;
    school_screen_draw();
  }
}

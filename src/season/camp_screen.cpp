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

const char* const trait_heads[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

const char* letter(int rank) { return rank_letter_table[std::clamp(rank, 0, 5)]; }
const char* trait_letter(int value) { return letter(ability_rank(value)); }

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

// A sort heading: grey while it is the order in force, else a green link.
void heading(int x, int y, const char* label, int column, int font = font_12) {
  text(x, y, label, entry_sort_column == column ? text_grey() : button_green(), font);
}

// The sort headings and their columns: (x1, y1)-(x2, y2) -> entry_sort_column.
struct sort_rect {
  int x1, y1, x2, y2, column;
};
const sort_rect sort_rects[] = {
    {580, 30, 664, 46, 0}, {670, 30, 754, 46, 1}, {760, 30, 844, 46, 2}, {850, 30, 874, 46, 3},
    {890, 30, 914, 46, 4}, {235, 30, 283, 46, 5}, {147, 17, 183, 32, 6}, {183, 17, 219, 32, 7},
    {536, 30, 572, 46, 8}, {220, 17, 244, 29, 9}, {260, 17, 284, 29, 10},
};

std::string time_text(int seconds) { return format_text("%3d分%02d秒", seconds / 60, seconds % 60); }

// The training cell: the special training's letter, else the target distance.
const char* training_cell(int runner) {
  const int tokkun = univ_runner_tokkun[runner];
  if (tokkun >= 1 && tokkun <= 10) return trait_heads[tokkun - 1];
  const int target = univ_runner_table[runner].training_target;
  return target == 1500 ? "5千" : target == 1565 ? "1万" : "23k";
}

void runner_row(int runner, int y) {
  const univ_runner& r = univ_runner_table[runner];
  const bool recent = entry_show_recent == 1;
  text(2, y, r.camp_entry == 1 ? "参加" : "不参加", button_green());
  text(70, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade), button_green());
  if (settei_souryoku_hyouji == 1) {
    text(190, y, letter(univ_runner_base_power_rank(r)));
    const int i = aptitude_code(r.aptitude_distance) - 1450;
    if (i >= 0 && i < aptitude_table_size) text(202, y, format_text("%2d", aptitude_distance_table[i]));
  } else {
    text(202, y, letter(r.speed));
    text(212, y, letter(r.stamina));
  }
  text(220, y, format_text("%3d", r.fatigue));
  text(260, y, format_text("%3d", r.condition));
  if (r.injury == 1) {
    draw_box(220, y, 299, y + 17, get_color(255, 255, 0), true);
    text(220, y, "怪我", warning_red());
  }
  text(300, y, training_cell(runner));
  const int32_t traits[10] = {r.uphill,         r.downhill,       r.solo,           r.toughness, r.charisma,
                              r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
  for (int j = 0; j < 10; ++j) text(336 + 20 * j, y, trait_letter(traits[j]));
  text(540, y, format_text("%d", r.limit_break));
  text(580, y, time_text(recent ? r.recent_half : r.best_half));
  text(670, y, time_text(recent ? r.recent_10000 : r.best_10000));
  text(760, y, time_text(recent ? r.recent_5000 : r.best_5000));
  text(858, y, trait_letter(r.nebari));
  text(898, y, trait_letter(r.spurt));
}

// The days prompt: the number typed (0 .. the player's maximum), confirmed with ENTER
// released; nothing when the window went away.
std::optional<int> ask_camp_days(const char* question) {
  const int max = camp_max_days(my_univ);
  clear_draw_screen();
  text(0, 200, format_text(question, max));
  text(0, 230, "後ほど参加者を決定しますが、人数×日数分の費用が必要です。");
  text(0, 260, format_text("現在の資金残高は %d です。", univ_table[my_univ].funds));
  screen_flip();
  auto days = ask_number(100, 290, max, 0, false);
  if (!days || !wait_enter_release()) return std::nullopt;
  return days;
}

// A refusal that waits for any key.
void refusal(const std::string& line1, const std::string& line2) {
  clear_draw_screen();
  text(200, 200, line1);
  if (!line2.empty()) text(0, 300, line2);
  text(200, 400, "Hit Any Key");
  screen_flip();
  wait_key();
}

enum class confirm_answer { accepted, not_yet, window_gone };

// 大会へ進む: the checks, then the question. "いいえ" asks the days again.
confirm_answer confirm_camp() {
  switch (camp_check_player()) {
    case camp_check::injured:
      refusal("怪我をしている選手は参加できません。", "");
      return confirm_answer::not_yet;
    case camp_check::short_of_funds: {
      const int c = camp_participants(my_univ), days = univ_table[my_univ].camp_days;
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
  if (left_clicked(380, 15, 444, 30)) {
    entry_show_recent = 0;
    return pass_result::redraw;
  }
  if (left_clicked(530, 15, 594, 30)) {
    entry_show_recent = 1;
    return pass_result::redraw;
  }
  for (const sort_rect& s : sort_rects)
    if (left_clicked(s.x1, s.y1, s.x2, s.y2)) {
      entry_sort_column = s.column;
      return pass_result::redraw;
    }
  for (int j = 0; j < 10; ++j)
    if (left_clicked(336 + 20 * j, 30, 352 + 20 * j, 46)) {
      entry_sort_column = 11 + j;
      return pass_result::redraw;
    }
  for (int row = 0; row < univ_runner_list_rows(); ++row) {
    const int runner = univ_runner_list_runner_at(row);
    if (runner < 0) continue;
    const int y = univ_runner_list_row_y(row);
    if (int button = mouse_down_in_rect(2, y, 50, y + 16)) {
      camp_entry_step(runner, button);
      camp_entry_draw();
      wait_timer(200);
      break;  // held on: the next pass steps it again
    }
    if (left_clicked(70, y, 198, y + 16)) {
      // The runner screen opens from the main loop; the camp resumes with the next 進む.
      sel_univ_runner = runner;
      runner_view = 1;
      shown_univ = univ_runner_table[runner].univ;
      current_screen = 1;
      game_mode = 10;
      wait_timer(200);
      return pass_result::leave;
    }
  }
  if (left_clicked(435, 0, 531, 16)) {
    entry_list_40 = entry_list_40 == 1 ? 0 : 1;
    return pass_result::redraw;
  }
  if (entry_list_40 == 1 && (key_pressed_released(KEY_UP) || key_pressed_released(KEY_DOWN))) {
    entry_list_page = entry_list_page == 1 ? 0 : 1;  // two pages: either key turns to the other
    return pass_result::redraw;
  }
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

  const bool base_power = settei_souryoku_hyouji == 1, recent = entry_show_recent == 1;
  heading(147, 17, base_power ? "走力" : "スピ", 6);
  heading(183, 17, base_power ? "距離" : "スタ", 7);
  heading(220, 17, "疲労", 9);
  heading(260, 17, "調子", 10);
  text(380, 15, "best表示", recent ? button_green() : text_grey(), font_12);
  text(530, 15, "直近表示", recent ? text_grey() : button_green(), font_12);
  for (int j = 0; j < 10; ++j) heading(336 + 20 * j, 30, trait_heads[j], 11 + j, font_main);
  heading(235, 30, "学年順", 5, font_main);
  heading(580, 30, recent ? "直近ハーフ順" : "bestハーフ順", 0);
  heading(670, 30, recent ? "直近1万順" : "best1万順", 1);
  heading(760, 30, recent ? "直近5千順" : "best5千順", 2);
  heading(850, 30, "粘り", 3);
  heading(890, 30, "スパ", 4);
  heading(536, 34, "突破", 8);

  const int rows = univ_runner_list_rows();
  for (int row = 0; row < rows; ++row) {
    const int y = univ_runner_list_row_y(row) - 1;
    if (row % 2 == 0) draw_box(0, y, 1023, y + 16, get_color(0, 50, 0), true);
    draw_box(0, y, 1023, y + 16, get_color(100, 100, 100), false);
  }
  const int n = univ_runner_list_build(my_univ);
  int shown_campers = 0;
  for (int p = 0; p < n; ++p) {
    const int row = univ_runner_list_row(p);
    if (row < 0) continue;
    runner_row(list_runner_idx[p], univ_runner_list_row_y(row));
    shown_campers += univ_runner_table[list_runner_idx[p]].camp_entry == 1;
  }
  if (entry_list_40 == 1) {
    text(435, 0, "40人表示へ", button_green());
    text(700, 0, format_text("↑↓で頁切替 %d頁目", entry_list_page + 1));
    text(10, 670, format_text("%d人選択済", camp_participants(my_univ)));
  } else {
    text(435, 0, "20人表示へ", button_green());
    text(0, 30, format_text("夏合宿参加申込%d人", shown_campers));
  }
  screen_flip();
}

void camp_run() {
  if (my_univ < 0 || my_univ >= univ_count) return;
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
  if (camp_player_automatic()) return;

  camp_entry_draw();
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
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

/*
 * Browses the graduates of one university and one graduation year read from r_dat_path, ten to a
 * page. search_if_needed searches the file only when the university or year has changed or the
 * cache was marked stale, and copies the found records into the shared page arrays. graduates_draw
 * lists the names and the selected graduate's profile only when a full page of ten was found.
 * graduates_view repeats browser_pass, which handles one input per pass and reports whether to
 * stay, redraw or leave. A failed read is shown on a message page and ends the browser.
 */
#include "screens/graduates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/koukou_career.h"
#include "screens/runner_records.h"
#include "screens/school_lists.h"
#include "screens/screen_state.h"
#include "season/graduate_file.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

// Filled row by row by search_if_needed, in step with r_page_univ and r_page_koukou.
int32_t r_page_growth_pattern[10];

namespace {

// Both the number of records asked of the search and the count page_shown requires.
constexpr int page_rows = 10;
// Pause after a step or a leave, so a held key moves about once per 200 ms.
constexpr int step_ms = 200;

// What the page rows hold: the graduates of (univ, year) as found by the latest search.
struct search_state {
  // fresh false forces the next draw to search, whatever univ and year hold.
  bool fresh = false;
  int univ = -1, year = -1;
  int found = 0;  // -1: the file could not be read
};
search_state search;

void search_if_needed() {
  if (search.fresh && search.univ == r_sel_univ && search.year == r_sel_year) return;
  // The waiting text is flipped to the screen before the file is read. Rows past n keep the
  // previous search's contents, and a result of -1 copies nothing.
  clear_draw_screen();
  draw_string_to_handle(240, 372, "走り込み中です…", text_grey(), font_main);
  screen_flip();
  auto rows = std::make_unique<r_dat_record[]>(page_rows);
  const int n = r_dat_find_graduates(r_dat_path, r_sel_univ, r_sel_year, rows.get(), page_rows);
  for (int i = 0; i < n; ++i) {
    r_page_univ[i] = rows[i].runner;
    r_page_koukou[i] = rows[i].career;
    r_page_growth_pattern[i] = rows[i].growth_pattern;
  }
  search = {true, r_sel_univ, r_sel_year, n};
}

// Only a full page counts: with fewer than 10 found, the names and profile are not drawn, though
// row_step and the row clicks still use search.found.
bool page_shown() { return search.found == page_rows; }

// The graduate's high school, or -1 when none was kept.
int career_school(int row) {
  const int k = r_page_koukou[row].koukou;
  return k >= 0 && k < koukou_count ? k : -1;
}

// The row and university index are clamped so bad values still index the tables. A training_target
// other than 1500 or 1565 shows the road target. The career button is greyed when the school is
// unknown, and browser_pass then ignores clicks on it.
void profile_draw() {
  const int row = std::clamp(r_sel_row, 0, page_rows - 1);
  const univ_runner& g = r_page_univ[row];
  const int u = std::clamp(g.univ, 0, univ_count - 1);
  draw_string_to_handle(300, 30, field_text(g.name) + format_text("(%d年卒)", g.graduation_year), text_grey(), font_24);
  draw_string_to_handle(550, 30, field_text(univ_table[u].name), text_grey(), font_24);
  const int power = base_power_difference(g.base_power, g.aptitude_distance);
  std::vector<page_text> t{
      {710, 20, format_text("スピード%s スタミナ%s 登り%s 下り%s", rank_letter(g.speed), rank_letter(g.stamina),
                            trait_letter(g.uphill), trait_letter(g.downhill))},
      traits_line(g),
      {710, 60, format_text("基本走力%s(%d)", rank_letter(base_power_rank(power)), power)},
      {300, 60, format_text("通算ID %d", g.serial_id)},
      {300, 84, "入学時5千" + minutes_text(g.enrollment_5000)},
      {550, 84, g.training_target == 1500   ? "練習目標 トラック5千m"
                : g.training_target == 1565 ? "練習目標 トラック1万m"
                                            : "練習目標 ロード23km"},
      {300, 108, "直近5千" + dated_time_text(g.recent_5000, g.recent_5000_date)},
      {300, 132, "直近1万" + dated_time_text(g.recent_10000, g.recent_10000_date)},
      {300, 156, "直近ハーフ" + dated_time_text(g.recent_half, g.recent_half_date)},
      {650, 108, "best5千" + dated_time_text(g.best_5000, g.best_5000_date)},
      {650, 132, "best1万" + dated_time_text(g.best_10000, g.best_10000_date)},
      {650, 156, "bestハーフ" + dated_time_text(g.best_half, g.best_half_date)},
      {300, 204, "メモ："},
      {348, 204, field_text(g.memo)},
  };
  if (const int k = career_school(row); k >= 0) {
    t.push_back({300, 224, "出身高校: " + field_text(koukou_school_table[k].name)});
    t.push_back({550, 224, "高校時代の成績を表示", button_green()});
  } else {
    t.push_back({300, 224, "出身高校: 不明"});
    t.push_back({550, 224, "高校時代の成績を表示", get_color(100, 100, 100)});
  }
  t.push_back({120, 610, "入学時" + run_time_text(g.enrollment_5000)});
  t.push_back({0, 670, "理論値5000m  " + run_time_text(g.theoretical_5000)});
  t.push_back({0, 690, "理論値10000m " + run_time_text(g.theoretical_10000)});
  t.push_back({0, 710, "理論値ハーフ " + run_time_text(g.theoretical_half)});
  if (g.nebari <= 99) t.push_back({570, 710, format_text("長距離粘り%2d　スパート力%2d", g.nebari, g.spurt)});
  t.push_back({0, 730, format_text("実力変化回数 %d回", g.ability_change)});
  const struct {
    int x, y;
    const char* label;
    int32_t value;
  } traits[] = {{250, 730, "回復力", g.recovery},       {330, 730, "安定感", g.stability},
                {410, 730, "気強さ", g.toughness},      {490, 730, "カリス", g.charisma},
                {570, 730, "風耐性", g.wind_tolerance}, {650, 730, "暑耐性", g.heat_tolerance},
                {730, 730, "寒耐性", g.cold_tolerance}, {810, 730, "登り適性", g.uphill},
                {900, 730, "下り適性", g.downhill},     {470, 750, "単独走", g.solo},
                {650, 750, "成長タイプ", r_page_growth_pattern[row]}};
  for (const auto& tr : traits) t.push_back({tr.x, tr.y, tr.label + format_text("%2d", tr.value)});
  t.push_back({0, 750, format_text("限界突破回数 %d回", g.limit_break)});
  t.push_back({170, 750, format_text("限界直面回数 %d回", g.limit_reached)});
  draw_page_texts(t);
  univ_result_tables_draw(g);
}

// ↑ (-1) or ↓ (+1) over the rows found, wrapping.
void row_step(int d) {
  const int n = std::max(search.found, 0);
  if (n == 0) return;
  int r = r_sel_row;
  // An out-of-range selection starts from an end: ↑ lands on n-1, ↓ on 0. Within range it wraps,
  // so with n = 10, row 9 and ↓ give 0.
  if (r < 0 || r >= n) r = d < 0 ? n : -1;
  r_sel_row = (r + d + n) % n;
}

// The year prompt: a number 2..cur_year. False when the browser ends: ESC (back to the MENU) or a
// closed window.
bool year_prompt() {
  show_page({{100, 200,
              format_text("何年（2～%d）卒業の選手を表示しますか？（ESCキーでキャンセル、ENTERで確定）", cur_year)}});
  const auto v = ask_number(100, 230, cur_year, 2, true);
  if (game_mode == 1 || !v) return false;  // ESC leaves the browser for the MENU
  r_sel_year = *v;
  // The redraw searches at once, since the year has changed.
  graduates_draw();
  wait_timer(300);
  return true;
}

// stay means nothing to redraw or already redrawn; redraw asks the loop to draw and pause step_ms;
// leave ends the browser.
enum class pass_result { stay, redraw, leave };

// Checked in order: 戻る, ENTER, the career button, ↑/↓, the school list, the year buttons, the
// rows, then the year prompt; the first one that fires decides the pass. While input is ignored,
// the character buffer is cleared and ENTER and the arrows are skipped.
pass_result browser_pass() {
  if (left_clicked(890, 0, 1023, 16)) {
    wait_timer(step_ms);
    return pass_result::leave;
  }
  if (input_ignored()) {
    clear_input_char_buf();
  } else {
    if (key_pressed_released(KEY_RETURN) == 1) {
      wait_timer(step_ms);
      return pass_result::leave;
    }
  }
  const int row = std::clamp(r_sel_row, 0, page_rows - 1);
  if (page_shown() && career_school(row) >= 0 && left_clicked(550, 224, 742, 240)) {
    // The career page blocks until it returns, then the browser is drawn again unless the window
    // was closed.
    graduate_koukou_career_draw();
    koukou_career_wait();
    if (game_mode == 1) return pass_result::leave;
    graduates_draw();
    return pass_result::stay;
  }
  if (!input_ignored()) {
    if (key_down(KEY_UP)) {
      row_step(-1);
      return pass_result::redraw;
    }
    if (key_down(KEY_DOWN)) {
      row_step(1);
      return pass_result::redraw;
    }
  }
  if (univ_school_list_poll(runner_list_page, r_sel_univ, nullptr)) {
    graduates_draw();
    return pass_result::stay;
  }
  // The previous-year button stops at year 2.
  if (left_clicked(122, 104, 154, 120) && r_sel_year > 2) {
    --r_sel_year;
    return pass_result::redraw;
  }
  if (left_clicked(192, 104, 224, 120)) {
    ++r_sel_year;
    return pass_result::redraw;
  }
  for (int i = 0; i < std::max(search.found, 0); ++i)
    if (left_clicked(112, 128 + 24 * i, 256, 144 + 24 * i)) {
      r_sel_row = i;
      return pass_result::redraw;
    }
  if (left_clicked(122, 65, 218, 81)) return year_prompt() ? pass_result::stay : pass_result::leave;
  return pass_result::stay;
}

// A file that could not be read is said on a page; the browser then returns.
bool unreadable_said() {
  if (search.found >= 0) return false;
  message_page({{100, 200, std::string(r_dat_path) + "を読み込めませんでした"}, {100, 240, "Hit any key"}});
  return true;
}

}  // namespace

int graduates_found() { return search.found; }

// The search runs first so the page arrays match the shown university and year. The selected name
// is drawn again in the default colour over its green entry to mark it.
void graduates_draw() {
  search_if_needed();
  clear_draw_screen();
  std::vector<page_text> t{{890, 0, "戻る(ENTER)＞＞", button_green()},
                           {300, 708, "↑↓キーで選択選手変更"},
                           {122, 65, "卒業年指定", button_green()},
                           {140, 85, format_text("%d年卒", r_sel_year)},
                           {122, 104, "前年", button_green()},
                           {192, 104, "次年", button_green()}};
  if (page_shown()) {
    for (int i = 0; i < page_rows; ++i) t.push_back({112, 128 + 24 * i, field_text(r_page_univ[i].name), button_green()});
    const int row = std::clamp(r_sel_row, 0, page_rows - 1);
    t.push_back({112, 128 + 24 * row, field_text(r_page_univ[row].name)});
  }
  draw_page_texts(t);
  univ_school_list_draw(runner_list_page, r_sel_univ);
  if (page_shown()) profile_draw();
  screen_flip();
}

void graduates_view() {
  search.fresh = false;  // the file may have grown since the last visit
  // Clamps the saved selection in case it points outside the tables.
  r_sel_univ = std::clamp(r_sel_univ, 0, univ_count - 1);
  runner_list_page = std::clamp(runner_list_page, 0, 1);
  graduates_draw();
  if (unreadable_said()) return;
  // Failing to get fresh input is treated like a closed window.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  for (;;) {
    if (game_mode == 1) return;
    const pass_result p = browser_pass();
    if (p == pass_result::leave) return;
    if (p == pass_result::redraw) {
      graduates_draw();
      wait_timer(step_ms);
    }
    // Checked after each pass because a change of university or year can trigger a search that
    // fails.
    if (unreadable_said()) return;
    if (!idle_poll()) return;
  }
}

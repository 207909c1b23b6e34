/*
 * The records screen: the 高校/大学 tab buttons, the grade filter buttons on the current-runner best
 * lists, the tab's category labels and the texts of the chosen category, then an input loop. The
 * tab is records_screen_state_a and the category code records_screen_state_b; those two, the grade
 * filters and records_page are the state every handler changes and every draw reads. The page
 * texts are computed by records_category_page through a one-entry cache keyed on tab, code, filter
 * and page. Each handler that changes state redraws; a runner click or a header leave or advance
 * ends the loop.
 */
#include "univ_replays/records_screen.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/page.h"
#include "univ_replays/records_pages.h"
#include "univ_replays/replay_state.h"
#include "univ_replays/section_top10_view.h"

namespace {

// Indexed by category code; a nullptr slot is a code the tab does not offer, and its label is not
// drawn.
const char* const univ_labels[25] = {
    "歴代5千",        "歴代1万",        "歴代ハーフ",     "現役best5千",    "現役best1万",     "現役bestハーフ",
    "現役直近5千",    "現役直近1万",    "現役直近ハーフ", nullptr,          nullptr,           "10月駅伝",
    "11月駅伝",       "正月駅伝",       "best平均5千",    "best平均1万",    "best平均ハーフ",  "直近平均5千",
    "直近平均1万",    "直近平均ハーフ", "過去20回優勝校", "歴代全優勝校",   "名声ランキング",  "優勝回数Ranking",
    "出場回数Ranking"};
const char* const koukou_labels[25] = {
    "歴代1500",       "歴代5000",       "歴代1万",        "現役best1500",   "現役best5000",    "現役best1万",
    nullptr,          nullptr,          nullptr,          nullptr,          nullptr,           "年末駅伝",
    "居間駅伝",       nullptr,          "best平均1500",   "best平均5000",   "best平均1万",     nullptr,
    nullptr,          nullptr,          "過去20回優勝校", "歴代全優勝校",   "名声ランキング",  "優勝回数Ranking",
    "出場回数Ranking"};
// Indexed by the grade filter value: 0 every grade, 1-4 that grade; the 高校 tab shows only up to 3.
const char* const grade_labels[5] = {"全学年", "1年生", "2年生", "3年生", "4年生"};

// The category page last computed and the state it was computed for: the lists are ranked once
// per change of what is shown, not on every frame.
struct page_cache {
  bool valid = false;
  int tab = -1, code = -1, filter = -1, page = -1;
  std::vector<page_text> texts;
};
page_cache cache;

bool runner_list(int code) { return code >= 3 && code <= 5; }
int& grade_filter() { return records_screen_state_a == 1 ? records_grade_filter_univ : records_grade_filter_koukou; }
int code_now() { return records_screen_state_b; }

// The rows are cleared before recomputing because only codes 3-5 fill records_row_runner, so a row
// left over from another list never points at a runner. For example, moving the filter from 0 to 2
// on code 4 recomputes, while a redraw with nothing changed reuses the stored texts.
const std::vector<page_text>& category_page() {
  const int tab = records_screen_state_a, code = code_now(), filter = grade_filter(), page = records_page;
  if (!cache.valid || cache.tab != tab || cache.code != code || cache.filter != filter || cache.page != page) {
    std::fill(std::begin(records_row_runner), std::end(records_row_runner), -1);
    cache = {true, tab, code, filter, page, records_category_page(tab, code)};
  }
  return cache.texts;
}

void frame_draw() {
  const color_t grey = text_grey(), green = button_green();
  header_date_draw();
  header_bar_draw(5);
  const int tab = records_screen_state_a, code = code_now();
  // The grey label marks the tab shown; the other is green.
  draw_string_to_handle(290, 30, "高校", tab == 0 ? grey : green, font_main);
  draw_string_to_handle(330, 30, "大学", tab == 1 ? grey : green, font_main);
  if (runner_list(code)) {
    // 大学 runners have grades 1-4 and 高校 runners 1-3, so 5 or 4 buttons are drawn, "全学年" included.
    const int grades = tab == 1 ? 4 : 3;
    for (int g = 0; g <= grades; ++g)
      draw_string_to_handle(400 + 60 * g, 30, grade_labels[g], g == grade_filter() ? grey : green, font_main);
  }
  const char* const* labels = tab == 1 ? univ_labels : koukou_labels;
  for (int i = 0; i < 25; ++i)
    if (labels[i]) draw_string_to_handle(0, 60 + 20 * i, labels[i], i == code ? grey : green, font_main);
  draw_page_texts(category_page());
}

// The section time buttons of the relay pages: the view of the clicked section, true when one
// was opened.
bool section_clicked() {
  const int code = code_now();
  int race = -1, sections = 0;
  bool univ = records_screen_state_a == 1;
  // Category code to race code: 大学 11→10 (10月駅伝), 12→11 (11月駅伝), 13→1 (正月駅伝); 高校 11→1 (年末駅伝), 12→3
  // (居間駅伝).
  if (univ && code >= 11 && code <= 13) race = code == 11 ? 10 : code == 12 ? 11 : 1;
  if (!univ && (code == 11 || code == 12)) race = code == 11 ? 1 : 3;
  if (race < 0) return false;
  sections = univ ? univ_relay_sections(race) : koukou_relay_sections(race);
  for (int s = 0; s < sections; ++s) {
    // Section s has its button at y 140+30s to 156+30s; section 2, for example, spans 200-216.
    if (!left_clicked(250, 140 + 30 * s, 378, 156 + 30 * s)) continue;
    if (univ)
      section_all_time_top10_view(race, s);
    else
      koukou_section_all_time_top10_view(race, s);
    return true;
  }
  return false;
}

// The runner names of the best lists: true when one was clicked (the runner screen is next).
bool runner_clicked() {
  if (!runner_list(code_now())) return false;
  for (int i = 0; i < 10; ++i) {
    if (!left_clicked(350, 100 + 30 * i, 478, 116 + 30 * i)) continue;
    const int j = records_row_runner[i];
    // A row holding -1, or an index outside the tab's table, is passed over and the next row is
    // tried.
    if (records_screen_state_a == 1 && j >= 0 && j < univ_runner_count) {
      runner_view = 1;
      sel_univ_runner = j;
      shown_univ = univ_runner_table[j].univ;
    } else if (records_screen_state_a == 0 && j >= 0 && j < koukou_runner_count) {
      runner_view = 0;
      sel_koukou_runner = j;
      shown_koukou = koukou_runner_table[j].koukou;
    } else {
      continue;
    }
    // runner_view picks which table the runner screen reads; the caller's loop returns right after
    // this.
    current_screen = 1;
    return true;
  }
  return false;
}

// The grade filter buttons of the best lists; true when one was hit.
bool filter_clicked() {
  if (!runner_list(code_now())) return false;
  const int grades = records_screen_state_a == 1 ? 4 : 3;
  for (int g = 0; g <= grades; ++g) {
    if (!left_clicked(400 + 60 * g, 30, 448 + 60 * g, 46)) continue;
    grade_filter() = g;
    return true;
  }
  return false;
}

bool tab_clicked() {
  for (int tab = 0; tab < 2; ++tab) {
    if (!left_clicked(290 + 40 * tab, 30, 322 + 40 * tab, 46)) continue;
    records_screen_state_a = tab;
    return true;
  }
  return false;
}

// ↑↓ on the all-winners list; true when the page was asked to change.
bool page_keys() {
  if (code_now() != 21) return false;
  bool hit = false;
  if (key_pressed_released(KEY_UP) == 1) {
    records_page = std::max(0, records_page - 1);
    hit = true;
  }
  if (key_pressed_released(KEY_DOWN) == 1) {
    // Down stops at the last page, but a page already past it is kept: page 3 with last page 1
    // gives min(4, 3) = 3, while page 0 with last page 2 gives 1.
    records_page = std::min(records_page + 1, std::max(records_page, records_last_page(records_screen_state_a)));
    hit = true;
  }
  return hit;
}

bool category_clicked() {
  for (int i = 0; i < 25; ++i) {
    if (!left_clicked(0, 60 + 20 * i, 128, 76 + 20 * i)) continue;
    records_screen_state_b = i;
    return true;
  }
  return false;
}

}  // namespace

void records_screen_draw() {
  clear_draw_screen();
  // The wait message is flipped first because frame_draw may rank the lists again when the cache
  // is stale.
  draw_string_to_handle(200, 400, "表示準備中です…非常に時間がかかる可能性がありますm(__)m", text_grey(), font_main);
  screen_flip();
  clear_draw_screen();
  frame_draw();
  screen_flip();
}

void records_screen() {
  // Saved state from an older or damaged save stays within the screen's range.
  if (records_screen_state_a != 0) records_screen_state_a = 1;
  if (records_screen_state_b < 0 || records_screen_state_b > 24) records_screen_state_b = 0;
  cache.valid = false;  // the tables may have changed since the last visit
  records_screen_draw();
  // When no fresh input comes, game_mode 1 makes the screen return at once.
  if (!wait_fresh_input()) game_mode = 1;
  if (game_mode == 1) return;
  for (;;) {
    const header_action header = header_bar_poll(5);
    if (header == header_action::redraw) records_screen_draw();
    if (header == header_action::leave || header == header_action::advance) return;
    if (filter_clicked()) records_screen_draw();
    if (tab_clicked()) records_screen_draw();
    if (page_keys()) {
      records_screen_draw();
      // The pause spaces out the repeats of a held key or click.
      wait_timer(200);
    }
    if (category_clicked()) {
      records_screen_draw();
      wait_timer(200);
    }
    if (section_clicked()) {
      // The section view may set game_mode 1, which ends this screen too.
      if (game_mode == 1) return;
      records_screen_draw();
      wait_timer(200);
    }
    if (runner_clicked()) return;
    if (!idle_poll() || game_mode == 1) return;
  }
}

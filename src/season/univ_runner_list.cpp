/*
 * Builds and draws the sortable runner lists of a university, with up to 40 runners, and of a high
 * school, with up to 15. The build functions rank runners by the key of entry_sort_column into the
 * shared sort buffers and store the listed runners' indices in list_runner_idx, with -1 for empty
 * places. The row functions map between list positions, screen rows and y coordinates for the
 * single 40-row layout or two pages of 20. The headings, bands and rows are drawn from the same
 * coordinates that the poll functions test for clicks. A poll that changes the sort column, the
 * recent-times view, the layout or the page returns true so the caller can rebuild and redraw.
 */
#include "season/univ_runner_list.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "screens/screen_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

// Columns 8-20, the same fields in university and high-school runners: limit break, fatigue,
// condition and the ten traits, best first.
template <class runner>
double trait_column_key(const runner& r, int column) {
  // Traits and condition are negated so the ascending rank puts high values first; fatigue is not,
  // so the least tired come first.
  switch (column) {
    case 8: return -r.limit_break;
    case 9: return r.fatigue;
    case 10: return -r.condition;
    case 11: return -r.uphill;
    case 12: return -r.downhill;
    case 13: return -r.solo;
    case 14: return -r.toughness;
    case 15: return -r.charisma;
    case 16: return -r.wind_tolerance;
    case 17: return -r.heat_tolerance;
    case 18: return -r.cold_tolerance;
    case 19: return -r.stability;
    case 20: return -r.recovery;
    // Unknown columns give every runner 0, a tie.
    default: return 0;
  }
}

double univ_runner_list_key(const univ_runner& r, int column, bool recent, bool base_power_shown) {
  switch (column) {
    // Times sort ascending, fastest first, from either the recent or the best record.
    case 0: return recent ? r.recent_half : r.best_half;
    case 1: return recent ? r.recent_10000 : r.best_10000;
    case 2: return recent ? r.recent_5000 : r.best_5000;
    case 3: return -r.nebari;
    case 4: return -r.spurt;
    // Example: grade 4 gives key 0 and grade 1 gives 3, so higher grades come first.
    case 5: return 4 - r.grade;
    case 6: return base_power_shown ? base_power_difference(r.base_power, r.aptitude_distance) : r.theoretical_1500;
    // Truncated: a distance of 0.165 gives -1650, so longer distances come first.
    case 7: return base_power_shown ? static_cast<int>(r.aptitude_distance * -10000) : r.theoretical_marathon;
    default: return trait_column_key(r, column);
  }
}

int univ_runner_list_build(int u) {
  // The display options are read once, before the ranking calls the key for each runner.
  const bool recent = entry_show_recent == 1, base_power = settei_souryoku_hyouji == 1;
  return univ_runner_list_build_by(u, [&](int i) {
    return univ_runner_list_key(univ_runner_table[i], entry_sort_column, recent, base_power);
  });
}

int univ_runner_list_build_by(int u, const std::function<double(int)>& key_of) {
  // Ranks the whole runner table, then keeps the first 40 runners of university u in that order.
  rank_ascending(sort_key, sort_idx, univ_runner_count, key_of);
  for (int32_t& r : list_runner_idx) r = -1;
  int n = 0;
  for (int i = 0; i < univ_runner_count && n < 40; ++i)
    if (univ_runner_table[sort_idx[i]].univ == u) list_runner_idx[n++] = sort_idx[i];
  return n;
}

// Selects the runner and his university for screen 1; game_mode 10 makes the caller return to the
// main loop.
void univ_runner_list_open_runner(int runner) {
  sel_univ_runner = runner;
  runner_view = 1;
  shown_univ = univ_runner_table[runner].univ;
  current_screen = 1;
  game_mode = 10;
  wait_timer(200);
}

// When entry_list_40 is 1 the list shows 20 rows a page across two pages, else 40 rows at once.
int univ_runner_list_rows() { return entry_list_40 == 1 ? 20 : 40; }

// Maps list position p to a screen row; in the paged layout, p = 25 is row 5 on page 1 and -1 on
// page 0.
int univ_runner_list_row(int p) {
  if (entry_list_40 != 1) return p >= 0 && p < 40 ? p : -1;
  const int row = p - 20 * (entry_list_page == 1 ? 1 : 0);
  return row >= 0 && row < 20 ? row : -1;
}

// 30 pixels between rows in the paged layout, 18 in the single one.
int univ_runner_list_row_y(int row) { return entry_list_40 == 1 ? 50 + 30 * row : 50 + 18 * row; }

// Inverse of univ_runner_list_row: a screen row gives the runner index at that list position, or
// -1 outside the rows.
int univ_runner_list_runner_at(int row) {
  if (row < 0 || row >= univ_runner_list_rows()) return -1;
  const int p = entry_list_40 == 1 ? (entry_list_page == 1 ? 20 : 0) + row : row;
  return list_runner_idx[p];
}

namespace {

// Same order as trait columns 11-20 and special trainings 1-10.
const char* const trait_heads[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// Clamped so any rank stays within the six letters of the table.
const char* letter(int rank) { return rank_letter_table[std::clamp(rank, 0, 5)]; }
const char* trait_letter(int value) { return letter(ability_rank(value)); }

void text(int x, int y, const std::string& s, color_t c = text_grey(), int font = font_main) {
  draw_string_to_handle(x, y, s, c, font);
}

// The order whose heading is drawn grey (-1: none).
int heading_in_force = 0;

// A sort heading: grey while it is the order in force, else a green link.
void heading(int x, int y, const char* label, int column, int font = font_12) {
  text(x, y, label, heading_in_force == column ? text_grey() : button_green(), font);
}

// The sort headings and their columns: (x1, y1)-(x2, y2) -> entry_sort_column.
struct sort_rect {
  // Click rectangle corners and the sort column the click selects.
  int x1, y1, x2, y2, column;
};
// Only columns 0-10 are listed here; the trait columns 11-20 are polled from their own row of
// rectangles.
const sort_rect sort_rects[] = {
    {580, 30, 664, 46, 0}, {670, 30, 754, 46, 1}, {760, 30, 844, 46, 2}, {850, 30, 874, 46, 3},
    {890, 30, 914, 46, 4}, {235, 30, 283, 46, 5}, {147, 17, 183, 32, 6}, {183, 17, 219, 32, 7},
    {536, 30, 572, 46, 8}, {220, 17, 244, 29, 9}, {260, 17, 284, 29, 10},
};

std::string time_text(int seconds) { return format_text("%3d分%02d秒", seconds / 60, seconds % 60); }
// Minutes and seconds are both truncated: 1805.7 gives 30 minutes and 5 seconds.
std::string time_text(double t) {
  const int m = static_cast<int>(t / 60);
  return format_text("%3d分%02d秒", m, static_cast<int>(t - 60.0 * m));
}

// The training cell: the special training's letter, else the target distance.
const char* training_cell(int runner) {
  const int tokkun = univ_runner_tokkun[runner];
  // Special trainings 1-10 show their trait's head letter, and any other value shows the target
  // distance.
  if (tokkun >= 1 && tokkun <= 10) return trait_heads[tokkun - 1];
  const int target = univ_runner_table[runner].training_target;
  return target == 1500 ? "5千" : target == 1565 ? "1万" : "23k";
}

// Fatigue and condition, covered by 怪我 for an injured runner: the same cells in both lists.
template <class runner>
void condition_cells_draw(const runner& r, int y) {
  text(220, y, format_text("%3d", r.fatigue));
  text(260, y, format_text("%3d", r.condition));
  // Drawn after the numbers, so the box covers both cells.
  if (r.injury == 1) {
    draw_box(220, y, 299, y + 17, get_color(255, 255, 0), true);
    text(220, y, "怪我", warning_red());
  }
}

// The ten trait letters from x (20 pixels apart) and the limit break: the same cells in both lists.
template <class runner>
void trait_cells_draw(const runner& r, int y, int x) {
  // Same order as trait_heads, so each letter sits under its heading.
  const int32_t traits[10] = {r.uphill,         r.downhill,       r.solo,           r.toughness, r.charisma,
                              r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
  for (int j = 0; j < 10; ++j) text(x + 20 * j, y, trait_letter(traits[j]));
  // The limit break sits at x 540 whatever x the traits start from.
  text(540, y, format_text("%d", r.limit_break));
}

}  // namespace

void univ_runner_list_headings_draw(bool high_school, bool show_in_force) {
  // -1 matches no column, so every heading is drawn as a link.
  heading_in_force = show_in_force ? entry_sort_column : -1;
  // The base-power headings are used only in the university list.
  const bool base_power = settei_souryoku_hyouji == 1 && !high_school, recent = entry_show_recent == 1;
  heading(147, 17, base_power ? "走力" : "スピ", 6);
  heading(183, 17, base_power ? "距離" : "スタ", 7);
  heading(220, 17, "疲労", 9);
  heading(260, 17, "調子", 10);
  if (!high_school) {
    // The view in force is grey and the other is a green link.
    text(380, 15, "best表示", recent ? button_green() : text_grey(), font_12);
    text(530, 15, "直近表示", recent ? text_grey() : button_green(), font_12);
  }
  // Trait headings at 20-pixel steps, matching the rectangles that univ_runner_list_sort_poll
  // tests.
  for (int j = 0; j < 10; ++j) heading(336 + 20 * j, 30, trait_heads[j], 11 + j, font_main);
  heading(235, 30, "学年順", 5, font_main);
  if (high_school) {
    heading(580, 30, "best1万順", 0);
    heading(670, 30, "best5千順", 1);
    heading(760, 30, "best1500順", 2);
  } else {
    heading(580, 30, recent ? "直近ハーフ順" : "bestハーフ順", 0);
    heading(670, 30, recent ? "直近1万順" : "best1万順", 1);
    heading(760, 30, recent ? "直近5千順" : "best5千順", 2);
    heading(850, 30, "粘り", 3);
    heading(890, 30, "スパ", 4);
  }
  heading(536, 34, "突破", 8);
  univ_runner_list_bands_draw(high_school);
}

void univ_runner_list_bands_draw(bool high_school) {
  // The high-school list has 15 rows at a fixed 30-pixel spacing.
  const int rows = high_school ? 15 : univ_runner_list_rows();
  for (int row = 0; row < rows; ++row) {
    // A band starts a pixel above its row's text and spans 17 more.
    const int y = (high_school ? 50 + 30 * row : univ_runner_list_row_y(row)) - 1;
    // Even rows are filled and every row is outlined.
    if (row % 2 == 0) draw_box(0, y, 1023, y + 17, get_color(0, 50, 0), true);
    draw_box(0, y, 1023, y + 17, get_color(100, 100, 100), false);
  }
}

void univ_runner_list_layout_draw(int x) {
  // The label names the layout that a click switches to.
  text(x, 0, entry_list_40 == 1 ? "40人表示へ" : "20人表示へ", button_green());
  // The page number is shown counting from 1.
  if (entry_list_40 == 1) text(700, 0, format_text("↑↓で頁切替 %d頁目", entry_list_page + 1));
}

void univ_runner_list_name_cells_draw(int runner, int y, color_t name_color) {
  const univ_runner& r = univ_runner_table[runner];
  text(70, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade), name_color);
  // Shows the base-power rank letter and, when it is not negative, the distance in kilometres;
  // otherwise speed and stamina letters.
  if (settei_souryoku_hyouji == 1) {
    text(190, y, letter(univ_runner_base_power_rank(r)));
    const int km = aptitude_distance_km(r.aptitude_distance);
    if (km >= 0) text(202, y, format_text("%2d", km));
  } else {
    text(202, y, letter(r.speed));
    text(212, y, letter(r.stamina));
  }
}

void univ_runner_list_row_draw(int runner, int y, color_t name_color, color_t cell_color, int trait_x) {
  const univ_runner& r = univ_runner_table[runner];
  const bool recent = entry_show_recent == 1;
  univ_runner_list_name_cells_draw(runner, y, name_color);
  condition_cells_draw(r, y);
  text(300, y, training_cell(runner), cell_color);
  trait_cells_draw(r, y, trait_x);
  text(580, y, time_text(recent ? r.recent_half : r.best_half));
  text(670, y, time_text(recent ? r.recent_10000 : r.best_10000));
  text(760, y, time_text(recent ? r.recent_5000 : r.best_5000));
  text(858, y, trait_letter(r.nebari));
  text(898, y, trait_letter(r.spurt));
}

bool univ_runner_list_sort_poll(bool high_school) {
  // Clicking a view label switches to the recent or the best times.
  if (!high_school && left_clicked(380, 15, 444, 30)) {
    entry_show_recent = 0;
    return true;
  }
  if (!high_school && left_clicked(530, 15, 594, 30)) {
    entry_show_recent = 1;
    return true;
  }
  for (const sort_rect& s : sort_rects)
    if (!(high_school && (s.column == 3 || s.column == 4)) && left_clicked(s.x1, s.y1, s.x2, s.y2)) {
      entry_sort_column = s.column;
      return true;
    }
  for (int j = 0; j < 10; ++j)
    if (left_clicked(336 + 20 * j, 30, 352 + 20 * j, 46)) {
      entry_sort_column = 11 + j;
      return true;
    }
  return false;
}

bool univ_runner_list_layout_poll(int x) {
  // Toggles between the single and the paged layout.
  if (left_clicked(x, 0, x + 96, 16)) {
    entry_list_40 = entry_list_40 == 1 ? 0 : 1;
    return true;
  }
  // Page keys work only in the paged layout.
  if (entry_list_40 == 1 && (key_pressed_released(KEY_UP) || key_pressed_released(KEY_DOWN))) {
    entry_list_page = entry_list_page == 1 ? 0 : 1;  // two pages: either key turns to the other
    return true;
  }
  return false;
}

// Same cell positions as the university row, except that traits start at 340 and the times are the
// 10000 m, 5000 m and 1500 m bests.
void koukou_runner_list_row_draw(int runner, int y) {
  const koukou_runner& r = koukou_runner_table[runner];
  text(70, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade), button_green());
  text(202, y, letter(r.speed));
  text(212, y, letter(r.stamina));
  condition_cells_draw(r, y);
  trait_cells_draw(r, y, 340);
  text(580, y, time_text(r.best_10000));
  text(670, y, time_text(r.best_5000));
  text(760, y, time_text(r.best_1500));
}

// Columns 0-2 mean 10000 m, 5000 m and 1500 m here, not the university's half, 10000 m and 5000 m;
// columns 3 and 4 fall to trait_column_key, which gives 0.
double koukou_runner_list_key(const koukou_runner& r, int column) {
  switch (column) {
    case 0: return r.best_10000;
    case 1: return r.best_5000;
    case 2: return r.best_1500;
    // Example: grade 3 gives key 0 and grade 1 gives 2, so higher grades come first.
    case 5: return 3 - r.grade;
    case 6: return koukou_time_curve(r.base_power * 1500.0 * 1500.0 + r.aptitude_distance * 1500.0, 1500);
    case 7: return koukou_time_curve(r.base_power * 10000.0 * 10000.0 + r.aptitude_distance * 10000.0, 10000);
    default: return trait_column_key(r, column);
  }
}

int koukou_runner_list_build(int k) {
  int n = 0;
  // Collects up to 15 runners of school k in table order before sorting only those.
  for (int i = 0; i < koukou_runner_count && n < 15; ++i) {
    if (koukou_runner_table[i].koukou != k) continue;
    koukou_runner_sort_key[n] = koukou_runner_list_key(koukou_runner_table[i], entry_sort_column);
    koukou_runner_sort_idx[n++] = i;
  }
  // A stable sort keeps table order among equal keys.
  stable_sort_by_key(koukou_runner_sort_key, koukou_runner_sort_idx, n);
  for (int p = 0; p < 15; ++p) list_runner_idx[p] = p < n ? koukou_runner_sort_idx[p] : -1;
  return n;
}

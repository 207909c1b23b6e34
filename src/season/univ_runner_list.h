// The sortable list of one university's runners that the summer camp shows (and that the
// university roster and the entry screens share: the 21 sort orders, best or recent times, one
// page of 40 rows or two pages of 20; view state in screens/screen_state.h).
#pragma once
#include <cstdint>
#include <functional>

#include "core/records.h"
#include "platform/platform.h"

constexpr int runner_list_columns = 21;

// The ascending sort key of a runner in sort order `column` (0-20): times (best or recent),
// 粘り, スパ, 学年, スピ/走力, スタ/距離, 突破, 疲労, 調子 and the ten traits.
double univ_runner_list_key(const univ_runner& r, int column, bool recent, bool base_power_shown);

// Ranks all runners into sort_idx / sort_key by entry_sort_column and entry_show_recent (stable:
// equal keys keep slot order), then fills list_runner_idx with the runners of university u in
// that order (-1 for the empty places). Returns how many runners the university has (at most 40).
int univ_runner_list_build(int u);
// The same with another ascending key of runner slot i (the New Year relay's predicted times).
int univ_runner_list_build_by(int u, const std::function<double(int)>& key_of);

// Screen row of list place p in the current layout (entry_list_40, entry_list_page), or -1 when
// the place is not on the page shown; and the y of a row.
int univ_runner_list_row(int p);
int univ_runner_list_row_y(int row);
// A click on a runner's name: his runner screen opens from the main loop (game_mode 10), and
// the screen that left resumes with the next 進む.
void univ_runner_list_open_runner(int runner);
// The number of rows of the current layout (40 or 20).
int univ_runner_list_rows();
// The runner shown on a row, or -1.
int univ_runner_list_runner_at(int row);

// ---- the page of the list (the camp entry and the university roster) ---------------------------

// The sort headings (the order in force grey), best表示 / 直近表示 and the row bands of the layout.
// The high-school roster (`high_school`) has fifteen bands 30 pixels apart, best times of 10000 m,
// 5000 m and 1500 m, スピ / スタ always, and no best / recent switch, 粘り or スパ.
// Without `show_in_force` every heading stays a green link (another list's order is in force).
void univ_runner_list_headings_draw(bool high_school = false, bool show_in_force = true);
// The row bands of the layout.
void univ_runner_list_bands_draw(bool high_school = false);
// The row toggle at (x, 0) ("40人表示へ" with twenty rows a page, else "20人表示へ") and, with
// twenty rows, "↑↓で頁切替 %d頁目" at (700, 0).
void univ_runner_list_layout_draw(int x = 435);
// The runner's row at y from x 70 on: name and grade (`name_color`), abilities, fatigue and
// condition (or the injury mark), the training cell (`cell_color`), traits, limit breaks, the
// three times of entry_show_recent, 粘り and スパ. The trait letters start at `trait_x` (four
// pixels right of their headings; the camp list draws them under the headings, at 336).
void univ_runner_list_row_draw(int runner, int y, color_t name_color, color_t cell_color, int trait_x = 340);
// Only the name and grade and the two ability cells of that row.
void univ_runner_list_name_cells_draw(int runner, int y, color_t name_color);
// A click on best表示 / 直近表示 or a sort heading sets the view state: true when one was hit.
// The high-school roster has neither the switch nor 粘り and スパ.
bool univ_runner_list_sort_poll(bool high_school = false);
// The row toggle, and ↑ / ↓ released with twenty rows (either turns to the other page): true
// when the layout changed.
bool univ_runner_list_layout_poll(int x = 435);

// ---- the high-school roster ---------------------------------------------------------------------

// The ascending key of a high-school runner in sort order `column` (orders 3 and 4 of the
// university lists key every runner 0: table order).
double koukou_runner_list_key(const koukou_runner& r, int column);
// The (at most 15) runners of high school k in table order, sorted by entry_sort_column into
// koukou_runner_sort_key / koukou_runner_sort_idx and list_runner_idx (-1 for the empty places).
int koukou_runner_list_build(int k);
// A high-school runner's row at y: name and grade (green), speed and stamina, fatigue and
// condition (or the injury mark), traits, limit breaks and the 10000 m, 5000 m and 1500 m bests.
void koukou_runner_list_row_draw(int runner, int y);

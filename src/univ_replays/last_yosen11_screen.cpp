// The November qualifier's previous results: the loaded qualifier's field of universities with
// the seven that passed, or the runners of the player's university by their overall places.
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/shell_state.h"
#include "univ_replays/replay_state.h"

namespace {

// Index of the November qualifier in univ_team.race_history. Its place[0] is the university's
// 0-based place in the loaded race and total_time[0] its time.
constexpr int yosen11_history = 4;  // the November qualifier's entry of univ_team.race_history

// A runner counts as having run when runner_race_entry for his yosen11_section gives 0.
bool ran_yosen11(const univ_runner& r) { return runner_race_entry(r, &univ_runner::yosen11_section) == 0; }

// Every runner slot by his qualifier time, those who did not run behind, into sort_idx / sort_key.
void yosen11_order() {
  // The order is built once, in last_yosen11_screen, and every redraw of the own-university list
  // reuses it. A non-runner's 360001 puts him behind any real time.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int j) {
    const univ_runner& r = last_univ_runner_table[j];
    return ran_yosen11(r) ? r.yosen11_run_time[r.grade - 1] : 360001.0;
  });
}

}  // namespace

// meet_view_own 1 shows the player's runners; any other value shows the field. The field scans
// places 0-31, takes the first university stored at each place, and marks places 1-7 as 通過. The
// own list fills twenty rows at x 0, then continues at x 510.
void last_yosen11_draw() {
  clear_draw_screen();
  std::vector<page_text> t{{210, 0, " 戻る ", button_green()},
                           {0, 30, format_text("%d年11月駅伝予選", last_year)},
                           {228, 30, temperature_word(last_temperature_class)},
                           {280, 30, wind_word(last_wind_class)}};
  if (option_slots[slot::meet_view_own] != 1) {
    t.push_back({350, 50, "11月駅伝予選結果表示（上位7校通過）"});
    for (int p = 0; p < 32; ++p) {
      const int y = 80 + 20 * p;
      for (int u = 0; u < univ_count; ++u) {
        const univ_race_history& h = last_univ_table[u].race_history[yosen11_history];
        if (h.place[0] != p) continue;
        if (p < 7) t.push_back({200, y, "通過"});
        t.push_back({250, y, format_text("%2d位", p + 1)});
        t.push_back({300, y, field_text(last_univ_table[u].name)});
        t.push_back({420, y, race_time_text("%d時間%02d分%02d秒", h.total_time[0])});
        break;
      }
    }
  } else {
    // A my_univ outside the table falls back to university 0.
    const int own = my_univ >= 0 && my_univ < univ_count ? my_univ : 0;
    t.push_back({100, 50, "あなたの大学　" + field_text(last_univ_table[own].name) + "の選手の結果"});
    int row = 0;
    for (int pos = 0; pos < univ_runner_count; ++pos) {
      const univ_runner& r = last_univ_runner_table[sort_idx[pos]];
      if (r.univ != own || !ran_yosen11(r)) continue;
      const int x = row < 20 ? 0 : 510, y = 80 + 24 * (row < 20 ? row : row - 20);
      const int s = static_cast<int>(r.yosen11_run_time[r.grade - 1]);
      t.push_back({x, y, format_text("%4d位", pos + 1)});
      t.push_back({x + 70, y, field_text(r.name) + format_text("(%d)", r.grade)});
      t.push_back({x + 200, y, format_text("%02d分%02d秒", s / 60, s % 60)});
      ++row;
    }
  }
  t.push_back({100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替"});
  draw_page_texts(t);
  screen_flip();
}

void last_yosen11_screen(int) {
  if (!last_race_load(111)) return;  // the loader's message was shown; back to the menu
  yosen11_order();
  last_yosen11_draw();
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  // The view lives in option_slots, where last_yosen11_draw reads it. ↑ and ↓ each toggle between
  // 0 and 1 with wraparound: from 0 both give 1, and from 1 both give 0.
  int32_t& view = option_slots[slot::meet_view_own];
  while (game_mode != 1) {
    if (left_clicked(210, 0, 274, 16)) {
      vtr_view_ready = 0;
      return;
    }
    if (key_pressed_released(KEY_UP)) {
      view = view - 1 < 0 ? 1 : view - 1;
      last_yosen11_draw();
    }
    if (key_pressed_released(KEY_DOWN)) {
      view = view + 1 > 1 ? 0 : view + 1;
      last_yosen11_draw();
    }
    // -1 becomes 1, so the loop ends at its next check.
    if (game_mode == -1) game_mode = 1;
    if (!idle_poll()) return;
  }
}

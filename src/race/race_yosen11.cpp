// The November qualifier (11月駅伝予選) of 6月中旬: a 10,000 m track race of the universities
// without a seed for the November relay, eight runners each, one closed-form time per runner;
// a school's score is the sum of its eight times and the seven best schools join the seeds. Its
// 10,000 m records, history, last state, fatigue, qualification, diaries, chronicles and result
// screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "race/race_after.h"
#include "race/race_day.h"
#include "race/race_qualifiers.h"
#include "raceinfo/info_page.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/univ_meets.h"

namespace {

constexpr double no_time = 360001.0;

void text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }

bool yosen11_simulate() {
  const race_desc& d = yosen11_desc();
  if (!race_compact_fits(d)) return false;
  const meet_fields& f = meet_fields_of(meet_event::m10000);
  for (univ_runner& r : univ_runner_table)
    if (qualifier_runs(d, r)) r.yosen11_run_time[r.grade - 1] = meet_curve_time(r, f.distance);
  const std::vector<int> order = qualifier_finishing_order(d);
  meet_records_update(f, order, [&d](int i) { return qualifier_time(d, univ_runner_table[i]); });

  for (univ_team& t : univ_table) t.race_total_time = t.*d.qualified == 1 ? 0.0 : no_time;
  for (const univ_runner& r : univ_runner_table)
    if (qualifier_runs(d, r) && univ_table[r.univ].*d.qualified == 1) univ_table[r.univ].race_total_time += qualifier_time(d, r);
  qualifier_close(d, yosen11_scorers);
  race_history_last_write(d);
  for (univ_runner& r : univ_runner_table)
    if (qualifier_runs(d, r)) r.fatigue += d.fatigue_added;
  qualifier_qualify(d, yosen11_qualifiers, &univ_team::qualified_ekiden11, &univ_team::seed_ekiden11);
  if (!qualifier_diaries(d) || !qualifier_logs(d, order)) return false;
  race_done = 1;
  return true;
}

}  // namespace

void race_yosen11_results_draw() {
  const race_desc& d = yosen11_desc();
  clear_draw_screen();
  draw_string_to_handle(890, 0, "イベント終了＞＞", button_green(), font_main);
  text(0, 30, "11月駅伝予選");
  text(150, 30, temperature_text());
  text(200, 30, wind_text());
  if (option_slots[slot::meet_view_own] == 1) {
    race_own_runners_draw(d);
  } else {
    text(350, 50, "11月駅伝予選結果表示（上位7校通過）");
    for (int p = 0; p < d.field_size; ++p)
      for (int u = 0; u < univ_count; ++u) {
        const univ_race_history& h = univ_table[u].race_history[d.record_slot];
        if (h.place[0] != p) continue;
        const int y = 80 + 20 * p;
        if (p < yosen11_qualifiers) text(200, y, "通過");
        text(250, y, format_text("%2d位", p + 1));
        text(300, y, univ_name(u));
        text(420, y, race_time_text("%d時間%02d分%02d秒", h.total_time[0]));
        break;
      }
  }
  text(100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替");
  screen_flip();
}

void race_yosen11_run() {
  if (race_done == 0 && !yosen11_simulate()) return;
  meet_results_loop(race_yosen11_results_draw);
}

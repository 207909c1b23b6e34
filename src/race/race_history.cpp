// The race's history files in data/kako/<code>/: the time analysis (eikyou.dat, eikyou2.dat), the
// last state (last.dat) and the winners of every edition (rekidaiyuushou.dat).
#include <algorithm>
#include <cstring>
#include <string>

#include "core/binfile.h"
#include "core/game_state.h"
#include "race/race_after.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/winners_file.h"
#include "raceinfo/last_race.h"

namespace {

std::string kako_path(const race_desc& d, const char* name) { return std::string("data/kako/") + d.code + "/" + name; }

}  // namespace

void race_history_analysis_write(const race_desc& d) {
  // The results of the writes are not reported: the race goes on without its analysis.
  replace_file(kako_path(d, "eikyou.dat"), eikyou_table, sizeof eikyou_table);
  replace_file(kako_path(d, "eikyou2.dat"), eikyou2_table, sizeof eikyou2_table);
}

void race_last_state_write(const std::string& path, const void* runners, size_t runner_bytes) {
  replace_file_blocks(path, {{&cur_year, 4},
                             {&kukansuu, 4},
                             {course_profile, sizeof course_profile},
                             {kukan_len, sizeof kukan_len},
                             {&temperature_class, 4},
                             {&wind_class, 4},
                             {runners, runner_bytes},
                             {univ_table, sizeof univ_table},
                             {&meet_record_new, 4},
                             {section_record_new, sizeof section_record_new}});
}

void race_history_last_write(const race_desc& d) {
  const last_race_form* f = last_race_form_of(d.last_code);
  if (f) {
    const void* runners = univ_runner_table;
    size_t runner_bytes = sizeof univ_runner_table;
    if (option_slots[slot::last_compact] == 1) {
      // The runners who ran, in slot order; a smaller field leaves blank records behind them.
      // More than the buffer holds is refused before the race (race_after_prepare).
      int n = 0;
      for (const univ_runner& r : univ_runner_table)
        if (race_runner_section(d, r) >= 0 && n < f->compact_runners) f->staging[n++] = r;
      for (; n < f->compact_runners; ++n) last_race_blank_runner(*f, f->staging[n]);
      runners = f->staging;
      runner_bytes = sizeof(univ_runner) * f->compact_runners;
    }
    race_last_state_write(last_race_path(*f), runners, runner_bytes);
  }
  if (!d.winners_file) return;
  for (const univ_team& t : univ_table) {
    if (t.race_history[d.record_slot].place[0] != 0) continue;
    winners_file_append(kako_path(d, "rekidaiyuushou.dat"), t.name, sizeof t.name,
                        t.race_history[d.record_slot].total_time[0]);
    return;
  }
}

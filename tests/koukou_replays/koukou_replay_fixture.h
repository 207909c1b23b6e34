// A finished high-school relay loaded as a previous-race viewer leaves it: the race of
// koukou_live_fixture (slot t at its own even pace, slots 3 and 4 alike, runner slot 15 t + s in
// section s) copied into the working copies koukou_race_teams / koukou_race_runners with
// last_koukou_team_src and the last_* course, weather and year, under the fields of the relay
// `as`. The live field lists and step tables are then spoilt, so a view that read them would show
// it. The course is twice the fixture's (sections of 5.0, 2.4, 6.0, 3.6, 2.4, 3.0, 3.0 km).
#pragma once
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "core/cp932.h"
#include "race/koukou_live_fixture.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/settings.h"
#include "univ_replays/replay_state.h"

namespace koukou_replay_fixture {

using namespace koukou_live_fixture;

inline void load_race(const race_desc& as, int teams) {
  length_scale = 2;
  const race_desc& run = ekidenkoukou_desc();
  fill_race(run, teams);
  const koukou_relay_params& from = *run.koukou;
  const koukou_relay_params& to = *as.koukou;
  for (int i = 0; i < 15 * teams; ++i) {
    koukou_runner r = koukou_runner_table[koukou_race_runner_src[i]];
    for (int g = 0; g < 3; ++g) {
      const int32_t section = (r.*from.section)[g], place = (r.*from.section_place)[g];
      const double time = (r.*from.run_time)[g];
      (r.*from.section)[g] = -1;
      (r.*to.section)[g] = section;
      (r.*to.section_place)[g] = place;
      (r.*to.run_time)[g] = time;
    }
    koukou_race_runners[i] = r;
  }
  for (int t = 0; t < teams; ++t) {
    const int c = koukou_race_team_src[t];
    koukou_race_teams[t] = koukou_school_table[c];
    koukou_race_teams[t].race_history[to.slot] = koukou_school_table[c].race_history[from.slot];
    last_koukou_team_src[t] = c;
    unicolor_koukou_upper_r[c] = 255;
    unicolor_koukou_upper_g[c] = 4 * t;
    unicolor_koukou_upper_b[c] = 0;
    unicolor_koukou_lower_r[c] = unicolor_koukou_lower_g[c] = 0;
    unicolor_koukou_lower_b[c] = 200;
  }
  for (int i = 0; i < koukou_race_runner_max; ++i) last_koukou_runner_src[i] = koukou_race_runner_src[i];
  last_year = cur_year;
  last_kukansuu = kukansuu;
  std::copy(std::begin(kukan_len), std::end(kukan_len), std::begin(last_kukan_len));
  std::memcpy(last_course_profile, course_profile, sizeof course_profile);
  last_temperature_class = temperature_class;
  last_wind_class = wind_class;
  // Spoil what a running race would read.
  for (int c = 0; c < teams; ++c)
    for (auto& section : koukou_school_table[c].split) std::fill(std::begin(section), std::end(section), 999.0);
  std::fill(std::begin(koukou_race_team_src), std::end(koukou_race_team_src), -1);
  std::fill(std::begin(koukou_race_runner_src), std::end(koukou_race_runner_src), -1);
  kukansuu = 1;
  vtr_view_ready = 0;
}

inline void unload() {
  length_scale = 1;
  entries_section = entries_page = koukou_entries_page = 0;
  passage_section = koukou_passage_page = 0;
  std::memset(koukou_race_runners, 0, sizeof koukou_race_runners);
  std::memset(koukou_race_teams, 0, sizeof koukou_race_teams);
  koukou_world_clear();
}

// Course steps and the time slot t needs for metres m of the course.
constexpr int course_steps = 2 * total_steps;
inline double clock_at(int t, double metres) { return step_time(t) * metres / 100.0; }

}  // namespace koukou_replay_fixture

// A small finished high-school relay for the view tests: `teams` schools (slots 0 .. teams - 1)
// of the national relay over 7 sections of 2.5, 1.2, 3.0, 1.8, 1.2, 1.5 and 1.5 km, each school
// at its own even pace (slot t takes 18 + 0.05 t seconds a step, so slot 0 wins), except that
// slots 3 and 4 run exactly alike. Runner slot 15 t + s runs section s for school t. Results,
// section places and the comparison record are filled as the race day leaves them.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/model.h"
#include "race/koukou_live_view.h"
#include "race/live_race_fixture.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "shell/runner_models.h"
#include "support/koukou_world.h"

namespace koukou_live_fixture {

constexpr int sections = 7;
constexpr int lengths[sections] = {25, 12, 30, 18, 12, 15, 15};
constexpr int total_steps = 127;
// The benchmark runs a full-length course: every section this many times as long.
inline int length_scale = 1;
inline double step_time(int t) { return 18.0 + 0.05 * (t == 4 ? 3 : t); }
inline int runner_slot(int t, int s) { return 15 * t + s; }
// Seconds school t needs to reach global step g.
inline double time_at_step(int t, int g) { return step_time(t) * g; }

inline void fill_race(const race_desc& d, int teams) {
  constant_tables_build();
  koukou_world_setup(d, teams);
  const koukou_relay_params& p = *d.koukou;
  for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].*p.qualified = c < teams ? 1 : 0;
  kukansuu = sections;
  for (int s = 0; s < max_sections; ++s) {
    kukan_len[s] = s < sections ? lengths[s] * length_scale : 0;
    for (int k = 0; k < max_steps; ++k) course_profile[s][k] = k % 10 < 5 ? 0.01 : -0.005;
  }
  for (int i = 0; i < koukou_runner_count; ++i)
    for (int g = 0; g < 3; ++g) (koukou_runner_table[i].*p.section)[g] = -1;
  koukou_field_build(d);
  for (int t = 0; t < teams; ++t) {
    koukou_team& k = koukou_school_table[koukou_race_team_src[t]];
    for (int s = 0; s < sections; ++s) {
      koukou_runner& r = koukou_runner_table[koukou_race_runner_src[runner_slot(t, s)]];
      const int g = r.grade - 1;
      (r.*p.section)[g] = s;
      for (int j = 0; j < kukan_len[s]; ++j) {
        k.split[s][j] = step_time(t);
        r.split[g][j] = step_time(t);
      }
      (r.*p.run_time)[g] = step_time(t) * kukan_len[s];
      (r.*p.section_place)[g] = t == 4 ? 3 : t;
      r.speed = 1;
      r.stamina = 2;
      r.fatigue = 45;
      r.condition = 60;
      r.limit_break = 2;
      r.injury = 0;
    }
    k.race_history[p.slot].place[0] = t;  // 3 and 4 tie on time; the race day ranks 3 first
    k.race_history[p.slot].time[0] = step_time(t) * total_steps * length_scale;
  }
  live_fixture::comparison_record("記録高校", 3);
  for (int t = 0; t < race_team_max; ++t)
    for (int s = 0; s < max_sections; ++s) entry_place_best0[t][s] = entry_place_best1[t][s] = entry_place_best2[t][s] = t;
  cur_year = 3;
  cur_month = 12;
  temperature_class = 1;
  wind_class = 2;
  my_koukou = 5;
  vacation_active = 0;
  koukou_live_field_set(d);
  live_fixture::view_state_at_program_start();
  std::fill(std::begin(koukou_anim_time), std::end(koukou_anim_time), 0.0f);
}

// The first `teams` high-school runner models, loaded once per test program, each slot in its
// own colour.
inline void load_models(int teams) {
  static int loaded = 0;
  for (int i = loaded; i < teams; ++i) {
    koukou_runner_model[i] = load_model(std::string(PYD_SOURCE_DIR) + "/assets/mmd/test00.pmx");
    model_set_rotation_xyz(koukou_runner_model[i], {0.0f, -1.5707963f, 0.0f});
    koukou_anim_attach[i] = model_attach_anim(koukou_runner_model[i], 0);
    koukou_anim_total_time[i] = model_anim_total_time(koukou_runner_model[i], koukou_anim_attach[i]);
    for (int m = 0; m < model_material_count(koukou_runner_model[i]); ++m)
      model_set_material_dif_color(koukou_runner_model[i], m,
                                   get_color_f((i * 37 % 100) / 100.0f, (i * 61 % 100) / 100.0f, 0.5f, 1.0f));
  }
  loaded = std::max(loaded, teams);
  set_camera_near_far(50.0f, 10000.0f);
}

}  // namespace koukou_live_fixture

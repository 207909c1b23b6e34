// A small finished race for the race view tests: 20 universities (ids 0-19) over 10 sections of
// 5 and 5.5 km (by default), every team at its own even pace (university u takes 18 + 0.05 u seconds a step,
// so 0 wins and 19 is last), except that universities 3 and 4 run exactly alike. Runner 40 u + s
// runs section s for university u. The results, places and section places are filled as the
// race day leaves them.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/model.h"
#include "race/race_desc.h"
#include "race/race_tables.h"
#include "race/race_live_view.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "shell/runner_models.h"
#include "shell/settings.h"

namespace live_fixture {

constexpr int teams = 20;
constexpr int sections = 10;

// Steps of the odd- and even-numbered sections (the benchmark runs a full-length course).
inline int even_section_steps = 50;
inline int odd_section_steps = 55;
inline int section_len(int s) { return s % 2 == 0 ? even_section_steps : odd_section_steps; }
inline int total_steps() { return 5 * even_section_steps + 5 * odd_section_steps; }
inline double step_time(int u) { return 18.0 + 0.05 * (u == 4 ? 3 : u); }
inline int runner_of(int u, int s) { return 40 * u + s; }
// Time of university u at the start of global step g.
inline double time_at_step(int u, int g) { return step_time(u) * g; }

// The comparison record of year 2: the meet record 18.125 s a step by `school`, every section's
// record 17.875 s a step by 記録者 of `school` in his `grade`th year.
inline void comparison_record(const char* school, int grade) {
  for (int s = 0; s < max_sections; ++s) {
    for (int k = 0; k < max_steps; ++k) {
      hikaku_meet_elapsed[s][k] = 18.125;
      hikaku_section_elapsed[s][k] = 17.875;
    }
    set_field_text(hikaku_section_runner[s], "記録者");
    set_field_text(hikaku_section_school[s], school);
    hikaku_section_grade[s] = grade;
    hikaku_section_year[s] = 2;
  }
  set_field_text(hikaku_meet_team, school);
  hikaku_meet_year = 2;
}

// The view state as it stands at program start.
inline void view_state_at_program_start() {
  race_view_clock = 0;
  race_view_paused = 0;
  race_view_speed = 0;
  race_view_step = 1.0;
  race_view_3d = 1;
  race_view_topdown = 0;
  race_view_cam_team = -1;
  race_view_cam_place = 0;
  race_view_cam_flip = 0;
  race_view_cam_dir = 1;
  race_view_cam_pos = 0;
  race_view_cam_height = 2500;
  race_view_cam_side = 0;
  race_view_zoom = 10;
  race_view_zoom_ratio = 1;
  race_view_fixed_on = 0;
  race_view_fixed_section = 0;
  race_view_fixed_point = 0;
  race_view_fixed_metres = 0;
  race_view_fixed_order = 0;
  race_view_panel = 0;
}

inline void fill_race() {
  constant_tables_build();
  aptitude_distance_table_build();
  std::memset(univ_table, 0, sizeof univ_table);
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  kukansuu = sections;
  for (int s = 0; s < max_sections; ++s) {
    kukan_len[s] = s < sections ? section_len(s) : 0;
    for (int k = 0; k < max_steps; ++k) course_profile[s][k] = k % 10 < 5 ? 0.01 : -0.005;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    r.univ = i / 40;
    r.grade = 1 + i % 4;
    std::fill(std::begin(r.ekiden01_section), std::end(r.ekiden01_section), -1);
    r.aptitude_distance = 0.1600;
    r.speed = 1;
    r.stamina = 2;
    r.fatigue = 45;
    r.condition = 60;
    r.nebari = 80;
    r.spurt = 97;
    r.uphill = r.downhill = r.solo = 50;
    r.best_5000 = 840;
    r.best_10000 = 1740;
    r.best_half = 3780;
    char name[32];
    std::snprintf(name, sizeof name, "選手%02d", i % 100);
    set_field_text(r.name, name);
  }
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = univ_table[u];
    char name[32];
    std::snprintf(name, sizeof name, "第%02d大学", u);
    set_field_text(t.name, name);
    t.qualified_ekiden01 = u < teams;
    t.race_history[0].place[0] = -1;
    t.race_history[0].total_time[0] = 360001;
    if (u >= teams) continue;
    for (int s = 0; s < sections; ++s) {
      univ_runner& r = univ_runner_table[runner_of(u, s)];
      r.ekiden01_section[r.grade - 1] = s;
      for (int k = 0; k < section_len(s); ++k) {
        t.split[s][k] = step_time(u);
        r.split[r.grade - 1][k] = step_time(u);
      }
      r.ekiden01_run_time[r.grade - 1] = step_time(u) * section_len(s);
      r.ekiden01_section_place[r.grade - 1] = u == 4 ? 3 : u;
    }
    t.race_history[0].place[0] = u;  // 3 and 4 tie on time; the race day ranks 3 first
    t.race_history[0].total_time[0] = step_time(u) * total_steps();
  }
  comparison_record("記録大学", 4);
  for (int s = 0; s < max_sections; ++s) soukantoku_call_step[s] = section_len(s) - 6;
  for (int t = 0; t < race_team_max; ++t)
    for (int s = 0; s < max_sections; ++s) entry_place_best1[t][s] = entry_place_best2[t][s] = entry_place_best3[t][s] = t;
  std::memset(soukantoku_call_on, 0, sizeof soukantoku_call_on);
  std::memset(soukantoku_call_size, 0, sizeof soukantoku_call_size);
  soukantoku_call_len = 5;
  cur_year = 3;
  cur_month = 1;
  temperature_class = 1;
  wind_class = 2;
  my_univ = 5;
  settei_souryoku_hyouji = 1;
  vacation_active = 0;
  view_state_at_program_start();
  std::fill(std::begin(univ_anim_time), std::end(univ_anim_time), 0.0f);
}

// The fixture's race as an autumn relay: its first `field` universities over its first
// `sections` sections, year 2, the player's university 5 in the field.
inline void make_autumn(const race_desc& d, int field, int sections, int month) {
  kukansuu = sections;
  for (int s = sections; s < max_sections; ++s) kukan_len[s] = 0;
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = univ_table[u];
    t.qualified_ekiden01 = 0;
    t.*d.qualified = u < field ? 1 : 0;
    t.race_history[d.record_slot] = t.race_history[0];
    if (u >= field) t.race_history[d.record_slot].place[0] = -1;
  }
  for (univ_runner& r : univ_runner_table) {
    const int g = r.grade - 1;
    const int s = r.univ < field && r.ekiden01_section[g] < sections ? r.ekiden01_section[g] : -1;
    std::fill(std::begin(r.*d.section), std::end(r.*d.section), -1);
    (r.*d.section)[g] = s;
    (r.*d.run_time)[g] = r.ekiden01_run_time[g];
    (r.*d.section_place)[g] = r.ekiden01_section_place[g];
    r.ekiden01_section[g] = -1;
  }
  cur_year = 2;
  cur_month = month;
}

// The 40 runner models of the assets, loaded once per test program and coloured.
inline void load_models() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (int i = 0; i < univ_count; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "/assets/mmd/test%02d.pmx", i);
    univ_runner_model[i] = load_model(std::string(PYD_SOURCE_DIR) + path);
    model_set_rotation_xyz(univ_runner_model[i], {0.0f, -1.5707963f, 0.0f});
    univ_anim_attach[i] = model_attach_anim(univ_runner_model[i], 0);
    univ_anim_total_time[i] = model_anim_total_time(univ_runner_model[i], univ_anim_attach[i]);
    for (int m = 0; m < model_material_count(univ_runner_model[i]); ++m)
      model_set_material_dif_color(univ_runner_model[i], m,
                                   get_color_f((i * 37 % 100) / 100.0f, (i * 61 % 100) / 100.0f, 0.5f, 1.0f));
  }
  set_camera_near_far(50.0f, 10000.0f);
}

}  // namespace live_fixture

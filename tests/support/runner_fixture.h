// Starting state for the tests of the runners' training, growth and creation: settings at their
// defaults, no school of the player's, no vacation, the current rules, no facilities, a fixed
// generator seed.
#pragma once
#include <cmath>
#include <cstring>

#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/season_state.h"
#include "shell/settings.h"

inline void runner_test_reset(uint32_t seed = 1) {
  for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
  my_univ = -1;
  my_koukou = -1;
  vacation_active = 0;
  new_game_in_progress = 0;
  game_mode = 10;
  cur_year = 1;
  option_slots[slot::new_rules] = 1;
  std::memset(shisetsu_table, 0, sizeof shisetsu_table);
  train_together_running = 0;
  train_together_grew = 0;
  seed_rand(seed);
}

// The power value int(base_power x 1e9) and the aptitude code of a curve.
template <typename Runner>
int power_of(const Runner& r) { return static_cast<int>(r.base_power * 1e9); }
template <typename Runner>
int code_of(const Runner& r) { return aptitude_code(r.aptitude_distance); }
// How far the runner stands above his own limit curve.
template <typename Runner>
int margin_of(const Runner& r) { return power_of(r) - limit_curve(code_of(r), r.karijougen); }

// Puts a runner on the curve `margin` above his limit curve at aptitude code `code`.
template <typename Runner>
void set_curve(Runner& r, int code, int margin, double karijougen) {
  r.karijougen = karijougen;
  r.aptitude_distance = code * 1e-4;
  r.base_power = (limit_curve(code, karijougen) + margin) * 1e-9;
}

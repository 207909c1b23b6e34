/*
 * Runs the turn's steps over the whole population by looping over the university and high-school
 * runner tables and handing each runner to a per-runner helper, several of which are exposed for
 * single-runner callers. All steps share the global tables, cur_month/cur_day and the random
 * generator, so the order of the loops fixes the order of the draws.
 */
#include "season/runner_turn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/facility_effects.h"
#include "season/koukou_runners.h"
#include "season/runner_growth.h"
#include "season/season_state.h"
#include "season/univ_training.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

bool valid_univ(int32_t u) { return u >= 0 && u < univ_count; }

bool winter_months() { return cur_month >= 1 && cur_month <= 3; }

}  // namespace

int32_t training_target_reset_value(int month, int day, int32_t spurt, int32_t nebari, int32_t seed_ekiden01,
                                    int32_t qualified_ekiden11) {
  // Worked, 5th of March or April: spurt 85 gives 1500; spurt 70 with nebari 85 gives 1650; both
  // below 80 give 1565. Spurt is checked first when both reach 80.
  if ((month == 3 || month == 4) && day == 5) return spurt >= 80 ? 1500 : nebari >= 80 ? 1650 : 1565;
  if ((month == 7 && day == 25) || (month == 11 && day == 5)) return 1650;
  // Only seeded universities split by spurt; every other runner gets 1650.
  if (month == 8 && day == 5) return seed_ekiden01 == 1 ? (spurt < 90 ? 1565 : 1500) : 1650;
  if (month == 10 && day == 5)
    return qualified_ekiden11 == 1 && seed_ekiden01 == 1 ? (nebari < 90 ? 1565 : 1650) : 1650;
  // Every branch above returns a non-zero target whatever the traits, so a caller can probe a date
  // with zero traits and flags.
  return 0;
}

void univ_training_target_resets() {
  if (training_target_reset_value(cur_month, cur_day, 0, 0, 0, 0) == 0) return;
  for (univ_runner& r : univ_runner_table) {
    // The player's own runners keep their targets unless the vacation is on.
    if (r.univ == my_univ && vacation_active != 1) continue;
    // A runner whose univ is out of range is treated as at an unseeded, unqualified university.
    const univ_team* team = valid_univ(r.univ) ? &univ_table[r.univ] : nullptr;
    r.training_target = training_target_reset_value(cur_month, cur_day, r.spurt, r.nebari,
                                                    team ? team->seed_ekiden01 : 0,
                                                    team ? team->qualified_ekiden11 : 0);
  }
}

void univ_runners_training_turn() {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    // From January to March only grades 1 to 3 train.
    if (r.injury == 0 && (!winter_months() || r.grade <= 3)) univ_runner_train_turn(i);
  }
}

void univ_runners_theoretical_times() {
  for (univ_runner& r : univ_runner_table) univ_runner_theoretical_update(r);
}

void koukou_runners_growth_turn() {
  // Third-years also miss growth on the 25th of December, besides the whole of January to March.
  bool seniors_grow = !winter_months() && !(cur_month == 12 && cur_day == 25);
  for (int i = 0; i < koukou_runner_count; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    if (r.injury == 0 && (r.grade <= 2 || seniors_grow)) koukou_runner_growth(i);
  }
  // Ranks are recomputed for every runner, the injured and those who did not grow included.
  for (koukou_runner& r : koukou_runner_table) {
    r.speed = koukou_runner_speed_rank(r);
    r.stamina = koukou_runner_stamina_rank(r);
  }
}

void condition_walk(int32_t stability, int32_t& condition, int32_t& condition_rising) {
  // Worked: stability 70 gives int(30 / 3.0) = 10, so a step of 1 + get_rand(10); any step below 5
  // is redrawn as 5 + get_rand(5).
  int step = 1 + get_rand(static_cast<int>((100 - stability) / 3.0));
  if (step < 5) step = 5 + get_rand(5);
  condition += condition_rising == 1 ? step : -step;
  // Hitting the floor turns the walk upward and hitting 100 turns it downward, so the walk bounces
  // between stability and 100.
  if (condition <= stability) {
    condition = stability;
    condition_rising = 1;
  }
  if (condition >= 100) {
    condition = 100;
    condition_rising = 0;
  }
}

void injury_roll(int32_t fatigue, int32_t& injury) {
  if (injury != 0) {
    // An injured runner only rolls to heal, so he cannot be injured again in the same turn.
    if (get_rand(99) < settei_kega_kaifuku) injury = 0;
  } else if (fatigue >= settei_kega_a && get_rand(settei_kega_b) < fatigue) {
    injury = 1;
  }
}

int fatigue_recovery_draw(int64_t facility_recovery, int32_t recovery) {
  // Worked: facility sum 20 and recovery 50 give (2 + 1) x 50 / 10 = 15, truncated before the
  // draw, so 1 + get_rand(15) points.
  double x = (static_cast<double>(facility_recovery) * 0.1 + 1.0) * recovery / 10.0;
  return get_rand_wide(static_cast<int64_t>(x)) + 1;
}

void runners_condition_injury_fatigue() {
  for (univ_runner& r : univ_runner_table) condition_walk(r.stability, r.condition, r.condition_rising);
  for (koukou_runner& r : koukou_runner_table) condition_walk(r.stability, r.condition, r.condition_rising);
  for (univ_runner& r : univ_runner_table) injury_roll(r.fatigue, r.injury);
  for (koukou_runner& r : koukou_runner_table) injury_roll(r.fatigue, r.injury);

  // The facility sum is computed once per university rather than once per runner; high-school
  // runners recover with a sum of 0.
  int64_t facility[univ_count];
  for (int u = 0; u < univ_count; ++u) facility[u] = facility_recovery_sum(u);
  for (univ_runner& r : univ_runner_table) {
    int64_t f = valid_univ(r.univ) ? facility[r.univ] : 0;
    // Fatigue is floored at 0.
    r.fatigue = std::max(r.fatigue - fatigue_recovery_draw(f, r.recovery), 0);
  }
  for (koukou_runner& r : koukou_runner_table)
    r.fatigue = std::max(r.fatigue - fatigue_recovery_draw(0, r.recovery), 0);
}

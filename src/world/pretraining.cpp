/*
 * Gives each runner of a new world the training turns of his past school years. University runners
 * are put through the season's training turn, high-school runners through their growth step, and
 * the figures the screens read are then stored. Turn counts depend only on grade and, at a
 * university, on whether it owns the camp lodge when the count is taken. The store functions are
 * meant to follow the matching train or grow pass.
 */
#include "world/pretraining.h"

#include "core/formulas.h"
#include "core/game_state.h"
#include "season/koukou_runners.h"
#include "season/univ_training.h"
#include "world/facilities.h"

namespace {

constexpr int turns_per_year = 36;
constexpr int camp_days = 30;
constexpr int camp_days_lodge = 40;

}  // namespace

int univ_pretrain_turns_per_year(int univ) {
  // This gives 36 + 40 = 76 turns a year with the lodge and 66 without.
  return turns_per_year + (univ_owns(univ, shisetsu::camp_lodge) ? camp_days_lodge : camp_days);
}

int univ_pretrain_turns(int runner) {
  const auto& r = univ_runner_table[runner];
  if (r.grade <= 1) return 0;
  // For example, a fourth-year at a university with the lodge gets (4 - 1) * 76 = 228 turns.
  return (r.grade - 1) * univ_pretrain_turns_per_year(r.univ);
}

void univ_pretrain(int skip_univ) {
  for (int i = 0; i < univ_runner_count; ++i) {
    if (univ_runner_table[i].univ == skip_univ) continue;
    const int turns = univ_pretrain_turns(i);
    for (int t = 0; t < turns; ++t) univ_runner_train_turn(i);
  }
}

void univ_pretrain_store() {
  for (auto& r : univ_runner_table) univ_runner_theoretical_update(r);
}

int koukou_pretrain_steps(int runner) {
  const auto& r = koukou_runner_table[runner];
  return r.grade <= 1 ? 0 : (r.grade - 1) * turns_per_year;
}

void koukou_pretrain(int skip_koukou) {
  // The flag is set and then cleared whatever it held on entry. Callers that need it afterwards
  // set it again.
  new_game_in_progress = 1;
  for (int j = 0; j < koukou_runner_count; ++j) {
    if (koukou_runner_table[j].koukou == skip_koukou) continue;
    const int steps = koukou_pretrain_steps(j);
    for (int s = 0; s < steps; ++s) koukou_runner_growth(j);
  }
  new_game_in_progress = 0;
}

void koukou_pretrain_store() {
  for (auto& r : koukou_runner_table) {
    // The ranks are recomputed from each runner's grown figures and overwrite the stored ones.
    r.speed = koukou_runner_speed_rank(r);
    r.stamina = koukou_runner_stamina_rank(r);
  }
}

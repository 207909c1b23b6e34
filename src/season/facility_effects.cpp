/*
 * Sums one effect field over the facility catalogue for a university through a pointer to member,
 * so the three sums share one loop. Only records with owned[univ] equal to 1 count, and an
 * out-of-range university gives 0.
 */
#include "season/facility_effects.h"

#include "core/game_state.h"

namespace {

int64_t owned_sum(int univ, int32_t shisetsu_record::*effect) {
  if (univ < 0 || univ >= univ_count) return 0;
  int64_t sum = 0;
  for (const auto& rec : shisetsu_table)
    if (rec.owned[univ] == 1) sum += rec.*effect;
  return sum;
}

}  // namespace

int64_t facility_training_sum(int univ) { return owned_sum(univ, &shisetsu_record::training_effect); }
int64_t facility_scout_sum(int univ) { return owned_sum(univ, &shisetsu_record::scout_effect); }
int64_t facility_recovery_sum(int univ) { return owned_sum(univ, &shisetsu_record::recovery_effect); }

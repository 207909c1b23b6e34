/*
 * Gives each university runner a spurt read from spurt_table at his place in the 5000 m entry-time
 * ranking, then draws a fresh nebari from a band set by his grade. Runners whose grade is not 1-4
 * keep the nebari they had.
 */
#include "world/spurt_nebari.h"

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"

// One table value per runner, so every place from 0 to univ_runner_count - 1 has its spurt.
static_assert(spurt_table_size == univ_runner_count);

void spurt_nebari_assign() {
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) { return static_cast<double>(univ_runner_table[i].enrollment_5000); });
  for (int k = 0; k < univ_runner_count; ++k) univ_runner_table[sort_idx[k]].spurt = spurt_table[k];

  for (auto& r : univ_runner_table) {
    switch (r.grade) {
      case 1: r.nebari = get_rand(39) + 1; break;
      case 2: r.nebari = get_rand(39) + 20; break;
      case 3: r.nebari = get_rand(49) + 50; break;
      case 4: r.nebari = get_rand(39) + 60; break;
      default: break;
    }
  }
}

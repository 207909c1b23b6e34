/*
 * Runs three repairs of an old save in a fixed order, each guarded by its own test on loaded
 * values: a runner's nebari above 99, or university 0 holding division 0.
 */
#include "shell/save_migration.h"

#include <cstring>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "world/spurt_nebari.h"

void save_migrate_old() {
  for (univ_runner& r : univ_runner_table)
    if (r.nebari > 99) std::memset(r.reserved_d1c8, 0, sizeof r.reserved_d1c8);

  if (univ_runner_table[0].nebari > 99) spurt_nebari_assign();

  if (option_slots[slot::inkare_division] == 0) {
    // Most fame first (the key negated), equal fame by index.
    rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) { return -double(univ_table[u].meisei); });
    // The sorted order fixes the division, e.g. places 0-9 get 1 and places 30-39 get 4.
    for (int place = 0; place < univ_count; ++place)
      option_slots[slot::inkare_division + univ_sort_idx[place]] = place / 10 + 1;
  }
}

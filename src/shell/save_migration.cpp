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
    for (int u = 0; u < univ_count; ++u) univ_sort_key[u] = univ_table[u].meisei;
    rank_stable(univ_sort_key, univ_sort_idx, true);
    for (int place = 0; place < univ_count; ++place)
      option_slots[slot::inkare_division + univ_sort_idx[place]] = place / 10 + 1;
  }
}

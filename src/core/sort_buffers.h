// Ranking buffers shared by every list and race: whoever ranks fills them, and their contents
// mean something only to the list that filled them last (after a university race univ_sort_idx
// is its finishing order until the next ranking).
#pragma once
#include <cstdint>

#include "core/records.h"

extern double sort_key[univ_runner_count];
extern int32_t sort_idx[univ_runner_count];
extern double univ_sort_key[univ_count];
extern int32_t univ_sort_idx[univ_count];
// The step order of the runners of a road race.
extern int32_t univ_runner_sort_idx[univ_runner_count];
extern double koukou_runner_sort_key[koukou_runner_count];
extern int32_t koukou_runner_sort_idx[koukou_runner_count];

// The one ranking of the game. On entry key[i] is the key of item i; on return idx[k] is the item
// in place k and key[k] its key, ascending, equal keys in item order (a stable sort of the
// (item, key) pairs). Keys to be taken best-first are stored negated by the caller.
void rank_ascending(double* key, int32_t* idx, int n);

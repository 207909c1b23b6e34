// Ranking buffers shared by every list and race: whoever ranks fills them, and their contents
// mean something only to the list that filled them last (after a university race univ_sort_idx
// is its finishing order until the next ranking).
#pragma once
#include <cstdint>
#include <span>

#include "core/records.h"

extern int32_t sort_idx[univ_runner_count];
extern double sort_key[univ_runner_count];
extern double univ_sort_key[univ_count];
extern int32_t univ_sort_idx[univ_count];
// The step order of the runners of a road race.
extern int32_t univ_runner_sort_idx[univ_runner_count];

// Ranks keys[0..n) stably: afterwards idx holds the original positions in ranked order and keys
// their keys, exactly as a bubble sort that never exchanges equal keys would leave them (equal
// keys keep the lower position first). idx must be as long as keys.
void rank_stable(std::span<double> keys, std::span<int32_t> idx, bool descending);

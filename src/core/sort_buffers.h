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
// High-school runners ranked by one key.
extern double koukou_runner_sort_key[koukou_runner_count];
extern int32_t koukou_runner_sort_idx[koukou_runner_count];

// The one ranking of the game: orders the first n pairs (key[i], idx[i]) by key, moving key and
// index together. Stable: pairs with equal keys keep their order, exactly as a bubble sort that
// exchanges neighbours only on a strictly greater (ascending) or strictly smaller (descending)
// key would leave them.
void sort_pairs_ascending(double* key, int32_t* idx, int n);
void sort_pairs_descending(double* key, int32_t* idx, int n);

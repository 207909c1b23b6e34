// Ranking buffers shared by every list and race: whoever ranks fills them, and their contents
// mean something only to the list that filled them last (after a university race univ_sort_idx
// is its finishing order until the next ranking). Every ranking of the game is one stable sort.
#pragma once
#include <algorithm>
#include <cstdint>

#include "core/records.h"

extern double sort_key[univ_runner_count];
extern int32_t sort_idx[univ_runner_count];
extern double univ_sort_key[univ_count];
extern int32_t univ_sort_idx[univ_count];
// The step order of the runners of a road race.
extern int32_t univ_runner_sort_idx[univ_runner_count];
// High-school runners and high schools.
extern double koukou_runner_sort_key[koukou_runner_count];
extern int32_t koukou_runner_sort_idx[koukou_runner_count];
extern double team_sort_key[koukou_count];
extern int32_t team_finish_order[koukou_count];

// Sorts the n pairs (key[i], idx[i]) together, ascending by key; pairs with equal keys keep
// their order. Keys to be taken best-first are stored negated by the caller.
void stable_sort_by_key(double* key, int32_t* idx, int n);
// Fills key/idx with key_of(i) and i for i = 0 .. n - 1, then sorts them as above.
template <typename KeyOf>
void rank_ascending(double* key, int32_t* idx, int n, KeyOf key_of) {
  for (int i = 0; i < n; ++i) {
    key[i] = key_of(i);
    idx[i] = i;
  }
  stable_sort_by_key(key, idx, n);
}
// As rank_ascending, but group by group: every entry of a lower group_of(i) before any of a
// higher one, each group by key. A relay's field ranks this way: the teams with a runner in every
// section, then those that lack one (their sum misses a section and cannot put them ahead), then
// the teams outside the field.
template <typename KeyOf, typename GroupOf>
void rank_grouped(double* key, int32_t* idx, int n, KeyOf key_of, GroupOf group_of) {
  rank_ascending(key, idx, n, key_of);
  std::stable_sort(idx, idx + n, [&](int32_t a, int32_t b) { return group_of(a) < group_of(b); });
  for (int p = 0; p < n; ++p) key[p] = key_of(idx[p]);
}

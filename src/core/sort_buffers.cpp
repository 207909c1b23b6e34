/*
 * Defines the shared ranking buffers and the one sort behind every ranking. The sort orders a
 * permutation of positions rather than moving pairs, then rewrites both arrays from copies.
 */
#include "core/sort_buffers.h"

#include <algorithm>
#include <numeric>
#include <vector>

double sort_key[univ_runner_count];
int32_t sort_idx[univ_runner_count];
double univ_sort_key[univ_count];
int32_t univ_sort_idx[univ_count];
int32_t univ_runner_sort_idx[univ_runner_count];
double koukou_runner_sort_key[koukou_runner_count];
int32_t koukou_runner_sort_idx[koukou_runner_count];
double team_sort_key[koukou_count];
int32_t team_finish_order[koukou_count];

void stable_sort_by_key(double* key, int32_t* idx, int n) {
  if (n <= 1) return;
  thread_local std::vector<int32_t> order;
  thread_local std::vector<double> keys;
  thread_local std::vector<int32_t> idxs;
  order.resize(n);
  std::iota(order.begin(), order.end(), 0);
  // Stable sorting of positions keeps equal keys in their incoming order, e.g. keys {2, 1, 2} give
  // order {1, 0, 2}.
  std::stable_sort(order.begin(), order.end(), [key](int32_t a, int32_t b) { return key[a] < key[b]; });
  // Copies are taken because key and idx are overwritten in place while order still indexes the
  // old positions.
  keys.assign(key, key + n);
  idxs.assign(idx, idx + n);
  for (int p = 0; p < n; ++p) {
    key[p] = keys[order[p]];
    idx[p] = idxs[order[p]];
  }
}

#include "core/sort_buffers.h"

#include <algorithm>
#include <numeric>
#include <vector>

int32_t sort_idx[univ_runner_count];
double sort_key[univ_runner_count];
double univ_sort_key[univ_count];
int32_t univ_sort_idx[univ_count];
int32_t univ_runner_sort_idx[univ_runner_count];

void rank_stable(std::span<double> keys, std::span<int32_t> idx, bool descending) {
  std::vector<int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return descending ? keys[a] > keys[b] : keys[a] < keys[b];
  });
  std::vector<double> ranked(keys.size());
  for (size_t k = 0; k < order.size(); ++k) ranked[k] = keys[order[k]];
  std::copy(ranked.begin(), ranked.end(), keys.begin());
  std::copy(order.begin(), order.end(), idx.begin());
}

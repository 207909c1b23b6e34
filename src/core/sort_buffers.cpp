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

void rank_ascending(double* key, int32_t* idx, int n) {
  if (n <= 0) return;
  std::iota(idx, idx + n, 0);
  std::stable_sort(idx, idx + n, [key](int32_t a, int32_t b) { return key[a] < key[b]; });
  std::vector<double> ranked(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) ranked[k] = key[idx[k]];
  std::copy(ranked.begin(), ranked.end(), key);
}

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

namespace {

template <typename Before>
void sort_pairs(double* key, int32_t* idx, int n, Before before) {
  if (n <= 1) return;
  std::vector<int32_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return before(key[a], key[b]); });
  std::vector<double> keys(key, key + n);
  std::vector<int32_t> idxs(idx, idx + n);
  for (int i = 0; i < n; ++i) {
    key[i] = keys[static_cast<size_t>(order[static_cast<size_t>(i)])];
    idx[i] = idxs[static_cast<size_t>(order[static_cast<size_t>(i)])];
  }
}

}  // namespace

void sort_pairs_ascending(double* key, int32_t* idx, int n) {
  sort_pairs(key, idx, n, [](double a, double b) { return a < b; });
}

void sort_pairs_descending(double* key, int32_t* idx, int n) {
  sort_pairs(key, idx, n, [](double a, double b) { return a > b; });
}

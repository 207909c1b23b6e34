#include "core/sort_buffers.h"

double sort_key[univ_runner_count];
double univ_sort_key[univ_count];
int32_t univ_sort_idx[univ_count];
int32_t univ_runner_sort_idx[univ_runner_count];

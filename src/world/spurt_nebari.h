// スパート力 and 長距離粘り of the university runners: spurt by each runner's place in the order of
// his 5000 m time on entering, nebari drawn afresh by grade. Runs once per new game and in the
// old-save migration.
#pragma once
#include <cstdint>

#include "core/records.h"

// Spurt by place 0-1599 of the order (place 0 = the fastest 5000 m time on entering): each
// value 2-99 sixteen times and 1 thirty-two times, falling with the place.
extern const int32_t spurt_table[univ_runner_count];

// Orders all runners by enrollment_5000 (equal times: lower slot first) into sort_idx/sort_key,
// gives the runner at place k the spurt spurt_table[k], then draws every runner's nebari in slot
// order: grade 1 1-40, grade 2 20-59, grade 3 50-99, grade 4 60-99 (one draw each; a runner of
// any other grade keeps his nebari and draws nothing).
void spurt_nebari_assign();

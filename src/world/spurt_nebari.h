// スパート力 and 長距離粘り of the university runners of a new world: the spurt by the runner's
// place in the order of the 5000 m entry times, the nebari drawn within a band of his grade.
#pragma once
#include <cstdint>

constexpr int spurt_table_size = 1600;
// スパート力 by place 0-1599 of the entry-time order (place 0 = fastest): every value 2-99
// sixteen times, 1 thirty-two times, falling with the place. Made by
// tools/spurt_table/make_spurt_table.py.
extern const int32_t spurt_table[spurt_table_size];

// Ranks all 1,600 university runners by enrollment_5000 into sort_key / sort_idx (equal times in
// slot order) and gives the runner at place k the spurt spurt_table[k]; then draws every
// runner's nebari in slot order: grade 1 from 1-40, 2 from 20-59, 3 from 50-99, 4 from 60-99.
// The stored theoretical times are left as they are.
void spurt_nebari_assign();

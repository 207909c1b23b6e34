// Shared formulas of the runners' time model, their letter grades, and the small constant
// tables built at start-up.
#pragma once
#include <cstdint>

// Letters of every grade: "S" "A" "B" "C" "D" "E", each with its terminator (12 bytes, saved
// in the settings head of the saved game). Index 0 is the best.
extern char rank_letter_table[6][2];
// Aptitude distance in km by aptitude code - 1450 (code = int(aptitude_distance x 10000)).
constexpr int aptitude_table_size = 251;
extern int32_t aptitude_distance_table[aptitude_table_size];
// Schools in each region's regional relay.
extern int32_t tiku_field_size[11];
// cp932 names of the temperature and wind classes (two full-width characters each).
extern char temperature_names[5][5];
extern char wind_names[5][5];

// Fills aptitude_distance_table.
void aptitude_distance_table_build();
// Fills tiku_field_size, rank_letter_table, temperature_names and wind_names.
void constant_tables_build();

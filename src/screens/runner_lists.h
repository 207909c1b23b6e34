// The runner lists of the runner screen: the middle column of the shown school (upper school
// years first, table order within a year), the first runner of a school, the arrow-key steps
// through the column, and the high-school search by part of a school's name.
#pragma once
#include <cstdint>

constexpr int koukou_column_rows = 15;   // five runners in each of three school years
constexpr int univ_column_size = 40;     // ten in each of four; two pages of twenty
constexpr int univ_column_page_rows = 20;

struct runner_column {
  int32_t runner[univ_column_size];
  int count = 0;
};

// The runners of high school k (years 3, 2, 1; at most 15) and of university u (years 4 to 1;
// at most 40). No index is kept: every call walks the table once.
runner_column koukou_runner_column(int koukou);
runner_column univ_runner_column(int univ);
// The position of a runner in a column, or -1.
int column_position(const runner_column& column, int runner);

// The first runner in table order of a school in school years 1-3 (1-4 for a university), or -1.
int koukou_first_runner(int koukou);
int univ_first_runner(int univ);

// The position an arrow key leads to from position p (step -1 ↑, +1 ↓): the high-school
// column stops at 0 and 14, the university column wraps between 0 and 39.
int koukou_column_step(int p, int step);
int univ_column_step(int p, int step);

// The first runner in table order whose school's name holds the cp932 text (an empty text holds
// in every name), or -1.
int koukou_runner_search(const char* text);

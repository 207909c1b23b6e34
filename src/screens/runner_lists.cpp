/*
 * Builds the runner screen's columns by walking a runner table once per call. Matching runners go
 * into per-year buckets, and the buckets are emitted from the top year down. Both tables share the
 * templates through a member pointer to their school field. The step functions turn arrow keys
 * into column positions, and the search finds a runner by part of his school's name.
 */
#include "screens/runner_lists.h"

#include <cstring>

#include "core/game_state.h"

namespace {

// One walk of the table: each school year's runners in table order, upper years first.
template <typename Runner, size_t N>
runner_column column_of(const Runner (&table)[N], int32_t Runner::*school, int top_grade, int school_index,
                        int limit) {
  // Each year's bucket holds up to univ_column_size entries. limit caps each bucket and also the
  // total. For example, with a high-school limit of 15, three full years of 7 give 15 rows.
  int32_t by_year[4][univ_column_size];
  int counts[4] = {};
  for (size_t i = 0; i < N; ++i) {
    const Runner& r = table[i];
    // Runners of another school, and grades outside 1 to top_grade, are skipped.
    if (r.*school != school_index || r.grade < 1 || r.grade > top_grade) continue;
    int& n = counts[r.grade - 1];
    if (n < limit) by_year[r.grade - 1][n++] = static_cast<int32_t>(i);
  }
  runner_column c;
  // The top year is emitted first and table order is kept within a year; the walk stops once limit
  // rows are filled.
  for (int grade = top_grade; grade >= 1; --grade)
    for (int k = 0; k < counts[grade - 1] && c.count < limit; ++k) c.runner[c.count++] = by_year[grade - 1][k];
  return c;
}

// Uses the same filter as column_of but returns the first match in table order.
template <typename Runner, size_t N>
int first_of(const Runner (&table)[N], int32_t Runner::*school, int top_grade, int school_index) {
  for (size_t i = 0; i < N; ++i)
    if (table[i].*school == school_index && table[i].grade >= 1 && table[i].grade <= top_grade)
      return static_cast<int>(i);
  return -1;
}

}  // namespace

runner_column koukou_runner_column(int koukou) {
  return column_of(koukou_runner_table, &koukou_runner::koukou, 3, koukou, koukou_column_rows);
}

runner_column univ_runner_column(int univ) {
  return column_of(univ_runner_table, &univ_runner::univ, 4, univ, univ_column_size);
}

int column_position(const runner_column& column, int runner) {
  for (int p = 0; p < column.count; ++p)
    if (column.runner[p] == runner) return p;
  return -1;
}

int koukou_first_runner(int koukou) { return first_of(koukou_runner_table, &koukou_runner::koukou, 3, koukou); }
int univ_first_runner(int univ) { return first_of(univ_runner_table, &univ_runner::univ, 4, univ); }

int koukou_column_step(int p, int step) {
  // The high-school column clamps at both ends.
  if (step < 0) return p <= 0 ? 0 : p - 1;
  return p >= koukou_column_rows - 1 ? p : p + 1;
}

int univ_column_step(int p, int step) {
  // The university column wraps: ↑ at 0 gives 39, and ↓ at 39 gives 0.
  if (step < 0) return p <= 0 ? univ_column_size - 1 : p - 1;
  return p >= univ_column_size - 1 ? 0 : p + 1;
}

int koukou_runner_search(const char* text) {
  // Which schools hold the text, worked out once per school rather than once per runner.
  static bool holds[koukou_count];
  for (int k = 0; k < koukou_count; ++k) {
    // The stored name need not end in a zero. A zeroed buffer one byte longer stops strstr at the
    // field's end.
    char name[sizeof koukou_school_table[k].name + 1] = {};
    std::memcpy(name, koukou_school_table[k].name, sizeof koukou_school_table[k].name);
    holds[k] = std::strstr(name, text) != nullptr;
  }
  for (int r = 0; r < koukou_runner_count; ++r) {
    const int k = koukou_runner_table[r].koukou;
    // A runner whose school index is out of range is skipped.
    if (k >= 0 && k < koukou_count && holds[k]) return r;
  }
  return -1;
}

#include "race/section_assign.h"

#include <cmath>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_state.h"

namespace {

int runner_year(const univ_runner& r) { return (r.grade >= 1 && r.grade <= 4) ? r.grade - 1 : -1; }

}  // namespace

double half_marathon_model_time(const univ_runner& r) {
  const double d = 21097.5;
  return r.base_power * d * d + r.aptitude_distance * d + (99 - r.nebari) * 1.8665819387755103 +
         r.spurt * (-0.32653061224489793) + 0.0008155 * std::pow(d, 1.141421356);
}

namespace {

bool of_univ(int i, int u) { return univ_runner_table[i].univ == u && runner_year(univ_runner_table[i]) >= 0; }

// Clears the entries of university u in `section` and ranks its runners into sort_idx by model
// time (the injured behind the others, every other school's runner after them).
void rank_school(int u, int32_t (univ_runner::*section)[4]) {
  for (int i = 0; i < univ_runner_count; ++i)
    if (of_univ(i, u)) (univ_runner_table[i].*section)[univ_runner_table[i].grade - 1] = -1;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [u](int i) {
    const univ_runner& r = univ_runner_table[i];
    return (of_univ(i, u) && r.injury != 1) ? half_marathon_model_time(r) : 360001.0;
  });
}

}  // namespace

void section_assign_in_rank_order(int u, int32_t (univ_runner::*section)[4], int sections) {
  if (u < 0 || u >= univ_count) return;
  rank_school(u, section);
  int next = 0;
  for (int p = 0; p < univ_runner_count && next < sections; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    if (of_univ(sort_idx[p], u)) (r.*section)[r.grade - 1] = next++;
  }
}

void section_assign_fixed(int u) {
  if (u < 0 || u >= univ_count) return;
  auto of_u = [u](int i) { return of_univ(i, u); };
  rank_school(u, &univ_runner::ekiden01_section);
  for (int32_t& p : ai_section_plan) p = 0;

  // The first ten runners of the school in rank order.
  int first_ten[10];
  int n = 0;
  for (int p = 0; p < univ_runner_count && n < 10; ++p)
    if (of_u(sort_idx[p])) first_ten[n++] = sort_idx[p];
  auto place = [](int i, int section) {
    ai_section_plan[i] = 1;
    univ_runner_table[i].ekiden01_section[univ_runner_table[i].grade - 1] = section;
  };
  auto best_of = [&](int univ_runner::*trait) {
    int best = -1;
    for (int j = 0; j < n; ++j) {
      const int i = first_ten[j];
      if (ai_section_plan[i] == 1) continue;
      if (best == -1 || univ_runner_table[i].*trait > univ_runner_table[best].*trait) best = i;
    }
    return best;
  };
  if (const int climber = best_of(&univ_runner::uphill); climber >= 0) place(climber, 4);
  if (const int descender = best_of(&univ_runner::downhill); descender >= 0) place(descender, 5);
  static constexpr int order[] = {1, 0, 2, 8, 3, 6, 7, 9};
  int next = 0;
  for (int p = 0; p < univ_runner_count && next < 8; ++p) {
    const int i = sort_idx[p];
    if (!of_u(i) || ai_section_plan[i] == 1) continue;
    place(i, order[next++]);
  }
}

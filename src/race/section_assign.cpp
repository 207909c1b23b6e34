#include "race/section_assign.h"

#include <cmath>
#include <vector>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/ai_time_model.h"
#include "race/race_state.h"

namespace {

int runner_year(const univ_runner& r) { return (r.grade >= 1 && r.grade <= 4) ? r.grade - 1 : -1; }
// A runner of university u whose entry slot can be written.
bool runner_of(int i, int u) { return univ_runner_table[i].univ == u && runner_year(univ_runner_table[i]) >= 0; }
void entries_clear(int u, int32_t (univ_runner::*section)[4] = &univ_runner::ekiden01_section) {
  for (int i = 0; i < univ_runner_count; ++i)
    if (runner_of(i, u)) (univ_runner_table[i].*section)[univ_runner_table[i].grade - 1] = -1;
}

// The exhaustive search as a walk over the tree of order prefixes in lexicographic order: each
// node places one more section with the greedy pick, so every leaf total is summed exactly as
// the plain evaluation sums it (0 + t0 + t1 + ... in order).
struct order_search {
  // The school's runners by local index, per section in the order of ai_section_sorted.
  std::vector<int> runner;
  std::vector<int> ranked[10];
  std::vector<double> time[10];  // by local index
  std::vector<char> taken;
  int taken_count = 0;
  bool prune = true;
  const std::function<bool(int)>* progress = nullptr;
  long settled = 0, reported = 0;
  bool stopped = false;
  bool have_best = false;
  double best = 0;
  section_order best_order{}, order{};
  bool section_used[10] = {};

  static long leaves_below(int depth) {
    long n = 1;
    for (int k = 2; k <= 10 - depth; ++k) n *= k;
    return n;
  }
  void settle(long n) {
    settled += n;
    if (settled / 100000 > reported / 100000) {
      reported = settled / 100000 * 100000;
      if (!(*progress)(static_cast<int>(reported))) stopped = true;
    }
  }
  int first_free(int s) const {
    for (int j : ranked[s])
      if (!taken[j]) return j;
    return -1;
  }
  void walk(int depth, double partial) {
    if (depth == 10) {
      if (!have_best || partial < best) {
        best = partial;
        best_order = order;
        have_best = true;
      }
      settle(1);
      return;
    }
    // While there are runners enough for every open section, each will take a runner no faster
    // than its first free one now, so the total of any order below is at least this bound. The
    // margin covers the rounding of the sums (ten additions), so a cut never drops an order that
    // could be strictly better.
    int pick[10];
    double bound = partial;
    for (int s = 0; s < 10; ++s) {
      pick[s] = section_used[s] ? -1 : first_free(s);
      if (pick[s] >= 0) bound += time[s][pick[s]];
    }
    const bool enough = static_cast<int>(runner.size()) - taken_count >= 10 - depth;
    if (prune && have_best && enough && bound * (1 - 1e-9) >= best) {
      settle(leaves_below(depth));
      return;
    }
    for (int s = 0; s < 10 && !stopped; ++s) {
      if (section_used[s]) continue;
      const double total = pick[s] >= 0 ? partial + time[s][pick[s]] : partial;
      order[depth] = s;
      if (prune && have_best && total >= best) {
        settle(leaves_below(depth + 1));
        continue;
      }
      section_used[s] = true;
      if (pick[s] >= 0) taken[pick[s]] = 1, ++taken_count;
      walk(depth + 1, total);
      if (pick[s] >= 0) taken[pick[s]] = 0, --taken_count;
      section_used[s] = false;
    }
  }
};

}  // namespace

double road_model_time(const univ_runner& r, double d) {
  double nebari = 0.0;
  if (d == 21097.5) nebari = (99 - r.nebari) * 1.8665819387755103;
  if (d == 18000.0) nebari = (99 - r.nebari) * 0.9183676530612246;
  return r.base_power * d * d + r.aptitude_distance * d + nebari + r.spurt * (-0.32653061224489793) +
         0.0008155 * std::pow(d, 1.141421356);
}

double half_marathon_model_time(const univ_runner& r) { return road_model_time(r, 21097.5); }

namespace {

// Clears the entries of university u in `section` and ranks its runners into sort_idx by model
// time (the injured behind the others, every other school's runner after them).
void rank_school(int u, int32_t (univ_runner::*section)[4]) {
  entries_clear(u, section);
  rank_ascending(sort_key, sort_idx, univ_runner_count, [u](int i) {
    const univ_runner& r = univ_runner_table[i];
    return (runner_of(i, u) && r.injury != 1) ? half_marathon_model_time(r) : 360001.0;
  });
}

}  // namespace

void section_assign_in_rank_order(int u, int32_t (univ_runner::*section)[4], int sections) {
  if (u < 0 || u >= univ_count) return;
  rank_school(u, section);
  int next = 0;
  for (int p = 0; p < univ_runner_count && next < sections; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    if (runner_of(sort_idx[p], u)) (r.*section)[r.grade - 1] = next++;
  }
}

void section_assign_fixed(int u) {
  if (u < 0 || u >= univ_count) return;
  auto of_u = [u](int i) { return runner_of(i, u); };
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

void section_ai_tables_fill(int u) {
  for (int s = 0; s < 10; ++s) {
    rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int k) {
      return (runner_of(k, u) && univ_runner_table[k].injury != 1) ? ai_time_model_predict(k, s) : 360001.0;
    });
    for (int p = 0; p < univ_runner_count; ++p) {
      ai_section_sorted[s][p] = sort_idx[p];
      ai_section_time[s][sort_idx[p]] = sort_key[p];
    }
  }
}

double section_order_total(int u, const section_order& order) {
  for (int32_t& a : ai_section_assign) a = -1;
  double total = 0;
  for (int s : order) {
    if (s < 0 || s >= 10) continue;
    for (int p = 0; p < univ_runner_count; ++p) {
      const int r = ai_section_sorted[s][p];
      if (r < 0 || r >= univ_runner_count || !runner_of(r, u) || ai_section_assign[r] != -1) continue;
      ai_section_assign[r] = s;
      total += ai_section_time[s][r];
      break;
    }
  }
  return total;
}

section_search_result section_order_search(int u, const std::function<bool(int)>& progress) {
  order_search w;
  w.progress = &progress;
  std::vector<int> local(univ_runner_count, -1);
  for (int i = 0; i < univ_runner_count; ++i)
    if (runner_of(i, u)) {
      local[i] = static_cast<int>(w.runner.size());
      w.runner.push_back(i);
    }
  w.taken.assign(w.runner.size(), 0);
  for (int s = 0; s < 10; ++s) {
    w.time[s].assign(w.runner.size(), 0.0);
    for (int p = 0; p < univ_runner_count; ++p) {
      const int r = ai_section_sorted[s][p];
      if (r < 0 || r >= univ_runner_count || local[r] < 0) continue;
      w.ranked[s].push_back(local[r]);
      w.time[s][local[r]] = ai_section_time[s][r];
      if (!(ai_section_time[s][r] >= 0)) w.prune = false;
    }
  }
  w.walk(0, 0.0);
  return {w.best_order, w.best, !w.stopped};
}

bool section_assign_ai(int u, const std::function<bool(int)>& progress, section_order* best) {
  if (u < 0 || u >= univ_count) return true;
  section_ai_tables_fill(u);
  if (!progress(0)) return false;
  entries_clear(u);
  const section_search_result found = section_order_search(u, progress);
  if (!found.completed) return false;
  section_order_total(u, found.order);
  for (int r = 0; r < univ_runner_count; ++r)
    if (ai_section_assign[r] != -1) univ_runner_table[r].ekiden01_section[univ_runner_table[r].grade - 1] = ai_section_assign[r];
  if (best) *best = found.order;
  return true;
}

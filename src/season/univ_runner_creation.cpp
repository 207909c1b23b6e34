/*
 * Makes university runners in three stages that share the runner tables and the sort buffers.
 * univ_runner_create fills a slot with a random time curve, growth figures, abilities and empty
 * results. koukou_runner_to_univ then lays a recruited high-school runner over that fresh slot,
 * keeping the lower of the two limit values. univ_freshman_finish runs after the negotiations and
 * ranks every grade-1 runner several times through rank_freshmen. Each ranking reworks a different
 * field: growth power, then base power, then nebari, then spurt.
 */
#include "season/univ_runner_creation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/runner_growth.h"
#include "season/season_state.h"
#include "shell/settings.h"

namespace {

// Key given to runners that are not freshmen, so that freshmen with any lower key fill the first
// ranks of sort_idx.
constexpr double no_rank_key = 360001;
// Ranks 0 to 394 get graded limit odds and bound the span used to scale them; every later rank
// gets odds of 1.
constexpr int last_graded_rank = 394;

// Copies a NUL-terminated cp932 text into a field of the same size, never past its end.
template <size_t N>
void copy_text(char (&dst)[N], const char (&src)[N]) {
  // The read is bounded by N and the length is capped at N - 1, so the terminator written below
  // always fits.
  size_t n = cp932_cut_length(std::string_view(src, cp932_strnlen(src, N)), N - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

// Marks every place and section of the four entries as -1 and every time and split as 360001.
void clear_results(univ_runner& r) {
  for (int g = 0; g < 4; ++g) {
    for (int32_t* place : {&r.ekiden01_section_place[g], &r.ekiden10_section_place[g], &r.ekiden11_section_place[g],
                           &r.yosen01_place[g], &r.yosen11_place[g], &r.half03_place[g], &r.inkare5000_place[g],
                           &r.inkare10000_place[g], &r.inkarehalf_place[g], &r.ekiden01_section[g],
                           &r.ekiden10_section[g], &r.ekiden11_section[g], &r.yosen01_section[g],
                           &r.yosen11_section[g], &r.half03_section[g]})
      *place = -1;
    for (double* time : {&r.ekiden01_run_time[g], &r.ekiden10_run_time[g], &r.ekiden11_run_time[g],
                         &r.yosen01_run_time[g], &r.yosen11_run_time[g], &r.half03_run_time[g],
                         &r.inkare5000_time[g], &r.inkare10000_time[g], &r.inkarehalf_time[g]})
      *time = 360001;
    std::fill(std::begin(r.split[g]), std::end(r.split[g]), 360001.0);
  }
}

// Base power scaled back to an integer by truncation; a runner created under the old rules with e
// = 2300 gives about 2300.
int power_value(const univ_runner& r) { return static_cast<int>(r.base_power * 1e9); }

// Ranks the freshmen (grade 1) ascending by key over all slots, the others keyed 360001, into
// sort_key/sort_idx; returns how many freshmen there are (they come first).
template <typename KeyOf>
int rank_freshmen(KeyOf key_of) {
  // Counted inside the key callback, which is where each freshman is seen.
  int n = 0;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    if (univ_runner_table[i].grade != 1) return no_rank_key;
    ++n;
    return static_cast<double>(key_of(univ_runner_table[i]));
  });
  return n;
}

}  // namespace

// Example: with rates 30, 20, ... a draw c = 45 fails against the sum 30, passes against 50 and
// picks pattern 1.
int growth_pattern_pick(int c) {
  int sum = 0;
  for (int k = 0; k < 20; ++k) {
    sum += settei_seichouryoku_rate[k];
    if (c < sum) return k;
  }
  return 0;
}

void univ_runner_create(int slot) {
  univ_runner& r = univ_runner_table[slot];
  std::memset(r.memo, 0, sizeof r.memo);
  // The runner's 仮限界点 is the standard value lowered by the setting, and the global keeps a copy of
  // it.
  r.karijougen = standard_karijougen - settei_karijougen;
  growth_ceiling_work = r.karijougen;
  r.graduation_year = 0;
  // -1 marks a runner without a high-school career until koukou_runner_to_univ overwrites the
  // record.
  univ_runner_koukou_career[slot].koukou = -1;
  univ_runner_growth_pattern[slot] = growth_pattern_pick(get_rand(99));

  int d = 0;
  if (option_slots[slot::new_rules] == 1) {
    new_curve v = draw_new_curve(r.karijougen);
    d = v.d;
    r.base_power = v.base_power;
    r.growth_power = v.growth_power;
  } else {
    int e = 0;
    // A draw below 2 selects the low curve: d starts at 1550, and half the time e starts at 1500
    // instead of 2000.
    if (get_rand(99) < 2) {
      d = get_rand(50) + 1550;
      e = get_rand(99) < 50 ? get_rand(500) + 1500 : get_rand(500) + 2000;
    } else {
      d = get_rand(80) + 1600;
      e = get_rand(500) + 2000;
    }
    r.base_power = e * 1e-9;
    r.growth_power = d;
    // A curve with d above 1620 may, with the setting's chance, get a lower growth power drawn
    // from 1580 upward.
    if (d > 1620 && get_rand(99) < settei_genkai_chokumen) r.growth_power = get_rand(40) + 1580;
  }
  // Example: d = 1650 gives an aptitude distance of 0.165.
  r.aptitude_distance = d * 0.0001;
  r.limit_break = r.limit_reached = r.ability_change = 0;

  // t is drawn before the rule check, so both rule sets consume this draw.
  int t = get_rand(99);
  univ_runner_tokkun[slot] = 0;
  if (option_slots[slot::new_rules] == 1)
    r.training_target = static_cast<signed char>(r.name[0]) % 3 == -2 ? 1500 : 1565;
  else
    r.training_target = t < 20 ? 1500 : 1650;

  // 59940 seconds is shown by the list's time_text as 999 minutes.
  r.best_10000 = r.best_half = r.recent_10000 = r.recent_half = 59940;
  // The 5000 m bests and the enrollment time start at the curve's own raw time.
  r.enrollment_5000 = r.best_5000 = r.recent_5000 = static_cast<int32_t>(raw_time(r.base_power, r.aptitude_distance, 5000));

  // Values from 1 upward; univ_freshman_finish later replaces both for freshmen by rank.
  r.nebari = get_rand(98) + 1;
  r.spurt = get_rand(98) + 1;
  for (int32_t* date : {r.best_5000_date, r.best_10000_date, r.best_half_date, r.recent_5000_date,
                        r.recent_10000_date, r.recent_half_date})
    std::fill(date, date + 3, 0);
  std::memset(r.reserved_d1c8, 0, sizeof r.reserved_d1c8);
  r.injury = 0;
  r.fatigue = 0;
  draw_abilities(r);
  clear_results(r);
}

void koukou_runner_to_univ(int slot, int h) {
  univ_runner& r = univ_runner_table[slot];
  const koukou_runner& k = koukou_runner_table[h];
  // The whole high-school record is kept as the career, which replaces the -1 set by creation.
  univ_runner_koukou_career[slot] = k;
  copy_text(r.name, k.name);
  copy_text(r.memo, k.memo);
  r.growth_power = k.growth_power;
  r.best_5000 = r.recent_5000 = r.enrollment_5000 = static_cast<int32_t>(k.best_5000);
  r.best_10000 = r.recent_10000 = static_cast<int32_t>(k.best_10000);
  r.base_power = k.base_power;
  r.aptitude_distance = k.aptitude_distance;
  // The lower of the fresh runner's and the senior's limit is kept, which is why the slot must be
  // created first.
  r.karijougen = std::min(r.karijougen, k.karijougen);
  // Recomputed because the curve and the distance were just replaced.
  univ_runner_theoretical_update(r);
  // The twelve abilities from recovery to solo stand alike in both records.
  std::memcpy(&r.recovery, &k.recovery, offsetof(koukou_runner, solo) + sizeof k.solo - offsetof(koukou_runner, recovery));
}

// Example: settei_genkai_chokumen 20, x0 0, span 200 gives f 0.4; x = 50 gives 80, and x = 250
// gives 0, which is raised to 20.
int limit_facing_odds(int k, double x, double x0, double f) {
  if (k > last_graded_rank) return 1;
  int p = static_cast<int>(100.0 - (x - x0) * f);
  if (p < settei_genkai_chokumen) p = settei_genkai_chokumen;
  if (p < 1) p = 1;
  return p;
}

void univ_freshman_finish() {
  // 1. Distance to the standard curve raised by 1000, best (smallest) first.
  auto distance = [](const univ_runner& r) {
    return power_value(r) - limit_curve(aptitude_code(r.aptitude_distance), standard_karijougen + 1000);
  };
  int n = rank_freshmen(distance);
  // Without freshmen nothing is changed.
  if (n == 0) return;
  double x0 = sort_key[0];
  // The span runs from the best key to rank 394, or to the last freshman when fewer exist; with a
  // span of 0, f is 0 and every graded rank gets 100.
  double span = sort_key[std::min(last_graded_rank, n - 1)] - x0;
  // Real division: an integer quotient would be 0 for any real spread and give every freshman
  // the odds 100.
  double f = span == 0 ? 0 : (100 - settei_genkai_chokumen) / span;

  // 2. Limit facing, one draw per freshman in rank order.
  std::vector<char> chosen(n, 0);
  for (int k = 0; k < n; ++k) {
    univ_runner& r = univ_runner_table[sort_idx[k]];
    int p = limit_facing_odds(k, sort_key[k], x0, f);
    // A key below 100 chooses the freshman whatever the draw.
    if (get_rand(99) < p || sort_key[k] < 100) {
      chosen[k] = 1;
      int b = aptitude_code(r.aptitude_distance);
      // Caps growth power by the gap to his own limit curve; a gap of 1000 gives (1000 + 8145) /
      // 4.5 = 2032.
      r.growth_power = std::min(r.growth_power, static_cast<int>((limit_curve(b, r.karijougen) - power_value(r) + 8145) / 4.5));
    }
  }

  // 3. Shown growth power M, M + 1, ... from the worst chosen to the best (at most 1500).
  int m = 0;
  // m starts at the largest 1680 - growth power among the chosen freshmen, that is at the lowest
  // growth power.
  for (int k = 0; k < n; ++k)
    if (chosen[k]) m = std::max(m, 1680 - univ_runner_table[sort_idx[k]].growth_power);
  // Example: m = 100 with three chosen gives growth powers 1580, 1579 and 1578 from the worst rank
  // to the best; the floor is 180 once m reaches 1500.
  for (int k = n - 1; k >= 0; --k) {
    if (!chosen[k]) continue;
    univ_runner_table[sort_idx[k]].growth_power = 1680 - std::min(m, 1500);
    ++m;
  }

  // 4. Boost of the best three to six by distance to the standard curve.
  n = rank_freshmen([](const univ_runner& r) { return base_power_difference(r.base_power, r.aptitude_distance); });
  // Three to six of the best-ranked freshmen.
  int boosted = get_rand(3) + 3;
  for (int i = 0; i < boosted && i < n; ++i) {
    univ_runner& r = univ_runner_table[sort_idx[i]];
    if (get_rand(99) < 50) {
      int b = aptitude_code(r.aptitude_distance);
      // Caps base power at his limit curve plus a small random margin, in the same 1e-9 scale as
      // power_value.
      r.base_power = std::min(r.base_power, (limit_curve(b, r.karijougen) + get_rand(10) + 10) * 1e-9);
    } else {
      // Example: growth power 1600 at i = 0 gives 1680 - min(380, 1500) = 1300; at i = 2 it gives
      // 1400.
      r.growth_power = 1680 - std::min(1680 - r.growth_power + 300 - 50 * i, 1500);
    }
  }

  // 5. Nebari by stamina rank.
  n = rank_freshmen([](const univ_runner& r) { return r.theoretical_marathon; });
  for (int k = 0; k < n; ++k) {
    univ_runner& r = univ_runner_table[sort_idx[k]];
    // Falls by one for every ten ranks: ranks 0-9 get 40, rank 100 gets 30, and rank 500 gets -10,
    // which is clamped to 1.
    int v = 40 - static_cast<int>(k * 0.1);
    // Among the top settei_nebari_x ranks, a draw below settei_nebari_y replaces the value with
    // one drawn from settei_nebari_z upward.
    if (k < settei_nebari_x && get_rand(99) < settei_nebari_y) v = get_rand(89 - settei_nebari_z) + settei_nebari_z;
    r.nebari = std::clamp(v, 1, 99);
  }

  // 6. Spurt by speed rank.
  n = rank_freshmen([](const univ_runner& r) { return r.theoretical_1500; });
  // 99 minus a quarter of the rank: rank 100 gets 74, and rank 400 gets -1, which is clamped to 1.
  for (int k = 0; k < n; ++k)
    univ_runner_table[sort_idx[k]].spurt = std::clamp(99 - static_cast<int>(k * 0.25), 1, 99);
}

/*
 * Simulates a road race one section at a time, with one template over two sides: university
 * runners and high-school runners. Section setup marks who runs and fills the shared `work`. Each
 * step then computes every runner's own time (terrain, orders, multiplier terms, running alone,
 * strain repaid, nebari and spurt) and orders the runners by arrival. It forms packs with pace
 * setters, applies strain, breakaways, drops, pushes and pace following, and records the times in
 * the runner, the description's field and the team. The start reset, call set-up, order clearing
 * and order draws must run before the first section.
 */
#include "race/race_engine.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "season/runner_chronicles.h"
#include "shell/settings.h"

namespace {

// Step time and sort key of a runner who is not in the section. Keys at or above it mark outsiders
// in the step order.
constexpr double not_in_section = 3600001.0;
// Sized to the larger of the two runner tables so that either side fits.
constexpr int work_runner_max = koukou_race_runner_max > univ_runner_count ? koukou_race_runner_max : univ_runner_count;

// Work of the section being run: its runners in index order and in step order, and the height
// above the start reached before the current step (for the cold term).
struct section_work {
  int n = 0;                            // runners in the section
  // Kept in index order so that own times and recording follow the same runner order at every
  // step.
  int32_t runners[work_runner_max];     // in index order
  // Carried from step to step, so each insertion sort starts almost sorted.
  int32_t order[work_runner_max];       // in step order
  bool order_exact = true;              // false: every key is not below the outsiders' 3600001
  double height_sum = 0.0;              // sum of the gradients before the current step
};
// One race section is worked at a time. Setup overwrites this work.
section_work work;

// The two sides of the engine: university runners in their table, high-school runners of the
// field in theirs. The step's phases are written once over a side.
struct univ_side {
  using runner = univ_runner;
  // University side: the order buffer is univ_runner_sort_idx, with the section's runners first
  // and the outsiders after them.
  static runner& at(int i) { return univ_runner_table[i]; }
  static univ_team& team_of(const runner& r) { return univ_table[r.univ]; }
  static int32_t* order() { return univ_runner_sort_idx; }
  static double* keys() { return sort_key; }
  static int32_t* leaders() { return pack_leader_runner; }
};

// Pace setter of each pack of a high-school step (entry p - 1 for pack p).
int32_t koukou_pack_leader_of[koukou_race_runner_max + 1];

struct koukou_side {
  using runner = koukou_runner;
  // High-school side: its order holds only the section's runners, and pack leaders go in
  // koukou_pack_leader_of.
  static runner& at(int i) { return koukou_runner_table[i]; }
  static koukou_team& team_of(const runner& r) { return koukou_school_table[r.koukou]; }
  static int32_t* order() { return koukou_runner_sort_idx; }
  static double* keys() { return koukou_runner_sort_key; }
  static int32_t* leaders() { return koukou_pack_leader_of; }
};

template <class S>
constexpr bool is_univ = std::is_same_v<S, univ_side>;

// -1 when the runner's university index is outside the table.
int univ_of(const univ_runner& r) { return (r.univ >= 0 && r.univ < univ_count) ? r.univ : -1; }

bool in_sections(int s) { return s >= 0 && s < kukansuu && s < max_sections; }

// Where a runner stands after the step: his team's time in a relay, his own in an individual
// race.
template <class S>
double arrival(const race_desc& d, const typename S::runner& r) {
  // Example for a relay: a team total of 3600.0 plus a step of 18.2 gives an arrival of 3618.2.
  if constexpr (is_univ<S>)
    if (d.individual) return r.run_time + r.step_time;
  return S::team_of(r).race_total_time + r.step_time;
}

// The step order: the section's runners by arrival time (ties in slot order), then everyone else
// in slot order. Sorting the section's runners from the order of the previous step costs little:
// the order changes by a few places a step.
template <class S>
void build_step_order(const race_desc& d) {
  const int n = work.n;
  double* key = S::keys();
  int32_t* ord = work.order;
  // Set when any section runner's key is not below the sentinel; the `!<` test also catches NaN.
  bool beyond = false;
  for (int i = 0; i < n; ++i) {
    const auto& r = S::at(ord[i]);
    key[i] = arrival<S>(d, r);
    if (!(key[i] < not_in_section)) beyond = true;
  }
  // Insertion sort with ties broken by the smaller index. Keys [10.0, 9.5] on runners [3, 7]
  // become [7, 3].
  for (int i = 1; i < n; ++i) {
    const double k = key[i];
    const int32_t v = ord[i];
    int j = i - 1;
    while (j >= 0 && (key[j] > k || (key[j] == k && ord[j] > v))) {
      key[j + 1] = key[j];
      ord[j + 1] = ord[j];
      --j;
    }
    key[j + 1] = k;
    ord[j + 1] = v;
  }
  // For universities, positions from n onward keep the outsiders that section setup appended.
  for (int i = 0; i < n; ++i) S::order()[i] = ord[i];
  if constexpr (is_univ<S>) {
    // When no key reached the sentinel, the section's runners already precede every outsider.
    if (!beyond) return;
    // A runner whose team is outside the field arrives after the outsiders' sentinel: rank all.
    rank_ascending(sort_key, univ_runner_sort_idx, univ_runner_count, [&d](int i) {
      const univ_runner& r = univ_runner_table[i];
      return r.in_current_section == 1 ? arrival<univ_side>(d, r) : not_in_section;
    });
  }
}

// Runners of the section in step order (the walks stop at the first runner not in the section).
template <class S>
int step_order_len() {
  if constexpr (!is_univ<S>) return work.n;
  // Counts the leading run of section runners. This relies on the outsiders being ranked after
  // them.
  int n = 0;
  while (n < univ_runner_count && univ_runner_table[univ_runner_sort_idx[n]].in_current_section == 1) ++n;
  return n;
}


template <class R>
void leave_forward(R& r, int k) {
  // The flag clears in step() five steps later. A breakaway at k = 10 is cleared at k = 16.
  r.pack_id = 0;
  r.broke_away = 1;
  r.breakaway_step = k;
}

// Phase 5 of a step: packs, pace setters, strain, breakaways, drops, push-aways, pace following.
template <class S>
void run_packs(const race_desc& d, int s, int k, int len) {
  const int n = step_order_len<S>();
  const int32_t* ord = S::order();
  int32_t* leaders = S::leaders();
  // Pack ids start at 0 each step, so a runner is alone unless pack_form puts him in a pack.
  for (int i = 0; i < n; ++i) S::at(ord[i]).pack_id = 0;

  // University sections always form packs. A high-school section needs at least pack_min_steps
  // steps.
  const bool packs = d.koukou == nullptr || len >= d.koukou->pack_min_steps;
  // Packs form only up to five sixths of the section. With len 30, they form through k = 25.
  if (packs && k <= static_cast<int>(5 * len / 6.0)) {
    static double arrivals[work_runner_max];
    static bool skip[work_runner_max];
    static int32_t pack_of[work_runner_max];
    for (int i = 0; i < n; ++i) {
      const auto& r = S::at(ord[i]);
      arrivals[i] = arrival<S>(d, r);
      // Runners who broke away or dropped stay out of packs, but they do not split a pack.
      skip[i] = r.broke_away == 1 || r.dropped == 1;
    }
    pack_form(arrivals, skip, n, race_pack_gap(d, s, k, len), pack_of);
    for (int i = 0; i < n; ++i) S::at(ord[i]).pack_id = pack_of[i];
  }

  // Pace setters: the most charismatic member, the one ahead on a tie.
  if constexpr (is_univ<S>) {
    // University pack_leader flags of the whole table are cleared only at the first step. The
    // field's high-school runners are cleared every step.
    if (k == 0)
      for (univ_runner& r : univ_runner_table) r.pack_leader = 0;
  } else {
    for (int i = 0; i < koukou_field_runners(d); ++i) koukou_runner_table[koukou_race_runner_src[i]].pack_leader = 0;
  }
  for (int i = 0; i < n; ++i) {
    S::at(ord[i]).pack_leader = 0;
    // leaders[] is indexed by pack id - 1. Ids are step positions + 1, so n entries suffice.
    leaders[i] = -1;
  }
  for (int i = 0; i < n; ++i) {
    const auto& r = S::at(ord[i]);
    if (r.pack_id <= 0) continue;
    int32_t& lead = leaders[r.pack_id - 1];
    // Scanning in step order with a strict > keeps the runner ahead when charisma is equal.
    if (lead == -1 || r.charisma > S::at(lead).charisma) lead = ord[i];
  }
  for (int p = 0; p < n; ++p)
    if (leaders[p] >= 0) S::at(leaders[p]).pack_leader = 1;

  // Kept only when the first runner in the order heads a pack. The start dash needs a positive
  // value.
  if constexpr (is_univ<S>)
    if (s == 0 && k == 0) start_pack_pace = leaders[0] == -1 ? -1.0 : univ_runner_table[leaders[0]].step_time;

  // Valid only for runners whose pack_id is positive.
  auto leader_of = [leaders](const typename S::runner& r) -> const typename S::runner& { return S::at(leaders[r.pack_id - 1]); };

  // Strain in packs.
  for (int i = 0; i < n; ++i) {
    auto& r = S::at(ord[i]);
    if (r.pack_id <= 0) continue;
    eikyou_record& e = eikyou_table[ord[i]];
    const double diff = r.step_time - leader_of(r).step_time;
    // A runner whose own step is slower than his leader's is pulled along and gains strain.
    if (diff > 0) {
      r.muri += diff * muri_a_scaled;
      e.pack_muri += diff * muri_a_scaled;
    } else {
      // A runner faster than his leader sheds 0.8 times the difference. The relief is split
      // between the pack and fast-start strain in proportion: with diff -1.0, pack 3 and fast 1, q
      // is -0.6, leaving 2.4 and 0.8.
      r.muri = diff * 0.8 + r.muri;
      if (r.muri < 0) r.muri = 0;
      const double rest = diff * 0.8;
      const double owed = e.pack_muri + e.fast_start_muri;
      const double q = owed > 0.01 ? e.pack_muri / owed * rest : 0.0;
      e.pack_muri += q;
      e.fast_start_muri += rest - q;
      if (e.pack_muri < 0) e.pack_muri = 0;
      if (e.fast_start_muri < 0) e.fast_start_muri = 0;
    }
  }

  // Breakaways, drops and push-aways, pack by pack in step order (packs are runs of the order).
  const int bound = race_break_bound(k, len, d.break_bound_first_half, d.break_bound_middle);
  for (int i = 0; i < n; ++i) {
    auto& r = S::at(ord[i]);
    // Only members faster than their pace setter may break away, when the draw falls below their
    // toughness.
    if (r.pack_id <= 0 || r.step_time >= leader_of(r).step_time) continue;
    if (get_rand(bound) < r.toughness) leave_forward(r, k);
  }
  for (int i = 0; i < n; ++i) {
    auto& r = S::at(ord[i]);
    // Members slower than the pace setter drop out when the draw falls below 100 - toughness.
    if (r.pack_id <= 0 || r.step_time <= leader_of(r).step_time) continue;
    if (get_rand(bound) < 100 - r.toughness) {
      r.pack_id = 0;
      r.dropped = 1;
      r.drop_step = k;
    }
  }
  // From the second section on, a faster member whose 0-based step position is behind his team's
  // target place gets a further breakaway draw against 99.
  if (d.push_to_target && s >= 1) {
    for (int i = 0; i < n; ++i) {
      auto& r = S::at(ord[i]);
      if (r.pack_id <= 0 || r.step_time >= leader_of(r).step_time) continue;
      if (i <= S::team_of(r).target_place) continue;
      if (get_rand(99) < r.toughness) leave_forward(r, k);
    }
  }

  // Pace following: members reach the line 0.01 s apart behind the pace setter.
  int pack = 0;
  double o = 0.0;
  // Each remaining member is set to arrive just behind the pace setter, 0.01 s apart in step
  // order. If the setter arrives at 3600.00 and the first follower at 3600.40, delta is -0.39 and
  // the follower arrives at 3600.01; the next follower arrives at 3600.02. This relies on members
  // being adjacent in the order.
  for (int i = 0; i < n; ++i) {
    auto& r = S::at(ord[i]);
    if (r.pack_id <= 0 || r.pack_leader == 1 || r.broke_away == 1 || r.dropped == 1) continue;
    if (r.pack_id != pack) {
      pack = r.pack_id;
      o = 0.01;
    }
    const double delta = arrival<S>(d, leader_of(r)) - arrival<S>(d, r) + o;
    o += 0.01;
    eikyou_table[ord[i]].pack += delta;
    r.step_time += delta;
  }
}

// Phase 6: runners alone behind their team's target place push in the first half.
template <class S>
void run_target_push(int s) {
  // Only runners outside any pack whose step position is behind the target place push. University
  // runners whose fast start or hold-back fired in this section are skipped.
  const int n = step_order_len<S>();
  for (int q = 0; q < n; ++q) {
    const int ri = S::order()[q];
    auto& r = S::at(ri);
    if constexpr (is_univ<S>)
      if (instruction_fast_start_fired[r.univ][s] == 1 || instruction_hold_back_fired[r.univ][s] == 1) continue;
    if (r.pack_id != 0 || q <= S::team_of(r).target_place) continue;
    // Each push gains get_rand(toughness) × 0.01 s and costs that gain × muri_b_scaled in strain.
    const double x = get_rand(r.toughness) * 0.01;
    r.step_time -= x;
    r.muri += x * muri_b_scaled;
    eikyou_record& e = eikyou_table[ri];
    e.fast_start -= x;
    e.fast_start_muri += x * muri_b_scaled;
  }
}

// The wind or heat factor of a weather class 0-4 for a runner short of full tolerance by `missing`.
double weather_factor(int weather, int missing) {
  // Example: class 3 with 40 missing gives 40 × 0.0003 + 0.015 = 0.027 of the step time.
  switch (weather) {
    case 1: return missing * 0.00005;
    case 2: return missing * 0.00015 + 0.005;
    case 3: return missing * 0.0003 + 0.015;
    case 4: return missing * 0.0005 + 0.03;
    default: return 0.0;
  }
}

// Whether the player steers this university himself today.
bool player_steers(int u) {
  return u == my_univ && vacation_active != 1 && option_slots[slot::kantoku_univ] == 0;
}

// Step 2.2: the orders, the manager's call and the start dash acting on t.
double apply_orders(const race_desc& d, int ri, int s, int k, int len, double t) {
  // Orders act only from the second section, and the start dash only in the first. Each adjustment
  // is mirrored in the analysis record.
  univ_runner& r = univ_runner_table[ri];
  eikyou_record& e = eikyou_table[ri];
  const int u = r.univ;
  const int half = static_cast<int>(len * 0.5);
  if (d.orders && s >= 1) {
    if (k == 0) {
      // The team's place at the hand-over, from univ_sort_idx as step() ranked it at k = 0.
      int rn = 0;
      while (rn < univ_count && univ_sort_idx[rn] != u) ++rn;
      auto fires = [&](int on, int place, int place_kind, int gap_limit, int gap_kind) {
        // An order that is off, or whose place lies outside 0 to univ_count - 1, never fires. The
        // gap is the absolute time difference to the team at that place.
        if (on == 0 || place < 0 || place >= univ_count) return 0;
        const int other = univ_sort_idx[place];
        const double gap = std::abs(univ_table[u].race_total_time - univ_table[other].race_total_time);
        return order_fires(rn, place, place_kind, gap, gap_limit, gap_kind) ? 1 : 0;
      };
      instruction_fast_start_fired[u][s] =
          fires(instruction_fast_start_on[u][s], instruction_fast_start_place[u][s], instruction_fast_start_place_kind[u][s],
                instruction_fast_start_gap[u][s], instruction_fast_start_gap_kind[u][s]);
      instruction_hold_back_fired[u][s] =
          fires(instruction_hold_back_on[u][s], instruction_hold_back_place[u][s], instruction_hold_back_place_kind[u][s],
                instruction_hold_back_gap[u][s], instruction_hold_back_gap_kind[u][s]);
    }
    if (soukantoku_call_on[u][s] == 1) {
      int c = soukantoku_call_size[u][s];
      // Call sizes outside 0 to 2 count as 0.
      if (c < 0 || c > 2) c = 0;
      const int save_end = 3 * soukantoku_call_len + half;
      // After halfway and up to 3 × call_len steps past it, the runner holds back, marked as
      // dropped and paying the call's cost each step.
      if (half < k && k <= save_end) {
        r.dropped = 1;
        if (k < save_end - 5) r.drop_step = k;
        t += soukantoku_cost[c];
        e.fast_start += soukantoku_cost[c];
      }
      const int call = soukantoku_call_step[s];
      // The call itself lasts call_len steps from soukantoku_call_step and gains
      // soukantoku_gain[c] per step. With c = 2 and call_len 5, that is up to 25 s.
      if (call <= k && k < call + soukantoku_call_len) {
        r.broke_away = 1;
        if (k == call) r.breakaway_step = k;
        t -= soukantoku_gain[c];
        e.spurt -= soukantoku_gain[c];
      }
    }
    // A hold-back counts only when no fast start fired. Before halfway it costs 0.3 s a step;
    // after halfway it breaks away on success (the 85 draw) or drops on failure.
    if (instruction_fast_start_fired[u][s] != 1 && instruction_hold_back_fired[u][s] == 1) {
      const bool success = hold_back_success[u][s] == 1;
      if (k < half) {
        r.dropped = 1;
        r.drop_step = k;
        t += 0.3;
        e.fast_start += 0.3;
      } else if (success) {
        r.broke_away = 1;
        r.breakaway_step = k;
      } else {
        r.dropped = 1;
        r.drop_step = k;
      }
      if (success) {
        // Sections of 26 steps or fewer have no room to win the pace back.
        const int w = static_cast<int>(len / 3.0);
        // Example with len 30: w = 10, so only k = 21 lies between 20 and 22, and the gain is 10 /
        // 2 × 0.44999… ≈ 2.25 s.
        if (static_cast<int>(2 * len / 3.0) < k && k < len - 8 && w > 8) {
          const double x = static_cast<double>(w) / static_cast<double>(w - 8) * 0.44999999999999996;
          t -= x;
          e.fast_start_fade -= x;
        }
      } else if (k >= half) {
        t += 0.3;
        e.fast_start_fade += 0.3;
      }
    }
    // A fast start gains (get_rand(15) + 5) × 0.1 s a step in the first half. With g = 1.0, strain
    // grows by 0.5 on a wave and by 2.0 without one.
    if (k < half && instruction_fast_start_fired[u][s] == 1) {
      r.broke_away = 1;
      r.breakaway_step = k;
      const double g = (get_rand(15) + 5) * 0.1;
      t -= g;
      e.fast_start -= g;
      const double z = fast_start_wave[u][s] == 1 ? g * 0.5 : g + g;
      e.fast_start_muri += z;
      r.muri += z;
    }
  }
  if (d.start_dash && s == 0) {
    if (k == 0) {
      // The chance comes from toughness against a draw of get_rand(9999), once at the first step.
      // The player's dialog follows it.
      start_dash_on[u] = get_rand(9999) < start_dash_chance(r.toughness) ? 1 : 0;
      if (player_steers(u) && d.start_dash_dialog) d.start_dash_dialog(u);
    } else if (k <= 5 && start_dash_on[u] == 1 && start_pack_pace > 0) {
      // In steps 1 to 5 the dash takes 5 s off, but never below a step time of 1 s. With t0 =
      // 18.0, t becomes 13.0 and strain grows by 3.5 with euphoria or by 15 without it.
      const double t0 = t;
      t = t0 - 5.0;
      if (t < 1.0) t = 1.0;
      e.fast_start -= t0 - t;
      if (k == 1) euphoria_on[u] = get_rand(99) < 50 ? 1 : 0;
      const double z = euphoria_on[u] == 1 ? (t0 - t) * 0.7 : (t0 - t) * 3.0;
      r.muri += z;
      e.fast_start_muri += z;
      r.broke_away = 1;
      // breakaway_step stays at 1, so step() clears the flag at k = 7.
      r.breakaway_step = 1;
    }
  }
  return t;
}

}  // namespace

namespace {

// Every analysis record empty: no runner, no section, every term 0.
void eikyou_reset() {
  for (eikyou_record& e : eikyou_table) {
    e.runner = -1;
    e.section = -1;
    e.uphill = e.downhill = e.injury = e.fatigue = e.condition = e.wind = e.heat = e.cold = 0.0;
    e.experience = e.solo = e.fast_start = e.pack_fade = e.fast_start_fade = e.spurt = e.pack = 0.0;
    e.pack_muri = e.fast_start_muri = e.run_time = 0.0;
  }
}

// The analysis record of runner i who runs section s: who he is and his raw section time.
template <class R>
void eikyou_identity(int i, const R& r, int school, int s, double raw) {
  // The raw section time is kept beside the terms that later explain the gap to the actual time.
  eikyou_record& e = eikyou_table[i];
  e.runner = i;
  e.school = school;
  e.section = s;
  std::memcpy(e.name, r.name, sizeof e.name);
  e.grade = r.grade;
  e.raw_time = raw;
}

}  // namespace

// Pack ids are the position of the pack's head + 1, and 0 means alone. A runner joins the current
// head while he arrives less than `gap` after the head, not after the previous member; otherwise
// he becomes a new head. With gap 3.0 and arrivals 100.0, 101.5, 103.2, the first two form pack 1
// and the third starts a new head. h < 0.001 treats the first runner as a head.
void pack_form(const double* arrival, const bool* skip, int n, double gap, int32_t* pack) {
  double h = 0.0;
  int head = -1, head_pack = 0;
  for (int i = 0; i < n; ++i) {
    pack[i] = 0;
    if (skip[i]) continue;
    const double a = arrival[i];
    if (h < 0.001 || !(a < h + gap)) {
      h = a;
      head = i;
      head_pack = i + 1;
    } else {
      pack[i] = head_pack;
      pack[head] = head_pack;
    }
  }
}

int race_runner_year(const univ_runner& r) {
  // Year index 0 to 3 from grades 1 to 4. -1 for any other grade or a university outside the
  // table.
  if (r.grade < 1 || r.grade > 4 || univ_of(r) < 0) return -1;
  return r.grade - 1;
}

int race_runner_section(const race_desc& d, const univ_runner& r) {
  const int y = race_runner_year(r);
  if (y < 0) return -1;
  const int s = (r.*d.section)[y];
  return (s >= 0 && s < max_sections) ? s : -1;
}

// Example for ekiden01 with len 20: k < 10 gives 3.5 in section 0 and 3.0 elsewhere; k > 13 gives
// 0.5; k from 10 to 13 gives 3.5 in section 0 and 1.5 elsewhere.
double race_pack_gap(const race_desc& d, int s, int k, int len) {
  if (k < static_cast<int>(len * 0.5)) return s == 0 ? d.pack_gap_first_half_first_section : d.pack_gap_first_half;
  if (k > static_cast<int>(2 * len / 3.0)) return d.pack_gap_late;
  return s == 0 ? d.pack_gap_middle_first_section : d.pack_gap_middle;
}

// Example with len 30: k > 25 gives 0, k < 15 gives first_half, k > 20 gives 199, and otherwise
// middle.
int race_break_bound(int k, int len, int first_half, int middle) {
  if (k > static_cast<int>(5 * len / 6.0)) return 0;
  if (k < static_cast<int>(len * 0.5)) return first_half;
  if (k > static_cast<int>(2 * len / 3.0)) return 199;
  return middle;
}

// Example: toughness 50 gives int(152.55… + 1) = 153.
int start_dash_chance(int toughness) { return static_cast<int>(toughness * 3.0510204081632653 + 1.0); }

// place_kind 1 needs the own place to be later than the given place, and 0 needs it earlier.
// gap_kind 1 needs the gap above the limit, and 0 below it. Any other kind sets no condition, so
// it fires.
bool order_fires(int own_place, int place, int place_kind, double gap, int gap_limit, int gap_kind) {
  bool fired = true;
  if (place_kind == 1) fired = fired && own_place > place;
  if (place_kind == 0) fired = fired && own_place < place;
  if (gap_kind == 1) fired = fired && gap > gap_limit;
  if (gap_kind == 0) fired = fired && gap < gap_limit;
  return fired;
}

void race_start_reset(const race_desc& d) {
  for (univ_team& t : univ_table) {
    // Teams outside the field start at out_of_field_total, so their arrivals sort after the
    // field's.
    t.race_total_time = (t.*d.qualified) == 1 ? 0.0 : d.out_of_field_total;
    for (auto& row : t.split) std::fill(std::begin(row), std::end(row), 360001.0);
  }
  for (univ_runner& r : univ_runner_table) {
    r.broke_away = 0;
    r.dropped = 0;
    r.pack_leader = 0;
  }
  std::fill(std::begin(pack_leader_runner), std::end(pack_leader_runner), -1);
  // The start dash of an earlier race must not show in this one's instruction list.
  std::memset(euphoria_on, 0, sizeof euphoria_on);
  std::memset(start_dash_ordered, 0, sizeof start_dash_ordered);
  std::memset(start_dash_forbidden, 0, sizeof start_dash_forbidden);
  eikyou_reset();
  std::memset(eikyou2_table, 0, sizeof eikyou2_table);
  // Needs the course loaded for kukan_len. Each runner entered in section s gets his identity and
  // raw time for that section's distance.
  for (int s = 0; s < kukansuu && s < max_sections; ++s) {
    const double dist = kukan_len[s] * 100.0;
    for (int i = 0; i < univ_runner_count; ++i) {
      const univ_runner& r = univ_runner_table[i];
      if (race_runner_section(d, r) != s) continue;
      eikyou_identity(i, r, r.univ, s, raw_time(r.base_power, r.aptitude_distance, dist) + distance_time_offset(dist));
    }
  }
}

void race_call_setup(const race_desc& d) {
  std::memset(soukantoku_call_on, 0, sizeof soukantoku_call_on);
  // The call comes six steps before the end of each section from the second on. Sizes are drawn
  // only for races with orders.
  for (int s = 1; s < kukansuu && s < max_sections; ++s) soukantoku_call_step[s] = kukan_len[s] - 6;
  if (d.orders)
    for (int u = 0; u < univ_count; ++u)
      for (int s = 1; s < kukansuu && s < max_sections; ++s) {
        const int r = get_rand(99);
        soukantoku_call_size[u][s] = r < 33 ? 0 : r < 67 ? 1 : 2;
      }
  // Call sizes 0, 1 and 2 gain 1, 3 and 5 s per step over 5 steps, and each costs 1 s per step.
  soukantoku_gain[0] = 1.0;
  soukantoku_gain[1] = 3.0;
  soukantoku_gain[2] = 5.0;
  soukantoku_call_len = 5;
  soukantoku_cost[0] = soukantoku_cost[1] = soukantoku_cost[2] = 1.0;
}

// Clears both the player's order settings and the fired flags that apply_orders sets.
void race_orders_clear() {
  std::memset(instruction_fast_start_on, 0, sizeof instruction_fast_start_on);
  std::memset(instruction_hold_back_on, 0, sizeof instruction_hold_back_on);
  std::memset(instruction_fast_start_fired, 0, sizeof instruction_fast_start_fired);
  std::memset(instruction_hold_back_fired, 0, sizeof instruction_hold_back_fired);
}

void race_order_draws(const race_desc& d) {
  if (!d.orders) return;
  for (int u = 0; u < univ_count; ++u)
    for (int s = 1; s < kukansuu && s < max_sections; ++s) {
      // Drawn once per university and section before the race: a fast start's wave against 50 and
      // a hold-back's success against 85.
      fast_start_wave[u][s] = get_rand(99) < 50 ? 1 : 0;
      hold_back_success[u][s] = get_rand(99) < 85 ? 1 : 0;
    }
}

namespace {

// The height above the start reached before section s (for the cold term).
double height_before(int s) {
  // Sums the gradients of every step of the sections before s.
  double h = 0.0;
  for (int e = 0; e < s; ++e)
    for (int k = 0; k < kukan_len[e]; ++k) h += course_profile[e][k];
  return h;
}

// Clears a runner's section work; true when he runs section s (his section time is then 0).
template <class R>
bool section_work_reset(const race_desc& d, R& r, int section, int s) {
  // Every runner's section work is cleared. A runner in the section has his description run time
  // for his year set to 0, and any other runner gets the sentinel step time.
  r.run_time = 0;
  r.pack_id = 0;
  r.broke_away = 0;
  r.dropped = 0;
  r.muri = 0;
  if (section == s) {
    r.in_current_section = 1;
    if constexpr (std::is_same_v<R, univ_runner>)
      (r.*d.run_time)[r.grade - 1] = 0;
    else
      (r.*d.koukou->run_time)[r.grade - 1] = 0;
    return true;
  }
  r.in_current_section = 0;
  r.step_time = not_in_section;
  return false;
}

}  // namespace

void race_section_setup(const race_desc& d, int s) {
  const double dist = kukan_len[s] * 100.0;
  const double offset = distance_time_offset(dist);
  work.n = 0;
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    // Section speed in metres per second from base power and distance aptitude, for a section of
    // kukan_len × 100 m.
    r.race_speed = dist / (offset + ((dist * r.base_power) * dist + dist * r.aptitude_distance));
    if (section_work_reset(d, r, race_runner_section(d, r), s)) {
      work.runners[work.n] = i;
      work.order[work.n] = i;
      ++work.n;
    }
  }
  // The outsiders follow the section's runners in slot order at every step.
  int p = work.n;
  // Outsiders are appended after the section's runners with sentinel keys, which step_order_len
  // relies on.
  for (int i = 0; i < univ_runner_count; ++i)
    if (univ_runner_table[i].in_current_section == 0) {
      univ_runner_sort_idx[p] = i;
      sort_key[p] = not_in_section;
      ++p;
    }
  work.height_sum = height_before(s);
}

void koukou_section_setup(const race_desc& d, int s) {
  const double dist = kukan_len[s] * 100.0;
  work.n = 0;
  // Only the field's runners, through koukou_race_runner_src. Invalid indices are skipped.
  for (int i = 0; i < koukou_field_runners(d); ++i) {
    const int ri = koukou_race_runner_src[i];
    if (ri < 0 || ri >= koukou_runner_count) continue;
    koukou_runner& r = koukou_runner_table[ri];
    r.race_speed = dist / koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, dist), dist);
    if (section_work_reset(d, r, koukou_runner_section(d, r), s)) {
      work.runners[work.n] = ri;
      work.order[work.n] = ri;
      ++work.n;
    }
  }
  work.height_sum = height_before(s);
}

namespace {

template <class S>
double own_step_time(const race_desc& d, int ri, int s, int k) {
  auto& r = S::at(ri);
  eikyou_record& e = eikyou_table[ri];
  const int y = r.grade - 1;
  const int len = kukan_len[s];

  // Terrain.
  const double g = course_profile[s][k];
  // A 100 m step run at section speed on flat ground.
  const double flat = 100.0 / r.race_speed;
  double t;
  if (g > 1e-07) {
    // The terms are scaled per 1% of gradient. Example: g = 0.02 with uphill 50 gives f = 1 -
    // (0.044 - 0.005525) × 2 ≈ 0.923, so the step takes about 1.083 times the flat time.
    const double f = 1.0 - (0.044 - r.uphill * 0.00017 * 0.65) * (g / 0.01);
    t = 100.0 / (f * r.race_speed);
    e.uphill += t - flat;
  } else if (g < -1e-07) {
    const double f = (r.downhill * 0.00018 * 0.58 + 0.00965) * (-g / 0.01) + 1.0;
    t = 100.0 / (f * r.race_speed);
    e.downhill += t - flat;
  } else {
    t = flat;
  }

  if constexpr (is_univ<S>) t = apply_orders(d, ri, s, k, len, t);

  // Multiplier terms, each on the current t.
  const double x_inj = r.injury == 1 ? 0.2 : 0.0;
  if (r.injury == 1) e.injury += t * 0.2;
  const double x_fat = r.fatigue * 0.0003 * settei_bl[2] / settei_bl[3];
  e.fatigue += t * x_fat;
  const double x_con = (100 - r.condition) * 0.0003 * settei_bl[0] / settei_bl[1];
  e.condition += t * x_con;
  const double x_wind = weather_factor(wind_class, 100 - r.wind_tolerance);
  if constexpr (is_univ<S>) r.wind_hist[y][k] = x_wind;
  e.wind += x_wind * t;
  // Heat has no fourth class: 極寒 is the cold term's.
  const double x_heat = temperature_class == 4 ? 0.0 : weather_factor(temperature_class, 100 - r.heat_tolerance);
  if constexpr (is_univ<S>) r.heat_hist[y][k] = x_heat;
  e.heat += x_heat * t;
  double x_cold = 0.0;
  // Cold counts only in class 4, once the gradients summed before this step, times 100, exceed
  // 700.
  if (temperature_class == 4 && 100.0 * work.height_sum > 700.0) x_cold = (100 - r.cold_tolerance) * 0.0005;
  if constexpr (is_univ<S>) r.cold_hist[y][k] = x_cold;
  e.cold += t * x_cold;
  double x_exp = 0.0;
  // Each earlier year run in any section is worth -0.001, and in this same section -0.002 more.
  // Individual races skip this term. Example: a third-year who ran section 2 and then section 5,
  // now in section 5, gets -0.004.
  for (int j = d.individual ? -1 : y - 1; j >= 0; --j) {
    int earlier;
    if constexpr (is_univ<S>)
      earlier = (r.*d.section)[j];
    else
      earlier = (r.*d.koukou->section)[j];
    if (earlier >= 0) {
      x_exp -= 0.001;
      if (earlier == s) x_exp -= 0.002;
    }
  }
  e.experience += t * x_exp;
  const double x_sum = x_inj + x_fat + x_con + x_wind + x_heat + x_cold;
  // Example: t = 20 with x_sum 0.03 and x_exp -0.002 gives about 20.56 either way; only the
  // rounding differs.
  t = d.multiplier_as_factor ? t * (1.0 + x_sum + x_exp) : (x_exp + x_sum) * t + t;

  if (k >= 2) {
    // Running alone at the previous step.
    if (r.pack_id == 0) {
      const double u = (100 - r.solo) * 0.0003 * t;
      t += u;
      e.solo += u;
    }
    // Strain repaid in the last third.
    const int margin = d.koukou ? d.koukou->repay_margin : 8;
    // Strain is repaid from two thirds of the section until `margin` steps before its end, at most
    // 5 s a step. Example: muri 12 with len 30, k = 21 and margin 8 gives 12 / 1, capped at 5.
    if (static_cast<int>(2 * len / 3.0) < k && k < len - margin && r.pack_id == 0 && r.muri > 0.999) {
      const double p = std::min(5.0, r.muri / (len - k - margin));
      t += p;
      r.muri -= p;
      const double owed = e.pack_muri + e.fast_start_muri;
      if (owed > 0.01) {
        const double q = e.pack_muri / owed * p;
        e.pack_fade += q;
        e.pack_muri -= q;
        e.fast_start_fade += p - q;
        e.fast_start_muri -= p - q;
      }
    }
  }
  if constexpr (is_univ<S>) {
    if (d.nebari_start_step <= k && k < len - 8) {
      const double n = (99 - r.nebari) * 0.030612244897959183;
      t += n;
      eikyou2_table[ri].nebari_loss += n;
    }
    if (k >= len - 8) {
      // In the last 8 steps, spurt × spurt_coeff / 98 is added, never bringing t below 1 s. Spurt
      // 98 with coeff -4 takes 4 s off.
      double v = r.spurt * (d.spurt_coeff / 98.0);
      if (-v > t - 1.0) v = -(t - 1.0);
      t += v;
      e.spurt += v;
    }
  } else if (k > static_cast<int>(48 * len / 50.0)) {
    // High-school runners end the section at the pace they could hold over an eighth of it.
    const double whole = 100.0 * len;
    auto pace = [&r](double x) { return 100.0 * koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, x), x) / x; };
    const double v = pace(whole * 0.125) - pace(whole);
    t += v;
    e.spurt += v;
  }
  // The step order and pack phases read this value, and run_packs and target pushes adjust it.
  r.step_time = t;
  return t;
}

}  // namespace

double race_runner_own_step_time(const race_desc& d, int ri, int s, int k) { return own_step_time<univ_side>(d, ri, s, k); }
double koukou_runner_own_step_time(const race_desc& d, int ri, int s, int k) {
  return own_step_time<koukou_side>(d, ri, s, k);
}

namespace {

template <class S>
bool step(const race_desc& d, int s, int k) {
  const int len = kukan_len[s];
  // The order at the hand-over, for the order triggers.
  if (is_univ<S> && d.orders && s >= 1 && k == 0) {
    rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) { return univ_table[u].race_total_time; });
    if (process_message() != 0) {
      game_mode = 1;
      return false;
    }
  }
  // Own step times, runner by runner in slot order.
  for (int i = 0; i < work.n; ++i) {
    // Runs in index order, so the random draws fall to the runners in the same order at every
    // step.
    own_step_time<S>(d, work.runners[i], s, k);
    // A dialog during the step may close the window, and that ends the race day.
    if (game_mode == 1 || game_mode == -1) {
      game_mode = 1;
      return false;
    }
  }
  build_step_order<S>(d);
  const int n = step_order_len<S>();
  for (int i = 0; i < n; ++i) {
    auto& r = S::at(S::order()[i]);
    // Flags set at step k clear from step k + 6.
    if (r.breakaway_step + 5 < k) r.broke_away = 0;
    if (r.drop_step + 5 < k) r.dropped = 0;
  }
  run_packs<S>(d, s, k, len);
  // Target pushes come only in the first half from the second section, after the packs are
  // settled.
  if (d.push_to_target && s >= 1 && k < static_cast<int>(len * 0.5)) run_target_push<S>(s);
  // Record the step.
  for (int i = 0; i < work.n; ++i) {
    const int ri = work.runners[i];
    auto& r = S::at(ri);
    const int y = r.grade - 1;
    const double t = r.step_time;
    eikyou_table[ri].run_time += t;
    r.split[y][k] = t;
    r.run_time += t;
    if constexpr (is_univ<S>)
      (r.*d.run_time)[y] += t;
    else
      (r.*d.koukou->run_time)[y] += t;
    // Individual races keep no team time or team splits.
    if (!d.individual) {
      auto& team = S::team_of(r);
      team.split[s][k] = t;
      team.race_total_time += t;
    }
    r.pack_hist[y][k] = r.pack_id;
    r.broke_away_hist[y][k] = r.broke_away;
    r.dropped_hist[y][k] = r.dropped;
  }
  // At the first step, university runners outside the section get the sentinel as their run time.
  if constexpr (is_univ<S>)
    if (k == 0)
      for (univ_runner& r : univ_runner_table)
        if (r.in_current_section == 0) r.run_time = not_in_section;
  // The cold term of the next step reads this sum.
  work.height_sum += course_profile[s][k];
  vacation_escape_check(vacation_break::race_goes_on);
  return true;
}

}  // namespace

bool race_step(const race_desc& d, int s, int k) { return step<univ_side>(d, s, k); }
bool koukou_race_step(const race_desc& d, int s, int k) { return step<koukou_side>(d, s, k); }

bool race_run_section(const race_desc& d, int s) {
  // A section outside the course's range counts as done.
  if (!in_sections(s)) return true;
  race_section_setup(d, s);
  for (int k = 0; k < kukan_len[s]; ++k)
    if (!race_step(d, s, k)) return false;
  return true;
}

bool koukou_run_section(const race_desc& d, int s) {
  if (!in_sections(s)) return true;
  koukou_section_setup(d, s);
  for (int k = 0; k < kukan_len[s]; ++k)
    if (!koukou_race_step(d, s, k)) return false;
  return true;
}

int koukou_runner_section(const race_desc& d, const koukou_runner& r) {
  // High-school grades run from 1 to 3. A runner of any other grade, a school outside the table or
  // a race without high-school parameters gives -1.
  if (d.koukou == nullptr || r.grade < 1 || r.grade > 3 || r.koukou < 0 || r.koukou >= koukou_count) return -1;
  const int s = (r.*d.koukou->section)[r.grade - 1];
  return (s >= 0 && s < max_sections) ? s : -1;
}

void koukou_race_start_reset(const race_desc& d, bool analysis_reset) {
  // Only the field's schools and runners are reset. Team totals start at 0, and no value is set
  // for schools outside the field.
  const int teams = koukou_field_teams(d);
  for (int t = 0; t < teams; ++t) {
    const int c = koukou_race_team_src[t];
    if (c < 0 || c >= koukou_count) continue;
    koukou_team& team = koukou_school_table[c];
    team.race_total_time = 0.0;
    for (auto& row : team.split) std::fill(std::begin(row), std::end(row), 360001.0);
  }
  for (int i = 0; i < koukou_field_runners(d); ++i) {
    const int ri = koukou_race_runner_src[i];
    if (ri < 0 || ri >= koukou_runner_count) continue;
    koukou_runner& r = koukou_runner_table[ri];
    r.broke_away = 0;
    r.dropped = 0;
    r.pack_leader = 0;
  }
  // The analysis records are cleared only when asked. The field's runners get their identities in
  // either case.
  if (analysis_reset) eikyou_reset();
  for (int s = 0; s < kukansuu && s < max_sections; ++s) {
    const double dist = kukan_len[s] * 100.0;
    for (int i = 0; i < koukou_field_runners(d); ++i) {
      const int ri = koukou_race_runner_src[i];
      if (ri < 0 || ri >= koukou_runner_count) continue;
      const koukou_runner& r = koukou_runner_table[ri];
      if (koukou_runner_section(d, r) != s) continue;
      eikyou_identity(ri, r, r.koukou, s, koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, dist), dist));
    }
  }
}

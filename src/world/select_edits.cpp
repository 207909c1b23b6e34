/*
 * Editing helpers for the new game's selection screens. They toggle and cycle facility ownership,
 * set seeds and divisions, exchange squads, rank universities by half-marathon time, derive funds
 * from facilities, and list rule breaches in the choices. They write straight into the global
 * tables (shisetsu_table, univ_table, the runner tables, option_slots). univ_half_time_rank fills
 * the shared sort buffers that univ_half_time_place reads.
 */
#include "world/select_edits.h"

#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "season/facility_effects.h"
#include "shell/page.h"
#include "world/facilities.h"

namespace {

// Only each university's ten fastest theoretical half times count towards its sum.
constexpr int half_time_counted = 10;

bool univ_valid(int u) { return u >= 0 && u < univ_count; }

// Each university's division is kept in the option slot at inkare_division plus its index.
int32_t& division_of(int u) { return option_slots[slot::inkare_division + u]; }

// Moves the runners of a to b and those of b to a through their school field, then checks that
// every school holds `squad` runners. `label` names a school in the failure ("%s大学").
template <typename Runner, size_t N, typename Team, size_t S>
std::optional<std::string> squads_exchange(Runner (&runners)[N], int32_t Runner::*school, Team (&schools)[S], int a,
                                           int b, int squad, const char* label) {
  const int n = static_cast<int>(N), s = static_cast<int>(S);
  // An out-of-range a or b changes nothing and reports success (nullopt).
  if (a < 0 || a >= s || b < 0 || b >= s) return std::nullopt;
  if (a != b)
    for (auto& r : runners) {
      if (r.*school == a)
        r.*school = b;
      else if (r.*school == b)
        r.*school = a;
    }
  std::vector<int> count(S, 0);
  int total = 0;
  for (const auto& r : runners)
    if (r.*school >= 0 && r.*school < s) {
      ++count[r.*school];
      ++total;
    }
  // Runners whose school is out of range are not counted, so any such runner makes the total fall
  // short of N.
  if (total != n) return format_text("入れ替えに失敗、合計人数%d Hit Any Key", total);
  // Only the first school in index order with the wrong count is reported.
  for (int k = 0; k < s; ++k)
    if (count[k] != squad)
      return format_text("入れ替えに失敗、%s%s割振り人数%d Hit Any Key", field_text(schools[k].name).c_str(), label,
                         count[k]);
  return std::nullopt;
}

// The first school holding the 1500 m best-seven place, nationally (pref -1) or in the prefecture.
int koukou_by_place(int place, int pref) {
  for (int k = 0; k < koukou_count; ++k) {
    const auto& t = koukou_school_table[k];
    // The first school in table order with that place wins. A national search compares only the
    // national rank.
    if (pref < 0 ? t.best7_rank_zenkoku[0] == place : t.todoufuken == pref && t.best7_rank_todoufuken[0] == place)
      return k;
  }
  return -1;
}

}  // namespace

int64_t univ_coaching_power(int u) {
  if (!univ_valid(u)) return 0;
  return univ_table[u].ikuseiryoku + facility_training_sum(u);
}

int shisetsu_years_left(int u, int rec) {
  if (!univ_valid(u) || rec < 0 || rec >= shisetsu_count) return 0;
  const auto& r = shisetsu_table[rec];
  // For example, acquired in year 3, valid for 5 years, in year 6 gives 2. The result can be zero
  // or negative.
  return r.acquired_year[u] + r.valid_years - cur_year;
}

int shisetsu_first_owned(int u, int first, int last) {
  for (int rec = first; rec <= last; ++rec)
    if (univ_owns(u, rec)) return rec;
  return -1;
}

void shisetsu_toggle(int u, int rec) {
  if (!univ_valid(u) || rec < 0 || rec >= shisetsu_count) return;
  int32_t& owned = shisetsu_table[rec].owned[u];
  // Any value other than 1 becomes 1.
  owned = owned == 1 ? 0 : 1;
}

void univ_dorm_cycle(int u) {
  if (!univ_valid(u)) return;
  // The dorms cycle in record order: none becomes eco_dorm, each owned dorm becomes the next one,
  // and luxury_dorm becomes none.
  int k = shisetsu_first_owned(u, shisetsu::eco_dorm, shisetsu::luxury_dorm);
  if (k < 0) {
    shisetsu_table[shisetsu::eco_dorm].owned[u] = 1;
    return;
  }
  shisetsu_table[k].owned[u] = 0;
  if (k < shisetsu::luxury_dorm) shisetsu_table[k + 1].owned[u] = 1;
}

void univ_scheme_cycle(int u) {
  if (!univ_valid(u)) return;
  int k = shisetsu_first_owned(u, shisetsu::sports_admission, shisetsu::allowance);
  int next = shisetsu::sports_admission;
  if (k >= 0) {
    shisetsu_table[k].owned[u] = 0;
    // After allowance the cycle returns to no scheme. A newly set scheme always gets acquired_year
    // 1.
    next = k == shisetsu::allowance ? -1 : k + 1;
  }
  if (next < 0) return;
  shisetsu_table[next].owned[u] = 1;
  shisetsu_table[next].acquired_year[u] = 1;
}

void univ_division_next(int u) {
  if (!univ_valid(u)) return;
  int32_t& d = division_of(u);
  // Divisions run from 1 to divisions_count and wrap to 1. A value of 0 or less steps up by one,
  // so 0 becomes 1.
  d = d + 1 > divisions_count ? 1 : d + 1;
}

void univ_seed_ekiden01_toggle(int u) {
  if (!univ_valid(u)) return;
  auto& t = univ_table[u];
  const int32_t v = t.seed_ekiden01 == 1 ? 0 : 1;
  t.seed_ekiden01 = v;
  // qualified_ekiden10 always follows seed_ekiden01.
  t.qualified_ekiden10 = v;
}

void univ_seed_ekiden11_toggle(int u) {
  if (!univ_valid(u)) return;
  auto& t = univ_table[u];
  t.seed_ekiden11 = t.seed_ekiden11 == 1 ? 0 : 1;
}

int univ_half_time_rank(int u) {
  // First pass: all runners are ranked by theoretical half time, fastest first, so the fastest
  // runners are counted first in the loop below.
  rank_ascending(sort_key, sort_idx, univ_runner_count,
                 [](int i) { return static_cast<double>(univ_runner_table[i].theoretical_half); });
  int64_t sum[univ_count] = {};
  int counted[univ_count] = {};
  for (int p = 0; p < univ_runner_count; ++p) {
    const auto& r = univ_runner_table[sort_idx[p]];
    // Runners of an invalid university are skipped, as is every runner after a university's tenth.
    if (!univ_valid(r.univ) || counted[r.univ] >= half_time_counted) continue;
    sum[r.univ] += r.theoretical_half;
    ++counted[r.univ];
  }
  // Second pass: universities are ranked by summed time, smallest first, into the shared buffers.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&sum](int v) { return static_cast<double>(sum[v]); });
  return univ_half_time_place(u);
}

int univ_half_time_place(int u) {
  for (int p = 0; p < univ_count; ++p)
    if (univ_sort_idx[p] == u) return p + 1;
  // A university missing from the buffer counts as first.
  return 1;
}

std::vector<std::string> univ_choice_failures() {
  // per_division is indexed 1 to divisions_count, and index 0 is unused.
  int seeds01 = 0, seeds11 = 0, per_division[divisions_count + 1] = {};
  for (int u = 0; u < univ_count; ++u) {
    seeds01 += univ_table[u].seed_ekiden01 == 1;
    seeds11 += univ_table[u].seed_ekiden11 == 1;
    const int d = division_of(u);
    if (d >= 1 && d <= divisions_count) ++per_division[d];
  }
  std::vector<std::string> out;
  // The counts are compared with seeds_ekiden01 and seeds_ekiden11. The messages name 10 and 8 as
  // fixed text.
  if (seeds01 != seeds_ekiden01)
    out.push_back(format_text("正月駅伝のシード校数が %d 校になってしまっています　10校にしてください", seeds01));
  if (seeds11 != seeds_ekiden11)
    out.push_back(format_text("11月駅伝のシード校数が %d 校になってしまっています　8校にしてください", seeds11));
  // Each division must hold univ_count / divisions_count universities.
  for (int d = 1; d <= divisions_count; ++d)
    if (per_division[d] != univ_count / divisions_count)
      out.push_back(
          format_text("対校戦 %d部の学校数が %d 校になってしまっています　10校にしてください", d, per_division[d]));
  return out;
}

int32_t univ_funds_from_facilities(int u) {
  struct money {
    int rec;
    int32_t amount;
  };
  static constexpr money counted[] = {{shisetsu::wooden_dorm, 1000}, {shisetsu::rc_dorm, 1000},
                                      {shisetsu::luxury_dorm, 12000}, {shisetsu::scholarship, 5000},
                                      {shisetsu::allowance, 11000},   {shisetsu::cross_country, 600},
                                      {shisetsu::camp_lodge, 1200}};
  // Base funds are 2000, plus the amount of each owned facility. For example, rc_dorm and
  // camp_lodge give 2000 + 1000 + 1200 = 4200.
  int32_t funds = 2000;
  for (const auto& m : counted)
    if (univ_owns(u, m.rec)) funds += m.amount;
  return funds;
}

void univ_funds_reset() {
  for (int u = 0; u < univ_count; ++u) univ_table[u].funds = univ_funds_from_facilities(u);
}

std::optional<std::string> univ_squads_exchange(int a, int b) {
  return squads_exchange(univ_runner_table, &univ_runner::univ, univ_table, a, b, univ_squad_size, "大学");
}

std::optional<std::string> koukou_squads_exchange(int a, int b) {
  return squads_exchange(koukou_runner_table, &koukou_runner::koukou, koukou_school_table, a, b, koukou_squad_size,
                         "高校");
}

int koukou_by_best7_place(int place) { return koukou_by_place(place, -1); }
int koukou_by_best7_pref_place(int pref, int place) {
  // An out-of-range prefecture finds no school.
  if (pref < 0 || pref >= todoufuken_count) return -1;
  return koukou_by_place(place, pref);
}

#include "season/univ_runner_list.h"

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "screens/screen_state.h"
#include "shell/settings.h"

double univ_runner_list_key(const univ_runner& r, int column, bool recent, bool base_power_shown) {
  switch (column) {
    case 0: return recent ? r.recent_half : r.best_half;
    case 1: return recent ? r.recent_10000 : r.best_10000;
    case 2: return recent ? r.recent_5000 : r.best_5000;
    case 3: return -r.nebari;
    case 4: return -r.spurt;
    case 5: return 4 - r.grade;
    case 6: return base_power_shown ? base_power_difference(r.base_power, r.aptitude_distance) : r.theoretical_1500;
    case 7: return base_power_shown ? static_cast<int>(r.aptitude_distance * -10000) : r.theoretical_marathon;
    case 8: return -r.limit_break;
    case 9: return r.fatigue;
    case 10: return -r.condition;
    case 11: return -r.uphill;
    case 12: return -r.downhill;
    case 13: return -r.solo;
    case 14: return -r.toughness;
    case 15: return -r.charisma;
    case 16: return -r.wind_tolerance;
    case 17: return -r.heat_tolerance;
    case 18: return -r.cold_tolerance;
    case 19: return -r.stability;
    case 20: return -r.recovery;
    default: return 0;
  }
}

int univ_runner_list_build(int u) {
  const bool recent = entry_show_recent == 1, base_power = settei_souryoku_hyouji == 1;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    return univ_runner_list_key(univ_runner_table[i], entry_sort_column, recent, base_power);
  });
  for (int32_t& r : list_runner_idx) r = -1;
  int n = 0;
  for (int i = 0; i < univ_runner_count && n < 40; ++i)
    if (univ_runner_table[sort_idx[i]].univ == u) list_runner_idx[n++] = sort_idx[i];
  return n;
}

int univ_runner_list_rows() { return entry_list_40 == 1 ? 20 : 40; }

int univ_runner_list_row(int p) {
  if (entry_list_40 != 1) return p >= 0 && p < 40 ? p : -1;
  const int row = p - 20 * (entry_list_page == 1 ? 1 : 0);
  return row >= 0 && row < 20 ? row : -1;
}

int univ_runner_list_row_y(int row) { return entry_list_40 == 1 ? 50 + 30 * row : 50 + 18 * row; }

int univ_runner_list_runner_at(int row) {
  if (row < 0 || row >= univ_runner_list_rows()) return -1;
  const int p = entry_list_40 == 1 ? (entry_list_page == 1 ? 20 : 0) + row : row;
  return list_runner_idx[p];
}

/*
 * Closes the season in place on the option slots in passes over the 40 universities whose order
 * matters: the season count reads the current division, and promotion reads the last-season copies
 * because the current division, place and points are zeroed first.
 */
#include "core/inkare_standings.h"

namespace {

bool valid_division(int32_t d) { return d >= 1 && d <= 4; }

}  // namespace

void inkare_season_end(std::span<int32_t, option_slot_count> slots) {
  using namespace slot;
  for (int u = 0; u < univ_count; ++u) {
    int32_t d = slots[inkare_division + u];
    // With d from 1 to 4 this lands in slots 700-1039, clear of the last-points range at 600-639.
    if (valid_division(d)) slots[inkare_seasons + 100 * d + u] += 1;
  }

  for (int u = 0; u < univ_count; ++u) {
    slots[inkare_last_division + u] = slots[inkare_division + u];
    slots[inkare_last_place + u] = slots[inkare_place + u];
    slots[inkare_last_points + u] = slots[inkare_points + u];
  }
  // Also zeroes slots 140-199 and 240-299, which no named range covers.
  for (int i = inkare_division; i < inkare_points + 40; ++i) slots[i] = 0;

  for (int u = 0; u < univ_count; ++u) {
    int32_t d = slots[inkare_last_division + u];
    int32_t place = slots[inkare_last_place + u];
    if (!valid_division(d)) continue;
    if (d != 1 && (place == 1 || place == 2)) {
      slots[inkare_division + u] = d - 1;
    } else if (d != 4 && place >= 9) {
      slots[inkare_division + u] = d + 1;
    } else {
      slots[inkare_division + u] = d;
    }
  }

  for (int u = 0; u < univ_count; ++u) {
    if (slots[inkare_last_division + u] == 1 && slots[inkare_last_place + u] == 1) {
      slots[inkare_titles + u] += 1;
      break;
    }
  }

  for (int u = 0; u < univ_count; ++u) {
    int32_t d = slots[inkare_last_division + u];
    int32_t place = slots[inkare_last_place + u];
    if (!valid_division(d)) continue;
    int32_t& best = slots[inkare_best + u];
    int32_t best_division = best / 10000;
    int32_t best_place = best % 10000;
    // Example: best 20003 (division 2, 3rd) gives way to division 1, 8th, stored as 10008.
    if (best == 0 || d < best_division || (d == best_division && place < best_place)) {
      best = d * 10000 + place;
    }
  }
}

/*
 * Ranks the high schools by fame and, for the 1500 m, 5000 m and 10000 m bests, by the sum of each
 * school's seven fastest runners, writing national and prefectural places into
 * koukou_school_table. Each ranking fills a key array and an index array through rank_ascending,
 * and assign_places then walks team_finish_order in that order. team_finish_order and the best7
 * arrays are reused for every ranking, so each one overwrites the last.
 */
#include "season/koukou_rankings.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

// Per-school running sums for the distance being ranked. They are cleared before each distance, so
// they only ever hold that distance's values.
double best7_sum[koukou_count];
int32_t best7_count[koukou_count];

// Hands every school its national place (its position in team_finish_order) and its place
// within its prefecture, counted in the national order; -1 there without a valid prefecture.
template <typename Store>
void assign_places(Store store) {
  // Places are zero-based. The first school of a prefecture met in national order gets 0, the next
  // 1, and so on, because the counter is read before it is incremented.
  int32_t counter[todoufuken_count] = {};
  for (int p = 0; p < koukou_count; ++p) {
    koukou_team& s = koukou_school_table[team_finish_order[p]];
    bool valid = s.todoufuken >= 0 && s.todoufuken < todoufuken_count;
    // Only a valid prefecture advances its counter, so schools without one never leave gaps in
    // another prefecture's places.
    store(s, p, valid ? counter[s.todoufuken]++ : -1);
  }
}

}  // namespace

// The message is flipped to the screen before the computation, so it stays visible while the
// ranking runs.
void koukou_rankings_update() {
  clear_draw_screen();
  draw_string_to_handle(240, 372, "計算しながら走り込み中です…", get_color(200, 200, 200), font_main);
  screen_flip();
  koukou_rankings_compute();
}

void koukou_rankings_compute() {
  // Fame, highest first: the keys are negated.
  rank_ascending(team_sort_key, team_finish_order, koukou_count,
                 [](int s) { return -static_cast<double>(koukou_school_table[s].meisei); });
  assign_places([](koukou_team& s, int national, int prefectural) {
    s.meisei_place_zenkoku = national;
    s.meisei_place_todoufuken = prefectural;
  });

  // Member pointers picking the best time for each distance. Index d here matches index d of
  // best7_rank_zenkoku, best7_rank_todoufuken and best7_avg.
  static constexpr double koukou_runner::*best[3] = {&koukou_runner::best_1500, &koukou_runner::best_5000,
                                                     &koukou_runner::best_10000};
  for (int d = 0; d < 3; ++d) {
    rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count,
                   [d](int i) { return koukou_runner_table[i].*best[d]; });
    std::fill(std::begin(best7_sum), std::end(best7_sum), 0.0);
    std::fill(std::begin(best7_count), std::end(best7_count), 0);
    for (int p = 0; p < koukou_runner_count; ++p) {
      const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[p]];
      // Runners come fastest first, so the first seven met for a school are its seven best. Later
      // ones are skipped, as are runners without a valid school.
      if (r.koukou < 0 || r.koukou >= koukou_count || best7_count[r.koukou] >= 7) continue;
      // The sort key holds the runner's best time, so it is used directly instead of reading the
      // table again.
      best7_sum[r.koukou] += koukou_runner_sort_key[p];
      best7_count[r.koukou] += 1;
    }
    // Ascending sum: the lowest total of counted times takes national place 0.
    rank_ascending(team_sort_key, team_finish_order, koukou_count, [](int s) { return best7_sum[s]; });
    assign_places([d](koukou_team& s, int national, int prefectural) {
      s.best7_rank_zenkoku[d] = national;
      s.best7_rank_todoufuken[d] = prefectural;
    });
    // The sum is always divided by 7, whatever the count, and then truncated. For example, a sum
    // of 2803.5 gives 400.
    for (int s = 0; s < koukou_count; ++s) koukou_school_table[s].best7_avg[d] = static_cast<int32_t>(best7_sum[s] / 7);
  }
}

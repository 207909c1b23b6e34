/*
 * Creates a high-school runner in a table slot, applies one random growth step per turn, and rates
 * a runner on the university speed and stamina letters. Growth works on base_power scaled up to an
 * integer. It lowers that value by a random amount but never below the limit curve for the
 * runner's aptitude and karijougen. It then shifts aptitude one step toward aptitude_target while
 * keeping the same margin above the curve. Reaching the curve can trigger a limit break, which
 * lowers karijougen for later turns.
 */
#include "season/koukou_runners.h"

#include <algorithm>
#include <cstring>

#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/runner_growth.h"
#include "season/season_state.h"
#include "shell/settings.h"

void koukou_runner_create(int slot) {
  koukou_runner& r = koukou_runner_table[slot];
  r.id = slot;
  std::memset(r.memo, 0, sizeof r.memo);
  r.graduation_year = 0;
  r.train_together_effort = r.train_together_growth = r.friendship = 0;
  // With the standard and the setting equal, k is 1000. Each point the setting rises above the
  // standard lowers k by one point.
  double k = standard_karijougen - settei_karijougen + 1000;
  r.karijougen = k;

  new_curve v = draw_new_curve(k);
  r.base_power = v.base_power;
  r.growth_power = v.growth_power;
  r.limit_break = r.limit_reached = r.ability_change = 0;
  // Aptitude is stored as d × 1e-4. Growth turns it back into an integer code and writes l × 1e-4.
  r.aptitude_distance = v.d * 1e-4;
  r.aptitude_target = 1460 + get_rand(80);

  // The enrollment time and the best time start equal. They are taken from the raw 1500 m time of
  // the drawn curve, run through the high-school curve.
  r.enrollment_1500 = r.best_1500 = koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, 1500), 1500);
  // Both longer bests start at the same fixed 59940 until the runner sets a real time.
  r.best_5000 = r.best_10000 = 59940;
  // Each date has three entries, and all are zeroed.
  for (int32_t* date : {r.best_1500_date, r.best_5000_date, r.best_10000_date}) std::fill(date, date + 3, 0);

  r.injury = r.fatigue = 0;
  draw_abilities(r);

  // For each of the three years, places of -1 and times or splits of 360001 mark "no result". The
  // news pages also treat 360001 as the no-time value.
  for (int y = 0; y < 3; ++y) {
    for (int32_t* place : {&r.ekidenkoukou_section[y], &r.ekidenima_section[y], &r.yosenkoukou_section[y],
                           &r.tikutaikai_section[y], &r.ekidenkoukou_section_place[y], &r.ekidenima_section_place[y],
                           &r.yosenkoukou_section_place[y], &r.tikutaikai_section_place[y], &r.zentai5000_place[y],
                           &r.zentai1500_place[y]})
      *place = -1;
    for (double* time : {&r.ekidenkoukou_run_time[y], &r.ekidenima_run_time[y], &r.yosenkoukou_run_time[y],
                         &r.tikutaikai_run_time[y], &r.zentai5000_time[y], &r.zentai1500_time[y]})
      *time = 360001;
    std::fill(std::begin(r.split[y]), std::end(r.split[y]), 360001.0);
  }
}

void koukou_runner_growth(int runner) {
  // Most calls end here. The step goes on only when get_rand(999) is below 60.
  if (get_rand(999) >= 60) return;
  // The flag is set whenever a growth step runs while train_together_running is 1.
  if (train_together_running == 1) train_together_grew = 1;

  koukou_runner& r = koukou_runner_table[runner];
  bool valid_school = r.koukou >= 0 && r.koukou < koukou_count;
  // base_power is scaled by 1e9 into an integer, so the subtraction and the margin below stay
  // exact.
  int64_t h = static_cast<int64_t>(r.base_power * 1e9);
  int l = aptitude_code(r.aptitude_distance);
  int64_t g = 1680 - r.growth_power;
  // School strength is meishou plus ikuseiryoku. It counts as 0 when the runner has no valid
  // school.
  int64_t s = valid_school ? int64_t{koukou_school_table[r.koukou].meishou} + koukou_school_table[r.koukou].ikuseiryoku : 0;
  int64_t rr = get_rand_wide(s + g);
  // Example: s 300, growth_power 1480 (g 200) and rr 100 give m = 0.2 × 600 = 120. A third-grader
  // from year 2 on gets 120 × 36 / 27 = 160.
  int64_t m = static_cast<int64_t>((s + rr + g) * 0.2);
  if (r.grade == 3 && cur_year >= 2) m = static_cast<int64_t>(m * 36.0 / 27.0);
  h -= m;

  double k = r.karijougen;
  int t = limit_curve(l, k);
  bool reached = false;
  // A value pushed below the curve is clamped to t plus get_rand(10), and the turn counts as
  // reaching the limit.
  if (h < t) {
    h = t + get_rand(10);
    reached = true;
  }
  // The margin above the curve is carried over so that it survives the change of aptitude.
  int64_t margin = h - t;

  // Aptitude moves 1 plus get_rand(9) toward the target. When it already equals the target it
  // takes the else branch and moves down.
  l = l < r.aptitude_target ? l + 1 + get_rand(9) : l - (1 + get_rand(9));
  r.ability_change += 1;
  r.aptitude_distance = l * 1e-4;
  // base_power is rebuilt from the new aptitude's curve plus the old margin, so the runner keeps
  // the same distance from his limit.
  r.base_power = (limit_curve(l, k) + margin) * 1e-9;

  if (!reached) return;
  r.limit_reached += 1;
  // A failed roll still leaves limit_reached counted.
  if (!limit_break_roll(r.limit_break)) return;
  // For the player's own school, outside the new-game generation and vacation, the message
  // decides. A false return leaves limit_break and karijougen unchanged.
  if (valid_school && r.koukou == my_koukou && new_game_in_progress == 0 && vacation_active == 0 &&
      !limit_break_message("高校", koukou_school_table[r.koukou].name, r.name, r.grade, r.limit_break + 1))
    return;
  r.limit_break += 1;
  // The limit drops by 25 plus get_rand(75), which lowers the curve that later steps are clamped
  // to.
  r.karijougen = k - (25 + get_rand(75));
}

int koukou_runner_univ_speed_rank(int runner) {
  const koukou_runner& r = koukou_runner_table[runner];
  // The raw 1500 m time is truncated to an int before it is mapped to a letter.
  return univ_speed_rank(static_cast<int>(raw_time(r.base_power, r.aptitude_distance, 1500)));
}

int koukou_runner_univ_stamina_rank(int runner) {
  const koukou_runner& r = koukou_runner_table[runner];
  return univ_stamina_rank(static_cast<int>(raw_time(r.base_power, r.aptitude_distance, 42195)));
}

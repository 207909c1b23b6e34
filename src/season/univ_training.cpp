/*
 * Runs one training turn for one university runner. A runner on special training only rolls for a
 * trait gain. Otherwise a draw of 60 or more only drifts the aptitude code toward the training
 * target and keeps the power value's margin above the limit curve. A lower draw also lowers the
 * power value by a growth step built from the university's ikuseiryoku, meishou and facility sum.
 * That step is clamped at the curve, and hitting the curve may lead to a limit break. Both kinds
 * of turn end with trait growth tied to the target.
 */
#include "season/univ_training.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/enter_message.h"
#include "season/facility_effects.h"
#include "season/runner_growth.h"
#include "shell/settings.h"

namespace {

// The trait that special training of kind 1-10 raises; nullptr for any other kind.
int32_t* tokkun_trait(univ_runner& r, int kind) {
  switch (kind) {
    case 1: return &r.uphill;
    case 2: return &r.downhill;
    case 3: return &r.solo;
    case 4: return &r.toughness;
    case 5: return &r.charisma;
    case 6: return &r.wind_tolerance;
    case 7: return &r.heat_tolerance;
    case 8: return &r.cold_tolerance;
    case 9: return &r.stability;
    case 10: return &r.recovery;
    default: return nullptr;
  }
}

bool shows_messages(const univ_runner& r) {
  return r.univ == my_univ && vacation_active == 0 && new_game_in_progress == 0;
}

// Growth rate in percent of the runner's pattern and school year; 0 outside the table.
int growth_rate(int runner, int grade) {
  int pattern = univ_runner_growth_pattern[runner];
  if (pattern < 0 || pattern >= 20 || grade < 1 || grade > 4) return 0;
  return settei_seichouryoku_pattern[pattern][grade - 1];
}

// Fourth-year runners from year 2 on grow by 66/57 of the step: g = 57 becomes 66, while other
// grades and year 1 keep g as it is.
int64_t fourth_year_boost(int64_t g, int grade) {
  return (grade == 4 && cur_year >= 2) ? static_cast<int64_t>(g * 66.0 / 57.0) : g;
}

void special_training(univ_runner& r, int kind) {
  // Most special-training turns do nothing: a draw of 33 or more returns before the trait is read.
  if (get_rand(99) >= 33) return;
  int32_t* trait = tokkun_trait(r, kind);
  if (!trait) return;
  int v = *trait;
  // 0: fast gains up to 99; 1: fast below 80, then 0 or 1; 2: fast below 60, then 0 or 1.
  int gain = 0;
  if (settei_tokkunkouka == 0 || (settei_tokkunkouka == 1 && v < 80) || (settei_tokkunkouka == 2 && v < 60))
    gain = 2 + 2 * get_rand(2);
  else if (settei_tokkunkouka == 1 || settei_tokkunkouka == 2)
    gain = get_rand(1);
  // The rare 開眼 raises the trait to the 99 cap. If its message window is closed, the function
  // returns before writing, so the trait keeps its old value.
  if (get_rand(999) < 1) {
    if (shows_messages(r)) {
      std::string text = field_text(r.name) + "(" + std::to_string(r.grade) + ")が特訓で開眼しました！！(Hit Enter Key)";
      if (!show_enter_message(100, 300, text)) return;
    }
    gain = 99;
  }
  *trait = std::min(v + gain, 99);
}

void trait_growth(univ_runner& r, int target) {
  auto slow_rise = [](int32_t& trait) {
    // Below 93 a trait always rises by one; from 93 on it rises only on a low draw, so the last
    // points come slowly.
    if (trait < 93 || get_rand(99) < 3) trait += 1;
  };
  // Road training (1650) can raise solo and nebari, 5千m training (1500) only spurt, and 1565 or
  // any other target raises no trait.
  if (target == 1650) {
    if (get_rand(99) < 10) r.solo += 1;
    if (get_rand(99) < 30) slow_rise(r.nebari);
    r.solo = std::min(r.solo, 99);
    r.nebari = std::min(r.nebari, 99);
  } else if (target == 1500) {
    if (get_rand(99) < 3) slow_rise(r.spurt);
    r.spurt = std::min(r.spurt, 99);
  }
}

}  // namespace

int univ_aptitude_drift(int b, int target) {
  // The distance to the target, capped at 49, except that the 1500 target measures from 1450.
  // Example: b = 1600 with target 1650 gives m = 49 and a new code of 1601 + get_rand(49).
  int m = std::min(std::abs(target == 1500 ? b - 1450 : b - target), 49);
  if (target == 1650) {
    if (m < 3) m = 1;
    return b < 1650 ? b + 1 + get_rand(m) : b - get_rand(m);
  }
  if (m < 6) m = 5;
  if (target == 1500) {
    int x = get_rand(m);
    return b <= 1525 ? 1451 + x : b - x - 1;
  }
  return b < target ? b + 1 + get_rand(m) : b - get_rand(m);
}

void univ_runner_train_turn(int runner) {
  univ_runner& r = univ_runner_table[runner];
  if (int kind = univ_runner_tokkun[runner]; kind != 0) {
    special_training(r, kind);
    return;
  }

  int draw = get_rand(999);
  int64_t a = static_cast<int64_t>(r.base_power * 1e9);
  int b = aptitude_code(r.aptitude_distance);
  double k = r.karijougen;
  int target = r.training_target;

  if (draw >= 60) {
    // Drift only: the runner keeps his distance above the floor while the floor moves.
    int64_t margin = a - limit_curve(b, k);
    int b2 = univ_aptitude_drift(b, target);
    r.base_power = (limit_curve(b2, k) + margin) * 1e-9;
    r.aptitude_distance = b2 * 1e-4;
    trait_growth(r, target);
    return;
  }

  bool valid_univ = r.univ >= 0 && r.univ < univ_count;
  int64_t t = facility_training_sum(r.univ);
  int p = growth_rate(runner, r.grade);
  int64_t ikusei = valid_univ ? univ_table[r.univ].ikuseiryoku : 0;
  int64_t meishou = valid_univ ? univ_table[r.univ].meishou : 0;
  bool hit = false;
  int64_t a2 = 0;
  int b2 = 0;
  if (option_slots[slot::new_rules] == 1) {
    int64_t g0 = 1680 - r.growth_power;
    int64_t r1 = get_rand_wide(ikusei + meishou + g0 + t);
    // New rules: the step is a fifth of (ikusei + meishou + a wide random draw + g0 + t), times
    // the growth rate in percent. Subtracting it lowers the power value, which the curve f of the
    // current code bounds from below.
    int64_t g = static_cast<int64_t>(static_cast<int64_t>((ikusei + meishou + r1 + g0 + t) * 0.2) * p / 100.0);
    a -= fourth_year_boost(g, r.grade);
    int f = limit_curve(b, k);
    // Reaching the floor puts the value get_rand(10) above it and marks the turn for the
    // limit-break roll.
    if (f > a) {
      a = f + get_rand(10);
      hit = true;
    }
    int64_t margin = a - f;
    b2 = univ_aptitude_drift(b, target);
    a2 = limit_curve(b2, k) + margin;
  } else {
    int64_t s = static_cast<int64_t>((ikusei + meishou + t) * 0.1);
    int64_t r1 = get_rand_wide(s);
    int64_t g = static_cast<int64_t>((r1 + s) * p / 100.0);
    a -= fourth_year_boost(g, r.grade);
    // Old rules: the floor is taken at growth_power rather than at the aptitude code, and the code
    // moves by 1 + get_rand(49) instead of going through univ_aptitude_drift.
    int d = limit_curve(r.growth_power, k);
    if (d > a) {
      a = d + get_rand(10);
      hit = true;
    }
    int64_t margin = a - d;
    b2 = b < target ? b + 1 + get_rand(49) : b - 1 - get_rand(49);
    int e = limit_curve(b2, k);
    // The margin is rescaled from the band between D and 2850 to the band between E and 2850;
    // a floor of exactly 2850 leaves no band, and the margin is kept as it is.
    a2 = (d == 2850) ? e + margin : e + static_cast<int64_t>(static_cast<double>(margin) / (2850 - d) * (2850 - e));
  }
  r.ability_change += 1;
  r.base_power = a2 * 1e-9;
  r.aptitude_distance = b2 * 1e-4;

  if (hit) {
    r.limit_reached += 1;
    // limit_reached counts every hit on the floor, but only a successful roll goes on. A closed
    // message then returns with limit_break, karijougen and the traits unchanged.
    if (limit_break_roll(r.limit_break)) {
      if (shows_messages(r) &&
          !limit_break_message("大学", univ_table[r.univ].name, r.name, r.grade, r.limit_break + 1))
        return;
      int x = get_rand(75);
      r.limit_break += 1;
      r.karijougen -= x + 25;
      // A runner left at or above the standard curve jumps to 1-10 below it.
      int s = limit_curve(aptitude_code(r.aptitude_distance), standard_karijougen);
      if (static_cast<int64_t>(r.base_power * 1e9) >= s)
        r.base_power = (s - 1 - get_rand(9)) * 1e-9;
    }
  }
  trait_growth(r, target);
}

std::string training_target_text(int tokkun_kind, int training_target) {
  static constexpr const char* tokkun_names[] = {
      "つるつる滑る登り坂", "人生は下り坂", "ひとり旅", "昭和の体罰は逆効果", "俺って最高！",
      "外で決死の台風中継", "冷房故障中",   "寒中水泳", "瞑想",               "皇帝液一気飲み",
  };
  if (tokkun_kind >= 1 && tokkun_kind <= 10) return std::string("練習目標 特訓：") + tokkun_names[tokkun_kind - 1];
  if (training_target == 1500) return "練習目標 トラック5千m";
  if (training_target == 1565) return "練習目標 トラック1万m";
  return "練習目標 ロード23km";
}

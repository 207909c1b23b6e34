#include "season/runner_turn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/facility_effects.h"
#include "season/koukou_runners.h"
#include "season/runner_growth.h"
#include "season/season_state.h"
#include "season/univ_training.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

bool valid_koukou_runner(int32_t i) { return i >= 0 && i < koukou_runner_count; }
bool valid_univ(int32_t u) { return u >= 0 && u < univ_count; }

std::string koukou_name(int32_t k) { return k >= 0 && k < koukou_count ? field_text(koukou_school_table[k].name) : ""; }

bool winter_months() { return cur_month >= 1 && cur_month <= 3; }

// The green box of the manager's practice and courting, its lines from (210, 360) down 25 pixels
// apart; then any key or click and a short pause.
void manager_message(const std::vector<std::string>& lines) {
  draw_box(200, 350, 1000, 530, get_color(0, 50, 0), true);
  for (size_t i = 0; i < lines.size(); ++i)
    draw_string_to_handle(210, 360 + 25 * static_cast<int>(i), lines[i], text_grey(), font_main);
  draw_string_to_handle(500, 500, "Hit any key or click", text_grey(), font_main);
  screen_flip();
  wait_key();
  wait_timer(400);
}

void push_history(int32_t (&history)[5], int32_t runner) {
  std::copy_backward(history, history + 4, history + 5);
  history[0] = runner;
}

// 一緒に練習 with the player's own high-school runner t: 5 in 100 turns (always on 3月下旬 with a
// 3rd-year) the practice pays off, and the growth chances he missed since the last success are
// taken at once, doubled until at least one of them passes.
void auto_practice(int32_t t) {
  koukou_runner& r = koukou_runner_table[t];
  bool graduation = r.grade == 3 && cur_month == 3 && cur_day == 25;
  if (get_rand(99) < 5 || graduation) {
    int64_t n = r.train_together_effort > 0 ? r.train_together_effort : 1;
    int count = 0;
    while (count == 0) {
      for (int64_t i = 0; i < n; ++i) {
        train_together_running = 1;
        train_together_grew = 0;
        koukou_runner_growth(t);
        if (train_together_grew == 1) {
          ++count;
          r.speed = koukou_runner_speed_rank(r);
          r.stamina = koukou_runner_stamina_rank(r);
          r.train_together_growth += 1;
        }
      }
      n *= 2;
    }
    if (vacation_active != 1)
      manager_message({"一緒に練習している " + field_text(r.name) + "(" + std::to_string(r.grade) + ") が " +
                       std::to_string(count) + "回 成長しました!"});
    r.train_together_effort = 0;
  } else {
    r.train_together_effort += 1;
  }
  push_history(train_together_history, t);
  train_together_running = 0;
  train_together_grew = 0;
  train_together_done = 1;
}

// 熱烈勧誘 of high-school runner c: his 仲良し度 rises by 0-2, or by 20-30 in 1 of 100 turns,
// which is announced.
void auto_courting(int32_t c) {
  koukou_runner& r = koukou_runner_table[c];
  int gain = get_rand(99) == 0 ? 20 + get_rand(10) : get_rand(2);
  if (gain > 19 && vacation_active != 1)
    manager_message({"熱烈勧誘している" + koukou_name(r.koukou) + "高校 " + field_text(r.name) + "(" +
                         std::to_string(r.grade) + ") との仲良し度が",
                     std::to_string(gain) + " 上昇しました！"});
  push_history(recruit_history, c);
  r.friendship = std::min(r.friendship + gain, 100);
  recruit_done = 1;
}

}  // namespace

void auto_practice_and_courting() {
  if (option_slots[slot::auto_mode] != 1) return;
  int32_t t = option_slots[slot::train_together_target];
  if (option_slots[slot::no_train_together] != 1 && train_together_done == 0 && valid_koukou_runner(t) &&
      koukou_runner_table[t].koukou == my_koukou)
    auto_practice(t);
  int32_t c = option_slots[slot::recruit_target];
  if (option_slots[slot::no_recruit] != 1 && recruit_done == 0 && valid_koukou_runner(c) &&
      koukou_runner_table[c].grade != 3 && koukou_runner_table[c].koukou != my_koukou)
    auto_courting(c);
}

int32_t training_target_reset_value(int month, int day, int32_t spurt, int32_t nebari, int32_t seed_ekiden01,
                                    int32_t qualified_ekiden11) {
  if ((month == 3 || month == 4) && day == 5) return spurt >= 80 ? 1500 : nebari >= 80 ? 1650 : 1565;
  if ((month == 7 && day == 25) || (month == 11 && day == 5)) return 1650;
  if (month == 8 && day == 5) return seed_ekiden01 == 1 ? (spurt < 90 ? 1565 : 1500) : 1650;
  if (month == 10 && day == 5)
    return qualified_ekiden11 == 1 && seed_ekiden01 == 1 ? (nebari < 90 ? 1565 : 1650) : 1650;
  return 0;
}

void univ_training_target_resets() {
  if (training_target_reset_value(cur_month, cur_day, 0, 0, 0, 0) == 0) return;
  for (univ_runner& r : univ_runner_table) {
    if (r.univ == my_univ && vacation_active != 1) continue;
    const univ_team* team = valid_univ(r.univ) ? &univ_table[r.univ] : nullptr;
    r.training_target = training_target_reset_value(cur_month, cur_day, r.spurt, r.nebari,
                                                    team ? team->seed_ekiden01 : 0,
                                                    team ? team->qualified_ekiden11 : 0);
  }
}

void univ_runners_training_turn() {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    if (r.injury == 0 && (!winter_months() || r.grade <= 3)) univ_runner_train_turn(i);
  }
}

void univ_runners_theoretical_times() {
  for (univ_runner& r : univ_runner_table) univ_runner_theoretical_update(r);
}

void koukou_runners_growth_turn() {
  bool seniors_grow = !winter_months() && !(cur_month == 12 && cur_day == 25);
  for (int i = 0; i < koukou_runner_count; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    if (r.injury == 0 && (r.grade <= 2 || seniors_grow)) koukou_runner_growth(i);
  }
  for (koukou_runner& r : koukou_runner_table) {
    r.speed = koukou_runner_speed_rank(r);
    r.stamina = koukou_runner_stamina_rank(r);
  }
}

void condition_walk(int32_t stability, int32_t& condition, int32_t& condition_rising) {
  int step = 1 + get_rand(static_cast<int>((100 - stability) / 3.0));
  if (step < 5) step = 5 + get_rand(5);
  condition += condition_rising == 1 ? step : -step;
  if (condition <= stability) {
    condition = stability;
    condition_rising = 1;
  }
  if (condition >= 100) {
    condition = 100;
    condition_rising = 0;
  }
}

void injury_roll(int32_t fatigue, int32_t& injury) {
  if (injury != 0) {
    if (get_rand(99) < settei_kega_kaifuku) injury = 0;
  } else if (fatigue >= settei_kega_a && get_rand(settei_kega_b) < fatigue) {
    injury = 1;
  }
}

int fatigue_recovery_draw(int64_t facility_recovery, int32_t recovery) {
  double x = (static_cast<double>(facility_recovery) * 0.1 + 1.0) * recovery / 10.0;
  return get_rand_wide(static_cast<int64_t>(x)) + 1;
}

void runners_condition_injury_fatigue() {
  for (univ_runner& r : univ_runner_table) condition_walk(r.stability, r.condition, r.condition_rising);
  for (koukou_runner& r : koukou_runner_table) condition_walk(r.stability, r.condition, r.condition_rising);
  for (univ_runner& r : univ_runner_table) injury_roll(r.fatigue, r.injury);
  for (koukou_runner& r : koukou_runner_table) injury_roll(r.fatigue, r.injury);

  int64_t facility[univ_count];
  for (int u = 0; u < univ_count; ++u) facility[u] = facility_recovery_sum(u);
  for (univ_runner& r : univ_runner_table) {
    int64_t f = valid_univ(r.univ) ? facility[r.univ] : 0;
    r.fatigue = std::max(r.fatigue - fatigue_recovery_draw(f, r.recovery), 0);
  }
  for (koukou_runner& r : koukou_runner_table)
    r.fatigue = std::max(r.fatigue - fatigue_recovery_draw(0, r.recovery), 0);
}

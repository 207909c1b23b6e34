/*
 * Keeps the rules of 一緒に練習 and 熱烈勧誘 as state changes on koukou_runner_table and the per-turn
 * flags, shared by the runner screen and the season turn. Each attempt ends by pushing the runner
 * into its five-entry history and setting its done flag. The refusal and due functions read that
 * flag, so a second attempt in the same turn is refused or skipped. The automatic mode keeps its
 * switch and two targets in option_slots. training_target_step and training_target_to_squad manage
 * the university training-target cycle.
 */
#include "screens/runner_actions.h"

#include <algorithm>

#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/koukou_runners.h"
#include "season/season_state.h"

namespace {

// 3月 day 25, the last turn of the school year.
bool graduation_turn() { return cur_month == 3 && cur_day == 25; }

}  // namespace

bool koukou_runner_valid(int runner) { return runner >= 0 && runner < koukou_runner_count; }

const char* train_together_refusal(int runner) {
  if (train_together_done != 0) return "1ターンに1回、1人しか一緒に練習できませんm(__)m";
  // The used-turn check comes first, so its message wins on the graduation turn.
  if (graduation_turn() && koukou_runner_table[runner].grade < 3) return "卒業記念に3年生と一緒に練習しましょう！";
  return nullptr;
}

train_together_outcome train_together_attempt(int runner, const train_together_display& display) {
  train_together_outcome out;
  koukou_runner& r = koukou_runner_table[runner];
  const int x = get_rand(99);
  // A draw of 0-4 succeeds. A third-year on the graduation turn succeeds whatever the draw.
  out.success = x < 5 || (r.grade == 3 && graduation_turn());
  if (out.success) {
    // The first round has effort-many chances. For example, an effort of 3 gives 3 chances, then
    // 6, then 12, until a round grows him at least once. Only the last round's growths are
    // counted.
    int64_t n = r.train_together_effort > 0 ? r.train_together_effort : 1;
    while (out.growths == 0) {
      out.rounds.push_back(n);
      if (display.round) display.round(n);
      for (int64_t u = 1; u <= n; ++u) {
        // Both flags are set before each growth call; train_together_grew is read back afterwards
        // to learn whether that chance grew him.
        train_together_running = 1;
        train_together_grew = 0;
        koukou_runner_growth(runner);
        const bool grew = train_together_grew == 1;
        if (grew) {
          ++out.growths;
          // The ranks are recomputed after each growth, so they follow the new values.
          r.speed = koukou_runner_speed_rank(r);
          r.stamina = koukou_runner_stamina_rank(r);
          r.train_together_growth += 1;
        }
        if (display.chance) display.chance(u, n, grew);
      }
      n *= 2;
    }
    // A success clears the effort and a failure adds one, so each failure lengthens the first
    // round of the next success.
    r.train_together_effort = 0;
  } else {
    r.train_together_effort += 1;
  }
  // The history, the flag reset and the done flag apply to success and failure alike.
  history_push(train_together_history, runner);
  train_together_running = 0;
  train_together_grew = 0;
  train_together_done = 1;
  return out;
}

const char* recruit_refusal(int runner) {
  if (recruit_done != 0) return "1ターンに1回、1人しか熱烈勧誘できませんm(__)m";
  if (koukou_runner_table[runner].grade == 3) return "2年生以下にしか熱烈勧誘できませんm(__)m";
  return nullptr;
}

int recruit_attempt(int runner) {
  koukou_runner& r = koukou_runner_table[runner];
  // One draw in a hundred chooses the 20-plus branch. Friendship is capped at 100: for example, 95
  // + 20 becomes 100.
  const int gain = get_rand(99) == 0 ? get_rand(10) + 20 : get_rand(2);
  history_push(recruit_history, runner);
  r.friendship = std::min(r.friendship + gain, 100);
  recruit_done = 1;
  return gain;
}

const char* recruit_gain_text(int gain) {
  if (gain >= 20) return "とても仲良くなれました！！！";
  if (gain == 2) return "熱心に話を聞いてくれました！";
  if (gain == 1) return "ある程度興味を持ってくれたようです";
  // Any gain below 20 other than 1 and 2 gets this message.
  return "今回はあまり話を聞いていないようでした";
}

void history_push(int32_t (&history)[5], int32_t runner) {
  // Entries 0-3 move to 1-4 and entry 4 drops out. For example, [a, b, c, d, e] with x pushed
  // becomes [x, a, b, c, d].
  std::copy_backward(history, history + 4, history + 5);
  history[0] = runner;
}

void auto_mode_toggle() { option_slots[slot::auto_mode] = option_slots[slot::auto_mode] == 0 ? 1 : 0; }

target_naming auto_target_name(int runner) {
  const koukou_runner& r = koukou_runner_table[runner];
  // The school is tested first, so a third-year of my_koukou still becomes the practice target.
  if (r.koukou == my_koukou) {
    option_slots[slot::train_together_target] = runner;
    return target_naming::practice;
  }
  if (r.grade == 3) return target_naming::refused;
  option_slots[slot::recruit_target] = runner;
  return target_naming::courting;
}

const char* auto_mode_line(bool* grey) {
  const bool practice = option_slots[slot::no_train_together] != 1;
  const bool courting = option_slots[slot::no_recruit] != 1;
  const bool automatic = option_slots[slot::auto_mode] == 1;
  *grey = !practice && !courting;
  if (*grey) return "一緒に練習・熱烈勧誘とも「しない」設定です";
  if (practice && courting) return automatic ? "一緒に練習・熱烈勧誘オートモード中" : "一緒に練習・熱烈勧誘マニュアルモード中";
  if (practice) return automatic ? "一緒に練習オートモード中" : "一緒に練習マニュアルモード中";
  return automatic ? "熱烈勧誘オートモード中" : "熱烈勧誘マニュアルモード中";
}

bool auto_practice_due() {
  const int t = option_slots[slot::train_together_target];
  // A target that is invalid or not at my_koukou is skipped rather than cleared.
  return option_slots[slot::auto_mode] == 1 && option_slots[slot::no_train_together] != 1 &&
         train_together_done == 0 && koukou_runner_valid(t) && koukou_runner_table[t].koukou == my_koukou;
}

bool auto_recruit_due() {
  const int c = option_slots[slot::recruit_target];
  return option_slots[slot::auto_mode] == 1 && option_slots[slot::no_recruit] != 1 && recruit_done == 0 &&
         koukou_runner_valid(c) && koukou_runner_table[c].grade != 3 && koukou_runner_table[c].koukou != my_koukou;
}

void training_target_step(int32_t& target, int32_t& tokkun, bool forward) {
  // Forward: 1500 → 1565 → 1650 → tokkun 1 → … → 10, and then the else branch gives tokkun 0 with
  // 1500. With tokkun 0, an unlisted target stays unchanged.
  if (forward) {
    if (tokkun == 0) {
      if (target == 1500) target = 1565;
      else if (target == 1565) target = 1650;
      else if (target == 1650) tokkun = 1;
    } else if (tokkun >= 1 && tokkun <= 9) {
      tokkun += 1;
    } else {
      tokkun = 0;
      target = 1500;
    }
    return;
  }
  // Backward: 1500 → tokkun 10 → … → 2. Tokkun 1 falls to the else branch, giving 1650 with tokkun
  // 0.
  if (tokkun == 0) {
    if (target == 1500) tokkun = 10;
    else if (target == 1565) target = 1500;
    else if (target == 1650) target = 1565;
  } else if (tokkun >= 2 && tokkun <= 10) {
    tokkun -= 1;
  } else {
    tokkun = 0;
    target = 1650;
  }
}

void training_target_to_squad(int32_t target) {
  for (int i = 0; i < univ_runner_count; ++i) {
    if (univ_runner_table[i].univ != my_univ) continue;
    // Only my_univ's runners lose their special training along with getting the target.
    univ_runner_tokkun[i] = 0;
    univ_runner_table[i].training_target = target;
  }
}

// The manager's actions on a runner, as rules over the state tables: 一緒に練習 with a runner of
// his own high school, 熱烈勧誘 of another school's runner, the histories of both, the automatic
// mode and its two named runners, and the training target of a university runner. The runner
// screen and the season turn both act through these; the messages around them live in
// runner_action_pages.h.
#pragma once
#include <cstdint>
#include <vector>

bool koukou_runner_valid(int runner);

// ---- 一緒に練習 -------------------------------------------------------------------------------

// What one attempt did. On a success the series ran in rounds of n growth chances (n = the
// effort, at least 1, doubled each round until a chance grew him).
struct train_together_outcome {
  bool success = false;
  std::vector<int64_t> rounds;  // n of each round
  int growths = 0;
};

// What the player is shown of a series while it runs: the start of each round of n chances, and
// chance u of n with whether it grew him. Either may be nullptr.
struct train_together_display {
  void (*round)(int64_t n);
  void (*chance)(int64_t u, int64_t n, bool grew);
};

// Why a manual attempt is refused, or nullptr: the turn's attempt is used, or it is 3月下旬 and
// he is a first- or second-year (the last turn belongs to the third-years).
const char* train_together_refusal(int runner);
// One attempt with runner r: 5 in 100 it succeeds (always with a third-year on 3月下旬) and the
// series grows him; a failure adds one to his effort, a success sets it back to 0. He goes to
// the front of the history and the turn's attempt is used.
train_together_outcome train_together_attempt(int runner, const train_together_display& display = {});

// ---- 熱烈勧誘 ---------------------------------------------------------------------------------

// Why a manual courting is refused, or nullptr: the turn's courting is used, or he is a
// third-year.
const char* recruit_refusal(int runner);
// One courting of runner r: a gain of 0-2, or 20-30 in 1 of 100; his friendship rises by it up
// to 100, he goes to the front of the history and the turn's courting is used. The gain.
int recruit_attempt(int runner);
// The message of a courting gain.
const char* recruit_gain_text(int gain);

// Moves a history one entry down (the oldest drops out) and puts the runner first.
void history_push(int32_t (&history)[5], int32_t runner);

// ---- automatic mode ---------------------------------------------------------------------------

// auto_mode 0 becomes 1, anything else 0.
void auto_mode_toggle();
// What naming a runner for the automatic mode does: a runner of my_koukou becomes the practice
// target, a third-year of another school is refused, any other runner becomes the courting
// target. The done flags are untouched.
enum class target_naming { practice, courting, refused };
target_naming auto_target_name(int runner);
// The mode line's text and whether it is grey (both actions switched off) rather than green.
const char* auto_mode_line(bool* grey);
// Whether the season turn practises / courts automatically this turn.
bool auto_practice_due();
bool auto_recruit_due();

// ---- training target of a university runner -----------------------------------------------------

// One step of the cycle トラック5千m, トラック1万m, ロード23km, 特訓 1-10, トラック5千m (forward)
// or back. `target` is 1500 / 1565 / 1650, `tokkun` 0 or 1-10.
void training_target_step(int32_t& target, int32_t& tokkun, bool forward);
// Every runner of my_univ gets no special training and the target.
void training_target_to_squad(int32_t target);

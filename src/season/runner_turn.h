// What every turn of the season does to the whole population of runners, in the order the turn
// runs it. Before the date advance: the manager's automatic 一緒に練習 and 熱烈勧誘, the training
// targets of the computer schools, one training turn of the university runners with their
// theoretical times, one growth chance of the high-school runners with their ranks. After the
// date advance: the condition walk, injuries and healing, and the recovery from fatigue.
// Every random draw comes from get_rand, in the order listed for each step.
#pragma once
#include <cstdint>

// ---- before the date advance -------------------------------------------------------------------

// オートモード only: the manager's automatic 一緒に練習 and 熱烈勧誘, auto_practice_and_courting
// (screens/runner_action_pages.h, shared with the runner screen).
// On 3月上旬, 4月上旬, 7月下旬, 8月上旬, 10月上旬 and 11月上旬 (the date being left): new
// training targets for every runner not of my_univ (for every runner during the vacation).
void univ_training_target_resets();
// One training turn for every uninjured university runner; 4th-years rest from January on.
void univ_runners_training_turn();
// The five theoretical times and the speed and stamina letters of every university runner.
void univ_runners_theoretical_times();
// One growth chance for every uninjured high-school runner (3rd-years none from 12月下旬 to
// 3月下旬), then the speed and stamina ranks of all of them.
void koukou_runners_growth_turn();

// ---- after the date advance --------------------------------------------------------------------

// The condition walk, then the injury roll and healing, then the fatigue recovery: each over the
// university runners first, then the high-school runners.
void runners_condition_injury_fatigue();

// ---- single steps, for whoever needs one runner's part --------------------------------------------

// The training target a computer school sets on `month`/`day` for a runner of these traits at a
// university with these flags; 0 when the date resets nothing.
int32_t training_target_reset_value(int month, int day, int32_t spurt, int32_t nebari, int32_t seed_ekiden01,
                                    int32_t qualified_ekiden11);
// One step of the condition walk of a runner with this stability.
void condition_walk(int32_t stability, int32_t& condition, int32_t& condition_rising);
// The injury roll or the healing of one runner.
void injury_roll(int32_t fatigue, int32_t& injury);
// Fatigue points recovered this turn: 1 + GetRand(int((facility sum x 0.1 + 1) x recovery / 10)).
int fatigue_recovery_draw(int64_t facility_recovery, int32_t recovery);

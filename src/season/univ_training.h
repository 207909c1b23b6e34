// One turn of training of a university runner: special training (特訓) raises one trait;
// normal training drifts his aptitude code toward his training target and, in 6 % of turns,
// improves his power value by a growth step that the limit curve bounds, with a chance to break
// through the limit (限界突破).
#pragma once
#include <string>

// The aptitude code after one turn's drift toward the training target (1500, 1565 or 1650).
int univ_aptitude_drift(int code, int target);

// One training turn of university runner 0-1599. Shows the 開眼 and limit-break messages only
// for the player's own runners outside the vacation and the new-game generation; a window closed
// during such a message sets game_mode to 1 and leaves the runner as he was before the message.
void univ_runner_train_turn(int runner);

// The training a runner is on, as the runner screen and his chronicle show it: "練習目標 特訓："
// with the name of special training 1-10 when he has one, else "練習目標 トラック5千m" (1500),
// "練習目標 トラック1万m" (1565) or "練習目標 ロード23km" (any other target).
std::string training_target_text(int tokkun_kind, int training_target);

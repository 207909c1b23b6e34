// The university roster (所属選手タイム一覧): every runner of one university in one sortable list
// (the list of season/univ_runner_list.h, whose order and layout the entry screens share), with
// the training cells of the player's own runners and a name leading to the runner screen.
#pragma once
#include <cstdint>

// 1 while a new game is being set up: the roster is then only sorted, switched and left.
extern int32_t new_game_setup_active;

// Draws the roster of university u, fills list_runner_idx and flips.
void roster_draw(int univ);
// The roster of shown_univ until 戻る; a runner's name sets sel_univ_runner, shown_univ,
// runner_view 1, current_screen 1 and game_mode 10 and returns. A closed window: game_mode 1.
void roster_view();

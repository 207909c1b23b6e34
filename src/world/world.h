// A new world: everything the new game builds, as steps the new-game dialogue calls in its order,
// and world_generate, which runs them all from a seed with the player's answers given (for tests
// and tools; no screen is drawn but the progress lines of the rankings).
//
// Nothing of the previous game's files changes before every input has been read and checked and
// every school and runner has been generated: the history files are emptied and their first
// entries written only at the very end (new_game_histories_write).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "world/generation.h"
#include "world/world_inputs.h"

// The player's answers to the new-game dialogue.
struct world_options {
  bool easy_start = true;     // 楽ちんスタート; false: いばらの道スタート
  bool ability_edit = false;  // 砂盤モード (easy start only)
  int my_univ = 0;            // 0-39
  int my_koukou = 0;          // 0-1740
  int salary = 0;             // 万円 a year, -5000..1000000
};

// ---- the steps, in the order of the new game ------------------------------------------------

// Reads and checks everything the new game needs from the run tree: the six input files and the
// history folders. On failure, the message to show (nothing has changed).
std::optional<world_failure> new_game_inputs_check(world_inputs& inputs);
// Viewer scroll positions, the practice and courting histories, the lifetime salary and begged
// totals.
void new_game_viewer_reset();
// The facilities and money of every university, then every school and runner: names, slot
// layout, initial values, record resets, rule flags, the university runners and their freshman
// allocation, the high-school runners and theirs. On an allocation failure, the message to show.
std::optional<world_failure> world_build(const world_inputs& inputs);
// Year 1, 4月上旬 with its first weather; the screen state of a fresh game; game_mode 10 on the
// news screen.
void new_game_calendar_start();
// The inter-college divisions: the ten most famous universities division 1 ... the ten least
// division 4 (equal fame in university order).
void inkare_divisions_by_fame();
// Draws the university that gets the luxury dorm, again while it is `exclude`, gives it the dorm
// and returns it.
int luxury_dorm_draw(int exclude = -1);
// いばらの道スタート: the player's university holds no seed (university 39 takes it) and plays in
// division 4 (the first university of division 4 takes its division).
void hard_start_seeds_move(int univ);
void hard_start_division_move(int univ);
// 楽ちんスタート before the university choice: the divisions by fame, the luxury dorm to any
// university with its two yearly amounts 6000 higher, the pre-training of every university runner.
void easy_start_univ_prepare();
// いばらの道スタート once the player has chosen his schools (univ, koukou): the luxury dorm to
// another university, his university's seeds and division given up, the pre-training of every
// runner but his.
void hard_start_world_finish(int univ, int koukou);
// The selections of a fresh game once the player has chosen (shown schools, list pages, selected
// runners, the fame reference of the school-year change).
void new_game_selection_finish();
// The first runner of a school (0 when it has none), for the selections of a fresh game.
int univ_first_runner_or_0(int univ);
int koukou_first_runner_or_0(int koukou);
// Checks first that every history file can be written (when one cannot, nothing is changed),
// then empties them all and writes the appointment and the freshman lists. `progress`
// (optional) is told after every file (files done, files in all); it cannot stop the writes, so
// the histories are never left half old and half new. False with `error` when a file could not
// be written.
using history_progress = std::function<void(int done, int total)>;
bool new_game_histories_write(const history_progress& progress = {}, std::string* error = nullptr);
// The same, as the failure to show when a file could not be written.
std::optional<world_failure> new_game_histories_finish(const history_progress& progress = {});

// ---- the whole world --------------------------------------------------------------------------

// Builds a whole new world in the working directory's run tree, seeding the one generator with
// `seed` first: every step above and the start type's choices, pre-training, the spurt and
// nebari roll and the high-school rankings, in the order of the new game. On failure returns the
// message to show; the history files are then untouched.
std::optional<world_failure> world_generate(uint32_t seed, const world_options& options);

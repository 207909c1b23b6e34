/*
 * Builds a new game world in one chain. world_generate seeds the random source, loads and checks
 * the inputs, clears the viewer state, builds schools and runners, and sets the calendar. It then
 * takes either the easy start or the hard start, and finishes with spurt and nebari, the
 * high-school rankings and the history files. Every step that can fail returns a world_failure
 * carrying its message and the position (100, 100), and the chain stops there.
 */
#include "world/world.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "screens/runner_lists.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "season/koukou_runners.h"
#include "season/season_state.h"
#include "season/univ_runner_creation.h"
#include "shell/nenpyou.h"
#include "shell/shell_state.h"
#include "univ_replays/replay_state.h"
#include "world/facilities.h"
#include "world/history.h"
#include "world/pretraining.h"
#include "world/select_edits.h"
#include "world/spurt_nebari.h"

namespace {

// Added to both yearly begging amounts of the university drawn for the luxury dorm, in the easy
// start only.
constexpr int luxury_dorm_yearly_rise = 6000;
// Division count, and also the number of the bottom division, the one the lowest-fame universities
// get.
constexpr int divisions = 4;

}  // namespace

std::optional<world_failure> new_game_inputs_check(world_inputs& inputs) {
  std::string message;
  if (!world_inputs_load(inputs, message)) return world_failure{message, 100, 100};
  std::string missing = history_folder_missing();
  // history_folder_missing returns the name of a missing folder, or an empty string when all are
  // present.
  if (!missing.empty()) return world_failure{missing + "フォルダが見つかりません", 100, 100};
  return std::nullopt;
}

void new_game_viewer_reset() {
  std::fill(std::begin(nenpyouichi_senshu_univ), std::end(nenpyouichi_senshu_univ), 0);
  std::fill(std::begin(nenpyouichi_senshu_koukou), std::end(nenpyouichi_senshu_koukou), 0);
  std::fill(std::begin(nenpyouichi_univ), std::end(nenpyouichi_univ), 0);
  std::fill(std::begin(nenpyouichi_koukou), std::end(nenpyouichi_koukou), 0);
  nenpyouichi_ekiden = nenpyouichi_ekiden_koukou = nenpyouichi_inkare = 0;
  henkourireki_scroll = 0;
  // These two histories are filled with -1, unlike the zeroed viewer positions.
  std::fill(std::begin(train_together_history), std::end(train_together_history), -1);
  std::fill(std::begin(recruit_history), std::end(recruit_history), -1);
  option_slots[slot::lifetime_earnings] = 0;
  option_slots[slot::board_begged_total] = 0;
  option_slots[slot::alumni_begged_total] = 0;
  option_slots[slot::reserved_8] = 1;
}

std::optional<world_failure> world_build(const world_inputs& inputs) {
  // Each freshman check runs only after its runners are created, ranked and allocated; a
  // university failure returns before any high-school runner is made.
  shisetsu_new_game();
  runner_names_draw(inputs.names);
  univ_slots_layout();
  koukou_slots_layout();
  univ_initial_values_apply(inputs.values);
  koukou_initial_values_apply(inputs.values);
  univ_records_reset();
  koukou_records_reset();
  rule_flags_set();

  for (int i = 0; i < univ_runner_count; ++i) univ_runner_create(i);
  univ_freshmen_rank();
  univ_freshmen_allocate();
  if (auto failure = univ_freshmen_check()) return failure;

  for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_create(i);
  koukou_freshmen_rank();
  koukou_freshmen_allocate();
  return koukou_freshmen_check();
}

void new_game_calendar_start() {
  cur_year = 1;
  cur_month = 4;
  cur_day = 5;
  int r = get_rand(99);
  // One draw each: temperature class 0 below 10, 2 from 80, otherwise 1. Wind class: r 5 gives 0,
  // 50 gives 1, 80 gives 2, 90 gives 3, 98 gives 4.
  temperature_class = r < 10 ? 0 : r >= 80 ? 2 : 1;
  r = get_rand(99);
  wind_class = r < 10 ? 0 : r < 70 ? 1 : r < 85 ? 2 : r < 97 ? 3 : 4;
  sel_univ_runner = shown_univ = 0;
  runner_list_page = runner_screen_more = univ_list_page = school_screen_sel = 0;
  last_view_state_3 = last_view_state_4 = last_view_state_6 = last_view_state_7 = last_view_state_8 = 0;
  last_view_state_9 = 1;
  game_mode = 10;
  current_screen = 3;
  race_done = 0;
  entry_screen_active = 0;
}

void inkare_divisions_by_fame() {
  // Highest fame first: the keys are negated.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count,
                 [](int u) { return -static_cast<double>(univ_table[u].meisei); });
  // Place p goes to division p / (univ_count / 4) + 1; with 40 universities, places 0-9 are
  // division 1 and places 30-39 are division 4.
  for (int p = 0; p < univ_count; ++p)
    option_slots[slot::inkare_division + univ_sort_idx[p]] = p / (univ_count / divisions) + 1;
}

int luxury_dorm_draw(int exclude) {
  int u = get_rand(univ_count - 1);
  while (u == exclude) u = get_rand(univ_count - 1);
  luxury_dorm_give(u);
  return u;
}

void hard_start_seeds_move(int univ) {
  constexpr int heir = univ_count - 1;
  // The seeds go to the last university; nothing happens for an out-of-range index or for that
  // university itself. A New Year seed also carries the October relay place.
  if (univ < 0 || univ >= univ_count || univ == heir) return;
  auto& mine = univ_table[univ];
  auto& other = univ_table[heir];
  if (mine.seed_ekiden01) {
    other.seed_ekiden01 = other.qualified_ekiden10 = 1;
    mine.seed_ekiden01 = mine.qualified_ekiden10 = 0;
  }
  if (mine.seed_ekiden11) {
    other.seed_ekiden11 = 1;
    mine.seed_ekiden11 = 0;
  }
}

void hard_start_division_move(int univ) {
  if (univ < 0 || univ >= univ_count) return;
  int32_t& mine = option_slots[slot::inkare_division + univ];
  // Already in division 4: nothing to do. Otherwise it swaps divisions with the first university
  // found in division 4, so every division keeps its size.
  if (mine == divisions) return;
  for (int u = 0; u < univ_count; ++u) {
    int32_t& other = option_slots[slot::inkare_division + u];
    if (other == divisions) {
      other = mine;
      mine = divisions;
      return;
    }
  }
}

void easy_start_univ_prepare() {
  inkare_divisions_by_fame();
  auto& lucky = univ_table[luxury_dorm_draw()];
  lucky.board_yearly += luxury_dorm_yearly_rise;
  lucky.alumni_yearly += luxury_dorm_yearly_rise;
  univ_pretrain(-1);
  univ_pretrain_store();
}

void hard_start_world_finish(int univ, int koukou) {
  // The player's university is excluded from the luxury-dorm draw. The division move must follow
  // inkare_divisions_by_fame, which rewrites every division.
  luxury_dorm_draw(univ);
  hard_start_seeds_move(univ);
  inkare_divisions_by_fame();
  hard_start_division_move(univ);
  univ_pretrain(univ);
  univ_pretrain_store();
  koukou_pretrain(koukou);
  koukou_pretrain_store();
}

// A negative first runner falls back to runner 0.
int univ_first_runner_or_0(int univ) { return std::max(univ_first_runner(univ), 0); }
int koukou_first_runner_or_0(int koukou) { return std::max(koukou_first_runner(koukou), 0); }

void new_game_selection_finish() {
  shown_univ = my_univ;
  shown_koukou = my_koukou;
  // Page of the player's school at 20 per page; school 45 is on page 2.
  koukou_list_page2 = koukou_list_page = my_koukou / 20;
  sel_koukou_runner = koukou_first_runner_or_0(my_koukou);
  train_together_done = 0;
  recruit_done = 0;
  gakki_univ_pick = univ_table[my_univ].meisei;
}

bool new_game_histories_write(const history_progress& progress, std::string* error) {
  if (!history_files_writable(error)) return false;
  // Every emptied file, the appointment, and the chronicle of every school.
  const int total = static_cast<int>(history_file_paths().size()) + 1 + koukou_count + univ_count;
  int done = 0;
  auto step = [&] {
    if (progress) progress(++done, total);
    return true;
  };
  // The && chain stops at the first failure; step always returns true, so it only counts progress.
  return history_files_empty(error, step) && appointment_entry_write(error) && step() &&
         freshman_list_entries_write(step, error);
}

std::optional<world_failure> new_game_histories_finish(const history_progress& progress) {
  std::string error;
  if (!new_game_histories_write(progress, &error)) return world_failure{"履歴ファイルの書き込みに失敗 " + error, 100, 100};
  return std::nullopt;
}

std::optional<world_failure> world_generate(uint32_t seed, const world_options& options) {
  seed_rand(seed);
  world_inputs inputs;
  if (auto failure = new_game_inputs_check(inputs)) return failure;
  // Out-of-range choices are clamped; a negative my_univ becomes 0.
  const int my_u = std::clamp(options.my_univ, 0, univ_count - 1);
  const int my_k = std::clamp(options.my_koukou, 0, koukou_count - 1);

  new_game_viewer_reset();
  if (auto failure = world_build(inputs)) return failure;
  new_game_calendar_start();

  if (options.easy_start) {
    option_slots[slot::ability_edit_mode] = options.ability_edit ? 1 : 0;
    option_slots[slot::easy_start] = 1;
    new_game_in_progress = 1;
    easy_start_univ_prepare();
    // The easy start runs the high-school pretraining with -1 and updates the rankings before the
    // player's school is set.
    univ_funds_reset();  // the university screen's confirmation
    my_univ = shown_univ = my_u;
    sel_univ_runner = univ_first_runner_or_0(my_univ);
    koukou_pretrain(-1);
    koukou_pretrain_store();
    koukou_rankings_update();
    my_koukou = shown_koukou = my_k;
    sel_koukou_runner = koukou_first_runner_or_0(my_koukou);
    new_game_in_progress = 0;
    univ_table[my_univ].salary = options.salary;
  } else {
    option_slots[slot::ability_edit_mode] = 0;
    option_slots[slot::easy_start] = 0;
    new_game_in_progress = 1;
    my_koukou = my_k;
    my_univ = shown_univ = my_u;
    sel_univ_runner = univ_first_runner_or_0(my_univ);
    univ_start_bare(my_univ);
    // In the hard start, the salary is set before the world is finished around the chosen schools.
    univ_table[my_univ].salary = options.salary;
    hard_start_world_finish(my_univ, my_koukou);
  }

  // Runs after either branch, once every runner's grade and entry time are final.
  spurt_nebari_assign();
  koukou_rankings_update();
  new_game_selection_finish();

  return new_game_histories_finish();
}

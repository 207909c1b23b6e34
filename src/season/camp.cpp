/*
 * Sets up the yearly summer camp and answers questions about it from univ_table and
 * univ_runner_table. camp_setup first gives every university its maximum days and sends every
 * runner. For a player who chooses, it then overwrites the player's days and clears his runners'
 * entries. Cost is participants times days, and camp_check_player tests for injuries before it
 * tests funds.
 */
#include "season/camp.h"

#include "core/game_state.h"
#include "world/facilities.h"

int camp_max_days(int u) { return univ_owns(u, shisetsu::camp_lodge) ? camp_days_lodge : camp_days_plain; }

bool camp_player_automatic() { return vacation_active == 1 || option_slots[slot::kantoku_univ] == 1; }

void camp_setup(int player_days) {
  for (int u = 0; u < univ_count; ++u) univ_table[u].camp_days = camp_max_days(u);
  for (univ_runner& r : univ_runner_table) r.camp_entry = 1;
  if (camp_player_automatic() || my_univ < 0 || my_univ >= univ_count) return;
  univ_table[my_univ].camp_days = player_days;
  // The player's list starts empty, so he picks the campers himself.
  camp_entries_set(my_univ, 0);
}

int camp_participants(int u) {
  int n = 0;
  for (const univ_runner& r : univ_runner_table) n += r.univ == u && r.camp_entry == 1;
  return n;
}

int64_t camp_cost(int u) {
  if (u < 0 || u >= univ_count) return 0;
  return int64_t{camp_participants(u)} * univ_table[u].camp_days;
}

camp_check camp_check_player() {
  for (const univ_runner& r : univ_runner_table)
    if (r.univ == my_univ && r.camp_entry == 1 && r.injury == 1) return camp_check::injured;
  const int64_t cost = camp_cost(my_univ);
  // A free camp is always affordable: a negative balance would otherwise keep the player in
  // the camp for ever.
  if (cost > 0 && my_univ >= 0 && my_univ < univ_count && univ_table[my_univ].funds < cost)
    return camp_check::short_of_funds;
  return camp_check::ok;
}

void camp_entries_set(int u, int value) {
  for (univ_runner& r : univ_runner_table)
    if (r.univ == u) r.camp_entry = value;
}

void camp_entry_step(int runner, int button) {
  if (runner < 0 || runner >= univ_runner_count) return;
  int32_t& e = univ_runner_table[runner].camp_entry;
  // With 0/1 values, left turns 0 into 1 and wraps 1 to 0, and right turns 1 into 0 and wraps 0 to
  // 1, so either button toggles.
  if (button == 1) e = e + 1 > 1 ? 0 : e + 1;
  if (button == 2) e = e - 1 < 0 ? 1 : e - 1;
}

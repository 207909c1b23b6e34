// The summer camp of 8月上旬 (夏合宿): how many days each university may camp, who goes, and
// whether the player's camp can be held. Each camper trains once per camp day and his university
// pays 1 per runner and day; the training itself is a step of the turn (season/season_turn.cpp).
#pragma once
#include <cstdint>

constexpr int camp_days_plain = 30;
constexpr int camp_days_lodge = 40;  // with the camp lodge (合宿所)

// The most days university u may camp: 40 with the camp lodge, else 30.
int camp_max_days(int u);
// True while the player's university camps like a computer university (vacation, or the player
// does not manage it).
bool camp_player_automatic();
// The set-up of the year: every university camps for its maximum days, every runner goes.
// The player who chooses camps for `player_days` and starts from nobody of his own university.
void camp_setup(int player_days);
// Runners of university u sent to the camp.
int camp_participants(int u);
// What the camp of university u costs: participants x days.
int64_t camp_cost(int u);

enum class camp_check { ok, injured, short_of_funds };
// Whether the player's camp may be held: no injured runner sent, and the cost covered by the
// balance. A camp that costs nothing always may.
camp_check camp_check_player();

// Sends all runners of university u (value 1) or none (0).
void camp_entries_set(int u, int value);
// One step of a runner's entry: button 1 (left) +1, button 2 (right) -1, wrapping between 0 and 1.
void camp_entry_step(int runner, int button);

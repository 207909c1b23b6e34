// What the player may change on the two school-choice screens of a new game, as plain edits of
// the state tables: facilities, seeds and divisions of a university, whole squads exchanged
// between two schools, the checks a university choice must pass and the money it then starts
// with. Nothing here draws or waits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int univ_squad_size = 40;
constexpr int koukou_squad_size = 15;
constexpr int divisions_count = 4;
constexpr int seeds_ekiden01 = 10;
constexpr int seeds_ekiden11 = 8;

// ---- universities ---------------------------------------------------------------------------

// 育成力 shown for university u: its own coaching power plus the training effect of every
// catalogue record it owns.
int64_t univ_coaching_power(int u);
// Years an owned record of university u has left this year.
int shisetsu_years_left(int u, int rec);
// The first of records first..last that university u owns, or -1.
int shisetsu_first_owned(int u, int first, int last);
// Owned flag of a record: 1 becomes 0, anything else 1.
void shisetsu_toggle(int u, int rec);
// Dormitory: none -> record 0 -> 1 -> 2 -> 3 -> none; acquisition years stay.
void univ_dorm_cycle(int u);
// Scholarship scheme: none -> record 4 -> 5 -> 6 -> none; a scheme switched on is acquired in
// year 1.
void univ_scheme_cycle(int u);
// Inter-college division 1 -> 2 -> 3 -> 4 -> 1.
void univ_division_next(int u);
// New Year seed (with the October relay place) and November seed on/off.
void univ_seed_ekiden01_toggle(int u);
void univ_seed_ekiden11_toggle(int u);

// Ranks the runners by their theoretical half-marathon time into sort_key / sort_idx and the
// universities by the sum of their ten fastest into univ_sort_key / univ_sort_idx (equal values
// keep the lower index first). Returns the place (1-40) of university u.
int univ_half_time_rank(int u);
// The place of university u in univ_sort_idx as the last ranking left it; 1 when absent.
int univ_half_time_place(int u);

// The messages of the choice checks that fail: ten New Year seeds, eight November seeds, ten
// universities in each division. Empty when the choice may be made.
std::vector<std::string> univ_choice_failures();
// The money every university starts with once the choice is made, from the facilities it owns.
int32_t univ_funds_from_facilities(int u);
void univ_funds_reset();

// ---- squads --------------------------------------------------------------------------------

// Every runner of school a moves to school b and every runner of b to a (a == b: nothing). Then
// counts the runners per school; the message of the first count that does not add up, or
// nothing.
std::optional<std::string> univ_squads_exchange(int a, int b);
std::optional<std::string> koukou_squads_exchange(int a, int b);

// The high school of national (0-1740), or prefectural, place `place` by the 1500 m average of its
// seven best; -1 when no school holds it.
int koukou_by_best7_place(int place);
int koukou_by_best7_pref_place(int pref, int place);

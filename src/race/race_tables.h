// Tables of the road race being run that are not saved with the game: the time analysis of every
// runner slot, the comparison record of the running relay, the elapsed times and places at every
// 100 m point, the section entry ranks, and the team orders, the manager's call and the start
// dash of the New Year relay.
#pragma once
#include <cstdint>

#include "core/records.h"

// ---- time analysis (written whole to eikyou.dat / eikyou2.dat) ---------------------------------
// Seconds each influence added to a runner's section time (negative = gained).
struct eikyou_record {
  int32_t runner;            // runner slot, -1 = no runner in this race
  int32_t school;
  int32_t section;           // -1 = did not run
  char name[16];
  int32_t grade;
  double raw_time;           // section time from the time curve alone
  double uphill;
  double downhill;
  double injury;
  double fatigue;
  double condition;
  double wind;
  double heat;
  double cold;
  double experience;
  double solo;
  double fast_start;         // orders, start dash, pushes and the call's saving
  double pack_fade;          // strain from packs repaid
  double fast_start_fade;    // strain from pushing repaid, hold-back recovery
  double spurt;
  double pack;               // pace correction in packs
  double pack_muri;          // strain from packs still owed
  double fast_start_muri;    // strain from pushing still owed
  double run_time;
};
static_assert(sizeof(eikyou_record) == 184);
static_assert(offsetof(eikyou_record, raw_time) == 32);
static_assert(offsetof(eikyou_record, run_time) == 176);

struct eikyou2_record {
  double nebari_loss;        // seconds lost to tenacity
  double reserved[5];
};
static_assert(sizeof(eikyou2_record) == 48);

// One per runner slot: university runners use 0-1599, high-school runners their own index.
extern eikyou_record eikyou_table[koukou_runner_count];
extern eikyou2_record eikyou2_table[koukou_runner_count];

// ---- comparison record (hikakukiroku.dat) ------------------------------------------------------
extern double hikaku_section_elapsed[max_sections][max_steps];
extern int32_t hikaku_section_year[max_sections];
extern char hikaku_section_runner[max_sections][record_name_bytes];
extern char hikaku_section_school[max_sections][record_name_bytes];
extern int32_t hikaku_section_grade[max_sections];
extern double hikaku_meet_elapsed[max_sections][max_steps];
extern int32_t hikaku_meet_year;
extern char hikaku_meet_team[record_name_bytes];
constexpr int hikaku_file_bytes = 96697;

// ---- the race after its run --------------------------------------------------------------------
constexpr int race_team_max = 179;
// Elapsed team time and 0-based place at the end of every 100 m step of every section.
extern double team_elapsed[race_team_max][max_sections][max_steps];
extern int32_t team_point_place[race_team_max][max_sections][max_steps];
// 0-based rank of each team's runner of a section by best 5000 m / 10000 m / half time (a
// high-school relay: 1500 m in best0, 5000 m in best1, 10000 m in best2).
extern int32_t entry_place_best0[race_team_max][max_sections];
extern int32_t entry_place_best1[race_team_max][max_sections];
extern int32_t entry_place_best2[race_team_max][max_sections];
extern int32_t entry_place_best3[race_team_max][max_sections];
// The target place each university had in the New Year relay just run.
extern int32_t ekiden01_target_place[univ_count];

// ---- team orders of the New Year relay ---------------------------------------------------------
// Conditions of the fast-start and hold-back orders (filled with their defaults at start-up).
extern int32_t instruction_fast_start_place[koukou_count][max_sections];
extern int32_t instruction_fast_start_place_kind[koukou_count][max_sections];  // 1 worse, 0 better
extern int32_t instruction_fast_start_gap[koukou_count][max_sections];
extern int32_t instruction_fast_start_gap_kind[koukou_count][max_sections];    // 1 larger, 0 smaller
extern int32_t instruction_hold_back_place[koukou_count][max_sections];
extern int32_t instruction_hold_back_place_kind[koukou_count][max_sections];
extern int32_t instruction_hold_back_gap[koukou_count][max_sections];
extern int32_t instruction_hold_back_gap_kind[koukou_count][max_sections];
extern int32_t instruction_fast_start_on[univ_count][max_sections];
extern int32_t instruction_hold_back_on[univ_count][max_sections];
extern int32_t instruction_fast_start_fired[univ_count][max_sections];
extern int32_t instruction_hold_back_fired[univ_count][max_sections];
extern int32_t fast_start_wave[univ_count][max_sections];     // 1 = strain halved
extern int32_t hold_back_success[univ_count][max_sections];   // 1 = pace won back late

// The 「漢」総監督 call.
extern int32_t soukantoku_call_on[univ_count][max_sections];
extern int32_t soukantoku_call_size[univ_count][max_sections];  // 0 小 1 中 2 大
extern int32_t soukantoku_call_step[max_sections];
extern int32_t soukantoku_call_len;
extern double soukantoku_gain[3];
extern double soukantoku_cost[3];

// Start dash of the first section.
extern int32_t start_dash_on[univ_count];
extern int32_t start_dash_ordered[univ_count];
extern int32_t start_dash_forbidden[univ_count];
extern int32_t euphoria_on[univ_count];
extern double start_pack_pace;

// Fills the eight condition tables with their defaults for every row and section.
void instruction_tables_set_defaults();

/*
 * Defines the race tables declared in race_tables.h. As globals they start zeroed, so every flag,
 * count and time reads 0 until a race writes it. Only the eight order-condition tables get
 * non-zero defaults, and those come from instruction_tables_set_defaults, which the header says
 * runs at start-up.
 */
#include "race/race_tables.h"

eikyou_record eikyou_table[koukou_runner_count];
eikyou2_record eikyou2_table[koukou_runner_count];

double hikaku_section_elapsed[max_sections][max_steps];
int32_t hikaku_section_year[max_sections];
char hikaku_section_runner[max_sections][record_name_bytes];
char hikaku_section_school[max_sections][record_name_bytes];
int32_t hikaku_section_grade[max_sections];
double hikaku_meet_elapsed[max_sections][max_steps];
int32_t hikaku_meet_year;
char hikaku_meet_team[record_name_bytes];

double team_elapsed[race_team_max][max_sections][max_steps];
int32_t team_point_place[race_team_max][max_sections][max_steps];
int32_t entry_place_best0[race_team_max][max_sections];
int32_t entry_place_best1[race_team_max][max_sections];
int32_t entry_place_best2[race_team_max][max_sections];
int32_t entry_place_best3[race_team_max][max_sections];
int32_t ekiden01_target_place[univ_count];

// The condition tables have one row per koukou_count entry, while the on, fired, wave and success
// flags below have one row per university.
int32_t instruction_fast_start_place[koukou_count][max_sections];
int32_t instruction_fast_start_place_kind[koukou_count][max_sections];
int32_t instruction_fast_start_gap[koukou_count][max_sections];
int32_t instruction_fast_start_gap_kind[koukou_count][max_sections];
int32_t instruction_hold_back_place[koukou_count][max_sections];
int32_t instruction_hold_back_place_kind[koukou_count][max_sections];
int32_t instruction_hold_back_gap[koukou_count][max_sections];
int32_t instruction_hold_back_gap_kind[koukou_count][max_sections];
int32_t instruction_fast_start_on[univ_count][max_sections];
int32_t instruction_hold_back_on[univ_count][max_sections];
int32_t instruction_fast_start_fired[univ_count][max_sections];
int32_t instruction_hold_back_fired[univ_count][max_sections];
int32_t fast_start_wave[univ_count][max_sections];
int32_t hold_back_success[univ_count][max_sections];

int32_t soukantoku_call_on[univ_count][max_sections];
int32_t soukantoku_call_size[univ_count][max_sections];
int32_t soukantoku_call_step[max_sections];
int32_t soukantoku_call_len;
double soukantoku_gain[3];
double soukantoku_cost[3];

int32_t start_dash_on[univ_count];
int32_t start_dash_ordered[univ_count];
int32_t start_dash_forbidden[univ_count];
int32_t euphoria_on[univ_count];
double start_pack_pace;

// Writes the same defaults into every row and section, overwriting any conditions set before; the
// on and fired flags are left untouched.
void instruction_tables_set_defaults() {
  for (int row = 0; row < koukou_count; ++row)
    for (int s = 0; s < max_sections; ++s) {
      // Fast start defaults to place 9 with kind 1 (worse) and gap 30 with kind 1 (larger).
      instruction_fast_start_place[row][s] = 9;
      instruction_fast_start_gap_kind[row][s] = 1;
      instruction_fast_start_gap[row][s] = 30;
      instruction_fast_start_place_kind[row][s] = 1;
      // Hold back defaults to place 10 with kind 0 (better) and gap 60 with kind 1 (larger).
      instruction_hold_back_place[row][s] = 10;
      instruction_hold_back_gap_kind[row][s] = 1;
      instruction_hold_back_gap[row][s] = 60;
      instruction_hold_back_place_kind[row][s] = 0;
    }
}

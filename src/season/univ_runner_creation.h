// The making of a university runner: a fresh runner in a slot, a recruited high-school senior
// laid over it at the school-year change, and the finishing touches that the intake of freshmen
// gets once the negotiations are over.
#pragma once

// The growth pattern 0-19 that a draw c of GetRand(99) picks: the lowest pattern whose running
// sum of settei_seichouryoku_rate exceeds c, 0 when none does.
int growth_pattern_pick(int c);

// Makes slot 0-1599 a newly generated runner: time curve, growth figures, abilities 1-99, empty
// result tables. Keeps serial_id, name, univ, grade, the race work fields and the step logs; the
// training target under the current rules depends on the first byte of the name.
void univ_runner_create(int slot);

// Lays high-school runner h over the fresh university runner of the slot: his career, name,
// memo, curve, bests and most abilities carry over; theoretical times and ranks are recomputed.
void koukou_runner_to_univ(int slot, int h);

// The odds in percent that the freshman of rank k (from 0, best first) faces his limit: 100 at
// the top falling to settei_genkai_chokumen at rank 394 by his distance x - x0 from the best,
// f = (100 - settei_genkai_chokumen) / D per point; 1 beyond rank 394.
int limit_facing_odds(int k, double x, double x0, double f);

// Reworks the 400 freshmen (grade 1) after the negotiations: growth power by distance to the
// limit curve, a boost for a few of the best, nebari by stamina rank and spurt by speed rank.
void univ_freshman_finish();

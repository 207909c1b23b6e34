// The computer schools' placement of runners in the New Year relay's ten sections: ranked by a
// closed-form half-marathon time, the best climber of the first ten runs 5区, the best descender
// 6区, the others 2区, 1区, 3区, 9区, 4区, 7区, 8区, 10区 in rank order.
#pragma once
#include "core/records.h"

// The fixed way's ranking key: A d² + B d + the tenacity loss and spurt gain at d = 21097.5 m
// and the distance term.
double half_marathon_model_time(const univ_runner& r);
// Places the runners of university u (ekiden01_section of their school year; -1 for the rest of
// the school). Uses sort_idx / sort_key and ai_section_plan as work tables.
void section_assign_fixed(int u);
// Enters the `sections` best runners of university u by the same ranking in sections 0, 1, ... in
// rank order (the rest of the school -1 in `section` of their school year).
void section_assign_in_rank_order(int u, int32_t (univ_runner::*section)[4], int sections);

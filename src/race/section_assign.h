// The placement of a university's runners in the New Year relay's ten sections, two ways.
// Fixed: ranked by a closed-form half-marathon time, the best climber of the first ten runs 5区,
// the best descender 6区, the others 2区, 1区, 3区, 9区, 4区, 7区, 8区, 10区 in rank order.
// AI: of the 3,628,800 orders in which the sections can be filled, each section in turn taking
// the school's free runner with the best predicted time, the order with the smallest total.
#pragma once
#include <array>
#include <functional>

#include "core/records.h"

// The closed-form time at d metres the computer schools rank their runners by: A d² + B d, the
// spurt gain, the distance term and, at 21097.5 m and 18000 m, the tenacity loss.
double road_model_time(const univ_runner& r, double d);
// The fixed way's ranking key: A d² + B d + the tenacity loss and spurt gain at d = 21097.5 m
// and the distance term.
double half_marathon_model_time(const univ_runner& r);
// Places the runners of university u (ekiden01_section of their school year; -1 for the rest of
// the school). Uses sort_idx / sort_key and ai_section_plan as work tables.
void section_assign_fixed(int u);
// Enters the `sections` best runners of university u by the same ranking in sections 0, 1, ... in
// rank order (the rest of the school -1 in `section` of their school year).
void section_assign_in_rank_order(int u, int32_t (univ_runner::*section)[4], int sections);

constexpr int section_order_count = 3628800;  // 10!
using section_order = std::array<int, 10>;

// Fills ai_section_time and ai_section_sorted for university u from the predictor.
void section_ai_tables_fill(int u);
// The greedy total of one section order over the tables (ai_section_assign left holding it):
// each section in turn takes the first runner of u in its sorted list not yet placed.
double section_order_total(int u, const section_order& order);
// The order with the smallest greedy total over all orders in lexicographic order (a later
// order replaces the best only when strictly smaller), and that total. Orders sharing a prefix
// share its work, and a prefix whose total already reaches the best is not followed (no time is
// negative; with a negative time every order is evaluated). progress(n) is called whenever the
// count of orders settled passes a multiple of 100,000, with that multiple; false from it stops
// the search (the result is then meaningless).
struct section_search_result {
  section_order order;
  double total;
  bool completed;
};
section_search_result section_order_search(int u, const std::function<bool(int)>& progress);
// The AI way for university u: the tables, the search and the best order applied to
// ekiden01_section. False when progress stopped it (the school's entries are then cleared).
bool section_assign_ai(int u, const std::function<bool(int)>& progress, section_order* best = nullptr);

// The player's page "AIに区間配置を任せる": the AI way or the computer schools' way for my_univ,
// each with its progress and closing screens; "＜＜戻る" leaves the entries as they were.
void ai_section_assignment_view();

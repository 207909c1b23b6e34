// The team orders of the New Year relay as the player sees them: who runs each section, the
// runner line of the order screens, the clickable parts of an order line, and the outcome of
// each order in the instruction list. Drawing is in race_orders_screens.cpp.
#pragma once
#include <string>
#include <vector>

#include "race/race_desc.h"
#include "shell/page.h"

// Runner entered by each university in each section (-1 = none); rebuilt before each order
// screen and kept for the instruction list.
extern int32_t univ_section_runner[univ_count][max_sections];
// Fills univ_section_runner from the entries of `d` (entries of other sections stay as they were).
void univ_section_runner_fill(const race_desc& d);

// 1 + the number of runners of other universities entered in section s whose best (0 = 5000 m,
// 1 = 10000 m, 2 = half) is strictly smaller than runner r's.
int section_best_rank(int r, int s, int which);
// The runner line of a section block at y: "%2d区 name(grade)", bests with ranks, letters,
// 暑/寒 and 粘/スパ. Without `block` (the start dash dialog) the label and 暑/寒 are left out.
std::vector<page_text> runner_line_texts(int r, int s, int y, bool block);

// The clickable parts of an order line, in the order the screen tests them.
enum class order_part { toggle, place, gap, gap_kind, place_kind };
// The x range of each part (the line is 16 pixels high).
struct order_part_box {
  order_part part;
  int x1, x2;
};
extern const order_part_box order_part_boxes[5];
// Toggles the switch or a kind of the fast-start (hold = false) or hold-back order of u in s.
void order_toggle(int u, int s, bool hold, order_part part);
// Stores a typed place (1-20, stored 0-based) or gap (0-999 s).
void order_store_number(int u, int s, bool hold, order_part part, int value);
// The texts of one order line at y (label, switch and, when set, the condition).
std::vector<page_text> order_line_texts(int u, int s, bool hold, int y, color_t value_color);

// The outcome texts of one order once its section is known: empty when the order is not set.
struct order_outcome {
  bool cover_letters = false;  // black box over the 粘/スパ letters first
  std::vector<page_text> texts;
};
order_outcome order_outcome_texts(int u, int s, bool hold, int y);
// Whether the outcome of section s of u is known at the shown time of the live view.
bool section_known(int u, int s);
// The 1区 line of the instruction list: the text at (2, 100) and, when known, at (600, 100).
std::vector<page_text> start_dash_list_texts(int u);

// Pre-race predictions (直前順位予想): the predicted team order and section winners of a relay or
// qualifier from nothing but each entered runner's raw time curve over his distance. One page
// serves the university and the high-school races, handed the race as data.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

struct prediction_form {
  std::string title;                              // at (300, 20) in the 24-pixel font
  bool koukou;                                    // a high-school field (koukou_race_*_src)
  int32_t univ_team::*field_flag;                 // university: who is in the field
  int32_t (univ_runner::*univ_section)[4];        // university: the race's entry per school year
  int32_t (koukou_runner::*koukou_section)[3];    // high school: the same
  int team_count;                                 // high school: team slots of the field
  double distance;                                // metres for every runner; 0 = his section's
  int row_step;                                   // pixels between the team rows
  int pass_places;                                // rows read 通過 for the first this many
  bool section_prizes;                            // the 区間賞予想 column
};

struct prediction_result {
  int teams;                      // teams ranked (F)
  int winner[max_sections];       // runner slot of each section's predicted winner, -1 = none
  int sections;
};

// Ranks the field: university runner slots into sort_key and teams into univ_sort_key /
// univ_sort_idx, high-school runner slots into koukou_runner_sort_key and team slots into
// team_sort_key / team_finish_order. A team of the field that lacks a runner in some section
// ranks after every team with a runner in each, by its sum as they are (the results' rule); a
// section without an entered runner has no winner.
prediction_result prediction_rank(const prediction_form& f);

// One frame of the page and its flip (ranks first).
void prediction_draw(const prediction_form& f);
// The page until 進む(ENTER)＞＞ or ENTER; on a university page ＜＜戻る sets game_mode to 10.
// A closed window sets game_mode to 1.
void prediction_view(const prediction_form& f);

// The members.
void prediction_ekiden10_view();
void prediction_ekiden11_view();
void prediction_yosen11_view();
void prediction_yosen01_view();
void prediction_yosenkoukou_view(int prefecture);
void prediction_tikutaikai_view(int region);
void prediction_ekidenkoukou_view();
void prediction_ekidenima_view();
// The forms of the members, for the race days that draw a page of their own.
prediction_form prediction_form_ekiden10();
prediction_form prediction_form_ekiden11();
prediction_form prediction_form_yosen11();
prediction_form prediction_form_yosen01();
prediction_form prediction_form_yosenkoukou(int prefecture);
prediction_form prediction_form_tikutaikai(int region);
prediction_form prediction_form_ekidenkoukou();
prediction_form prediction_form_ekidenima();

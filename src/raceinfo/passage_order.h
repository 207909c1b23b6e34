// Passage order (通過順位) of a university relay: for one section, the teams' order and the
// section's runners' places at the section end, or at the last 100 m point the last running
// team has passed, or a notice for a section it has not reached. A snapshot of the race view's
// last frame. One page serves the running relays and their previous editions.
#pragma once
#include "core/records.h"
#include "race/race_live_view.h"

struct passage_form {
  race_live_source src;
  int32_t univ_team::*field;
  int32_t (univ_runner::*section)[4];
  int32_t (univ_runner::*section_place)[4];
  double (univ_runner::*run_time)[4];
  int record_after_year;   // record lines when cur_year is greater; -1 = never (previous races)
  // A high-school relay: the view whose teams and runners the page lists (the fields above are
  // then unused), and its pages of 20 rows; 0 = one page holding the whole field.
  const race_live_desc* view = nullptr;
  int pages = 0;
};
// The high-school relays' form: the race view's side and tables, the record lines from the year
// after record_after_year, `pages` pages of 20 rows.
passage_form passage_koukou_form(const race_live_desc& view, const race_live_source& src, int record_after_year,
                                 int pages);

// Which page a draw shows, and where its point lies.
enum class passage_page_kind { section_end, point, notice };
struct passage_choice {
  passage_page_kind kind;
  int field;       // N
  int km, tenths;  // of the point
  int steps;       // whole 100 m steps of the section counted (m)
};
passage_choice passage_choose(const passage_form& f);

void passage_draw(const passage_form& f);
// The page until 戻る or R; ← → step through the sections.
void passage_view(const passage_form& f);

void passage_ekiden01_draw();
void passage_ekiden01_view();
void passage_ekiden11_draw();
void passage_ekiden11_view();
void passage_ekiden10_draw();
void passage_ekiden10_view();
void last_passage_ekiden01_draw();
void last_passage_ekiden01_view();
void last_passage_ekiden11_draw();
void last_passage_ekiden11_view();
void last_passage_ekiden10_draw();
void last_passage_ekiden10_view();
void passage_ekidenkoukou_draw();
void passage_ekidenkoukou_view();
void passage_ekidenima_draw();
void passage_ekidenima_view();

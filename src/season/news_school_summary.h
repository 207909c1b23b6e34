// The player's university in a relay it ran, on the news page: overall place and time, and per
// section the passing place, the runner with his school year, his section place and time.
#pragma once
#include <optional>
#include <string>

#include "core/records.h"

// One row of the summary; an empty section keeps name "" and grade 0, place 0 and time 0.
struct school_summary_row {
  int passing_place;   // 0-based
  char name[sizeof(univ_runner::name)];
  int grade;
  int section_place;   // 0-based
  double section_time;
};

struct school_summary {
  int sections;        // rows used
  int place;           // 0-based overall place
  double total_time;
  school_summary_row rows[20];
};

// Computes the summary of my_univ from the previous-race tables (which must hold the race:
// code 10 10月駅伝, 11 11月駅伝, 1 正月駅伝). False for any other code.
bool news_school_summary(int code, school_summary& out);
// Draws the summary into the news page (no clearing, no flip).
void news_school_gaiyou_draw(int code);

// The player's own view reads the race's last state (some 13 MB) once, not on every redraw: again
// only when the race or the date changed, or another race was read into the previous-race tables
// since. True when the tables hold the race. On a failed read nothing is drawn from the tables,
// the file is kept for news_own_race_failure_take and the next call reads again.
bool news_own_race_ready(int code);
// The file whose read failed since the last call (empty for an unknown race), cleared; nothing
// when no read failed. The news screen's loop shows the failure, not the drawing.
std::optional<std::string> news_own_race_failure_take();

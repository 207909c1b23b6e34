// The high-school track meets (1500 m, 5000 m, 10000 m): every entered runner of the 1,741
// schools gets one closed-form time, all 26,115 are ranked, and the meet books fatigue, personal
// bests, the all-time top ten, the school, prefecture and region records and the runner
// chronicles. On 7/25 (全体1500m) and 8/5 (全体5000m) it also stores the nationwide places and
// times, awards fame by place and writes the top 100 into the career log and every school's
// chronicle. The three distances are one procedure given the distance's fields.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"

enum class koukou_meet { m5000, m1500, m10000 };

struct koukou_meet_fields {
  double distance;
  int32_t koukou_runner::*entry;          // 1 = starts
  int nation_month, nation_day;           // the nationwide turn; 0 = none
  int fatigue;                            // added to every starter
  double koukou_runner::*best;
  int32_t (koukou_runner::*best_date)[3];
  int k;                                  // top ten, school, prefecture and region records
  int32_t (koukou_runner::*nation_place)[3];  // per school year; null for the 10000 m
  double (koukou_runner::*nation_time)[3];
  const char* chronicle[2];               // [0] 記録会, [1] nationwide
  const char* fame_file;
  const char* log_heading;
  const char* banner[2];
  const char* name[2];
};

const koukou_meet_fields& koukou_meet_fields_of(koukou_meet m);
// True on the meet's nationwide turn (7/25 for the 1500 m, 8/5 for the 5000 m).
bool koukou_meet_nationwide(const koukou_meet_fields& f, int month, int day);

// The slots of the player's runners with a new personal best in the meet just run, in slot
// order; -1 in the remaining entries.
extern int32_t koukou_meet_pb_list[15];

// The closed-form time of runner r at the meet's distance (stores his race_speed).
double koukou_meet_time_of(koukou_runner& r, const koukou_meet_fields& f);

// Times, ranking (koukou_runner_sort_idx and the meet's own order), nationwide places, meet
// places, fatigue, personal bests with koukou_meet_pb_list, the all-time top ten and the school,
// prefecture and region records.
void koukou_meet_results(const koukou_meet_fields& f);
// The meet's final order: slot of the runner at place p (all 26,115, starters first). Kept apart
// from the shared ranking buffers, which the screens of the same turn overwrite.
int32_t koukou_meet_order_at(int p);
// The number of starters of the meet just run.
int koukou_meet_starters();
// The runner chronicles with the progress page. False when the window went away (game_mode 1).
bool koukou_meet_chronicles(const koukou_meet_fields& f);
// Nationwide turn: the fame file's points by place to the schools. False (after the failure
// page; game_mode 1) when the file cannot be read.
bool koukou_meet_fame(const koukou_meet_fields& f);
// Nationwide turn: the career log and every school's chronicle. False when the window went away.
bool koukou_meet_logs(const koukou_meet_fields& f);
// The lines of school s's block in the nationwide logs (heading excluded).
std::vector<std::string> koukou_meet_school_lines(const koukou_meet_fields& f, int s);

// The whole meet of the current turn to the end of its result screen.
void koukou_meet_run(koukou_meet m);

// ---- screens --------------------------------------------------------------------------------

// The entry screen: default entries for the whole country once a turn, then the player's choice
// for his school. Returns with game_mode 10 when the player left for another screen.
void koukou_meet_entry_screen(koukou_meet m);
void koukou_meet_entry_draw(koukou_meet m);
// One frame of the result screen, and its loop (skipped during the vacation).
void koukou_meet_results_draw(koukou_meet m);
void koukou_meet_results_screen(koukou_meet m);

void entry_koukou_track5000_draw();
void entry_koukou_track1500_draw();
void entry_koukou_track10000_draw();
void race_koukou_track5000_results_draw();
void race_koukou_track1500_results_draw();
void race_koukou_track10000_results_draw();

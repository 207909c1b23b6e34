// The university track and half-marathon meets: one closed-form time per runner (no step
// simulation), the finishing order, the inter-college (対校戦) division places and points,
// personal bests, the all-time lists, the first-year and school records, the runners' diaries
// and the chronicles; the 対校戦ハーフ of 5月下旬 closes the inter-college season. The three
// distances are one procedure given the distance's fields (meet_fields).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"

enum class meet_event { m5000, m10000, half };
// 対校戦 (by division), 避暑地, and the open meet (記録会, 市民ハーフ).
enum class meet_kind { inkare, summer, open };

// The slots of the player's runners who set a personal best in the race or meet just run; -1 in
// the entries not filled. Shown with "※PB" on the result screens.
extern int32_t meet_pb_list[40];

struct meet_fields {
  double distance;
  int32_t univ_runner::*entry;                // 1 = runs
  int32_t (univ_runner::*inkare_place)[4];    // division x 10000 + 0-based place in it
  double (univ_runner::*inkare_time)[4];
  int32_t univ_runner::*recent;
  int32_t (univ_runner::*recent_date)[3];
  int32_t univ_runner::*best;
  int32_t (univ_runner::*best_date)[3];
  int32_t* top10_time;                        // [10], whole seconds, best first
  int32_t* top10_year;
  int32_t* top10_month;
  int32_t* top10_day;
  char (*top10_runner)[record_name_bytes];
  char (*top10_univ)[record_name_bytes];
  int32_t* top10_grade;
  int32_t* first_year_time;
  int32_t* first_year_year;
  int32_t* first_year_month;
  int32_t* first_year_day;
  char* first_year_runner;                    // [13]
  char* first_year_univ;
  int record;                                 // school record index: 0 5000 m, 1 10000 m, 2 half
  int fatigue;
  int summer_fatigue;                         // at the 避暑地 meet
  bool tenacity;                              // the half's tenacity loss beyond 15 km
  const char* title[3];                       // result screen, by meet_kind
  const char* diary[3];                       // the diary's result line, by meet_kind
  const char* division_label;                 // in the 対校戦 log headers: "5000m" / "ハーフ"
};

const meet_fields& meet_fields_of(meet_event e);
// The meet of the date: 5/5 (5000 m), 5/15 (10000 m), 5/25 (half) are 対校戦; 9/5, 8/25 and 8/15
// are 避暑地; every other date is the open meet.
meet_kind meet_kind_on(meet_event e, int month, int day);

// The time curve over d metres scaled by the condition, fatigue, injury, wind and heat terms,
// T0 x W + T0 (also stores his race_speed); the meets add the distance, tenacity and spurt terms.
double meet_curve_time(univ_runner& r, double d);
// The closed-form meet time of runner r at the meet's distance (also stores his race_speed).
double meet_time_of(univ_runner& r, const meet_fields& f);

// Everything of the meet up to the diaries: times, the finishing order (meet_place of every
// slot), the 対校戦 place codes, fatigue, latest times and personal bests with meet_pb_list,
// the all-time top 10, the first-year record and the school records.
void meet_results(const meet_fields& f, meet_kind k);
// The records of the runners who ran, `order` their finishing order and time_of(slot) their
// time: latest times and personal bests (slot order) with meet_pb_list and the stability bonus,
// the all-time top 10, the first-year record and the school records, in whole seconds. Serves
// every university race at the meet distances.
void meet_records_update(const meet_fields& f, const std::vector<int>& order, const std::function<double(int)>& time_of);
// The runners' diaries with the progress page. False when the window went away (game_mode 1).
bool meet_diaries(const meet_fields& f, meet_kind k);
// 対校戦 only: the first eight of each division bring 8..1 points and fame to their university
// (the 5000 m meet first clears the season's points).
void meet_inkare_points(const meet_fields& f, bool clears_points);
// 対校戦 only: the manager's log, every university's chronicle and nenpyou_inkare.dat. False when
// the window went away.
bool meet_inkare_chronicles(const meet_fields& f);

// The close of the season after the 対校戦ハーフ: each division ranked by points (equal points in
// random order), fame 150..10 for the first eight of division 1, then the places, promotion and
// relegation, titles and best finishes (inkare_season_end). Then the season's chronicles. False
// when the window went away.
void inkare_standings_close();
bool inkare_season_chronicles();

// The whole meet of the current date to the end of its result screen.
void meet_run(meet_event e);

// One frame of the result screen of the meet just run.
void meet_results_draw(meet_event e);
// The result screen loop (skipped during the vacation).
void meet_results_screen(meet_event e);
// The same loop over another result screen's frame: ENTER or "イベント終了＞＞" leaves, ↑ and ↓
// switch meet_view_own.
void meet_results_loop(const std::function<void()>& draw);

void race_track5000_results_draw();
void race_track10000_results_draw();
void race_half_results_draw();

// The high-school relays on the one road-race engine: what a high-school relay's description
// adds to race_desc (its school and runner fields, the step's own constants, the texts and files
// of its race day), the high-school step, and the race days of the national relay (全国高校駅伝)
// and the spring relay (居間駅伝).
#pragma once
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "race/race_desc.h"

// The area of a high-school relay run once per area: none (one race for the country), one race per
// prefecture (the qualifiers) or one per region (the regional relays).
enum class koukou_area { none, prefecture, region };

struct koukou_relay_params {
  int32_t koukou_team::*qualified;               // the school runs this relay (null: every school)
  int32_t (koukou_runner::*section)[3];          // entry per school year, -1 none
  double (koukou_runner::*run_time)[3];
  int32_t (koukou_runner::*section_place)[3];
  int slot;                  // element of the school's and the area's per-relay arrays
  int book;                  // set of koukou_rekidai_top10 (section tables and meet record)
  int race_type;             // the relay to the shared high-school screens (summaries, analysis):
                             // 0 予選, 1 全国, 2 地区大会, 3 居間駅伝

  // The step: packs only on sections longer than this many steps, strain repaid until this many
  // steps before the section's end.
  int pack_min_steps;
  int repay_margin;

  // Race day.
  const char* section_text;     // progress per section, with the 1-based section
  const char* summary_text;     // progress before the history files
  const char* replay_text;      // progress before last.dat
  const char* runner_line;      // runner chronicle
  const char* relay_header;     // relay chronicle
  const char* log_header;       // manager's career log and school chronicles
  int relay_places;             // place lines of the relay chronicle
  int log_sections;             // section lines of the career log and the school chronicles
  int award_fame;               // fame of a section winner's school
  bool reset_targets;           // target places drawn anew after the race
  void (*prediction)();         // the pre-race prediction page
  void (*live_view)();          // the live view of the race just run

  // History files in data/kako/<code>/ (formats with the area number).
  const char* gaiyou_all_file;
  const char* kukantop10_file;
  const char* last_file;

  // The computer placement: per pass the distance of the ranking and, for a school's count of
  // runners placed so far, the section the next one gets (-1 none in this pass).
  struct entry_pass {
    int distance;
    int section_of_count[7];
  };
  const entry_pass* entry_passes;
  int entry_pass_count;
  bool third_years_last;        // third-years ranked after everyone else (the spring relay)

  // The area races: the progress texts, chronicle lines and headers above then take the area's
  // name before their own values, and the file names below the area number.
  koukou_area area;
  const char* course_code;      // folder of the course (null: the race's own)
  const char* hikaku_file;      // comparison record and its pre-race copy
  const char* hikaku_last_file;
  const char* eikyou_file;      // time analysis
  const char* winners_file;     // past winners, one record appended per edition
  int area_slot;                // element of area_rec's per-race arrays kept by the race
  bool place_bonus;             // fame by groups of places (the qualifiers)
  void (*area_prediction)(int); // the pre-race prediction page of an area race
  bool hold_back_qualified;     // entry: a school with the national place keeps its qualifier runners back
  // Entry step and screen.
  const char* entry_banner;     // banner title before the player's entry screen
  const char* entry_running;    // message while the computer placement runs
  const char* entry_race_name;  // race name on the entry screen ("%s" the area's name, if any)
};

const race_desc& ekidenkoukou_desc();
const race_desc& ekidenima_desc();
const race_desc& yosenkoukou_desc();
const race_desc& tikutaikai_desc();

// The area (prefecture or region) whose race the field lists hold, -1 for a national relay.
int koukou_field_area();
// The number of schools of an area race's field: the prefecture's schools, or the region's
// field size; at most the field lists' size.
int koukou_area_field_size(const race_desc& d, int area);

// The section (0-based) a high-school runner runs in this relay, -1 none or a record not usable.
int koukou_runner_section(const race_desc& d, const koukou_runner& r);
// Runner slots and team slots of the field the lists hold, at most 15 per team slot and the
// relay's team count.
int koukou_field_runners(const race_desc& d);
int koukou_field_teams(const race_desc& d);

// A high-school field held by slot, as the standings read it: the live race's schools and
// runners, or a race loaded back from its last state.
struct koukou_field_slots {
  int teams;
  int runners;
  const koukou_team* (*team)(int slot);      // null: no school in the slot
  const koukou_runner* (*runner)(int slot);  // null: no runner in the slot
  const int32_t* team_src;                   // the school of each team slot
};
// team_elapsed and team_point_place of team slots 0 .. teams - 1 at every step of the course
// (equal times keep the lower slot ahead).
void koukou_place_tables(const koukou_field_slots& f, int sections, const int32_t* lens);
// entry_place_best0..2: the place of each slot's runner of every section (the first runner slot
// of the slot's school entered in it) by his best 1500 m, 5000 m and 10000 m; a slot without a
// runner there comes behind every slot with one, equal times in slot order.
void koukou_entry_ranks(const race_desc& d, const koukou_field_slots& f, int sections);

// The step of the high-school relays (race_engine.cpp): race start (team totals and grids, the
// runners' flags, the analysis records with the identity and raw time of each entered runner),
// section set-up, one step, a whole section.
// The time analysis is cleared only when `analysis_reset` (an area race's later areas add to it).
void koukou_race_start_reset(const race_desc& d, bool analysis_reset = true);
void koukou_section_setup(const race_desc& d, int s);
bool koukou_race_step(const race_desc& d, int s, int k);
bool koukou_run_section(const race_desc& d, int s);
// A runner's own time for step k of section s, before the packs (he must be in the section).
double koukou_runner_own_step_time(const race_desc& d, int r, int s, int k);

// The computer placement of a relay's entry step: clears the race's section of every runner and
// places seven (six in the spring relay) runners of every school of the field by the passes of
// the description. `between_passes` (when given) runs before each pass and after the last; its
// false ends the placement at once, and then so is the result.
bool koukou_entry_place(const race_desc& d, bool (*between_passes)() = nullptr);
// The spring relay's field, as its entry step chooses it: the 150 schools of highest fame after
// the rankings update (the entry step calls it when it lands).
void koukou_spring_field_choose();
// The field lists of the race: its schools in index order and their runners in index order (a
// short field fills fewer slots). Returns the number of schools. `area` is the prefecture or
// region of an area race and ignored by the others.
int koukou_field_build(const race_desc& d, int area = 0);

// Race days.
void race_ekidenkoukou_run();
void race_ekidenima_run();
void race_yosenkoukou_run(int prefecture);
void race_tikutaikai_run(int region);
// The simulation and results part of a high-school relay's race day (up to its race-done flag).
// False when the race day has to end (game_mode is then 1).
bool koukou_race_day_simulate(const race_desc& d, int area = 0);

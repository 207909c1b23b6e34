// The description of one road race: everything in which the game's relays, qualifiers and half
// marathons differ, handed to the one engine (course load, section set-up, step, section end,
// results, records, files). Each race's entry point builds or picks its description.
#pragma once
#include <cstdint>

#include "core/records.h"

enum class race_kind { relay, qualifier, half, koukou_relay };

struct koukou_relay_params;  // race/koukou_relay.h

// The record tables a relay keeps for all universities (whole seconds, names 13 bytes).
struct relay_record_book {
  int32_t* team_time;
  int32_t* team_year;
  char* team_name;                                   // [13]
  int32_t (*top10_time)[10];                         // [section][rank]
  int32_t (*top10_year)[10];
  int32_t (*top10_grade)[10];
  char (*top10_runner)[10][record_name_bytes];
  char (*top10_univ)[10][record_name_bytes];
  int32_t* first_year_time;                          // [section]
  int32_t* first_year_year;
  char (*first_year_runner)[record_name_bytes];
  char (*first_year_univ)[record_name_bytes];
};

struct race_desc {
  const char* code;          // folder of the course, the history and the fame file
  race_kind kind;
  int field_size;            // teams in the field
  int sections;              // sections the field's runners are entered in

  // The university's and the runner's fields of this race.
  int record_slot;           // element of univ_team's per-relay arrays (history, counts, records)
  int32_t univ_team::*qualified;
  int32_t (univ_runner::*section)[4];        // entry per school year, -1 none
  double (univ_runner::*run_time)[4];
  int32_t (univ_runner::*section_place)[4];

  // Step variant.
  double out_of_field_total;  // team time of a university outside the field during the race
  double pack_gap_first_half_first_section;
  double pack_gap_first_half;
  double pack_gap_late;       // beyond two thirds
  double pack_gap_middle_first_section;
  double pack_gap_middle;
  int nebari_start_step;
  double spurt_coeff;         // seconds per spurt point per step, over 98
  // The multiplier terms of a step: false, t = (experience + factors) x t + t; true,
  // t = t x (1 + factors + experience). The two orders round differently, and each race keeps
  // its own numbers.
  bool multiplier_as_factor;
  bool orders;                // fast start, hold-back and the manager's call
  bool start_dash;
  bool push_to_target;        // pushes and push-aways behind the target place

  // After the race.
  int fatigue_added;
  int seed_count;                    // the first this many of the order get both flags below
  int32_t univ_team::*seed;          // exempt from the next qualifier (null: no seeds)
  int32_t univ_team::*next_field;    // in the field of the next season's other relay (null: none)
  bool target_places;                // the universities' target places are drawn anew
  const relay_record_book* records;
  int last_code;              // the race's code for the previous-race loader
  const char* title;          // name of the race in the logs
  bool half_lines;            // the university lines give the places over both halves
  bool winners_file;          // an edition's winner is appended to rekidaiyuushou.dat

  // The player's screens of the race day (null when the race has none).
  void (*call_screen)();               // the manager's call per section
  void (*order_screens)();             // fast start and hold-back per section
  void (*start_dash_dialog)(int univ); // at the first step, for the player's university
  void (*live_view_start)();          // the view's race-start state, set before race_done
  void (*live_view)();

  // Individual road races (the student half marathon): the runners' own times order each step
  // and the packs, the universities keep no team time, no experience term, and the breakaway
  // draws have their own bounds before the last third.
  bool individual = false;
  int break_bound_first_half = 99999;
  int break_bound_middle = 9999;
  // A high-school relay: its school and runner fields and the high-school step (null for the
  // university races).
  const koukou_relay_params* koukou = nullptr;

  // Where the result stage of the university and the high-school relays differs.
  // A relay whose comparison file is missing starts from an empty record (true) or from what the
  // relay run before it left in memory (false).
  bool comparison_fresh_when_missing = false;
  // Fame file: the places it gives points to at most, and whether the comma-separated numbers of
  // a line add up (true) or the last one stands (false).
  int fame_places = univ_count;
  bool fame_fields_add = false;
};

// The New Year university relay.
const race_desc& ekiden01_desc();
// The October relay (the last New Year relay's top 10, 6 sections) and the November relay (8 seeds
// and 7 qualifiers, 8 sections).
const race_desc& ekiden10_desc();
const race_desc& ekiden11_desc();
// The student half marathon.
const race_desc& half03_desc();
// The New Year qualifier (正月駅伝予選) and the November qualifier (11月駅伝予選).
const race_desc& yosen01_desc();
const race_desc& yosen11_desc();

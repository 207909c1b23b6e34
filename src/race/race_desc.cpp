#include "race/race_desc.h"

#include "core/record_books.h"
#include "race/race_day.h"
#include "race/race_live_view.h"

namespace {

// The record tables of relay C (kiroku_C_...).
#define RELAY_RECORD_BOOK(C)                                                                          \
  {                                                                                                   \
    &kiroku_##C##_team_time, &kiroku_##C##_team_year, kiroku_##C##_team_name,                        \
        kiroku_##C##_section_top10_time, kiroku_##C##_section_top10_year,                             \
        kiroku_##C##_section_top10_grade, kiroku_##C##_section_top10_runner,                          \
        kiroku_##C##_section_top10_univ, kiroku_##C##_section_first_year_time,                        \
        kiroku_##C##_section_first_year_year, kiroku_##C##_section_first_year_runner,                 \
        kiroku_##C##_section_first_year_univ                                                          \
  }

const relay_record_book ekiden01_records = RELAY_RECORD_BOOK(ekiden01);
const relay_record_book ekiden10_records = RELAY_RECORD_BOOK(ekiden10);
const relay_record_book ekiden11_records = RELAY_RECORD_BOOK(ekiden11);

constexpr race_desc ekiden01 = {
    .code = "ekiden01",
    .kind = race_kind::relay,
    .field_size = 20,
    .sections = 10,
    .record_slot = 0,
    .qualified = &univ_team::qualified_ekiden01,
    .section = &univ_runner::ekiden01_section,
    .run_time = &univ_runner::ekiden01_run_time,
    .section_place = &univ_runner::ekiden01_section_place,
    .out_of_field_total = 3600001.0,
    .pack_gap_first_half_first_section = 3.5,
    .pack_gap_first_half = 3.0,
    .pack_gap_late = 0.5,
    .pack_gap_middle_first_section = 3.5,
    .pack_gap_middle = 1.5,
    .nebari_start_step = 150,
    .spurt_coeff = -4.0,
    .multiplier_as_factor = false,
    .orders = true,
    .start_dash = true,
    .push_to_target = true,
    .fatigue_added = 35,
    .seed_count = 10,
    .seed = &univ_team::seed_ekiden01,
    .next_field = &univ_team::qualified_ekiden10,
    .target_places = true,
    .records = &ekiden01_records,
    .last_code = 1,
    .title = "正月駅伝",
    .half_lines = true,
    .winners_file = true,
    .call_screen = ekiden01_call_screen,
    .order_screens = ekiden01_order_screens,
    .start_dash_dialog = ekiden01_start_dash_dialog,
    .live_view_start = race_ekiden01_live_view_start,
    .live_view = race_ekiden01_live_view,
};



// An autumn relay: the New Year relay's race day and step model without orders or start dash,
// with a wider first-half pack window in the first section, the multiplier terms applied as one
// factor, 360001 for the universities outside the field, 25 of fatigue, no target places and no
// half-course lines in the logs; its own field, tables and files. (Its compact last state, one
// runner per team and section, is sized by its buffer in raceinfo/last_race.h.)
constexpr race_desc autumn_relay(const char* code, int field, int sections, int slot,
                                 int32_t univ_team::*qualified, int32_t (univ_runner::*section)[4],
                                 double (univ_runner::*run_time)[4], int32_t (univ_runner::*place)[4],
                                 const relay_record_book* records, int last_code, const char* title,
                                 void (*live_view_start)(), void (*live_view)()) {
  race_desc d = ekiden01;
  d.code = code;
  d.field_size = field;
  d.sections = sections;
  d.record_slot = slot;
  d.qualified = qualified;
  d.section = section;
  d.run_time = run_time;
  d.section_place = place;
  d.records = records;
  d.last_code = last_code;
  d.title = title;
  d.out_of_field_total = 360001.0;
  d.pack_gap_first_half_first_section = 7.0;
  d.multiplier_as_factor = true;
  d.orders = false;
  d.start_dash = false;
  d.fatigue_added = 25;
  d.seed_count = 0;
  d.seed = nullptr;
  d.next_field = nullptr;
  d.target_places = false;
  d.half_lines = false;
  d.call_screen = nullptr;
  d.order_screens = nullptr;
  d.start_dash_dialog = nullptr;
  d.live_view_start = live_view_start;
  d.live_view = live_view;
  return d;
}

// The October relay: the last New Year relay's top 10, 6 sections, no seeds.
constexpr race_desc ekiden10 =
    autumn_relay("ekiden10", 10, 6, 1, &univ_team::qualified_ekiden10, &univ_runner::ekiden10_section,
                 &univ_runner::ekiden10_run_time, &univ_runner::ekiden10_section_place, &ekiden10_records, 10, "10月駅伝",
                 race_ekiden10_live_view_start, race_ekiden10_live_view);

// The November relay: 8 seeds and 7 qualifiers, 8 sections; its first eight are seeded.
constexpr race_desc ekiden11 = [] {
  race_desc d =
      autumn_relay("ekiden11", 15, 8, 2, &univ_team::qualified_ekiden11, &univ_runner::ekiden11_section,
                   &univ_runner::ekiden11_run_time, &univ_runner::ekiden11_section_place, &ekiden11_records, 11, "11月駅伝",
                   race_ekiden11_live_view_start, race_ekiden11_live_view);
  d.seed_count = 8;
  d.seed = &univ_team::seed_ekiden11;
  return d;
}();

// One start for all; the runners' own times order the packs.
constexpr race_desc half03 = {
    .code = "half03",
    .kind = race_kind::half,
    .field_size = 0,
    .sections = 1,
    .record_slot = 0,
    .qualified = nullptr,
    .section = &univ_runner::half03_section,
    .run_time = &univ_runner::half03_run_time,
    .section_place = &univ_runner::half03_place,
    .out_of_field_total = 3600001.0,
    .pack_gap_first_half_first_section = 1.5,
    .pack_gap_first_half = 1.5,
    .pack_gap_late = 0.5,
    .pack_gap_middle_first_section = 1.0,
    .pack_gap_middle = 1.0,
    .nebari_start_step = 150,
    .spurt_coeff = -4.0,
    .multiplier_as_factor = false,
    .orders = false,
    .start_dash = false,
    .push_to_target = false,
    .fatigue_added = 25,
    .seed_count = 0,
    .seed = nullptr,
    .next_field = nullptr,
    .target_places = false,
    .records = nullptr,
    .last_code = 0,
    .title = "学生ハーフ",
    .half_lines = false,
    .winners_file = false,
    .call_screen = nullptr,
    .order_screens = nullptr,
    .start_dash_dialog = nullptr,
    .live_view_start = nullptr,
    .live_view = nullptr,
    .individual = true,
    .break_bound_first_half = 9999,
    .break_bound_middle = 999,
};

// The New Year qualifier: the student half marathon's individual step on the qualifier's course,
// the step's multiplier terms as one factor, the schools of the field scored by their ten front
// runners at every step (its race day) and the qualifier's history. (Its compact last state, 30
// schools of 12, is sized by its buffer in raceinfo/last_race.h.)
constexpr race_desc yosen01 = [] {
  race_desc d = half03;
  d.code = "yosen01";
  d.kind = race_kind::qualifier;
  d.field_size = 30;
  d.record_slot = 3;
  d.qualified = &univ_team::entered_yosen01;
  d.section = &univ_runner::yosen01_section;
  d.run_time = &univ_runner::yosen01_run_time;
  d.section_place = &univ_runner::yosen01_place;
  d.out_of_field_total = 360001.0;
  d.multiplier_as_factor = true;
  d.last_code = 101;
  d.title = "正月駅伝予選";
  return d;
}();

// The November qualifier: a closed-form 10,000 m (no steps); its fields and history. (Its compact
// last state, 32 schools of 8, is sized by its buffer in raceinfo/last_race.h.)
constexpr race_desc yosen11 = [] {
  race_desc d = yosen01;
  d.code = "yosen11";
  d.field_size = 32;
  d.record_slot = 4;
  d.qualified = &univ_team::entered_yosen11;
  d.section = &univ_runner::yosen11_section;
  d.run_time = &univ_runner::yosen11_run_time;
  d.section_place = &univ_runner::yosen11_place;
  d.fatigue_added = 20;
  d.last_code = 111;
  d.title = "11月駅伝予選";
  return d;
}();

}  // namespace

const race_desc& ekiden01_desc() { return ekiden01; }
const race_desc& ekiden10_desc() { return ekiden10; }
const race_desc& ekiden11_desc() { return ekiden11; }

const race_desc& half03_desc() { return half03; }
const race_desc& yosen01_desc() { return yosen01; }
const race_desc& yosen11_desc() { return yosen11; }

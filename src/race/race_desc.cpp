#include "race/race_desc.h"

#include "core/record_books.h"
#include "race/race_day.h"

namespace {

const relay_record_book ekiden01_records = {
    &kiroku_ekiden01_team_time,
    &kiroku_ekiden01_team_year,
    kiroku_ekiden01_team_name,
    kiroku_ekiden01_section_top10_time,
    kiroku_ekiden01_section_top10_year,
    kiroku_ekiden01_section_top10_grade,
    kiroku_ekiden01_section_top10_runner,
    kiroku_ekiden01_section_top10_univ,
    kiroku_ekiden01_section_first_year_time,
    kiroku_ekiden01_section_first_year_year,
    kiroku_ekiden01_section_first_year_runner,
    kiroku_ekiden01_section_first_year_univ,
};

const race_desc ekiden01 = {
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
    .compact_runners = 200,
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

const relay_record_book ekiden10_records = {
    &kiroku_ekiden10_team_time,
    &kiroku_ekiden10_team_year,
    kiroku_ekiden10_team_name,
    kiroku_ekiden10_section_top10_time,
    kiroku_ekiden10_section_top10_year,
    kiroku_ekiden10_section_top10_grade,
    kiroku_ekiden10_section_top10_runner,
    kiroku_ekiden10_section_top10_univ,
    kiroku_ekiden10_section_first_year_time,
    kiroku_ekiden10_section_first_year_year,
    kiroku_ekiden10_section_first_year_runner,
    kiroku_ekiden10_section_first_year_univ,
};

const relay_record_book ekiden11_records = {
    &kiroku_ekiden11_team_time,
    &kiroku_ekiden11_team_year,
    kiroku_ekiden11_team_name,
    kiroku_ekiden11_section_top10_time,
    kiroku_ekiden11_section_top10_year,
    kiroku_ekiden11_section_top10_grade,
    kiroku_ekiden11_section_top10_runner,
    kiroku_ekiden11_section_top10_univ,
    kiroku_ekiden11_section_first_year_time,
    kiroku_ekiden11_section_first_year_year,
    kiroku_ekiden11_section_first_year_runner,
    kiroku_ekiden11_section_first_year_univ,
};

// The autumn relays run the step model without orders or start dash, with a wider first-half pack
// window in the first section and the multiplier terms applied as one factor.
const race_desc ekiden10 = {
    .code = "ekiden10",
    .kind = race_kind::relay,
    .field_size = 10,
    .sections = 6,
    .record_slot = 1,
    .qualified = &univ_team::qualified_ekiden10,
    .section = &univ_runner::ekiden10_section,
    .run_time = &univ_runner::ekiden10_run_time,
    .section_place = &univ_runner::ekiden10_section_place,
    .out_of_field_total = 360001.0,
    .pack_gap_first_half_first_section = 7.0,
    .pack_gap_first_half = 3.0,
    .pack_gap_late = 0.5,
    .pack_gap_middle_first_section = 3.5,
    .pack_gap_middle = 1.5,
    .nebari_start_step = 150,
    .spurt_coeff = -4.0,
    .multiplier_as_factor = true,
    .orders = false,
    .start_dash = false,
    .push_to_target = true,
    .fatigue_added = 25,
    .seed_count = 0,
    .seed = nullptr,
    .next_field = nullptr,
    .target_places = false,
    .records = &ekiden10_records,
    .compact_runners = 60,
    .last_code = 10,
    .title = "10月駅伝",
    .half_lines = false,
    .winners_file = true,
    .call_screen = nullptr,
    .order_screens = nullptr,
    .start_dash_dialog = nullptr,
    // The autumn relays' live view comes with their own view (the one race view, given these
    // relays' texts and panels); until then the race day ends after the results.
    .live_view_start = nullptr,
    .live_view = nullptr,
};

const race_desc ekiden11 = {
    .code = "ekiden11",
    .kind = race_kind::relay,
    .field_size = 15,
    .sections = 8,
    .record_slot = 2,
    .qualified = &univ_team::qualified_ekiden11,
    .section = &univ_runner::ekiden11_section,
    .run_time = &univ_runner::ekiden11_run_time,
    .section_place = &univ_runner::ekiden11_section_place,
    .out_of_field_total = 360001.0,
    .pack_gap_first_half_first_section = 7.0,
    .pack_gap_first_half = 3.0,
    .pack_gap_late = 0.5,
    .pack_gap_middle_first_section = 3.5,
    .pack_gap_middle = 1.5,
    .nebari_start_step = 150,
    .spurt_coeff = -4.0,
    .multiplier_as_factor = true,
    .orders = false,
    .start_dash = false,
    .push_to_target = true,
    .fatigue_added = 25,
    .seed_count = 8,
    .seed = &univ_team::seed_ekiden11,
    .next_field = nullptr,
    .target_places = false,
    .records = &ekiden11_records,
    .compact_runners = 120,
    .last_code = 11,
    .title = "11月駅伝",
    .half_lines = false,
    .winners_file = true,
    .call_screen = nullptr,
    .order_screens = nullptr,
    .start_dash_dialog = nullptr,
    // The autumn relays' live view comes with their own view (the one race view, given these
    // relays' texts and panels); until then the race day ends after the results.
    .live_view_start = nullptr,
    .live_view = nullptr,
};

}  // namespace

const race_desc& ekiden01_desc() { return ekiden01; }
const race_desc& ekiden10_desc() { return ekiden10; }
const race_desc& ekiden11_desc() { return ekiden11; }

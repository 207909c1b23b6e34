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
    .orders = true,
    .start_dash = true,
    .push_to_target = true,
    .fatigue_added = 35,
    .seed_count = 10,
    .seed = &univ_team::seed_ekiden01,
    .next_field = &univ_team::qualified_ekiden10,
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

// One start for all; the runners' own times order the packs.
const race_desc half03 = {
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
    .orders = false,
    .start_dash = false,
    .push_to_target = false,
    .fatigue_added = 25,
    .seed_count = 0,
    .seed = nullptr,
    .next_field = nullptr,
    .records = nullptr,
    .compact_runners = 0,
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

}  // namespace

const race_desc& ekiden01_desc() { return ekiden01; }
const race_desc& half03_desc() { return half03; }

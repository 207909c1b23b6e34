/*
 * Declares the byte layout of the save files as tables of blocks. Each block names a global, its
 * byte count in the file and how loading treats it: restored, kept live, or a zero filler with no
 * global. The whole and part templates, used through the BLOCK, LIVE and PART macros, check at
 * compile time that each global's sizeof equals its byte count. So resizing a global without
 * changing the file format stops the build. game_files lists the five save files and what a
 * missing file means, position_files lists the viewer scroll positions, and save_file_bytes gives
 * a file's total size.
 */
#include "shell/save_blocks.h"

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "raceinfo/raceinfo_state.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "univ_replays/replay_state.h"

namespace {

// A block holding one global whole; the byte count is the one the file format gives and is
// checked against the global at compile time.
template <size_t Bytes, class T>
constexpr save_block whole(const char* name, T& global, save_block_use use) {
  // A failed assert names no global; the failing BLOCK line in the tables identifies it.
  static_assert(sizeof(T) == Bytes, "a saved global's size differs from its block in the file");
  // An empty last field: a whole-global block has no parts.
  return {name, &global, Bytes, use, {}};
}
// #global turns the name into text: BLOCK(4, my_univ) becomes whole<4>("my_univ", my_univ,
// save_block_use::restore).
#define BLOCK(bytes, global) whole<bytes>(#global, global, save_block_use::restore)
// Used here only for the font and image handles.
#define LIVE(bytes, global) whole<bytes>(#global, global, save_block_use::keep_live)

// A named block with no global, marked zero_filler, that still takes its bytes in the file.
constexpr save_block filler(size_t bytes) {
  return {"reserved", nullptr, bytes, save_block_use::zero_filler, {}};
}

template <size_t Bytes, class T>
constexpr save_part part(const char* name, T& global) {
  // Same compile-time check as whole, for one field of the settings head.
  static_assert(sizeof(T) == Bytes, "a saved global's size differs from its place in the head");
  return {name, &global, Bytes};
}
// PART(1, windowmode) expands to part<1>("windowmode", windowmode).
#define PART(bytes, global) part<bytes>(#global, global)

// The two constants of the settings head: never changed by the game, written as they stand and
// read back.
uint8_t head_constant_byte = 1;
// A namespace-scope array, so it starts zeroed.
uint8_t head_zero[2];
int32_t head_constant_int = 1;

// The first block of "save/save.dat", 192 bytes.
const save_part settings_head[] = {
    PART(1, windowmode),
    part<1>("constant byte", head_constant_byte),
    part<2>("zero", head_zero),
    part<4>("constant int", head_constant_int),
    PART(4, school_screen_page),
    PART(12, rank_letter_table),
    PART(4, meet_record_new),
    PART(80, section_record_new),
    PART(4, last_meet_record_new),
    PART(80, last_section_record_new),
};

// The first file in game_files. Its absence is what signals that no saved game exists.
const save_block save5_blocks[] = {
    BLOCK(4, gakki_univ_pick),
    BLOCK(10740, koukou_race_runner_src),
    BLOCK(716, koukou_race_team_src),
    BLOCK(10740, last_koukou_runner_src),
    BLOCK(716, last_koukou_team_src),
    BLOCK(4, my_koukou),
    BLOCK(4, runner_view),
    BLOCK(4, school_view),
    BLOCK(4, records_screen_state_a),
    BLOCK(4, koukou_list_page),
    BLOCK(4, koukou_list_page2),
    BLOCK(4, shown_koukou),
    BLOCK(4, sel_koukou_runner),
    BLOCK(4, turn_event_done),
    BLOCK(188, race_done_todoufuken),
    BLOCK(44, race_done_tiku),
    BLOCK(1, train_together_done),
    BLOCK(1, recruit_done),
    BLOCK(20, train_together_history),
    BLOCK(20, recruit_history),
    BLOCK(16760, koukou_rekidai_top10),
    BLOCK(29952000, univ_runner_koukou_career),
    BLOCK(187200, r_page_koukou),
    BLOCK(18720, r_read_koukou),
    BLOCK(50263200, koukou_race_runners),
    BLOCK(9872208, koukou_race_teams),
    BLOCK(238384, todoufuken_table),
    BLOCK(55792, tiku_table),
};

// A single table of 96,019,632 bytes makes up the whole file.
const save_block save4_blocks[] = {
    BLOCK(96019632, koukou_school_table),
};

// A single block of 488,872,800 bytes.
const save_block save3_blocks[] = {
    BLOCK(488872800, koukou_runner_table),
};

// The only file in game_files that may be missing; it is then recreated with zeros.
const save_block save2_blocks[] = {
    BLOCK(6400, univ_runner_growth_pattern),
};

// The head has no global of its own. Its parts add up to 1+1+2+4+4+12+4+80+4+80 = 192, the byte
// count given here.
const save_block main_blocks[] = {
    {"settings head", nullptr, 192, save_block_use::restore, settings_head},
    BLOCK(74800, shisetsu_table),
    filler(8),
    BLOCK(8, records_screen_val),
    BLOCK(4, r_sel_univ),
    BLOCK(4, r_sel_year),
    BLOCK(4, r_sel_row),
    BLOCK(160, univ_meisei_gain),
    BLOCK(48000, course_intro_profile),
    BLOCK(4, my_univ),
    BLOCK(160, list_runner_idx),
    BLOCK(4, entry_sort_column),
    BLOCK(4, entry_show_recent),
    BLOCK(160, last_univ_shown),
    BLOCK(640, last_sel_a),
    BLOCK(640, last_sel_b),
    BLOCK(4, yosen01_view_a),
    BLOCK(4, yosen01_view_b),
    BLOCK(4, half03_view_a),
    BLOCK(4, half03_view_b),
    BLOCK(320, univ_sort_key),
    BLOCK(12800, sort_key),
    BLOCK(160, univ_sort_idx),
    BLOCK(6400, option_slots),
    BLOCK(6400, univ_runner_tokkun),
    BLOCK(6400, univ_runner_sort_idx),
    BLOCK(6400, ai_section_plan),
    BLOCK(4, race_view_speed),
    BLOCK(4, race_view_px_per_step),
    BLOCK(2400, race_view_km_x),
    BLOCK(80, race_view_relay_x),
    BLOCK(160, race_view_univ_x),
    BLOCK(8, race_view_clock),
    BLOCK(4, race_view_paused),
    BLOCK(320, univ_distance),
    BLOCK(160, race_view_univ_place),
    BLOCK(4, view_page),
    BLOCK(160, race_view_univ_finished),
    BLOCK(160, univ_cur_section),
    BLOCK(4, mouse_buttons),
    BLOCK(4, mouse_x),
    BLOCK(4, mouse_y),
    LIVE(4, font_title),
    LIVE(4, font_24),
    LIVE(4, font_main),
    LIVE(4, font_12),
    LIVE(4, image_hito),
    LIVE(4, image_hito16),
    BLOCK(4, game_mode),
    BLOCK(4, current_screen),
    BLOCK(4, vacation_active),
    BLOCK(4, vacation_until_year),
    BLOCK(4, vacation_until_month),
    BLOCK(4, records_screen_state_b),
    BLOCK(4, race_done),
    BLOCK(4, entry_screen_active),
    BLOCK(8, growth_ceiling_work),
    BLOCK(4, cur_year),
    BLOCK(4, cur_month),
    BLOCK(4, cur_day),
    BLOCK(4, temperature_class),
    BLOCK(4, wind_class),
    BLOCK(4, serial_id_next),
    BLOCK(4, sel_univ_runner),
    BLOCK(4, shown_univ),
    BLOCK(4, runner_list_page),
    BLOCK(4, runner_screen_more),
    BLOCK(4, univ_list_page),
    BLOCK(4, school_screen_sel),
    BLOCK(6404, pack_leader_runner),
    BLOCK(4, kukansuu),
    BLOCK(48000, course_profile),
    BLOCK(80, kukan_len),
    BLOCK(4, last_year),
    BLOCK(4, last_kukansuu),
    BLOCK(48000, last_course_profile),
    BLOCK(80, last_kukan_len),
    BLOCK(4, last_temperature_class),
    BLOCK(4, last_wind_class),
    BLOCK(4, last_view_state_1),
    BLOCK(4, last_view_state_2),
    BLOCK(4, last_view_state_3),
    BLOCK(4, last_view_state_4),
    BLOCK(4, last_view_state_5),
    BLOCK(4, last_view_state_6),
    BLOCK(4, last_view_state_7),
    BLOCK(4, last_view_state_8),
    BLOCK(4, last_view_state_9),
    BLOCK(4, kiroku_5000_first_year_time),
    BLOCK(4, kiroku_5000_first_year_year),
    BLOCK(4, kiroku_5000_first_year_month),
    BLOCK(4, kiroku_5000_first_year_day),
    BLOCK(13, kiroku_5000_first_year_runner),
    BLOCK(13, kiroku_5000_first_year_univ),
    BLOCK(4, kiroku_10000_first_year_time),
    BLOCK(4, kiroku_10000_first_year_year),
    BLOCK(4, kiroku_10000_first_year_month),
    BLOCK(4, kiroku_10000_first_year_day),
    BLOCK(13, kiroku_10000_first_year_runner),
    BLOCK(13, kiroku_10000_first_year_univ),
    BLOCK(4, kiroku_half_first_year_time),
    BLOCK(4, kiroku_half_first_year_year),
    BLOCK(4, kiroku_half_first_year_month),
    BLOCK(4, kiroku_half_first_year_day),
    BLOCK(13, kiroku_half_first_year_runner),
    BLOCK(13, kiroku_half_first_year_univ),
    BLOCK(80, kiroku_ekiden01_section_first_year_time),
    BLOCK(80, kiroku_ekiden01_section_first_year_year),
    BLOCK(260, kiroku_ekiden01_section_first_year_runner),
    BLOCK(260, kiroku_ekiden01_section_first_year_univ),
    BLOCK(80, kiroku_ekiden10_section_first_year_time),
    BLOCK(80, kiroku_ekiden10_section_first_year_year),
    BLOCK(260, kiroku_ekiden10_section_first_year_runner),
    BLOCK(260, kiroku_ekiden10_section_first_year_univ),
    BLOCK(80, kiroku_ekiden11_section_first_year_time),
    BLOCK(80, kiroku_ekiden11_section_first_year_year),
    BLOCK(260, kiroku_ekiden11_section_first_year_runner),
    BLOCK(260, kiroku_ekiden11_section_first_year_univ),
    BLOCK(40, kiroku_5000_top10_time),
    BLOCK(40, kiroku_5000_top10_year),
    BLOCK(40, kiroku_5000_top10_month),
    BLOCK(40, kiroku_5000_top10_day),
    BLOCK(130, kiroku_5000_top10_runner),
    BLOCK(130, kiroku_5000_top10_univ),
    BLOCK(40, kiroku_5000_top10_grade),
    BLOCK(40, kiroku_10000_top10_time),
    BLOCK(40, kiroku_10000_top10_year),
    BLOCK(40, kiroku_10000_top10_month),
    BLOCK(40, kiroku_10000_top10_day),
    BLOCK(130, kiroku_10000_top10_runner),
    BLOCK(130, kiroku_10000_top10_univ),
    BLOCK(40, kiroku_10000_top10_grade),
    BLOCK(40, kiroku_half_top10_time),
    BLOCK(40, kiroku_half_top10_year),
    BLOCK(40, kiroku_half_top10_month),
    BLOCK(40, kiroku_half_top10_day),
    BLOCK(130, kiroku_half_top10_runner),
    BLOCK(130, kiroku_half_top10_univ),
    BLOCK(40, kiroku_half_top10_grade),
    BLOCK(800, kiroku_ekiden01_section_top10_time),
    BLOCK(800, kiroku_ekiden01_section_top10_year),
    BLOCK(2600, kiroku_ekiden01_section_top10_runner),
    BLOCK(2600, kiroku_ekiden01_section_top10_univ),
    BLOCK(800, kiroku_ekiden01_section_top10_grade),
    BLOCK(800, kiroku_ekiden10_section_top10_time),
    BLOCK(800, kiroku_ekiden10_section_top10_year),
    BLOCK(2600, kiroku_ekiden10_section_top10_runner),
    BLOCK(2600, kiroku_ekiden10_section_top10_univ),
    BLOCK(800, kiroku_ekiden10_section_top10_grade),
    BLOCK(800, kiroku_ekiden11_section_top10_time),
    BLOCK(800, kiroku_ekiden11_section_top10_year),
    BLOCK(2600, kiroku_ekiden11_section_top10_runner),
    BLOCK(2600, kiroku_ekiden11_section_top10_univ),
    BLOCK(800, kiroku_ekiden11_section_top10_grade),
    BLOCK(4, kiroku_ekiden01_team_time),
    BLOCK(4, kiroku_ekiden01_team_year),
    BLOCK(13, kiroku_ekiden01_team_name),
    BLOCK(4, kiroku_ekiden10_team_time),
    BLOCK(4, kiroku_ekiden10_team_year),
    BLOCK(13, kiroku_ekiden10_team_name),
    BLOCK(4, kiroku_ekiden11_team_time),
    BLOCK(4, kiroku_ekiden11_team_year),
    BLOCK(13, kiroku_ekiden11_team_name),
    BLOCK(86105600, univ_runner_table),
    BLOCK(86105600, last_univ_runner_table),
    BLOCK(538160, r_page_univ),
    BLOCK(53816, r_read_univ),
    BLOCK(2285760, univ_table),
    BLOCK(2285760, last_univ_table),
};

// Only the first file tells whether a saved game exists; a save without "save/save2.dat" (from
// before the growth patterns were saved) loads with growth pattern 0 for every runner.
const save_file_layout game_files[] = {
    {"save/save5.dat", save5_blocks, save_file_missing::no_saved_game},
    {"save/save4.dat", save4_blocks, save_file_missing::damaged},
    {"save/save3.dat", save3_blocks, save_file_missing::damaged},
    {"save/save2.dat", save2_blocks, save_file_missing::zeros_recreated},
    {"save/save.dat", main_blocks, save_file_missing::damaged},
};

// Each viewer-position file holds whole arrays of positions. 4 bytes is one position.
const save_block inkare_position[] = {BLOCK(4, nenpyouichi_inkare)};
const save_block ekiden_positions[] = {BLOCK(4, nenpyouichi_ekiden), BLOCK(4, nenpyouichi_ekiden_koukou)};
// 160 bytes, tied to sizeof(nenpyouichi_univ) by the assert in whole.
const save_block univ_positions[] = {BLOCK(160, nenpyouichi_univ)};
const save_block koukou_positions[] = {BLOCK(6964, nenpyouichi_koukou)};
const save_block senshu_univ_positions[] = {BLOCK(6400, nenpyouichi_senshu_univ)};
const save_block senshu_koukou_positions[] = {BLOCK(104460, nenpyouichi_senshu_koukou)};

// A missing position file loads as zeros, which puts every log at its top.
const save_file_layout position_files[] = {
    {"settei/nenpyouichi_inkare.dat", inkare_position, save_file_missing::zeros},
    {"settei/nenpyouichi_ekiden.dat", ekiden_positions, save_file_missing::zeros},
    {"settei/nenpyouichi_univ.dat", univ_positions, save_file_missing::zeros},
    {"settei/nenpyouichi_koukou.dat", koukou_positions, save_file_missing::zeros},
    {"settei/nenpyouichi_senshu_univ.dat", senshu_univ_positions, save_file_missing::zeros},
    {"settei/nenpyouichi_senshu_koukou.dat", senshu_koukou_positions, save_file_missing::zeros},
};

}  // namespace

// Spans over the static tables; they stay valid for the whole run.
std::span<const save_file_layout> save_game_files() { return game_files; }
std::span<const save_file_layout> viewer_position_files() { return position_files; }

// Sums the block sizes in table order. For ekiden_positions: 4 + 4 = 8 bytes.
uint64_t save_file_bytes(const save_file_layout& file) {
  uint64_t total = 0;
  for (const save_block& b : file.blocks) total += b.size;
  return total;
}

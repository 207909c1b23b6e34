// The race day of the high-school relays: comparison record, course, field, the step over every
// section with the section results, the team results and records, the history files, fatigue and
// target places or qualification flags, the chronicles and fame, the view tables and the view. One
// procedure for every high-school relay description: the national and the spring relay, and the
// area races (the 47 prefectural qualifiers and the 11 regional relays) are described here.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/koukou_files.h"
#include "race/koukou_live_view.h"
#include "race/koukou_relay.h"
#include "race/race_after.h"
#include "race/race_logs.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "race/winners_file.h"
#include "raceinfo/info_page.h"
#include "raceinfo/prediction.h"
#include "season/koukou_rankings.h"
#include "season/runner_chronicles.h"
#include "shell/name_lists.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// The time of a runner or school with no run. The entry ranking also uses it as the key of a slot
// that has no runner in the section.
constexpr double no_time = 360001.0;
// fame_gain holds at most this many places; fame_read and fame() both clip to it.
constexpr int fame_places_max = 150;

// ---- the two relays --------------------------------------------------------------------------

const koukou_relay_params::entry_pass ekidenkoukou_passes[] = {
    {9000, {0, 2, 3, -1, -1, -1, -1}},
    {3000, {-1, -1, -1, 1, -1, -1, -1}},
    {5000, {-1, -1, -1, -1, 6, 5, -1}},
    {3000, {-1, -1, -1, -1, -1, -1, 4}},
};
// Each pass ranks every runner by raw time over its distance and walks that order. A school's next
// unplaced runner, counted by how many of the school are already placed, gets section
// section_of_count[count]; -1 skips the runner in that pass. The national passes place counts 0-2
// on sections 0, 2, 3 at 9000 m, count 3 on section 1, counts 4-5 on sections 6, 5, and count 6 on
// section 4. Here, counts 0-3 fill sections 1, 3, 2, 0 at 8000 m, and counts 4-5 fill sections 4,
// 5 at 5200 m.
const koukou_relay_params::entry_pass ekidenima_passes[] = {
    {8000, {1, 3, 2, 0, -1, -1, -1}},
    {5200, {-1, -1, -1, -1, 4, 5, -1}},
};

// The national relay is the only descriptor that redraws target places (reset_targets). It gives
// 100 fame for a section award and chronicles its first 58 places.
const koukou_relay_params ekidenkoukou_params = {
    .qualified = &koukou_team::qualified_ekidenkoukou,
    .section = &koukou_runner::ekidenkoukou_section,
    .run_time = &koukou_runner::ekidenkoukou_run_time,
    .section_place = &koukou_runner::ekidenkoukou_section_place,
    .slot = 0,
    .book = 0,
    .race_type = 1,
    .pack_min_steps = 31,
    .repay_margin = 5,
    .section_text = "全国高校駅伝%d区の走路を準備中です…  ",
    .summary_text = "全国高校駅伝 結果概要を記録中です…  ",
    .replay_text = "全国高校駅伝VTR用ファイルを記録中です…  ",
    .runner_line = "全国高校駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
    .relay_header = "高校 全国高校駅伝  (%s %s)",
    .log_header = "高校 全国高校駅伝  (%s %s)",
    .relay_places = 58,
    .log_sections = 7,
    .award_fame = 100,
    .reset_targets = true,
    .prediction = prediction_ekidenkoukou_view,
    .live_view = race_ekidenkoukou_live_view,
    .gaiyou_all_file = "last_gaiyou_zenkoku.dat",
    .kukantop10_file = "last_kukantop10_zenkoku.dat",
    .last_file = "last.dat",
    .entry_passes = ekidenkoukou_passes,
    .entry_pass_count = 4,
    .third_years_last = false,
    .area = koukou_area::none,
    .course_code = nullptr,
    .hikaku_file = "hikakukiroku.dat",
    .hikaku_last_file = "hikakukiroku_last.dat",
    .eikyou_file = "eikyou.dat",
    .winners_file = "rekidaiyuushou.dat",
    .area_slot = 0,
    .place_bonus = false,
    .area_prediction = nullptr,
    .hold_back_qualified = false,
    .entry_banner = "高校　全国高校駅伝(年末駅伝)",
    .entry_running = "全国高校駅伝のエントリー選手選考のため走り込み中…",
    .entry_race_name = "全国高校",
};

// The prefectural qualifiers. qualified is null, so every school of the prefecture runs. They run
// the national course, name their files by prefecture number and write no relay chronicle (no
// relay header). Only this race gives the place bonus in fame().
const koukou_relay_params yosenkoukou_params = {
    .qualified = nullptr,
    .section = &koukou_runner::yosenkoukou_section,
    .run_time = &koukou_runner::yosenkoukou_run_time,
    .section_place = &koukou_runner::yosenkoukou_section_place,
    .slot = 2,
    .book = 0,
    .race_type = 0,
    .pack_min_steps = 31,
    .repay_margin = 5,
    .section_text = "%s予選%d区の走路を準備中です…  ",
    .summary_text = "%s予選結果概要を記録中です…  ",
    .replay_text = "%s予選VTR用ファイルを記録中です…  ",
    .runner_line = "高校駅伝%s予選 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
    .relay_header = nullptr,
    .log_header = "高校 駅伝%s予選  (%s %s)",
    .relay_places = 0,
    .log_sections = 7,
    .award_fame = 10,
    .reset_targets = false,
    .prediction = nullptr,
    .live_view = race_yosenkoukou_live_view,
    .gaiyou_all_file = "last_gaiyou_todoufukengoto%d.dat",
    .kukantop10_file = "last_kukantop10_kengoto%d.dat",
    .last_file = "last%d.dat",
    .entry_passes = ekidenkoukou_passes,
    .entry_pass_count = 4,
    .third_years_last = false,
    .area = koukou_area::prefecture,
    .course_code = "ekidenkoukou",
    .hikaku_file = "hikakukiroku%d.dat",
    .hikaku_last_file = "hikakukiroku_last%d.dat",
    .eikyou_file = "eikyou%d.dat",
    .winners_file = "rekidaiyuushou_todoufukengoto%d.dat",
    .area_slot = 2,
    .place_bonus = true,
    .area_prediction = prediction_yosenkoukou_view,
    .hold_back_qualified = false,
    .entry_banner = "高校　高校駅伝都道府県予選",
    .entry_running = "高校駅伝の都道府県予選のエントリー選手選考のため走り込み中…",
    .entry_race_name = "%s予選",
};

// The regional relays: only schools flagged qualified_tikutaikai by their prefecture's qualifier
// run. hold_back_qualified ranks the qualifier runners of schools that already hold the national
// place after every healthy runner in the entry passes.
const koukou_relay_params tikutaikai_params = {
    .qualified = &koukou_team::qualified_tikutaikai,
    .section = &koukou_runner::tikutaikai_section,
    .run_time = &koukou_runner::tikutaikai_run_time,
    .section_place = &koukou_runner::tikutaikai_section_place,
    .slot = 3,
    .book = 0,
    .race_type = 2,
    .pack_min_steps = 31,
    .repay_margin = 5,
    .section_text = "%s地区大会%d区の走路を準備中です…  ",
    .summary_text = "%s地区結果概要を記録中です…  ",
    .replay_text = "%s地区大会VTR用ファイルを記録中です…  ",
    .runner_line = "駅伝%s地区大会 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
    .relay_header = nullptr,
    .log_header = "高校 駅伝%s地区大会  (%s %s)",
    .relay_places = 0,
    .log_sections = 7,
    .award_fame = 10,
    .reset_targets = false,
    .prediction = nullptr,
    .live_view = race_tikutaikai_live_view,
    .gaiyou_all_file = "last_gaiyou_tikugoto%d.dat",
    .kukantop10_file = "last_kukantop10_tikugoto%d.dat",
    .last_file = "last%d.dat",
    .entry_passes = ekidenkoukou_passes,
    .entry_pass_count = 4,
    .third_years_last = false,
    .area = koukou_area::region,
    .course_code = "ekidenkoukou",
    .hikaku_file = "hikakukiroku%d.dat",
    .hikaku_last_file = "hikakukiroku_last%d.dat",
    .eikyou_file = "eikyou%d.dat",
    .winners_file = "rekidaiyuushou_tikugoto%d.dat",
    .area_slot = 2,
    .place_bonus = false,
    .area_prediction = prediction_tikutaikai_view,
    .hold_back_qualified = true,
    .entry_banner = "高校　駅伝地区大会",
    .entry_running = "高校駅伝地区大会のエントリー選手選考のため走り込み中…",
    .entry_race_name = "%s大会",
};

// The spring relay uses six sections, the second top-ten book and history slot 1. Third years are
// ranked last in its entry passes, and its field is the 150 schools that
// koukou_spring_field_choose flags.
const koukou_relay_params ekidenima_params = {
    .qualified = &koukou_team::qualified_ekidenima,
    .section = &koukou_runner::ekidenima_section,
    .run_time = &koukou_runner::ekidenima_run_time,
    .section_place = &koukou_runner::ekidenima_section_place,
    .slot = 1,
    .book = 1,
    .race_type = 3,
    .pack_min_steps = 31,
    .repay_margin = 5,
    .section_text = "居間駅伝%d区の走路を準備中です…  ",
    .summary_text = "居間駅伝 結果概要を記録中です…  ",
    .replay_text = "春の高校居間駅伝VTR用ファイルを記録中です…  ",
    .runner_line = "居間駅伝 %d区 %d位 %3d分%02d秒 (%s %s) チームは%d位",
    .relay_header = "高校 居間駅伝(上位20校)  (%s %s)",
    .log_header = "高校 居間駅伝  (%s %s)",
    .relay_places = 20,
    .log_sections = 6,
    .award_fame = 10,
    .reset_targets = false,
    .prediction = prediction_ekidenima_view,
    .live_view = race_ekidenima_live_view,
    .gaiyou_all_file = "last_gaiyou_zenkoku.dat",
    .kukantop10_file = "last_kukantop10_zenkoku.dat",
    .last_file = "last.dat",
    .entry_passes = ekidenima_passes,
    .entry_pass_count = 2,
    .third_years_last = true,
    .area = koukou_area::none,
    .course_code = nullptr,
    .hikaku_file = "hikakukiroku.dat",
    .hikaku_last_file = "hikakukiroku_last.dat",
    .eikyou_file = "eikyou.dat",
    .winners_file = "rekidaiyuushou.dat",
    .area_slot = 1,
    .place_bonus = false,
    .area_prediction = nullptr,
    .hold_back_qualified = false,
    .entry_banner = "高校　春の高校居間駅伝",
    .entry_running = "居間駅伝のエントリー選手選考のため走り込み中…",
    .entry_race_name = "居間駅伝",
};

// Every high-school relay shares these pack gaps, the target push and the 15 fatigue added to each
// runner who ran. Only the code, field size, section count, fame places and relay parameters
// differ.
race_desc koukou_desc(const char* code, int teams, int sections, int fame_places, const koukou_relay_params* p) {
  race_desc d{};
  d.code = code;
  d.kind = race_kind::koukou_relay;
  d.field_size = teams;
  d.sections = sections;
  d.record_slot = p->slot;
  d.pack_gap_first_half_first_section = 7.0;
  d.pack_gap_first_half = 3.0;
  d.pack_gap_middle_first_section = 3.5;
  d.pack_gap_middle = 1.5;
  d.pack_gap_late = 0.5;
  d.push_to_target = true;
  d.fatigue_added = 15;
  d.koukou = p;
  // A relay without a comparison file starts from an empty record, not from the last race's.
  d.comparison_fresh_when_missing = true;
  d.fame_places = fame_places;
  d.fame_fields_add = true;
  return d;
}

const race_desc ekidenkoukou = koukou_desc("ekidenkoukou", 58, 7, 58, &ekidenkoukou_params);
const race_desc ekidenima = koukou_desc("ekidenima", 150, 6, 150, &ekidenima_params);
// Area races take the largest field the tables hold; koukou_area_field_size gives each area's real
// size.
const race_desc yosenkoukou = koukou_desc("yosenkoukou", koukou_race_team_max, 7, 10, &yosenkoukou_params);
const race_desc tikutaikai = koukou_desc("tikutaikai", koukou_race_team_max, 7, 6, &tikutaikai_params);

// The area whose race the field lists hold (-1: a national relay's).
int field_area = -1;

// ---- helpers -----------------------------------------------------------------------------------

int teams_of(const race_desc& d) { return koukou_field_teams(d); }
// kukansuu as course_load left it, clamped to the section tables.
int sections_run() { return std::clamp(kukansuu, 0, max_sections); }
bool school_ok(int c) { return c >= 0 && c < koukou_count; }
bool runner_ok(int r) { return r >= 0 && r < koukou_runner_count; }
// Truncates, so 3725.9 s becomes 3725 s and records compare whole seconds.
int32_t whole_seconds(double t) { return static_cast<int32_t>(t); }

koukou_race_history& history_of(const race_desc& d, int c) { return koukou_school_table[c].race_history[d.koukou->slot]; }

std::string kako(const race_desc& d) { return std::string("data/kako/") + d.code + "/"; }
std::string fame_file(const race_desc& d) { return std::string("data/meisei/") + d.code + ".txt"; }

bool is_area_race(const race_desc& d) { return d.koukou->area != koukou_area::none; }
// The area number of the race's files (0 for the national relays).
int file_area() { return field_area < 0 ? 0 : field_area; }
std::string area_file(const race_desc& d, const char* name) { return kako(d) + format_text(name, file_area()); }
std::string hikaku_file(const race_desc& d) { return area_file(d, d.koukou->hikaku_file); }

// The prefecture of a school and its region, -1 when out of range.
int prefecture_of(int c) {
  const int p = koukou_school_table[c].todoufuken;
  return (p >= 0 && p < todoufuken_count) ? p : -1;
}
int region_of(int pref) {
  if (pref < 0) return -1;
  const int t = todoufuken_table[pref].tiku;
  return (t >= 0 && t < tiku_count) ? t : -1;
}

// The school lies in the area of an area race (every school lies in a national relay's).
bool school_in_area(const race_desc& d, int c, int area) {
  switch (d.koukou->area) {
    case koukou_area::prefecture: return prefecture_of(c) == area;
    case koukou_area::region: return region_of(prefecture_of(c)) == area;
    case koukou_area::none: break;
  }
  return true;
}
// False when the player has no school.
bool player_in_area(const race_desc& d, int area) { return my_koukou >= 0 && my_koukou < koukou_count && school_in_area(d, my_koukou, area); }

area_rec& area_of_race(const race_desc& d) {
  // A national relay lands on region 0 here; its callers use the result only for area races.
  return d.koukou->area == koukou_area::prefecture ? todoufuken_table[file_area()] : tiku_table[file_area()];
}
std::string area_name(const race_desc& d) { return is_area_race(d) ? field_text(area_of_race(d).name) : std::string(); }

// A text of the race: an area race's texts take the area's name first.
template <typename... A>
std::string race_text(const race_desc& d, const char* format, A... a) {
  // The area's name fills the first %s, ahead of the caller's arguments.
  if (is_area_race(d)) return format_text(format, area_name(d).c_str(), a...);
  if constexpr (sizeof...(a) == 0) {
    return format;  // a national relay's text with nothing to fill in
  } else {
    return format_text(format, a...);
  }
}

// stop() sets game_mode to 1; both 1 and -1 end the race day.
bool window_gone() { return game_mode == 1 || game_mode == -1; }

// Returns false so a caller can end with return stop();.
bool stop() {
  game_mode = 1;
  return false;
}

// Shows the message on a page, then ends the race day.
bool failure(const std::string& message) {
  message_page({{100, 100, message}});
  return stop();
}

// A progress page between the phases of the race day; false when the window was closed.
bool progress(const std::string& line) { return race_progress_page(line); }

std::string runner_name(const koukou_runner& r) { return field_text(r.name); }

template <typename F>
void for_field_runners(const race_desc& d, F f) {
  for (int i = 0; i < koukou_field_runners(d); ++i) {
    const int ri = koukou_race_runner_src[i];
    if (runner_ok(ri)) f(ri, koukou_runner_table[ri]);
  }
}

template <typename F>
void for_field_schools(const race_desc& d, F f) {
  for (int j = 0; j < teams_of(d); ++j) {
    const int c = koukou_race_team_src[j];
    if (school_ok(c)) f(j, c, koukou_school_table[c]);
  }
}

// The runner's entry for this relay in the year of their grade, so grade must be 1-3; -1 marks a
// runner not entered.
int32_t& entry_of(const race_desc& d, koukou_runner& r) { return (r.*d.koukou->section)[r.grade - 1]; }
double section_time(const race_desc& d, const koukou_runner& r) { return (r.*d.koukou->run_time)[r.grade - 1]; }
int32_t& section_place(const race_desc& d, koukou_runner& r) { return (r.*d.koukou->section_place)[r.grade - 1]; }

// A runner's section time as the record tables take it.
record_holder holder_of(const race_desc& d, const koukou_runner& r) {
  const koukou_team& school = koukou_school_table[r.koukou];
  // The time truncated to whole seconds, with the grade and the runner and school names along with
  // their field sizes.
  return {whole_seconds(section_time(d, r)), r.grade, r.name, sizeof r.name, school.name, sizeof school.name};
}

// ---- fame and comparison record ---------------------------------------------------------------

// The fame points of each place, read before anything of the race is written.
int32_t fame_gain[fame_places_max];

bool fame_read(const race_desc& d) {
  // Reads up to 1 MiB. A missing file fails before anything of the race is written.
  const auto text = read_whole_file(fame_file(d), 1 << 20);
  if (!text) return failure(std::string("/meisei/") + d.code + ".txtの読み込みに失敗");
  std::fill(std::begin(fame_gain), std::end(fame_gain), 0);
  // Place gains beyond min(fame places, 150) stay zero.
  meisei_table_parse(reinterpret_cast<const char*>(text->data()), text->size(), std::min(d.fame_places, fame_places_max),
                     d.fame_fields_add, fame_gain);
  return true;
}

void comparison_start(const race_desc& d) {
  race_comparison_start(d, hikaku_file(d), area_file(d, d.koukou->hikaku_last_file));
}

// ---- section results -------------------------------------------------------------------------

// The section's runners in place order (koukou_runner_sort_idx[0 .. n)).
// Equal section times keep the order of the section's last step.
int section_places(const race_desc& d, int s) {
  int n = 0;
  for_field_runners(d, [&](int ri, koukou_runner& r) {
    if (koukou_runner_section(d, r) != s) return;
    // With steps, the first n entries of koukou_runner_sort_idx are taken as they stand, in the
    // order of the section's last step. Only a section with no steps fills the list here, in field
    // order.
    if (kukan_len[s] == 0) koukou_runner_sort_idx[n] = ri;  // no step: field order
    ++n;
  });
  for (int p = 0; p < n; ++p) {
    const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[p]];
    koukou_runner_sort_key[p] = section_time(d, r);
  }
  stable_sort_by_key(koukou_runner_sort_key, koukou_runner_sort_idx, n);
  // Places are 0-based: the fastest runner gets 0.
  for (int p = 0; p < n; ++p) section_place(d, koukou_runner_table[koukou_runner_sort_idx[p]]) = p;
  return n;
}

// A new section record: flagged, and the runner's steps kept in the comparison record.
void section_record_set(const race_desc& d, int s, const koukou_runner& r) {
  section_record_taken(hikaku_file(d), s, holder_of(d, r), r.split[r.grade - 1]);
}

void section_top10(const race_desc& d, int s, int n) {
  koukou_section_top10& b = koukou_rekidai_top10.section_top10[d.koukou->book];
  const section_top10_tables top10{b.time, b.year, b.grade, b.runner_name, b.koukou_name};
  for (int p = 0; p < n; ++p) {
    const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[p]];
    // Entering at index 0 means the all-time best of the section, so the record flag and the
    // runner's splits follow.
    if (section_top10_enter(top10, s, holder_of(d, r)) == 0) section_record_set(d, s, r);
  }
}

// True when the time is a new record of the area.
bool area_section_record(area_rec& a, int slot, int s, const record_holder& h) {
  area_section_records& rec = a.section_records[slot];
  // Returns whether record_improve took the holder, that is, whether the time beat the area's
  // record.
  return record_improve({&rec.time[s], &rec.year[s], &rec.grade[s], rec.runner_name[s], rec.koukou_name[s]}, h);
}

void section_area_and_school_records(const race_desc& d, int s, int n) {
  const int slot = d.koukou->slot;
  // Only the section winner can set an area record.
  if (n > 0) {
    const koukou_runner& w = koukou_runner_table[koukou_runner_sort_idx[0]];
    const record_holder h = holder_of(d, w);
    const int pref = prefecture_of(w.koukou);
    if (is_area_race(d)) {
      // An area race keeps only its area's own records, in place of the all-time tables.
      if (area_section_record(area_of_race(d), d.koukou->area_slot, s, h)) section_record_set(d, s, w);
    } else {
      // A national relay updates the winner's region and prefecture records without setting the
      // record flag.
      if (region_of(pref) >= 0) area_section_record(tiku_table[region_of(pref)], slot, s, h);
      if (pref >= 0) area_section_record(todoufuken_table[pref], slot, s, h);
    }
  }
  for (int p = 0; p < n; ++p) {
    const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[p]];
    koukou_section_records& rec = koukou_school_table[r.koukou].section_records[slot];
    // Every runner of the section can improve their own school's section record.
    record_improve({&rec.time[s], &rec.year[s], &rec.grade[s], rec.runner_name[s]}, holder_of(d, r));
  }
}

// ---- team results ----------------------------------------------------------------------------

// The finishing order into team_finish_order (school indices). A school that lacked a runner in
// some section ranks after every full team.
void finishing_order(const race_desc& d) {
  // Static flags, set only for the field's schools. A school counts as not full when no field
  // runner of it is entered in some run section.
  static bool full[koukou_count];
  for_field_schools(d, [&](int, int c, koukou_team&) { full[c] = true; });
  for (int s = 0; s < sections_run(); ++s) {
    static bool ran[koukou_count];
    for_field_schools(d, [&](int, int c, koukou_team&) { ran[c] = false; });
    for_field_runners(d, [&](int, koukou_runner& r) {
      if (koukou_runner_section(d, r) == s) ran[r.koukou] = true;
    });
    for_field_schools(d, [&](int, int c, koukou_team&) { full[c] = full[c] && ran[c]; });
  }
  int n = 0;
  for_field_schools(d, [&](int, int c, koukou_team& t) {
    team_finish_order[n] = c;
    // Adding 1e9 seconds puts every incomplete team after every full one while keeping the
    // incomplete teams in their own time order. For example, a full team at 7300 s ranks before an
    // incomplete one at 7100 s.
    team_sort_key[n] = full[c] ? t.race_total_time : t.race_total_time + 1e9;
    ++n;
  });
  // Ties keep field slot order.
  stable_sort_by_key(team_sort_key, team_finish_order, n);
}

// file_area() is 0 for the national relays and for the first area only, so the history opens once
// per edition before any area writes place[0].
void team_results(const race_desc& d) {
  // The first area's race opens the edition for every school of the country.
  if (file_area() == 0)
    for (koukou_team& t : koukou_school_table) {
      koukou_race_history& h = t.race_history[d.koukou->slot];
      race_history_open(h.place, h.time);
    }
  finishing_order(d);
  for (int k = 0; k < teams_of(d); ++k) {
    koukou_team& t = koukou_school_table[team_finish_order[k]];
    // place[0] and time[0] are this edition's entry, read by the history writers and the
    // chronicles.
    t.race_history[d.koukou->slot].place[0] = k;
    t.race_history[d.koukou->slot].time[0] = t.race_total_time;
  }
}

void meet_record(const race_desc& d) {
  koukou_team_record& m = koukou_rekidai_top10.team_record[d.koukou->book];
  area_rec& a = area_of_race(d);
  const int slot = d.koukou->area_slot;
  // An area race's meet record is the area's best total in its area slot; a national relay's is
  // the book's team record.
  const record_fields meet = is_area_race(d) ? record_fields{&a.best_total_time[slot], &a.best_total_year[slot], nullptr,
                                                             a.best_total_koukou[slot]}
                                             : record_fields{&m.time, &m.year, nullptr, m.koukou_name};
  const koukou_team& w = koukou_school_table[team_finish_order[0]];
  // The winner's splits go into the comparison record along with the time.
  meet_record_enter(meet, hikaku_file(d), {whole_seconds(w.race_total_time), 0, w.name, sizeof w.name}, w.split);
}

void best_totals_and_counts(const race_desc& d) {
  const int slot = d.koukou->slot;
  const int wc = team_finish_order[0];
  koukou_team& w = koukou_school_table[wc];
  const record_holder total{whole_seconds(w.race_total_time), 0, w.name, sizeof w.name};
  auto area_best = [&](area_rec& a) {
    record_improve({&a.best_total_time[slot], &a.best_total_year[slot], nullptr, a.best_total_koukou[slot]}, total);
  };
  const int pref = prefecture_of(wc);
  // An area race's only area best is its meet record.
  if (!is_area_race(d) && region_of(pref) >= 0) area_best(tiku_table[region_of(pref)]);
  if (!is_area_race(d) && pref >= 0) area_best(todoufuken_table[pref]);
  for_field_schools(d, [&](int, int, koukou_team& t) {
    // Each field school may improve its own best total.
    record_improve({&t.best_total_time[slot], &t.best_total_year[slot]},
                   {whole_seconds(t.race_total_time), 0, t.name, sizeof t.name});
  });
  // Counts the winner's victory, then race_entry_count records each field school's finishing place
  // k.
  w.race_counts[slot][0] += 1;
  for (int k = 0; k < teams_of(d); ++k) race_entry_count(koukou_school_table[team_finish_order[k]].race_counts[slot], k);
}

// ---- history files ---------------------------------------------------------------------------

bool history_files(const race_desc& d) {
  // A progress page before each writer lets a closed window end the race day between files.
  const std::string text = race_text(d, d.koukou->summary_text);
  if (!progress(text)) return false;
  koukou_gaiyou_write(d);
  if (!progress(text)) return false;
  koukou_gaiyou_all_write(d, file_area());
  if (!progress(text)) return false;
  koukou_kukantop10_write(d, file_area());
  if (!progress(text)) return false;
  // The past winner: the first field school in first place.
  bool done = false;
  for_field_schools(d, [&](int, int c, koukou_team& t) {
    if (done || history_of(d, c).place[0] != 0) return;
    done = true;
    winners_file_append(area_file(d, d.koukou->winners_file), t.name, sizeof t.name, history_of(d, c).time[0]);
  });
  if (!progress(race_text(d, d.koukou->replay_text))) return false;
  koukou_last_write(d, file_area());
  // A pending window message after the files are handed off ends the race day.
  return process_message() == 0 || stop();
}

// ---- fatigue and targets ---------------------------------------------------------------------

void fatigue_and_targets(const race_desc& d) {
  for_field_runners(d, [&](int, koukou_runner& r) {
    // Only runners entered in a section gain fatigue.
    if (koukou_runner_section(d, r) >= 0) r.fatigue += d.fatigue_added;
  });
  if (d.koukou->area == koukou_area::prefecture) {
    // The winner goes to the national relay, places 1 to 6 to the regional relay.
    for (int k = 0; k < teams_of(d); ++k) {
      koukou_team& t = koukou_school_table[team_finish_order[k]];
      // Each field school's flags are overwritten: place 0 qualifies for the national relay, and
      // places 0-5 qualify for the regional relay.
      t.qualified_ekidenkoukou = k == 0 ? 1 : 0;
      t.qualified_tikutaikai = k < 6 ? 1 : 0;
    }
    return;
  }
  if (d.koukou->area == koukou_area::region) {
    // The region's best school without the national place represents it.
    if (file_area() == 0)
      for (koukou_team& t : koukou_school_table) t.tiku_representative = 0;
    // Only the first school in finishing order without the national place gets it; the schools
    // after it keep their flags.
    for (int k = 0; k < teams_of(d); ++k) {
      koukou_team& t = koukou_school_table[team_finish_order[k]];
      if (t.qualified_ekidenkoukou != 0) continue;
      t.qualified_ekidenkoukou = 1;
      t.tiku_representative = 1;
      break;
    }
    return;
  }
  if (!d.koukou->reset_targets) return;
  // Every school, in the field or not, resets to 7; the first eight places then draw lower
  // targets.
  for (koukou_team& t : koukou_school_table) t.target_place = 7;
  for (int k = 0; k <= 7 && k < teams_of(d); ++k) {
    // Place k (0-based) aims at k - 1 minus a draw of get_rand(4), floored at 0. For example, the
    // fifth team (k = 4) with a draw of 2 aims at 1.
    const int target = k - 1 - get_rand(4);
    koukou_school_table[team_finish_order[k]].target_place = target < 0 ? 0 : target;
  }
}

// ---- chronicles ------------------------------------------------------------------------------

std::string star_line() {
  std::string s;
  // 43 stars make the diary's separator line.
  for (int i = 0; i < 43; ++i) s += "★";
  return s;
}

bool runner_chronicles(const race_desc& d) {
  runner_diary diary(star_line());
  const std::string temperature = temperature_text(), wind = wind_text();  // the same for every line
  int written = 0;
  for_field_runners(d, [&](int ri, koukou_runner& r) {
    if (window_gone()) return;
    const int s = koukou_runner_section(d, r);
    // Only runners entered in a section are written, and unless the chronicle setting is 1, only
    // those of the player's school.
    if (s < 0 || (settei_senshunenpyou != 1 && r.koukou != my_koukou)) return;
    const int t = whole_seconds(section_time(d, r));
    // The section and places are shown 1-based, and the time is split into minutes and seconds:
    // 1865 s gives 31 min 05 s.
    const std::string line =
        race_text(d, d.koukou->runner_line, s + 1, section_place(d, r) + 1, t / 60, t % 60, temperature.c_str(),
                  wind.c_str(), history_of(d, r.koukou).place[0] + 1);
    diary.append_to(senshunenpyou_path(ri, 0), line);
    vacation_escape_check();
    // Every 100 lines there is a progress page and a message check. A close sets game_mode, and
    // the check at the top of the loop then skips every later runner.
    if (written % 100 == 0) {
      runner_chronicles_progress(written);
      if (process_message() != 0) stop();
    }
    ++written;
  });
  return !window_gone();
}

void fame(const race_desc& d) {
  // Fame by finishing place from fame_gain, for at most 150 places.
  for (int k = 0; k < teams_of(d) && k < fame_places_max; ++k) koukou_school_table[team_finish_order[k]].meisei += fame_gain[k];
  for (int s = 0; s < sections_run(); ++s) {
    bool given = false;
    for_field_runners(d, [&](int, koukou_runner& r) {
      if (given || koukou_runner_section(d, r) != s || section_place(d, r) != 0) return;
      given = true;
      // A section award adds the relay's award_fame to the winner's school, once per section.
      koukou_school_table[r.koukou].meisei += d.koukou->award_fame;
    });
  }
  if (!d.koukou->place_bonus) return;
  // The place bonus: groups of k0 places get 10, 9, ... 1.
  const int k0 = std::max(1, teams_of(d) / 10);
  for (int k = 0; k < teams_of(d); ++k) koukou_school_table[team_finish_order[k]].meisei += std::max(0, 10 - k / k0);
}

std::string team_time_text(double seconds) { return race_time_text("%d時間%02d分%02d秒", seconds); }

std::string header_line(const race_desc& d, const char* format) {
  return race_text(d, format, temperature_text().c_str(), wind_text().c_str());
}

void relay_chronicle(const race_desc& d) {
  // Area races have no relay header and write no relay chronicle.
  if (d.koukou->relay_header == nullptr) return;
  std::vector<std::string> lines = {header_line(d, d.koukou->relay_header)};
  for (int k = 0; k < d.koukou->relay_places && k < teams_of(d); ++k) {
    // Searches every school for the one in place k and takes the first match.
    for (int c = 0; c < koukou_count; ++c) {
      if (history_of(d, c).place[0] != k) continue;
      std::string line = format_text("総合%2d位 %s高校 ", k + 1, koukou_name(c).c_str()) + team_time_text(history_of(d, c).time[0]);
      // The meet-record mark goes only on the winner's line.
      if (k == 0 && meet_record_new == 1) line += " ※大会新";
      lines.push_back(line);
      break;
    }
  }
  for (int s = 0; s < sections_run(); ++s) {
    bool found = false;
    for_field_runners(d, [&](int, koukou_runner& r) {
      if (found || koukou_runner_section(d, r) != s || section_place(d, r) != 0) return;
      found = true;
      const int t = whole_seconds(section_time(d, r));
      std::string line = format_text("%2d区区間賞 %s(%d) %s %2d分%02d秒", s + 1, runner_name(r).c_str(), r.grade,
                                     koukou_name(r.koukou).c_str(), t / 60, t % 60);
      if (section_record_new[s] == 1) line += " ※区間新";
      lines.push_back(line);
    });
  }
  nenpyou_append_entry_later(nenpyou_ekiden_path(0), cur_year, cur_month, cur_day, lines);
}

// The lines of one school in the career log and its chronicle.
std::vector<std::string> school_lines(const race_desc& d, int c) {
  std::vector<std::string> lines = {header_line(d, d.koukou->log_header)};
  const koukou_race_history& h = history_of(d, c);
  // A place of -1 writes the did-not-run line alone.
  if (h.place[0] == -1) {
    lines.push_back(koukou_name(c) + "高校は出場できず");
    return lines;
  }
  lines.push_back(format_text("総合%d位 %s高校 ", h.place[0] + 1, koukou_name(c).c_str()) + team_time_text(h.time[0]));
  // The school's own summary file is read back for the section lines; if it cannot be read, the
  // table keeps what it held.
  koukou_gaiyou_read(d, c);
  const gaiyou_koukou_record& g = koukou_gaiyou_table[c];
  // log_sections, not the number of sections run, sets how many section lines are written: 7, or 6
  // for the spring relay.
  for (int s = 0; s < d.koukou->log_sections; ++s) {
    const int t = whole_seconds(g.section_time[s]);
    lines.push_back(format_text("%d区 通過順位 %d位  個人区間 %d位  %s(%d) %d分%02d秒", s + 1, g.passage_place[s] + 1,
                                g.section_place[s] + 1, field_text(g.runner_name[s]).c_str(), g.grade[s], t / 60, t % 60));
  }
  return lines;
}

bool school_chronicles(const race_desc& d) {
  // The player's career log gets the school's lines only when the school lies in this race's area.
  if (player_in_area(d, field_area))
    nenpyou_append_entry_later(kantokukeireki_path(), cur_year, cur_month, cur_day, school_lines(d, my_koukou));
  for (int c = 0; c < koukou_count; ++c) {
    // Every school of the area, in the field or not, gets an entry; a message stops the loop.
    if (!school_in_area(d, c, field_area)) continue;
    nenpyou_append_entry_later(nenpyou_koukou_path(c), cur_year, cur_month, cur_day, school_lines(d, c));
    if (process_message() != 0) return stop();
  }
  return true;
}

// ---- view tables -----------------------------------------------------------------------------

// The live field by slot: its schools and runners in the live tables.
koukou_field_slots live_slots(const race_desc& d) {
  // The slot accessors return null for a slot whose index fails its range check, and the table
  // builders skip such slots.
  return {teams_of(d), koukou_field_runners(d),
          [](int j) -> const koukou_team* {
            const int c = koukou_race_team_src[j];
            return school_ok(c) ? &koukou_school_table[c] : nullptr;
          },
          [](int i) -> const koukou_runner* {
            const int ri = koukou_race_runner_src[i];
            return runner_ok(ri) ? &koukou_runner_table[ri] : nullptr;
          },
          koukou_race_team_src};
}

bool place_graph(const race_desc& d) {
  // False when the banner page saw the window close.
  if (!race_place_graph_banner()) return false;
  koukou_place_tables(live_slots(d), sections_run(), kukan_len);
  return true;
}

void entry_ranks(const race_desc& d) { koukou_entry_ranks(d, live_slots(d), sections_run()); }

void view_start(const race_desc& d) {
  int followed = -1;
  for_field_schools(d, [&](int j, int c, koukou_team&) {
    // The camera follows the player's slot, or -1 when the player's school is not in the field.
    if (c == my_koukou) followed = j;
  });
  race_view_start(followed);
}

}  // namespace

const race_desc& ekidenkoukou_desc() { return ekidenkoukou; }
const race_desc& ekidenima_desc() { return ekidenima; }
const race_desc& yosenkoukou_desc() { return yosenkoukou; }
const race_desc& tikutaikai_desc() { return tikutaikai; }

namespace {

// Size of the field the lists hold (set by koukou_field_build).
int field_schools = 0;
int field_runners = 0;

// A race with a qualified flag admits only schools whose flag is 1, and every race admits only
// schools within its area.
bool in_field(const race_desc& d, int c, int area) {
  const koukou_team& t = koukou_school_table[c];
  if (d.koukou->qualified != nullptr && (t.*d.koukou->qualified) != 1) return false;
  return school_in_area(d, c, area);
}

// The race-done flag of the race (per area for the area races).
int32_t& race_done_flag(const race_desc& d, int area) {
  // Area races keep a flag per area; the national relays each keep one flag.
  switch (d.koukou->area) {
    case koukou_area::prefecture: return race_done_todoufuken[area];
    case koukou_area::region: return race_done_tiku[area];
    case koukou_area::none: break;
  }
  return race_done;
}

bool field_has_entries(const race_desc& d) {
  bool any = false;
  // Any runner with a section entry makes a race to run.
  for_field_runners(d, [&](int, koukou_runner& r) { any = any || koukou_runner_section(d, r) >= 0; });
  return any;
}

bool area_ok(const race_desc& d, int area) {
  switch (d.koukou->area) {
    case koukou_area::prefecture: return area >= 0 && area < todoufuken_count;
    case koukou_area::region: return area >= 0 && area < tiku_count;
    case koukou_area::none: break;
  }
  return true;
}

}  // namespace

int koukou_field_area() { return field_area; }

// Builds two per-step tables for the place graph. First, each slot's cumulative team time at every
// step of every section. Then, the slots' place at each step by that time. For example, a team
// with splits 300 and 310 stands at 300 and 610 after steps 0 and 1.
void koukou_place_tables(const koukou_field_slots& f, int sections, const int32_t* lens) {
  sections = std::clamp(sections, 0, max_sections);
  const int teams = std::clamp(f.teams, 0, koukou_race_team_max);
  for (int j = 0; j < teams; ++j) {
    const koukou_team* t = f.team(j);
    if (t == nullptr) continue;
    double x = 0.0;
    for (int s = 0; s < sections; ++s)
      for (int k = 0; k < std::clamp(lens[s], 0, max_steps); ++k) {
        x += t->split[s][k];
        team_elapsed[j][s][k] = x;
      }
  }
  for (int s = 0; s < sections; ++s)
    for (int k = 0; k < std::clamp(lens[s], 0, max_steps); ++k) {
      // Ranks all slots at the same step; place 0 is the lowest elapsed time.
      rank_ascending(team_sort_key, team_finish_order, teams, [s, k](int j) { return team_elapsed[j][s][k]; });
      for (int p = 0; p < teams; ++p) team_point_place[team_finish_order[p]][s][k] = p;
    }
}

void koukou_entry_ranks(const race_desc& d, const koukou_field_slots& f, int sections) {
  static int32_t slot_of[koukou_count];
  std::fill(std::begin(slot_of), std::end(slot_of), -1);
  const int teams = std::clamp(f.teams, 0, koukou_race_team_max);
  const int runners = std::clamp(f.runners, 0, koukou_race_runner_max);
  // Walking down leaves the lowest slot when a school appears twice.
  for (int j = teams - 1; j >= 0; --j)
    if (f.team(j) != nullptr && school_ok(f.team_src[j])) slot_of[f.team_src[j]] = j;
  // Three rounds rank the field's slots in each section by their runner's best 1500 m, 5000 m and
  // 10000 m time.
  int32_t (*ranks[3])[max_sections] = {entry_place_best0, entry_place_best1, entry_place_best2};
  static bool seen[koukou_race_team_max];
  for (int s = 0; s < std::clamp(sections, 0, max_sections); ++s)
    for (int round = 0; round < 3; ++round) {
      // A slot with no runner in the section keeps 360001 and ranks after every slot that has one.
      for (int j = 0; j < teams; ++j) koukou_runner_sort_key[j] = no_time;
      std::fill(std::begin(seen), std::end(seen), false);
      for (int i = 0; i < runners; ++i) {
        const koukou_runner* r = f.runner(i);
        if (r == nullptr || !school_ok(r->koukou) || koukou_runner_section(d, *r) != s) continue;
        const int j = slot_of[r->koukou];
        // Only the first runner of a school in the section, in runner slot order, counts.
        if (j < 0 || seen[j]) continue;
        seen[j] = true;
        koukou_runner_sort_key[j] = round == 0 ? r->best_1500 : round == 1 ? r->best_5000 : r->best_10000;
      }
      for (int j = 0; j < teams; ++j) koukou_runner_sort_idx[j] = j;
      stable_sort_by_key(koukou_runner_sort_key, koukou_runner_sort_idx, teams);
      // Ranks are stored by round, slot and section: ranks[round][slot][s].
      for (int p = 0; p < teams; ++p) ranks[round][koukou_runner_sort_idx[p]][s] = p;
    }
}

int koukou_area_field_size(const race_desc& d, int area) {
  int n = d.field_size;
  if (d.koukou->area == koukou_area::prefecture) {
    // A prefecture's field is all its schools, and a region's is its stored size. An out-of-range
    // area gives an empty field.
    n = area >= 0 && area < todoufuken_count ? koukou_count_by_pref[area] : 0;
  } else if (d.koukou->area == koukou_area::region) {
    n = area >= 0 && area < tiku_count ? tiku_field_size[area] : 0;
  }
  return std::clamp(n, 0, koukou_race_team_max);
}

int koukou_field_build(const race_desc& d, int area) {
  // Remembered so the views and file names know which area the lists hold; -1 for the national
  // relays.
  field_area = is_area_race(d) ? area : -1;
  const int teams = koukou_area_field_size(d, area);
  int n = 0;
  // Takes schools in index order until the size is reached.
  for (int c = 0; c < koukou_count && n < teams; ++c)
    if (in_field(d, c, area)) koukou_race_team_src[n++] = c;
  int m = 0;
  // Up to 15 runner slots per team, taken in runner-table order from any field school.
  const int runners = teams * 15;
  for (int i = 0; i < koukou_runner_count && m < runners; ++i) {
    const int c = koukou_runner_table[i].koukou;
    if (school_ok(c) && in_field(d, c, area)) koukou_race_runner_src[m++] = i;
  }
  field_schools = n;
  field_runners = m;
  return n;
}

// The descriptor's size caps the built count: 58 for the national relay, 150 for the spring relay.
int koukou_field_teams(const race_desc& d) { return std::clamp(d.field_size, 0, field_schools); }
int koukou_field_runners(const race_desc& d) { return std::clamp(d.field_size * 15, 0, field_runners); }

void koukou_spring_field_choose() {
  koukou_rankings_update();
  // Refreshes the rankings first; then the 150 best schools by national fame place qualify.
  for (koukou_team& t : koukou_school_table) t.qualified_ekidenima = t.meisei_place_zenkoku < 150 ? 1 : 0;
}

bool koukou_entry_place(const race_desc& d, bool (*between_passes)()) {
  static int32_t placed[koukou_count];
  std::fill(std::begin(placed), std::end(placed), 0);
  // Clears this relay's entry for every runner in school grades, so -1 marks a runner not yet
  // placed.
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade >= 1 && r.grade <= 3) entry_of(d, r) = -1;
  auto pump = [between_passes] { return between_passes == nullptr || between_passes(); };
  for (int p = 0; p < d.koukou->entry_pass_count; ++p) {
    if (!pump()) return false;
    const auto& pass = d.koukou->entry_passes[p];
    const double dist = pass.distance;
    rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [&](int i) {
      const koukou_runner& r = koukou_runner_table[i];
      // Third years rank after even injured runners (360001), so one reaches the front of their
      // school's order only after the school's other runners are placed or skipped.
      if (d.koukou->third_years_last && r.grade == 3) return 9360001.0;
      if (r.injury == 1) return no_time;
      // A school that holds the national place keeps its qualifier runners back.
      if (d.koukou->hold_back_qualified && school_ok(r.koukou) && r.grade >= 1 && r.grade <= 3 &&
          koukou_school_table[r.koukou].qualified_ekidenkoukou == 1 && r.yosenkoukou_section[r.grade - 1] != -1)
        return no_time;
      // The runner's raw time over the pass distance, from base power and distance aptitude, sets
      // the order.
      return raw_time(r.base_power, r.aptitude_distance, dist);
    });
    for (int q = 0; q < koukou_runner_count; ++q) {
      koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[q]];
      if (r.grade < 1 || r.grade > 3 || !school_ok(r.koukou) || entry_of(d, r) != -1) continue;
      const int c = placed[r.koukou];
      // c counts the school's runners placed so far. At 7 the school is full, and a -1 in the pass
      // leaves the runner for a later pass.
      if (c < 0 || c >= 7 || pass.section_of_count[c] < 0) continue;
      // A school that is not qualified still counts its runners, but none of them gets an entry.
      if (d.koukou->qualified == nullptr || (koukou_school_table[r.koukou].*d.koukou->qualified) == 1)
        entry_of(d, r) = pass.section_of_count[c];
      placed[r.koukou] = c + 1;
    }
  }
  // The callback also runs after the last pass; if it returns false, the placement ends.
  return pump();
}

bool koukou_race_day_simulate(const race_desc& d, int area) {
  // This race's flag for this area, set once the race day is done or found empty.
  int32_t& done = race_done_flag(d, area);
  // No school in the field (the qualifiers have not run), or no runner entered: there is no race
  // to run.
  if (koukou_field_build(d, area) == 0 || !field_has_entries(d)) {
    // Clears the counts so the views see an empty field.
    field_schools = field_runners = 0;
    done = 1;
    return true;
  }
  // Fame points and the comparison record are read before anything of the race is written.
  if (!fame_read(d)) return false;
  comparison_start(d);
  std::string message;
  // The area races run on the national course.
  if (!course_load(d.koukou->course_code ? d.koukou->course_code : d.code, &message, koukou_race_course_texts))
    return failure(message);
  // Predictions are shown only when not on vacation, and the area prediction only to a player in
  // the area.
  if (vacation_active != 1) {
    if (d.koukou->prediction) d.koukou->prediction();
    if (d.koukou->area_prediction && player_in_area(d, area)) d.koukou->area_prediction(area);
    if (window_gone()) return stop();
  }
  koukou_live_race_day_reset(d);
  // The second argument is true for the national relays and for the first area.
  koukou_race_start_reset(d, file_area() == 0);
  for (int s = 0; s < sections_run(); ++s) {
    // Each section runs, then its places and records are settled before the next section.
    if (!koukou_run_section(d, s)) return stop();
    if (!progress(race_text(d, d.koukou->section_text, s + 1))) return false;
    const int n = section_places(d, s);
    // Only the national relays enter the all-time top ten.
    if (!is_area_race(d)) section_top10(d, s, n);
    section_area_and_school_records(d, s, n);
  }
  // Team results need every section's places, and the history files and chronicles below need the
  // team places.
  team_results(d);
  // The eikyou table goes to this race's area file.
  write_file_later(area_file(d, d.koukou->eikyou_file), eikyou_table, sizeof eikyou_table);
  meet_record(d);
  best_totals_and_counts(d);
  if (!history_files(d)) return false;
  fatigue_and_targets(d);
  if (!runner_chronicles(d)) return stop();
  fame(d);
  hikaku_read(area_file(d, d.koukou->hikaku_last_file));
  relay_chronicle(d);
  if (!school_chronicles(d)) return false;
  // The place graph and entry ranks are built only for races the player can view.
  if (!is_area_race(d) || player_in_area(d, area)) {
    if (!place_graph(d)) return false;
    entry_ranks(d);
  }
  view_start(d);
  // Marked done only after every step succeeded, so a race day that failed is simulated again on
  // the next run.
  done = 1;
  return true;
}

namespace {

void koukou_race_day_run(const race_desc& d, int area) {
  if (!area_ok(d, area)) return;
  // A race already done for this area is not simulated again, and a failed simulation shows no
  // view.
  if (race_done_flag(d, area) != 1 && !koukou_race_day_simulate(d, area)) return;
  // No view is shown on vacation or when the field is empty.
  if (vacation_active == 1 || koukou_field_teams(d) == 0) return;
  if (is_area_race(d) && !player_in_area(d, area)) return;
  // An area raced earlier in the turn shows its view only while the lists still hold its race.
  if (is_area_race(d) && field_area != area) return;
  if (d.koukou->live_view) d.koukou->live_view();
}

}  // namespace

// The national relays run as area 0.
void race_ekidenkoukou_run() { koukou_race_day_run(ekidenkoukou, 0); }
void race_ekidenima_run() { koukou_race_day_run(ekidenima, 0); }
void race_yosenkoukou_run(int prefecture) { koukou_race_day_run(yosenkoukou, prefecture); }
void race_tikutaikai_run(int region) { koukou_race_day_run(tikutaikai, region); }

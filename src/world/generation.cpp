/*
 * Lays out the runner slots and resets every school's, area's and record book's histories to their
 * empty values for a new game. Three small templates do the work. fill_all recurses through array
 * ranks, so one call sets a scalar, a row or a whole table. fill_each applies it to many fields,
 * and zero clears name buffers byte by byte. Each time field starts at one of two sentinels,
 * no_time or no_record, chosen per field, while places start at -1 and counters at fixed starting
 * values. The freshman checks wrap the allocation module's text into a failure with a fixed
 * position.
 */
#include "world/generation.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/facility_effects.h"
#include "season/runner_growth.h"

namespace {

// Written as the unset time into team totals, race histories, splits and the record book's team
// and first-year section times.
constexpr int32_t no_time = 360001;
// Written as the unset time into individual, section and track record times.
constexpr int32_t no_record = 59940;

// Sets a value, or every element of an array of any rank.
template <typename T, typename V>
void fill_all(T& a, V v) {
  // if constexpr decides at compile time, so the assignment branch is never instantiated for an
  // array. Each rank recurses until a scalar receives the value.
  if constexpr (std::is_array_v<T>) {
    for (auto& e : a) fill_all(e, v);
  } else {
    // Converts v to the field's own type, so one int fills int32_t and narrower fields alike.
    a = static_cast<T>(v);
  }
}
// A fold expression calls fill_all once per field, left to right, all with the same value.
template <typename V, typename... T>
void fill_each(V v, T&... a) {
  (fill_all(a, v), ...);
}
// Empties name fields (or arrays of them) by zeroing their bytes.
template <typename... T>
void zero(T&... x) {
  (std::memset(&x, 0, sizeof x), ...);
}

// Empties one university's records: places -1, times to their sentinels, dates, years and grades
// 0, names zeroed. Seed flags are set later, in univ_records_reset.
void univ_team_reset(univ_team& t) {
  for (auto& h : t.race_history) {
    fill_all(h.place, -1);
    fill_all(h.total_time, no_time);
  }
  for (auto& c : t.race_counts) {
    c[0] = c[1] = 0;
    c[2] = 98;
  }
  fill_all(t.best_total_time, no_time);
  fill_all(t.best_total_year, 0);
  for (auto& s : t.section_records) {
    fill_all(s.time, no_record);
    fill_each(0, s.year, s.grade);
    zero(s.name);
  }
  for (auto& s : t.first_year_section_records) {
    fill_all(s.time, no_record);
    fill_all(s.year, 0);
    zero(s.name);
  }
  for (auto& s : t.school_records) {
    s.time = no_record;
    fill_each(0, s.year, s.month, s.day, s.grade);
    zero(s.name);
  }
  for (auto& s : t.first_year_records) {
    s.time = no_record;
    fill_each(0, s.year, s.month, s.day);
    zero(s.name);
  }
  fill_all(t.split, no_time);
}

// Clears the whole university record book. Top-ten and first-year track times get no_record, and
// so do section top-ten times. Team totals and first-year section times get no_time. Every year,
// month, day and grade becomes 0, and every runner, university and team name is zeroed.
void univ_record_book_reset() {
  fill_each(no_record, kiroku_5000_top10_time, kiroku_10000_top10_time, kiroku_half_top10_time,
            kiroku_5000_first_year_time, kiroku_10000_first_year_time, kiroku_half_first_year_time,
            kiroku_ekiden01_section_top10_time, kiroku_ekiden10_section_top10_time, kiroku_ekiden11_section_top10_time);
  fill_each(0, kiroku_5000_top10_year, kiroku_5000_top10_month, kiroku_5000_top10_day, kiroku_5000_top10_grade,
            kiroku_10000_top10_year, kiroku_10000_top10_month, kiroku_10000_top10_day, kiroku_10000_top10_grade,
            kiroku_half_top10_year, kiroku_half_top10_month, kiroku_half_top10_day, kiroku_half_top10_grade,
            kiroku_5000_first_year_year, kiroku_5000_first_year_month, kiroku_5000_first_year_day,
            kiroku_10000_first_year_year, kiroku_10000_first_year_month, kiroku_10000_first_year_day,
            kiroku_half_first_year_year, kiroku_half_first_year_month, kiroku_half_first_year_day,
            kiroku_ekiden01_team_year, kiroku_ekiden10_team_year, kiroku_ekiden11_team_year,
            kiroku_ekiden01_section_top10_year, kiroku_ekiden10_section_top10_year, kiroku_ekiden11_section_top10_year,
            kiroku_ekiden01_section_top10_grade, kiroku_ekiden10_section_top10_grade,
            kiroku_ekiden11_section_top10_grade, kiroku_ekiden01_section_first_year_year,
            kiroku_ekiden10_section_first_year_year, kiroku_ekiden11_section_first_year_year);
  fill_each(no_time, kiroku_ekiden01_team_time, kiroku_ekiden10_team_time, kiroku_ekiden11_team_time,
            kiroku_ekiden01_section_first_year_time, kiroku_ekiden10_section_first_year_time,
            kiroku_ekiden11_section_first_year_time);
  zero(kiroku_5000_top10_runner, kiroku_5000_top10_univ, kiroku_10000_top10_runner, kiroku_10000_top10_univ,
       kiroku_half_top10_runner, kiroku_half_top10_univ, kiroku_5000_first_year_runner, kiroku_5000_first_year_univ,
       kiroku_10000_first_year_runner, kiroku_10000_first_year_univ, kiroku_half_first_year_runner,
       kiroku_half_first_year_univ, kiroku_ekiden01_team_name, kiroku_ekiden10_team_name, kiroku_ekiden11_team_name,
       kiroku_ekiden01_section_top10_runner, kiroku_ekiden10_section_top10_runner,
       kiroku_ekiden11_section_top10_runner, kiroku_ekiden01_section_top10_univ, kiroku_ekiden10_section_top10_univ,
       kiroku_ekiden11_section_top10_univ, kiroku_ekiden01_section_first_year_runner,
       kiroku_ekiden10_section_first_year_runner, kiroku_ekiden11_section_first_year_runner,
       kiroku_ekiden01_section_first_year_univ, kiroku_ekiden10_section_first_year_univ,
       kiroku_ekiden11_section_first_year_univ);
}

void koukou_team_reset(koukou_team& t) {
  for (auto& h : t.race_history) {
    fill_all(h.place, -1);
    fill_all(h.time, no_time);
  }
  // Race 0's third counter starts at 98 and races 1-3 at 998, the same pair of values area_reset
  // gives the history counters.
  for (int r = 0; r < 4; ++r) {
    t.race_counts[r][0] = 0;
    t.race_counts[r][1] = 0;
    t.race_counts[r][2] = r == 0 ? 98 : 998;
  }
  fill_all(t.best_total_time, no_time);
  fill_all(t.best_total_year, 0);
  for (auto& s : t.section_records) {
    fill_all(s.time, no_record);
    fill_each(0, s.year, s.grade);
    zero(s.runner_name);
  }
  for (auto& s : t.track_records) {
    s.time = no_record;
    fill_each(0, s.year, s.month, s.day, s.grade);
    zero(s.runner_name);
  }
  t.qualified_ekidenkoukou = t.qualified_ekidenima = t.qualified_tikutaikai = t.tiku_representative = 0;
  fill_all(t.split, no_time);
}

void area_reset(area_rec& a) {
  fill_all(a.best_total_time, no_time);
  fill_all(a.best_total_year, 0);
  zero(a.best_total_koukou);
  for (auto& s : a.section_records) {
    fill_all(s.time, no_record);
    fill_each(0, s.year, s.grade);
    zero(s.runner_name, s.koukou_name);
  }
  for (auto& s : a.track_records) {
    s.time = no_record;
    fill_each(0, s.year, s.month, s.day, s.grade);
    zero(s.runner_name, s.koukou_name);
  }
  zero(a.history_names);
  fill_all(a.history_place, -1);
  fill_all(a.history_time, no_time);
  a.history_counters[0] = 0;
  a.history_counters[1] = 98;
  a.history_counters[2] = 0;
  a.history_counters[3] = 998;
}

// The high-school record book is a single structure, so its track tables, section tables and team
// records are all cleared through one reference.
void koukou_record_book_reset() {
  auto& b = koukou_rekidai_top10;
  for (auto& t : b.track_top10) {
    fill_all(t.time, no_record);
    fill_all(t.year, 0);
    fill_all(t.month, 0);
    fill_all(t.day, 0);
    fill_all(t.grade, 0);
    zero(t.runner_name);
    zero(t.koukou_name);
  }
  for (auto& s : b.section_top10) {
    fill_all(s.time, no_record);
    fill_all(s.year, 0);
    fill_all(s.grade, 0);
    zero(s.runner_name);
    zero(s.koukou_name);
  }
  for (auto& r : b.team_record) {
    r.time = no_time;
    r.year = 0;
    zero(r.koukou_name);
  }
}

}  // namespace

// Slot i gets grade 4 - i/400 and university i mod univ_count. For example, slot 1234 is grade 1
// (1234/400 = 3) of university 34.
void univ_slots_layout() {
  for (int i = 0; i < univ_runner_count; ++i) {
    auto& r = univ_runner_table[i];
    r.grade = 4 - i / 400;
    r.univ = i % univ_count;
    r.serial_id = i;
  }
  // serial_id_next continues after the last slot, so the next runner created gets a number no slot
  // already holds.
  serial_id_next = univ_runner_count;
  for (auto& t : univ_table) t.target_place = univ_target_place;
}

// per_grade is a third of the table, so 3 - i/per_grade runs 3, 2, 1. For example, slot 9000 is
// grade 2 (9000/8705 = 1) of school 9000 mod 1741 = 295.
void koukou_slots_layout() {
  constexpr int per_grade = koukou_runner_count / 3;
  for (int i = 0; i < koukou_runner_count; ++i) {
    auto& r = koukou_runner_table[i];
    r.grade = 3 - i / per_grade;
    r.koukou = i % koukou_count;
  }
  for (auto& t : koukou_school_table) t.target_place = koukou_target_place;
}

// The team resets come first, and then the loop writes all three seed flags of every university,
// so no earlier value survives.
void univ_records_reset() {
  for (auto& t : univ_table) univ_team_reset(t);
  univ_record_book_reset();
  static constexpr int seeded_ekiden11[] = {0, 1, 2, 4, 7, 9, 12, 23};
  for (int u = 0; u < univ_count; ++u) {
    auto& t = univ_table[u];
    t.seed_ekiden01 = u < 10 ? 1 : 0;
    t.qualified_ekiden10 = u < 10 ? 1 : 0;
    // std::find over the fixed list turns membership into true or false for seed_ekiden11.
    t.seed_ekiden11 = std::find(std::begin(seeded_ekiden11), std::end(seeded_ekiden11), u) != std::end(seeded_ekiden11);
  }
}

void koukou_records_reset() {
  for (auto& t : koukou_school_table) koukou_team_reset(t);
  for (auto& a : todoufuken_table) area_reset(a);
  for (auto& a : tiku_table) area_reset(a);
  koukou_record_book_reset();
}

void rule_flags_set() {
  option_slots[slot::last_compact] = 1;
  option_slots[slot::new_rules] = 1;
}

// A text from the allocation check becomes a failure shown at x 0, y 150. No text means the check
// passed.
std::optional<world_failure> univ_freshmen_check() {
  if (auto text = univ_freshman_check_text()) return world_failure{*text, 0, 150};
  return std::nullopt;
}

std::optional<world_failure> koukou_freshmen_check() {
  if (auto text = koukou_freshman_check_text()) return world_failure{*text, 0, 150};
  return std::nullopt;
}

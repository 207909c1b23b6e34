// A field for the university meets: 40 universities in four divisions of ten (university u in
// division u / 10 + 1), four runners each in slots u x 40 + 0..3 (grades 1-4), every other slot
// empty. Runner i's curve is slower by i x 1e-10 in A, so lower slots run faster; no records
// yet; default settings; the player at university 0; fair weather; the date 5月上旬 of year 3.
#pragma once
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "support/runner_fixture.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"

constexpr int meet_world_runners = 4;
constexpr int meet_slot(int u, int i) { return u * 40 + i; }

inline void meet_world_setup() {
  runner_test_reset(7);
  constant_tables_build();
  std::memset(static_cast<void*>(univ_runner_table), 0, sizeof univ_runner_table);
  std::memset(static_cast<void*>(univ_table), 0, sizeof univ_table);
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = univ_table[u];
    set_field_text(t.name, format_text("学園%02d", u));
    t.funds = 100;
    for (int k = 0; k < 3; ++k) t.school_records[k].time = t.first_year_records[k].time = 59940;
    option_slots[slot::inkare_division + u] = u / 10 + 1;
    option_slots[slot::inkare_points + u] = 0;
    option_slots[slot::inkare_place + u] = 0;
    option_slots[slot::inkare_best + u] = 0;
    option_slots[slot::inkare_titles + u] = 0;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    r.univ = i / 40;
    if (i % 40 >= meet_world_runners) continue;
    set_field_text(r.name, format_text("選手%04d", i));
    r.grade = 1 + i % 40;
    r.base_power = 2.6e-6 + i * 1e-10;
    r.aptitude_distance = 0.155;
    r.condition = 100;
    r.wind_tolerance = r.heat_tolerance = 50;
    r.spurt = 49;
    r.nebari = 50;
    r.stability = 50;
    r.best_5000 = r.best_10000 = r.best_half = 59940;
    r.training_target = 1500;
  }
  for (int32_t* t : {kiroku_5000_top10_time, kiroku_10000_top10_time, kiroku_half_top10_time})
    for (int k = 0; k < 10; ++k) t[k] = 59940;
  for (int32_t* g : {kiroku_5000_top10_grade, kiroku_10000_top10_grade, kiroku_half_top10_grade})
    std::memset(g, 0, 10 * sizeof(int32_t));
  kiroku_5000_first_year_time = kiroku_10000_first_year_time = kiroku_half_first_year_time = 59940;
  my_univ = 0;
  temperature_class = wind_class = 0;
  cur_year = 3;
  cur_month = 5;
  cur_day = 5;
  race_done = 0;
  entry_screen_active = 0;
  settei_senshunenpyou = 0;
}

// The texts of a log, one string per record ("" for an empty line); with mark_dated a dated line
// starts with "@".
inline std::vector<std::string> log_lines(const std::string& path, bool mark_dated = false) {
  std::vector<std::string> out;
  const auto bytes = read_whole_file(path, 1 << 24);
  if (!bytes) return out;
  for (size_t at = 0; at + sizeof(nenpyou_record) <= bytes->size(); at += sizeof(nenpyou_record)) {
    nenpyou_record r;
    std::memcpy(&r, bytes->data() + at, sizeof r);
    const std::string text = field_text(r.text);
    out.push_back(mark_dated && r.year >= 0 ? "@" + text : text);
  }
  return out;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The window in test mode with the fonts, a fresh working folder with data/tenki and data/kako,
// and the meet world.
class meet_world_test : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    for (const char* d : {"data/tenki", "data/kako"}) std::filesystem::create_directories(d);
    meet_world_setup();
  }
};

// The whole high-school country for the track meets: 1,741 schools of 15 runners (slot i in
// school i / 15, grade 1 + (i % 15) / 5), school c in prefecture c % 47, prefecture p in region
// p % 11. Runner i's curve is slower by i x 1e-12 in A, so lower slots run faster; nobody is
// entered; condition 100, fatigue 0, tolerances 50, stability 50; no bests, records or top ten
// yet; default settings; the player at school 0; fair weather; 4月上旬 of year 2; fame files of
// both nationwide meets giving 100 .. 1 to places 1 .. 100.
#pragma once
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_meets/meet_world.h"

inline void koukou_meet_world_setup() {
  seed_rand(11);
  constant_tables_build();
  for (int c = 0; c < koukou_count; ++c) {
    koukou_team& t = koukou_school_table[c];
    set_field_text(t.name, format_text("高%04d", c));
    t.todoufuken = c % todoufuken_count;
    t.meisei = 0;
    for (koukou_track_record& r : t.track_records) r = koukou_track_record{59940, 0, 0, 0, {}, {}, 0};
  }
  for (int p = 0; p < todoufuken_count; ++p) todoufuken_table[p].tiku = p % tiku_count;
  for (area_rec* table : {todoufuken_table, tiku_table})
    for (int a = 0; a < (table == tiku_table ? tiku_count : todoufuken_count); ++a)
      for (area_track_record& r : table[a].track_records) r = area_track_record{59940, 0, 0, 0, {}, {}, {}, 0, {}};
  for (koukou_track_top10_record& t : koukou_rekidai_top10.track_top10) {
    std::memset(&t, 0, sizeof t);
    for (double& x : t.time) x = 59940;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    set_field_text(r.name, format_text("走%05d", i));
    r.koukou = i / 15;
    r.grade = 1 + (i % 15) / 5;
    r.base_power = 1.4e-6 + i * 1e-12;
    r.aptitude_distance = 0.152;
    r.condition = 100;
    r.fatigue = r.injury = 0;
    r.wind_tolerance = r.heat_tolerance = 50;
    r.stability = 50;
    r.limit_break = 0;
    r.entry_1500 = r.entry_5000 = r.entry_10000 = 0;
    r.meet_time = 0;
    r.meet_place = 0;
    r.best_5000 = r.best_10000 = 59940;
    r.best_1500 = koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, 1500), 1500);
    for (int g = 0; g < 3; ++g) {
      r.zentai1500_place[g] = r.zentai5000_place[g] = -1;
      r.zentai1500_time[g] = r.zentai5000_time[g] = 360001;
    }
  }
  for (int k = 0; k < 4; ++k) settei_bl[k] = 1;
  settei_senshunenpyou = 0;
  my_koukou = 0;
  option_slots[slot::kantoku_koukou] = 0;
  temperature_class = wind_class = 0;
  cur_year = 2;
  cur_month = 4;
  cur_day = 5;
  race_done = 0;
  entry_screen_active = 0;
  vacation_active = 0;
  game_mode = 55;
}

// The fame file of a nationwide meet (lines as given, each ended by a line feed).
inline void fame_file_write(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  replace_file(path, text.data(), text.size());
}

inline std::vector<std::string> fame_places_100() {
  std::vector<std::string> lines;
  for (int p = 0; p < 100; ++p) lines.push_back(std::to_string(100 - p));
  return lines;
}

// The window in test mode with the fonts, a fresh working folder with data/tenki, data/kako and
// data/meisei, and the meet world.
class koukou_meet_test : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    for (const char* d : {"data/tenki", "data/kako", "data/meisei"}) std::filesystem::create_directories(d);
    fame_file_write("data/meisei/zentai1500.txt", fame_places_100());
    fame_file_write("data/meisei/zentai5000.txt", fame_places_100());
    koukou_meet_world_setup();
  }
  // The tables go back to zero for the tests that follow (they read whatever is left there).
  void TearDown() override {
    std::memset(static_cast<void*>(koukou_runner_table), 0, sizeof(koukou_runner) * koukou_runner_count);
    std::memset(static_cast<void*>(koukou_school_table), 0, sizeof koukou_school_table);
    for (koukou_track_top10_record& t : koukou_rekidai_top10.track_top10) std::memset(&t, 0, sizeof t);
    vacation_active = race_done = entry_screen_active = 0;
    platform_test::TearDown();
  }
};

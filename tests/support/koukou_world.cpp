/*
 * Builds a fixed high-school relay field in the game's global tables for tests, with no random
 * draws. koukou_world_setup first empties the previous field, then names and qualifies the schools
 * and sets every record time to 360001 and every history place to -1. It then fills schools * 15
 * runners with values hashed from their index, sets the date, weather and option globals, and
 * places the entry. world_runners carries the field size from setup to koukou_world_clear, so
 * clear zeroes only the runners setup filled.
 */
#include "support/koukou_world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_state.h"
#include "core/record_books.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "shell/settings.h"

namespace {

// Hashes n into 0..9999 with a multiply and xor-shifts, then divides by 9999.0, so the result lies
// in [0, 1] and both ends can occur; the same n always gives the same value.
double spread(int n) {
  uint32_t x = static_cast<uint32_t>(n) * 2654435761u + 777u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return (x % 10000) / 9999.0;
}

// Gives 20..99: spread 0 gives 20, spread 1 gives 20 + 79 = 99.
int trait(int n) { return 20 + static_cast<int>(spread(n) * 79); }

// The runners of the world are the first 15 per school of the table.
int world_runners = 0;

}  // namespace

void koukou_world_setup(const race_desc& d, int schools) {
  // Runs before world_runners changes, so it zeroes the previous field's runners by the previous
  // size.
  koukou_world_clear();
  world_runners = schools * 15;
  // The runners beyond the world are in no school year, as in a fresh program, whatever an earlier
  // test of the program left there (a generated world's runners would join the field's schools).
  for (int i = world_runners; i < koukou_runner_count; ++i) koukou_runner_table[i].grade = 0;
  for (int c = 0; c < koukou_count; ++c) {
    koukou_team& t = koukou_school_table[c];
    std::snprintf(t.name, sizeof t.name, "S%04d", c);
    t.todoufuken = c % todoufuken_count;
    t.target_place = 7;
    // qualified is a member pointer; when it is set, schools below `schools` enter the field and
    // every other school is marked out.
    if (d.koukou->qualified) (t.*d.koukou->qualified) = c < schools ? 1 : 0;
    for (int k = 0; k < 4; ++k) {
      for (int e = 0; e < 100; ++e) {
        t.race_history[k].place[e] = -1;
        t.race_history[k].time[e] = 360001;
      }
      t.race_counts[k][2] = 98;
      t.best_total_time[k] = 360001;
      for (int s = 0; s < max_sections; ++s) t.section_records[k].time[s] = 360001;
    }
  }
  for (int p = 0; p < todoufuken_count; ++p) todoufuken_table[p].tiku = p % tiku_count;
  for (area_rec* table : {todoufuken_table, tiku_table}) {
    const int n = table == todoufuken_table ? todoufuken_count : tiku_count;
    for (int a = 0; a < n; ++a)
      for (int k = 0; k < 3; ++k) {
        table[a].best_total_time[k] = 360001;
        for (int s = 0; s < max_sections; ++s) table[a].section_records[k].time[s] = 360001;
      }
  }
  for (auto& b : koukou_rekidai_top10.section_top10)
    for (auto& row : b.time)
      for (int32_t& t : row) t = 360001;
  for (auto& m : koukou_rekidai_top10.team_record) m.time = 360001;

  for (int i = 0; i < world_runners; ++i) {
    koukou_runner& x = koukou_runner_table[i];
    x.id = i;
    x.koukou = i / 15;
    // Five runners per school year: runner 37 is in school 37 / 15 = 2, and 37 % 15 = 7 gives
    // grade 1 + 7 / 5 = 2.
    x.grade = 1 + (i % 15) / 5;
    std::snprintf(x.name, sizeof x.name, "K%05d", i);
    // base_power ranges from 1.35e-6 to 1.60e-6.
    x.base_power = (1.35 + 0.25 * spread(i)) * 1e-6;
    x.aptitude_distance = 0.150 + 0.012 * spread(i + 7000);
    // Each trait hashes a different offset of i, so one runner's traits differ from one another.
    x.uphill = trait(i + 1);
    x.downhill = trait(i + 2);
    x.solo = trait(i + 3);
    x.toughness = trait(i + 4);
    x.charisma = trait(i + 5);
    x.wind_tolerance = trait(i + 6);
    x.heat_tolerance = trait(i + 7);
    x.cold_tolerance = trait(i + 8);
    x.condition = 70 + static_cast<int>(spread(i + 9) * 30);
    x.fatigue = static_cast<int>(spread(i + 10) * 30);
    x.best_1500 = 240 + static_cast<int>(spread(i + 11) * 30);
    x.best_5000 = 860 + static_cast<int>(spread(i + 12) * 80);
    x.best_10000 = 1800 + static_cast<int>(spread(i + 13) * 150);
    for (int y = 0; y < 3; ++y) {
      x.ekidenkoukou_section[y] = x.ekidenima_section[y] = x.yosenkoukou_section[y] = x.tikutaikai_section[y] = -1;
      x.ekidenkoukou_section_place[y] = x.ekidenima_section_place[y] = -1;
    }
  }
  for (int i = 0; i < 4; ++i) settei_bl[i] = 1;
  muri_a_scaled = 0.8;
  muri_b_scaled = 1.4;
  temperature_class = 0;
  wind_class = 1;
  cur_year = 3;
  cur_month = 12;
  cur_day = 25;
  my_koukou = 0;
  vacation_active = 1;  // no screens
  race_done = 0;
  // When third years run last, the spring field is chosen before the entry is placed.
  if (d.koukou->third_years_last) koukou_spring_field_choose();
  koukou_entry_place(d);
}

void koukou_world_clear() {
  std::memset(koukou_runner_table, 0, sizeof(koukou_runner) * static_cast<size_t>(world_runners));
  std::memset(koukou_school_table, 0, sizeof koukou_school_table);
  world_runners = 0;
  vacation_active = 0;
  race_done = 0;
  std::fill(std::begin(race_done_todoufuken), std::end(race_done_todoufuken), 0);
  std::fill(std::begin(race_done_tiku), std::end(race_done_tiku), 0);
}

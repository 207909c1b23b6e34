/*
 * Builds deterministic relay fields and course files for the race tests. race_world_setup zeroes
 * the runner and university tables, gives every slot reserve values, then fills the first univs
 * universities with ten runners each whose abilities come from spread, an integer mix of the
 * runner number. The vacation helpers call it, set qualification and record tables, and write or
 * copy course files under the working folder, so each test needs its own working directory.
 */
#include "support/race_world.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/game_state.h"
#include "core/record_books.h"
#include "race/race_desc.h"
#include "race/ai_time_model.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "shell/settings.h"
#include "platform/platform.h"
#include "platform/test_mode.h"

namespace {

// A small deterministic spread of values: the n-th value of a fixed sequence in 0 .. 1.
double spread(int n) {
  // Multiply, xor-shift, multiply and xor-shift steps mix n; x % 10000 divided by 9999 keeps the
  // result in 0 .. 1 inclusive, the same for the same n on every run.
  uint32_t x = static_cast<uint32_t>(n) * 2654435761u + 12345u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return (x % 10000) / 9999.0;
}

// The truncating cast gives 20 .. 99: spread 0 gives 20, and only spread exactly 1 reaches 20 + 79
// = 99.
int trait(int n) { return 20 + static_cast<int>(spread(n) * 79); }

}  // namespace

void race_world_setup(int univs) {
  // The options as a fresh program has them: an earlier test of the program may have left the
  // compact last state or another option on.
  std::memset(option_slots, 0, sizeof option_slots);
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  std::memset(univ_table, 0, sizeof univ_table);
  // Every slot gets an owner and grade, in or out of the field: slot 85 is university 85 / 40 = 2,
  // grade 1 + 85 % 4 = 2, with no relay entry.
  for (int r = 0; r < univ_runner_count; ++r) {
    univ_runner& x = univ_runner_table[r];
    x.univ = r / 40;
    x.grade = 1 + r % 4;
    std::snprintf(x.name, sizeof x.name, "R%04d", r);
    for (int y = 0; y < 4; ++y) {
      x.ekiden01_section[y] = -1;
      x.ekiden01_section_place[y] = -1;
    }
    x.condition = 100;
    // Reserves: slower than every runner of the field, so no placement picks them.
    x.base_power = 2.0e-6;
    x.aptitude_distance = 0.17;
  }
  for (int u = 0; u < univ_count; ++u) {
    univ_team& t = univ_table[u];
    std::snprintf(t.name, sizeof t.name, "U%02d", u);
    t.qualified_ekiden01 = u < univs ? 1 : 0;
    t.target_place = 9;
    t.best_total_time[0] = 360001;
    for (int s = 0; s < max_sections; ++s) {
      t.section_records[0].time[s] = 59940;
      t.first_year_section_records[0].time[s] = 59940;
    }
    for (int c = 0; c < 3; ++c) t.race_counts[c][2] = 98;
    if (u >= univs) continue;
    for (int i = 0; i < 10; ++i) {
      // n = u x 10 + i numbers the field's runners 0, 1, 2 ..., and each ability reads spread at
      // its own offset from n.
      univ_runner& x = univ_runner_table[race_world_slot(u, i)];
      const int n = u * 10 + i;
      x.base_power = (1.2 + 0.2 * spread(n)) * 1e-6;
      x.aptitude_distance = 0.148 + 0.010 * spread(n + 5000);
      // Runner i runs section i in the year slot of his grade; for grade above 1 and n divisible
      // by 3 the slot before holds section (i + 1) % 10, so i = 9 gives 0.
      x.ekiden01_section[x.grade - 1] = i;
      if (x.grade > 1 && n % 3 == 0) x.ekiden01_section[x.grade - 2] = (i + 1) % 10;
      x.nebari = trait(n + 1);
      x.spurt = trait(n + 2);
      x.uphill = trait(n + 3);
      x.downhill = trait(n + 4);
      x.solo = trait(n + 5);
      x.toughness = trait(n + 6);
      x.charisma = trait(n + 7);
      x.wind_tolerance = trait(n + 8);
      x.heat_tolerance = trait(n + 9);
      x.cold_tolerance = trait(n + 10);
      x.condition = 70 + static_cast<int>(spread(n + 11) * 30);
      x.fatigue = static_cast<int>(spread(n + 12) * 40);
      x.best_5000 = 820 + static_cast<int>(spread(n + 13) * 60);
      x.best_10000 = 1700 + static_cast<int>(spread(n + 14) * 120);
      x.best_half = 3700 + static_cast<int>(spread(n + 15) * 300);
    }
  }
  for (int s = 0; s < max_sections; ++s)
    for (int r = 0; r < 10; ++r) kiroku_ekiden01_section_top10_time[s][r] = 59940;
  for (int s = 0; s < max_sections; ++s) kiroku_ekiden01_section_first_year_time[s] = 360001;
  kiroku_ekiden01_team_time = 360001;
  for (int i = 0; i < 4; ++i) settei_bl[i] = 1;
  muri_a_scaled = 0.8;
  muri_b_scaled = 1.4;
  temperature_class = 0;
  wind_class = 1;
  cur_year = 1;
  my_univ = 0;
  vacation_active = 1;  // no screens
  race_done = 0;
  instruction_tables_set_defaults();
}

void race_fame_write(const std::string& code) {
  namespace fs = std::filesystem;
  fs::create_directories("data/meisei");
  fs::create_directories("data/tenki");
  std::ofstream("data/meisei/" + code + ".txt") << "250\n190\n155\n130\n110\n92\n76\n60\n48\n40\n";
}

void race_world_clear() {
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  std::memset(univ_table, 0, sizeof univ_table);
  vacation_active = 0;
  race_done = 0;
  my_univ = 0;
}

void race_course_write(const std::string& code, int sections, int steps) {
  namespace fs = std::filesystem;
  fs::create_directories("data/kukansuu/" + code);
  fs::create_directories("data/hyoukousa/" + code);
  fs::create_directories("data/kako/" + code);
  std::ofstream("data/kukansuu/" + code + "/kukansuu.txt") << sections << "\n";
  race_fame_write(code);
  for (int s = 0; s < sections; ++s) {
    char path[96];
    std::snprintf(path, sizeof path, "data/hyoukousa/%s/%02d.txt", code.c_str(), s + 1);
    std::ofstream f(path);
    for (int k = 0; k < steps; ++k) {
      // (k / 20) % 3 - 1 cycles -1, 0, 1 every 20 steps: k = 45 gives 2 - 1 = 1, so 0.004. Section
      // indices 4 and 5, written as 05.txt and 06.txt, replace this with a constant climb and
      // descent.
      double g = 0.004 * ((k / 20) % 3 - 1);
      if (s == 4) g = 0.03;
      if (s == 5) g = -0.03;
      f << g << "\n";
    }
  }
}

void race_world_new_year_vacation() {
  test_script(script::idle(1000000));
  race_world_setup(25);
  for (int u = 0; u < univ_count; ++u) {
    univ_table[u].seed_ekiden01 = u >= 15 && u < 25 ? 1 : 0;
    univ_table[u].qualified_ekiden01 = u >= 5 && u < 25 ? 1 : 0;  // as the qualifier left it
  }
  race_course_write("ekiden01", 10, 210);
  option_slots[slot::last_compact] = 1;
  cur_month = 1;
  cur_day = 5;
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  current_screen = 999;
  game_mode = 55;
  seed_rand(5);
}

bool race_course_authored(const std::string& code) {
  namespace fs = std::filesystem;
  const fs::path authored = fs::path(PYD_SOURCE_DIR) / "assets/data";
  // Returns false before anything is created when the source tree lacks this course's
  // kukansuu.txt.
  if (!fs::exists(authored / "kukansuu" / code / "kukansuu.txt")) return false;
  const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const char* folder : {"kukansuu", "hyoukousa"}) {
    fs::create_directories(fs::path("data") / folder / code);
    fs::copy(authored / folder / code, fs::path("data") / folder / code, over);
  }
  fs::create_directories("data/meisei");
  fs::create_directories("data/tenki");
  fs::create_directories("data/kako/" + code);
  // std::filesystem::copy_file throws when the source file is missing.
  fs::copy_file(authored / "meisei" / (code + ".txt"), "data/meisei/" + code + ".txt",
                fs::copy_options::overwrite_existing);
  return true;
}

// Builds on the New Year state, so its course, seeds and ekiden01 records stay; record slots 1 and
// 2 and the ekiden10 and ekiden11 records are reset here.
void race_world_autumn_vacation() {
  race_world_new_year_vacation();
  for (int u = 0; u < univ_count; ++u) {
    univ_table[u].qualified_ekiden10 = u >= 15 && u < 25 ? 1 : 0;
    univ_table[u].seed_ekiden11 = u >= 15 && u < 23 ? 1 : 0;
    univ_table[u].qualified_ekiden11 = u >= 8 && u < 23 ? 1 : 0;  // as the qualifier left it
    for (int s = 0; s < max_sections; ++s) {
      for (int r = 0; r < 10; ++r) kiroku_ekiden10_section_top10_time[s][r] = kiroku_ekiden11_section_top10_time[s][r] = 59940;
      kiroku_ekiden10_section_first_year_time[s] = kiroku_ekiden11_section_first_year_time[s] = 360001;
      for (int slot : {1, 2}) {
        univ_table[u].section_records[slot].time[s] = 59940;
        univ_table[u].first_year_section_records[slot].time[s] = 59940;
      }
    }
    univ_table[u].best_total_time[1] = univ_table[u].best_total_time[2] = 360001;
  }
  kiroku_ekiden10_team_time = kiroku_ekiden11_team_time = 360001;
  // The results are ignored: without shipped autumn courses the tables are still set but no course
  // files appear.
  race_course_authored("ekiden10");
  race_course_authored("ekiden11");
  cur_month = 10;
}

void race_world_enter(const race_desc& d, int univs) {
  // d.qualified is a member pointer into univ_team, so one loop serves any relay.
  for (int u = 0; u < univ_count; ++u) univ_table[u].*d.qualified = u < univs ? 1 : 0;
  if (d.section == &univ_runner::ekiden01_section) return;  // race_world_setup entered them
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    // A field university's runner i % 40 enters section i % 40 only below d.sections: with 6
    // sections slot 43 enters section 3, slot 47 enters none (-1).
    const int entry = r.univ < univs && i % 40 < d.sections ? i % 40 : -1;
    for (int y = 0; y < 4; ++y) {
      // Both the New Year entry and the target relay's four year slots are cleared, so only the
      // current grade's slot holds an entry.
      r.ekiden01_section[y] = -1;
      (r.*d.section)[y] = -1;
    }
    (r.*d.section)[r.grade - 1] = entry;
  }
}

// Only ai_time_w1[0][27] and ai_time_w2[0] become 1; every other weight and first-layer bias is
// zeroed, and b2 is stored as ai_time_b2.
void race_world_uphill_predictor(double b2) {
  std::memset(ai_time_w1, 0, sizeof ai_time_w1);
  std::memset(ai_time_w2, 0, sizeof ai_time_w2);
  std::memset(ai_time_b1, 0, sizeof ai_time_b1);
  ai_time_w1[0][27] = 1.0;
  ai_time_w2[0] = 1.0;
  ai_time_b2 = b2;
}

// Whole school years of a generated world on vacation: every turn of the calendar, the school-year
// change of each 3月下旬 and the save of each 4月上旬, loaded back; after each year every runner
// record stands within its limits. One year runs here; tools/school_years.sh runs three
// (PYD_SCHOOL_YEARS=3) and reports the time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "season/graduate_file.h"
#include "season/season_turn.h"
#include "shell/save_files.h"
#include "school_year_fixture.h"

using namespace script;

namespace {

constexpr int turns_a_year = 36;

size_t digest(const void* p, size_t n) { return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n)); }

size_t tables_digest() {
  return digest(univ_runner_table, sizeof univ_runner_table) ^ digest(koukou_runner_table, sizeof koukou_runner_table) * 3 ^
         digest(univ_runner_koukou_career, sizeof univ_runner_koukou_career) * 5 ^ digest(univ_table, sizeof univ_table) * 7 ^
         digest(koukou_school_table, sizeof koukou_school_table) * 11 ^ static_cast<size_t>(serial_id_next) * 13;
}

template <size_t N>
bool name_ok(const char (&name)[N]) {
  const size_t len = cp932_strnlen(name, N);
  return len <= 12 && cp932_valid(std::string_view(name, len));
}

template <typename Runner>
bool abilities_ok(const Runner& r) {
  for (int32_t v : {r.recovery, r.stability, r.toughness, r.charisma, r.wind_tolerance, r.heat_tolerance,
                    r.cold_tolerance, r.uphill, r.downhill, r.solo})
    if (v < 1 || v > 99) return false;
  return r.condition >= 1 && r.condition <= 100 && r.fatigue >= 0 && r.fatigue <= 100 && (r.injury == 0 || r.injury == 1);
}

// Every record within its limits: the failures, at most a few of them.
std::vector<std::string> limits_broken() {
  std::vector<std::string> out;
  auto fail = [&out](const std::string& what) {
    if (out.size() < 10) out.push_back(what);
  };
  std::map<std::pair<int, int>, int> per_univ, per_koukou;
  std::set<int32_t> serials;
  for (int s = 0; s < univ_runner_count; ++s) {
    const univ_runner& r = univ_runner_table[s];
    const std::string at = "university slot " + std::to_string(s);
    if (r.grade < 1 || r.grade > 4 || r.univ < 0 || r.univ >= univ_count) fail(at + " grade/university");
    ++per_univ[{r.univ, r.grade}];
    if (!serials.insert(r.serial_id).second || r.serial_id < 0 || r.serial_id >= serial_id_next) fail(at + " serial id");
    if (!name_ok(r.name)) fail(at + " name");
    if (!abilities_ok(r) || r.nebari < 1 || r.nebari > 99 || r.spurt < 1 || r.spurt > 99) fail(at + " abilities");
    if (univ_runner_growth_pattern[s] < 0 || univ_runner_growth_pattern[s] > 19) fail(at + " growth pattern");
    const koukou_runner& c = univ_runner_koukou_career[s];
    if (c.koukou != -1 && (c.koukou < 0 || c.koukou >= koukou_count || c.id < 0 || c.id >= koukou_runner_count))
      fail(at + " career");
  }
  for (const auto& [key, n] : per_univ)
    if (n != 10) fail("university " + std::to_string(key.first) + " grade " + std::to_string(key.second));
  for (int i = 0; i < koukou_runner_count; ++i) {
    const koukou_runner& r = koukou_runner_table[i];
    const std::string at = "high-school runner " + std::to_string(i);
    if (r.grade < 1 || r.grade > 3 || r.koukou < 0 || r.koukou >= koukou_count) fail(at + " grade/school");
    ++per_koukou[{r.koukou, r.grade}];
    if (r.id != i) fail(at + " id");
    if (!name_ok(r.name)) fail(at + " name");
    if (!abilities_ok(r)) fail(at + " abilities");
  }
  for (const auto& [key, n] : per_koukou)
    if (n != 5) fail("high school " + std::to_string(key.first) + " grade " + std::to_string(key.second));
  if (per_univ.size() != 160 || per_koukou.size() != 3u * koukou_count) fail("schools without a grade");
  return out;
}

class SchoolYears : public school_year_world {};

TEST_F(SchoolYears, VacationYearsWithTheirChangesAndSaves) {
  const char* env = std::getenv("PYD_SCHOOL_YEARS");
  const int years = env ? std::max(1, std::atoi(env)) : 1;
  std::error_code ec;
  if (std::filesystem::space(".", ec).available < (uint64_t{4} << 30)) GTEST_SKIP() << "less than 4 GB free";
  world_make(21);
  settei_senshunenpyou = 0;  // the chronicles of the player's runners
  test_push(idle(1 << 30));
  const int32_t serial_start = serial_id_next;
  for (int year = 1; year <= years; ++year) {
    for (int turn = 1; turn <= turns_a_year; ++turn) {
      game_mode = 55;
      season_advance_turn();
      ASSERT_EQ(game_mode, 10) << "year " << year << " turn " << turn;
    }
    ASSERT_EQ(cur_year, year + 1);
    ASSERT_EQ(cur_month, 4);
    ASSERT_EQ(cur_day, 5);
    EXPECT_EQ(serial_id_next, serial_start + 400 * year);
    EXPECT_EQ(file_size(r_dat_path).value_or(0), uint64_t{29016000} * year);

    // The turn saved the game: it loads back whole.
    const size_t saved = tables_digest();
    univ_runner_table[0].grade = 9;
    koukou_runner_table[0].koukou = -5;
    serial_id_next = 0;
    save_load();
    ASSERT_EQ(save_load_failed, 0) << "year " << year;
    ASSERT_EQ(tables_digest(), saved) << "year " << year;

    std::vector<std::string> broken = limits_broken();
    EXPECT_TRUE(broken.empty()) << "year " << year << ": " << testing::PrintToString(broken);
  }
}

}  // namespace

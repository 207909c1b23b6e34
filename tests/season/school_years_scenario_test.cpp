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
#include "support/table_checks.h"

using namespace script;

namespace {

constexpr int turns_a_year = 36;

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

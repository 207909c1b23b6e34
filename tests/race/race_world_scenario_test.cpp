// The New Year relay on the authored course, run by a generated world's universities as the
// computer entries place them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_state.h"
#include "race/race_day.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "season/runner_turn.h"
#include "season/turn_calls.h"
#include "support/season_world.h"
#include "world/world.h"
#include "world/world_fixture.h"

namespace {

class AuthoredCourseRace : public platform_test {
 protected:
  scoped_work_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    test_script(script::idle(1000000));
    copy_shipped_data();
    std::string message;
    ASSERT_TRUE(name_lists_load(message)) << message;
    world_options o;
    o.my_univ = 3;
    ASSERT_FALSE(world_generate(2024, o));
  }
};

TEST_F(AuthoredCourseRace, TeamTotalsAndSectionTimesArePlausible) {
  vacation_active = 1;
  race_done = 0;
  entry_screen_active = 0;
  game_mode = 55;
  seed_rand(99);
  // The nine months of training from April to the New Year, with the turns' condition and fatigue.
  for (int turn = 0; turn < 27; ++turn) {
    univ_training_target_resets();
    univ_runners_training_turn();
    runners_condition_injury_fatigue();
  }
  univ_runners_theoretical_times();
  // The field as a qualifier leaves it: the ten seeds and ten more.
  for (int u = 0; u < univ_count; ++u) univ_table[u].qualified_ekiden01 = u < 20 ? 1 : 0;
  entry_ekiden01_screen();
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(kukansuu, 10);
  int field = 0;
  double fastest = 1e9, slowest = 0;
  for (int u = 0; u < univ_count; ++u) {
    if (univ_table[u].qualified_ekiden01 != 1) continue;
    ++field;
    const double hours = univ_table[u].race_total_time / 3600.0;
    fastest = std::min(fastest, hours);
    slowest = std::max(slowest, hours);
  }
  EXPECT_EQ(field, 20);
  // A first season's runners: their curve times alone average about 68 minutes a section, so the
  // field finishes between about 11.5 and 12.5 hours.
  EXPECT_GT(fastest, 10.5);
  EXPECT_LT(slowest, 12.75);
  // The day's influences, packs and orders add a few percent to each team's curve times.
  for (int u = 0; u < univ_count; ++u) {
    if (univ_table[u].qualified_ekiden01 != 1) continue;
    double raw = 0;
    for (int i = 0; i < univ_runner_count; ++i)
      if (eikyou_table[i].section >= 0 && eikyou_table[i].school == u) raw += eikyou_table[i].raw_time;
    EXPECT_GT(univ_table[u].race_total_time, raw * 0.98) << u;
    EXPECT_LT(univ_table[u].race_total_time, raw * 1.08) << u;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    const eikyou_record& e = eikyou_table[i];
    if (e.section < 0) continue;
    // Against the runner's own curve time: a few percent either way on the flat sections, about
    // a fifth more on the climb of 5区.
    EXPECT_GT(e.run_time, e.raw_time * 0.9) << i;
    EXPECT_LT(e.run_time, e.raw_time * 1.25) << i;
    // About 3 minutes a kilometre give or take a minute (a little more for a weak runner whom
    // the AI way puts on the climb).
    const double per_km = e.run_time / kukan_len[e.section] * 10.0;
    EXPECT_GT(per_km, 150.0) << i;
    EXPECT_LT(per_km, 250.0) << i;
  }
}

}  // namespace

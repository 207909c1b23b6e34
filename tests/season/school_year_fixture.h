// A generated world in a copy of the shipped run tree, ready for the school-year change: the
// settings at their defaults, the player at a university and a high school, the vacation running
// (no page waits), and 5000 m bests for the high-school seniors (the meets that would set them
// are not in the game yet), the player's seniors the fastest of all.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/formulas.h"
#include "core/game_state.h"
#include "season/season_state.h"
#include "shell/name_lists.h"
#include "shell/settings.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "world/world.h"
#include "world/world_fixture.h"

class school_year_world : public platform_test {
 protected:
  static constexpr int my_u = 39;  // the least famous university of the shipped values
  static constexpr int my_k = 100;

  std::unique_ptr<temp_dir> tree;

  void world_make(uint32_t seed) {
    tree = std::make_unique<temp_dir>();
    copy_shipped_data();
    for (const char* d : {"save", "settei"}) std::filesystem::create_directories(d);
    for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
    std::memset(option_slots, 0, sizeof option_slots);  // an earlier test may have changed one
    constant_tables_build();
    aptitude_distance_table_build();
    season_world_fonts();
    std::string message;
    ASSERT_TRUE(name_lists_load(message)) << message;
    world_options o;
    o.my_univ = my_u;
    o.my_koukou = my_k;
    auto failure = world_generate(seed, o);
    ASSERT_FALSE(failure) << failure->message;
    for (koukou_runner& r : koukou_runner_table)
      if (r.grade == 3)
        r.best_5000 = r.koukou == my_k ? 800 + r.id % 7 : koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, 5000), 5000);
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
    current_screen = 999;
    test_reset();  // the generation's progress lines
  }
  void TearDown() override { tree.reset(); }
};

// The small steps of a new world that need no run tree.
#include "world/world.h"

#include <gtest/gtest.h>

#include <array>

#include "core/game_state.h"
#include "platform/platform.h"

namespace {

// The first turn's weather: temperature 0 below 10, 2 from 80 (of a draw 0-99), else 1; wind
// 0/1/2/3/4 below 10/70/85/97/100. The shares over many new games show every threshold, so a
// threshold moved by a few points fails.
TEST(NewGameCalendar, FirstWeatherKeepsItsThresholds) {
  seed_rand(2026);
  constexpr int games = 40000;
  std::array<int, 5> temperature{}, wind{};
  for (int i = 0; i < games; ++i) {
    new_game_calendar_start();
    ASSERT_GE(temperature_class, 0);
    ASSERT_LE(temperature_class, 4);
    ASSERT_GE(wind_class, 0);
    ASSERT_LE(wind_class, 4);
    ++temperature[temperature_class];
    ++wind[wind_class];
  }
  const double temperature_share[5] = {10, 70, 20, 0, 0};
  const double wind_share[5] = {10, 60, 15, 12, 3};
  for (int c = 0; c < 5; ++c) {
    if (temperature_share[c] == 0)
      EXPECT_EQ(temperature[c], 0) << c;
    else
      EXPECT_NEAR(100.0 * temperature[c] / games, temperature_share[c], 0.8) << "temperature " << c;
    EXPECT_NEAR(100.0 * wind[c] / games, wind_share[c], 0.8) << "wind " << c;
  }
  EXPECT_EQ(cur_year, 1);
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);
}

}  // namespace

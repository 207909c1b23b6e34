/*
 * Tests the season calendar. Each call to season_next_turn_and_tenki moves the shared date globals
 * one third of a month along days 5, 15 and 25, and rolls that turn's temperature and wind
 * classes. tenki_log_append writes the date and classes as one fixed-size record to a log that
 * tenki_log_find searches. The text helpers turn dates and class numbers into labels. Every test
 * sets the date again before each advance, because the call overwrites it.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "support/platform_fixture.h"
#include "support/work_dir.h"

namespace {
// Writes the three globals that season_next_turn_and_tenki both reads and replaces.
void set_date(int y, int m, int d) {
  cur_year = y;
  cur_month = m;
  cur_day = d;
}
}  // namespace

TEST(DateAdvance, ThirdsMonthsAndYears) {
  // Day 25 rolls to day 5 of the next month, and the year changes only after December: 3/12/25
  // becomes 4/1/5, but 4/3/25 stays in year 4.
  const struct {
    int y, m, d, ny, nm, nd;
  } cases[] = {
      {1, 4, 5, 1, 4, 15},   {1, 4, 25, 1, 5, 5},  {3, 12, 25, 4, 1, 5},
      {4, 1, 25, 4, 2, 5},   {4, 3, 25, 4, 4, 5},  {7, 3, 15, 7, 3, 25},
  };
  for (const auto& c : cases) {
    set_date(c.y, c.m, c.d);
    season_next_turn_and_tenki();
    EXPECT_EQ(cur_year, c.ny) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(cur_month, c.nm) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(cur_day, c.nd) << c.y << "/" << c.m << "/" << c.d;
  }
}

// Every month's weather keeps to its bands: the share of each temperature class (in percent) and
// of each wind class over many rolls, on the month's 中旬 (8月上旬 for August, whose later
// thirds are calm resort dates).
TEST(WeatherRoll, ClassSharesFollowTheMonth) {
  // Rows are months 1 to 12 and columns are temperature classes 0 to 4, in percent; each row sums
  // to 100. A zero means the class must never appear in 20000 rolls.
  const int expected[12][5] = {
      {60, 10, 0, 0, 30}, {70, 20, 0, 0, 10}, {45, 50, 0, 0, 5}, {10, 70, 20, 0, 0},
      {3, 67, 30, 0, 0},  {0, 30, 60, 10, 0}, {0, 10, 60, 30, 0}, {0, 10, 60, 30, 0},
      {0, 30, 60, 10, 0}, {0, 70, 25, 5, 0},  {30, 65, 5, 0, 0},  {80, 10, 0, 0, 10},
  };
  // Wind shares do not depend on the month, so they are counted over all 240000 rolls.
  const int wind_expected[5] = {10, 60, 15, 12, 3};
  seed_rand(12345);
  constexpr int rolls = 20000;
  std::array<int, 5> wind{};
  for (int m = 1; m <= 12; ++m) {
    std::array<int, 5> seen{};
    for (int i = 0; i < rolls; ++i) {
      // Advancing from m/5 lands on m/15. August starts from 7/25, so its roll happens on 8/5.
      if (m == 8)
        set_date(1, 7, 25);
      else
        set_date(1, m, 5);
      season_next_turn_and_tenki();
      ASSERT_GE(temperature_class, 0);
      ASSERT_LE(temperature_class, 4);
      ++seen[temperature_class];
      ++wind[wind_class];
    }
    for (int c = 0; c < 5; ++c) {
      if (expected[m - 1][c] == 0)
        EXPECT_EQ(seen[c], 0) << "month " << m << " class " << c;
      else
        EXPECT_NEAR(100.0 * seen[c] / rolls, expected[m - 1][c], 1.5) << "month " << m << " class " << c;
    }
  }
  for (int c = 0; c < 5; ++c) EXPECT_NEAR(100.0 * wind[c] / (12 * rolls), wind_expected[c], 0.5) << "wind " << c;
}

TEST(WeatherRoll, CoolResortDatesAreCalmAndStillDrawTwice) {
  const struct {
    int m, d;  // date left
  } cases[] = {{8, 5}, {8, 15}, {8, 25}};  // reaching 8/15, 8/25 and 9/5
  for (const auto& c : cases) {
    for (int seed = 0; seed < 50; ++seed) {
      seed_rand(seed);
      set_date(2, c.m, c.d);
      season_next_turn_and_tenki();
      EXPECT_EQ(temperature_class, 0);
      EXPECT_EQ(wind_class, 0);
      // Reseeding and making two throwaway draws must reach this same value. That shows a calm
      // turn still takes two draws, so later rolls stay aligned with non-calm turns.
      const int after = get_rand(1000000);
      seed_rand(seed);
      get_rand(99);
      get_rand(99);
      EXPECT_EQ(get_rand(1000000), after) << "two draws are made";
    }
  }
  // 9月中旬 is no resort date: in 200 rolls some weather is not calm.
  seed_rand(7);
  bool any_weather = false;
  for (int i = 0; i < 200; ++i) {
    // 9/5 advances to 9/15.
    set_date(2, 9, 5);
    season_next_turn_and_tenki();
    any_weather |= temperature_class != 0 || wind_class != 0;
  }
  EXPECT_TRUE(any_weather);
}

TEST(WeatherLog, AppendsTwentyBytesAndFindsADate) {
  scoped_work_dir dir({"data/tenki"});
  const struct {
    int y, m, d, t, w;
  } turns[] = {{3, 12, 25, 4, 3}, {4, 1, 5, 0, 1}, {4, 1, 15, 1, 4}};
  for (const auto& t : turns) {
    set_date(t.y, t.m, t.d);
    temperature_class = t.t;
    wind_class = t.w;
    tenki_log_append();
  }
  ASSERT_TRUE(wait_for_all_files());
  // Three records of five int32 fields (year, month, day, temperature, wind) give 3 x 20 = 60
  // bytes, in native byte order.
  EXPECT_EQ(file_size(tenki_log_path), 60u);
  const std::string bytes = read_bytes(tenki_log_path);
  const int32_t first[5] = {3, 12, 25, 4, 3};
  EXPECT_EQ(bytes.substr(0, 20), std::string(reinterpret_cast<const char*>(first), 20));

  tenki_record r{};
  // The search matches on year, month and day; 4/1/25 was never appended, so it is not found.
  ASSERT_TRUE(tenki_log_find(4, 1, 15, &r));
  EXPECT_EQ(r.temperature_class, 1);
  EXPECT_EQ(r.wind_class, 4);
  EXPECT_FALSE(tenki_log_find(4, 1, 25, &r));
}

TEST(WeatherLog, MissingLogOrFolderIsSkipped) {
  scoped_work_dir dir;  // no data/tenki
  set_date(1, 4, 5);
  tenki_log_append();
  EXPECT_FALSE(wait_for_all_files());  // reported by the writer, the turn goes on
  ASSERT_TRUE(writer_failure());
  EXPECT_EQ(writer_failure()->path, tenki_log_path);
  EXPECT_EQ(writer_failure()->reason, "No such file or directory");
  writer_give_up();
  tenki_record r{};
  EXPECT_FALSE(tenki_log_find(1, 4, 5, &r));
  // A torn last record is never taken for a whole one.
  std::filesystem::create_directories("data/tenki");
  const int32_t rec[5] = {1, 4, 5, 2, 2};
  // One whole record plus 12 bytes of 0x01. Read as a record, the tail would give year, month and
  // day 0x01010101, so finding it would mean the torn tail was taken for a whole record.
  write_bytes(tenki_log_path, std::string(reinterpret_cast<const char*>(rec), 20) + std::string(12, '\x01'));
  EXPECT_TRUE(tenki_log_find(1, 4, 5, &r));
  EXPECT_FALSE(tenki_log_find(0x01010101, 0x01010101, 0x01010101, &r));
}

TEST(WeatherNames, OutOfRangeShowsTheFirstClass) {
  EXPECT_EQ(turn_date_text(3, 12, 25), "3年12月下旬");
  EXPECT_EQ(turn_date_text(1, 4, 5), "1年4月上旬");
  EXPECT_STREQ(temperature_text(4), "極寒");
  // Class 7 is out of range and, like wind -1, falls back to the class 0 label.
  EXPECT_STREQ(temperature_text(7), "適温");
  EXPECT_STREQ(wind_text(-1), "無風");
  EXPECT_STREQ(wind_text(3), "強風");
}

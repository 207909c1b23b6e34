#include <gtest/gtest.h>

#include <array>

#include "core/inkare_standings.h"

namespace {

using slots_t = std::array<int32_t, option_slot_count>;

// Ten universities per division: u in division u / 10 + 1, placed u % 10 + 1.
slots_t standard_season() {
  slots_t s{};
  for (int u = 0; u < univ_count; ++u) {
    s[slot::inkare_division + u] = u / 10 + 1;
    s[slot::inkare_place + u] = u % 10 + 1;
    s[slot::inkare_points + u] = 50 - u % 10;
  }
  return s;
}

}  // namespace

TEST(InkareSeasonEnd, MovesUpAndDownByPlace) {
  slots_t s = standard_season();
  inkare_season_end(s);
  const struct {
    int univ;
    int new_division;
  } cases[] = {
      {0, 1},   // 1部 1st stays
      {1, 1},   // 1部 2nd stays
      {2, 1},   // 1部 3rd stays
      {8, 2},   // 1部 9th goes down
      {9, 2},   // 1部 10th goes down
      {11, 1},  // 2部 2nd goes up
      {12, 2},  // 2部 3rd stays
      {17, 2},  // 2部 8th stays
      {29, 4},  // 3部 10th goes down
      {30, 3},  // 4部 1st goes up
      {38, 4},  // 4部 9th stays
      {39, 4},  // 4部 10th stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s[slot::inkare_division + c.univ], c.new_division) << "university " << c.univ;
  }
  for (int d = 1; d <= 4; ++d) {
    int count = 0;
    for (int u = 0; u < univ_count; ++u) count += s[slot::inkare_division + u] == d;
    EXPECT_EQ(count, 10) << "division " << d;
  }
}

TEST(InkareSeasonEnd, KeepsTheClosedSeasonAndClearsTheCurrent) {
  slots_t s = standard_season();
  s[slot::inkare_seasons + 100 * 3 + 25] = 4;
  inkare_season_end(s);
  EXPECT_EQ(s[slot::inkare_last_division + 25], 3);
  EXPECT_EQ(s[slot::inkare_last_place + 25], 6);
  EXPECT_EQ(s[slot::inkare_last_points + 25], 45);
  EXPECT_EQ(s[slot::inkare_seasons + 100 * 3 + 25], 5);
  EXPECT_EQ(s[slot::inkare_seasons + 100 * 1 + 0], 1);
  EXPECT_EQ(s[slot::inkare_seasons + 100 * 4 + 39], 1);
  for (int u = 0; u < univ_count; ++u) {
    EXPECT_EQ(s[slot::inkare_place + u], 0);
    EXPECT_EQ(s[slot::inkare_points + u], 0);
  }
}

TEST(InkareSeasonEnd, OnlyTheLowerIndexOfTiedWinnersGainsATitle) {
  slots_t s = standard_season();
  s[slot::inkare_place + 4] = 1;  // 1部: universities 0 and 4 both placed 1st
  inkare_season_end(s);
  EXPECT_EQ(s[slot::inkare_titles + 0], 1);
  EXPECT_EQ(s[slot::inkare_titles + 4], 0);
  EXPECT_EQ(s[slot::inkare_titles + 10], 0);  // 2部 winner: no title
}

TEST(InkareSeasonEnd, BestSeasonPrefersHigherDivisionThenPlace) {
  const struct {
    int32_t stored;
    int division;
    int place;
    int32_t expected;
  } cases[] = {
      {0, 3, 7, 30007},          // first season
      {20005, 1, 9, 10009},      // better division, even with a worse place
      {20005, 2, 3, 20003},      // same division, smaller place
      {20005, 2, 5, 20005},      // equal
      {20005, 2, 8, 20005},      // same division, worse place
      {20005, 3, 1, 20005},      // worse division
  };
  for (const auto& c : cases) {
    slots_t s = standard_season();
    int u = (c.division - 1) * 10 + 3;
    s[slot::inkare_place + u] = c.place;
    s[slot::inkare_best + u] = c.stored;
    inkare_season_end(s);
    EXPECT_EQ(s[slot::inkare_best + u], c.expected) << c.stored << " " << c.division << " " << c.place;
  }
}

TEST(InkareSeasonEnd, UniversityWithoutDivisionTouchesNoOtherSlot) {
  slots_t s = standard_season();
  s[slot::inkare_division + 7] = 0;  // an old save not set up yet
  s[slot::inkare_division + 8] = 9;  // out of range
  slots_t before = s;
  inkare_season_end(s);
  for (int u : {7, 8}) {
    EXPECT_EQ(s[slot::inkare_division + u], 0);
    EXPECT_EQ(s[slot::inkare_best + u], 0);
  }
  EXPECT_EQ(s[slot::inkare_last_division + 8], 9);
  for (int i = slot::inkare_titles; i < option_slot_count; ++i) {
    if (i >= slot::inkare_best && i < slot::inkare_best + univ_count) continue;
    if (i >= slot::inkare_titles && i < slot::inkare_titles + univ_count) continue;
    EXPECT_EQ(s[i], before[i]) << "slot " << i;
  }
}

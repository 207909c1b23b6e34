// The computer placement of the high-school relays' entry steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/formulas.h"
#include "core/game_state.h"
#include "race/koukou_relay.h"
#include "support/koukou_world.h"

namespace {

class KoukouEntryPlace : public ::testing::Test {
 protected:
  void TearDown() override { koukou_world_clear(); }

  // The section of each of school c's 15 runners in the race's field.
  static std::vector<int> sections_of(const race_desc& d, int c) {
    std::vector<int> v;
    for (int i = c * 15; i < c * 15 + 15; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      v.push_back((r.*d.koukou->section)[r.grade - 1]);
    }
    return v;
  }
  static int count(const std::vector<int>& v, int s) { return static_cast<int>(std::count(v.begin(), v.end(), s)); }
};

TEST_F(KoukouEntryPlace, SevenPerSchoolBySectionTable) {
  const race_desc& d = yosenkoukou_desc();
  koukou_world_setup(d, 4);  // places by koukou_entry_place
  for (int c = 0; c < 4; ++c) {
    const std::vector<int> s = sections_of(d, c);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(count(s, k), 1) << "school " << c << " section " << k;
    EXPECT_EQ(count(s, -1), 8);
    // Section 1 holds the school's fastest at 9000 m.
    int fastest = -1;
    for (int i = c * 15; i < c * 15 + 15; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      if (fastest < 0 || raw_time(r.base_power, r.aptitude_distance, 9000) <
                             raw_time(koukou_runner_table[fastest].base_power, koukou_runner_table[fastest].aptitude_distance, 9000))
        fastest = i;
    }
    EXPECT_EQ(s[fastest - c * 15], 0);
  }
}

// Which runner each pass places where. School 0's runners i run B = 0.170 + 0.001 i (A = 0), so
// at every distance i ranks by index, except runner 10 (A = 1e-5, B = 0.1): 1710 s at 9000 m,
// behind all (at most 0.184 x 9000 = 1656 s), but 390 s at 3000 m, ahead of all (at least 510 s).
// Qualifier: 9000 m gives 0, 1, 2 the 1区, 3区, 4区; 3000 m gives runner 10 the 2区; 5000 m gives
// 3 the 7区 and 4 the 6区; 3000 m gives 5 the 5区. Spring relay (third years, 10-14, last):
// 8000 m gives 0, 1, 2, 3 the 2区, 4区, 3区, 1区; 5200 m gives 4 the 5区 and 5 the 6区.
TEST_F(KoukouEntryPlace, EachPassPlacesItsRunnersInItsSections) {
  const struct {
    const race_desc& d;
    int sections[15];  // 0-based, by runner
  } cases[] = {
      {yosenkoukou_desc(), {0, 2, 3, 6, 5, 4, -1, -1, -1, -1, 1, -1, -1, -1, -1}},
      {ekidenima_desc(), {1, 3, 2, 0, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    koukou_world_setup(c.d, 2);
    for (int i = 0; i < 15; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      r.injury = 0;
      r.base_power = i == 10 ? 1e-5 : 0.0;
      r.aptitude_distance = i == 10 ? 0.1 : 0.170 + 0.001 * i;
    }
    ASSERT_TRUE(koukou_entry_place(c.d));
    EXPECT_EQ(sections_of(c.d, 0), std::vector<int>(c.sections, c.sections + 15)) << c.d.code;
  }
}

TEST_F(KoukouEntryPlace, InjuredRunnersOnlyWhenTheSchoolLacksOthers) {
  const race_desc& d = ekidenkoukou_desc();
  koukou_world_setup(d, 2);
  // School 0: nine injured, so six healthy runners and the injured one of lowest index run.
  for (int i = 0; i < 9; ++i) koukou_runner_table[i].injury = 1;
  ASSERT_TRUE(koukou_entry_place(d));
  const std::vector<int> s = sections_of(d, 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(count(s, k), 1) << k;
  for (int i = 9; i < 15; ++i) EXPECT_GE(s[i], 0) << "healthy runner " << i;
  EXPECT_GE(s[0], 0) << "the first injured runner fills the seventh place";
  for (int i = 1; i < 9; ++i) EXPECT_EQ(s[i], -1) << i;
  // A school outside the national field enters nobody.
  koukou_school_table[1].qualified_ekidenkoukou = 0;
  ASSERT_TRUE(koukou_entry_place(d));
  EXPECT_EQ(count(sections_of(d, 1), -1), 15);
}

TEST_F(KoukouEntryPlace, PrefectureWinnerHoldsItsQualifierRunnersBack) {
  const race_desc& q = yosenkoukou_desc();
  koukou_world_setup(q, 3);
  const race_desc& d = tikutaikai_desc();
  for (int c = 0; c < 3; ++c) koukou_school_table[c].qualified_tikutaikai = 1;
  koukou_school_table[0].qualified_ekidenkoukou = 1;  // won its prefecture
  koukou_school_table[1].qualified_ekidenkoukou = 0;
  koukou_school_table[2].qualified_ekidenkoukou = 1;
  // School 2 has only seven runners left besides its qualifier runners, three of them injured.
  int injured = 0;
  for (int i = 30; i < 45 && injured < 3; ++i)
    if (koukou_runner_table[i].yosenkoukou_section[koukou_runner_table[i].grade - 1] == -1) {
      koukou_runner_table[i].injury = 1;
      ++injured;
    }
  ASSERT_TRUE(koukou_entry_place(d));
  const std::vector<int> ran0 = sections_of(q, 0), s0 = sections_of(d, 0);
  for (int i = 0; i < 15; ++i)
    if (ran0[i] >= 0) {
      EXPECT_EQ(s0[i], -1) << "qualifier runner " << i << " held back";
    }
  for (int k = 0; k < 7; ++k) EXPECT_EQ(count(s0, k), 1);
  // Without the national place the school ranks all its runners: its regional team is its qualifier team.
  EXPECT_EQ(sections_of(d, 1) == sections_of(q, 1), true);
  // Five healthy others first, then held-back and injured runners in runner-index order.
  const std::vector<int> ran2 = sections_of(q, 2), s2 = sections_of(d, 2);
  int held_or_injured_entered = 0;
  for (int i = 0; i < 15; ++i) {
    const bool healthy_other = ran2[i] == -1 && koukou_runner_table[30 + i].injury == 0;
    if (healthy_other) {
      EXPECT_GE(s2[i], 0) << i;
    }
    if (!healthy_other && s2[i] >= 0) ++held_or_injured_entered;
  }
  EXPECT_EQ(held_or_injured_entered, 2);
  int first_two = 0;  // they are the two of lowest index among the sentinel runners
  for (int i = 0; i < 15 && first_two < 2; ++i) {
    const bool healthy_other = ran2[i] == -1 && koukou_runner_table[30 + i].injury == 0;
    if (healthy_other) continue;
    EXPECT_GE(s2[i], 0) << i;
    ++first_two;
  }
}

TEST_F(KoukouEntryPlace, SpringRelayTakesNoThirdYears) {
  const race_desc& d = ekidenima_desc();
  koukou_world_setup(d, 3);
  for (int c = 0; c < 3; ++c) {
    const std::vector<int> s = sections_of(d, c);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(count(s, k), 1) << k;
    EXPECT_EQ(count(s, 6), 0);
    for (int i = 0; i < 15; ++i)
      if (koukou_runner_table[c * 15 + i].grade == 3) {
        EXPECT_EQ(s[i], -1) << i;
      }
  }
}

}  // namespace

// The computer's entry rules of the university races and the player's confirm rules, on small
// hand-made squads (the rest of the runner table is empty).
#include "univ_meets/univ_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/ai_time_model.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "shell/settings.h"
#include "support/race_world.h"

namespace {

class UnivEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(univ_runner_table, 0, sizeof univ_runner_table);
    std::memset(univ_table, 0, sizeof univ_table);
    for (univ_runner& r : univ_runner_table) r.univ = -1;
    my_univ = 0;
    cur_year = 3;
    cur_month = 7;
    cur_day = 5;
  }
  // Runner n of university u (slot u x 40 + n): grade 1-4 by n, faster with a lower n.
  univ_runner& runner(int u, int n) {
    univ_runner& r = univ_runner_table[u * 40 + n];
    r.univ = u;
    r.grade = 1 + n % 4;
    r.base_power = 1e-7;
    r.aptitude_distance = 0.15 + 0.001 * n;
    r.nebari = 50;
    r.spurt = 50;
    return r;
  }
  void squad(int u, int n) {
    for (int i = 0; i < n; ++i) runner(u, i);
  }
  static int value(int u, int n, entry_race race) { return entry_value(univ_runner_table[u * 40 + n], race); }
  // Universities 1-3 in the New Year relay with twelve runners each, and a predictor that
  // favours the slow: the AI way runs a squad's ten slowest, the fixed order its ten fastest.
  void new_year_squads() {
    race_world_uphill_predictor(0.1);
    for (int u = 1; u <= 3; ++u) {
      squad(u, 12);
      univ_table[u].qualified_ekiden01 = 1;
      for (int n = 0; n < 12; ++n) runner(u, n).uphill = 10 * (11 - n);
    }
  }
};

TEST_F(UnivEntries, MeetsByDateFatigueAndLeastRecentDistance) {
  struct meet_case {
    entry_race race;
    int month, day, fatigue, target;
    bool entered;
  };
  const meet_case cases[] = {
      {entry_race::track5000, 9, 5, 48, 0, true},       // 避暑地5000m allows 48
      {entry_race::track10000, 8, 25, 48, 0, false},    // 避暑地10000m only 47
      {entry_race::track10000, 8, 25, 47, 0, true},
      {entry_race::half, 8, 15, 47, 0, false},          // 避暑地ハーフ 46
      {entry_race::track5000, 5, 5, 15, 1500, true},    // 対校戦: the training target
      {entry_race::track5000, 5, 5, 15, 1565, false},
      {entry_race::track10000, 7, 15, 16, 0, false},    // 記録会 15
      {entry_race::track10000, 10, 25, 15, 0, true},
  };
  for (const meet_case& c : cases) {
    SetUp();
    cur_month = c.month;
    cur_day = c.day;
    runner(1, 0).fatigue = c.fatigue;
    runner(1, 0).training_target = c.target;
    univ_computer_entries(c.race);
    EXPECT_EQ(entry_is_entered(univ_runner_table[40], c.race), c.entered) << c.month << "/" << c.day << " fatigue " << c.fatigue;
  }
  // Latest 5000 m and half on the same day, the 10000 m later: both open meets take him.
  SetUp();
  univ_runner& r = runner(1, 0);
  r.recent_5000_date[0] = r.recent_half_date[0] = 2;
  r.recent_10000_date[0] = 3;
  univ_computer_entries(entry_race::track5000);
  cur_day = 25;
  univ_computer_entries(entry_race::half);
  EXPECT_EQ(r.entry_5000, 1);
  EXPECT_EQ(r.entry_half, 1);
  // An injured runner enters no meet; every entry of a computer school costs 1, unchecked.
  SetUp();
  squad(1, 5);
  runner(1, 5).injury = 1;
  univ_table[1].funds = 3;
  univ_table[0].funds = 3;
  squad(0, 5);
  univ_computer_entries(entry_race::track10000);
  EXPECT_EQ(univ_table[1].funds, -2);
  EXPECT_EQ(univ_table[0].funds, 3) << "the player pays when he confirms";
  EXPECT_EQ(value(1, 5, entry_race::track10000), 0);
}

TEST_F(UnivEntries, QualifiersAndStudentHalf) {
  squad(1, 15);
  runner(1, 0).injury = 1;
  runner(1, 1).injury = 1;
  squad(2, 14);
  univ_table[2].seed_ekiden01 = 1;
  // Equal model times: the lower slot first.
  runner(1, 14).aptitude_distance = runner(1, 13).aptitude_distance;
  univ_computer_entries(entry_race::yosen01);
  EXPECT_EQ(univ_table[1].entered_yosen01, 1);
  EXPECT_EQ(univ_table[2].entered_yosen01, 0);
  int entered = 0;
  for (int n = 0; n < 15; ++n) entered += value(1, n, entry_race::yosen01) == 0;
  EXPECT_EQ(entered, 12);
  EXPECT_EQ(value(1, 0, entry_race::yosen01), -1) << "the two injured are not needed";
  EXPECT_EQ(value(1, 1, entry_race::yosen01), -1);
  EXPECT_EQ(value(1, 13, entry_race::yosen01), 0);
  EXPECT_EQ(value(1, 14, entry_race::yosen01), -1) << "a tie goes to the lower slot";
  for (int n = 0; n < 14; ++n) EXPECT_EQ(value(2, n, entry_race::yosen01), -1);

  // Twelve runners of whom two are injured: all twelve run, the injured last.
  SetUp();
  squad(1, 12);
  runner(1, 0).injury = 1;
  runner(1, 1).injury = 1;
  univ_computer_entries(entry_race::yosen11);
  for (int n = 0; n < 12; ++n) EXPECT_EQ(value(1, n, entry_race::yosen11), n < 2 || n >= 10 ? -1 : 0) << n;

  // The student half: grades 1-3, not injured, fatigue up to 24, at most 30.
  SetUp();
  squad(1, 40);
  runner(1, 0).fatigue = 25;
  runner(1, 1).injury = 1;
  univ_table[1].funds = 10;
  univ_computer_entries(entry_race::half03);
  entered = 0;
  for (int n = 0; n < 40; ++n) {
    entered += value(1, n, entry_race::half03) == 0;
    if (n % 4 == 3) {
      EXPECT_EQ(value(1, n, entry_race::half03), -1) << "4th-year " << n;
    }
  }
  EXPECT_EQ(entered, 28) << "30 places, 28 fit runners of grades 1-3";
  EXPECT_EQ(univ_table[1].funds, 10 - 28);
}

TEST_F(UnivEntries, RelaysFixedOrders) {
  // November relay with seven runners: 7区, 8区 by the long model time, then 3区, 2区, 1区, 4区,
  // 5区; 6区 stays empty.
  squad(1, 7);
  univ_table[1].qualified_ekiden11 = 1;
  univ_computer_entries(entry_race::ekiden11);
  const int expected11[7] = {6, 7, 2, 1, 0, 3, 4};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(value(1, n, entry_race::ekiden11), expected11[n]) << n;

  // October relay: 3区, 6区, 1区, 2区, 4区, 5区; an unqualified school enters nobody.
  SetUp();
  squad(1, 8);
  squad(2, 8);
  univ_table[1].qualified_ekiden10 = 1;
  univ_computer_entries(entry_race::ekiden10);
  const int expected10[8] = {2, 5, 0, 1, 3, 4, -1, -1};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(value(1, n, entry_race::ekiden10), expected10[n]) << n;
    EXPECT_EQ(value(2, n, entry_race::ekiden10), -1);
  }

  // New Year relay: the best climber among the ten fastest takes 5区; an 11th-fastest climber
  // does not.
  SetUp();
  squad(1, 12);
  univ_table[1].qualified_ekiden01 = 1;
  runner(1, 10).uphill = 99;
  runner(1, 6).uphill = 80;
  runner(1, 3).downhill = 90;
  univ_computer_entries(entry_race::ekiden01);
  EXPECT_EQ(value(1, 6, entry_race::ekiden01), 4);
  EXPECT_EQ(value(1, 3, entry_race::ekiden01), 5);
  EXPECT_EQ(value(1, 10, entry_race::ekiden01), -1) << "the 11th-fastest climber does not run";
  EXPECT_EQ(value(1, 9, entry_race::ekiden01), 9);
}

TEST_F(UnivEntries, NewYearAiDrawByRate) {
  new_year_squads();
  struct rate_case {
    int rate;
    std::vector<int> chosen;
  };
  for (const rate_case& c : {rate_case{0, {}}, rate_case{100, {1, 2, 3}}}) {
    settei_ai_kakuritu = c.rate;
    univ_computer_entries(entry_race::ekiden01);
    std::vector<int> seen;
    ASSERT_TRUE(ekiden01_ai_placement([&](int chosen, int u, int settled) {
      if (settled < 0) {
        EXPECT_EQ(chosen, static_cast<int>(seen.size()) + 1);
        seen.push_back(u);
      }
      return true;
    }));
    EXPECT_EQ(seen, c.chosen);
    // The AI runs the ten best-predicted (the slowest by the model time), the fixed order the ten
    // fastest.
    const bool ai = c.rate == 100;
    for (int u = 1; u <= 3; ++u) {
      EXPECT_EQ(value(u, 0, entry_race::ekiden01) >= 0, !ai) << u;
      EXPECT_EQ(value(u, 11, entry_race::ekiden01) >= 0, ai) << u;
    }
  }
  ai_time_model_load_weights();
  settei_ai_kakuritu = 20;
}

// The draw is strictly below the rate. Seeded with 15, the generator's first draws of 0-99 are 32,
// 29, 40 and 73: one for every university in order, qualified or not, so university 0 (not in
// the relay) takes 32 and the qualified 1, 2 and 3 take 29, 40 and 73. At a rate of 40 only
// university 1 (29 < 40) is placed again; university 2's 40 is not below 40. At 41 university 2
// is placed again too; university 3 (73) at neither.
TEST_F(UnivEntries, NewYearAiDrawStrictlyBelowTheRate) {
  new_year_squads();
  seed_rand(15);
  for (int draw : {32, 29, 40, 73}) ASSERT_EQ(get_rand(99), draw);
  struct rate_case {
    int rate;
    std::vector<int> chosen;
  };
  for (const rate_case& c : {rate_case{40, {1}}, rate_case{41, {1, 2}}}) {
    settei_ai_kakuritu = c.rate;
    univ_computer_entries(entry_race::ekiden01);
    seed_rand(15);
    std::vector<int> seen;
    ASSERT_TRUE(ekiden01_ai_placement([&](int, int u, int settled) {
      if (settled < 0) seen.push_back(u);
      return true;
    }));
    EXPECT_EQ(seen, c.chosen) << c.rate;
    // Placed again, a university runs its ten slowest (the predictor's best); else its ten fastest.
    for (int u = 1; u <= 3; ++u) {
      const bool ai = std::find(c.chosen.begin(), c.chosen.end(), u) != c.chosen.end();
      EXPECT_EQ(value(u, 0, entry_race::ekiden01) >= 0, !ai) << c.rate << " " << u;
      EXPECT_EQ(value(u, 11, entry_race::ekiden01) >= 0, ai) << c.rate << " " << u;
    }
  }
  ai_time_model_load_weights();
  settei_ai_kakuritu = 20;
}

TEST_F(UnivEntries, ConfirmRules) {
  squad(0, 14);
  univ_table[0].seed_ekiden01 = 0;
  auto enter = [&](entry_race race, int n, int value) {
    for (int i = 0; i < 14; ++i) entry_value_set(univ_runner_table[i], race, i < n ? value : (race == entry_race::track5000 ? 0 : -1));
  };
  for (int n : {11, 13}) {
    enter(entry_race::yosen01, n, 0);
    const entry_confirm_result c = entry_confirm(entry_race::yosen01);
    EXPECT_FALSE(c.ok);
    ASSERT_EQ(c.page.size(), 3u);
    EXPECT_EQ(c.page[1].text, "現在" + std::to_string(n) + "名の選手が選択されています");
  }
  enter(entry_race::yosen01, 12, 0);
  EXPECT_TRUE(entry_confirm(entry_race::yosen01).ok);

  univ_table[0].funds = 5;
  enter(entry_race::track5000, 6, 1);
  entry_confirm_result c = entry_confirm(entry_race::track5000);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.page[1].text, "資金残高5に対して6人(1人1万円)の登録です。");
  EXPECT_EQ(univ_table[0].funds, 5);
  enter(entry_race::track5000, 0, 1);
  EXPECT_TRUE(entry_confirm(entry_race::track5000).ok);
  EXPECT_EQ(univ_table[0].funds, 5) << "nobody entered costs nothing";
  enter(entry_race::track5000, 5, 1);
  EXPECT_TRUE(entry_confirm(entry_race::track5000).ok);
  EXPECT_EQ(univ_table[0].funds, 0);

  // The relay reports its first section without exactly one runner (a course of six sections).
  kukansuu = 6;
  for (int i = 0; i < 14; ++i) univ_runner_table[i].ekiden10_section[univ_runner_table[i].grade - 1] = -1;
  const int sections[6] = {0, 1, 1, 3, 4, 5};  // 3区 empty, 2区 doubled
  for (int i = 0; i < 6; ++i) entry_value_set(univ_runner_table[i], entry_race::ekiden10, sections[i]);
  c = entry_confirm(entry_race::ekiden10);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.page[0].text, "2区の選手が現在2名選択されています");
  entry_value_set(univ_runner_table[2], entry_race::ekiden10, 2);
  EXPECT_TRUE(entry_confirm(entry_race::ekiden10).ok);

  // The sections are the loaded course's, not the relay's usual six: with seven the six placed
  // leave 7区 empty; with four the runners of 5区 and 6区 are beyond the course and 1区-4区 hold
  // one each; a course without sections confirms at once.
  kukansuu = 7;
  c = entry_confirm(entry_race::ekiden10);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.page[0].text, "7区の選手が現在0名選択されています");
  for (int n : {4, 0}) {
    kukansuu = n;
    EXPECT_TRUE(entry_confirm(entry_race::ekiden10).ok) << n;
  }
  kukansuu = 4;
  entry_value_set(univ_runner_table[5], entry_race::ekiden10, 3);
  c = entry_confirm(entry_race::ekiden10);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.page[0].text, "4区の選手が現在2名選択されています");
  EXPECT_EQ(entry_course_sections(entry_race::yosen01), 0) << "only the relays run through sections";
  kukansuu = 0;
}

TEST_F(UnivEntries, ClearingTouchesOnlyTheSchoolYear) {
  univ_runner& r = runner(1, 2);  // 3rd-year
  for (int32_t& s : r.yosen01_section) s = 7;
  univ_computer_entries(entry_race::yosen01);
  EXPECT_EQ(r.yosen01_section[0], 7);
  EXPECT_EQ(r.yosen01_section[1], 7);
  EXPECT_EQ(r.yosen01_section[3], 7);
}

}  // namespace

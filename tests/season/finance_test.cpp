// The year-end accounting of the universities and the finance screen's money operations, on
// hand-set universities and the real facility catalogue.
#include "season/finance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "world/facilities.h"

namespace {

// University 0 is the player's (SetUp sets my_univ to it), and 1 stands for any computer
// university.
constexpr int player = 0, computer = 1;

// Each SetUp zeroes every university, names the player 青葉 and the others 白峰, and marks every relay
// place -1 (not run). It also clears the options and notices and puts the game in year 5.
// Case-table tests call it again for each case.
class YearEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    shisetsu_catalogue_build();
    for (int u = 0; u < univ_count; ++u) {
      univ_team& t = univ_table[u];
      std::memset(&t, 0, sizeof t);
      set_field_text(t.name, u == player ? "青葉" : "白峰");
      for (auto& h : t.race_history)
        for (int32_t& p : h.place) p = -1;
    }
    std::memset(option_slots, 0, sizeof option_slots);
    my_univ = player;
    vacation_active = 0;
    cur_year = 5;
    notices.clear();
  }
  // The statement of one university, with its notices.
  year_end_statement account(int u) { return finance_account_univ(u, notices); }
  std::vector<year_end_notice> notices;
};

// Relay indices of univ_team.race_history / race_counts.
constexpr int ekiden01 = 0, ekiden10 = 1, ekiden11 = 2;

// Place is 0-based at the last 正月駅伝, and -1 means the university did not run. Not running pays 1/5
// and 1/3 of the yearly amounts, so 1000 gives 200 and 333. A win pays 2x and 10x, 2nd-3rd pay 1x
// and 3x, 4th-5th pay 1x and 2x, and 6th-10th pay 1x and 1.5x truncated (1001 gives 1501). Lower
// places pay 1x.
TEST_F(YearEnd, SubsidyAndSupportFollowTheLastNewYearPlace) {
  const struct {
    int place, board_yearly, alumni_yearly;
    int64_t board, alumni;
  } cases[] = {
      {-1, 1000, 1000, 200, 333}, {0, 1000, 1000, 2000, 10000}, {1, 1000, 1000, 1000, 3000},
      {2, 1000, 1000, 1000, 3000}, {3, 1000, 1000, 1000, 2000}, {4, 1000, 1000, 1000, 2000},
      {5, 1000, 1001, 1000, 1501}, {9, 1000, 1001, 1000, 1501}, {10, 1000, 1000, 1000, 1000},
      {39, 7, 9, 7, 9},
  };
  for (const auto& c : cases) {
    SetUp();
    univ_team& t = univ_table[computer];
    t.board_yearly = c.board_yearly;
    t.alumni_yearly = c.alumni_yearly;
    t.board_allowance = 5;
    t.funds = 100;
    t.race_history[ekiden01].place[0] = c.place;
    const year_end_statement s = account(computer);
    EXPECT_EQ(s.board_subsidy, c.board) << c.place;
    EXPECT_EQ(s.alumni_support, c.alumni) << c.place;
    EXPECT_EQ(s.balance_before, 100);
    EXPECT_EQ(t.funds, 100 + c.board + c.alumni) << c.place;
    EXPECT_EQ(t.board_allowance, 5 + c.board_yearly) << "the allowances grow by the yearly amounts";
    EXPECT_EQ(t.alumni_allowance, c.alumni_yearly);
  }
}

// A streak of k seasons means places[0..k-1] were won in all three relays and places[k] of the
// 11月駅伝 is 3, so wins before that gap do not count. Each season of the streak pays 100000, and the
// notice is made for the player and a computer alike.
TEST_F(YearEnd, TripleCrownsPayForEveryConsecutiveSeason) {
  const struct {
    int seasons_won;  // newest seasons won in all three relays; the next one lost the 11月駅伝
    int64_t bonus;
    const char* line2;
  } cases[] = {
      {0, 0, nullptr},
      {1, 100000, "三冠達成でビッグなスポンサーが付いてビッグなボーナスが入りました！！"},
      {3, 300000, "3年連続三冠でさらにビッグなスポンサーが付いてビッグなボーナスが入りました！！"},
  };
  for (const auto& c : cases) {
    for (int u : {player, computer}) {  // the crown is announced for every university
      SetUp();
      univ_team& t = univ_table[u];
      for (int k = 0; k < 10; ++k)  // older crowns before the gap count no more
        for (int r : {ekiden01, ekiden10, ekiden11}) t.race_history[r].place[k] = 0;
      t.race_history[ekiden11].place[c.seasons_won] = 3;
      const year_end_statement s = account(u);
      EXPECT_EQ(triple_crown_count(u), c.seasons_won);
      EXPECT_EQ(s.other_support, c.bonus) << c.seasons_won;
      ASSERT_EQ(notices.size(), c.line2 ? 1u : 0u);
      if (c.line2) {
        EXPECT_EQ(notices[0].line1, field_text(t.name) + "が");
        EXPECT_EQ(notices[0].line2, c.line2);
      }
    }
  }
}

// Donations need this season's result. A first 正月駅伝 entry pays 10000, and a first win there adds
// another 10000. A first 11月駅伝 entry or a first 10月駅伝 win pays 3000, while a first 10月駅伝 entry
// pays nothing. A second win, an old win with a loss now, or a past entry with no run now pays
// nothing. Computers get the money without notices.
TEST_F(YearEnd, FirstEntriesAndFirstWinsDonate) {
  const struct {
    const char* name;
    int relay, wins, entries, place;
    int64_t amount;
    std::vector<std::string> lines;
  } cases[] = {
      {"first 正月駅伝 won at the first entry", ekiden01, 1, 1, 0, 20000,
       {"青葉が正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！", "青葉が正月駅伝初優勝でOBも地域もそりゃ大騒ぎさ！！"}},
      {"first 正月駅伝, 5th", ekiden01, 0, 1, 4, 10000, {"青葉が正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！"}},
      {"first 11月駅伝, lost", ekiden11, 0, 1, 7, 3000, {"青葉が11月駅伝初出場でOBと地域が少しざわついています。"}},
      {"first 10月駅伝 entry pays nothing", ekiden10, 0, 1, 2, 0, {}},
      {"first 10月駅伝 win", ekiden10, 1, 4, 0, 3000, {"青葉が10月駅伝初優勝でOBも地域も少しざわついています。"}},
      {"second 11月駅伝 win", ekiden11, 2, 5, 0, 0, {}},
      {"one win long ago, lost this year", ekiden11, 1, 5, 1, 0, {}},
      {"entered once before, did not run now", ekiden01, 0, 1, -1, 0, {}},
  };
  for (const auto& c : cases) {
    for (int u : {player, computer}) {
      SetUp();
      univ_team& t = univ_table[u];
      t.race_counts[c.relay][0] = c.wins;
      t.race_counts[c.relay][1] = c.entries;
      t.race_history[c.relay].place[0] = c.place;
      const year_end_statement s = account(u);
      EXPECT_EQ(s.other_support, c.amount) << c.name;
      if (u == computer) {
        EXPECT_TRUE(notices.empty()) << c.name << ": only the player hears of it";
        continue;
      }
      ASSERT_EQ(notices.size(), c.lines.size()) << c.name;
      for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(notices[i].line1, c.lines[i]) << c.name;
        EXPECT_EQ(notices[i].line2, "多額の寄付金が集まりました！！");
      }
    }
  }
}

// Upkeep sums the owned facilities: 450 for rc_dorm and 1000 for scout. The player's expired scout
// is charged but not renewed, and the salary adds to lifetime earnings, 300 + 700 = 1000.
TEST_F(YearEnd, UpkeepSalaryAndLifetimeEarnings) {
  univ_team& t = univ_table[player];
  t.funds = 50000;
  t.salary = 700;
  shisetsu_table[shisetsu::rc_dorm].owned[player] = 1;
  shisetsu_table[shisetsu::rc_dorm].acquired_year[player] = 4;
  shisetsu_table[shisetsu::scout].owned[player] = 1;
  shisetsu_table[shisetsu::scout].acquired_year[player] = 4;  // expires now
  option_slots[slot::lifetime_earnings] = 300;
  const year_end_statement s = account(player);
  EXPECT_EQ(s.upkeep_paid, 450 + 1000);
  EXPECT_EQ(s.salary_paid, 700);
  EXPECT_EQ(t.funds, 50000 - 1450 - 700) << "the player renews nothing";
  EXPECT_EQ(option_slots[slot::lifetime_earnings], 1000);

  // The player's expired facility goes; the other stays.
  finance_release_expired();
  EXPECT_EQ(shisetsu_table[shisetsu::scout].owned[player], 0);
  EXPECT_EQ(shisetsu_table[shisetsu::rc_dorm].owned[player], 1);
  EXPECT_EQ(facility_years_left(player, shisetsu::rc_dorm), 39);

  // Lifetime earnings are clamped to 2146483647 above and -2147473647 below. 2146483000 + 647
  // lands exactly on the cap, and + 646 one under it. Starts at INT32_MAX or INT32_MIN are pulled
  // inside the bounds, and INT32_MIN + 5000 is still under the floor.
  const struct {
    int32_t lifetime, salary, expected;
  } bounds[] = {
      {2146483000, 1000, 2146483647},   {2146483000, 647, 2146483647}, {2146483000, 646, 2146483646},
      {-2147473000, -5000, -2147473647}, {INT32_MAX, 1, 2146483647},  {INT32_MIN, -1, -2147473647},
      {INT32_MIN, 5000, -2147473647},
  };
  for (const auto& b : bounds) {
    option_slots[slot::lifetime_earnings] = b.lifetime;
    t.salary = b.salary;
    account(player);
    EXPECT_EQ(option_slots[slot::lifetime_earnings], b.expected) << b.lifetime << " + " << b.salary;
  }
  // A computer university's salary is paid but counts nowhere else.
  option_slots[slot::lifetime_earnings] = 5;
  univ_table[computer].salary = 700;
  account(computer);
  EXPECT_EQ(option_slots[slot::lifetime_earnings], 5);
  EXPECT_EQ(univ_table[computer].funds, -700);
}

// Allowances are poured into negative funds first. If the result is still strictly below -100000,
// a computer university is reset to 10000 with a notice: -150000 + 40000 = -110000 is rescued, but
// -140000 + 40000 = -100000 is not. Non-negative funds keep the allowances, and the player is
// rescued only on vacation.
TEST_F(YearEnd, ComputerUniversitiesRenewAndAreRescued) {
  const struct {
    const char* name;
    int u;
    bool vacation;
    int32_t funds, board_allowance, alumni_allowance;
    int32_t expected, board_left;
    bool rescued;
  } cases[] = {
      {"-150,000 with 40,000 allowances", computer, false, -150000, 30000, 10000, 10000, 0, true},
      {"-90,000 with 40,000 allowances", computer, false, -90000, 30000, 10000, -50000, 0, false},
      {"exactly -100,000 after the allowances", computer, false, -140000, 30000, 10000, -100000, 0, false},
      {"not negative: allowances kept", computer, false, 0, 30000, 10000, 0, 30000, false},
      {"the player is never rescued", player, false, -150000, 30000, 10000, -150000, 30000, false},
      {"the player on vacation is", player, true, -150000, 30000, 10000, 10000, 0, true},
  };
  for (const auto& c : cases) {
    SetUp();
    vacation_active = c.vacation;
    univ_team& t = univ_table[c.u];
    t.funds = c.funds;
    t.board_allowance = c.board_allowance;
    t.alumni_allowance = c.alumni_allowance;
    account(c.u);
    EXPECT_EQ(t.funds, c.expected) << c.name;
    EXPECT_EQ(t.board_allowance, c.board_left) << c.name;
    ASSERT_EQ(notices.size(), c.rescued ? 1u : 0u) << c.name;
    if (c.rescued) {
      EXPECT_EQ(notices[0].line1, field_text(t.name) + "は長距離部門の財政状況があまりにひどいので、");
      EXPECT_EQ(notices[0].line2, "パーティーを頻繁に開き、キックバックしたお金で補填したようです。");
    }
  }

  // Renewal: an expired facility is bought again, whatever the balance; one with a year left
  // is not.
  SetUp();
  // The lodge, bought 30 years ago, has no year left and is bought again for year 5; the course
  // has one year left and keeps year -14. The balance ends at 7200, still positive, so the
  // allowance is not touched.
  univ_team& t = univ_table[computer];
  t.funds = 20000;
  t.board_allowance = 1;
  shisetsu_record& lodge = shisetsu_table[shisetsu::camp_lodge];
  shisetsu_record& course = shisetsu_table[shisetsu::cross_country];
  lodge.owned[computer] = course.owned[computer] = 1;
  lodge.acquired_year[computer] = 5 - 30;   // 0 years left
  course.acquired_year[computer] = 5 - 19;  // 1 year left
  account(computer);
  EXPECT_EQ(lodge.acquired_year[computer], 5);
  EXPECT_EQ(course.acquired_year[computer], -14);
  EXPECT_EQ(t.funds, 20000 - 1800 - 1000 - 10000);
  EXPECT_EQ(t.board_allowance, 1) << "the balance stayed positive";
}

// The statement reports subsidy and support in 64 bits, 2 x 2e9 and 10 x 2e9 exactly, while funds
// and the board allowance saturate at 2e9. Below, -2e9 minus a 1000000 salary stays at -2e9, and
// moving my_univ to the computer keeps the rescue off.
TEST_F(YearEnd, SumsAreTakenWideAndClamped) {
  univ_team& t = univ_table[computer];
  t.funds = 1999999000;
  t.board_yearly = 2000000000;
  t.alumni_yearly = 2000000000;
  t.race_history[ekiden01].place[0] = 0;  // 2 x and 10 x the yearly amounts
  const year_end_statement s = account(computer);
  EXPECT_EQ(s.board_subsidy, 4000000000LL);
  EXPECT_EQ(s.alumni_support, 20000000000LL);
  EXPECT_EQ(t.funds, 2000000000);
  EXPECT_EQ(t.board_allowance, 2000000000);

  t.funds = -2000000000;
  t.board_yearly = t.alumni_yearly = 0;
  t.board_allowance = t.alumni_allowance = 0;
  t.salary = 1000000;
  vacation_active = 0;
  my_univ = computer;  // no rescue for the player
  account(computer);
  EXPECT_EQ(t.funds, -2000000000);
}

// The luxury dorm costs 300000. Funds of 300000 buy it, set its year to 5 and empty the funds,
// while 299999 changes nothing. Negative funds fail even at price 0, and indices 12 and -1 name no
// facility.
TEST_F(YearEnd, PurchasesCheckTheBalanceAndKeepTheGroupsExclusive) {
  univ_team& t = univ_table[player];
  t.funds = 300000;
  EXPECT_EQ(facility_buy(player, shisetsu::luxury_dorm), purchase_result::bought);
  EXPECT_EQ(t.funds, 0);
  EXPECT_EQ(shisetsu_table[shisetsu::luxury_dorm].acquired_year[player], 5);
  EXPECT_EQ(facility_buy(player, shisetsu::luxury_dorm), purchase_result::owned_already);

  SetUp();
  t.funds = 299999;
  EXPECT_EQ(facility_buy(player, shisetsu::luxury_dorm), purchase_result::short_of_funds);
  EXPECT_EQ(t.funds, 299999);
  EXPECT_EQ(shisetsu_table[shisetsu::luxury_dorm].owned[player], 0);
  t.funds = -1;
  EXPECT_EQ(facility_buy(player, shisetsu::scholarship), purchase_result::short_of_funds) << "even at price 0";
  EXPECT_EQ(facility_buy(player, 12), purchase_result::no_such_facility);
  EXPECT_EQ(facility_buy(player, -1), purchase_result::no_such_facility);

  const struct {
    int owned, bought;
    std::vector<int> left;
  } groups[] = {
      {shisetsu::eco_dorm, shisetsu::rc_dorm, {shisetsu::rc_dorm}},
      {shisetsu::luxury_dorm, shisetsu::eco_dorm, {shisetsu::eco_dorm}},
      {shisetsu::sports_admission, shisetsu::allowance, {shisetsu::allowance}},
      {shisetsu::allowance, shisetsu::scholarship, {shisetsu::scholarship}},
      {shisetsu::eco_dorm, shisetsu::scholarship, {shisetsu::eco_dorm, shisetsu::scholarship}},
      {shisetsu::scout, shisetsu::trainer, {shisetsu::trainer, shisetsu::scout}},
      {shisetsu::wooden_dorm, shisetsu::camp_lodge, {shisetsu::wooden_dorm, shisetsu::camp_lodge}},
  };
  // Buying a dorm drops any other dorm, and sports_admission, allowance and scholarship exclude
  // one another. A dorm and scholarship, scout and trainer, and wooden_dorm and camp_lodge
  // coexist. Only the buyer's holdings change.
  for (const auto& g : groups) {
    SetUp();
    t.funds = 100000;
    univ_table[computer].funds = 100000;
    shisetsu_table[g.owned].owned[player] = 1;
    shisetsu_table[g.owned].owned[computer] = 1;
    ASSERT_EQ(facility_buy(player, g.bought), purchase_result::bought);
    for (int k = 0; k < shisetsu::used; ++k) {
      const bool expected = std::find(g.left.begin(), g.left.end(), k) != g.left.end();
      EXPECT_EQ(univ_owns(player, k), expected) << g.owned << " then " << g.bought << ": " << k;
    }
    EXPECT_TRUE(univ_owns(computer, g.owned)) << "another university keeps its own";
  }

  // A release pays nothing back and keeps the year; buying again restarts the years.
  SetUp();
  t.funds = 777;
  shisetsu_table[shisetsu::trainer].owned[player] = 1;
  shisetsu_table[shisetsu::trainer].acquired_year[player] = 3;
  // Release refunds nothing and leaves acquired_year as it was; the rebuy sets it to the current
  // year, so the trainer shows one year left.
  facility_release(player, shisetsu::trainer);
  EXPECT_FALSE(univ_owns(player, shisetsu::trainer));
  EXPECT_EQ(shisetsu_table[shisetsu::trainer].acquired_year[player], 3);
  EXPECT_EQ(t.funds, 777);
  ASSERT_EQ(facility_buy(player, shisetsu::trainer), purchase_result::bought);
  EXPECT_EQ(facility_years_left(player, shisetsu::trainer), 1);
}

// A beg must be between 1 and the allowance, so 0 and 501 fail on 500. It moves the amount from
// that source's allowance to funds and adds it to that source's total only.
TEST_F(YearEnd, BeggingUsesUpTheAllowanceAndCapsTheTotals) {
  univ_team& t = univ_table[player];
  t.funds = 100;
  t.board_allowance = 500;
  t.alumni_allowance = 40;
  EXPECT_FALSE(finance_beg(beg_source::board, 0));
  EXPECT_FALSE(finance_beg(beg_source::board, 501));
  EXPECT_TRUE(finance_beg(beg_source::board, 500));
  EXPECT_EQ(t.funds, 600);
  EXPECT_EQ(finance_allowance(beg_source::board), 0);
  EXPECT_EQ(option_slots[slot::board_begged_total], 500);
  EXPECT_TRUE(finance_beg(beg_source::alumni, 15));
  EXPECT_EQ(t.alumni_allowance, 25);
  EXPECT_EQ(option_slots[slot::alumni_begged_total], 15);
  EXPECT_EQ(option_slots[slot::board_begged_total], 500);

  // Near the limits: the total stops at 2e9, the balance too.
  t.funds = 1999999990;
  t.board_allowance = 2000000000;
  option_slots[slot::board_begged_total] = 1999999999;
  EXPECT_TRUE(finance_beg(beg_source::board, 2000000000));
  EXPECT_EQ(option_slots[slot::board_begged_total], 2000000000);
  EXPECT_EQ(t.funds, 2000000000);
  EXPECT_EQ(t.board_allowance, 0);
}

}  // namespace

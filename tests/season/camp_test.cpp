// The summer camp's rules: the days, the set-up, the checks of the player's camp, the entry
// toggles, and the sort of the runner list it shows.
#include "season/camp.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "screens/screen_state.h"
#include "season/univ_runner_list.h"
#include "shell/settings.h"
#include "world/facilities.h"

namespace {

// The player's university; SetUp gives each university 40 consecutive slots, so its runners are
// slots 80 to 119.
constexpr int player = 2;

// Case-table tests call SetUp() again for each case, since gtest runs it only once per test and
// the camp code changes entries and days.
class Camp : public ::testing::Test {
 protected:
  void SetUp() override {
    shisetsu_catalogue_build();
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.univ = i / 40;  // 40 runners a university
      r.camp_entry = 0;
      r.injury = 0;
      // Grades cycle 1 to 4 by slot, so slots 3, 7, 11, ... of each university are fourth-years,
      // as the sort test expects.
      r.grade = 1 + i % 4;
    }
    for (univ_team& t : univ_table) t.camp_days = 0;
    std::memset(option_slots, 0, sizeof option_slots);
    my_univ = player;
    vacation_active = 0;
    entry_sort_column = 0;
    entry_show_recent = 0;
    entry_list_40 = 0;
    entry_list_page = 0;
  }
  // Enters count consecutive slots from first, whatever university those slots belong to.
  static void send(int first, int count) {
    for (int i = first; i < first + count; ++i) univ_runner_table[i].camp_entry = 1;
  }
};

// Only university 5 owns the lodge and gets 40 days; university 6 and the out-of-range -1 both get
// 30.
TEST_F(Camp, TheLodgeGivesFortyDays) {
  shisetsu_table[shisetsu::camp_lodge].owned[5] = 1;
  EXPECT_EQ(camp_max_days(5), 40);
  EXPECT_EQ(camp_max_days(6), 30);
  EXPECT_EQ(camp_max_days(-1), 30);
}

// The player's university keeps the 12 passed in, with the checked runner unentered, only when
// neither vacation nor the kantoku_univ option is on. Otherwise it is set up like a computer
// university, with 30 days and its runners entered. Lodge owner 7 gets 40 days and the rest 30.
TEST_F(Camp, SetUpSendsEveryoneButThePlayersChoice) {
  const struct {
    const char* name;
    bool vacation, kantoku;
    int player_days, player_entry;
  } cases[] = {
      {"the player chooses", false, false, 12, 0},
      {"vacation", true, false, 30, 1},
      {"the player does not manage his university", false, true, 30, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    shisetsu_table[shisetsu::camp_lodge].owned[7] = 1;
    vacation_active = c.vacation;
    option_slots[slot::kantoku_univ] = c.kantoku;
    camp_setup(12);
    EXPECT_EQ(univ_table[player].camp_days, c.player_days) << c.name;
    EXPECT_EQ(univ_table[7].camp_days, 40) << c.name;
    EXPECT_EQ(univ_table[8].camp_days, 30) << c.name;
    EXPECT_EQ(univ_runner_table[player * 40 + 3].camp_entry, c.player_entry) << c.name;
    EXPECT_EQ(univ_runner_table[0].camp_entry, 1) << c.name;
    EXPECT_EQ(univ_runner_table[univ_runner_count - 1].camp_entry, 1) << c.name;
  }
}

// Cost is runners times days, checked against funds: 12 x 30 = 360 passes with 360 and fails with
// 359, and 40 x 40 fails with 1599. A zero factor costs 0 and passes even at -5; 1 x 1 does not.
TEST_F(Camp, ThePlayersCampMustBeAffordableAndFreeOfInjuries) {
  const struct {
    const char* name;
    int runners, days, funds;
    bool injured;
    camp_check expected;
  } cases[] = {
      {"12 x 30 with 360", 12, 30, 360, false, camp_check::ok},
      {"12 x 30 with 359", 12, 30, 359, false, camp_check::short_of_funds},
      {"an injured runner sent", 12, 30, 100000, true, camp_check::injured},
      {"nobody, in debt", 0, 30, -5, false, camp_check::ok},
      {"0 days, in debt", 12, 0, -5, false, camp_check::ok},
      {"1 x 1, in debt", 1, 1, -5, false, camp_check::short_of_funds},
      {"40 x 40 with 1,599", 40, 40, 1599, false, camp_check::short_of_funds},
  };
  for (const auto& c : cases) {
    SetUp();
    send(player * 40, c.runners);
    send(0, 40);  // another university's campers cost the player nothing
    // Runner 5 is an entered camper of university 0; its injury must not count against the player.
    univ_runner_table[5].injury = 1;
    if (c.injured) univ_runner_table[player * 40 + 1].injury = 1;
    univ_table[player].camp_days = c.days;
    univ_table[player].funds = c.funds;
    EXPECT_EQ(camp_cost(player), int64_t{c.runners} * c.days) << c.name;
    EXPECT_EQ(camp_check_player(), c.expected) << c.name;
  }
  // An injured runner left at home is no obstacle.
  SetUp();
  univ_runner_table[player * 40 + 1].injury = 1;
  univ_table[player].funds = 0;
  EXPECT_EQ(camp_check_player(), camp_check::ok);
}

// Steps of 1 and 2 both flip the entry, and -1 is ignored. camp_entries_set enters all 40 runners
// of one university and leaves the next one alone.
TEST_F(Camp, EntriesToggleAndWrap) {
  const int r = player * 40;
  camp_entry_step(r, 1);
  EXPECT_EQ(univ_runner_table[r].camp_entry, 1);
  camp_entry_step(r, 1);
  EXPECT_EQ(univ_runner_table[r].camp_entry, 0);
  camp_entry_step(r, 2);
  EXPECT_EQ(univ_runner_table[r].camp_entry, 1);
  camp_entry_step(r, 2);
  EXPECT_EQ(univ_runner_table[r].camp_entry, 0);
  camp_entry_step(-1, 1);  // no runner: nothing happens

  camp_entries_set(player, 1);
  EXPECT_EQ(camp_participants(player), 40);
  EXPECT_EQ(camp_participants(player + 1), 0);
  camp_entries_set(player, 0);
  EXPECT_EQ(camp_participants(player), 0);
}

// Keys sort ascending, so columns where more is better are negated (nebari 70 gives -70). Grade 3
// gives 1, and base_power turns aptitude_distance 0.1565 into -1565, scaled by 10000 and negated.
TEST_F(Camp, ListSortsEveryColumnStablyAndPagesByTwenty) {
  univ_runner r{};
  r.best_half = 3700;
  r.recent_half = 3800;
  r.best_10000 = 1700;
  r.recent_5000 = 850;
  r.nebari = 70;
  r.spurt = 60;
  r.grade = 3;
  r.theoretical_1500 = 230;
  r.theoretical_marathon = 8000;
  r.aptitude_distance = 0.1565;
  r.limit_break = 2;
  r.fatigue = 12;
  r.condition = 40;
  r.uphill = 11;
  r.recovery = 20;
  const struct {
    int column;
    bool recent, base_power;
    double key;
  } keys[] = {
      {0, false, false, 3700}, {0, true, false, 3800},  {1, false, false, 1700}, {2, true, false, 850},
      {3, false, false, -70},  {4, false, false, -60},  {5, false, false, 1},    {6, false, false, 230},
      {7, false, false, 8000}, {7, false, true, -1565}, {8, false, false, -2},   {9, false, false, 12},
      {10, false, false, -40}, {11, false, false, -11}, {20, false, false, -20},
  };
  for (const auto& k : keys)
    EXPECT_EQ(univ_runner_list_key(r, k.column, k.recent, k.base_power), k.key) << k.column;

  // 学年順: fourth-years first, equal grades in slot order; only the player's runners listed.
  entry_sort_column = 5;
  // The ten fourth-years fill places 0 to 9 in slot order. Place 10 is the first third-year, first
  // + 2, and place 39 is the first-year at first + 36.
  ASSERT_EQ(univ_runner_list_build(player), 40);
  const int first = player * 40;
  EXPECT_EQ(list_runner_idx[0], first + 3);
  EXPECT_EQ(list_runner_idx[1], first + 7);
  EXPECT_EQ(list_runner_idx[10], first + 2);
  EXPECT_EQ(list_runner_idx[39], first + 36);

  // Twenty rows a page: the second page shows places 20-39.
  entry_list_40 = 1;
  entry_list_page = 1;
  EXPECT_EQ(univ_runner_list_rows(), 20);
  EXPECT_EQ(univ_runner_list_row(19), -1);
  EXPECT_EQ(univ_runner_list_row(20), 0);
  EXPECT_EQ(univ_runner_list_runner_at(0), list_runner_idx[20]);
  EXPECT_EQ(univ_runner_list_row_y(1), 80);
  entry_list_40 = 0;
  EXPECT_EQ(univ_runner_list_row(39), 39);
  EXPECT_EQ(univ_runner_list_row_y(1), 68);

  // A university with fewer runners leaves the rest of the list empty.
  for (int i = first + 5; i < first + 40; ++i) univ_runner_table[i].univ = univ_count - 1;
  EXPECT_EQ(univ_runner_list_build(player), 5);
  EXPECT_EQ(list_runner_idx[5], -1);
  EXPECT_EQ(univ_runner_list_runner_at(5), -1);
}

}  // namespace

// The high-school roster as the player uses it: the title, the sort orders shared with the
// university lists, the times and a name leading to the runner screen.
#include "screens/koukou_roster.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/game_state.h"
#include "screens/screen_state.h"
#include "shell/shell_state.h"
#include "support/season_world.h"

using namespace script;

namespace {

class KoukouRoster : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    entry_sort_column = 5;
    shown_koukou = 1;  // 南川: runners 5-9, years 3, 1, 2, 3, 1
    for (int i = 5; i < 10; ++i) koukou_runner_table[i].best_1500 = 250;
  }
  static std::vector<int> order() { return {list_runner_idx[0], list_runner_idx[1], list_runner_idx[2],
                                            list_runner_idx[3], list_runner_idx[4], list_runner_idx[5]}; }
};

TEST_F(KoukouRoster, SortsShowsTimesAndLeadsToTheRunner) {
  koukou_runner_table[6].best_1500 = 59940;  // none yet: last
  koukou_runner_table[9].best_1500 = 240.7;
  entry_sort_column = 3;  // chosen on a university list: table order
  koukou_roster_draw(1);
  EXPECT_EQ(order(), (std::vector<int>{5, 6, 7, 8, 9, -1}));
  EXPECT_TRUE(test_frames().back().has_at("南川高校の選手一覧画面です", 10, 550));
  for (const auto& t : test_frames().back().texts)
    if (t.y == 30 || t.y == 34 || t.y == 17) {
      EXPECT_EQ(t.color, get_color(0, 200, 0)) << t.text;
    }
  // best1500順, then 学年順 (third-years in table order), then the second row's name.
  test_push(click(770, 35));
  test_push(click(240, 35));
  test_push(click(80, 52 + 30));
  koukou_roster_view();
  EXPECT_TRUE(test_frames()[2].has_at("999分00秒", 760, 50 + 30 * 4));
  EXPECT_TRUE(test_frames()[2].has_at("  4分00秒", 760, 50));
  EXPECT_EQ(order(), (std::vector<int>{5, 8, 7, 6, 9, -1}));
  EXPECT_EQ(sel_koukou_runner, 8);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 0);
  EXPECT_EQ(shown_koukou, 1);
}

}  // namespace

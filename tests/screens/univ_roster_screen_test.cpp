// The university roster as the player uses it: the sort orders, the layouts, the training cells
// of the player's own runners, a name leading to the runner screen, and the read-only roster of
// a new game's university choice.
#include "screens/univ_roster.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "screens/screen_state.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/season_world.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

class UnivRoster : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    settei_souryoku_hyouji = 0;
    entry_sort_column = 5;
    entry_show_recent = 0;
    entry_list_40 = 0;
    entry_list_page = 0;
    new_game_setup_active = 0;
    shown_univ = 0;
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.best_5000 = 900 + (i % 7);
      univ_runner_tokkun[i] = 0;
    }
  }
  static void play(std::initializer_list<std::vector<script_step>> parts) {
    for (const auto& p : parts) test_push(p);
  }
  static std::vector<script_step> back() { return click(10, 20); }
  static bool shown_at(std::string_view text, int x, int y, color_t color) {
    for (const auto& t : test_frames().back().texts)
      if (t.text == text && t.x == x && t.y == y && t.color == color) return true;
    return false;
  }
  static std::string dump() { return test_frames().back().dump(); }
};

TEST_F(UnivRoster, SortOrdersKeepSlotOrderOnTiesAndPutNoTimeLast) {
  // 青葉: slots 0-3, years 1-4.
  univ_runner_table[0].best_5000 = 59940;  // no time yet
  univ_runner_table[1].best_5000 = 850;
  univ_runner_table[2].best_5000 = 850;
  univ_runner_table[3].best_5000 = 840;
  univ_runner_table[1].grade = univ_runner_table[2].grade = 4;
  roster_draw(0);
  // 学年順: the two fourth-years in slot order, then the third-year, the first-year.
  EXPECT_EQ((std::vector<int>{list_runner_idx[0], list_runner_idx[1], list_runner_idx[2], list_runner_idx[3]}),
            (std::vector<int>{1, 2, 3, 0}));
  entry_sort_column = 2;
  roster_draw(0);
  EXPECT_EQ((std::vector<int>{list_runner_idx[0], list_runner_idx[1], list_runner_idx[2], list_runner_idx[3]}),
            (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(list_runner_idx[4], -1);
  EXPECT_TRUE(shown_at("999分00秒", 760, 50 + 18 * 3, grey)) << dump();
  // The recovery letter of the first row stands 4 pixels right of its heading 回 (516): x 520.
  constant_tables_build();  // the letters
  univ_runner_table[3].recovery = 97;
  roster_draw(0);
  EXPECT_TRUE(shown_at("S", 520, 50, grey)) << dump();
  EXPECT_TRUE(shown_at("回", 516, 30, green));
  EXPECT_TRUE(shown_at("best5千順", 760, 30, grey));
  EXPECT_TRUE(shown_at("学年順", 235, 30, green));
  EXPECT_TRUE(shown_at("20人表示へ", 435, 0, green));
}

TEST_F(UnivRoster, TwentyRowsShowPageTwoAndTheTogglesWork) {
  shown_univ = univ_count - 1;  // every slot outside the world: far more than 40
  for (int i = 12; i < 60; ++i) set_field_text(univ_runner_table[i].name, "走" + std::to_string(i));
  entry_sort_column = 0;  // all halves equal: slot order
  play({click(440, 5), key_stroke(KEY_UP), click(540, 20), back()});
  roster_view();
  EXPECT_EQ(entry_list_40, 1);
  EXPECT_EQ(entry_list_page, 1);
  EXPECT_EQ(entry_show_recent, 1);
  const auto& frames = test_frames();
  const int p20 = list_runner_idx[20];
  EXPECT_TRUE(frames.back().has_at(field_text(univ_runner_table[p20].name) +
                                       format_text("(%d)", univ_runner_table[p20].grade),
                                   70, 50));
  EXPECT_TRUE(frames.back().has("40人表示へ"));
  EXPECT_TRUE(frames.back().has("↑↓で頁切替 2頁目"));
  EXPECT_TRUE(frames.back().has("直近ハーフ順"));
  EXPECT_EQ(current_screen, 3);  // 戻る leaves the caller's screen as it was
  for (int i = 12; i < 60; ++i) set_field_text(univ_runner_table[i].name, "");  // as the other tests expect
}

TEST_F(UnivRoster, OwnTrainingCellsCycleAndOthersAreGrey) {
  univ_runner_table[3].training_target = 1500;  // the fourth-year heads 学年順
  play({click(310, 52), click(310, 52, mouse_right), click(310, 52, mouse_right), back()});
  roster_view();
  EXPECT_EQ(univ_runner_table[3].training_target, 1500);
  EXPECT_EQ(univ_runner_tokkun[3], 10);  // 5千 -> 1万 -> 5千 -> 回
  EXPECT_TRUE(shown_at("回", 300, 50, green)) << dump();

  shown_univ = 1;
  univ_runner_table[7].training_target = 1650;
  play({click(310, 52), back()});
  roster_view();
  EXPECT_EQ(univ_runner_table[7].training_target, 1650);
  EXPECT_TRUE(shown_at("23k", 300, 50, grey)) << dump();
}

TEST_F(UnivRoster, NameLeadsToTheRunnerScreen) {
  shown_univ = 2;
  play({click(80, 52)});
  roster_view();
  EXPECT_EQ(sel_univ_runner, 11);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 1);
  EXPECT_EQ(shown_univ, 2);
  EXPECT_EQ(game_mode, 10);
}

TEST_F(UnivRoster, NewGameChoiceIsReadOnly) {
  new_game_setup_active = 1;
  univ_runner_table[3].training_target = 1500;
  play({click(80, 52), click(310, 52), click(590, 35), back()});
  roster_view();
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(univ_runner_table[3].training_target, 1500);
  EXPECT_EQ(entry_sort_column, 0);  // sorting still works
  EXPECT_TRUE(shown_at(field_text(univ_runner_table[list_runner_idx[0]].name) +
                           format_text("(%d)", univ_runner_table[list_runner_idx[0]].grade),
                       70, 50, grey));
}

}  // namespace

// The two scouting phases as the player plays them in the small world: the list sorted by two
// keys, a failed and a won negotiation, the release of an offer holder and the refill of his
// slot, the funds running out, the search by a typed school name, and the high-school phase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "season/freshman_allocation.h"
#include "season/scouting.h"
#include "shell/settings.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "world/facilities.h"
#include "world/koukou_list.h"

using namespace script;

namespace {

int row_y(int i) { return 150 + 25 * i; }

class ScoutingScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    shisetsu_catalogue_build();
    settei_kakutokumax = 25;
    for (int h = 0; h < koukou_runner_count; ++h) {
      koukou_runner& r = koukou_runner_table[h];
      if (h >= world_koukou_runners) r.grade = 0;
      r.naitei_univ = -1;
      r.naitei_slot = -1;
      r.friendship = 0;
      r.best_5000 = 900 + h;
      r.best_1500 = 250 + h;
    }
    // Seniors 2 (school 0), 5, 8 (school 1), 11, 14 (school 2), 17 (school 3).
    koukou_runner_table[5].naitei_univ = 1;
    koukou_runner_table[5].naitei_slot = 6;
    koukou_runner_table[8].naitei_univ = my_univ;
    koukou_runner_table[8].naitei_slot = 2;
    kakutoku_univ_fame[my_univ] = 0;  // against an offer: certain failure
    kakutoku_univ_fame[1] = 1000;
    shisetsu_table[9].owned[my_univ] = 0;
    univ_table[my_univ].funds = 10;
    kakutoku_page = 0;
    kakutoku_sort_mode = 0;
  }
};

TEST_F(ScoutingScreen, NegotiateReleaseRunOutOfFundsSearchAndRecruit) {
  const std::string school2 = world_koukou_name(2);
  test_script(click(320, 130), click(140, 130),  // 1500, then 高校ID順: 2, 5, 8, 11, 14, 17
              click(800, row_y(1) + 4), click(310, 305), enter_page(),       // 5: fails
              click(800, row_y(3) + 4), click(310, 305), enter_page(),       // 11: no offer, won
              click(800, row_y(0) + 4), click(310, 305),                     // release 8
              click(800, row_y(4) + 4), enter_page(),                        // 14: funds 0
              click(140, 110), std::vector<script_step>{text(school2)}, key_stroke(KEY_RETURN), idle(3),
              key_stroke(KEY_RETURN), idle(3),                               // ends at once
              key_stroke(KEY_UP), idle(3),                                   // wraps to 436
              key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(3));
  kakutoku_univ_negotiations();
  ASSERT_NE(game_mode, 1);
  EXPECT_EQ(kakutoku_negotiation_max, 3);
  EXPECT_EQ(kakutoku_negotiation_used, 2);
  EXPECT_EQ(univ_table[my_univ].funds, 0);
  EXPECT_EQ(kakutoku_attempts[5], 1);
  EXPECT_EQ(koukou_runner_table[5].naitei_univ, 1);
  EXPECT_EQ(koukou_runner_table[11].naitei_univ, my_univ);
  EXPECT_EQ(koukou_runner_table[11].naitei_slot, 2);
  EXPECT_EQ(koukou_runner_table[8].naitei_univ, -1);
  EXPECT_EQ(std::strncmp(univ_runner_table[2].name, koukou_runner_table[11].name, 16), 0);
  EXPECT_TRUE(test_any_frame_has("残念ながら交渉は成功しませんでした。(Hit Enter Key)"));
  EXPECT_TRUE(test_any_frame_has("おめでとうございます！！交渉成功です！！(Hit Enter Key)"));
  EXPECT_TRUE(test_any_frame_has("資金不足です(Hit Enter Key)"));
  EXPECT_TRUE(test_any_frame_has("交渉成功確率　1％未満"));
  EXPECT_EQ(kakutoku_sort_mode, 102);
  EXPECT_EQ(std::string(school_search_text), utf8_to_cp932(school2));
  EXPECT_EQ(naitei_list[0], 11);
  EXPECT_EQ(naitei_list[1], 14);
  const frame_record* list = first_frame_with("スカウトを雇っていないので最大3回だけ交渉ができます。");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->has_at(" 1頁目/436頁", 2, 125)) << list->dump();
  EXPECT_TRUE(list->has_at(world_univ_name(1), 870, row_y(1))) << list->dump();

  // The high-school phase: paging back from the first page, then ENTER and the question with negotiations left.
  kakutoku_koukou_recruiting();
  ASSERT_NE(game_mode, 1);
  EXPECT_EQ(kakutoku_sort_mode, -1);
  EXPECT_EQ(kakutoku_negotiation_max, 5);
  EXPECT_TRUE(test_any_frame_has("まだ交渉回数が残っていますが本当にスカウトを終了してよろしいですか？"));
  EXPECT_EQ(kakutoku_page, 435);
  EXPECT_TRUE(test_any_frame_has("436頁目/436頁"));
}

}  // namespace

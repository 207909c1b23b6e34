// The two scouting phases as the player plays them in the small world: the list sorted by two
// keys, a failed and a won negotiation, the release of an offer holder and the refill of his
// slot, the funds running out, the search by a typed school name, and the high-school phase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "core/cp932.h"
#include "core/game_state.h"
#include "season/freshman_allocation.h"
#include "season/scouting.h"
#include "shell/game_screens.h"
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

// The runner and school pages opened from the list: the own school's runner shows his practice
// growths, another school's his friendship; the fatigue turns yellow exactly at the warning
// threshold; the school page's race names open their viewers by button and SHIFT, and the
// recompute button ranks the schools again.
TEST_F(ScoutingScreen, RunnerAndSchoolPages) {
  settei_kega_a = 60;
  koukou_runner_table[2].fatigue = 59;  // school 0: the player's
  koukou_runner_table[2].train_together_growth = 4;
  koukou_runner_table[5].fatigue = 60;  // school 1
  koukou_runner_table[5].friendship = 37;
  for (int k = 0; k < koukou_count; ++k) koukou_school_table[k].meisei = k == 1 ? 5000 : 10;
  koukou_school_table[1].meisei_place_zenkoku = 98;  // stale until the recompute
  const auto held_with_shift = [](int x, int button) {
    std::vector<script_step> v{key_press(KEY_LSHIFT)};
    for (const script_step& s : click(x, 115, button)) v.push_back(s);
    v.push_back(key_release(KEY_LSHIFT));
    return v;
  };
  test_script(click(20, row_y(0) + 4), idle(3), click(20, 35),                   // runner 2's page
              click(20, row_y(1) + 4), idle(3), click(20, 35),                   // runner 5's page
              click(120, row_y(1) + 4), idle(3),                                 // school 1's page
              click(160, 115), key_stroke(KEY_SPACE), idle(3),                   // 年末駅伝予選, left
              click(460, 115, mouse_right), key_stroke(KEY_SPACE), click(10, 20), idle(3),  // 年末駅伝, right
              held_with_shift(310, mouse_left), key_stroke(KEY_SPACE), idle(3),  // the regional meet
              held_with_shift(610, mouse_right), key_stroke(KEY_SPACE), click(10, 20), idle(3),  // 居間駅伝
              click(160, 604), idle(3), click(20, 35),                           // recompute, back
              key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(3));
  kakutoku_univ_negotiations();
  ASSERT_NE(game_mode, 1);

  const frame_record* own = first_frame_with("一緒に練習成長回数4回");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->has_at("一緒に練習成長回数4回", 400, 150)) << own->dump();
  EXPECT_FALSE(own->has("仲良し度"));
  EXPECT_TRUE(own->has_at("戻る", 10, 30));
  EXPECT_TRUE(own->has_at(world_koukou_name(0), 550, 30));
  EXPECT_TRUE(own->has_at("ID 2", 300, 60));
  EXPECT_TRUE(own->has_in_color("疲労 59", text_grey()));
  EXPECT_TRUE(own->has_at("※スピードとスタミナのランクは大学基準で表示しています。", 0, 728));
  const frame_record* other = first_frame_with("仲良し度 37");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->has_at("仲良し度 37", 380, 150)) << other->dump();
  EXPECT_TRUE(other->has_in_color("疲労 60", get_color(255, 255, 0)));

  const frame_record* school = first_frame_with("1500mbest上位7名平均");
  ASSERT_NE(school, nullptr);
  EXPECT_TRUE(school->has_at(world_koukou_name(1), 300, 30)) << school->dump();
  EXPECT_TRUE(school->has("名声 5000(全国99位"));
  EXPECT_TRUE(school->has_in_color("年末駅伝予選", button_green()));
  EXPECT_TRUE(school->has_at("緑の「年末駅伝予選」「年末駅伝」を左クリック前回結果概要、右クリック校内記録、SHIFT+左で全体概要、SHIFT+右で大会記録", 0, 688));
  // School 1's result and the regional summary have no file; its records and the spring relay's records.
  EXPECT_EQ(frames_with("データがありません") + frames_with("前回大会は出場していません"), 2);
  EXPECT_EQ(frames_with("全国高校駅伝　" + world_koukou_name(1) + "の高校記録"), 1);
  EXPECT_EQ(frames_with("居間駅伝　記録"), 1);
  EXPECT_TRUE(test_any_frame_has("計算しながら走り込み中です…"));
  int recomputed = 0;
  for (const frame_record& f : test_frames()) recomputed += f.has("名声 5000(全国1位");
  EXPECT_GE(recomputed, 1) << "the page shows the recomputed place";

  // Pictures of both pages.
  test_capture_pixels(true);
  sel_koukou_runner = 5;
  kakutoku_koukou_runner_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/scouting_runner_page.png"));
  shown_koukou = 1;
  kakutoku_koukou_school_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/scouting_school_page.png"));
  kakutoku_univ_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/scouting_univ_list.png"));
  kakutoku_univ_naitei_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/scouting_univ_offers.png"));
  test_capture_pixels(false);

  // The offer lists' heads and rows: the player's offer holder 8 with his university, and the
  // player's first-years with their school.
  const frame_record& offers = test_last_frame();
  for (const auto& [t, x, y] : {std::tuple{std::string("10人までしか獲得できません。"), 0, 0},
                                {"内定を取り消す選手を1人決定してください", 0, 20},
                                {"内定大学", 870, 125},
                                {world_univ_name(my_univ), 870, 150},
                                {"内定取消", 770, 150},
                                {"スピードとスタミナのランクは大学基準に更新しています", 0, 708}})
    EXPECT_TRUE(offers.has_at(t, x, y)) << t << "\n" << offers.dump();
  for (int h = 0; h < world_koukou_runners; ++h) koukou_runner_table[h].grade = 1 + h % 3;
  kakutoku_sort_mode = -1;
  kakutoku_koukou_naitei_draw();
  const frame_record& first_years = test_last_frame();
  for (const auto& [t, x, y] : {std::tuple{std::string("5人までしか獲得できません。"), 0, 0},
                                {"内定高校", 870, 125},
                                {world_koukou_name(my_koukou), 870, 150},
                                {"内定取消", 770, 150}})
    EXPECT_TRUE(first_years.has_at(t, x, y)) << t << "\n" << first_years.dump();
}

// The offer list waiting for a release opens the pages of its rows too; SHIFT on a school picks
// the list's key 103, by which the offer list keeps index order.
TEST_F(ScoutingScreen, OfferListOpensThePagesOfItsRows) {
  test_script(click(800, row_y(3) + 4), click(310, 305), enter_page(),  // 11: no offer, won
              click(20, row_y(0) + 4), idle(3), click(20, 35),          // holder 8's page
              click(120, row_y(0) + 4), idle(3), click(20, 35),         // his school's page
              key_press(KEY_LSHIFT), click(120, row_y(0) + 4), key_release(KEY_LSHIFT), idle(3),
              click(800, row_y(0) + 4), click(310, 305), idle(3),       // release 8
              key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(3));
  kakutoku_univ_negotiations();
  ASSERT_NE(game_mode, 1);
  EXPECT_EQ(koukou_runner_table[11].naitei_univ, my_univ);
  EXPECT_EQ(koukou_runner_table[8].naitei_univ, -1);
  const frame_record* page = first_frame_with("※スピードとスタミナのランクは大学基準で表示しています。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("ID 8", 300, 60)) << page->dump();
  EXPECT_EQ(frames_with("1500mbest上位7名平均"), 1);
  EXPECT_EQ(kakutoku_sort_mode, 103);
  EXPECT_EQ(kakutoku_top_koukou, 1);
  EXPECT_EQ(frames_with("10人までしか獲得できません。"), 4) << "shown again after each page and the key";
}

}  // namespace

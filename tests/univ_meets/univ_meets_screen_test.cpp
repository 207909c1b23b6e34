// The meets' result screen as the player sees it: the divisions or the first eight, his own
// runners with ※PB, ↑ and ↓ switching the view, ENTER or イベント終了＞＞ leaving.
#include <filesystem>
#include <string>

#include "season/turn_calls.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_meets/meet_world.h"
#include "univ_meets/univ_meets.h"

using namespace script;

namespace {

void enter_all(meet_event e) {
  const meet_fields& f = meet_fields_of(e);
  for (univ_runner& r : univ_runner_table) r.*f.entry = r.grade >= 1 ? 1 : 0;
}

}  // namespace

class UnivMeetsScreen : public meet_world_test {
 protected:
  void SetUp() override {
    meet_world_test::SetUp();
    test_capture_pixels(true);
  }
  void TearDown() override { test_capture_pixels(false); }
};

// The 対校戦 5000 m: the four division blocks, then (↓) the player's runners by their place in
// his division; the screen leaves on ENTER.
TEST_F(UnivMeetsScreen, InterCollegeViews) {
  enter_all(meet_event::m5000);
  univ_runner_table[meet_slot(0, 1)].best_5000 = 1;  // no best for him
  option_slots[slot::meet_view_own] = 0;
  test_script(idle(100), key_stroke(KEY_SPACE), idle(3), key_stroke(KEY_DOWN), idle(3));
  test_push(key_stroke(KEY_RETURN));
  race_track5000_run();
  EXPECT_EQ(race_done, 1);
  EXPECT_EQ(option_slots[slot::meet_view_own], 1);

  const frame_record* blocks = first_frame_with("対校戦2部");
  ASSERT_NE(blocks, nullptr);
  EXPECT_TRUE(blocks->has_at("対校戦5千ｍ", 0, 30));
  EXPECT_TRUE(blocks->has_at("対校戦1部", 10, 80));
  EXPECT_TRUE(blocks->has_at("対校戦4部", 510, 350));
  EXPECT_TRUE(blocks->has_at(" 1位", 10, 100));
  EXPECT_TRUE(blocks->has_at("選手0000(1) 学園00", 50, 100)) << blocks->dump();
  EXPECT_TRUE(blocks->has_at(" 8位", 510, 240));
  EXPECT_TRUE(blocks->has_at("※各部8位までの入賞者の所属大学は名声を獲得(1位8名声…8位1名声)", 100, 711));
  EXPECT_FALSE(blocks->has(" 9位"));

  const frame_record& own = test_last_frame();
  EXPECT_TRUE(own.has_at("あなたの大学　学園00の選手の結果(対校戦1部)", 100, 50)) << own.dump();
  EXPECT_TRUE(own.has_at("   1位", 100, 80));
  EXPECT_TRUE(own.has_at("   4位", 100, 152)) << "places within his division";
  EXPECT_TRUE(own.has_at("※PB", 380, 80));
  EXPECT_FALSE(own.has_at("※PB", 380, 104)) << "no best for the runner who missed his";
  EXPECT_TRUE(own.has_at("↑↓で全体上位表示とあなたの大学の結果表示を切替", 100, 751));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/meet_own_view.png"));
}

// An open meet shows its first eight in the large font; re-entered in the same turn it shows the
// stored results; ↑ switches back from the player's view; a click on イベント終了＞＞ leaves.
TEST_F(UnivMeetsScreen, OpenMeetFirstEight) {
  cur_month = 7;
  enter_all(meet_event::m10000);
  option_slots[slot::meet_view_own] = 1;
  test_script(key_stroke(KEY_SPACE), idle(3), key_stroke(KEY_UP), idle(3));
  test_push(click(900, 8));
  race_track10000_run();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("10000m記録会", 0, 30)) << f.dump();
  EXPECT_TRUE(f.has_at(" 1位", 10, 80));
  EXPECT_TRUE(f.has_at("選手0000(1) 学園00", 100, 80));
  EXPECT_TRUE(f.has_at(" 8位", 10, 360));
  EXPECT_TRUE(f.has_at("選手0043(4) 学園01", 100, 360));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/meet_field_view.png"));

  const int fatigue = univ_runner_table[0].fatigue;
  test_reset();
  test_push(key_stroke(KEY_SPACE));
  test_push(key_stroke(KEY_RETURN));
  race_track10000_run();
  EXPECT_EQ(univ_runner_table[0].fatigue, fatigue) << "nothing runs again";
  EXPECT_TRUE(test_last_frame().has_at(" 1位", 10, 80));
}

// The 対校戦 view after the close groups the runners by the division the season was run in.
TEST_F(UnivMeetsScreen, HalfBlocksByTheDivisionRun) {
  cur_month = 5;
  cur_day = 25;
  enter_all(meet_event::half);
  option_slots[slot::meet_view_own] = 0;
  test_script(idle(200), key_stroke(KEY_SPACE), idle(3));
  test_push(key_stroke(KEY_RETURN));
  race_half_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(option_slots[slot::inkare_division + 10], 1) << "moved up at the close";
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("対校戦ハーフ", 0, 30));
  EXPECT_TRUE(f.has_at("選手0400(1) 学園10", 550, 100)) << "still in division 2's block";
  EXPECT_TRUE(test_save_png(test_output_dir() + "/meet_inkare_half.png"));
}

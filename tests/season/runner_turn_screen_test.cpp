// The messages of the automatic 一緒に練習 and 熱烈勧誘 as the player meets them.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/game_state.h"
#include "screens/runner_action_pages.h"
#include "season/runner_turn.h"
#include "season/season_state.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"
#include "support/runner_fixture.h"

using namespace script;

namespace {

// The runner the player practises with and the runner he courts, both high-school slots.
constexpr int own = 3000;
constexpr int scout = 3100;

class AutoManagerMessages : public platform_test {
 protected:
  void SetUp() override {
    platform_test::SetUp();
    runner_test_reset();
    if (font_main <= 0) font_main = create_font(16);
    // Every option is cleared, then auto mode and the two targets are set, so only the automatic
    // actions run.
    for (int32_t& slot : option_slots) slot = 0;
    option_slots[slot::auto_mode] = 1;
    option_slots[slot::train_together_target] = own;
    option_slots[slot::recruit_target] = scout;
    train_together_done = recruit_done = 0;
    my_koukou = 200;
    // School 206 is the scout's school, named because the courting message prints it.
    set_field_text(koukou_school_table[206].name, "北南");
    koukou_runner& t = koukou_runner_table[own];
    set_field_text(t.name, "山田");
    t.koukou = 200;
    t.grade = 3;
    t.train_together_effort = t.train_together_growth = 0;
    t.growth_power = 1400;
    t.aptitude_target = 1500;
    set_curve(t, 1500, 5000, standard_karijougen + 1000);  // far above his limit: no limit message
    koukou_runner& c = koukou_runner_table[scout];
    set_field_text(c.name, "佐藤");
    c.koukou = 206;
    c.grade = 2;
    c.friendship = 0;
  }
};

TEST_F(AutoManagerMessages, TheGraduationPracticeTellsHowOftenHeGrew) {
  // With courting off on 3/25 only the graduation practice runs, and its message is the last
  // frame.
  option_slots[slot::no_recruit] = 1;
  cur_month = 3;
  cur_day = 25;
  // A click at 600,600 dismisses the message, and the script is expected to be used up.
  test_script(click(600, 600));
  int clock = test_clock();
  auto_practice_and_courting();
  int grew = koukou_runner_table[own].train_together_growth;
  ASSERT_GE(grew, 1);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("一緒に練習している 山田(3) が " + std::to_string(grew) + "回 成長しました!", 210, 360)) << f.dump();
  EXPECT_TRUE(f.has_at("Hit any key or click", 500, 500));
  ASSERT_EQ(f.boxes.size(), 1u);
  EXPECT_EQ(f.boxes[0].x1, 200);
  EXPECT_EQ(f.boxes[0].y2, 530);
  EXPECT_EQ(f.boxes[0].color, get_color(0, 50, 0));
  // The message stays at least 400 on the test clock before it takes input.
  EXPECT_GE(test_clock() - clock, 400);
  EXPECT_EQ(test_steps_left(), 0u);
  // The graduation practice clears the effort after it pays.
  EXPECT_EQ(koukou_runner_table[own].train_together_effort, 0);
}

TEST_F(AutoManagerMessages, OnlyABigCourtingGainIsAnnounced) {
  option_slots[slot::no_train_together] = 1;
  uint32_t seed = 1;
  for (;; ++seed) {  // a turn whose first draw is the 1 in 100 of a big gain
    seed_rand(seed);
    if (get_rand(99) == 0) break;
  }
  seed_rand(seed);
  test_script(key_stroke(KEY_SPACE));
  auto_practice_and_courting();
  int gain = koukou_runner_table[scout].friendship;
  // Big gains are at least 20.
  ASSERT_GE(gain, 20);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("熱烈勧誘している北南高校 佐藤(2) との仲良し度が", 210, 360)) << f.dump();
  EXPECT_TRUE(f.has_at(std::to_string(gain) + " 上昇しました！", 210, 385));
  EXPECT_EQ(test_steps_left(), 0u);

  // Small gains are silent.
  size_t frames = test_frames().size();
  // Seeds whose first draw would be the big gain are skipped. Each remaining turn must leave
  // friendship at 2 or less and add no frame.
  for (uint32_t small = seed + 1; small < seed + 20; ++small) {
    seed_rand(small);
    if (get_rand(99) == 0) continue;
    seed_rand(small);
    recruit_done = 0;
    koukou_runner_table[scout].friendship = 0;
    auto_practice_and_courting();
    EXPECT_LE(koukou_runner_table[scout].friendship, 2);
  }
  EXPECT_EQ(test_frames().size(), frames);
}

}  // namespace

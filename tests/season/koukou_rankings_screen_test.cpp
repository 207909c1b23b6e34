/*
 * Gives each school fame equal to its index, then runs the rankings update, which draws exactly
 * one frame, the gray progress text at 240, 372; the last, most famous school ranks 0 nationally.
 */
#include "season/koukou_rankings.h"

#include "core/game_state.h"
#include "support/platform_fixture.h"

using RankingsProgress = platform_test;

TEST_F(RankingsProgress, ShowsItsProgressTextFirst) {
  for (int s = 0; s < koukou_count; ++s) koukou_school_table[s].meisei = s;
  koukou_rankings_update();
  ASSERT_EQ(test_frames().size(), 1u);
  EXPECT_TRUE(test_last_frame().has_at("計算しながら走り込み中です…", 240, 372));
  EXPECT_TRUE(test_last_frame().has_in_color("計算しながら走り込み中です…", get_color(200, 200, 200)));
  EXPECT_EQ(koukou_school_table[koukou_count - 1].meisei_place_zenkoku, 0);
}

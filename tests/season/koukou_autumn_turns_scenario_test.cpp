// The high-school autumn chain as the player meets it: the 10月下旬 turn runs the prefectural
// qualifiers (the player's one shown in the live view) and the 11月下旬 turn the regional relays;
// the next turns' news pages show their real results.
#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "race/koukou_live_view.h"
#include "season/news_screen.h"
#include "season/season_turn.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"

namespace {

// The small world's four high schools all lie in the first prefecture (of the first region);
// every other school lies nowhere.
class KoukouAutumnTurns : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    for (int c = 0; c < koukou_count; ++c) koukou_school_table[c].todoufuken = c < world_koukous ? 0 : -1;
    std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
    koukou_count_by_pref[0] = world_koukous;
    todoufuken_table[0].tiku = 0;
    saved_field_size = tiku_field_size[0];
    tiku_field_size[0] = world_koukous;
    set_field_text(todoufuken_table[0].name, "北県");
    set_field_text(tiku_table[0].name, "北");
  }
  void TearDown() override {
    std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
    tiku_field_size[0] = saved_field_size;
    season_world_test::TearDown();
  }
  int32_t saved_field_size = 0;
};

// ENTER now and then: it leaves the prediction pages and the live view and answers its question;
// the race days ignore it while they run.
void keep_pressing_enter() {
  for (int i = 0; i < 400; ++i) {
    test_push(script::idle(20));
    test_push(script::key_stroke(KEY_RETURN));
  }
}

int national_places() {
  int n = 0;
  for (const koukou_team& t : koukou_school_table) n += t.qualified_ekidenkoukou;
  return n;
}

void advance(int month, int day) {
  cur_month = month;
  cur_day = day;
  test_reset();
  keep_pressing_enter();
  game_mode = 55;
  season_advance_turn();
}

TEST_F(KoukouAutumnTurns, TheQualifiersAndRegionalRelaysWithTheirNews) {
  option_slots[slot::kantoku_univ] = 1;    // the university side asks nothing
  option_slots[slot::kantoku_koukou] = 1;  // the entries are made for the player
  my_koukou = 2;
  advance(10, 25);
  ASSERT_EQ(game_mode, 10);
  EXPECT_EQ(cur_month, 11);
  EXPECT_EQ(cur_day, 5);
  EXPECT_TRUE(test_any_frame_has("1年高校駅伝北県予選"));  // the player's qualifier in the live view
  EXPECT_EQ(national_places(), 1);
  int winner = -1;
  for (int c = 0; c < world_koukous; ++c)
    if (koukou_school_table[c].qualified_ekidenkoukou == 1) winner = c;
  ASSERT_GE(winner, 0);
  EXPECT_EQ(koukou_school_table[winner].race_history[2].place[0], 0);
  news_screen_draw();
  EXPECT_TRUE(test_last_frame().has("高校駅伝都道府県予選突破47校決定！！")) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has(field_text(koukou_school_table[winner].name)));

  advance(11, 25);
  ASSERT_EQ(game_mode, 10);
  EXPECT_EQ(cur_month, 12);
  EXPECT_EQ(cur_day, 5);
  EXPECT_TRUE(test_any_frame_has("1年高校駅伝北地区大会"));
  int representative = -1;
  for (int c = 0; c < world_koukous; ++c)
    if (koukou_school_table[c].tiku_representative == 1) representative = c;
  ASSERT_GE(representative, 0);
  EXPECT_NE(representative, winner);
  EXPECT_EQ(national_places(), 2);
  news_screen_draw();
  EXPECT_TRUE(test_last_frame().has("高校駅伝地区大会選考出場11校決定！！")) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has(field_text(koukou_school_table[representative].name)));
}

}  // namespace

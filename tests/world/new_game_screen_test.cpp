/*
 * Tests the new-game confirmation run by new_game_setup on the hand-made world of
 * select_screen_test. Each test scripts its input with play or test_push, runs the setup, then
 * checks game_mode, how many script steps are left and the recorded frames. Declining must leave
 * every table, the calendar globals and a marker file in data/ as they were. A key already held
 * when the screen opens is not an answer. Confirming without initial-value files shows a read
 * failure and ends the game.
 */
#include "world/new_game.h"

#include <cstring>
#include <vector>

#include "shell/page.h"
#include "select_fixture.h"

using namespace script;

namespace {

class NewGameConfirmation : public select_screen_test {};

}  // namespace

TEST_F(NewGameConfirmation, DecliningChangesNothing) {
  write_bytes("data/marker.dat", "kept");
  const std::vector<univ_team> univs(univ_table, univ_table + univ_count);
  const std::vector<shisetsu_record> catalogue(shisetsu_table, shisetsu_table + shisetsu_count);
  const std::vector<int32_t> slots(option_slots, option_slots + option_slot_count);
  const std::vector<koukou_team> koukous(koukou_school_table, koukou_school_table + koukou_count);
  // Snapshot of the calendar and selection globals, in the same order as the array taken after the
  // run, so one memcmp compares them element by element.
  const int32_t calendar[] = {cur_year, cur_month, cur_day, my_univ, my_koukou, shown_univ, shown_koukou};
  // The click at (250, 305) falls inside the decline text drawn at (240, 300); the idle steps only
  // show whether the screen waited after it.
  play({click(250, 305), {idle(2)}});
  new_game_setup();
  EXPECT_EQ(game_mode, 0);
  // One step left means the idle steps were not used: the setup returned right after the click.
  EXPECT_EQ(test_steps_left(), 1u);  // returned at once
  const frame_record& f = test_last_frame();
  for (auto [text, y] : {std::pair{"今までのデータは破棄されます。", 10}, {"それでも新規スタートしますか？", 40}}) {
    EXPECT_TRUE(has_sized(f, text, 10, y, 24)) << f.dump();
    EXPECT_TRUE(f.has_in_color(text, warning_red()));
  }
  EXPECT_TRUE(f.has_at("やっぱりスタートしない", 240, 300));
  EXPECT_TRUE(f.has_in_color("本当にスタート", button_green()));
  // Each table is compared byte for byte over its full sizeof with a copy taken before the run.
  EXPECT_EQ(std::memcmp(univs.data(), univ_table, sizeof univ_table), 0);
  EXPECT_EQ(std::memcmp(catalogue.data(), shisetsu_table, sizeof shisetsu_table), 0);
  EXPECT_EQ(std::memcmp(slots.data(), option_slots, sizeof option_slots), 0);
  EXPECT_EQ(std::memcmp(koukous.data(), koukou_school_table, sizeof koukou_school_table), 0);
  const int32_t after[] = {cur_year, cur_month, cur_day, my_univ, my_koukou, shown_univ, shown_koukou};
  EXPECT_EQ(std::memcmp(calendar, after, sizeof after), 0);
  EXPECT_EQ(read_bytes("data/marker.dat"), "kept");
}

TEST_F(NewGameConfirmation, KeysHeldWhenItOpensAreNotAnAnswer) {
  // ENTER still held from the MENU, then a click beside the buttons, then the window goes.
  test_push(key_press(KEY_RETURN));
  // The press is handled before the screen opens, so ENTER is already down when the question
  // appears.
  ASSERT_EQ(process_message(), 0);
  play({{key_release(KEY_RETURN)}, click(600, 600)});
  new_game_setup();
  // game_mode 1 shows the script ran out with no answer taken.
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(cur_year, 1);  // the world of the fixture, untouched
  EXPECT_FALSE(test_any_frame_has("走り込み中…"));
}

TEST_F(NewGameConfirmation, AnUnreadableInputFileIsShownAndEndsTheGame) {
  // The run tree holds the name lists but no initial-value files.
  play({click(250, 377), key_stroke(KEY_SPACE), {idle(2)}});
  new_game_setup();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(shown_at("走り込み中…", 240, 20));
  EXPECT_TRUE(test_last_frame().has("data/meisei/shokiti.txtの読み込みに失敗")) << test_last_frame().dump();
  // The unused idle step shows the game ended right after that key.
  EXPECT_EQ(test_steps_left(), 1u);
}

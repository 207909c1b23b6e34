// The high-school meets as the player plays them: the banner, the entry screen of his school
// (cells, 全て出場 / 全て不出場, sort headings, leaving and coming back), the meet, and the
// result screen's two views; the 全体5000m with its fame note.
#include <gtest/gtest.h>

#include <string>

#include "core/formulas.h"
#include "koukou_qualifiers/koukou_meet_world.h"
#include "koukou_qualifiers/koukou_meets.h"
#include "screens/screen_state.h"
#include "season/turn_calls.h"
#include "support/frame_search.h"
#include "support/held_input.h"

using namespace script;

class KoukouMeetScreen : public koukou_meet_test {
 protected:
  void SetUp() override {
    koukou_meet_test::SetUp();
    test_capture_pixels(true);
    entry_sort_column = 99;  // slot order
    option_slots[slot::meet_view_own] = 0;
    koukou_runner_table[3].fatigue = 16;  // starts unentered
    koukou_runner_table[4].injury = 1;    // likewise
    koukou_runner_table[20].fatigue = 16;  // another school's
    for (int i = 0; i < 15; ++i) koukou_runner_table[i].best_1500 = 500;  // every finisher a best
  }
  void TearDown() override {
    test_capture_pixels(false);
    koukou_meet_test::TearDown();
  }
  // The turn's two calls as the driver makes them.
  void play_1500() {
    entry_koukou_track1500_screen();
    if (game_mode == 55) race_koukou_track1500_run();
  }
};

// A 1500 m 記録会: the banner, the defaults, two cells and a sort heading, ENTER; the first
// eight of the country, then (↓) the player's starters with ※PB; ENTER leaves.
TEST_F(KoukouMeetScreen, RecordMeet1500) {
  test_script(key_stroke(KEY_SPACE), idle(2));
  test_push(click(10, 55));   // row 0: withdraw runner 0
  test_push(idle(2));
  test_push(click(10, 145));  // row 3: enter the tired runner 3
  test_push(idle(2));
  test_push(click(230, 22));  // 疲労
  test_push(idle(2));
  test_push(key_stroke(KEY_RETURN));
  test_push(idle(5));
  test_push(key_stroke(KEY_DOWN));
  test_push(idle(2));
  test_push(key_stroke(KEY_RETURN));
  play_1500();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(game_mode, 55);

  const frame_record* banner = first_frame_with("次の画面で出場選手を決定してください");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->has_at("高校　1500m記録会", 300, 180));
  EXPECT_TRUE(banner->has_at("Hit any key or click", 300, 245));

  const frame_record* entry = first_frame_with("高0000高校の出場選手選択画面です");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->has_at("1500m記録会", 0, 30)) << entry->dump();
  EXPECT_TRUE(entry->has_at("大会へ進む＞＞", 890, 0));
  EXPECT_TRUE(entry->has_at("出場", 2, 50));
  EXPECT_TRUE(entry->has_at("不出場", 2, 140)) << "fatigue 16";
  EXPECT_TRUE(entry->has_at("不出場", 2, 170)) << "injured";
  EXPECT_TRUE(entry->has_at("怪我", 220, 170));
  EXPECT_TRUE(entry->has_at("走00000(1)", 70, 50));
  EXPECT_TRUE(entry->has_at("13人選択済", 10, 670));
  EXPECT_TRUE(entry->has_at("best1500順", 760, 30));

  EXPECT_EQ(koukou_runner_table[0].entry_1500, 0);
  EXPECT_EQ(koukou_runner_table[3].entry_1500, 1);
  EXPECT_EQ(koukou_runner_table[4].entry_1500, 0);
  EXPECT_EQ(koukou_runner_table[20].entry_1500, 0) << "another school keeps the default";
  EXPECT_EQ(koukou_runner_table[21].entry_1500, 1);
  EXPECT_EQ(entry_sort_column, 9);
  int sorted = 0;  // by fatigue the tired runner 3 comes last (row 14)
  for (const frame_record& f : test_frames()) sorted += f.has_at("走00003(1)", 70, 470);
  EXPECT_GE(sorted, 1);

  const frame_record* field = first_frame_with(" 8位");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->has_at("1500m記録会", 0, 30));
  EXPECT_TRUE(field->has_at(" 1位", 10, 80));
  EXPECT_TRUE(field->has_at("走00001(1) 高0000", 100, 80)) << field->dump();
  EXPECT_TRUE(field->has_at("走00010(3) 高0000", 100, 360)) << "runners 1, 2, 5-10";
  EXPECT_FALSE(field->has("全体上位100名"));
  EXPECT_TRUE(field->has_at("↑↓で全体上位表示とあなたの高校の結果表示を切替", 100, 751));

  const frame_record& own = test_last_frame();
  EXPECT_EQ(option_slots[slot::meet_view_own], 1);
  EXPECT_TRUE(own.has_at("あなたの高校　高0000の選手の結果", 100, 50)) << own.dump();
  EXPECT_TRUE(own.has_at("   1位", 100, 80));
  EXPECT_TRUE(own.has_at("走00001(1)", 170, 80));
  EXPECT_TRUE(own.has_at("※PB", 380, 80));
  EXPECT_TRUE(own.has_at("走00002(1)", 170, 104));
  const int tired = koukou_runner_table[3].meet_place;
  EXPECT_GT(tired, 20000) << "fatigue 16 puts him behind the rested country";
  EXPECT_TRUE(own.has_at(format_text("%4d位", tired + 1), 100, 368)) << "the tired one, entered, last of his school";
  EXPECT_TRUE(own.has_at("走00003(1)", 170, 368));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_meet_1500_own.png"));
}

// 全体5000m on 8/5: its banner, 全て出場 enters the injured and the tired too; the result shows
// the fame note; a second call in the turn shows the result again; the entry screen's picture.
TEST_F(KoukouMeetScreen, Nationwide5000) {
  cur_month = 8;
  cur_day = 5;
  test_script(key_stroke(KEY_SPACE), idle(2));
  test_push(click(10, 22));  // 全て出場
  test_push(idle(2));
  test_push(key_stroke(KEY_RETURN));
  test_push(idle(koukou_count + 10));
  test_push(key_stroke(KEY_SPACE));
  test_push(idle(2));
  test_push(key_stroke(KEY_RETURN));
  entry_koukou_track5000_screen();
  ASSERT_EQ(game_mode, 55);
  EXPECT_TRUE(test_any_frame_has("高校　全体5000m"));
  EXPECT_TRUE(test_any_frame_has("15人選択済"));
  EXPECT_EQ(koukou_runner_table[4].entry_5000, 1);
  race_koukou_track5000_run();
  ASSERT_EQ(race_done, 1);
  const frame_record& field = test_last_frame();
  EXPECT_TRUE(field.has_at("全体5000m", 0, 30)) << field.dump();
  EXPECT_TRUE(field.has_at("全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)", 10, 731));
  EXPECT_TRUE(field.has_at("走00000(1) 高0000", 100, 80));
  EXPECT_EQ(koukou_school_table[0].meisei, (100 + 88) * 13 / 2)
      << "places 1-13; the tired runner 3 and the injured runner 4 fall behind the rested country";
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_meet_zentai5000_field.png"));

  test_reset();
  test_script(key_stroke(KEY_DOWN), idle(2), key_stroke(KEY_RETURN));
  race_koukou_track5000_run();
  EXPECT_FALSE(test_any_frame_has("走り込み中です…"));
  const frame_record& own = test_last_frame();
  EXPECT_TRUE(own.has_at("あなたの高校　高0000の選手の結果", 100, 50)) << own.dump();
  EXPECT_TRUE(own.has_at("全体上位100名の所属高校には名声ポイントが与えられます(1位100、2位99…100位1)", 10, 731));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_meet_zentai5000_own.png"));

  // The entry screen drawn for its picture.
  test_reset();
  entry_koukou_track5000_draw();
  EXPECT_TRUE(test_last_frame().has_at("全体5000m", 0, 30));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_meet_zentai5000_entry.png"));
}

// Leaving through 学校画面 and advancing again: no banner, the entries kept. A held cell flips
// once a pass. The course page and its 戻る.
TEST_F(KoukouMeetScreen, LeaveAndComeBack) {
  test_script(key_stroke(KEY_SPACE), idle(2));
  test_push(click(10, 55));  // withdraw runner 0
  test_push(idle(2));
  test_push(click(140, 8));  // 学校画面
  entry_koukou_track1500_screen();
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 2);
  EXPECT_EQ(koukou_runner_table[0].entry_1500, 0);

  test_reset();
  game_mode = 55;
  test_script(idle(2), click(620, 8), idle(2), click(10, 26), idle(2));  // コース紹介, 戻る
  for (const script_step& s : hold_button(10, 85, mouse_right)) test_push(s);  // row 1
  test_push(idle(2));
  test_push(key_stroke(KEY_RETURN));
  entry_koukou_track1500_screen();
  EXPECT_EQ(game_mode, 55);
  EXPECT_FALSE(test_any_frame_has("次の画面で出場選手を決定してください"));
  EXPECT_TRUE(test_any_frame_has("トラック1500mです"));
  EXPECT_EQ(koukou_runner_table[0].entry_1500, 0) << "his choice kept";
  int in = 0, out = 0;
  for (const frame_record& f : test_frames()) {
    in += f.has_at("出場", 2, 80);
    out += f.has_at("不出場", 2, 80);
  }
  EXPECT_GE(in, 1);
  EXPECT_GE(out, 1) << "the held cell flipped back and forth";
  EXPECT_GE(in + out, 3);
}

// During the vacation, or without a high school to manage, nothing is shown; the defaults alone
// decide who starts, over the whole country.
TEST_F(KoukouMeetScreen, UnattendedDefaults) {
  for (int unattended = 0; unattended < 2; ++unattended) {
    koukou_meet_world_setup();
    koukou_runner_table[3].fatigue = 16;
    koukou_runner_table[26000].injury = 1;
    koukou_runner_table[0].entry_10000 = 1;
    koukou_runner_table[3].entry_10000 = 1;
    vacation_active = unattended == 0 ? 1 : 0;
    option_slots[slot::kantoku_koukou] = unattended;
    test_reset();
    entry_koukou_track10000_screen();
    EXPECT_EQ(test_frames().size(), 0u);
    EXPECT_EQ(entry_screen_active, 1);
    EXPECT_EQ(koukou_runner_table[3].entry_10000, 0);
    EXPECT_EQ(koukou_runner_table[26000].entry_10000, 0);
    EXPECT_EQ(koukou_runner_table[26001].entry_10000, 1);
    EXPECT_EQ(koukou_runner_table[0].entry_10000, 1);
  }
}

// The meet's entry rows are the relays' rows: an uphill of 97 reads S at x 340, under its
// heading at 336, and the first band is (0, 49)-(1023, 66), the second (0, 79)-(1023, 96).
TEST_F(KoukouMeetScreen, EntryRowsPutTraitLettersAtTheirColumnsInFullBands) {
  constant_tables_build();  // the letters
  for (koukou_runner& r : koukou_runner_table) r.uphill = 97;
  entry_koukou_track1500_draw();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("登", 336, 30));
  EXPECT_TRUE(f.has_at("S", 340, 50)) << f.dump();
  EXPECT_TRUE(frame_has_box(f, 0, 49, 1023, 66, get_color(0, 50, 0), true));
  EXPECT_TRUE(frame_has_box(f, 0, 79, 1023, 96, get_color(100, 100, 100), false));
}

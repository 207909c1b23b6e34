#include "world/univ_select.h"

#include <cstring>
#include <tuple>

#include "shell/color_picker.h"
#include "shell/page.h"
#include "select_fixture.h"

using namespace script;

namespace {

class UnivSelect : public select_screen_test {
 protected:
  // Runs the screen until the script runs out (or a choice is made).
  static void run() { univ_select_screen(); }
  static int32_t owned(int rec, int u) { return shisetsu_table[rec].owned[u]; }
};

}  // namespace

TEST_F(UnivSelect, FrameShowsTheUniversityItsFiguresAndItsPlace) {
  shown_univ = 3;
  shisetsu_table[shisetsu::rc_dorm].owned[3] = 1;
  shisetsu_table[shisetsu::rc_dorm].acquired_year[3] = -5;  // 40 years: 34 left in year 1
  shisetsu_table[shisetsu::cross_country].owned[3] = 1;
  univ_select_draw();
  const frame_record& f = test_last_frame();
  const color_t green = button_green(), grey = text_grey();
  expect_placed(f, {
      {"この大学で決定", 890, 0, green},
      {univ_name(3), 300, 30, green},
      {"ID 3", 300, 60, grey},
      {"所属選手タイム一覧", 0, 70, green},
      {"1/2", 38, 104, grey},
      {"前頁", 0, 104, grey},
      {"次頁", 70, 104, green},
      {univ_name(3), 0, 128 + 24 * 3, grey},
      {univ_name(4), 0, 128 + 24 * 4, green},
      {"対校戦 1部所属", 200, 80, green},
      {"理事会・OB会年間おねだり可能額 各4000", 380, 60, green},
      {"名声 997", 380, 80, green},
      // Its own 100 and the training effects of the RC dorm and the cross-country course.
      {"育成力 " + std::to_string(100 + shisetsu_table[shisetsu::rc_dorm].training_effect +
                                 shisetsu_table[shisetsu::cross_country].training_effect),
       580, 80, grey},
      {"正月駅伝シード(10月駅伝出場権もあり)", 600, 120, grey},
      {"11月駅伝シード", 600, 144, grey},
      {"正月駅伝シードなしに変更する", 600, 180, green},
      {"11月駅伝シードなしに変更する", 600, 210, green},
      {"4位", 970, 250, grey},
      {"頑丈なRC造の寮(使用可能年数あと34年)", 150, 112, green},
      {"年変", 530, 112, green},
      {"スポーツ特待制度なし", 150, 142, green},
      {"管理栄養士なし", 150, 172, green},
      {"クロスカントリーコース(あと19年)", 150, 262, green},
      {"年変", 530, 262, green},
      {"合宿所なし", 150, 292, green},
      {"高級ホテルな感じの寮 12000", 650, 382, grey},
  });
  EXPECT_FALSE(f.has_at("年変", 530, 292));  // no lodge, no year button
  EXPECT_TRUE(has_sized(f, univ_name(3), 300, 30, 24));
}

TEST_F(UnivSelect, ArrowKeysWrapAndTurnTheListPage) {
  // UP on university 0 selects 39 on page 2; DOWN there selects 0 on page 1.
  test_script(key_press(KEY_UP), key_release(KEY_UP));
  run();
  EXPECT_EQ(shown_univ, 39);
  EXPECT_EQ(univ_list_page, 1);
  EXPECT_TRUE(shown("2/2"));
  again();
  test_script(key_press(KEY_DOWN), key_release(KEY_DOWN));
  run();
  EXPECT_EQ(shown_univ, 0);
  EXPECT_EQ(univ_list_page, 0);
}

TEST_F(UnivSelect, PagesAndRows) {
  // 前頁 on page 1 does nothing; 次頁 shows page 2, whose fifth row is university 24.
  test_script(click(10, 110), click(80, 110), click(10, 128 + 24 * 4 + 5), click(80, 110));
  run();
  EXPECT_EQ(univ_list_page, 1);
  EXPECT_EQ(shown_univ, 24);
  EXPECT_TRUE(test_last_frame().has_at("ID 24", 300, 60));
}

TEST_F(UnivSelect, DivisionSeedsAndFacilityCycles) {
  shown_univ = 12;  // division 2, no seed
  for (int rec = 0; rec < shisetsu::used; ++rec) shisetsu_table[rec].owned[12] = 0;
  shisetsu_table[shisetsu::eco_dorm].acquired_year[12] = -7;
  play({click(210, 85), click(210, 85), click(210, 85),  // division 2 -> 3 -> 4 -> 1
        click(610, 185), click(610, 215),                  // both seeds on
        click(160, 117), click(160, 117), click(160, 117), click(160, 117), click(160, 117),  // dorms
        click(160, 147), click(160, 147),                   // scheme 4, then 5
        click(160, 177), click(160, 177), click(160, 207)}); // dietitian on and off, trainer on
  run();
  EXPECT_EQ(option_slots[slot::inkare_division + 12], 1);
  EXPECT_EQ(univ_table[12].seed_ekiden01, 1);
  EXPECT_EQ(univ_table[12].qualified_ekiden10, 1);
  EXPECT_EQ(univ_table[12].seed_ekiden11, 1);
  // The dorm line went through every dorm and back to none, keeping the acquisition year.
  const char* dorms[] = {"かなりエコな木造の寮", "まあまあな木造の寮", "頑丈なRC造の寮", "高級ホテルな感じの寮"};
  for (const char* d : dorms) EXPECT_TRUE(shown(std::string(d) + "(使用可能年数あと")) << d;
  for (int rec = 0; rec <= shisetsu::luxury_dorm; ++rec) EXPECT_EQ(owned(rec, 12), 0) << rec;
  EXPECT_EQ(shisetsu_table[shisetsu::eco_dorm].acquired_year[12], -7);
  EXPECT_TRUE(test_last_frame().has_at("寮なし", 150, 112));
  // The scheme switched on moves on and is acquired in year 1: one year left.
  EXPECT_EQ(owned(shisetsu::sports_admission, 12), 0);
  EXPECT_EQ(owned(shisetsu::scholarship, 12), 1);
  EXPECT_EQ(shisetsu_table[shisetsu::scholarship].acquired_year[12], 1);
  EXPECT_TRUE(test_last_frame().has_at("特待生奨学金制度(あと1年)", 150, 142));
  EXPECT_EQ(owned(shisetsu::dietitian, 12), 0);
  EXPECT_EQ(owned(shisetsu::trainer, 12), 1);

  // Removing the New Year seed also removes the October place.
  again();
  test_script(click(610, 185));
  run();
  EXPECT_EQ(univ_table[12].seed_ekiden01, 0);
  EXPECT_EQ(univ_table[12].qualified_ekiden10, 0);
}

TEST_F(UnivSelect, NumberDialoguesKeepTheirBoundsAndEscapeChangesNothing) {
  shown_univ = 5;
  auto& course = shisetsu_table[shisetsu::cross_country];
  course.owned[5] = 1;
  course.acquired_year[5] = -3;
  const int valid = course.valid_years;  // 20: the dialogue takes -17 to 0
  ASSERT_EQ(valid, 20);
  play({click(540, 267), number(-18), number(-17),      // acquisition year: -18 refused
        click(540, 267), key_stroke(KEY_ESCAPE),         // ESC
        click(390, 65), number(999), number(1000),      // begging: 999 refused
        click(390, 85), number(100001), number(100000),  // fame: 100001 refused
        click(390, 85), key_stroke(KEY_ESCAPE)});
  run();
  EXPECT_TRUE(shown("現在 -3 年取得ですが、-17から0までの範囲で入力願います(ESCでキャンセル)"));
  EXPECT_TRUE(test_any_frame_has("取得した年を変更できます"));
  EXPECT_EQ(course.acquired_year[5], -17);
  EXPECT_TRUE(shown("クロスカントリーコース(あと2年)"));
  EXPECT_EQ(univ_table[5].board_yearly, 1000);
  EXPECT_EQ(univ_table[5].alumni_yearly, 1000);
  EXPECT_EQ(univ_table[5].meisei, 100000);
  EXPECT_EQ(game_mode, 1);  // the script ran out in the loop
}

TEST_F(UnivSelect, CancelledOrBrokenNumbersLeaveTheTablesAsTheyWere) {
  shown_univ = 7;
  shisetsu_table[shisetsu::camp_lodge].owned[7] = 1;
  shisetsu_table[shisetsu::camp_lodge].acquired_year[7] = -2;
  std::vector<std::vector<int>> squads;
  for (int u = 0; u < univ_count; ++u) squads.push_back(univ_squad(u));
  const univ_team before = univ_table[7];
  const shisetsu_record lodge = shisetsu_table[shisetsu::camp_lodge];
  auto unchanged = [&] {
    EXPECT_EQ(std::memcmp(&before, &univ_table[7], sizeof before), 0);
    EXPECT_EQ(std::memcmp(&lodge, &shisetsu_table[shisetsu::camp_lodge], sizeof lodge), 0);
    for (int u = 0; u < univ_count; ++u) EXPECT_EQ(univ_squad(u), squads[u]) << u;
  };
  // ESC in every dialogue.
  play({click(975, 275), key_stroke(KEY_ESCAPE), click(540, 297), key_stroke(KEY_ESCAPE), click(390, 65),
        key_stroke(KEY_ESCAPE), click(390, 85), key_stroke(KEY_ESCAPE)});
  run();
  unchanged();
  // The window going away during an entry gives the entry's minimum minus one: the exchange
  // (whose place would index the ranking) and the fame take nothing from it.
  for (int x : {975, 390}) {
    again();
    play({click(x, x == 975 ? 275 : 85), {text("5"), close()}});
    run();
    EXPECT_EQ(game_mode, 1) << x;
    unchanged();
  }
}

TEST_F(UnivSelect, SquadExchangeMovesBothSquadsAndTheNextFrameShowsThePlace) {
  shown_univ = 30;  // 31st
  const auto mine = univ_squad(30), theirs = univ_squad(2);
  play({click(975, 275), number(31),   // the own place changes nothing
        click(975, 275), number(3)});  // university 2 holds place 3
  run();
  EXPECT_TRUE(shown("何位の大学と選手を総入れ替えしますか？"));
  EXPECT_TRUE(shown("現在31位ですが、1から40までの範囲で入力願います(ESCでキャンセル)"));
  EXPECT_EQ(univ_squad(30), theirs);
  EXPECT_EQ(univ_squad(2), mine);
  EXPECT_TRUE(test_last_frame().has_at("3位", 970, 250)) << test_last_frame().dump();
  EXPECT_EQ(univ_half_time_place(2), 31);
}

TEST_F(UnivSelect, SquadExchangeThatDoesNotAddUpEndsTheGame) {
  shown_univ = 0;
  univ_runner_table[1599].univ = 0;  // university 39 one short, university 0 one over
  play({click(975, 275), number(40), key_stroke(KEY_SPACE), {idle(5)}});
  run();
  EXPECT_EQ(game_mode, 1);
  const std::string expected = "入れ替えに失敗、" + univ_name(0) + "大学割振り人数39 Hit Any Key";
  EXPECT_TRUE(test_last_frame().has_at(expected, 0, 150)) << test_last_frame().dump();
  EXPECT_EQ(test_steps_left(), 1u);  // it ended at once after the key
}

TEST_F(UnivSelect, ChoiceChecksShowEveryFailureAndTheScreenStays) {
  univ_table[9].seed_ekiden01 = 0;                // 9 New Year seeds
  option_slots[slot::inkare_division + 0] = 2;  // 9 in division 1, 11 in division 2
  play({click(900, 5), key_stroke(KEY_SPACE), key_stroke(KEY_SPACE), key_stroke(KEY_SPACE)});
  run();
  const auto& frames = test_frames();
  std::vector<std::string> pages;
  for (const auto& f : frames)
    if (f.has("Hit any key")) pages.push_back(f.texts.front().text);
  ASSERT_EQ(pages.size(), 3u) << all_frames();
  EXPECT_EQ(pages[0], "正月駅伝のシード校数が 9 校になってしまっています　10校にしてください");
  EXPECT_EQ(pages[1], "対校戦 1部の学校数が 9 校になってしまっています　10校にしてください");
  EXPECT_EQ(pages[2], "対校戦 2部の学校数が 11 校になってしまっています　10校にしてください");
  EXPECT_TRUE(shown_at(pages[0], 100, 300));
  EXPECT_TRUE(shown_at("Hit any key", 300, 500));
  EXPECT_TRUE(test_last_frame().has("この大学で決定"));  // the screen went on
  EXPECT_EQ(game_mode, 1);
}

TEST_F(UnivSelect, ChoiceSetsEveryBalanceFromTheFacilities) {
  for (int rec = 0; rec < shisetsu::used; ++rec)
    for (int u = 0; u < univ_count; ++u) shisetsu_table[rec].owned[u] = 0;
  for (int rec : {shisetsu::rc_dorm, shisetsu::scholarship, shisetsu::cross_country, shisetsu::dietitian})
    shisetsu_table[rec].owned[4] = 1;
  for (int rec : {shisetsu::luxury_dorm, shisetsu::allowance, shisetsu::camp_lodge}) shisetsu_table[rec].owned[6] = 1;
  shown_univ = 6;
  test_script(click(900, 5), idle(3));
  run();
  EXPECT_EQ(shown_univ, 6);
  EXPECT_EQ(game_mode, 0);  // untouched
  EXPECT_EQ(test_steps_left(), 1u);
  EXPECT_EQ(univ_table[4].funds, 2000 + 1000 + 5000 + 600);
  EXPECT_EQ(univ_table[6].funds, 2000 + 12000 + 11000 + 1200);
  EXPECT_EQ(univ_table[0].funds, 2000);
}

TEST_F(UnivSelect, RenameStoresTwelveBytesAndEscapeKeepsTheName) {
  shown_univ = 2;
  const std::string old_name = univ_name(2);
  play({click(310, 40), erase_name(), {text("新しい大学の名前")}, key_stroke(KEY_RETURN)});
  run();
  EXPECT_TRUE(shown_at(old_name + "の名前変更", 300, 150));
  EXPECT_TRUE(shown("※新たに新規ゲームスタートさせても大学名の変更を保持させたい場合には、"));
  EXPECT_TRUE(shown("　data>nameフォルダの中のname_univ.txtを弄る必要があります。"));
  EXPECT_TRUE(shown_at("少々お待ちください…", 300, 180));
  EXPECT_EQ(univ_name(2), "新しい大学の");  // six full-width characters
  EXPECT_EQ(univ_table[2].name[12], '\0');
  EXPECT_TRUE(test_last_frame().has_at("新しい大学の", 300, 30));

  again();
  play({click(310, 40), {text("別")}, key_stroke(KEY_ESCAPE)});
  run();
  EXPECT_EQ(univ_name(2), "新しい大学の");
}

TEST_F(UnivSelect, UniformColoursRecolourTheModelAndRewriteTheFile) {
  shown_univ = 8;
  colorpick_r = colorpick_g = colorpick_b = 0;
  test_capture_pixels(true);
  // Upper: the tile (250, 0, 0), 決定; lower: the tile (250, 250, 250), 決定; then the upper colour
  // once more, left with 変更せずに戻る.
  play({click(310, 690), click(745, 465), click(760, 655), click(510, 690), click(85, 525), click(760, 655),
        click(310, 690), click(25, 5), click(10, 605)});
  run();
  EXPECT_EQ(unicolor_univ_upper_r[8], 250);
  EXPECT_EQ(unicolor_univ_upper_g[8], 0);
  EXPECT_EQ(unicolor_univ_upper_b[8], 0);
  EXPECT_EQ(unicolor_univ_lower_g[8], 250);
  const float c = 250 / 255.1f;
  const int model = univ_runner_model[8];
  EXPECT_FLOAT_EQ(model_get_material_dif_color(model, 1).r, 0.5f * c);
  EXPECT_FLOAT_EQ(model_get_material_dif_color(model, 1).g, 0.0f);
  EXPECT_FLOAT_EQ(model_get_material_spc_color(model, 2).b, c);
  EXPECT_FLOAT_EQ(model_get_material_amb_color(model, 2).g, 0.25f * c);
  const std::string file = read_bytes("settei/unicolor.dat");
  ASSERT_EQ(file.size(), 960u);
  int32_t values[240];
  std::memcpy(values, file.data(), sizeof values);
  EXPECT_EQ(values[8], 250);        // upper red
  EXPECT_EQ(values[40 + 8], 0);     // upper green
  EXPECT_EQ(values[160 + 8], 250);  // lower green
  EXPECT_EQ(values[40 + 9], 255);   // the others keep theirs
  // The picker left with 変更せずに戻る changed nothing.
  EXPECT_EQ(colorpick_b, 25);
  EXPECT_EQ(unicolor_univ_upper_b[8], 0);
  EXPECT_TRUE(test_last_frame().has("この大学で決定"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/univ_select.png"));
  test_capture_pixels(false);
}

TEST_F(UnivSelect, RosterOpensForTheShownUniversity) {
  shown_univ = 11;
  play({click(10, 75), click(10, 20)});  // 戻る
  run();
  EXPECT_TRUE(shown("学年順"));
  EXPECT_EQ(shown_univ, 11);
  EXPECT_TRUE(test_last_frame().has("ID 11"));
}

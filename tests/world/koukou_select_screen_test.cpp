/*
 * Drives the high-school choice screen through scripted mouse and key input and checks what its
 * frames show and what the shared tables hold afterwards. The fixture's play queues steps, run
 * enters the screen with them, and again starts a new script on the state left behind. The screen
 * lists 20 schools per page over 88 pages, shows the chosen school's fame and best-seven ranks,
 * and offers name search, squad swaps by national or prefectural place, fame entry, uniform
 * colours and renaming. search_name_match, checked last, is the substring search behind the name
 * search.
 */
#include "world/koukou_select.h"

#include <cstring>

#include "shell/color_picker.h"
#include "shell/page.h"
#include "world/koukou_list.h"
#include "select_fixture.h"

using namespace script;

namespace {

class KoukouSelect : public select_screen_test {
 protected:
  static void run() { koukou_select_screen(); }
  // The search: its button, the text typed and ENTER.
  static std::vector<std::vector<script_step>> search(const std::string& text) {
    return {click(10, 665), {script::text(text)}, key_stroke(KEY_RETURN)};
  }
};

}  // namespace

// Page index 1 is shown as 2/88, and rows lie 24 pixels apart from y 176, so school 25 is in row
// 25 - 20 = 5 at y 296 and school 20 heads the page.
TEST_F(KoukouSelect, FrameShowsTheSchoolItsPlacesAndThePage) {
  shown_koukou = 25;
  koukou_list_page2 = 1;
  koukou_select_draw();
  const frame_record& f = test_last_frame();
  const auto& t = koukou_school_table[25];
  const color_t green = button_green(), grey = text_grey();
  expect_placed(f, {
      {"この高校で決定", 890, 0, green},
      {"所属選手タイム一覧(工事中)", 0, 70, get_color(100, 100, 100)},
      {"ID 25", 300, 60, grey},
      {"高校名検索", 0, 660, green},
      {"2/88", 5, 152, grey},
      {koukou_name(25), 0, 176 + 24 * 5, grey},
      {koukou_name(20), 0, 176, green},
      {format_text("名声 4975(全国26位 都道府県内%d位)", t.meisei_place_todoufuken + 1), 380, 60, green},
      {"全国順位で選手総入替", 150, 350, green},
      {"都道府県順位で選手総入替", 400, 350, green},
      {format_text("%2d分%02d秒", t.best7_avg[0] / 60, t.best7_avg[0] % 60), 370, 380, grey},
      {format_text("(全国26位 都道府県内%d位)", t.best7_rank_todoufuken[0] + 1), 450, 380, grey},
      {"上のユニ色変更", 300, 708, green},
      {"下のユニ色変更", 500, 708, green},
  });
  EXPECT_TRUE(has_sized(f, koukou_name(25), 300, 30, 24));
  EXPECT_EQ(t.best7_avg[0], 230);  // 3:50
}

TEST_F(KoukouSelect, PagesWrapBothWaysAndTheLastPageHoldsOneSchool) {
  // 前頁 on page 1 shows page 88, whose second row is empty; 次頁 there shows page 1.
  play({hold(10, 110), click(10, 176 + 24 + 5), hold(80, 110)});
  run();
  EXPECT_TRUE(shown("88/88"));
  EXPECT_EQ(shown_koukou, 0);  // the empty row did nothing
  EXPECT_EQ(koukou_list_page2, 0);
  // Page 88 holds only school 1740, as 1741 = 87 × 20 + 1, so it sits in the first row at y 176.
  for (const auto& f : test_frames())
    if (f.has("88/88")) {
      EXPECT_TRUE(f.has_at(koukou_name(1740), 0, 176));
      EXPECT_FALSE(f.has(koukou_name(1739)));
    }

  // Holding 次頁 turns a page every pass, 200 ms apart.
  again();
  // The button stays down across two idle passes; going from page index 0 to 3 takes three turns,
  // so at least 3 × 200 = 600 ms must pass.
  play({{move(80, 110), button_down(mouse_left), idle(2), button_up(mouse_left)}});
  run();
  EXPECT_EQ(koukou_list_page2, 3);
  EXPECT_GE(test_clock(), 600);
}

// Up from school 0 wraps to the last school, 1740, and the page follows to index 87 = 1740 / 20.
TEST_F(KoukouSelect, ArrowKeysWrapWithTheirPage) {
  test_script(key_press(KEY_UP), key_release(KEY_UP));
  run();
  EXPECT_EQ(shown_koukou, 1740);
  EXPECT_EQ(koukou_list_page2, 87);
  again();
  test_script(key_press(KEY_DOWN), key_release(KEY_DOWN));
  run();
  EXPECT_EQ(shown_koukou, 0);
  EXPECT_EQ(koukou_list_page2, 0);
}

TEST_F(KoukouSelect, RowsAndSearch) {
  // Two schools whose names share a text; the lower-numbered is found.
  set_field_text(koukou_school_table[700].name, "試験学園");
  set_field_text(koukou_school_table[900].name, "第二試験");
  koukou_list_page2 = 3;
  play({click(10, 176 + 24 * 2 + 5)});  // school 62
  play(search("試験"));
  run();
  EXPECT_TRUE(shown_at("検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)", 10, 660));
  // Both 700 and 900 match; the lower wins, the page moves to 35 = 700 / 20, and the selected
  // runner becomes one of school 700's.
  EXPECT_EQ(shown_koukou, 700);
  EXPECT_EQ(koukou_list_page2, 35);
  EXPECT_EQ(koukou_runner_table[sel_koukou_runner].koukou, 700);
  // The typed text is kept as CP932 bytes, the form search_name_match compares.
  EXPECT_EQ(std::string(school_search_text), utf8_to_cp932("試験"));
  EXPECT_TRUE(test_last_frame().has_at("ID 700", 300, 60));

  // A text found nowhere and ESC change nothing; an empty text finds school 0 on page 1.
  again();
  play(search("該当なし"));
  play({click(10, 665), {text("試")}, key_stroke(KEY_ESCAPE)});
  run();
  EXPECT_EQ(shown_koukou, 700);
  EXPECT_EQ(koukou_list_page2, 35);
  again();
  play(search(""));
  run();
  // An empty text matches every name, so the lowest-numbered school wins.
  EXPECT_EQ(shown_koukou, 0);
  EXPECT_EQ(koukou_list_page2, 0);
  EXPECT_TRUE(test_last_frame().has("1/88"));
}

// Place 1 through the national button at (160, 355) swaps school 600's squad with the first-placed
// school's and reranks, so school 600 goes to index 0 and school 0 to 600.
TEST_F(KoukouSelect, NationalExchangeGivesTheSquadAndThePlace) {
  shown_koukou = 600;  // 601st nationally
  const auto mine = koukou_squad(600), best = koukou_squad(0);
  play({click(160, 355), number(1)});
  run();
  EXPECT_TRUE(shown("現在全国601位ですが、1から1741までの範囲で入力願います(ESCでキャンセル)"));
  EXPECT_EQ(koukou_squad(600), best);
  EXPECT_EQ(koukou_squad(0), mine);
  EXPECT_TRUE(shown_at("走り込み中です…", 240, 372));
  EXPECT_EQ(koukou_school_table[600].best7_rank_zenkoku[0], 0);
  EXPECT_EQ(koukou_school_table[0].best7_rank_zenkoku[0], 600);
  EXPECT_TRUE(test_last_frame().has("(全国1位 都道府県内1位)")) << test_last_frame().dump();
}

// The prefectural button at (410, 355) takes places 1 to n, n being the prefecture's school count,
// so n + 1 is refused with that range in the message.
TEST_F(KoukouSelect, PrefecturalExchangeIsBoundedByThePrefecture) {
  shown_koukou = 1000;
  const int pref = koukou_school_table[1000].todoufuken;
  const int n = koukou_count_by_pref[pref];
  ASSERT_GT(n, 1);
  const auto mine = koukou_squad(1000);
  int first = -1;  // the fastest school of the prefecture
  for (int k = 0; k < koukou_count && first < 0; ++k)
    if (koukou_school_table[k].todoufuken == pref) first = k;
  const auto theirs = koukou_squad(first);
  // n + 1 is refused, ESC changes nothing, then place 1.
  play({click(410, 355), number(n + 1), key_stroke(KEY_ESCAPE), click(410, 355), number(1)});
  run();
  EXPECT_TRUE(shown(format_text("1から%dまでの範囲で入力願います(ESCでキャンセル)", n)));
  EXPECT_EQ(koukou_squad(1000), theirs);
  EXPECT_EQ(koukou_squad(first), mine);
  EXPECT_EQ(koukou_school_table[1000].best7_rank_todoufuken[0], 0);
}

TEST_F(KoukouSelect, FameAndCancelledNumbers) {
  shown_koukou = 40;
  std::vector<std::vector<int>> squads;
  // Every 97th school's squad is saved to show that cancelled or refused steps move nobody.
  for (int k = 0; k < koukou_count; k += 97) squads.push_back(koukou_squad(k));
  // Exchange cancelled, fame 0 and 100001 refused, 100000 taken; then fame cancelled after the
  // rankings were left stale on purpose: ESC still refreshes them.
  play({click(160, 355), key_stroke(KEY_ESCAPE), click(390, 65), number(0), number(100001), number(100000)});
  run();
  // Fame 0 and 100001 are refused and 100000 taken, which puts school 40 first nationally.
  EXPECT_EQ(koukou_school_table[40].meisei, 100000);
  EXPECT_EQ(koukou_school_table[40].meisei_place_zenkoku, 0);
  for (int k = 0, i = 0; k < koukou_count; k += 97, ++i) EXPECT_EQ(koukou_squad(k), squads[i]) << k;

  // The window going away during the exchange's entry moves nobody.
  again();
  play({click(160, 355), {text("3"), close()}});
  run();
  EXPECT_EQ(game_mode, 1);
  for (int k = 0, i = 0; k < koukou_count; k += 97, ++i) EXPECT_EQ(koukou_squad(k), squads[i]) << k;

  again();
  // 200000 lies above what the fame entry accepts, so only the reranking on ESC can move school 41
  // to place 0.
  koukou_school_table[41].meisei = 200000;
  play({click(390, 65), key_stroke(KEY_ESCAPE)});
  run();
  EXPECT_EQ(koukou_school_table[41].meisei_place_zenkoku, 0);
  EXPECT_EQ(koukou_school_table[40].meisei, 100000);
}

TEST_F(KoukouSelect, ColoursRecolourTheModelAndRewriteTheFile) {
  shown_koukou = 300;
  colorpick_r = colorpick_g = colorpick_b = 0;
  test_capture_pixels(true);
  // Upper (250, 125, 0), lower (0, 0, 0) typed as numbers.
  const int orange = 10 * 121 + 5 * 11;
  // (760, 655) is clicked after each pick; for the lower colour (810, 735) leads to number entry,
  // and 20, 30 and 40 become red, green and blue.
  play({click(310, 712), click(20 * (orange % 51) + 5, 20 * (orange / 51) + 5), click(760, 655),
        click(510, 712), click(810, 735), number(20), number(30), number(40), click(760, 655)});
  run();
  EXPECT_EQ(unicolor_koukou_upper_r[300], 250);
  EXPECT_EQ(unicolor_koukou_upper_g[300], 125);
  EXPECT_EQ(unicolor_koukou_lower_b[300], 40);
  const std::string file = read_bytes("settei/unicolor_koukou.dat");
  // The file is six int32 arrays of 1741 schools, 6964 bytes each, 6 × 6964 = 41784; upper green
  // starts at 6964 and lower red at 3 × 6964, so school 300 lies 1200 bytes into each.
  ASSERT_EQ(file.size(), 41784u);
  int32_t upper_g_300, lower_r_300;
  std::memcpy(&upper_g_300, file.data() + 6964 + 300 * 4, 4);
  std::memcpy(&lower_r_300, file.data() + 3 * 6964 + 300 * 4, 4);
  EXPECT_EQ(upper_g_300, 125);
  EXPECT_EQ(lower_r_300, 20);
  // The model shows the shown school's colours.
  EXPECT_FLOAT_EQ(model_get_material_spc_color(koukou_runner_model[0], 1).g, 125 / 255.1f);
  EXPECT_FLOAT_EQ(model_get_material_dif_color(koukou_runner_model[0], 2).b, 0.5f * 40 / 255.1f);
  EXPECT_TRUE(test_last_frame().has("この高校で決定"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_select.png"));
  test_capture_pixels(false);
}

TEST_F(KoukouSelect, RenameAndChoice) {
  shown_koukou = 5;
  const std::string old_name = koukou_name(5);
  // The name button at (310, 40) opens the rename; after ENTER, the decision button at (900, 5)
  // ends the screen with the last idle step left unread.
  play({click(310, 40), erase_name(), {text("改名高校")}, key_stroke(KEY_RETURN), click(900, 5), {idle(2)}});
  run();
  EXPECT_TRUE(shown_at(old_name + "の名前変更", 300, 150));
  EXPECT_TRUE(shown("　data>nameフォルダの中のname_koukou.txtを弄る必要があります。"));
  EXPECT_EQ(koukou_name(5), "改名高校");
  EXPECT_EQ(game_mode, 0);  // chosen: untouched
  EXPECT_EQ(shown_koukou, 5);
  EXPECT_EQ(test_steps_left(), 1u);
}

TEST_F(KoukouSelect, AColourFileThatCannotBeWrittenIsReported) {
  std::filesystem::remove("settei/unicolor_koukou.dat");
  std::filesystem::create_directories("settei/unicolor_koukou.dat");  // a folder in its place
  shown_koukou = 9;
  colorpick_r = colorpick_g = colorpick_b = 0;
  // Cell (25, 5) is column 1, row 0, palette index 1, which by the 121 and 11 steps above is blue
  // 25.
  play({click(310, 712), click(25, 5), click(760, 655), key_stroke(KEY_SPACE)});
  run();
  EXPECT_TRUE(shown("settei/unicolor_koukou.datの書き込みに失敗しました"));
  EXPECT_EQ(unicolor_koukou_upper_b[9], 25);  // chosen all the same, for this game
}

// search_name_match returns a pointer to the first place in the name where the search text occurs,
// or null: in abcbc, bc first occurs at offset 1, giving bcbc.
TEST(SearchNameMatch, ByteWiseSubstringOfTheSearchText) {
  std::strcpy(school_search_text, "");
  EXPECT_NE(search_name_match("abc"), nullptr);  // empty matches every name
  std::strcpy(school_search_text, "bc");
  EXPECT_STREQ(search_name_match("abcbc"), "bcbc");
  EXPECT_EQ(search_name_match("acb"), nullptr);
}

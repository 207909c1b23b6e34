/*
 * Checks the MENU in its title form (game_mode 0) and its in-game form (game_mode 10). It covers
 * which buttons appear and in what colour, which buttons leave the MENU and which return to it,
 * the vacation dialogue, the two settings entered inline and the quit confirmation. menu_screen
 * loops on scripted input until a button leaves it or the script runs out. Running out counts as
 * the window closing, which is why many cases end with game_mode 1. Results are read from the
 * globals, from files under settei/ and from the recorded frames.
 */
#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "core/game_state.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/shell_screen_fixture.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using namespace script;

namespace {

// Enabled buttons are green.
constexpr color_t green = 0x00C800;
// Grey is the colour of plain explanatory text.
constexpr color_t grey = 0xC8C8C8;
// Dark grey is for buttons that cannot be used in the current mode.
constexpr color_t dark_grey = 0x646464;

class Menu : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    game_mode = 0;  // the title menu
  }
  // Puts the MENU in its in-game form on day 5 of the given month. current_screen 0 is the MENU.
  void in_game(int year, int month) {
    game_mode = 10;
    current_screen = 0;
    cur_year = year;
    cur_month = month;
    cur_day = 5;
  }
  // Draws the MENU once and returns the frame.
  frame_record drawn() {
    // Draws without waiting for input, so no script is needed.
    menu_screen_draw();
    return test_last_frame();
  }
};

}  // namespace

TEST_F(Menu, TitleMenuShowsOnlyItsButtons) {
  frame_record f = drawn();
  for (const char* t : {"つづきから始める", "新規スタート", "終了", "WindowモードONOFF", "年間スケジュール", "変更履歴表示",
                        "長距離粘り初期値設定"})
    EXPECT_TRUE(f.has_in_color(t, green)) << t;
  // Buttons that belong only to a running game are left out.
  for (const char* t : {"今のゲームに戻る", "ルンルン休暇", "卒業生表示", "過去天候確認"}) EXPECT_FALSE(f.has(t)) << t;
  // These two are shown but dimmed until a game runs.
  EXPECT_TRUE(f.has_in_color("監督としての実績", dark_grey));
  EXPECT_TRUE(f.has_in_color("監督するしない設定", dark_grey));
  EXPECT_TRUE(f.has_at("【情報】", 0, 120));
  EXPECT_TRUE(f.has_at("砂盤走記2バージョン0.66", 0, 748));
  EXPECT_TRUE(f.has_in_color("得イベントでも一切選手を獲得しなければ、コンピュータとガチンコの勝負になります", grey));
  EXPECT_TRUE(f.has_at("変更履歴表示", 300, 748));
}

TEST_F(Menu, InGameMenuAndTheGraduatesButtonFromYearTwoApril) {
  // Year 2, March: the graduates button is not drawn yet.
  in_game(2, 3);
  frame_record f = drawn();
  for (const char* t : {"今のゲームに戻る", "ルンルン休暇", "過去天候確認"}) EXPECT_TRUE(f.has_in_color(t, green)) << t;
  for (const char* t : {"つづきから始める", "新規スタート", "卒業生表示"}) EXPECT_FALSE(f.has(t)) << t;
  EXPECT_TRUE(f.has_in_color("監督としての実績", green));

  // Year 2, March: the place of 卒業生表示 does nothing (and the script runs out).
  test_push(click(250, 605));
  menu_screen();
  EXPECT_FALSE(test_any_frame_has("走り込み中です…"));
  // The click did nothing, so the MENU waited until the script ran out.
  EXPECT_EQ(game_mode, 1);

  test_reset();
  in_game(2, 4);
  // From April of year 2 the button appears at (240, 600).
  EXPECT_TRUE(drawn().has_at("卒業生表示", 240, 600));
  play({click(250, 605), key_stroke(KEY_SPACE)});
  menu_screen();
  // The work folder has no graduates file, so the page reports the failed read.
  EXPECT_TRUE(test_any_frame_has("data/r/r.datを読み込めませんでした"));  // no graduates file here
  EXPECT_EQ(game_mode, 1);  // it stays in the MENU until the window goes
}

// Buttons that leave the MENU: the MENU returns to the main loop once the screen is left.
TEST_F(Menu, ButtonsThatLeave) {
  struct Case {
    const char* name;
    bool game;
    int x, y;
    // Script fragments that answer the screen the button opened.
    std::vector<std::vector<script_step>> answer;  // leaves the opened screen
    const char* page;     // text of the page it opens
    // mode stays 0 or 10 when the MENU returned by leaving; 1 would mean the window went.
    int mode, screen;     // game_mode and current_screen afterwards
  } cases[] = {
      {"new game declined", false, 250, 105, {click(250, 305)}, "それでも新規スタートしますか？", 0, 0},
      {"window mode", false, 250, 405, {click(10, 378), key_stroke(KEY_SPACE)}, "フルスクリーンとウィンドウ画面を切り替えます。", 0, 0},
      {"special training", true, 810, 105, {click(10, 205)}, "特訓の効果を変更します。", 10, 0},
      {"limit facing", false, 810, 205, {key_stroke(KEY_ESCAPE)}, "限界に直面するまで成長する選手を多くするか", 0, 0},
      {"provisional limit", true, 810, 255, {key_stroke(KEY_ESCAPE)}, "仮の限界の値を調整する設定です", 10, 0},
      {"injuries", false, 810, 305, {key_stroke(KEY_ESCAPE)}, "選手の怪我のしやすさを設定します", 0, 0},
      {"section placement", true, 810, 605, {key_stroke(KEY_ESCAPE)}, "正月駅伝のコンピュータの学校の区間配置", 10, 0},
      {"long-distance tenacity", false, 810, 655, {key_stroke(KEY_ESCAPE)}, "大学入学時の長距離粘りの初期値の決め方", 0, 0},
      {"back to the game", true, 10, 25, {}, nullptr, 10, 3},
  };
  // Each case starts from the title menu unless it needs a game, which runs in year 3, June.
  for (const auto& c : cases) {
    test_reset();
    game_mode = 0;
    current_screen = 0;
    if (c.game) in_game(3, 6);
    test_push(click(c.x, c.y));
    play(c.answer);
    menu_screen();
    // Going back to the game opens no page; it only sets current_screen to 3.
    if (c.page) {
      EXPECT_TRUE(test_any_frame_has(c.page)) << c.name << "\n" << all_frames();
    }
    EXPECT_EQ(game_mode, c.mode) << c.name;
    EXPECT_EQ(current_screen, c.screen) << c.name;
  }
}

// The remaining settings buttons open their screens (the script then runs out inside them).
TEST_F(Menu, SettingsButtonsOpenTheirScreens) {
  // The script ends inside the opened screen, so these only check that the page appeared.
  struct Case {
    int x, y;
    const char* page;
  } cases[] = {
      {810, 405, "成長タイプ"},
      {810, 505, "調子・疲労影響度調整画面"},
      {810, 555, "無理した影響調整画面"},
      {560, 405, "選手年表用の記録について"},
  };
  for (const auto& c : cases) {
    test_reset();
    game_mode = 0;
    test_push(click(c.x, c.y));
    menu_screen();
    EXPECT_TRUE(test_any_frame_has(c.page)) << c.page << "\n" << all_frames();
    // The window went while that screen waited.
    EXPECT_EQ(game_mode, 1);
  }
}

// Buttons that stay: the MENU goes on until the window goes.
TEST_F(Menu, ButtonsThatStay) {
  // The click opens a page, SPACE dismisses it and the MENU waits again until the script ends.
  struct Case {
    const char* name;
    bool game;
    int x, y;
    const char* page;
  } cases[] = {
      {"chronicle setting", false, 560, 405, "選手年表用の記録について"},
      {"change history", false, 310, 752, "変更履歴"},
      {"career on the title menu", false, 560, 505, "ゲーム開始(再開)前は表示できませんm(__)m"},
      {"career in a game", true, 560, 505, "データが見つかりません。Hit Any Key"},
      {"manager settings on the title menu", false, 560, 555, "ゲーム開始(再開)前は変更できませんm(__)m"},
      {"continue without a saved game", false, 10, 25, "セーブデータが見つかりません Hit any key"},
      {"weather history", true, 250, 705, "日にち指定"},
      {"manager settings in a game", true, 560, 555, "大学の監督を"},
      {"year schedule", false, 560, 605, "Hit any key で戻る"},
      {"high school and university", true, 560, 655, "高校と大学のシステム上の違いについて"},
  };
  for (const auto& c : cases) {
    test_reset();
    game_mode = 0;
    current_screen = 0;
    if (c.game) in_game(3, 6);
    play({click(c.x, c.y), key_stroke(KEY_SPACE)});
    menu_screen();
    EXPECT_TRUE(test_any_frame_has(c.page)) << c.name << "\n" << all_frames();
    EXPECT_EQ(game_mode, 1) << c.name;
  }
}

TEST_F(Menu, MessagesStandWhereTheyShould) {
  in_game(3, 6);
  // While an entry screen is active, the manager settings refuse to open.
  entry_screen_active = 1;
  play({click(560, 555), key_stroke(KEY_SPACE)});
  menu_screen();
  bool seen = false;
  for (const auto& f : test_frames())
    seen = seen || (f.has_at("エントリー画面の時は変更できませんm(__)m", 250, 200) && f.has_at("Hit Any Key", 400, 372));
  EXPECT_TRUE(seen) << all_frames();
  EXPECT_FALSE(test_any_frame_has("大学の監督を"));
}

TEST_F(Menu, VacationDialogueStoresTheTargetDate) {
  in_game(3, 10);
  // (250, 505) opens the vacation dialogue. It asks 2 years from year 3, so year 5, and then month
  // 5.
  play({click(250, 505), number(2), number(5)});
  menu_screen();
  EXPECT_EQ(vacation_until_year, 5);
  EXPECT_EQ(vacation_until_month, 5);
  EXPECT_EQ(vacation_active, 1);
  // 999 is the screen the main loop shows during a vacation.
  EXPECT_EQ(current_screen, 999);
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(test_any_frame_has("現在 3年 10月 です"));
  // The year question carries the two disk-space notes in red; the month question only its texts.
  int year_frames = 0, month_frames = 0;
  for (const auto& f : test_frames()) {
    if (f.has("何年後（0～50）までスキップしますか？（ESCキーでキャンセル）")) {
      ++year_frames;
      EXPECT_TRUE(f.has_at("100年プレイで10GB程度ハードディスクの容量を必要とします。", 100, 560)) << f.dump();
      // The notice is drawn in pure red.
      EXPECT_TRUE(f.has_in_color("ハードディスクの残容量にはご注意くださいませ。", get_color(255, 0, 0)));
    }
    // The month prompt names the target year, 5, worked out from the years given.
    if (f.has("2年後である5年の何月（1～12）までスキップしますか？（ESCキーでキャンセル）")) {
      ++month_frames;
      EXPECT_TRUE(f.has_at("現在 3年 10月 です", 100, 170)) << f.dump();
      EXPECT_FALSE(f.has("ハードディスク")) << f.dump();
    }
  }
  EXPECT_GT(year_frames, 0);
  EXPECT_GT(month_frames, 0);
}

TEST_F(Menu, VacationRefusalsAndCancels) {
  struct Case {
    const char* name;
    std::vector<std::vector<script_step>> steps;
    int entry_active;
  } cases[] = {
      {"ESC at the years", {key_stroke(KEY_ESCAPE)}, 0},
      {"ESC at the month", {number(0), key_stroke(KEY_ESCAPE)}, 0},
      {"51 years is asked again, then ESC", {number(51), key_stroke(KEY_ESCAPE)}, 0},
      {"an entry screen waits", {key_stroke(KEY_SPACE)}, 1},
  };
  for (const auto& c : cases) {
    test_reset();
    in_game(3, 10);
    vacation_active = 0;
    // A value of 1 makes the dialogue refuse at once with its message.
    entry_screen_active = c.entry_active;
    test_push(click(250, 505));
    play(c.steps);
    menu_screen();
    EXPECT_EQ(vacation_active, 0) << c.name;
    EXPECT_EQ(current_screen, 0) << c.name;
    EXPECT_EQ(game_mode, 10) << c.name;  // the dialogue leaves the MENU either way
    // Only the entry-screen case shows the refusal.
    EXPECT_EQ(test_any_frame_has("エントリー画面の時はルンルン休暇に入れませんm(__)m"), c.entry_active == 1) << c.name;
  }
}

TEST_F(Menu, InlineSettingsWriteTheirFileAtOnce) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::vector<script_step>> steps;
    const char* path;
    // Points at the setting's global, so one loop covers both settings.
    int32_t* value;
    int32_t before, after;
    // Whether the file should exist afterwards.
    bool written;
  } cases[] = {
      {"recovery 0", 810, 355, {number(0)}, "settei/kegakaifukusettei.dat", &settei_kega_kaifuku, 6, 0, true},
      {"recovery 100", 810, 355, {number(100)}, "settei/kegakaifukusettei.dat", &settei_kega_kaifuku, 6, 100, true},
      {"recovery 101 asked again", 810, 355, {number(101), number(7)}, "settei/kegakaifukusettei.dat", &settei_kega_kaifuku, 6, 7, true},
      {"recovery ESC", 810, 355, {key_stroke(KEY_ESCAPE)}, "settei/kegakaifukusettei.dat", &settei_kega_kaifuku, 6, 6, false},
      {"cap 0 asked again", 810, 455, {number(0), number(50)}, "settei/kakutokumaxsettei.dat", &settei_kakutokumax, 25, 50, true},
      {"cap 51 asked again", 810, 455, {number(51), number(1)}, "settei/kakutokumaxsettei.dat", &settei_kakutokumax, 25, 1, true},
      {"cap ESC", 810, 455, {key_stroke(KEY_ESCAPE)}, "settei/kakutokumaxsettei.dat", &settei_kakutokumax, 25, 25, false},
  };
  for (const auto& c : cases) {
    test_reset();
    // The file is removed first, so its presence proves this case wrote it.
    fs::remove(c.path);
    *c.value = c.before;
    test_push(click(c.x, c.y));
    play(c.steps);
    menu_screen();
    EXPECT_EQ(*c.value, c.after) << c.name;
    EXPECT_EQ(file_exists(c.path), c.written) << c.name;
    if (c.written) {
      std::string bytes = read_bytes(c.path);
      // The file holds the value alone, as one 4-byte integer.
      ASSERT_EQ(bytes.size(), 4u) << c.name;
      int32_t stored;
      std::memcpy(&stored, bytes.data(), 4);
      EXPECT_EQ(stored, c.after) << c.name;
    }
    EXPECT_EQ(game_mode, 0) << c.name;  // left the MENU, not the program
  }
  // The cap's question carries this note about its default.
  EXPECT_TRUE(test_any_frame_has("初期値は25%です(Ver0.28までは50%でした)"));
  // The globals are shared, so their defaults are put back for later tests.
  settei_kega_kaifuku = 6;
  settei_kakutokumax = 25;
}

TEST_F(Menu, QuitConfirmation) {
  // Title menu: no save, no autosave line.
  play({click(250, 25), click(10, 380)});
  menu_screen();
  // On the title menu, quitting ends without saving.
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_last_frame().has_at("本当に終了しますか？", 10, 10));
  EXPECT_FALSE(test_any_frame_has("なお、終了時にデータは自動保存されます。"));
  EXPECT_FALSE(test_any_frame_has("走り込み中です"));

  // In a game: やっぱり終了しない changes nothing; 本当に終了 saves first.
  test_reset();
  in_game(3, 6);
  play({click(250, 25), click(10, 305)});
  menu_screen();
  // Declining leaves the game as it was.
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(test_any_frame_has("なお、終了時にデータは自動保存されます。"));

  // The save fails here (there is no "save" folder): its message, then the MENU goes on with
  // the game instead of quitting.
  test_reset();
  in_game(3, 6);
  // idle(20) waits out the save attempt, and SPACE dismisses its failure message.
  play({click(250, 25), click(10, 380), {idle(20)}, key_stroke(KEY_SPACE)});
  menu_screen();
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(test_any_frame_has("走り込み中です…　長時間かかる可能性があります"));
  EXPECT_TRUE(test_any_frame_has("セーブに失敗しました。セーブデータは書き込まれていません"));

  // The window goes while the confirmation waits: the program ends without saving.
  test_reset();
  in_game(3, 6);
  play({click(250, 25)});
  menu_screen();
  // The script ends while the confirmation waits, so the program ends and no save message appears.
  EXPECT_EQ(game_mode, 1);
  EXPECT_FALSE(test_any_frame_has("走り込み中です"));
}

#include <filesystem>
#include <vector>

#include "core/file_writer.h"

#include "core/game_state.h"
#include "shell/info_pages.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "screens/screen_state.h"
#include "shell/shell_screen_fixture.h"
#include "support/season_world.h"
#include "support/frame_search.h"

using namespace script;

namespace {

class MainLoop : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    univ_history_folders_create();
    game_mode = 0;
    // The player's schools have no runner: a turn shows no runner's message and writes no
    // chronicle.
    for (auto& r : univ_runner_table) r.univ = 0;
    for (auto& r : koukou_runner_table) r.koukou = 0;
    my_univ = univ_count - 1;
    my_koukou = koukou_count - 1;
    settei_senshunenpyou = 0;
    school_view = 0;  // the school screen opens on the high schools, as in a fresh program
  }
};

// A write that keeps failing outside the vacation (a folder where the file should be): the page
// names it and the write held behind it, and says nothing of a vacation; a key tries both again
// (the held one lands) and brings the page back once, not more; ESC gives up and lists the file
// not written; the game goes on from the news screen.
TEST_F(MainLoop, AWriteThatKeepsFailingIsAskedAboutOncePerTryAndListedWhenGivenUp) {
  std::filesystem::create_directories("data/kako/stuck.dat");
  write_file_later("data/kako/stuck.dat", "x", 1);
  EXPECT_FALSE(wait_for_all_files());
  append_file_later("data/kako/after.dat", "y", 1);  // handed over while the failure stands
  vacation_active = 0;
  current_screen = 3;
  game_mode = 10;
  test_script(key_stroke(KEY_SPACE), key_stroke(KEY_ESCAPE), key_stroke(KEY_SPACE), idle(3));
  game_main_root();
  EXPECT_EQ(frames_with("ファイルの書き込みに失敗しました。"), 2);
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("data/kako/stuck.dat", 120, 140)) << page->dump();
  EXPECT_TRUE(page->has_at("Is a directory", 120, 170)) << page->dump();
  EXPECT_TRUE(page->has_at("ほかに書き込みを待っているファイル: 1", 120, 200)) << page->dump();
  EXPECT_FALSE(test_any_frame_has("ルンルン休暇"));
  const frame_record* list = first_frame_with("次のファイルは書き込まれませんでした。");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->has_at("data/kako/stuck.dat", 120, 150)) << list->dump();
  EXPECT_FALSE(list->has("data/kako/after.dat")) << list->dump();  // the retry wrote it
  EXPECT_TRUE(test_any_frame_has("進む(ENTER)"));  // the news screen
  EXPECT_FALSE(writer_failure());
  EXPECT_EQ(read_bytes("data/kako/after.dat"), "y");
  EXPECT_EQ(current_screen, 3);
}

// Index of the first frame holding the text, or -1.
int frame_with(std::string_view text) {
  const auto& frames = test_frames();
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].has(text)) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST_F(MainLoop, UnexpectedModesShowTheErrorPageAndEnd) {
  for (int mode : {7, -1, 2}) {
    test_reset();
    game_mode = mode;
    test_push(key_stroke(KEY_SPACE));
    game_main_root();
    EXPECT_EQ(game_mode, 1) << mode;
    std::string text = "エラー: game_main_root内で想定外のmode" + std::to_string(mode);
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at(text, 140, 200)) << f.dump();
    EXPECT_TRUE(f.has_in_color(text, 0xFF0000));
    EXPECT_TRUE(f.has_at("Hit Any Key", 240, 240));
    EXPECT_EQ(test_steps_left(), 0u);
  }
}

TEST_F(MainLoop, ModeOneReturnsAtOnce) {
  game_mode = 1;
  test_push(key_stroke(KEY_SPACE));
  game_main_root();
  EXPECT_TRUE(test_frames().empty());
  EXPECT_EQ(test_steps_left(), 2u);
}

TEST_F(MainLoop, TitleMenuRunsUntilTheWindowGoes) {
  // Title menu, 年間スケジュール, then 新規スタート declined: the title MENU shows again. (A new
  // game started from the title menu runs in the new game's scenario tests.)
  play({click(560, 605), key_stroke(KEY_SPACE),  // 年間スケジュール, stays in the MENU
        click(250, 105), click(250, 305),        // 新規スタート, やっぱりスタートしない
        {idle(2)}});
  game_main_root();
  EXPECT_EQ(game_mode, 1);
  int schedule = frame_with("Hit any key で戻る");
  int new_game = frame_with("それでも新規スタートしますか？");
  ASSERT_GE(schedule, 0);
  ASSERT_GT(new_game, schedule);
  EXPECT_TRUE(test_last_frame().has("新規スタート")) << test_last_frame().dump();  // the MENU again
  EXPECT_EQ(current_screen, 0);
}

TEST_F(MainLoop, ModeFiftyFiveRunsATurnWhateverTheScreen) {
  game_mode = 55;
  current_screen = 4;
  cur_year = 1;
  cur_month = 4;
  cur_day = 25;
  play({key_stroke(KEY_SPACE), koukou_meet_played(3), {idle(3)}});  // the 10000 m meet of 4/25
  game_main_root();
  EXPECT_EQ(cur_month, 5);
  EXPECT_EQ(cur_day, 5);
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(frame_with("大学駅伝年表"), -1);  // the previous-race menu
  EXPECT_GE(frame_with("進む(ENTER)"), 0);  // the news screen
}

TEST_F(MainLoop, InGameScreensAreDispatchedByCurrentScreen) {
  struct Case {
    int screen;
    const char* page;
    std::vector<script_step> leave;
  } cases[] = {{4, "大学駅伝年表", click(820, 5)}};
  for (const auto& c : cases) {
    test_reset();
    game_mode = 10;
    current_screen = c.screen;
    play({c.leave, {idle(3)}});
    game_main_root();
    int page = frame_with(c.page);
    EXPECT_GE(page, 0) << c.page;
    EXPECT_FALSE(test_last_frame().has(c.page)) << c.page;  // back to the news screen
    EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << c.page;
  }
}

TEST_F(MainLoop, ScreenFiveIsTheRecordsScreen) {
  game_mode = 10;
  current_screen = 5;
  play({click(820, 5), {idle(3)}});  // ニュース
  game_main_root();
  EXPECT_GE(frame_with("歴代全優勝校"), 0);
  EXPECT_FALSE(test_last_frame().has("歴代全優勝校"));  // on to the news screen
  EXPECT_EQ(current_screen, 3);
}

TEST_F(MainLoop, ScreenTwoIsTheSchoolScreen) {
  game_mode = 10;
  current_screen = 2;
  play({click(820, 5), {idle(3)}});  // ニュース
  game_main_root();
  EXPECT_GE(frame_with("↑↓キーで選択高校変更"), 0);
  EXPECT_FALSE(test_last_frame().has("↑↓キーで選択高校変更"));  // on to the news screen
}

TEST_F(MainLoop, ScreenOneIsTheRunnerScreen) {
  game_mode = 10;
  current_screen = 1;
  play({click(820, 5), {idle(3)}});  // ニュース in the header
  game_main_root();
  EXPECT_GE(frame_with("所属選手タイム一覧"), 0);
  EXPECT_EQ(current_screen, 3);  // and the news screen after it
}

TEST_F(MainLoop, VacationBannerEscapeRunsOneMoreTurnThenTheNews) {
  game_mode = 10;
  current_screen = 999;
  vacation_active = 1;
  vacation_until_year = 9;
  vacation_until_month = 6;
  cur_year = 3;
  cur_month = 6;
  cur_day = 15;
  univ_table[my_univ].seed_ekiden11 = 1;  // the qualifier's entry has nothing to ask
  test_push(key_press(KEY_ESCAPE));
  ASSERT_EQ(process_message(), 0);
  play({{key_release(KEY_ESCAPE)}, key_stroke(KEY_SPACE),   // the message
        {idle(2)}, key_stroke(KEY_RETURN),                     // the 11月駅伝予選 prediction of 6月中旬
        {idle(100)}, key_stroke(KEY_RETURN),                   // the race, and its result screen
        {idle(2)}, key_stroke(KEY_SPACE), {idle(3)}});       // the turn, then the news
  game_main_root();
  const auto& frames = test_frames();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(frames[0].has_at("9年6月までルンルン休暇中(ESCキーで中断)", 140, 200)) << frames[0].dump();
  EXPECT_TRUE(frames[0].has_at("現在3年6月15日", 140, 240));
  EXPECT_TRUE(frames[1].has_at("ルンルン休暇を中断して復帰しました！", 140, 200)) << frames[1].dump();
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(cur_day, 25);  // exactly one more turn ran
  EXPECT_EQ(current_screen, 3);
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();  // the news screen
}

TEST_F(MainLoop, VacationBannerIgnoresEscapeOfAnInactiveWindow) {
  game_mode = 10;
  vacation_active = 1;
  current_screen = 999;
  test_script(key_press(KEY_ESCAPE), active(false), text("x"));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(process_message(), 0);
  vacation_banner_frame();
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(vacation_active, 1);
  EXPECT_EQ(current_screen, 999);
  EXPECT_EQ(get_input_char(), "");  // the typed characters were dropped
  EXPECT_EQ(test_frames().size(), 1u);
}

// Every loop ends once the window is gone, whatever it was waiting for.
TEST_F(MainLoop, ClosedWindowEndsEveryLoop) {
  struct Case {
    const char* name;
    int mode, screen;
  } loops[] = {{"title menu", 0, 0},   {"in-game menu", 10, 0}, {"news", 10, 3},  {"runner", 10, 1},
               {"vacation", 10, 999}, {"unknown screen", 10, 7}, {"turn", 55, 0}};
  for (const auto& c : loops) {
    for (bool close_first : {true, false}) {
      test_reset();
      game_mode = c.mode;
      current_screen = c.screen;
      cur_year = 3;
      if (close_first) test_push(close());  // else the script is empty: the same for the loop
      game_main_root();
      EXPECT_EQ(game_mode, 1) << c.name;
    }
  }
  using screen_fn = void (*)();
  struct Screen {
    const char* name;
    screen_fn run;
    int mode_after;
  } screens[] = {{"menu", menu_screen, 1},
                 {"quit", quit_confirm, 1},
                 {"weather", tenki_history_view, 1},
                 {"manager settings", kantoku_settei_screen, 1},
                 {"vacation dialogue", vacation_dialog, 1}};
  for (const auto& s : screens) {
    test_reset();
    game_mode = 10;
    cur_year = 3;
    test_push(close());
    s.run();  // returns
    EXPECT_EQ(game_mode, s.mode_after) << s.name;
    EXPECT_EQ(vacation_active, 0) << s.name;
  }
}

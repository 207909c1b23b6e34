// The vacation on a disk that fills up part-way: the first failed write stops it on a page
// naming the file and the reason, the player stays in the game on the news screen with
// everything played, no file on the disk is emptied or cut short, and once there is room again
// the game saved through 終了 loads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "season/season_turn.h"
#include "shell/main_loop.h"
#include "shell/save_files.h"
#include "school_year_fixture.h"
#include "support/frame_search.h"
#include "support/table_checks.h"

using namespace script;

namespace {

namespace fs = std::filesystem;

// Every file under data/: its bytes' hash and its size.
std::map<std::string, std::pair<size_t, uintmax_t>> data_files() {
  wait_for_all_files();
  std::map<std::string, std::pair<size_t, uintmax_t>> out;
  for (const auto& e : fs::recursive_directory_iterator("data")) {
    if (!e.is_regular_file()) continue;
    const std::string path = e.path().string();
    out[path] = {std::hash<std::string>{}(read_bytes(path)), e.file_size()};
  }
  return out;
}

class WriteFailure : public school_year_world {
 protected:
  // 10月上旬 of a generated world on vacation: the October relay with room on the disk writes its
  // history files and the logs. Then every file under data/.
  std::map<std::string, std::pair<size_t, uintmax_t>> october_relay_played() {
    world_make(21);
    settei_senshunenpyou = 0;
    test_push(idle(1 << 30));
    cur_month = 10;
    cur_day = 5;
    game_mode = 55;
    season_advance_turn();
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(cur_day, 15);
    EXPECT_TRUE(wait_for_all_files());
    return data_files();
  }
  void TearDown() override {
    file_write_fault_after(-1);
    school_year_world::TearDown();
  }
};

TEST_F(WriteFailure, AFullDiskStopsTheVacationOnAPageAndTheGameSavedAfterwardsLoadsWhole) {
  const auto before = october_relay_played();
  ASSERT_TRUE(before.count("data/kako/ekiden10/last.dat"));
  ASSERT_GT(before.at("data/kako/nenpyou_ekiden.dat").second, 0u);

  // The disk fills up with the first write of the next turn (the New Year qualifier): that
  // write gets half of its bytes on the disk, every later one none.
  file_write_fault_after(0);
  int turns = 0;
  while (!writer_failure() && turns < 3) {
    game_mode = 55;
    season_advance_turn();
    ASSERT_EQ(game_mode, 10);
    ++turns;
    wait_for_all_files();
  }
  const auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "No space left on device");
  EXPECT_EQ(failure->path.rfind("data/", 0), 0u) << failure->path;
  // The turn stopped at the step that met the failure (the entry of the qualifier, whose course
  // echo files were the first to fail): the date did not move on.
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(cur_day, 15);

  // Nothing on the disk changed: no old file emptied or cut short, no new file (not even an
  // empty one), no temporary left.
  EXPECT_EQ(data_files(), before);
  EXPECT_FALSE(fs::exists("data/kako/yosen01/last.dat"));

  // The main loop tells the player; a key, and the news screen.
  test_reset();
  test_script(key_stroke(KEY_SPACE), idle(3));
  game_main_root();
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at(failure->path, 120, 140)) << page->dump();
  EXPECT_TRUE(page->has_at("No space left on device", 120, 170));
  EXPECT_EQ(frames_with("ファイルの書き込みに失敗しました。"), 1);
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();  // the news screen
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  EXPECT_FALSE(writer_failure());

  // Room again. MENU, 終了, 本当に終了: the game is saved and ends.
  file_write_fault_after(-1);
  const int year = cur_year, month = cur_month, day = cur_day;
  const size_t played = tables_digest();
  test_reset();
  game_mode = 10;
  test_script(click(10, 5), idle(2), click(300, 28), idle(2), click(50, 380), idle(1000));
  game_main_root();
  ASSERT_EQ(game_mode, 1);
  ASSERT_FALSE(test_any_frame_has("セーブに失敗しました")) << test_last_frame().dump();
  ASSERT_TRUE(test_any_frame_has("本当に終了しますか？")) << test_last_frame().dump();
  ASSERT_TRUE(test_any_frame_has("走り込み中です…　長時間かかる可能性があります")) << test_last_frame().dump();

  univ_runner_table[0].grade = 9;
  cur_month = 1;
  test_reset();
  test_push(idle(1 << 30));
  save_load();
  ASSERT_EQ(save_load_failed, 0) << test_last_frame().dump();
  EXPECT_EQ(tables_digest(), played);
  EXPECT_EQ(cur_year, year);
  EXPECT_EQ(cur_month, month);
  EXPECT_EQ(cur_day, day);
}

// The disk fills up while the October relay writes its last state (the file the logs read
// back): the race day does not read it back and goes on, the program does not end, the old last
// state stays whole, no file is cut short or left half-written, and the player is told.
TEST_F(WriteFailure, ARelayWhoseLastStateCannotBeWrittenGoesOnWithoutReadingItBack) {
  const auto before = october_relay_played();
  ASSERT_TRUE(before.count("data/kako/ekiden10/last.dat"));

  // A year later the same relay; the disk fills up half-way through its last state.
  ++cur_year;
  cur_month = 10;
  cur_day = 5;
  file_write_fault_after(0, "ekiden10/last.dat");
  test_reset();
  test_push(idle(1 << 30));
  game_mode = 55;
  season_advance_turn();
  EXPECT_EQ(game_mode, 10);  // the program goes on
  const auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->path, "data/kako/ekiden10/last.dat");
  EXPECT_EQ(failure->reason, "No space left on device");
  EXPECT_FALSE(test_any_frame_has("last.datの読み込みに失敗"));  // not read back
  // The turn stopped after the relay, which stays run.
  EXPECT_EQ(cur_day, 5);
  EXPECT_EQ(race_done, 1);

  const auto after = data_files();
  EXPECT_EQ(after.at("data/kako/ekiden10/last.dat"), before.at("data/kako/ekiden10/last.dat"));
  for (const auto& [path, file] : before) {
    ASSERT_TRUE(after.count(path)) << path;
    EXPECT_GE(after.at(path).second, file.second) << path;
  }
  for (const auto& [path, file] : after) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;

  test_reset();
  test_script(key_stroke(KEY_SPACE), idle(3));
  game_main_root();
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("data/kako/ekiden10/last.dat", 120, 140)) << page->dump();
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();
  EXPECT_EQ(vacation_active, 0);
}

}  // namespace

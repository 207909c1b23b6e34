// Saving and loading as the player meets them when something is wrong: no save, a damaged save,
// a save that cannot be written. None of these reads or writes a whole save, so they stay quick;
// the full round trips are in save_scenario_test.cpp.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "race/race_state.h"
#include "shell/save_blocks.h"
#include "shell/save_files.h"
#include "shell/shell_state.h"
#include "shell/shell_screen_fixture.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using namespace script;

namespace {

const char* const no_save_text = "セーブデータが見つかりません Hit any key";
const char* const damaged_text = "セーブデータが壊れているため読み込めません";
const char* const write_failed_text = "セーブに失敗しました。前回のセーブデータはそのまま残っています";
const char* const nothing_saved_text = "セーブに失敗しました。セーブデータは書き込まれていません";

// Every save file at its exact size, all zero, without using the disk (sparse files).
void make_zero_save() {
  for (const save_file_layout& f : save_game_files()) {
    int fd = ::open(f.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << f.path;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(save_file_bytes(f))), 0);
    ::close(fd);
  }
}

void put_int(const char* path, uint64_t offset, int32_t value) {
  int fd = ::open(path, O_WRONLY);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::pwrite(fd, &value, 4, static_cast<off_t>(offset)), 4);
  ::close(fd);
}

}  // namespace

class SaveFiles : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fs::create_directories("save");
    // What a running game holds; a refused load must leave it so.
    game_mode = 10;
    current_screen = 1;
    my_univ = 7;
    kukansuu = 10;
    univ_runner_table[0].nebari = 55;
    koukou_runner_table[26114].koukou = 1740;
    univ_runner_growth_pattern[3] = 4;
  }
  void expect_state_kept() {
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(current_screen, 1);
    EXPECT_EQ(my_univ, 7);
    EXPECT_EQ(kukansuu, 10);
    EXPECT_EQ(univ_runner_table[0].nebari, 55);
    EXPECT_EQ(koukou_runner_table[26114].koukou, 1740);
    EXPECT_EQ(univ_runner_growth_pattern[3], 4);
  }
};

TEST_F(SaveFiles, NoSaveShowsItsPageWaitsForAKeyAndLoadsNothing) {
  test_script(idle(2), key_stroke(KEY_SPACE));
  save_load();
  ASSERT_GE(test_frames().size(), 2u);
  EXPECT_TRUE(test_frames()[0].has_at("走り込み中です… 長時間かかる可能性があります", 240, 372));
  EXPECT_TRUE(test_last_frame().has_at(no_save_text, 240, 372)) << test_last_frame().dump();
  EXPECT_EQ(test_steps_left(), 0u);  // the key answered the page
  EXPECT_EQ(save_load_failed, 1);
  expect_state_kept();
  EXPECT_FALSE(file_exists("save/save2.dat"));
}

// A save of the wrong size or holding an index out of its range is refused before anything is
// copied: the message names the fault and the game keeps what it held.
TEST_F(SaveFiles, DamagedSaveIsRefusedAndTheStateIsKept) {
  struct fault {
    const char* what;
    void (*make)();
    const char* detail;
  } faults[] = {
      {"truncated", [] { fs::resize_file("save/save3.dat", 488'872'799); },
       "save/save3.dat の大きさが 488872799 バイトです（正しくは 488872800 バイト）"},
      {"one byte too many", [] { fs::resize_file("save/save.dat", 177'671'002); }, "save/save.dat の大きさが"},
      {"save4 missing", [] { fs::remove("save/save4.dat"); }, "save/save4.dat がありません"},
      {"my_univ 40", [] { put_int("save/save.dat", 123'180, 40); }, "save/save.dat の my_univ が範囲外です（40）"},
      {"current_screen 6", [] { put_int("save/save.dat", 167'192, 6); }, "current_screen が範囲外です（6）"},
      {"kukansuu 21", [] { put_int("save/save.dat", 173'680, 21); }, "kukansuu が範囲外です（21）"},
      {"my_koukou -1", [] { put_int("save/save5.dat", 22'916, -1); }, "save/save5.dat の my_koukou が範囲外です（-1）"},
      {"race field runner", [] { put_int("save/save5.dat", 4 + 4 * 2684, 26'115); },
       "koukou_race_runner_src[2684] が範囲外です（26115）"},
      {"last runner's school", [] { put_int("save/save3.dat", 26'114ull * 18'720 + 0x38, 1741); },
       "save/save3.dat の koukou_runner_table[26114].koukou が範囲外です（1741）"},
      {"runner 448's school", [] { put_int("save/save3.dat", 448ull * 18'720 + 0x38, 5000); },
       "koukou_runner_table[448].koukou が範囲外です（5000）"},
      {"career school", [] { put_int("save/save5.dat", 39'986 + 3 * 18'720 + 0x38, -2); },
       "univ_runner_koukou_career[3].koukou が範囲外です（-2）"},
      {"university runner's school", [] { put_int("save/save.dat", 296'305 + 1599ull * 53'816 + 0x14, 40); },
       "univ_runner_table[1599].univ が範囲外です（40）"},
      {"division 5", [] { put_int("save/save.dat", 138'088 + 4 * 139, 5); }, "inkare_division[39] が範囲外です（5）"},
  };
  for (const fault& f : faults) {
    SCOPED_TRACE(f.what);
    test_reset();
    make_zero_save();
    f.make();
    test_script(idle(2), key_stroke(KEY_RETURN));
    save_load();
    EXPECT_TRUE(test_last_frame().has_at(damaged_text, 240, 372)) << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has(f.detail)) << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has_at("Hit Any Key", 240, 420));
    EXPECT_EQ(save_load_failed, 1);
    expect_state_kept();
  }
}

TEST_F(SaveFiles, WindowGoneBeforeTheLoadStartsLoadsNothing) {
  make_zero_save();
  test_script(close());
  save_load();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(my_univ, 7);
  EXPECT_EQ(univ_runner_table[0].nebari, 55);
}

// A load stopped after its checks (here the window closes once the first file's large tables are
// in) leaves no part of the save in the game: the tables it had filled are empty again and the
// small state is not touched, so the title has no game loaded.
TEST_F(SaveFiles, LoadKilledAfterItsChecksLeavesNoGame) {
  game_mode = 0;  // the title menu, where つづきから始める is
  current_screen = 0;
  univ_runner_koukou_career[5].graduation_year = 0;
  make_zero_save();
  const uint64_t career_at = 39'986;  // univ_runner_koukou_career in save5.dat
  put_int("save/save5.dat", career_at + 5 * sizeof(koukou_runner) + offsetof(koukou_runner, graduation_year), 66);
  put_int("save/save.dat", 123'180, 3);  // my_univ
  test_script(idle(1));  // the banner's pump; the window is gone at the next
  save_load();
  EXPECT_EQ(save_load_failed, 1);
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(univ_runner_koukou_career[5].graduation_year, 0);  // read, then emptied
  EXPECT_EQ(my_univ, 7);                               // never copied
  EXPECT_EQ(current_screen, 0);
  EXPECT_EQ(koukou_runner_table[26114].koukou, 1740);  // a later file: never begun
}

// A write that cannot finish replaces nothing, leaves no temporary behind, says so and reports
// the failure, so the MENU's 終了 can keep the player in the game. The message speaks of the
// previous save only when there is one.
TEST_F(SaveFiles, FailedWriteKeepsThePreviousFilesAndSaysSo) {
  const std::string old_position = "\x01\x02\x03\x04";
  struct fault {
    const char* what;
    void (*make)();
    const char* detail;
    const char* message;
  } faults[] = {
      {"a file where the save folder should be (no previous save)",
       [] {
         fs::remove("save");
         write_bytes("save", "not a folder");
       },
       "save/save5.dat.tmp", nothing_saved_text},
      {"a folder where a temporary should be (a previous save)",
       [] {
         write_bytes("save/save5.dat", "the previous save");
         fs::create_directories("save/save5.dat.tmp");
       },
       "save/save5.dat.tmp", write_failed_text},
  };
  for (const fault& f : faults) {
    SCOPED_TRACE(f.what);
    test_reset();
    fs::remove_all("save");
    fs::create_directories("save");
    write_bytes("settei/nenpyouichi_inkare.dat", old_position);
    nenpyouichi_inkare = 99;
    f.make();
    test_script(idle(20), key_stroke(KEY_RETURN));
    EXPECT_FALSE(save_write());
    EXPECT_TRUE(test_last_frame().has_at(f.message, 240, 372)) << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has(f.detail)) << test_last_frame().dump();
    if (f.message == write_failed_text) {
      EXPECT_EQ(read_bytes("save/save5.dat"), "the previous save");
    }
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(read_bytes("settei/nenpyouichi_inkare.dat"), old_position);
    for (const save_file_layout& v : viewer_position_files())
      EXPECT_FALSE(file_exists(std::string(v.path) + ".tmp")) << v.path;
    fs::remove_all("save");
  }
}

TEST_F(SaveFiles, MissingSettingsFolderFailsAtOnceWithoutBannerDuringAVacation) {
  fs::remove_all("settei");
  vacation_active = 1;
  test_script(idle(20), key_stroke(KEY_RETURN));
  EXPECT_FALSE(save_write());
  ASSERT_EQ(test_frames().size(), 1u) << "no banner during a vacation, only the failure";
  EXPECT_TRUE(test_last_frame().has(nothing_saved_text)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has("ルンルン休暇を中断しました。"));
  EXPECT_EQ(vacation_active, 0);  // a failed save stops the vacation
  EXPECT_TRUE(test_last_frame().has("settei/nenpyouichi_inkare.dat.tmp"));
  wait_for_all_files();
  EXPECT_TRUE(fs::is_empty("save"));
}

// Closing the window while the files are written abandons the save: the old files stay whole.
TEST_F(SaveFiles, WindowGoneDuringTheWriteReplacesNothing) {
  write_bytes("settei/nenpyouichi_inkare.dat", "old!");
  write_bytes("settei/nenpyouichi_ekiden.dat", "old ekiden");
  // One pump before writing, then one after each file: the window goes after the third file.
  test_script(idle(3), close());
  EXPECT_FALSE(save_write());
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(read_bytes("settei/nenpyouichi_inkare.dat"), "old!");
  EXPECT_EQ(read_bytes("settei/nenpyouichi_ekiden.dat"), "old ekiden");
  EXPECT_FALSE(file_exists("settei/nenpyouichi_ekiden.dat.tmp"));
  wait_for_all_files();
  EXPECT_TRUE(fs::is_empty("save"));
  EXPECT_FALSE(test_any_frame_has(write_failed_text));
}

// The vacation on a disk that fills up part-way: the first failed write stops it on a page
// naming the file and the reason, the player stays in the game on the news screen with
// everything played, no file on the disk is emptied or cut short, and once there is room again
// the game saved through 終了 loads back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/test_mode.h"
#include "race/race_tables.h"
#include "season/school_year.h"
#include "season/season_turn.h"
#include "shell/main_loop.h"
#include "shell/save_files.h"
#include "shell/write_failure_page.h"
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
    turn_step_observer = nullptr;
    write_failure_page_observer = nullptr;
    writer_set_failure_prompt(nullptr);
    turn_save = save_write;
    turn_school_year = kakutoku_event_run;
    school_year_world::TearDown();
  }
};

// The prefectural qualifiers of 10月下旬 on vacation, from a generated world: every file under
// data/ before the turn and after it. With `fault`, the disk fills up half-way through the second
// prefecture's last state, and the game asks the player as it does in play (the page answered by
// `answer`). The prefectures raced are noted in `raced`; with `raced` given, the turn stops
// after those prefectures instead, as a failure stops it.
namespace qualifiers {
int raced = -1;          // the last prefecture whose race ran
int stop_after = -1;     // the reference turn races up to here
int pages = 0;           // failure pages shown
bool give_up = false;    // the page is answered with ESC
void note(const std::string& step) {
  constexpr std::string_view race = "race_yosenkoukou_run(";
  if (step.rfind(race, 0) != 0) return;
  const int area = std::stoi(step.substr(race.size()));
  if (stop_after >= 0 && area > stop_after) {
    // The reference turn stops where the failing one did: the later prefectures are marked run,
    // and a failed write of a file outside data/ stops the turn after the loop.
    race_done_todoufuken[area] = 1;
    if (area == stop_after + 1) {
      wait_for_all_files();  // everything before it is written: only the stop is held
      write_file_later("no_such_folder/stop.dat", "x", 1);
      wait_for_all_files();
    }
    return;
  }
  raced = area;
}
std::vector<std::string> held;  // the files held when the page came up
std::map<std::string, std::string> held_on_disk;  // and what the disk held of them then
void answer() {
  ++pages;
  held = writer_held_files();
  held_on_disk.clear();
  for (const std::string& path : held) {
    std::ifstream in(path, std::ios::binary);
    held_on_disk[path] = in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
  }
  file_write_fault_after(-1);  // the player makes room
  test_script_clear();
  if (give_up) test_push(key_stroke(KEY_ESCAPE));
  test_push(key_stroke(KEY_SPACE));  // and the list of the files not written, after ESC
  test_push(idle(1 << 30));
}
void ask() { write_failure_resolve(); }
}  // namespace qualifiers

class QualifiersWriteFailure : public WriteFailure {
 protected:
  using files = std::map<std::string, std::pair<size_t, uintmax_t>>;
  // The turn; the files before it and after it.
  std::pair<files, files> qualifiers_turn(bool fault) {
    tree.reset();  // a run-time tree of its own for each turn
    world_make(21);
    settei_senshunenpyou = 0;
    cur_month = 10;
    cur_day = 25;
    // A turn stopped part-way keeps its flags of the races run: the next world starts afresh.
    turn_event_done = race_done = entry_screen_active = 0;
    std::fill(std::begin(race_done_todoufuken), std::end(race_done_todoufuken), 0);
    std::memset(eikyou_table, 0, sizeof eikyou_table);  // a race fills in only its own field
    const files before = data_files();
    test_reset();
    test_push(idle(1 << 30));
    turn_step_observer = qualifiers::note;
    qualifiers::pages = 0;
    if (fault) {
      qualifiers::raced = -1;
      qualifiers::stop_after = -1;
      write_failure_page_observer = qualifiers::answer;
      writer_set_failure_prompt(qualifiers::ask);
      file_write_fault_after(0, "yosenkoukou/last1.dat");
    }
    game_mode = 55;
    season_advance_turn();
    EXPECT_EQ(game_mode, 10);
    // A failure not met by the race itself is told by the main loop.
    if (fault && writer_failure()) write_failure_resolve();
    turn_step_observer = nullptr;
    writer_set_failure_prompt(nullptr);
    write_failure_page_observer = nullptr;
    if (!fault) writer_give_up();  // the reference turn's stop
    return {before, data_files()};
  }
};

// A full disk part-way through the prefectural qualifiers: the page names the file, the player
// makes room and presses a key, and every file of every race run that turn lands whole, byte
// for byte as in a turn with room throughout that stopped at the same prefecture.
TEST_F(QualifiersWriteFailure, RoomMadeAndAKeyWriteEveryFileAsWithRoomThroughout) {
  const auto [before, after] = qualifiers_turn(true);
  EXPECT_EQ(qualifiers::pages, 1);
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("data/kako/yosenkoukou/last1.dat", 120, 140)) << page->dump();
  EXPECT_TRUE(page->has("ルンルン休暇を中断しました。"));
  EXPECT_FALSE(writer_failure());
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  ASSERT_GE(qualifiers::raced, 1);
  // The turn stopped after the prefecture that met the failure, though the player had already
  // dealt with it when the race needed a held file.
  EXPECT_LT(qualifiers::raced, todoufuken_count - 1);
  EXPECT_EQ(race_done_todoufuken[todoufuken_count - 1], 0);
  EXPECT_TRUE(after.count("data/kako/yosenkoukou/last1.dat"));

  qualifiers::stop_after = qualifiers::raced;
  const auto [reference_before, reference] = qualifiers_turn(false);
  EXPECT_EQ(reference_before, before);
  EXPECT_EQ(after, reference);
  for (const auto& [path, file] : reference)
    if (!after.count(path)) ADD_FAILURE() << path << " missing";
    else if (after.at(path) != file) ADD_FAILURE() << path << ": " << after.at(path).second << " bytes, not " << file.second;
}

// The same with ESC: the page lists the files not written, none of them is cut short or
// changed, and the game goes on from the news screen.
TEST_F(QualifiersWriteFailure, GivingUpListsTheFilesNotWrittenAndLeavesThemWhole) {
  qualifiers::give_up = true;
  const auto [before, after] = qualifiers_turn(true);
  qualifiers::give_up = false;
  EXPECT_EQ(qualifiers::pages, 1);
  const frame_record* list = first_frame_with("次のファイルは書き込まれませんでした。");
  ASSERT_NE(list, nullptr);
  // The files, or when there are many (as a rule), their count and each folder with its count.
  ASSERT_FALSE(qualifiers::held.empty());
  EXPECT_EQ(qualifiers::held.front(), "data/kako/yosenkoukou/last1.dat");
  if (qualifiers::held.size() > 20) {
    EXPECT_TRUE(list->has(std::to_string(qualifiers::held.size()) + "個のファイル")) << list->dump();
    EXPECT_TRUE(list->has("data/kako/yosenkoukou/ (")) << list->dump();
  } else {
    for (const std::string& path : qualifiers::held) EXPECT_TRUE(list->has(path)) << path << "\n" << list->dump();
  }
  // Nothing is cut short. The file that filled the disk is not there (nothing of its half), and
  // each of the others is as it was when the page came up (as before the turn, as an earlier race
  // left it, or absent), or, when the race under way went on after the player gave up and wrote
  // it again, whole: of the size of the same file of the first prefecture, or for a log no
  // shorter than it was.
  EXPECT_FALSE(after.count("data/kako/yosenkoukou/last1.dat"));
  const std::regex area_file("(data/kako/yosenkoukou/[a-z_]+?)([0-9]+)\\.dat");
  for (const std::string& path : qualifiers::held) {
    const std::string& then = qualifiers::held_on_disk.at(path);
    const auto now = after.find(path);
    if (then == "(none)" ? now == after.end()
                         : now != after.end() && now->second == std::make_pair(std::hash<std::string>{}(then),
                                                                              uintmax_t{then.size()}))
      continue;
    ASSERT_NE(now, after.end()) << path << ": gone";
    std::smatch m;
    const auto first = std::regex_match(path, m, area_file) ? after.find(m[1].str() + "0.dat") : after.end();
    if (first != after.end())
      EXPECT_EQ(now->second.second, first->second.second) << path;
    else  // a log or a chronicle: appended to, never cut
      EXPECT_GE(now->second.second, then == "(none)" ? 0u : then.size()) << path;
  }
  for (const auto& [path, file] : after) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
  EXPECT_FALSE(writer_failure());
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);

  // The game goes on: its writes land again.
  append_file_later("data/kako/nenpyou_koukou0.dat", "x", 1);
  EXPECT_TRUE(wait_for_all_files());
}

// The yearly save of 4月上旬 fails during the vacation: the vacation stops on the save's page,
// which says that no save was written (there was none before), and the turn ends on the news
// screen.
TEST_F(WriteFailure, AFailedYearlySaveStopsTheVacation) {
  world_make(21);
  settei_senshunenpyou = 0;
  turn_school_year = [] {};  // the school-year change is tested on its own
  cur_year = 2;
  cur_month = 3;
  cur_day = 25;
  ASSERT_FALSE(file_exists("save/save5.dat"));
  file_write_fault_after(0, "save/");
  test_reset();
  for (int i = 0; i < 4000; ++i) test_push(key_stroke(KEY_SPACE));  // the page waits for one
  game_mode = 55;
  season_advance_turn();
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);
  const frame_record* page = first_frame_with("セーブに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has("セーブに失敗しました。セーブデータは書き込まれていません")) << page->dump();
  EXPECT_FALSE(page->has("前回のセーブデータはそのまま残っています"));
  EXPECT_TRUE(page->has("ルンルン休暇を中断しました。")) << page->dump();
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(game_mode, 10);
  EXPECT_FALSE(file_exists("save/save5.dat"));
}

TEST_F(WriteFailure, AFullDiskStopsTheVacationOnAPageAndTheGameSavedAfterwardsLoadsWhole) {
  const auto before = october_relay_played();
  ASSERT_TRUE(before.count("data/kako/ekiden10/last.dat"));
  ASSERT_GT(before.at("data/kako/nenpyou_ekiden.dat").second, 0u);

  // The disk fills up with the first write of the next turn (the New Year qualifier): that
  // write gets half of its bytes on the disk, every later one none. The writer meets the failure
  // when it gets to that write, which on a busy machine can be after the step that handed it over
  // has ended; here each step first waits for the writes handed over before it, so the turn
  // meets the failure by the next step at the latest, however busy the machine.
  file_write_fault_after(0);
  turn_step_observer = [](const std::string&) { wait_for_all_files(); };
  int turns = 0;
  while (!writer_failure() && turns < 3) {
    game_mode = 55;
    season_advance_turn();
    ASSERT_EQ(game_mode, 10);
    ++turns;
    wait_for_all_files();
  }
  turn_step_observer = nullptr;
  const auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "No space left on device");
  EXPECT_EQ(failure->path.rfind("data/", 0), 0u) << failure->path;
  // The turn stopped at the step that met the failure (the entry of the qualifier, whose course
  // echo files were the first to fail, or its race right after it): the date did not move on.
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(cur_day, 15);

  // Nothing on the disk changed: no old file emptied or cut short, no new file (not even an
  // empty one), no temporary left.
  EXPECT_EQ(data_files(), before);
  EXPECT_FALSE(file_exists("data/kako/yosen01/last.dat"));

  // The main loop tells the player; room is made, a key, and the held writes land before the
  // news screen.
  file_write_fault_after(-1);
  test_reset();
  test_script(key_stroke(KEY_SPACE), idle(3));
  game_main_root();
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at(failure->path, 120, 140)) << page->dump();
  EXPECT_TRUE(page->has_at("No space left on device", 120, 170));
  EXPECT_TRUE(page->has("ルンルン休暇を中断しました。"));
  EXPECT_EQ(frames_with("ファイルの書き込みに失敗しました。"), 1);
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();  // the news screen
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  EXPECT_FALSE(writer_failure());
  EXPECT_TRUE(file_exists(failure->path));

  // MENU, 終了, 本当に終了: the game is saved and ends.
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

  // Room again, a key: the relay's last state lands whole.
  file_write_fault_after(-1);
  test_reset();
  test_script(key_stroke(KEY_SPACE), idle(3));
  game_main_root();
  const frame_record* page = first_frame_with("ファイルの書き込みに失敗しました。");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("data/kako/ekiden10/last.dat", 120, 140)) << page->dump();
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(file_size("data/kako/ekiden10/last.dat"), before.at("data/kako/ekiden10/last.dat").second);
  EXPECT_NE(data_files().at("data/kako/ekiden10/last.dat"), before.at("data/kako/ekiden10/last.dat"));
}

}  // namespace

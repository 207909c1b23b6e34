// Whole saves on disk: the 853 MB of a game written, read back and written again. Each full save
// costs about 1.7 GB of temporary disk; the test skips itself when the disk is short of space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#define PYD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PYD_ASAN 1
#endif
#endif
#if defined(PYD_ASAN)
#include <sanitizer/asan_interface.h>
#endif

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/game_state.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "core/binfile.h"
#include "core/file_writer.h"
#include "shell/save_blocks.h"
#include "shell/save_files.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/shell_screen_fixture.h"
#include "support/work_dir.h"
#include "univ_replays/replay_state.h"

namespace fs = std::filesystem;
using namespace script;

namespace {

constexpr uint64_t needed_disk = 4ull << 30;

uint64_t splitmix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void fill(void* p, size_t n, uint64_t& s) {
  auto* b = static_cast<uint8_t*>(p);
  for (; n >= 8; n -= 8, b += 8) {
    uint64_t v = splitmix(s);
    std::memcpy(b, &v, 8);
  }
  for (; n > 0; --n) *b++ = static_cast<uint8_t>(splitmix(s));
}

// Every saved global but the handles and the settings head.
template <class Change>
void each_state_block(Change change) {
  for (auto files : {save_game_files(), viewer_position_files()})
    for (const save_file_layout& f : files)
      for (const save_block& b : f.blocks)
        if (b.use == save_block_use::restore && b.parts.empty()) change(b.address, b.size);
}
// Those globals filled with noise.
void fill_state(uint64_t seed) {
  each_state_block([&seed](void* p, size_t n) { fill(p, n, seed); });
}
// Those globals back at zero, as a fresh program has them: the noise must not reach the tests
// that run after these in the same program (a new world does not set every field of them).
void clear_state() {
  each_state_block([](void* p, size_t n) { std::memset(p, 0, n); });
}

// The values a load checks, put back within their ranges; the rest stays noise.
void make_indices_valid() {
  my_univ = 3;
  my_koukou = 1700;
  shown_univ = 39;
  shown_koukou = 0;
  sel_univ_runner = 1599;
  sel_koukou_runner = 26114;
  koukou_list_page = 87;
  koukou_list_page2 = 3;
  runner_list_page = 1;
  runner_screen_more = 0;
  univ_list_page = 1;
  school_screen_sel = 1;
  r_sel_univ = 5;
  r_sel_row = 9;
  records_screen_state_a = 1;
  records_screen_state_b = 24;
  option_slots[slot::train_together_target] = 26114;
  option_slots[slot::recruit_target] = 0;
  for (int i = 0; i < 5; ++i) {
    train_together_history[i] = i - 1;
    recruit_history[i] = 26114 - i;
  }
  temperature_class = 4;
  wind_class = 0;
  last_temperature_class = 2;
  last_wind_class = 3;
  kukansuu = 20;
  last_kukansuu = 0;
  for (int s = 0; s < max_sections; ++s) {
    kukan_len[s] = 300 - s;
    last_kukan_len[s] = s;
  }
  for (int i = 0; i < koukou_race_runner_max; ++i) {
    koukou_race_runner_src[i] = i * 7 % koukou_runner_count;
    last_koukou_runner_src[i] = i;
  }
  for (int j = 0; j < koukou_race_team_max; ++j) koukou_race_team_src[j] = last_koukou_team_src[j] = j * 9;
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].univ = i / 40;
    univ_runner_table[i].nebari = 1 + i % 99;  // a current save: nothing to migrate
    univ_runner_koukou_career[i].koukou = i % 2 ? -1 : i % koukou_count;
  }
  for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_table[i].koukou = i / 15;
  for (int k = 0; k < koukou_count; ++k) koukou_school_table[k].todoufuken = k % todoufuken_count;
  for (int p = 0; p < todoufuken_count; ++p) todoufuken_table[p].tiku = p % tiku_count;
  for (int u = 0; u < univ_count; ++u) option_slots[slot::inkare_division + u] = u % 4 + 1;
}

uint64_t file_hash(const std::string& path) {
  wait_for_file(path);
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::vector<uint64_t> buf(1 << 20);
  uint64_t h = 0xCBF29CE484222325ull, total = 0;
  ssize_t r;
  while ((r = ::read(fd, buf.data(), buf.size() * 8)) > 0) {
    size_t words = static_cast<size_t>(r + 7) / 8;
    if (r % 8) std::memset(reinterpret_cast<uint8_t*>(buf.data()) + r, 0, 8 - r % 8);
    for (size_t i = 0; i < words; ++i) h = (h ^ buf[i]) * 0x100000001B3ull + (h >> 29);
    total += static_cast<uint64_t>(r);
  }
  ::close(fd);
  return h ^ total;
}

std::vector<uint64_t> save_hashes() {
  std::vector<uint64_t> h;
  for (auto files : {save_game_files(), viewer_position_files()})
    for (const save_file_layout& f : files) h.push_back(file_hash(f.path));
  return h;
}

int32_t int_at(const char* path, uint64_t offset) {
  wait_for_file(path);
  int32_t v = 0;
  int fd = ::open(path, O_RDONLY);
  EXPECT_EQ(::pread(fd, &v, 4, static_cast<off_t>(offset)), 4);
  ::close(fd);
  return v;
}

void write_int(const char* path, int32_t v) { write_bytes(path, std::string(reinterpret_cast<char*>(&v), 4)); }

}  // namespace

class SaveRoundTrip : public shell_screen_test {
 protected:
  void SetUp() override {
    const std::string tmp = fs::temp_directory_path().string();
    struct statvfs st {};
    if (::statvfs(tmp.c_str(), &st) == 0 && uint64_t{st.f_bavail} * st.f_frsize < needed_disk)
      GTEST_SKIP() << "less than 4 GB free in " << tmp << ": the full-save test needs room for two saves";
    shell_screen_test::SetUp();
    fs::create_directories("save");
  }
  void TearDown() override {
    clear_state();
    shell_screen_test::TearDown();
  }
};

TEST_F(SaveRoundTrip, SaveLoadSaveGivesTheSameFilesAndAFailedSaveKeepsTheOld) {
  fill_state(1);
  make_indices_valid();
  windowmode = 1;
  school_screen_page = 1;
  section_record_new[3] = 1;
  last_section_record_new[19] = 1;
  game_mode = 55;  // saved by the turn at 4月上旬
  current_screen = 999;
  cur_year = 5;
  cur_month = 4;
  cur_day = 5;
  nenpyouichi_kantoku = 4321;
  option_slots[slot::meishou_bonus] = 321;
  write_int("settei/meishousettei.dat", 321);
  const int32_t live_font = font_main;

  test_script(idle(100));
  ASSERT_TRUE(save_write());
  EXPECT_TRUE(test_frames()[0].has_at("走り込み中です…　長時間かかる可能性があります", 240, 372));
  const std::pair<const char*, uint64_t> sizes[] = {
      {"save/save5.dat", 90'627'490},         {"save/save4.dat", 96'019'632},
      {"save/save3.dat", 488'872'800},        {"save/save2.dat", 6'400},
      {"save/save.dat", 177'671'001},         {"settei/nenpyouichi_inkare.dat", 4},
      {"settei/nenpyouichi_ekiden.dat", 8},   {"settei/nenpyouichi_univ.dat", 160},
      {"settei/nenpyouichi_koukou.dat", 6'964}, {"settei/nenpyouichi_senshu_univ.dat", 6'400},
      {"settei/nenpyouichi_senshu_koukou.dat", 104'460},
  };
  for (const auto& [path, bytes] : sizes) EXPECT_EQ(file_size(path), bytes) << path;
  EXPECT_EQ(int_at("save/save.dat", 0) & 0xFFFF, 0x0101);  // windowmode 1, then the constant 1
  EXPECT_EQ(int_at("save/save.dat", 4), 1);
  EXPECT_EQ(int_at("save/save.dat", 74'992) | int_at("save/save.dat", 74'996), 0);  // reserved
  EXPECT_EQ(int_at("save/save.dat", 138'088 + 4 * 17), 4321);  // the career log's position
  EXPECT_EQ(int_at("save/save.dat", 167'172), live_font);
  EXPECT_EQ(int_at("save/save.dat", 167'188), 55);
  const std::vector<uint64_t> first = save_hashes();

  // A save that fails half way (a folder stands where the third file's temporary goes) keeps
  // the previous save whole and leaves no temporary.
  cur_year = 6;
  fs::create_directories("save/save3.dat.tmp");
  test_reset();
  test_script(idle(100), key_stroke(KEY_RETURN));
  EXPECT_FALSE(save_write());
  EXPECT_TRUE(test_last_frame().has("save/save3.dat.tmp")) << test_last_frame().dump();
  fs::remove("save/save3.dat.tmp");
  for (const char* tmp : {"save/save5.dat.tmp", "save/save4.dat.tmp", "settei/nenpyouichi_univ.dat.tmp"})
    EXPECT_FALSE(file_exists(tmp)) << tmp;
  EXPECT_EQ(save_hashes(), first);

  // Everything scrambled, then loaded: the turn-time save resumes with game_mode 55 and its
  // date, without running the turn, drawing no random number and keeping this run's fonts.
  fill_state(2);
  const int32_t this_run_font = create_font(16);  // handles differ from run to run
  font_main = this_run_font;
  test_reset();
  test_script(idle(100));
  seed_rand(11);
  save_load();
  ASSERT_EQ(save_load_failed, 0) << test_last_frame().dump();
  EXPECT_TRUE(test_frames()[0].has_at("走り込み中です… 長時間かかる可能性があります", 240, 372));
  int next = get_rand(1'000'000);
  seed_rand(11);
  EXPECT_EQ(next, get_rand(1'000'000)) << "the load drew a random number";
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(current_screen, 999);
  EXPECT_EQ(cur_year, 5);
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);
  EXPECT_EQ(nenpyouichi_kantoku, 4321);
  EXPECT_EQ(font_main, this_run_font) << "a saved handle replaced the live one";
  font_main = live_font;

  test_reset();
  test_script(idle(100));
  ASSERT_TRUE(save_write());
  EXPECT_EQ(save_hashes(), first) << "save, load, save gave different files";

  // A save without save2, a changed 名将 setting and a lost viewer file: growth patterns 0 with
  // the file written back, the setting wins, the lost position is 0 and stays without a file.
  const int32_t kept_position = nenpyouichi_senshu_koukou[26114];
  fs::remove("save/save2.dat");
  fs::remove("settei/nenpyouichi_inkare.dat");
  write_int("settei/meishousettei.dat", 654);
  univ_runner_growth_pattern[1599] = 7;
  nenpyouichi_inkare = 5;
  nenpyouichi_senshu_koukou[26114] = -7;
  test_reset();
  test_script(idle(100));
  save_load();
  ASSERT_EQ(save_load_failed, 0) << test_last_frame().dump();
  for (int32_t p : univ_runner_growth_pattern) ASSERT_EQ(p, 0);
  EXPECT_EQ(read_bytes("save/save2.dat"), std::string(6'400, '\0'));
  EXPECT_EQ(option_slots[slot::meishou_bonus], 654);
  EXPECT_EQ(nenpyouichi_inkare, 0);
  EXPECT_FALSE(file_exists("settei/nenpyouichi_inkare.dat"));
  EXPECT_EQ(nenpyouichi_senshu_koukou[26114], kept_position);
}

// ---- a save killed at any moment -----------------------------------------------------------------

namespace {

// The steps of a file replacement taken so far; at step `kill_at` the process kills itself, at
// step `term_at` it sends itself SIGTERM.
long steps_taken = 0;
long kill_at = -1;
long term_at = -1;
void on_file_step() {
  ++steps_taken;
  if (steps_taken == kill_at) ::raise(SIGKILL);
  if (steps_taken == term_at) ::kill(::getpid(), SIGTERM);
}

uint64_t free_bytes(const fs::path& dir) {
  struct statvfs st {};
  return ::statvfs(dir.c_str(), &st) == 0 ? uint64_t{st.f_bavail} * st.f_frsize : 0;
}

ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Saves in a child process that shares this one's memory (no copy of the 850 MB of tables to
// make, as a fork would) and is killed at step `kill_at`; this process waits meanwhile. The
// steps lie outside any allocation, so the child never dies holding a lock this process needs.
// Returns the child's exit code, or 1000 + the signal that ended it.
int save_in_child() {
  static std::vector<char> stack(8u << 20);
#if defined(PYD_ASAN)
  // The frames of the previous child, killed inside them, are still marked on its stack.
  ASAN_UNPOISON_MEMORY_REGION(stack.data(), stack.size());
#endif
  auto body = [](void*) -> int {
    steps_taken = 0;
    ::_exit(save_write_files().outcome == save_outcome::done ? 0 : 1);
  };
  pid_t pid = ::clone(body, stack.data() + stack.size(), CLONE_VM | SIGCHLD, nullptr);
  if (pid < 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

// Works on tmpfs when there is room there: the test writes a whole save some seventy times,
// and the files a killed process leaves are the same on tmpfs as on a disk (its writes are in
// the page cache either way; a power cut is another matter, covered by the syncs).
class SaveKill : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fs::path base = fs::temp_directory_path();
    // A run killed mid-test (a timeout, the OOM killer) leaves its 2 GB folder behind; on tmpfs
    // that is memory the next runs lack. Take away the folders of processes that are gone.
    for (const fs::path& dir : {fs::path("/dev/shm"), base}) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("pyd_save_kill_", 0) != 0) continue;
        const long pid = std::atol(name.c_str() + std::strlen("pyd_save_kill_"));
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
      }
    }
    if (fs::is_directory("/dev/shm") && free_bytes("/dev/shm") >= needed_disk) base = "/dev/shm";
    if (free_bytes(base) < needed_disk) GTEST_SKIP() << "less than 4 GB free in " << base;
    work = base / ("pyd_save_kill_" + std::to_string(::getpid()));
    fs::remove_all(work);
    for (const char* d : {"save", "settei", "keep0", "keep1"}) fs::create_directories(work / d);
    previous = fs::current_path();
    fs::current_path(work);
  }
  void TearDown() override {
    file_step_observer = nullptr;
    kill_at = term_at = -1;
    test_end_signals(false);
    clear_state();
    if (!work.empty()) {
      fs::current_path(previous);
      fs::remove_all(work);
    }
    shell_screen_test::TearDown();
  }
  static void keep_pumping() {
    test_reset();
    test_push(idle(1 << 30));
  }
  fs::path work, previous;
};

TEST_F(SaveKill, AKilledSaveLeavesTheNewOrThePreviousSaveWhole) {
  const std::vector<std::string> paths = save_set_paths();
  auto hashes = [&] {
    std::vector<uint64_t> h;
    for (const auto& p : paths) h.push_back(file_hash(p));
    return h;
  };
  auto kept = [&](int gen, size_t i) { return "keep" + std::to_string(gen) + "/" + std::to_string(i); };
  file_step_observer = on_file_step;

  // Two saves of different games, each file kept under keep0/ or keep1/ by a second name so a
  // round can put either back as the previous save.
  std::vector<uint64_t> files_of[2];
  long steps = 0;
  for (int gen : {0, 1}) {
    fill_state(10 + gen);
    make_indices_valid();
    current_screen = 0;
    option_slots[slot::meishou_bonus] = 0;  // as the settings file the load reads gives it
    keep_pumping();
    steps_taken = 0;
    ASSERT_EQ(save_write_files().outcome, save_outcome::done);
    steps = steps_taken;
    files_of[gen] = hashes();
    for (size_t i = 0; i < paths.size(); ++i) ASSERT_EQ(::link(paths[i].c_str(), kept(gen, i).c_str()), 0);
  }
  for (size_t i = 0; i < paths.size(); ++i) ASSERT_NE(files_of[0][i], files_of[1][i]) << paths[i];
  int in_memory = 1;

  // Killed at 25 steps spread through the writing and at each of the last 30 (the flushes, the
  // commit record, the renames), then loaded here: one whole save, never a mix, never refused.
  // The game in memory is saved over the other one; after a load the memory holds what loaded.
  ASSERT_GE(steps, 100);
  std::vector<long> kill_points;
  for (long k = 1; k < steps - 30; k += (steps - 30) / 25) kill_points.push_back(k);
  for (long k = steps - 30; k <= steps + 1; ++k) kill_points.push_back(k);  // steps + 1: not killed
  int came_old = 0, came_new = 0;
  for (long k : kill_points) {
    SCOPED_TRACE("killed at step " + std::to_string(k) + " of " + std::to_string(steps));
    const int on_disk = 1 - in_memory;
    for (size_t i = 0; i < paths.size(); ++i) {
      fs::remove(paths[i]);
      ASSERT_EQ(::link(kept(on_disk, i).c_str(), paths[i].c_str()), 0);
    }
    kill_at = k;
    keep_pumping();
    ASSERT_EQ(save_in_child(), k <= steps ? 1000 + SIGKILL : 0);
    kill_at = -1;

    keep_pumping();
    save_load();
    ASSERT_EQ(save_load_failed, 0) << test_last_frame().dump();

    size_t old_count = 0;
    for (size_t i = 0; i < paths.size(); ++i) old_count += inode_of(paths[i]) == inode_of(kept(on_disk, i));
    if (old_count == paths.size()) {
      ++came_old;
      in_memory = on_disk;
    } else {
      ASSERT_EQ(old_count, 0u) << "a mix of the two saves";
      ASSERT_EQ(hashes(), files_of[in_memory]);
      ++came_new;
    }
    for (const auto& p : paths) ASSERT_FALSE(file_exists(p + ".tmp")) << p;
    ASSERT_FALSE(file_exists(save_commit_record));
  }
  // Both outcomes occur: the kills fall before and after the commit.
  EXPECT_GT(came_old, 25);
  EXPECT_GT(came_new, 10);
}

// SIGTERM (a desktop logout, `systemctl stop`) while 本当に終了 saves: the save goes on to its
// end, whole, and the game then ends as a closed window does. The signal comes from the process
// itself at a step of the writing: the first, half-way, at the flushes and the commit record,
// and at the last rename.
TEST_F(SaveKill, ASigtermDuringTheQuitSaveLetsItFinishThenTheGameEnds) {
  const std::vector<std::string> paths = save_set_paths();
  auto hashes = [&] {
    std::vector<uint64_t> h;
    for (const auto& p : paths) h.push_back(file_hash(p));
    return h;
  };
  auto kept = [](size_t i) { return "keep0/" + std::to_string(i); };
  auto in_game = [] {
    option_slots[slot::meishou_bonus] = 0;  // as the settings file the load reads gives it
    game_mode = 10;
    current_screen = 0;
  };

  // The previous save, kept under a second name.
  fill_state(20);
  make_indices_valid();
  in_game();
  keep_pumping();
  ASSERT_EQ(save_write_files().outcome, save_outcome::done);
  const std::vector<uint64_t> previous = hashes();
  for (size_t i = 0; i < paths.size(); ++i) ASSERT_EQ(::link(paths[i].c_str(), kept(i).c_str()), 0);

  // The game the player quits, over the previous save, with SIGTERM at step `term` (-1: none).
  // True when the window then counts as gone.
  fill_state(21);
  make_indices_valid();
  file_step_observer = on_file_step;
  auto quit = [&](long term) {
    for (size_t i = 0; i < paths.size(); ++i) {
      fs::remove(paths[i]);
      EXPECT_EQ(::link(kept(i).c_str(), paths[i].c_str()), 0);
    }
    in_game();
    test_reset();
    test_end_signals(true);
    test_script(click(10, 380), idle(1 << 30));
    steps_taken = 0;
    term_at = term;
    quit_confirm();
    term_at = -1;
    const bool window_gone = process_message() == -1;
    test_end_signals(false);
    return window_gone;
  };
  ASSERT_FALSE(quit(-1));
  ASSERT_EQ(game_mode, 1);
  const long steps = steps_taken;
  const std::vector<uint64_t> quitting = hashes();
  ASSERT_NE(quitting, previous);
  ASSERT_GE(steps, 100);

  for (long k : {1L, steps / 2, steps - 8, steps - 2, steps}) {
    SCOPED_TRACE("SIGTERM at step " + std::to_string(k) + " of " + std::to_string(steps));
    EXPECT_TRUE(quit(k)) << "the game did not end";
    EXPECT_EQ(game_mode, 1);
    EXPECT_FALSE(test_any_frame_has("セーブに失敗しました")) << test_last_frame().dump();
    ASSERT_EQ(hashes(), quitting) << "the save asked for is not what is on the disk";
    for (const auto& p : paths) EXPECT_FALSE(file_exists(p + ".tmp")) << p;
    EXPECT_FALSE(file_exists(save_commit_record));

    keep_pumping();
    save_load();
    ASSERT_EQ(save_load_failed, 0) << test_last_frame().dump();
  }
}

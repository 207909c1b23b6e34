// Saving and loading the 853 MB of a game, each beside a plain sequential write or read of the
// same number of bytes into or out of one file in the same folder: the save's own cost over what
// the disk gives. "cold" drops the files from the page cache before each read (they are synced,
// so only our own files are dropped).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "univ_replays/replay_state.h"
#include "platform/test_mode.h"
#include "shell/save_blocks.h"
#include "shell/save_files.h"
#include "shell/shell_state.h"

namespace fs = std::filesystem;

namespace {

// The blocks of the save as one list of memory ranges, in file order (the settings head and the
// filler from a scratch buffer of their size).
std::vector<std::pair<void*, size_t>> saved_ranges() {
  static uint8_t scratch[256];
  std::vector<std::pair<void*, size_t>> r;
  for (auto files : {viewer_position_files(), save_game_files()})
    for (const save_file_layout& f : files)
      for (const save_block& b : f.blocks) r.push_back({b.address ? b.address : scratch, b.size});
  return r;
}

uint64_t saved_bytes() {
  uint64_t n = 0;
  for (auto files : {viewer_position_files(), save_game_files()})
    for (const save_file_layout& f : files) n += save_file_bytes(f);
  return n;
}

// The record tables full of varied bytes (once: what they hold does not matter to the loader).
void fill_tables() {
  uint64_t s = 1;
  for (const save_file_layout& f : save_game_files())
    for (const save_block& b : f.blocks)
      if (b.address && b.size >= (1u << 20)) {
        auto* p = static_cast<uint8_t*>(b.address);
        for (size_t i = 0; i < b.size; ++i) p[i] = static_cast<uint8_t>((s = s * 6364136223846793005ull + 1) >> 56);
      }
}

// Every value the loader checks, in range, whatever an earlier benchmark of this program left.
void checked_values_in_range() {
  for (univ_runner& r : univ_runner_table) r.univ = 0, r.nebari = 50;
  for (koukou_runner& r : koukou_runner_table) r.koukou = 0;
  for (koukou_runner& r : univ_runner_koukou_career) r.koukou = 0;
  for (koukou_team& t : koukou_school_table) t.todoufuken = 0;
  for (area_rec& a : todoufuken_table) a.tiku = 0;
  for (int u = 0; u < univ_count; ++u) option_slots[slot::inkare_division + u] = 1;
  my_univ = my_koukou = shown_univ = shown_koukou = sel_univ_runner = sel_koukou_runner = 0;
  koukou_list_page = koukou_list_page2 = runner_list_page = runner_screen_more = univ_list_page = 0;
  school_screen_sel = r_sel_univ = r_sel_row = records_screen_state_a = records_screen_state_b = 0;
  option_slots[slot::train_together_target] = option_slots[slot::recruit_target] = 0;
  std::fill(std::begin(train_together_history), std::end(train_together_history), -1);
  std::fill(std::begin(recruit_history), std::end(recruit_history), -1);
  temperature_class = wind_class = last_temperature_class = last_wind_class = 0;
  kukansuu = last_kukansuu = 0;
  std::fill(std::begin(kukan_len), std::end(kukan_len), 0);
  std::fill(std::begin(last_kukan_len), std::end(last_kukan_len), 0);
  std::fill(std::begin(koukou_race_runner_src), std::end(koukou_race_runner_src), 0);
  std::fill(std::begin(koukou_race_team_src), std::end(koukou_race_team_src), 0);
  std::fill(std::begin(last_koukou_runner_src), std::end(last_koukou_runner_src), 0);
  std::fill(std::begin(last_koukou_team_src), std::end(last_koukou_team_src), 0);
  current_screen = 3;
  vacation_active = 0;
  game_mode = 10;
}

fs::path bench_dir() { return fs::temp_directory_path() / ("pyd_save_bench_" + std::to_string(::getpid())); }

// The bench folder as the working directory of one benchmark; the one before comes back after.
struct in_bench_dir {
  fs::path previous = fs::current_path();
  in_bench_dir() { fs::current_path(bench_dir()); }
  ~in_bench_dir() { fs::current_path(previous); }
  in_bench_dir(const in_bench_dir&) = delete;
  in_bench_dir& operator=(const in_bench_dir&) = delete;
};

// The platform in test mode (the banner is drawn, the pump never reports a closed window), a
// bench folder on the same disk as the temporary files of the tests, and the state measured,
// set up again by every benchmark: others in the same program change the tables.
bool setup(benchmark::State& state) {
  static bool ready = false;
  if (ready) {
    checked_values_in_range();
    return true;
  }
  if (!bench_platform_open(state)) return false;
  font_main = create_font(16);
  fs::create_directories(bench_dir() / "save");
  fs::create_directories(bench_dir() / "settei");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(bench_dir(), ec);
  });
  fill_tables();
  checked_values_in_range();
  ready = true;
  return true;
}

// Pumps without input: a message page (a refused load, a failed save) cannot be answered and
// ends at once as a closed window, so the benchmark reports the failure instead of waiting.
void keep_pumping() {
  test_reset();
  test_push(script::idle(1 << 30));
}

void drop_from_cache(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

void drop_save_from_cache() {
  for (auto files : {viewer_position_files(), save_game_files()})
    for (const save_file_layout& f : files) drop_from_cache(f.path);
}

void BM_SaveWrite(benchmark::State& state) {
  if (!setup(state)) return;
  in_bench_dir here;
  for (auto _ : state) {
    keep_pumping();
    if (!save_write()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

// The disk's pace for the save: the same number of bytes written to one new file and synced, as
// `dd if=/dev/zero bs=8M count=N conv=fdatasync` does. BM_SaveWrite over this is the save's cost.
void BM_SaveRawWrite(benchmark::State& state) {
  if (!setup(state)) return;
  in_bench_dir here;
  for (auto _ : state) {
    ::unlink("raw.dat");
    if (!bench_write_synced("raw.dat", saved_bytes())) state.SkipWithError("raw.dat not written");
  }
  ::unlink("raw.dat");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

void BM_SaveLoad(benchmark::State& state) {
  if (!setup(state)) return;
  in_bench_dir here;
  keep_pumping();
  if (!fs::exists("save/save.dat") && !save_write()) state.SkipWithError("save failed");
  keep_pumping();
  save_load();  // warm-up, as the plain read has
  if (save_load_failed) state.SkipWithError("load failed");
  for (auto _ : state) {
    if (state.range(0)) {
      state.PauseTiming();
      drop_save_from_cache();
      state.ResumeTiming();
    }
    keep_pumping();
    save_load();
    if (save_load_failed) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

// One file, the same bytes from the same memory, written in 64 MB pieces and synced, as a save's
// files are before they replace the old ones.
void BM_PlainWrite(benchmark::State& state) {
  if (!setup(state)) return;
  in_bench_dir here;
  for (auto _ : state) {
    int fd = ::open("plain.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (auto [p, n] : saved_ranges()) bench_write_all(fd, p, n);
    ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

void plain_read() {
  int fd = ::open("plain.dat", O_RDONLY);
  for (auto [p, n] : saved_ranges()) {
    auto* b = static_cast<char*>(p);
    while (n > 0) {
      ssize_t r = ::read(fd, b, n);
      if (r <= 0) break;
      b += r;
      n -= static_cast<size_t>(r);
    }
  }
  ::close(fd);
}

void BM_PlainRead(benchmark::State& state) {
  if (!setup(state)) return;
  in_bench_dir here;
  std::error_code ec;
  if (fs::file_size("plain.dat", ec) != saved_bytes()) {
    state.SkipWithError("run BM_PlainWrite first");
    return;
  }
  plain_read();  // warm-up
  for (auto _ : state) {
    if (state.range(0)) {
      state.PauseTiming();
      drop_from_cache("plain.dat");
      state.ResumeTiming();
    }
    plain_read();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

}  // namespace

BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(3));
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(3));
BENCHMARK(BM_SaveRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(3));
BENCHMARK(BM_PlainRead)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(3));
BENCHMARK(BM_SaveLoad)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(3));

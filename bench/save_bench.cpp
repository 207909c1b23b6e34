// Saving and loading the 853 MB of a game, each beside a plain sequential write or read of the
// same number of bytes into or out of one file in the same folder: the save's own cost over what
// the disk gives. "cold" drops the files from the page cache before each read (they are synced,
// so only our own files are dropped).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/game_state.h"
#include "platform/platform.h"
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

// A game-sized state: the record tables full of varied bytes, every index at 0 (in range).
void prepare_state() {
  uint64_t s = 1;
  for (const save_file_layout& f : save_game_files())
    for (const save_block& b : f.blocks)
      if (b.address && b.size >= (1u << 20)) {
        auto* p = static_cast<uint8_t*>(b.address);
        for (size_t i = 0; i < b.size; ++i) p[i] = static_cast<uint8_t>((s = s * 6364136223846793005ull + 1) >> 56);
      }
  for (univ_runner& r : univ_runner_table) r.univ = 0, r.nebari = 50;
  for (koukou_runner& r : koukou_runner_table) r.koukou = 0;
  for (koukou_runner& r : univ_runner_koukou_career) r.koukou = 0;
  for (koukou_team& t : koukou_school_table) t.todoufuken = 0;
  for (int u = 0; u < univ_count; ++u) option_slots[slot::inkare_division + u] = 1;
  game_mode = 10;
}

// The platform in test mode (the banner is drawn, the pump never reports a closed window) and
// a bench folder on the same disk as the temporary files of the tests.
bool setup(benchmark::State& state) {
  static bool ready = false;
  if (ready) return true;
  if (!bench_platform_open(state)) return false;
  font_main = create_font(16);
  fs::path dir = fs::temp_directory_path() / ("pyd_save_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "save");
  fs::create_directories(dir / "settei");
  fs::current_path(dir);
  std::atexit([] {
    fs::path here = fs::current_path();
    fs::current_path(here.parent_path());
    fs::remove_all(here);
  });
  prepare_state();
  ready = true;
  return true;
}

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
  for (auto _ : state) {
    keep_pumping();
    if (!save_write()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved_bytes()));
}

void BM_SaveLoad(benchmark::State& state) {
  if (!setup(state)) return;
  keep_pumping();
  if (!fs::exists("save/save.dat") && !save_write()) state.SkipWithError("save failed");
  save_load();  // warm-up, as the plain read has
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

BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainRead)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveLoad)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

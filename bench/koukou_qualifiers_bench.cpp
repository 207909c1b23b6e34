// The 47 prefectural qualifiers of one year (the race days with their files, on the whole
// high-school table and the authored course, as on a vacation), beside the plain write of the
// same number of bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/test_mode.h"
#include "race/koukou_relay.h"
#include "shell/name_lists.h"
#include "support/koukou_world.h"
#include "support/race_world.h"

namespace {

namespace fs = std::filesystem;

uint64_t written_bytes = 0;

// Every file under data/ (the qualifiers' files, the chronicles and logs), in bytes.
uint64_t bytes_under(const fs::path& p) {
  uint64_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(p))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

bool setup(benchmark::State& state, const fs::path& dir) {
  if (!bench_platform_open(state)) return false;
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  return true;
}

void BM_YosenkoukouYear(benchmark::State& state) {
  const fs::path old = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("pyd_bench_yosen_" + std::to_string(::getpid()));
  if (!setup(state, dir)) return;
  const race_desc& d = yosenkoukou_desc();
  koukou_world_setup(d, koukou_count);
  constant_tables_build();
  for (int p = 0; p < todoufuken_count; ++p) {
    koukou_count_by_pref[p] = 0;
    set_field_text(todoufuken_table[p].name, "県" + std::to_string(p));
  }
  for (int c = 0; c < koukou_count; ++c) ++koukou_count_by_pref[koukou_school_table[c].todoufuken];
  if (!race_course_authored("ekidenkoukou")) {
    state.SkipWithError("no authored course");
    return;
  }
  race_fame_write("yosenkoukou");
  fs::create_directories("data/kako/yosenkoukou");
  const int prefectures = bench_smoke() ? 2 : todoufuken_count;
  test_reset();
  test_push(script::idle(100000000));  // the race days' message pumps: the window stays open
  game_mode = 55;
  uint64_t total = 0;
  for (auto _ : state) {
    // Every iteration writes its files anew: the folder is emptied first, and the bytes each race
    // day adds under data/ (its files and the chronicles it appends) are counted.
    state.PauseTiming();
    fs::remove_all("data/kako/yosenkoukou");
    fs::create_directories("data/kako/yosenkoukou");
    uint64_t before = bytes_under("data");
    state.ResumeTiming();
    std::fill(std::begin(race_done_todoufuken), std::end(race_done_todoufuken), 0);
    for (int p = 0; p < prefectures; ++p) {
      race_yosenkoukou_run(p);
      bench_wait_writes(state);  // its files are on the disk before they are counted
      // The 60 MB last state and the analysis go at once (47 of them would fill a small disk).
      state.PauseTiming();
      total += bytes_under("data") - before;
      fs::remove("data/kako/yosenkoukou/last" + std::to_string(p) + ".dat");
      fs::remove("data/kako/yosenkoukou/eikyou" + std::to_string(p) + ".dat");
      before = bytes_under("data");
      state.ResumeTiming();
    }
  }
  if (game_mode != 55) state.SkipWithError("a race day stopped");
  written_bytes = total / static_cast<uint64_t>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(total));
  koukou_world_clear();
  std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
  fs::current_path(old);
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
}

// The same number of bytes from memory into one file, in 64 MB pieces, not synced.
void BM_YosenkoukouPlainWrite(benchmark::State& state) {
  if (written_bytes == 0) {
    state.SkipWithError("run BM_YosenkoukouYear first");
    return;
  }
  const fs::path file = fs::temp_directory_path() / ("pyd_bench_plain_" + std::to_string(::getpid()));
  std::vector<char> bytes(written_bytes, 'r');
  for (auto _ : state) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bench_write_all(fd, bytes.data(), bytes.size());
    ::close(fd);
  }
  fs::remove(file);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written_bytes));
}

}  // namespace

BENCHMARK(BM_YosenkoukouYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(2));
BENCHMARK(BM_YosenkoukouPlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(2));

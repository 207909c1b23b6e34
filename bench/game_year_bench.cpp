// One game year of the vacation with every race, school year, log and save: the real game as the
// soak plays it (a new game through its screens, then the vacation), timed over its second year,
// beside a synced sequential write of the bytes that year wrote: the year's cost over the disk's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_platform.h"
#include "soak_game.h"

namespace {

namespace fs = std::filesystem;

uint64_t year_bytes = 0;  // written by the timed year

fs::path bench_dir(const char* name) { return fs::temp_directory_path() / (name + std::to_string(::getpid())); }

void BM_GameYearVacation(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  const fs::path old = fs::current_path();
  const fs::path tree = bench_dir("pyd_bench_year_");
  std::string error;
  if (!soak_tree_make(tree, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    soak_options options;
    options.years = 2;
    options.stop_at_first_turn = bench_smoke();  // the smoke pass: the new game and the vacation's start
    double seconds = 0;
    options.on_year = [&](const soak_year& y) {
      if (y.year != 2) return;
      seconds = y.seconds;
      year_bytes = y.bytes_written;
    };
    soak_game_play(options);
    if (!bench_smoke() && soak_years_done() != 2) state.SkipWithError("the game ended early");
    state.SetIterationTime(seconds);
  }
  if (year_bytes > 0) state.SetBytesProcessed(static_cast<int64_t>(year_bytes));
  fs::current_path(old);
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(tree);
}

void BM_GameYearRawWrite(benchmark::State& state) {
  const fs::path dir = bench_dir("pyd_bench_year_raw_");
  fs::create_directories(dir);
  const uint64_t bytes = year_bytes > 0 ? year_bytes : (1u << 20);
  for (auto _ : state)
    if (!bench_write_synced((dir / "raw.dat").c_str(), bytes)) state.SkipWithError("raw.dat not written");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_GameYearVacation)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GameYearRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench_iterations(2));

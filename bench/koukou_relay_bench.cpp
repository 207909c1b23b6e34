// The national high-school relay: the simulation alone (58 schools, 7 sections on the authored
// course, every step, pack and draw: the start reset and the section loop), to set beside the
// New Year relay's simulation in race_bench.cpp.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_platform.h"
#include "core/game_state.h"
#include "race/course_files.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "support/koukou_world.h"

namespace {

void BM_EkidenkoukouSimulation(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  const race_desc& d = ekidenkoukou_desc();
  koukou_world_setup(d, 58);
  koukou_field_build(d);
  // The authored course, copied to a working folder (the loader writes its echo files there).
  namespace fs = std::filesystem;
  const fs::path old = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("pyd_bench_koukou_" + std::to_string(::getpid()));
  const fs::path authored = fs::path(PYD_SOURCE_DIR) / "assets/data";
  fs::create_directories(dir / "data/kukansuu");
  fs::create_directories(dir / "data/hyoukousa");
  fs::copy(authored / "kukansuu/ekidenkoukou", dir / "data/kukansuu/ekidenkoukou", fs::copy_options::recursive);
  fs::copy(authored / "hyoukousa/ekidenkoukou", dir / "data/hyoukousa/ekidenkoukou", fs::copy_options::recursive);
  fs::current_path(dir);
  std::string message;
  const bool ready = course_load("ekidenkoukou", &message);
  fs::current_path(old);
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
  if (!ready) {
    state.SkipWithError(message.c_str());
    return;
  }
  seed_rand(1);
  for (auto _ : state) {
    koukou_race_start_reset(d);
    for (int s = 0; s < kukansuu; ++s) koukou_run_section(d, s);
    benchmark::DoNotOptimize(koukou_school_table[0].race_total_time);
  }
  koukou_world_clear();
}
BENCHMARK(BM_EkidenkoukouSimulation)->Unit(benchmark::kMillisecond);

}  // namespace

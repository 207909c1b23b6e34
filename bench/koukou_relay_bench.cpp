// The national high-school relay: the simulation alone (58 schools, 7 sections on the authored
// course, every step, pack and draw: the start reset and the section loop), to set beside the
// New Year relay's simulation in race_bench.cpp.
#include <benchmark/benchmark.h>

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
  const std::string root = PYD_SOURCE_DIR "/assets/";
  // The course is read from the authored assets, relative to the source tree.
  std::string message;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(root);
  const bool ready = course_load("ekidenkoukou", &message);
  std::filesystem::current_path(old);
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

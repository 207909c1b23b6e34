// Frames of the high-school live view over a full-length national relay (7 sections, 38.1 km):
// the 3D scene with 58 schools (the national relay) and 150 (the spring relay), every label
// and all the panels. fps = frames drawn per second of real time, the GPU work included.
#include <benchmark/benchmark.h>

#include "../tests/race/koukou_live_fixture.h"
#include "live_view_bench.h"

namespace {

void open_view(benchmark::State& state, int teams) {
  if (!bench_platform_open(state)) return;
  live_view_bench_fonts();
  koukou_live_fixture::length_scale = 3;
  koukou_live_fixture::fill_race(ekidenkoukou_desc(), teams);
  koukou_live_fixture::load_models(teams);
  race_view_paused = 0;
  race_view_cam_place = 0;  // the camera ahead of the leader looks back over the field
  race_view_cam_team = -1;
  race_view_panel = 0;
}

void run_frames(benchmark::State& state, double clock) {
  live_view_bench_frames(state, ekidenkoukou_live_desc(), koukou_live_current_source(), clock, "位 S", "labels");
}

// Five minutes in: the whole field within a few hundred metres, every runner and label shows.
void BM_KoukouLiveView3D(benchmark::State& state) {
  open_view(state, static_cast<int>(state.range(0)));
  run_frames(state, 300);
}

// An hour in: the field spread over kilometres, the panels' sums over long grids.
void BM_KoukouLiveView3DSpread(benchmark::State& state) {
  open_view(state, static_cast<int>(state.range(0)));
  run_frames(state, 3600);
}

}  // namespace

BENCHMARK(BM_KoukouLiveView3D)->Arg(58)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KoukouLiveView3DSpread)->Arg(58)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();

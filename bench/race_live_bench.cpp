// Frames of the live race view over a full-length relay (10 sections of about 21 km, 20
// universities): the 3D scene with its 20 runners, every label and all the panels, and the 2D
// chart. fps = frames drawn per second of real time, the GPU work included.
#include <benchmark/benchmark.h>

#include "../tests/race/live_race_fixture.h"
#include "live_view_bench.h"

namespace {

void open_view(benchmark::State& state, int view_3d) {
  if (!bench_platform_open(state)) return;
  static bool ready = false;
  if (!ready) {
    ready = true;
    live_view_bench_fonts();
    image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
    live_fixture::even_section_steps = 210;
    live_fixture::odd_section_steps = 216;
    live_fixture::fill_race();
    live_fixture::load_models();
  }
  race_view_3d = view_3d;
  race_view_paused = 0;
  race_view_cam_place = 0;  // the camera ahead of the leader looks back over the field
  race_view_cam_team = -1;
  race_view_panel = 0;
}

void run_frames(benchmark::State& state, double clock) {
  live_view_bench_frames(state, ekiden01_live_desc(), race_live_current_source(), clock, "大学", "texts_with_names");
}

// Early in the race the whole field is within a few hundred metres: all 20 runners and labels show.
void BM_LiveView3D(benchmark::State& state) {
  open_view(state, 1);
  run_frames(state, 300);
}

// Late in the race, 200 km from the start: the same scene far from the world's origin.
void BM_LiveView3DAt200km(benchmark::State& state) {
  open_view(state, 1);
  run_frames(state, 18.3 * 2000);
}

void BM_LiveView2D(benchmark::State& state) {
  open_view(state, 0);
  run_frames(state, 3000);
}

}  // namespace

BENCHMARK(BM_LiveView3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView3DAt200km)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView2D)->Unit(benchmark::kMillisecond)->UseRealTime();

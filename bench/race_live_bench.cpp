// Frames of the live race view over a full-length relay (10 sections of about 21 km, 20
// universities): the 3D scene with its 20 runners, every label and all the panels, and the 2D
// chart; then the same view over the autumn relays' fields (10 universities over 6 sections,
// 15 over 8). fps = frames drawn per second of real time, the GPU work included.
#include <benchmark/benchmark.h>

#include "../tests/race/live_race_fixture.h"
#include "live_view_bench.h"

namespace {

// The relay whose tables the view reads: the New Year relay's field, or an autumn relay's.
struct relay_field {
  const race_live_desc& (*view)();
  int field, sections, month;
};
const relay_field new_year{ekiden01_live_desc, 20, 10, 1};
const relay_field october{ekiden10_live_desc, 10, 6, 10};
const relay_field november{ekiden11_live_desc, 15, 8, 11};

const relay_field* shown_relay = nullptr;

void open_view(benchmark::State& state, int view_3d, const relay_field& relay = new_year) {
  if (!bench_platform_open(state)) return;
  static bool ready = false;
  if (!ready) {
    ready = true;
    live_view_bench_fonts();
    image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
    live_fixture::even_section_steps = 210;
    live_fixture::odd_section_steps = 216;
    live_fixture::load_models();
  }
  if (shown_relay != &relay) {
    shown_relay = &relay;
    live_fixture::fill_race();
    if (&relay != &new_year) live_fixture::make_autumn(*relay.view().race, relay.field, relay.sections, relay.month);
  }
  race_view_3d = view_3d;
  race_view_paused = 0;
  race_view_cam_place = 0;  // the camera ahead of the leader looks back over the field
  race_view_cam_team = -1;
  race_view_panel = 0;
}

void run_frames(benchmark::State& state, double clock) {
  const race_live_desc& desc = shown_relay ? shown_relay->view() : ekiden01_live_desc();
  live_view_bench_frames(state, desc, race_live_current_source(), clock, "大学", "texts_with_names");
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

// The autumn relays' 3D view at the same moment: fewer runners, the same panels.
void BM_LiveView3DOctober(benchmark::State& state) {
  open_view(state, 1, october);
  run_frames(state, 300);
}

void BM_LiveView3DNovember(benchmark::State& state) {
  open_view(state, 1, november);
  run_frames(state, 300);
}

}  // namespace

BENCHMARK(BM_LiveView3D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView3DAt200km)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView3DOctober)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveView3DNovember)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runner models: loading the 219 models of start-up, and drawing all of them running with 200
// strings and road lines in one frame (frames a second as "fps").
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/test/game_bench --benchmark_filter=Model
#include <benchmark/benchmark.h>

#include "bench_platform.h"
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/model.h"
#include "platform/platform.h"
#include "shell/uniform_colors.h"

namespace {

// The committed models of the source tree, wherever the benchmarks are started from.
const std::string mmd_dir = PYD_SOURCE_DIR "/assets/mmd/";

// The start-up loads: 40 university models, then 179 copies of the first, each turned, with its
// motion attached and its uniform colours.
std::vector<int> load_startup_models() {
  std::vector<int> models;
  char name[32];
  for (int i = 0; i < 219; ++i) {
    std::snprintf(name, sizeof name, "test%02d.pmx", i < 40 ? i : 0);
    int h = load_model(mmd_dir + name);
    if (h < 0) std::abort();
    model_set_rotation_xyz(h, {0.0f, -1.5707964f, 0.0f});
    model_attach_anim(h, 0);
    model_anim_total_time(h, 0);
    set_uniform_colors(h, (i * 37) % 256, (i * 91) % 256, (i * 53) % 256, 20, 20, 120);
    models.push_back(h);
  }
  return models;
}

void BM_ModelLoadStartup(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int> models = load_startup_models();
    state.PauseTiming();
    for (int h : models) delete_model(h);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModelLoadStartup)->Unit(benchmark::kMillisecond);

void BM_ModelDrawRaceFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!platform_ready()) {
    platform_config cfg;
    cfg.test_mode = true;  // no frame pacing; the picture is still copied to the window
    if (platform_init(cfg) != 0) {
      state.SkipWithError("no GL");
      return;
    }
  }
  std::vector<int> models = load_startup_models();
  set_camera_near_far(50.0f, 10000.0f);
  set_light_direction({-0.3f, -0.58f, 0.58f});
  // A bunched field: every runner within the view, most of them in the front half.
  std::vector<float> anim(models.size());
  for (size_t i = 0; i < models.size(); ++i) {
    float x = 1000000.0f + static_cast<float>(i % 20) * 22.0f;
    float z = -50.0f - static_cast<float>(i / 20) * 40.0f;
    model_set_position(models[i], {x, 0.0f, z});
    anim[i] = static_cast<float>(i % 30);
  }
  set_camera_position_and_target({1000000.0f + 560.0f, 120.0f, 150.0f}, {1000000.0f + 200.0f, 0.0f, -230.0f});
  color_t grey = get_color(200, 200, 200);
  for (auto _ : state) {
    clear_draw_screen();
    for (int k = 0; k < 400; ++k) {
      float x = 1000000.0f - 20000.0f + k * 100.0f;
      draw_line_3d({x, 0.0f, -500.0f}, {x, 0.0f, -450.0f}, get_color(100, 100, 100));
    }
    for (size_t i = 0; i < models.size(); ++i) {
      anim[i] += 2.0f;
      if (anim[i] >= 30.0f) anim[i] = 0.0f;
      model_set_anim_time(models[i], 0, anim[i]);
      draw_model(models[i]);
    }
    for (int s = 0; s < 200; ++s)
      draw_format_string((s % 4) * 250, (s / 4) * 15, grey, "%d位 大学%02d 選手名(%d)", s + 1, s % 40, s % 4 + 1);
    screen_flip();
    glFinish();  // count the whole picture, not only its queueing
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  for (int h : models) delete_model(h);
}
BENCHMARK(BM_ModelDrawRaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench_min_time(3.0));

}  // namespace

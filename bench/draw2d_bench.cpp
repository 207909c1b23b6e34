// A frame of 200 strings and 500 boxes, the load of a busy list screen.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_platform.h"
#include "platform/platform.h"
#include "platform/gl_internal.h"
#include "platform/test_mode.h"

static void BM_Frame200Strings500Boxes(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  int font = create_font(16);
  for (auto _ : state) {
    test_reset();
    clear_draw_screen();
    for (int i = 0; i < 500; ++i)
      draw_box((i * 37) % 1000, (i * 53) % 740, (i * 37) % 1000 + 20, (i * 53) % 740 + 20, get_color(i % 255, 80, 200), i % 2);
    for (int i = 0; i < 200; ++i)
      draw_format_string_to_handle((i % 4) * 250, (i / 4) * 15, get_color(0, 200, 0), font, "%3d位 東京大学 山田太郎 %02d:%02d:%02d", i, i % 3, i % 60, i % 59);
    screen_flip();
    glFinish();  // count the GPU work, not just its queuing
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame200Strings500Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

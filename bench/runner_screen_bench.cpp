// The runner screen redraws on every pass and rebuilds its middle column by walking the runner
// table once per school year: one frame of each face, and the column walk alone.
#include <benchmark/benchmark.h>

#include "bench_platform.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/gl_internal.h"
#include "platform/test_mode.h"
#include "screens/runner_lists.h"
#include "screens/runner_screen.h"
#include "screens/screen_state.h"
#include "shell/shell_state.h"

namespace {

void runner_screen_bench_world() {
  constant_tables_build();
  aptitude_distance_table_build();
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner_table[i].koukou = i / 15;
    koukou_runner_table[i].grade = 1 + i % 3;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].univ = i / 40;
    univ_runner_table[i].grade = 1 + i % 4;
  }
  shown_koukou = 1740;  // the last school: the walk reads the whole table
  sel_koukou_runner = 26100;
  shown_univ = 39;
  sel_univ_runner = 1599;
}

}  // namespace

static void BM_RunnerScreenFrame(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  if (font_main <= 0) font_main = create_font(16);
  if (font_24 <= 0) font_24 = create_font(24);
  runner_screen_bench_world();
  runner_view = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    test_reset();
    runner_screen_draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerScreenFrame)->ArgName("univ_face")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KoukouRunnerColumn(benchmark::State& state) {
  runner_screen_bench_world();
  for (auto _ : state) benchmark::DoNotOptimize(koukou_runner_column(1740).count);
}
BENCHMARK(BM_KoukouRunnerColumn)->Unit(benchmark::kMicrosecond);

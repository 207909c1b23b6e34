// The records screen ranks the whole high-school runner table for a best list or a best-seven
// average whenever the shown list changes: one frame after such a change (the wait message, the
// ranking and the frame), and the ranking of each page alone.
#include <benchmark/benchmark.h>

#include "bench_platform.h"
#include "core/game_state.h"
#include "platform/gl_internal.h"
#include "platform/test_mode.h"
#include "shell/shell_state.h"
#include "univ_replays/records_pages.h"
#include "univ_replays/records_screen.h"
#include "univ_replays/replay_state.h"

namespace {

void records_bench_world() {
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    r.koukou = i / 15;
    r.grade = 1 + i % 3;
    // Times spread with many ties, as a season leaves them.
    r.best_1500 = 230 + (i * 7919) % 60;
    r.best_5000 = i % 5 == 0 ? 59940 : 840 + (i * 104729) % 180;
    r.best_10000 = 59940;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].univ = i / 40;
    univ_runner_table[i].grade = 1 + i % 4;
    univ_runner_table[i].best_5000 = 800 + (i * 31) % 100;
  }
  cur_year = 2;
  cur_month = 1;
  cur_day = 25;
}

}  // namespace

// A frame of a high-school list just chosen: every iteration changes the grade filter, which the
// screen takes as a change of what is shown, so the 26,115 runners are ranked again (code 4, a
// best list; code 15, the best-seven averages, which also rank the 1,741 schools).
static void BM_RecordsKoukouListFrame(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  if (font_main <= 0) font_main = create_font(16);
  records_bench_world();
  records_screen_state_a = 0;
  records_screen_state_b = static_cast<int32_t>(state.range(0));
  int n = 0;
  for (auto _ : state) {
    records_grade_filter_koukou = n++ % 4;
    test_reset();
    records_screen_draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordsKoukouListFrame)->ArgName("code")->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ranking of a page alone: a best list (4), the best-seven averages (15), and the 大学 tab's
// best list (tab 1, code 3).
static void BM_RecordsPageRanking(benchmark::State& state) {
  records_bench_world();
  const int tab = static_cast<int>(state.range(0)), code = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(records_category_page(tab, code).size());
}
BENCHMARK(BM_RecordsPageRanking)
    ->ArgNames({"tab", "code"})
    ->Args({0, 4})
    ->Args({0, 15})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond);

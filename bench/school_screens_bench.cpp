// The school screen's university results page and the graduates browser: one frame each as the
// player sees it at 60 frames a second, and the browser's search of a graduates file of five
// years (2,000 graduates, 145 MB) when the university or the year changes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_platform.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/gl_internal.h"
#include "platform/test_mode.h"
#include "screens/graduates.h"
#include "screens/school_screen.h"
#include "screens/screen_state.h"
#include "season/graduate_file.h"
#include "shell/shell_state.h"

namespace {

void fonts() {
  if (font_main <= 0) font_main = create_font(16);
  if (font_24 <= 0) font_24 = create_font(24);
  constant_tables_build();
  aptitude_distance_table_build();
}

// A graduates file of `years` years from year 2 in a fresh folder made the working directory.
void graduates_file(int years) {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/pyd_bench_graduatesXXXXXX";
    dir = mkdtemp(tmpl);
    std::atexit([] { std::filesystem::remove_all(dir); });
  }
  std::filesystem::current_path(dir);
  std::filesystem::create_directories("data/r");
  FILE* out = std::fopen(r_dat_path, "wb");
  if (!out) return;
  auto rec = std::make_unique<r_dat_record>();
  rec->career.koukou = 5;
  for (int y = 2; y < 2 + years; ++y)
    for (int u = 0; u < univ_count; ++u)
      for (int i = 0; i < 10; ++i) {
        rec->runner.univ = u;
        rec->runner.graduation_year = y;
        set_field_text(rec->runner.name, "卒業" + std::to_string(i));
        std::fwrite(rec.get(), sizeof(r_dat_record), 1, out);
      }
  std::fclose(out);
}

}  // namespace

static void BM_SchoolResultsFrame(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  fonts();
  for (int u = 0; u < univ_count; ++u) set_field_text(univ_table[u].name, "大学" + std::to_string(u));
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner_table[i].univ = i / 40;
    univ_runner_table[i].grade = 1 + i % 4;
    univ_runner_table[i].best_5000 = 800 + i % 97;
  }
  school_view = 1;
  school_screen_page = 0;
  shown_univ = 39;
  school_standings_invalidate();
  for (auto _ : state) {
    test_reset();
    if (state.range(0) == 1) school_standings_invalidate();
    school_screen_draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SchoolResultsFrame)->ArgName("reranked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0) 0: a frame of the page found; 1: a frame after a change of year (the file searched).
static void BM_GraduatesFrame(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  fonts();
  const int years = bench_smoke() ? 1 : 5;
  graduates_file(years);
  cur_year = 2 + years;
  r_sel_univ = 39;
  r_sel_year = 1 + years;  // the last year: the search reads to the end of the file
  r_sel_row = 0;
  runner_list_page = 1;
  graduates_draw();
  if (graduates_found() != 10) state.SkipWithError("no graduates found");
  for (auto _ : state) {
    test_reset();
    if (state.range(0) == 1) {
      r_sel_year = r_sel_year == 1 + years ? years : 1 + years;
      if (r_sel_year < 2) r_sel_year = 2;
    }
    graduates_draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GraduatesFrame)->ArgName("searched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

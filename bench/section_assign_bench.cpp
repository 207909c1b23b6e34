// The predicted-time placement of one university: one prediction (35 x 256 + 256 multiply-adds),
// the whole AI way for a squad of 40 competitive runners (the prediction tables, ten sorts of
// 1,600 entries and the search over all 3,628,800 orders), and the plain search for comparison
// (every order evaluated from scratch; only 20,000 orders under the smoke run).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_platform.h"
#include "core/game_state.h"
#include "race/ai_time_model.h"
#include "race/race_state.h"
#include "race/section_assign.h"
#include "shell/settings.h"
#include "univ_meets/univ_entries.h"
#include "support/race_world.h"

namespace {

// University 0 with 40 runners: its own ten of the race field and thirty more like the field's.
void squad_setup() {
  race_world_setup(20);
  ai_time_model_load_weights();
  for (int i = 10; i < 40; ++i) {
    univ_runner& r = univ_runner_table[race_world_slot(0, i)];
    const int grade = r.grade;
    r = univ_runner_table[race_world_slot(1 + i / 10, i % 10)];
    r.univ = 0;
    r.grade = grade;
  }
  univ_runner_table[race_world_slot(0, 3)].injury = 1;
}

void BM_AiTimeModelPredict(benchmark::State& state) {
  squad_setup();
  int s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ai_time_model_predict(race_world_slot(0, 1), s));
    s = (s + 1) % 10;
  }
  race_world_clear();
}
BENCHMARK(BM_AiTimeModelPredict)->Unit(benchmark::kNanosecond);

void BM_SectionAssignAi(benchmark::State& state) {
  squad_setup();
  for (auto _ : state) benchmark::DoNotOptimize(section_assign_ai(0, [](int) { return true; }));
  race_world_clear();
}
BENCHMARK(BM_SectionAssignAi)->Unit(benchmark::kMillisecond);

void BM_SectionOrderPlainSearch(benchmark::State& state) {
  squad_setup();
  section_ai_tables_fill(0);
  const long orders = bench_smoke() ? 20000 : section_order_count;
  for (auto _ : state) {
    section_order o{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    double best = section_order_total(0, o);
    for (long n = 1; n < orders && std::next_permutation(o.begin(), o.end()); ++n)
      best = std::min(best, section_order_total(0, o));
    benchmark::DoNotOptimize(best);
  }
  race_world_clear();
}
BENCHMARK(BM_SectionOrderPlainSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

// The New Year relay's entry preparation the AI way: the fixed order of 20 qualified universities,
// then every one of them (the draw of 0-99 below a rate of 100) placed by the predicted times.
void BM_NewYearEntryAiTwentyUniversities(benchmark::State& state) {
  race_world_setup(20);
  ai_time_model_load_weights();
  const int rate = settei_ai_kakuritu;
  settei_ai_kakuritu = 100;
  for (auto _ : state) {
    univ_computer_entries(entry_race::ekiden01);
    benchmark::DoNotOptimize(ekiden01_ai_placement([](int, int, int) { return true; }));
  }
  settei_ai_kakuritu = rate;
  race_world_clear();
}
BENCHMARK(BM_NewYearEntryAiTwentyUniversities)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// One season turn's worth of runner work: a training turn for all 1,600 university runners, a
// growth chance for all 26,115 high-school runners, and the high-school standing.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "season/koukou_rankings.h"
#include "season/koukou_runners.h"
#include "season/univ_runner_creation.h"
#include "season/univ_training.h"
#include "shell/settings.h"

namespace {

// Builds the world once: default settings, no player school, runners at 40 per university and 15
// per high school, with grades cycling 1–4 and 1–3.
void make_world() {
  for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
  option_slots[slot::new_rules] = 1;
  my_univ = -1;
  my_koukou = -1;
  cur_year = 2;
  for (int u = 0; u < univ_count; ++u) univ_table[u].ikuseiryoku = 100;
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    r.univ = i / 40;
    r.grade = 1 + i % 4;
    univ_runner_create(i);
  }
  for (int s = 0; s < koukou_count; ++s) {
    koukou_school_table[s].todoufuken = s % todoufuken_count;
    koukou_school_table[s].ikuseiryoku = 50;
    koukou_school_table[s].meisei = (s * 97) % 1000;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    r.koukou = i / 15;
    r.grade = 1 + i % 3;
    koukou_runner_create(i);
    // Set after the create call, so this time is the one that stays: 850 to 1049, e.g. i = 10
    // gives 850 + 310 % 200 = 960.
    r.best_5000 = 850 + (i * 31) % 200;
  }
}

void BM_RunnerTurn(benchmark::State& state) {
  // The world is made only on the first run, so each later iteration trains and grows the runners
  // the previous one left.
  static bool made = false;
  if (!made) {
    make_world();
    made = true;
  }
  for (auto _ : state) {
    for (int i = 0; i < univ_runner_count; ++i) univ_runner_train_turn(i);
    for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_growth(i);
    koukou_rankings_update();
    // Reading school 0's average keeps the ranking's result in use.
    benchmark::DoNotOptimize(koukou_school_table[0].best7_avg[0]);
  }
}

}  // namespace

BENCHMARK(BM_RunnerTurn)->Unit(benchmark::kMillisecond);

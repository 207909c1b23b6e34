// One season turn's worth of runner work: a training turn for all 1,600 university runners, a
// growth chance for all 26,115 high-school runners, and the high-school standing; and every
// per-turn update of a turn with the chronicles of all 27,715 runners.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "season/runner_chronicles.h"
#include "season/runner_turn.h"
#include "shell/shell_state.h"
#include "season/koukou_rankings.h"
#include "season/koukou_runners.h"
#include "season/univ_runner_creation.h"
#include "season/univ_training.h"
#include "shell/settings.h"

namespace {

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
    r.best_5000 = 850 + (i * 31) % 200;
  }
}

void make_world_once() {
  static bool made = false;
  if (!made) {
    make_world();
    made = true;
  }
}

void BM_RunnerTurn(benchmark::State& state) {
  make_world_once();
  for (auto _ : state) {
    for (int i = 0; i < univ_runner_count; ++i) univ_runner_train_turn(i);
    for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_growth(i);
    koukou_rankings_update();
    benchmark::DoNotOptimize(koukou_school_table[0].best7_avg[0]);
  }
}

}  // namespace

BENCHMARK(BM_RunnerTurn)->Unit(benchmark::kMillisecond);

// The per-turn updates of a turn in the vacation (no messages), from the training-target resets
// to the chronicles of every runner, in a fresh run-time folder.
void BM_TurnUpdatesAllChronicles(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!platform_ready()) {
    platform_config cfg;
    cfg.test_mode = true;
    cfg.hidden = true;
    if (platform_init(cfg) != 0) {
      state.SkipWithError("no GL");
      return;
    }
  }
  if (font_main <= 0) font_main = create_font(16);
  make_world_once();
  constant_tables_build();
  aptitude_distance_table_build();
  for (int u = 0; u < univ_count; ++u) set_field_text(univ_table[u].name, "大学" + std::to_string(u));
  for (int k = 0; k < koukou_count; ++k) set_field_text(koukou_school_table[k].name, "高校" + std::to_string(k));
  for (int i = 0; i < univ_runner_count; ++i) set_field_text(univ_runner_table[i].name, "走者" + std::to_string(i));
  settei_senshunenpyou = 1;
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;

  namespace fs = std::filesystem;
  const fs::path old_cwd = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("pyd_bench_turnupd_" + std::to_string(::getpid()));
  fs::create_directories(dir / "data/tenki");
  fs::current_path(dir);
  cur_year = 2;
  cur_month = 8;
  cur_day = 5;
  auto turn = [] {
    test_reset();
    test_script(script::idle(1000));  // the window stays open through the 278 pumps
    univ_training_target_resets();
    univ_runners_training_turn();
    univ_runners_theoretical_times();
    koukou_runners_growth_turn();
    runners_condition_injury_fatigue();
    runner_chronicles_write();
  };
  turn();  // a new game has created every chronicle file: time the turns after that
  for (auto _ : state) {
    turn();
    if (game_mode == 1) state.SkipWithError("window closed");
  }
  fs::current_path(old_cwd);
  fs::remove_all(dir);
}
BENCHMARK(BM_TurnUpdatesAllChronicles)->Unit(benchmark::kMillisecond)->UseRealTime();

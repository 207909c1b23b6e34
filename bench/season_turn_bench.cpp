// A season year: 36 turns of the turn driver in the vacation (nothing drawn, no waits), over a
// world with every runner slot filled, with the runners' chronicles for the player's schools
// only (0) or for all runners (1).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_platform.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/calendar.h"
#include "season/season_turn.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

void fill_world() {
  for (int u = 0; u < univ_count; ++u) set_field_text(univ_table[u].name, "大学" + std::to_string(u));
  for (int k = 0; k < koukou_count; ++k) set_field_text(koukou_school_table[k].name, "高校" + std::to_string(k));
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    r.univ = i / 40;
    r.grade = 1 + i % 4;
    r.recovery = r.stability = 50;
    r.condition = 70;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    r.id = i;
    r.koukou = i / 15;
    r.grade = 1 + i % 3;
    r.recovery = r.stability = 50;
    r.condition = 70;
  }
}

void BM_SeasonYearInVacation(benchmark::State& state) {
  if (!bench_platform_ready(state)) return;
  if (font_main <= 0) {
    font_main = create_font(16);
    font_24 = create_font(24);
  }
  namespace fs = std::filesystem;
  const fs::path old_cwd = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("pyd_bench_season_" + std::to_string(::getpid()));
  for (const char* d : {"data/tenki", "data/kako", "save"}) fs::create_directories(dir / d);
  fs::current_path(dir);
  fill_world();
  settei_senshunenpyou = static_cast<uint8_t>(state.range(0));
  seed_rand(1);
  for (auto _ : state) {
    fs::remove(tenki_log_path);
    cur_year = 1;
    cur_month = 4;
    cur_day = 5;
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
    current_screen = 999;
    for (int turn = 0; turn < 36; ++turn) {
      game_mode = 55;
      season_advance_turn();
    }
  }
  fs::current_path(old_cwd);
  fs::remove_all(dir);
}
BENCHMARK(BM_SeasonYearInVacation)->Arg(0)->Arg(1)->ArgName("all_chronicles")->Unit(benchmark::kMillisecond);

}  // namespace

// The spring relay's previous-race viewer on a loaded field of 150 schools over 6 sections of
// 10 km: the standings pass run once per opening (elapsed times and places at every 100 m point,
// the best-time places), and one frame of the school order and of the runner order, drawn again
// after every key.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_platform.h"
#include "core/game_state.h"
#include "koukou_replays/koukou_last_viewer.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/shell_state.h"
#include "univ_replays/replay_state.h"

namespace {

constexpr int schools = 150;

// The loaded field: school j runs every step in 18 s plus a spread; its runners are slots
// 15 j .. 15 j + 14, six of them in sections 0-5.
void field_fill() {
  last_kukansuu = 6;
  for (int s = 0; s < max_sections; ++s) last_kukan_len[s] = s < 6 ? 100 : 0;
  for (int j = 0; j < schools; ++j) {
    last_koukou_team_src[j] = j;
    std::snprintf(koukou_race_teams[j].name, sizeof koukou_race_teams[j].name, "S%04d", j);
    for (int s = 0; s < 6; ++s)
      for (int k = 0; k < 100; ++k) koukou_race_teams[j].split[s][k] = 18 + ((j * 37 + s * 11 + k) % 97) / 50.0;
    for (int m = 0; m < 15; ++m) {
      koukou_runner& r = koukou_race_runners[15 * j + m];
      r.koukou = j;
      r.grade = 1 + m % 3;
      std::snprintf(r.name, sizeof r.name, "K%05d", 15 * j + m);
      for (int y = 0; y < 3; ++y) r.ekidenima_section[y] = m < 6 ? m : -1;
      r.best_1500 = 240 + (j * 7 + m) % 30;
      r.best_5000 = 860 + (j * 13 + m) % 80;
      r.best_10000 = 1800 + (j * 17 + m) % 150;
      for (int k = 0; k < 100; ++k) r.split[r.grade - 1][k] = koukou_race_teams[j].split[m % 6][k];
    }
  }
}

void BM_KoukouViewerStandings(benchmark::State& state) {
  field_fill();
  const koukou_viewer k = koukou_ekidenima_viewer();
  for (auto _ : state) {
    koukou_viewer_standings(k);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KoukouViewerStandings)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(20));

void BM_KoukouViewerFrame(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  if (font_main <= 0) font_main = create_font(16);
  if (font_24 <= 0) font_24 = create_font(24);
  field_fill();
  last_view_state_1 = 3;
  last_view_state_2 = 50;
  last_view_state_7 = static_cast<int>(state.range(0));
  for (auto _ : state) last_ekidenima_draw();
}
BENCHMARK(BM_KoukouViewerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(100));

}  // namespace

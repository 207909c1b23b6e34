// One high-school 5000m記録会 for all 26,115 runners with the chronicles of every runner (the
// setting that keeps them all): the closed-form times, the ranking, bests, records and the
// 26,115 appends of four records each. Beside it the plain write of the same bytes into one
// file followed by fdatasync, as `dd conv=fdatasync` does: the meet's cost over the disk's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/game_state.h"
#include "koukou_qualifiers/koukou_meets.h"
#include "platform/test_mode.h"
#include "race/koukou_relay.h"
#include "season/turn_calls.h"
#include "shell/nenpyou.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/koukou_world.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t meet_bytes = size_t{koukou_runner_count} * 4 * sizeof(nenpyou_record);

struct meet_dir {
  fs::path old, dir;
  meet_dir() {
    old = fs::current_path();
    dir = fs::temp_directory_path() / ("pyd_bench_meet_" + std::to_string(::getpid()));
    for (const char* d : {"data/tenki", "data/kako", "data/meisei"}) fs::create_directories(dir / d);
    fs::current_path(dir);
  }
  ~meet_dir() {
    fs::current_path(old);
    wait_for_all_files();  // the game's pending writes land before their folder goes
    fs::remove_all(dir);
  }
};

void BM_KoukouMeetAllChronicles(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  if (font_main <= 0) font_main = create_font(16);
  meet_dir here;
  koukou_world_setup(ekidenkoukou_desc(), koukou_count);
  settei_senshunenpyou = 1;
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  cur_year = 2;
  cur_month = 4;
  cur_day = 15;
  for (auto _ : state) {
    state.PauseTiming();
    for (koukou_runner& r : koukou_runner_table) {
      r.entry_5000 = 1;
      r.fatigue = 0;
    }
    race_done = 0;
    game_mode = 55;
    test_reset();
    test_push(script::idle(1000));
    state.ResumeTiming();
    race_koukou_track5000_run();
    bench_wait_writes(state);  // the chronicles are on the disk before the meet counts as done
    if (race_done != 1) state.SkipWithError("the meet did not finish");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * meet_bytes));
  koukou_world_clear();
  vacation_active = 0;
}
BENCHMARK(BM_KoukouMeetAllChronicles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KoukouMeetRawWrite(benchmark::State& state) {
  meet_dir here;
  for (auto _ : state)
    if (!bench_write_synced("raw.dat", meet_bytes)) state.SkipWithError("raw.dat not written");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * meet_bytes));
}
BENCHMARK(BM_KoukouMeetRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

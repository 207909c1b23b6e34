// One school-year change over the full tables of a generated world (on vacation: no page, no
// negotiation), beside a plain write of the bytes the change writes (the graduates' records and
// the copied chronicles) into one file in the same folder: the change's own cost over the disk's.
// Each iteration is the next year's change of the same world.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/binfile.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/test_mode.h"
#include "season/graduate_file.h"
#include "season/school_year.h"
#include "shell/name_lists.h"
#include "shell/nenpyou.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

uint64_t written_bytes = 0;  // by the last change

bool setup(benchmark::State& state) {
  static bool ready = false;
  if (ready) return true;
  if (!bench_platform_open(state)) return false;
  font_main = create_font(16);
  fs::path dir = fs::temp_directory_path() / ("pyd_school_year_bench_" + std::to_string(::getpid()));
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(PYD_SOURCE_DIR "/assets/data", dir / "data", fs::copy_options::recursive);
  fs::current_path(dir);
  std::atexit([] {
    fs::path here = fs::current_path();
    fs::current_path(here.parent_path());
    wait_for_all_files();  // the game's pending writes land before their folder goes
    fs::remove_all(here);
  });
  for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
  constant_tables_build();
  aptitude_distance_table_build();
  std::string message;
  if (!name_lists_load(message) || world_generate(1, world_options{})) {
    state.SkipWithError("no world");
    return false;
  }
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.best_5000 = raw_time(r.base_power, r.aptitude_distance, 5000);
  vacation_active = 1;
  vacation_until_year = 999;
  ready = true;
  return true;
}

void BM_SchoolYearChange(benchmark::State& state) {
  if (!setup(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    test_reset();
    test_push(script::idle(1 << 30));
    const uint64_t before = file_size(r_dat_path).value_or(0);
    game_mode = 10;
    state.ResumeTiming();
    kakutoku_event_run();
    state.PauseTiming();
    if (game_mode != 10) state.SkipWithError("the change failed");
    written_bytes = file_size(r_dat_path).value_or(0) - before;
    for (int s = 0; s < univ_runner_count; ++s)
      if (univ_runner_table[s].grade == 1) written_bytes += file_size(senshunenpyou_path(s, 1)).value_or(0);
    ++cur_year;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written_bytes));
}

// The same number of bytes from memory into one file, in 64 MB pieces, not synced (the change
// syncs nothing either).
void BM_SchoolYearPlainWrite(benchmark::State& state) {
  if (!setup(state)) return;
  if (written_bytes == 0) {
    state.SkipWithError("run BM_SchoolYearChange first");
    return;
  }
  std::vector<char> bytes(written_bytes, 'r');
  for (auto _ : state) {
    int fd = ::open("plain.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bench_write_all(fd, bytes.data(), bytes.size());
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written_bytes));
}

}  // namespace

BENCHMARK(BM_SchoolYearChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SchoolYearPlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

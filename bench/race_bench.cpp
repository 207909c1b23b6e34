// The New Year relay: the simulation alone (20 universities, 10 sections, every step,
// pack and draw: the start reset, the pre-race draws and the section loop) beside the October and
// November relays' on their authored courses, the whole race day
// without its screens (comparison record, course, simulation, results, records and their
// files, every section's record falling as in the first race of a game, the history files in the
// compact form, the chronicles of every runner who ran, fame and the logs), a raw write of the
// bytes that race day writes, for the ratio, and one load of the previous race (the race day
// loads it once; it used to load it for every university that ran).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "platform/test_mode.h"
#include "race/course_files.h"
#include "race/race_after.h"
#include "race/race_day.h"
#include "race/race_engine.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"
#include "shell/nenpyou.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/race_world.h"

namespace {

// The platform (test mode: the progress pages are drawn but not paced), the field of relay `d`
// and its course in a fresh working folder: the authored course, or sections of 21 km where it
// is missing.
struct race_bench_world {
  std::filesystem::path old_cwd, dir;
  bool ready = false;
  explicit race_bench_world(benchmark::State& state, const race_desc& d = ekiden01_desc(), int univs = 20) {
    if (!bench_platform_open(state)) return;
    if (font_main <= 0) font_main = create_font(16);
    namespace fs = std::filesystem;
    old_cwd = fs::current_path();
    dir = fs::temp_directory_path() / ("pyd_bench_race_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    if (!race_course_authored(d.code)) race_course_write(d.code, d.sections, 210);
    race_world_setup(univs);
    race_world_enter(d, univs);
    option_slots[slot::last_compact] = 1;
    settei_senshunenpyou = 1;
    std::string message;
    ready = course_load(d.code, &message);
    wait_for_all_files();  // the course's echo files are on the disk
    if (!ready) state.SkipWithError(message.c_str());
  }
  ~race_bench_world() {
    if (old_cwd.empty()) return;
    std::filesystem::current_path(old_cwd);
    wait_for_all_files();  // the game's pending writes land before their folder goes
    std::filesystem::remove_all(dir);
  }
};

void keep_window_alive() {
  if (test_steps_left() < 1000) test_push(script::idle(1000000));
}

// The simulation alone of a relay: the start reset, the pre-race draws and the section loop.
void relay_simulation(benchmark::State& state, const race_desc& d, int univs) {
  race_bench_world world(state, d, univs);
  if (!world.ready) return;
  seed_rand(1);
  for (auto _ : state) {
    keep_window_alive();
    race_start_reset(d);
    race_call_setup(d);
    race_orders_clear();
    race_order_draws(d);
    for (int s = 0; s < kukansuu; ++s) race_run_section(d, s);
    benchmark::DoNotOptimize(univ_table[0].race_total_time);
  }
}

void BM_Ekiden01Simulation(benchmark::State& state) { relay_simulation(state, ekiden01_desc(), 20); }
BENCHMARK(BM_Ekiden01Simulation)->Unit(benchmark::kMillisecond);
// The October relay (10 universities, 6 sections) and the November relay (15, 8 sections).
void BM_Ekiden10Simulation(benchmark::State& state) { relay_simulation(state, ekiden10_desc(), 10); }
BENCHMARK(BM_Ekiden10Simulation)->Unit(benchmark::kMillisecond);
void BM_Ekiden11Simulation(benchmark::State& state) { relay_simulation(state, ekiden11_desc(), 15); }
BENCHMARK(BM_Ekiden11Simulation)->Unit(benchmark::kMillisecond);

// Every record falls: the section and meet records as a new game leaves them.
void records_as_new() {
  for (int s = 0; s < max_sections; ++s) {
    for (int r = 0; r < 10; ++r) kiroku_ekiden01_section_top10_time[s][r] = 59940;
    kiroku_ekiden01_section_first_year_time[s] = 360001;
  }
  kiroku_ekiden01_team_time = 360001;
}

void BM_Ekiden01RaceDay(benchmark::State& state) {
  race_bench_world world(state);
  if (!world.ready) return;
  const race_desc& d = ekiden01_desc();
  seed_rand(1);
  for (auto _ : state) {
    state.PauseTiming();
    keep_window_alive();
    race_world_setup(20);
    records_as_new();
    state.ResumeTiming();
    race_day_simulate(d);
    wait_for_all_files();  // the race day's files are on the disk
  }
}
BENCHMARK(BM_Ekiden01RaceDay)->Unit(benchmark::kMillisecond);

// The bytes that race day writes, in as many files, with plain writes: the comparison copy, the
// comparison file once per section record and once for the meet record, the ten echo files, the
// history files, and the log entries appended (200 runner chronicles, the relay chronicle, the
// career log and 40 university chronicles, 20 of them for universities outside the field).
void BM_Ekiden01RaceDayRawWrite(benchmark::State& state) {
  race_bench_world world(state);
  if (!world.ready) return;
  std::vector<char> comparison(hikaku_file_bytes, 1);
  std::vector<size_t> echo_sizes;
  for (int n = 1; n <= 10; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "data/hyoukousa/ekiden01/test%02d.txt", n);
    echo_sizes.push_back(std::filesystem::file_size(path));
  }
  std::vector<char> echo(*std::max_element(echo_sizes.begin(), echo_sizes.end()), 'x');
  auto write = [](const char* path, const char* data, size_t n) {
    FILE* f = std::fopen(path, "wb");
    std::fwrite(data, 1, n, f);
    std::fclose(f);
  };
  const size_t history_sizes[] = {13097140, 4805160, 1253520};
  std::vector<char> history(history_sizes[0], 2);
  const size_t record = sizeof(nenpyou_record);
  auto append = [](const std::string& path, const char* data, size_t n) {
    FILE* f = std::fopen(path.c_str(), "ab");
    std::fwrite(data, 1, n, f);
    std::fclose(f);
  };
  std::filesystem::create_directories("raw_logs");
  for (auto _ : state) {
    for (int i = 0; i < 12; ++i) write("raw_hikaku.dat", comparison.data(), comparison.size());
    for (size_t n : echo_sizes) write("raw_echo.txt", echo.data(), n);
    for (size_t n : history_sizes) write("raw_history.dat", history.data(), n);
    append("raw_logs/winners.dat", history.data(), 25);
    for (int i = 0; i < 200; ++i) append("raw_logs/runner" + std::to_string(i), history.data(), 4 * record);
    append("raw_logs/relay.dat", history.data(), 32 * record);
    append("raw_logs/career.dat", history.data(), 15 * record);
    for (int u = 0; u < 40; ++u) append("raw_logs/univ" + std::to_string(u), history.data(), (u < 20 ? 15 : 3) * record);
  }
}
BENCHMARK(BM_Ekiden01RaceDayRawWrite)->Unit(benchmark::kMillisecond);

// One load of the New Year relay's last.dat, compact (0) or whole (1).
void BM_LastRaceLoad(benchmark::State& state) {
  race_bench_world world(state);
  if (!world.ready) return;
  option_slots[slot::last_compact] = state.range(0) == 0 ? 1 : 0;
  race_history_last_write(ekiden01_desc());
  for (auto _ : state) benchmark::DoNotOptimize(last_race_load(1));
}
BENCHMARK(BM_LastRaceLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

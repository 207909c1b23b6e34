// A season year: 36 turns of the turn driver in the vacation (nothing drawn, no waits; the smoke
// pass plays the first one), over a world with every runner slot filled, with the runners'
// chronicles for the player's schools only (0) or for all runners (1); and one ordinary turn with
// the chronicles of all runners.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "season/calendar.h"
#include "season/season_turn.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

void fill_world() {
  // From empty runner and school tables, so that every benchmark plays the same turns whatever
  // ran before it in this program.
  std::fill(std::begin(univ_runner_table), std::end(univ_runner_table), univ_runner{});
  std::fill(std::begin(koukou_runner_table), std::end(koukou_runner_table), koukou_runner{});
  std::fill(std::begin(univ_table), std::end(univ_table), univ_team{});
  std::fill(std::begin(koukou_school_table), std::end(koukou_school_table), koukou_team{});
  // Every school has some fame, as in a generated world: the freshman allocation draws by it.
  for (int u = 0; u < univ_count; ++u) {
    set_field_text(univ_table[u].name, "大学" + std::to_string(u));
    univ_table[u].meisei = 100 + u;
  }
  for (int k = 0; k < koukou_count; ++k) {
    set_field_text(koukou_school_table[k].name, "高校" + std::to_string(k));
    koukou_school_table[k].meisei = 1 + k % 50;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    set_field_text(r.name, "走者" + std::to_string(i));
    r.univ = i / 40;
    r.grade = 1 + i % 4;
    r.recovery = r.stability = 50;
    r.condition = 70;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    set_field_text(r.name, "選手" + std::to_string(i % 10000));
    r.id = i;
    r.koukou = i / 15;
    r.grade = 1 + i % 3;
    r.recovery = r.stability = 50;
    r.condition = 70;
  }
}

// The platform, the fonts, the world and a fresh run-time folder as the working directory.
struct bench_world {
  std::filesystem::path old_cwd, dir;
  bool ready = false;
  explicit bench_world(benchmark::State& state) {
    if (!bench_platform_open(state)) return;
    if (font_main <= 0) {
      font_main = create_font(16);
      font_24 = create_font(24);
    }
    namespace fs = std::filesystem;
    old_cwd = fs::current_path();
    dir = fs::temp_directory_path() / ("pyd_bench_season_" + std::to_string(::getpid()));
    // The shipped data tree: the courses and fame tables of the races the year runs, the name
    // parts of the school-year change, the history folders.
    fs::create_directories(dir / "save");
    fs::copy(fs::path(PYD_SOURCE_DIR) / "assets" / "data", dir / "data", fs::copy_options::recursive);
    fs::current_path(dir);
    fill_world();
    seed_rand(1);
    ready = true;
  }
  ~bench_world() {
    if (!ready) return;
    std::filesystem::current_path(old_cwd);
    wait_for_all_files();  // the game's pending writes land before their folder goes
    std::filesystem::remove_all(dir);
  }
};

// Keeps the window of the test mode open through the pumps of a turn (one every 100 chronicle
// files, one after every school's freshman list).
void allow_turn_pumps() {
  test_reset();
  test_push(script::idle(5000));
}

void BM_SeasonYearInVacation(benchmark::State& state) {
  bench_world world(state);
  if (!world.ready) return;
  settei_senshunenpyou = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    std::filesystem::remove(tenki_log_path);
    cur_year = 1;
    cur_month = 4;
    cur_day = 5;
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
    current_screen = 999;
    const int turns = bench_smoke() ? 1 : 36;
    for (int turn = 0; turn < turns; ++turn) {
      allow_turn_pumps();
      game_mode = 55;
      season_advance_turn();
      wait_for_all_files();  // the turn's writes count in its time
      if (game_mode != 10) {
        const std::string at = "the turn of " + std::to_string(cur_month) + "/" + std::to_string(cur_day) + " did not finish";
        state.SkipWithError(at.c_str());
        return;
      }
    }
  }
}
BENCHMARK(BM_SeasonYearInVacation)->Arg(0)->Arg(1)->ArgName("all_chronicles")->Unit(benchmark::kMillisecond);

// One ordinary turn (6月上旬 to 6月中旬) in the vacation with the chronicles of all runners.
void chronicle_turn() {
  settei_senshunenpyou = 1;
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  current_screen = 999;
  allow_turn_pumps();
  cur_year = 2;
  cur_month = 6;
  cur_day = 5;
  game_mode = 55;
  season_advance_turn();
  wait_for_all_files();  // the chronicles are on the disk before the turn counts as done
}

// That turn, after a first one that creates the chronicle files as a new game does.
void BM_TurnAllChronicles(benchmark::State& state) {
  bench_world world(state);
  if (!world.ready) return;
  chronicle_turn();
  for (auto _ : state) {
    chronicle_turn();
    if (game_mode != 10) state.SkipWithError("the turn did not finish");
  }
}
BENCHMARK(BM_TurnAllChronicles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The disk's part of that turn: the same appends (the same files, as many times each, of the same
// sizes) as bare open + write + close, with the paths made beforehand. BM_TurnAllChronicles over
// this is what the turn costs beyond its files. The appends are taken from one turn: each file's
// growth, cut into entries of its side's size (five records a university runner, four a
// high-school runner, as the chronicle and the race diary both write).
void BM_TurnAllChroniclesBareLoop(benchmark::State& state) {
  bench_world world(state);
  if (!world.ready) return;
  namespace fs = std::filesystem;
  auto sizes = [] {
    std::map<std::string, uintmax_t> s;
    for (const auto& e : fs::recursive_directory_iterator("data"))
      if (e.is_regular_file()) s[e.path().string()] = e.file_size();
    return s;
  };
  chronicle_turn();
  const auto before = sizes();
  chronicle_turn();
  struct append {
    std::string path;
    size_t bytes;
  };
  std::vector<append> appends;
  uintmax_t total = 0;
  for (const auto& [path, size] : sizes()) {
    const auto was = before.find(path);
    const uintmax_t grown = size - (was == before.end() ? 0 : was->second);
    if (grown == 0) continue;
    total += grown;
    const bool runner = path.find("/n_s_") != std::string::npos;
    const uintmax_t entry = !runner ? grown : path.find("n_s_univ") != std::string::npos ? 5 * 113 : 4 * 113;
    for (uintmax_t k = 0; k < grown / entry; ++k) appends.push_back({path, static_cast<size_t>(entry)});
    if (grown % entry) appends.push_back({path, static_cast<size_t>(grown % entry)});
  }
  const std::vector<char> bytes(4096, 'c');
  for (auto _ : state)
    for (const append& a : appends) {
      const int fd = ::open(a.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, bytes.data(), std::min(a.bytes, bytes.size())) < 0) state.SkipWithError(a.path.c_str());
      if (fd >= 0) ::close(fd);
    }
  state.counters["files"] = static_cast<double>(appends.size());
  state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_TurnAllChroniclesBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

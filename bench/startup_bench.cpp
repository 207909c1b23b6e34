// Start-up to the title screen: the change history, the tables, fonts and pictures, the six
// name lists at full size, the runner models, every settings file, and the first frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/cp932.h"
#include "platform/gl_internal.h"
#include "bench_platform.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

// A run-time folder with the window-mode file, name lists of the real sizes and the shipped
// runner models.
fs::path make_tree() {
  fs::path dir = fs::temp_directory_path() / ("pyd_bench_startup_" + std::to_string(::getpid()));
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
  fs::create_directories(dir / "settei");
  fs::create_directories(dir / "data/name");
  std::ofstream(dir / "settei/windowmode.dat", std::ios::binary) << '\1';
  auto names = [&](const char* file, int n, const char* stem) {
    std::ofstream out(dir / "data/name" / file, std::ios::binary);
    for (int i = 0; i < n; ++i) out << utf8_to_cp932(stem + std::to_string(i)) << "\r\n";
  };
  auto ids = [&](const char* file, int n, int mod) {
    std::ofstream out(dir / "data/name" / file, std::ios::binary);
    for (int i = 0; i < n; ++i) out << i % mod << "\r\n";
  };
  names("name_univ.txt", 40, "大学");
  names("name_koukou.txt", 1741, "高校");
  ids("todoufukenid.txt", 1741, 47);
  names("name_todoufuken.txt", 47, "県");
  ids("tikuid.txt", 47, 11);
  names("name_tiku.txt", 11, "地区");
  fs::copy(PYD_SOURCE_DIR "/assets/mmd", dir / "mmd", fs::copy_options::recursive);
  return dir;
}

void BM_StartupToTitleScreen(benchmark::State& state) {
  if (!bench_platform_open(state)) return;
  fs::path dir = make_tree();
  fs::path previous = fs::current_path();
  fs::current_path(dir);
  bool first = true;
  for (auto _ : state) {
    if (!first) {  // every start but the first finds the files the first one created
      state.PauseTiming();
      fs::remove_all("settei");
      fs::remove_all("data/henkourireki.dat");
      fs::create_directories("settei");
      std::ofstream("settei/windowmode.dat", std::ios::binary) << '\1';
      state.ResumeTiming();
    }
    first = false;
    test_reset();
    windowmode_load();
    runtime_folders_create();
    if (!startup_load()) {
      state.SkipWithError("start-up failed");
      break;
    }
    title_screen_draw();
    glFinish();
    if (univ_runner_model[39] <= 0 || koukou_runner_model[178] <= 0) {
      state.SkipWithError("the runner models were not loaded");
      break;
    }
    state.PauseTiming();
    startup_release();
    state.ResumeTiming();
  }
  fs::current_path(previous);
  wait_for_all_files();  // the game's pending writes land before their folder goes
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupToTitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The whole generation of a new world, history files included, in a copy of the shipped run
// tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_platform.h"
#include "shell/name_lists.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class run_tree {
 public:
  run_tree() {
    previous_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("pyd_world_bench_" + std::to_string(::getpid()));
    wait_for_all_files();  // the game's pending writes land before their folder goes
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(PYD_SOURCE_DIR "/assets/data", dir_ / "data", fs::copy_options::recursive);
    fs::current_path(dir_);
  }
  ~run_tree() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    wait_for_all_files();  // the game's pending writes land before their folder goes
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_, previous_;
};

void BM_world_generate(benchmark::State& state) {
  run_tree tree;
  std::string message;
  if (!name_lists_load(message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  uint32_t seed = 1;
  for (auto _ : state) {
    auto failure = world_generate(seed++, world_options{});
    if (failure) {
      state.SkipWithError(failure->message.c_str());
      return;
    }
  }
}
BENCHMARK(BM_world_generate)->Unit(benchmark::kMillisecond)->Iterations(bench_iterations(3));

}  // namespace

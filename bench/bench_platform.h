// The window of the benchmarks: test mode, hidden, offscreen GL, opened once per program.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"

// True when the platform is open; otherwise the benchmark is skipped with an error.
inline bool bench_platform_ready(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (platform_ready()) return true;
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  if (platform_init(cfg) == 0) return true;
  state.SkipWithError("no GL");
  return false;
}

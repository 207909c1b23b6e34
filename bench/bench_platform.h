// Opens the platform for a benchmark: test mode (no frame pacing) on the headless GL driver.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"

// False (and the benchmark skipped) when no GL context could be made.
inline bool bench_platform_open(benchmark::State& state, bool hidden = true) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (platform_ready()) return true;
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = hidden;
  if (platform_init(cfg) == 0) return true;
  state.SkipWithError("no GL");
  return false;
}

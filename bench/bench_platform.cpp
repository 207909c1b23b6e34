/*
 * Opens the platform in test mode on a hidden window, or skips the benchmark when that fails.
 */
#include "bench_platform.h"

#include <cstdlib>

#include "platform/platform.h"

bool bench_platform_ready(benchmark::State& state) {
  if (platform_ready()) return true;
  // The overwrite flag 0 keeps any video driver the environment already names.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  if (platform_init(cfg) == 0) return true;
  state.SkipWithError("no GL");
  return false;
}

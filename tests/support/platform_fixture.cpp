/*
 * Opens the platform once per test program, hidden and windowed in test mode, and makes the
 * artefact folder on demand.
 */
#include "support/platform_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

void ensure_test_platform() {
  if (platform_ready()) return;
  // The 0 keeps any driver the environment already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  cfg.windowed = true;
  ASSERT_EQ(platform_init(cfg), 0) << "the platform could not open (offscreen GL)";
}

std::string test_output_dir() {
  std::string dir = std::string(PYD_BINARY_DIR) + "/test_output";
  fs::create_directories(dir);
  return dir;
}

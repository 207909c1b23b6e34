#include "support/platform_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

void ensure_test_platform() {
  if (platform_ready()) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  cfg.windowed = true;
  ASSERT_EQ(platform_init(cfg), 0) << "the platform could not open (offscreen GL)";
}

temp_dir::temp_dir() {
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "tmp";
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = (fs::temp_directory_path() / ("pyd_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name)).string();
  fs::remove_all(path_);
  fs::create_directories(path_);
  old_cwd_ = fs::current_path().string();
  fs::current_path(path_);
}

temp_dir::~temp_dir() {
  std::error_code ec;
  fs::current_path(old_cwd_, ec);
  fs::remove_all(path_, ec);
}

std::string test_output_dir() {
  std::string dir = std::string(PYD_BINARY_DIR) + "/test_output";
  fs::create_directories(dir);
  return dir;
}

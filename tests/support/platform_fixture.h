// Base fixture of every test that needs the window: the platform is opened once per test
// program in test mode (hidden, offscreen GL), and every test starts from a fresh script.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/test_mode.h"

void ensure_test_platform();

class platform_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_test_platform();
    test_reset();
  }
};

// A fresh empty folder for the test, removed afterwards; the working directory is moved into
// it for the test's duration (the game reads and writes relative paths).
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
  std::string old_cwd_;
};

// Where test artefacts (PNG screenshots) go: build/test_output/.
std::string test_output_dir();

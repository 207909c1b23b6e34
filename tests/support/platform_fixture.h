// Base fixture of every test that needs the window: the platform is opened once per test
// program in test mode (hidden, offscreen GL), and every test starts from a fresh script.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/test_mode.h"
#include "support/work_dir.h"

void ensure_test_platform();

class platform_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_test_platform();
    test_reset();
  }
};

// A fresh empty folder made the working directory for one test (see work_dir.h).
class temp_dir : public scoped_work_dir {
 public:
  using scoped_work_dir::scoped_work_dir;
  std::string operator/(const std::string& rel) const { return (path() / rel).string(); }
};

// Where test artefacts (PNG screenshots) go: build/test_output/.
std::string test_output_dir();

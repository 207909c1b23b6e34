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

// Any key, then ENTER: what a "Hit Enter Key" page waits for.
inline std::vector<script_step> enter_page() {
  std::vector<script_step> v = script::key_stroke(KEY_SPACE);
  for (const auto& s : script::key_stroke(KEY_RETURN)) v.push_back(s);
  return v;
}

// Where test artefacts (PNG screenshots) go: build/test_output/.
std::string test_output_dir();

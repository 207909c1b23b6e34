// PYD_SLOW_WRITER=1 runs a test program with the writer held between waits
// (writer_hold_between_waits): it writes only what a wait asks for, as on the busiest machine.
// tools/slow_writer_tests.sh runs every test so, to find a test that reads the disk without
// waiting for the writer before a busy machine does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/file_writer.h"

namespace {

class slow_writer_environment : public ::testing::Environment {
 public:
  void SetUp() override { writer_hold_between_waits(true); }
  void TearDown() override { writer_hold_between_waits(false); }
};

// Registered before main: the environment is set up once the program's statics all stand.
const bool registered = [] {
  const char* on = std::getenv("PYD_SLOW_WRITER");
  if (on && std::strcmp(on, "1") == 0) ::testing::AddGlobalTestEnvironment(new slow_writer_environment);
  return true;
}();

}  // namespace

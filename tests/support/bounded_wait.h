// A bound on a test's wait for the game's background work. A wait that has not returned after
// the bound fails the test run at once, naming the wait, instead of hanging until the test
// runner's own time-out. The bound is only a hang detector: far beyond what any wait takes on a
// busy machine, so no test's outcome hangs on how fast the machine is.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <utility>

inline constexpr std::chrono::seconds wait_bound{300};

// Runs `call` (which waits) and returns what it returns. The call runs on a thread of its own,
// so a test that gets stuck can still report it; a stuck call cannot be taken back, so the test
// program then ends with a failure.
template <class Call>
auto within_bound(const std::string& wait, Call call) {
  auto done = std::async(std::launch::async, std::move(call));
  if (done.wait_for(wait_bound) != std::future_status::ready) {
    ADD_FAILURE() << wait << " did not return within " << wait_bound.count() << " s";
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
  }
  return done.get();
}

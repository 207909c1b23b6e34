// Opens the platform for a benchmark: test mode (no frame pacing) on the headless GL driver.
#pragma once
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "platform/platform.h"

// PYD_BENCH_SMOKE set (./test.sh does): every benchmark runs once, briefly, to show that it
// finishes without waiting or failing; its figures then mean nothing.
inline bool bench_smoke() {
  const char* v = std::getenv("PYD_BENCH_SMOKE");
  return v && *v && *v != '0';
}
inline benchmark::IterationCount bench_iterations(benchmark::IterationCount n) { return bench_smoke() ? 1 : n; }
inline double bench_min_time(double seconds) { return bench_smoke() ? 0.001 : seconds; }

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

// Writes n bytes to fd in 64 MB pieces, the plain reference the file benchmarks compare with.
inline void bench_write_all(int fd, const void* data, size_t n) {
  const auto* b = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, b, std::min<size_t>(n, 64u << 20));
    if (w <= 0) break;
    b += w;
    n -= static_cast<size_t>(w);
  }
}

// The disk's reference: n bytes written to one new file in 64 MB pieces and synced, as
// `dd conv=fdatasync` does. False when the file could not be written whole.
inline bool bench_write_synced(const char* path, uint64_t n) {
  static const std::vector<char> piece(64u << 20, 'r');
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool whole = true;
  while (n > 0 && whole) {
    const size_t k = static_cast<size_t>(std::min<uint64_t>(n, piece.size()));
    const ssize_t w = ::write(fd, piece.data(), k);
    whole = w > 0;
    if (whole) n -= static_cast<uint64_t>(w);
  }
  whole = ::fdatasync(fd) == 0 && whole;
  ::close(fd);
  return whole;
}

// Waits for the game's pending writes, inside the timing (they are part of the work). A write
// that failed fails the benchmark, and is acknowledged so the next benchmark starts clean.
inline void bench_wait_writes(benchmark::State& state) {
  if (wait_for_all_files()) return;
  const auto failure = writer_failure();
  const std::string why = failure ? "not written: " + failure->path + " (" + failure->reason + ")" : "a write failed";
  writer_give_up();
  state.SkipWithError(why.c_str());
}

// The platform for benchmarks: opened once in test mode, hidden, on the offscreen GL driver.
#pragma once
#include <benchmark/benchmark.h>

// True when the platform is open; otherwise marks the benchmark as failed.
bool bench_platform_ready(benchmark::State& state);

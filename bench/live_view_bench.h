// The frame loop of the race view benchmarks: one frame of the view at a fixed clock per
// iteration, the GPU work included; fps = frames drawn per second of real time.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "bench_platform.h"
#include "platform/gl_internal.h"
#include "platform/test_mode.h"
#include "race/race_live_view.h"
#include "race/race_view_state.h"
#include "shell/shell_state.h"

// The fonts of start-up, made once per benchmark program.
inline void live_view_bench_fonts() {
  static bool made = false;
  if (made) return;
  made = true;
  font_title = create_font(40, 3);
  font_24 = create_font(24);
  font_main = create_font(16);
}

// Draws frames at `clock`; counts the frame's texts holding `label` (the runners' and the
// standings' names) into the counter `label_counter`.
inline void live_view_bench_frames(benchmark::State& state, const race_live_desc& desc, const race_live_source& src,
                                   double clock, const std::string& label, const char* label_counter) {
  int labels = 0;
  for (auto _ : state) {
    test_reset();  // the frame log of test mode would grow without end
    race_view_clock = clock;
    race_live_draw(desc, src);
    glFinish();
    labels = 0;
    for (const drawn_text& t : test_last_frame().texts) labels += t.text.find(label) != std::string::npos;
  }
  state.counters[label_counter] = labels;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

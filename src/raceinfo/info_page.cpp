#include "raceinfo/info_page.h"

#include <cstdio>

#include "core/game_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void info_page_wait_back() {
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  while (game_mode != 1) {
    if (left_clicked(0, 18, 50, 34)) return;
    if (!idle_poll()) return;
  }
}

std::string race_time_text(const char* format, double t) {
  const int h = static_cast<int>(t / 3600);
  const int m = static_cast<int>((t - 3600.0 * h) / 60);
  const int sec = static_cast<int>(t - 3600.0 * h - 60.0 * m);
  char buf[64];
  std::snprintf(buf, sizeof buf, format, h, m, sec);
  return buf;
}

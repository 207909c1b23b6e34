#include "soak_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "season/season_turn.h"
#include "shell/save_files.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

namespace {

constexpr const char* tree_marker = ".soak_tree";

const soak_options* playing = nullptr;
int years_done = 0;
clock_type::time_point year_began;
uint64_t year_began_written = 0;

void year_clock_start() {
  year_began = clock_type::now();
  year_began_written = process_bytes_written();
}

double seconds_since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

// The yearly save of the turn, then the caller's figures and checks.
bool yearly_save() {
  soak_year y;
  y.saved = save_write();
  y.year = ++years_done;
  y.seconds = seconds_since(year_began);
  y.bytes_written = process_bytes_written() - year_began_written;
  if (playing->on_year) playing->on_year(y);
  // The MENU's vacation runs 50 years at most: the player enters it again before it ends.
  if (vacation_until_year < cur_year + 2) vacation_until_year = cur_year + 2;
  // After the last year the program ends as it does when the window closes. (The script is never
  // reset: that would also reset the random numbers.)
  if (years_done >= playing->years) game_mode = 1;
  year_clock_start();
  return y.saved;
}

// The first step of the first turn: the new game is made and the vacation begins.
void first_turn(const std::string&) {
  turn_step_observer = nullptr;
  if (playing->every_chronicle) settei_senshunenpyou = 1;
  if (playing->on_new_game) playing->on_new_game(seconds_since(year_began));
  if (playing->stop_at_first_turn) game_mode = 1;
  year_clock_start();
}

void script_new_game_and_vacation(int years) {
  using namespace script;
  auto push = [](const std::vector<script_step>& s) { test_push(s); };
  push(key_stroke(KEY_SPACE));          // the title
  push(click(250, 105));                // 新規スタート
  push(click(250, 377));                // 本当にスタート
  push(click(410, 505));                // 楽ちんスタート
  push(click(410, 505));                // 砂盤モード
  push(key_stroke(KEY_SPACE));          // the introduction
  test_push(idle(1));
  push(click(10, 128 + 24 * 5 + 5));    // a university (6th row)
  push(click(900, 5));                  // この大学で決定
  push(click(60, 305));                 // はい
  push(click(10, 176 + 24 * 3 + 5));    // a high school (4th row)
  push(click(900, 5));                  // この高校で決定
  push(click(60, 305));                 // はい
  push(number(1000));                   // the salary
  push(key_stroke(KEY_SPACE));          // the last explanation
  test_push(idle(200));                 // the history writes
  push(click(10, 5));                   // MENU
  push(click(250, 505));                // ルンルン休暇
  push(number(std::min(years + 1, 50)));
  push(number(4));
  test_push(idle(1 << 30));
}

}  // namespace

uint64_t process_bytes_written() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

bool soak_tree_make(const fs::path& tree, std::string& error) {
  std::error_code ec;
  if (fs::exists(tree)) {
    if (!fs::exists(tree / tree_marker)) {
      error = tree.string() + " exists and is not a soak tree";
      return false;
    }
    fs::remove_all(tree, ec);
  }
  fs::create_directories(tree, ec);
  std::ofstream(tree / tree_marker).put('\n');
  fs::copy(PYD_SOURCE_DIR "/assets", tree, fs::copy_options::recursive, ec);
  if (ec) {
    error = "copying the run-time tree: " + ec.message();
    return false;
  }
  fs::current_path(tree);
  return true;
}

int soak_game_play(const soak_options& options) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!platform_ready()) {
    platform_config cfg;
    cfg.test_mode = true;
    cfg.hidden = true;
    if (platform_init(cfg) != 0) {
      std::fprintf(stderr, "soak: no window\n");
      return 2;
    }
  }
  playing = &options;
  years_done = 0;
  test_reset();  // before the seed: it starts the random numbers afresh too
  seed_rand(options.seed);
  bool (*const saved_turn_save)() = turn_save;
  turn_save = yearly_save;
  turn_step_observer = first_turn;
  script_new_game_and_vacation(options.years);
  year_clock_start();
  const int status = game_run({true, true});
  turn_save = saved_turn_save;
  turn_step_observer = nullptr;
  playing = nullptr;
  return status;
}

int soak_years_done() { return years_done; }

// The soak driver: the real game, started in its test mode (scripted input, virtual time, no
// visible window) in a fresh copy of the run-time tree, plays a new game through its screens
// (楽ちんスタート, 砂盤モード, a university and a high school of the first list pages), takes the
// vacation from the MENU and runs it for N game years. At every yearly save it prints the wall time
// of the year, the disk used by the run-time tree, the files written in the year and the checks
// over the tables: every record within its limits and every index in range, and the save just
// written read back equal to the tables.
//   cmake --build build/test --target soak && tools/soak.sh YEARS [SEED]
// Exit status 0 when every year passed every check.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "season/season_turn.h"
#include "shell/save_files.h"
#include "shell/startup.h"
#include "support/table_checks.h"

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

namespace {

constexpr const char* tree_marker = ".soak_tree";

int years_wanted = 1;
int years_done = 0;
int failures = 0;
clock_type::time_point year_began;
fs::file_time_type year_began_on_disk;

struct tree_figures {
  uintmax_t bytes = 0;
  size_t files = 0;
  size_t written = 0;           // files changed since the year began
  uintmax_t written_bytes = 0;  // their sizes now
};

tree_figures tree_scan(fs::file_time_type since) {
  tree_figures t;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(".", ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec || !it->is_regular_file(ec)) continue;
    const uintmax_t size = it->file_size(ec);
    ++t.files;
    t.bytes += size;
    if (it->last_write_time(ec) >= since) {
      ++t.written;
      t.written_bytes += size;
    }
  }
  return t;
}

double mb(uintmax_t bytes) { return bytes / 1048576.0; }

// The yearly save of the turn, then the year's figures and checks.
bool yearly_save() {
  const bool saved = save_write();
  ++years_done;
  const double seconds = std::chrono::duration<double>(clock_type::now() - year_began).count();
  const size_t digest = tables_digest();
  const save_result loaded = save_read_files();
  const bool loads_back = loaded.outcome == save_outcome::done && tables_digest() == digest;
  const std::vector<std::string> broken = limits_broken();
  const tree_figures t = tree_scan(year_began_on_disk);
  std::printf("year %d (now %d年%d月): %.1f s, tree %.1f MB in %zu files, written %zu files %.1f MB, %zu frames so far, "
              "save %s, read back %s, limits %s, tables %016zx\n",
              years_done, cur_year, cur_month, seconds, mb(t.bytes), t.files, t.written, mb(t.written_bytes),
              test_frames().size(), saved ? "ok" : "FAILED", loads_back ? "equal" : "DIFFERENT", broken.empty() ? "ok" : "BROKEN", digest);
  for (const std::string& b : broken) std::printf("  %s\n", b.c_str());
  std::fflush(stdout);
  failures += !saved + !loads_back + !broken.empty();
  // The MENU's vacation runs 50 years at most: the player enters it again before it ends.
  if (vacation_until_year < cur_year + 2) vacation_until_year = cur_year + 2;
  // After the last year the program ends as it does when the window closes. (The script is never
  // reset: that would also reset the random numbers.)
  if (years_done >= years_wanted) game_mode = 1;
  year_began = clock_type::now();
  year_began_on_disk = fs::file_time_type::clock::now();
  return saved;
}

// The first step of the first turn: the new game is made and the vacation begins.
void first_turn(const std::string&) {
  turn_step_observer = nullptr;
  const tree_figures t = tree_scan(year_began_on_disk);
  std::printf("new game: %.1f s, tree %.1f MB in %zu files, written %zu files %.1f MB\n",
              std::chrono::duration<double>(clock_type::now() - year_began).count(), mb(t.bytes), t.files, t.written,
              mb(t.written_bytes));
  std::fflush(stdout);
  year_began = clock_type::now();
  year_began_on_disk = fs::file_time_type::clock::now();
}

// 新規スタート from the title, the easy start in sandbox mode, the university in the 6th row and
// the high school in the 4th row of their first list pages, a salary, then the vacation from the
// MENU: `years` years on to 4月.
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
  push(click(10, 128 + 24 * 5 + 5));    // a university
  push(click(900, 5));                  // この大学で決定
  push(click(60, 305));                 // はい
  push(click(10, 176 + 24 * 3 + 5));    // a high school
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

int main(int argc, char** argv) {
  years_wanted = argc > 1 ? std::atoi(argv[1]) : 1;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
  const fs::path tree = fs::absolute(argc > 3 ? argv[3] : "soak_tree");
  if (years_wanted < 1) {
    std::fprintf(stderr, "usage: soak YEARS [SEED] [TREE]\n");
    return 2;
  }
  // A fresh tree; an existing folder is replaced only when an earlier soak made it.
  std::error_code ec;
  if (fs::exists(tree)) {
    if (!fs::exists(tree / tree_marker)) {
      std::fprintf(stderr, "soak: %s exists and is not a soak tree\n", tree.c_str());
      return 2;
    }
    fs::remove_all(tree, ec);
  }
  fs::create_directories(tree);
  std::ofstream(tree / tree_marker).put('\n');
  fs::copy(PYD_SOURCE_DIR "/assets", tree, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "soak: copying the run-time tree: %s\n", ec.message().c_str());
    return 2;
  }
  fs::current_path(tree);

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  if (platform_init(cfg) != 0) {
    std::fprintf(stderr, "soak: no window\n");
    return 2;
  }
  seed_rand(seed);
  turn_save = yearly_save;
  turn_step_observer = first_turn;
  script_new_game_and_vacation(years_wanted);
  std::printf("soak: %d years, seed %u, tree %s\n", years_wanted, seed, tree.c_str());
  const auto began = clock_type::now();
  year_began = began;
  year_began_on_disk = fs::file_time_type::clock::now();
  const int status = game_run({true, true});

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const tree_figures t = tree_scan(fs::file_time_type::min());
  std::printf("soak: %d of %d years in %.1f s, game status %d, tree %.1f MB in %zu files, peak memory %.0f MB, %d failed checks\n",
              years_done, years_wanted, std::chrono::duration<double>(clock_type::now() - began).count(), status,
              mb(t.bytes), t.files, usage.ru_maxrss / 1024.0, failures);
  if (years_done < years_wanted) {
    std::printf("soak: the game ended early; its last frame:\n%s\n", test_last_frame().dump().c_str());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

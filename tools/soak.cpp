// The soak driver: the real game, started in its test mode (scripted input, virtual time, no
// visible window) in a fresh copy of the run-time tree, plays a new game through its screens and
// takes the vacation for N game years (tools/soak_game.h). At every yearly save it prints the
// wall time of the year, the bytes written in it, the disk used by the run-time tree, the files
// written in the year and the checks over the tables: every record within its limits and every
// index in range, and the save just written read back equal to the tables.
//   tools/soak.sh YEARS [SEED] [--chronicles]
// Exit status 0 when every year passed every check.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/test_mode.h"
#include "shell/save_files.h"
#include "soak_game.h"
#include "support/table_checks.h"

namespace fs = std::filesystem;

namespace {

struct tree_figures {
  uintmax_t bytes = 0;
  size_t files = 0;
  size_t written = 0;  // files changed since `since`
};

tree_figures tree_scan(fs::file_time_type since) {
  tree_figures t;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(".", ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec || !it->is_regular_file(ec)) continue;
    ++t.files;
    t.bytes += it->file_size(ec);
    if (it->last_write_time(ec) >= since) ++t.written;
  }
  return t;
}

double mb(uintmax_t bytes) { return bytes / 1048576.0; }

int failures = 0;
fs::file_time_type year_began_on_disk;

// The year's figures and checks, printed as one line.
void year_report(const soak_year& y) {
  const size_t digest = tables_digest();
  const save_result loaded = save_read_files();
  const bool loads_back = loaded.outcome == save_outcome::done && tables_digest() == digest;
  const std::vector<std::string> broken = limits_broken();
  const tree_figures t = tree_scan(year_began_on_disk);
  std::printf("year %d (now %d年%d月): %.1f s, wrote %.1f MB, tree %.1f MB in %zu files, %zu files written, %zu frames so far, "
              "save %s, read back %s, limits %s, tables %016zx\n",
              y.year, cur_year, cur_month, y.seconds, mb(y.bytes_written), mb(t.bytes), t.files, t.written,
              test_frames().size(), y.saved ? "ok" : "FAILED", loads_back ? "equal" : "DIFFERENT",
              broken.empty() ? "ok" : "BROKEN", digest);
  for (const std::string& b : broken) std::printf("  %s\n", b.c_str());
  std::fflush(stdout);
  failures += !y.saved + !loads_back + !broken.empty();
  year_began_on_disk = fs::file_time_type::clock::now();
}

void new_game_report(double seconds) {
  const tree_figures t = tree_scan(year_began_on_disk);
  std::printf("new game: %.1f s, tree %.1f MB in %zu files, %zu files written\n", seconds, mb(t.bytes), t.files,
              t.written);
  std::fflush(stdout);
  year_began_on_disk = fs::file_time_type::clock::now();
}

}  // namespace

int main(int argc, char** argv) {
  soak_options options;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--chronicles") options.every_chronicle = true;
    else args.emplace_back(argv[i]);
  }
  options.years = args.size() > 0 ? std::atoi(args[0].c_str()) : 1;
  options.seed = args.size() > 1 ? static_cast<uint32_t>(std::strtoul(args[1].c_str(), nullptr, 10)) : 1;
  const fs::path tree = fs::absolute(args.size() > 2 ? args[2] : "soak_tree");
  if (options.years < 1) {
    std::fprintf(stderr, "usage: soak YEARS [SEED] [TREE] [--chronicles]\n");
    return 2;
  }
  std::string error;
  if (!soak_tree_make(tree, error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 2;
  }
  options.on_new_game = new_game_report;
  options.on_year = year_report;
  std::printf("soak: %d years, seed %u, tree %s%s\n", options.years, options.seed, tree.c_str(),
              options.every_chronicle ? ", every runner's chronicle" : "");
  std::fflush(stdout);
  const auto began = std::chrono::steady_clock::now();
  year_began_on_disk = fs::file_time_type::clock::now();
  const int status = soak_game_play(options);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const tree_figures t = tree_scan(fs::file_time_type::min());
  std::printf("soak: %d of %d years in %.1f s, game status %d, tree %.1f MB in %zu files, peak memory %.0f MB, %d failed checks\n",
              soak_years_done(), options.years,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), status, mb(t.bytes),
              t.files, usage.ru_maxrss / 1024.0, failures);
  if (soak_years_done() < options.years) {
    std::printf("soak: the game ended early; its last frame:\n%s\n", test_last_frame().dump().c_str());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

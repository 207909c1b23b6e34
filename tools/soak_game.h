// The game as the soak plays it: a fresh copy of the run-time tree, a new game played through its
// screens in the game's test mode (新規スタート, 楽ちんスタート, 砂盤モード, a university and a
// high school of the first list pages, a salary), then MENU → ルンルン休暇 for some game years.
// Shared by the soak driver and the game-year benchmark.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct soak_year {
  int year = 0;                // 1 for the first year of the vacation
  double seconds = 0;          // wall time of the year, its yearly save included
  uint64_t bytes_written = 0;  // bytes the process wrote in the year
  bool saved = false;          // the yearly save succeeded
};

struct soak_options {
  int years = 1;
  uint32_t seed = 1;
  bool every_chronicle = false;  // every runner's chronicle (選手年表 for all), not only the player's
  bool stop_at_first_turn = false;  // end as soon as the vacation's first turn begins
  // After the new game (its wall time) and after each yearly save, before the next year's clock.
  std::function<void(double seconds)> on_new_game;
  std::function<void(const soak_year&)> on_year;
};

// Bytes this process has written so far (every write call, to any file).
uint64_t process_bytes_written();

// Makes `tree` a fresh copy of the run-time tree and enters it. An existing folder is replaced
// only when an earlier soak made it. False with the reason otherwise.
bool soak_tree_make(const std::filesystem::path& tree, std::string& error);

// Opens the platform (test mode, hidden) unless it is open, plays the new game and the vacation
// in the current folder, and returns the game's exit status. The program ends, as when the
// window closes, after the last year.
int soak_game_play(const soak_options& options);
// Years the last play completed.
int soak_years_done();

// Saving and loading the game: the five files under "save/" and the six viewer-position files
// under "settei/", block by block as save_blocks.cpp lays them out.
//
// Writing is all or nothing: every file goes to a temporary first, and the old files are
// replaced only once all eleven were written completely. Loading checks before it changes
// anything: the size of every file, then the indices the game will use from it (schools,
// runners, screens, pages, the race field, section counts); a damaged save is refused with a
// message and the game state keeps what it held.
#pragma once
#include <string>

// Writes the saved game. Shows the banner first (not during a vacation). True when all files
// were written and now hold the game. False when the window went away (game_mode is then 1 and
// nothing is shown) or when a file could not be written: then a message says so and waits for a
// key, game_mode is unchanged, and the previous save is still whole on disk. The MENU's 終了
// quits only on true (or on game_mode 1).
bool save_write();

// Loads the saved game (つづきから始める). save_load_failed becomes 1 when nothing was loaded:
// no "save/save5.dat" (the missing-save page), a damaged save (a message naming the fault), or
// the window going away (game_mode 1). On success it becomes 0, game_mode and current_screen are
// as saved (55 for a save made during a turn: the main loop then runs that turn), the old-save
// migration has run, 名将 comes from its settings file and the viewer positions from theirs.
void save_load();

// What a load or a write came to, without any drawing or waiting for the player.
enum class save_outcome { done, missing, damaged, failed, window_closed };
struct save_result {
  save_outcome outcome;
  std::string detail;  // the fault, for the message
};

// Writes the eleven files together; pumps messages after each file and abandons the write (no
// file replaced) when the window has gone.
save_result save_write_files();
// Checks and reads the save into the game state (migration and settings not included). Nothing
// is changed unless the result is done; a disk that fails while the checked tables are being
// read leaves the small state as it was but may leave part of the save in the large tables.
save_result save_read_files();

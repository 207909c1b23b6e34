// Saving and loading the game: the five files under "save/" and the six viewer-position files
// under "settei/", block by block as save_blocks.cpp lays them out.
//
// Writing is all or nothing: every file goes to a temporary first, and the old files are
// replaced only once all eleven were written completely. Loading checks before it changes
// anything: the size of every file, then the indices the game will use from it (schools,
// runners, screens, pages, the race field, section counts); a damaged save is refused with a
// message and the game state keeps what it held. Once the checks have passed the large tables
// are read straight into the game state: a load that fails then (a read error, or the window
// closed while those tables are read) cannot give back what they held. It empties every table it
// had begun to fill and copies none of the small state, so no game is loaded: the player is
// back on the title menu (or, with the window gone, the program ends).
#pragma once
#include <string>

// Writes the saved game. Shows the banner first (not during a vacation). True when all files
// were written and now hold the game. False when the window went away (game_mode is then 1 and
// nothing is shown) or when a file could not be written: then a message says so and waits for a
// key, game_mode is unchanged, and the previous save is still whole on disk. The MENU's 終了
// quits only on true (or on game_mode 1).
bool save_write();

// Loads the saved game (つづきから始める) from the title menu. save_load_failed becomes 1 when no
// game was loaded: no "save/save5.dat" (the missing-save page), a damaged save or a read error
// (a message naming the fault), or the window going away (game_mode 1). On success it becomes 0, game_mode and current_screen are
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
// Checks and reads the save into the game state (migration and settings not included). A save
// refused by its checks changes nothing. A read error or a closed window after the checks
// leaves the small state as it was and zeroes every large table the read had begun (every table
// read straight from a file up to the one being read), so no part of the save stays behind.
save_result save_read_files();

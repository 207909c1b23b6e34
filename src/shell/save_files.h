// Saving and loading the game: the five files under "save/" and the six viewer-position files
// under "settei/", block by block as save_blocks.cpp lays them out.
//
// Writing is all or nothing: every file goes to a temporary first, and the old files are
// replaced only once all eleven were written completely and synced, behind a commit record (see
// replace_files_together), so even a save killed between two renames leaves one whole save: the
// next load (or save) finishes the new set or discards it. Loading checks before it changes
// anything: the size of every file, then the indices the game will use from it (schools,
// runners, screens, pages, the race field, section counts); a damaged save is refused with a
// message and the game state keeps what it held. Once the checks have passed the large tables
// are read straight into the game state: a load that fails then (a read error, or the window
// closed while those tables are read) cannot give back what they held. It empties every table it
// had begun to fill and copies none of the small state, so no game is loaded: the player is
// back on the title menu (or, with the window gone, the program ends).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writes the saved game. Shows the banner first (not during a vacation). True when all files
// were written and now hold the game. False when the window went away (game_mode is then 1 and
// nothing is shown) or when a file could not be written: then a message says so and waits for a
// key, game_mode is unchanged, and the previous save is still whole on disk. The MENU's 終了
// quits only on true (or on game_mode 1). A SIGTERM or SIGINT while it writes does not stop
// the save: the pump after it reports the window gone, and the game ends as for a closed window.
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

// Writes the eleven files together, side by side; pumps messages as each file is done and
// abandons the write (no
// file replaced) when the window has gone.
save_result save_write_files();
// The record that commits a new set of the eleven files: while it exists, the set it names is
// the saved game, and the next load (or save) finishes its replacement.
inline constexpr const char* save_commit_record = "save/commit.dat";
// The eleven files, as the set replaced together.
std::vector<std::string> save_set_paths();

// Checks and reads the save into the game state (migration and settings not included). A save
// refused by its checks changes nothing. A read error or a closed window after the checks
// leaves the small state as it was and zeroes every large table the read had begun (every table
// read straight from a file up to the one being read), so no part of the save stays behind.
save_result save_read_files();

// Where a load takes the bytes of the five game files from (numbered as save_game_files()):
// the files on disk, or memory (the fuzz tests of the checks).
class save_source {
 public:
  virtual ~save_source() = default;
  // The size of a file, nullopt when there is none.
  virtual std::optional<uint64_t> size(size_t file) = 0;
  // Makes a file of a known size ready to read; false when it cannot be opened.
  virtual bool open(size_t file) = 0;
  // Reads n bytes at offset; false when they cannot all be read.
  virtual bool read(size_t file, void* out, size_t n, uint64_t offset) = 0;
  // The n bytes at offset: read into `scratch`, or where the source already holds them;
  // nullptr when they cannot be read.
  virtual const uint8_t* view(size_t file, uint64_t offset, size_t n, std::vector<uint8_t>& scratch) {
    if (scratch.size() < n) scratch.resize(n);
    return read(file, scratch.data(), n, offset) ? scratch.data() : nullptr;
  }
};
// Checks the save `source` holds and, when `load` is true and every check passed, reads it into
// the game state as save_read_files does (which is this over the files on disk, after an
// interrupted replacement has been finished). With `load` false nothing is changed.
save_result save_read_from(save_source& source, bool load);

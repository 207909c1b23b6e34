// The layout of a saved game as data: for each file, the blocks it holds in order, each the raw
// image of one global. The save writer and the loader both walk these lists, so the two cannot
// drift apart. The files have no header: a file is its blocks one after another, no gaps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// What the loader does with a block.
enum class save_block_use {
  restore,      // written from its global and read back into it
  zero_filler,  // written as zeros; its bytes are skipped when read
  keep_live,    // written from its global; skipped when read (handles valid only in this run)
};

// One global within a block made of several (the settings head of "save/save.dat").
struct save_part {
  const char* name;
  void* address;
  size_t size;
};

struct save_block {
  const char* name;
  void* address;  // nullptr for a zero filler and for a block made of parts
  size_t size;
  save_block_use use;
  std::span<const save_part> parts;  // empty unless the block is made of parts
};

// What the loader makes of a file that is not there.
enum class save_file_missing {
  no_saved_game,    // there is no saved game at all
  damaged,          // the save is incomplete and is refused
  zeros_recreated,  // its globals become zero and the file is written back at once
  zeros,            // its globals become zero; the file is not created
};

struct save_file_layout {
  const char* path;
  std::span<const save_block> blocks;
  save_file_missing when_missing;
};

// The five files of a saved game, in writing order: "save/save5.dat", "save/save4.dat",
// "save/save3.dat", "save/save2.dat", "save/save.dat".
std::span<const save_file_layout> save_game_files();
// The six files of the chronicle viewers' scroll positions under "settei/", which travel with
// the saved game.
std::span<const save_file_layout> viewer_position_files();

// Total bytes of a file's blocks.
uint64_t save_file_bytes(const save_file_layout& file);

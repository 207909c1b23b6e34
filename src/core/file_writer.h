// The game's background writer: the race days, the school-year change and the chronicles hand it
// whole file images, and they are written while the game goes on, each file's writes in the order
// given. Each image replaces its file whole (a temporary file, checked, flushed, renamed), or is
// appended to it (a failed append leaves the file at its old length). The images are copies: the
// caller's tables may change at once. The replacements go in runs: one thread writes a run's
// temporaries while another flushes the filesystem once for the run before and renames its files.
//
// A read of a file still waiting to be written takes the bytes handed over when the newest write
// replaces it whole, and waits for it otherwise (binfile's reads and file_reader do so by
// themselves; other reads, and file_size, wait for the file first). The save, the quit and a
// closed window wait for every pending write.
//
// The first write that fails is kept as the writer's failure. From then on, until the game
// acknowledges it (after telling the player), the writes handed over are dropped: a full disk
// gives one failure, not thousands, and a file never misses an earlier write that a later one
// builds on. A read of a file whose write failed or was dropped fails while the failure stands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/binfile.h"

// Replaces the file with the blocks, one after another, in the background.
void write_file_later(const std::string& path, const std::vector<const_file_block>& blocks);
void write_file_later(const std::string& path, const void* data, size_t size);
// Appends the blocks to the file (creating it) in the background.
void append_file_later(const std::string& path, const std::vector<const_file_block>& blocks);
void append_file_later(const std::string& path, const void* data, size_t size);

// Waits until no write of `path` is pending. False (error set) when its write failed or was
// dropped since the last acknowledged failure.
bool wait_for_file(const std::string& path, std::string* error = nullptr);
// The file's bytes as they will be once its pending writes are done, when the newest of them
// replaces it whole; null when nothing is pending, the newest is an append, or its write failed.
// A read takes them from here instead of waiting for the disk.
std::shared_ptr<const file_image> pending_file_image(const std::string& path);
// Waits until every write handed over is done. False when the writer holds a failure.
bool wait_for_all_files();

struct write_failure {
  std::string path;    // the file as the game names it
  std::string reason;  // the system's text, e.g. "No space left on device"
};
// The first failure not yet acknowledged.
std::optional<write_failure> writer_failure();
// The player has been told: later writes go ahead again and reads of the files concerned read
// what is on the disk.
void writer_failure_acknowledge();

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
// The first write that fails is kept as the writer's failure, and from then on nothing is written:
// that write and every one handed over after it are held, in order, until the player has made
// room and asks for them again (writer_retry), or gives up on them (writer_give_up, the only way a
// write handed over is ever dropped). A full disk gives one failure, not thousands, and a file
// never gets a later write without an earlier one it builds on. While a failure stands, a read of
// a file with a write held asks the player through the prompt (writer_set_failure_prompt), or
// fails without one, instead of waiting.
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

// Waits until no write of `path` is pending. When its write is held behind a failure the prompt
// asks the player first (see writer_set_failure_prompt); false (error set) when it stays held.
bool wait_for_file(const std::string& path, std::string* error = nullptr);
// The file's bytes as they will be once its pending writes are done, when the newest of them
// replaces it whole; null when nothing is pending, the newest is an append, or a failure stands.
// A read takes them from here instead of waiting for the disk.
std::shared_ptr<const file_image> pending_file_image(const std::string& path);
// Waits until every write handed over is done, or is held behind a failure. False when a failure
// stands.
bool wait_for_all_files();

struct write_failure {
  std::string path;    // the file as the game names it
  std::string reason;  // the system's text, e.g. "No space left on device"
};
// The failure the player has not yet dealt with.
std::optional<write_failure> writer_failure();
// The files whose writes are held behind the failure, the failed one first, each once, in order.
std::vector<std::string> writer_held_files();
// The player has made room: the held writes go again, the failed one first, before anything
// handed over since. Waits for them; true when all are written, false when a write failed again
// (the new failure then stands, with everything after it held).
bool writer_retry();
// The player gives up: every held write is dropped and the failure is cleared; later writes go
// ahead and reads read what is on the disk. The files that were not written, as writer_held_files.
std::vector<std::string> writer_give_up();
// Called on the game's thread when the game cannot go on without a write held behind a failure
// (a hand-over that finds the queue full of them, a read of a file with a write held), to ask the
// player: writer_retry or writer_give_up. Without it the held writes go over the queue's bound
// rather than be lost, and such a read fails.
void writer_set_failure_prompt(void (*prompt)());
// How many failures the writer has met so far (a turn stops after the step that met one, even
// when the player has already dealt with it).
uint64_t writer_failures_met();

// For tests: the writer takes no job until the next wait for it (for a file, for all files, a
// retry, a give-up, the held files, or a hand-over that finds the queue full), so the jobs handed
// over meanwhile are taken together, as a turn's are on a busy writer. Every wait lifts it
// first: nothing can wait on a writer held this way.
void writer_hold_until_wait();
// For tests: while on, the writer is held as above again after every wait, so it writes only
// what a wait asks for, as the slowest writer a busy machine could give. A test that looks at
// the disk without waiting for the writer then fails every time instead of now and then. Returns
// whether it was on.
bool writer_hold_between_waits(bool on);

// Checked binary file access. Every read states the exact size it expects: a short or a long
// file is an error, never a partial read. Every write that replaces a file goes through
// replace_file: a temporary file beside the target, every write checked, flushed, closed and
// renamed over the old file, so a failure leaves the old file whole and is reported.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

struct file_block {
  void* data;
  size_t size;
};
struct const_file_block {
  const void* data;
  size_t size;
};

// From this size on a file written for a later flush starts on its way to the disk as it is written.
constexpr size_t file_start_size = 1u << 20;
// Allocates like std::allocator, but resize() leaves new bytes as they are: an image is copied
// in right after, never zero-filled.
template <typename T>
struct uninitialized_allocator : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <typename U>
  struct rebind {
    using other = uninitialized_allocator<U>;
  };
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
};
// A file's bytes in memory as the background writer keeps them.
using file_image = std::vector<uint8_t, uninitialized_allocator<uint8_t>>;

// Size of a regular file, or nullopt when it cannot be examined.
std::optional<uint64_t> file_size(const std::string& path);
bool file_exists(const std::string& path);

// Reads a file that must hold exactly `size` bytes into `out`. On any failure `out` is left
// untouched and `error` (if given) says why.
bool read_file_exact(const std::string& path, void* out, size_t size, std::string* error = nullptr);
// Reads a file that must hold exactly the sum of the blocks' sizes, block by block. Nothing is
// written into the blocks unless the whole file is read.
bool read_file_blocks(const std::string& path, const std::vector<file_block>& blocks,
                      std::string* error = nullptr);
// Reads a whole file of at most max_size bytes.
std::optional<std::vector<uint8_t>> read_whole_file(const std::string& path, size_t max_size,
                                                    std::string* error = nullptr);

// Reads parts of a file at given offsets: from the bytes handed to the background writer while
// the file waits to be written (no wait for the disk), from the disk otherwise. A write of the
// file that failed makes it unreadable, as for the other reads.
class file_reader {
 public:
  explicit file_reader(const std::string& path);
  ~file_reader();
  file_reader(const file_reader&) = delete;
  file_reader& operator=(const file_reader&) = delete;

  bool is_open() const { return image_ || fd_ >= 0; }
  uint64_t size() const { return size_; }
  // Exactly n bytes from `offset`; false (out untouched or partly written) otherwise.
  bool read_at(uint64_t offset, void* out, size_t n) const;

 private:
  std::shared_ptr<const file_image> image_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Replaces (or creates) a file with the given bytes, safely.
bool replace_file(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
bool replace_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks,
                         std::string* error = nullptr);

// The temporary of every replacement made without a commit record (replace_file, the background
// writer's): the file's path and this ending, which no other file of the game's folders has, so
// the temporaries a killed run left can be told apart and removed (replacement_temps_remove).
// A set behind a commit record keeps path + ".tmp" for its temporaries: its own recovery,
// finish_files_together, deals with them.
inline constexpr const char* replacement_temp_ending = ".pyd.tmp";
std::string replacement_temp_name(const std::string& path);
// Removes every regular file named like a replacement temporary in `folder` and the folders
// within it, without following a link out of it; the folder itself may be a link. Only for a
// start-up, while no replacement runs. The number removed.
size_t replacement_temps_remove(const std::string& folder);

// Several files replaced together: every file is written to its temporary and flushed first
// (a few files side by side, on threads of their own); only when all were written completely are
// they renamed into place. On failure no target changes. `keep_going`, when given, is asked on
// the calling thread as each temporary is done, with the number of files done before it (so
// size - 1 with the last); false abandons the set: every temporary is removed and no target
// changes.
//
// With a `commit_record` the set is replaced as a whole even when the process is killed or the
// power goes: the temporaries and their folders are synced, then the record naming the set is
// written and synced (the moment the new set counts), then the renames run and the record is
// removed. A replacement cut short is finished or discarded by finish_files_together, which
// the writer also runs first. Without a record a kill between two renames leaves a mix.
struct file_write_set {
  std::string path;
  std::vector<const_file_block> blocks;
};
bool replace_files_together(const std::vector<file_write_set>& files, std::string* error = nullptr,
                            const std::function<bool(size_t)>& keep_going = {},
                            const std::string& commit_record = "");

// Completes an interrupted replacement of the set `paths` (the same paths, in any order, as
// the writer was given): with a valid commit record every temporary still there is renamed over
// its file; without one (or with a record that is damaged or names a file outside the set) the
// temporaries are removed and the old files stay. True when the files are now one whole set.
bool finish_files_together(const std::string& commit_record, const std::vector<std::string>& paths,
                           std::string* error = nullptr);

// Called at every step of a replacement (each piece of a file written, each flush, the record,
// each rename): lets a test stop the process at that very point. Never set by the game.
extern void (*file_step_observer)();

// The errno of the last failure of these functions on this thread.
int last_file_errno();

// When writes run side by side and the disk fills up, the file it filled up with is the first
// to come up short; the others fail after it. Every write call takes a ticket in the order the
// calls are made: file_trouble_take() gives the ticket of the first call on this thread that
// wrote less than asked since the last take (a fresh ticket when none did), and starts over.
uint64_t file_trouble_take();

// Tests only: after `writes` more whole write calls, the next writes half of its bytes and every
// later one fails with ENOSPC, on every thread, as when a disk fills up; -1 takes the failure
// away. With `path_part`, only the writes into files whose path holds it count, so the disk
// fills up while that file is written. Never set by the game.
void file_write_fault_after(long writes, const std::string& path_part = "");

// The background writer's thread does not report its steps to file_step_observer.
void file_steps_quiet();

// Unrelated files replaced in one go (the background writer's batches): each is written to its
// temporary by replacement_write, unflushed; replacements_finish
// then flushes the filesystem once (every temporary is whole on the disk) and renames the
// temporaries over their files in order. It returns how many were replaced; on a failure (error
// set) the temporaries not renamed are removed and their files stay as they were. The new names
// reach the disk with the next flush: file_names_flush, or the next replacements_finish.
// replacements_abandon removes temporaries written and not to be used.
bool replacement_write(const std::string& path, const std::vector<const_file_block>& blocks,
                       std::string* error = nullptr);
size_t replacements_finish(const std::vector<std::string>& paths, std::string* error = nullptr);
void replacements_abandon(const std::vector<std::string>& paths);
void file_names_flush(const std::string& path);

// Appends bytes to a file (creating it), checking that all were written. A failed append cuts
// the file back to its old length, and takes away the file it created.
bool append_file(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
// Appends the blocks one after another in one opening of the file.
bool append_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks,
                        std::string* error = nullptr);
// Empties a file (creating it when missing).
bool empty_file(const std::string& path, std::string* error = nullptr);
// True when the file could be opened for writing (or, when missing, created in its folder),
// checked without changing anything.
bool file_writable(const std::string& path, std::string* error = nullptr);

// Creates a folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);

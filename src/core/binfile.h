// Checked binary file access. Every read states the exact size it expects: a short or a long
// file is an error, never a partial read. Every write that replaces a file goes through
// replace_file: a temporary file beside the target, every write checked, flushed, closed and
// renamed over the old file, so a failure leaves the old file whole and is reported.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Replaces (or creates) a file with the given bytes, safely.
bool replace_file(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
bool replace_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks,
                         std::string* error = nullptr);

// Several files replaced together: every file is written to its temporary first; only when all
// were written completely are they renamed into place. On failure no target changes.
// `keep_going`, when given, is asked after each temporary has been written (with the index of
// its file); false abandons the set: every temporary is removed and no target changes.
struct file_write_set {
  std::string path;
  std::vector<const_file_block> blocks;
};
bool replace_files_together(const std::vector<file_write_set>& files, std::string* error = nullptr,
                            const std::function<bool(size_t)>& keep_going = {});

// Appends bytes to a file (creating it), checking that all were written.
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

#include "core/binfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string errno_text(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool read_all(int fd, void* out, size_t size) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    ssize_t r = ::read(fd, p, size);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    size -= static_cast<size_t>(r);
  }
  return true;
}

bool write_all(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t w = ::write(fd, p, size);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    size -= static_cast<size_t>(w);
  }
  return true;
}

std::string temp_name(const std::string& path) { return path + ".tmp"; }

// A temporary file being written beside its target.
struct temp_file {
  std::string path;
  int fd = -1;
};

void discard(std::vector<temp_file>& temps) {
  for (auto& t : temps) {
    if (t.fd >= 0) ::close(t.fd);
    ::unlink(t.path.c_str());
  }
  temps.clear();
}

// Creates the temporary of `path` and writes the blocks into it; the file stays open until it
// is flushed. False (error set) on failure; the temporary is then in `temps` for removal.
bool write_temp(const std::string& path, const std::vector<const_file_block>& blocks,
                std::vector<temp_file>& temps, std::string* error) {
  temp_file t{temp_name(path), -1};
  t.fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (t.fd < 0) {
    set_error(error, errno_text("cannot create", t.path));
    return false;
  }
  temps.push_back(t);
  for (const auto& b : blocks) {
    if (!write_all(t.fd, b.data, b.size)) {
      set_error(error, errno_text("cannot write", t.path));
      return false;
    }
  }
  return true;
}

// Flushes a written temporary to the disk and closes it.
bool finish_temp(temp_file& t, std::string* error) {
  bool ok = ::fsync(t.fd) == 0 || errno == EINVAL;
  if (!ok) set_error(error, errno_text("cannot flush", t.path));
  if (::close(t.fd) != 0 && ok) {
    set_error(error, errno_text("cannot close", t.path));
    ok = false;
  }
  t.fd = -1;
  return ok;
}

// The blocks one after another, gathered into few system calls.
bool write_blocks(int fd, const std::vector<const_file_block>& blocks) {
  constexpr int batch = 256;
  size_t i = 0, done = 0;  // block i is written up to byte `done`
  for (;;) {
    while (i < blocks.size() && done == blocks[i].size) ++i, done = 0;
    if (i == blocks.size()) return true;
    iovec iov[batch];
    int n = 0;
    for (size_t j = i; j < blocks.size() && n < batch; ++j, ++n) {
      const size_t from = j == i ? done : 0;
      iov[n].iov_base = const_cast<char*>(static_cast<const char*>(blocks[j].data) + from);
      iov[n].iov_len = blocks[j].size - from;
    }
    ssize_t w = ::writev(fd, iov, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    for (auto left = static_cast<size_t>(w); left > 0;) {
      const size_t step = std::min(left, blocks[i].size - done);
      done += step;
      left -= step;
      if (done == blocks[i].size) ++i, done = 0;
    }
  }
}

}  // namespace

std::optional<uint64_t> file_size(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool file_exists(const std::string& path) { return file_size(path).has_value(); }

bool read_file_exact(const std::string& path, void* out, size_t size, std::string* error) {
  return read_file_blocks(path, {{out, size}}, error);
}

bool read_file_blocks(const std::string& path, const std::vector<file_block>& blocks, std::string* error) {
  size_t total = 0;
  for (const auto& b : blocks) total += b.size;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    set_error(error, errno_text("cannot open", path));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    set_error(error, "not a regular file: " + path);
    ::close(fd);
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) != total) {
    set_error(error, path + ": size " + std::to_string(st.st_size) + ", expected " + std::to_string(total));
    ::close(fd);
    return false;
  }
  // Read into a staging buffer first so the blocks stay untouched when the read fails midway.
  std::vector<char> stage(total);
  bool ok = read_all(fd, stage.data(), total);
  ::close(fd);
  if (!ok) {
    set_error(error, errno_text("cannot read", path));
    return false;
  }
  size_t off = 0;
  for (const auto& b : blocks) {
    if (b.size) std::memcpy(b.data, stage.data() + off, b.size);
    off += b.size;
  }
  return true;
}

std::optional<std::vector<uint8_t>> read_whole_file(const std::string& path, size_t max_size,
                                                    std::string* error) {
  auto sz = file_size(path);
  if (!sz) {
    set_error(error, "cannot open " + path);
    return std::nullopt;
  }
  if (*sz > max_size) {
    set_error(error, path + ": larger than " + std::to_string(max_size) + " bytes");
    return std::nullopt;
  }
  std::vector<uint8_t> data(static_cast<size_t>(*sz));
  if (!read_file_exact(path, data.data(), data.size(), error)) return std::nullopt;
  return data;
}

bool replace_file(const std::string& path, const void* data, size_t size, std::string* error) {
  return replace_file_blocks(path, {{data, size}}, error);
}

bool replace_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks,
                         std::string* error) {
  return replace_files_together({{path, blocks}}, error);
}

bool replace_files_together(const std::vector<file_write_set>& files, std::string* error,
                            const std::function<bool(size_t)>& keep_going) {
  // Everything is written before anything is flushed, so the disk works on the earlier files
  // while the later ones are being written.
  std::vector<temp_file> temps;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!write_temp(files[i].path, files[i].blocks, temps, error)) {
      discard(temps);
      return false;
    }
    if (keep_going && !keep_going(i)) {
      set_error(error, "abandoned after writing " + temps.back().path + "; no file replaced");
      discard(temps);
      return false;
    }
  }
  for (auto& t : temps) {
    if (!finish_temp(t, error)) {
      discard(temps);
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::rename(temps[i].path.c_str(), files[i].path.c_str()) != 0) {
      set_error(error, errno_text("cannot replace", files[i].path));
      for (size_t k = i; k < temps.size(); ++k) ::unlink(temps[k].path.c_str());
      return false;
    }
  }
  return true;
}

bool append_file(const std::string& path, const void* data, size_t size, std::string* error) {
  return append_file_blocks(path, {{data, size}}, error);
}

bool append_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    set_error(error, errno_text("cannot open", path));
    return false;
  }
  bool ok = write_blocks(fd, blocks);
  if (!ok) set_error(error, errno_text("cannot write", path));
  if (::close(fd) != 0 && ok) {
    set_error(error, errno_text("cannot close", path));
    ok = false;
  }
  return ok;
}

bool empty_file(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    set_error(error, errno_text("cannot open", path));
    return false;
  }
  if (::close(fd) != 0) {
    set_error(error, errno_text("cannot close", path));
    return false;
  }
  return true;
}

bool file_writable(const std::string& path, std::string* error) {
  // Non-blocking, so that a pipe without a reader is refused instead of waited on.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == ENOENT) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
  }
  set_error(error, errno_text("cannot open for writing", path));
  return false;
}

bool make_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

#include "core/binfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "core/file_writer.h"

void (*file_step_observer)() = nullptr;

namespace {

// A worker of a set written side by side hands its steps to the thread that started it, so the
// observer only ever runs there, one step at a time (see write_temps_side_by_side).
struct step_relay;
thread_local step_relay* worker_relay = nullptr;
void relay_step(step_relay& relay);

thread_local int last_errno = 0;
thread_local bool quiet_steps = false;  // the background writer's thread

void step() {
  if (quiet_steps || !file_step_observer) return;  // never read on the writer thread
  if (worker_relay)
    relay_step(*worker_relay);
  else
    file_step_observer();
}

// Whole writes left before the injected failure; no_fault when none is armed, disk_full once
// it has struck.
constexpr long no_fault = -1, disk_full = -2;
std::atomic<long> fault_writes_left{no_fault};
// Only the writes into files whose path holds this count towards the failure (set before the
// failure is armed, read only while it is).
std::string fault_path_part;
thread_local const std::string* writing_path = nullptr;  // the file being written on this thread

std::atomic<uint64_t> write_tickets{0};
thread_local uint64_t first_short_ticket = 0;  // since the last file_trouble_take()

ssize_t checked_write_call(int fd, const iovec* iov, int n);

// write(2) with its ticket kept when it writes less than asked.
ssize_t checked_write(int fd, const iovec* iov, int n) {
  const uint64_t ticket = ++write_tickets;
  const ssize_t w = checked_write_call(fd, iov, n);
  size_t asked = 0;
  for (int i = 0; i < n; ++i) asked += iov[i].iov_len;
  const bool retried = w < 0 && errno == EINTR;
  if (!retried && (w < 0 || static_cast<size_t>(w) < asked) && first_short_ticket == 0) first_short_ticket = ticket;
  return w;
}

// write(2), or the injected failure: the write after the last whole one writes only half of its
// bytes, and every later one fails with ENOSPC, as on a disk that has just filled up.
ssize_t checked_write_call(int fd, const iovec* iov, int n) {
  long left = fault_writes_left.load();
  for (;;) {
    if (left == no_fault) break;
    if (left == disk_full) {
      errno = ENOSPC;
      return -1;
    }
    if (!fault_path_part.empty() && (!writing_path || writing_path->find(fault_path_part) == std::string::npos)) {
      left = no_fault;  // not a write that counts
      break;
    }
    if (fault_writes_left.compare_exchange_weak(left, left > 0 ? left - 1 : disk_full)) break;
  }
  if (left == 0) {
    if (n == 0 || iov[0].iov_len < 2) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, iov[0].iov_base, iov[0].iov_len / 2);
  }
  return n == 1 ? ::write(fd, iov[0].iov_base, iov[0].iov_len) : ::writev(fd, iov, n);
}

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string errno_text(const std::string& what, const std::string& path) {
  last_errno = errno;
  return what + " " + path + ": " + std::strerror(errno);
}

// Exactly `size` bytes from `offset` of the file.
bool read_all(int fd, void* out, size_t size, uint64_t offset = 0) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    ssize_t r = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    offset += static_cast<uint64_t>(r);
    size -= static_cast<size_t>(r);
  }
  return true;
}

// Large writes go in pieces of this size (the step observer sees each piece).
constexpr size_t write_piece = 16u << 20;

// With `start`, the disk is asked to take each piece at once, without waiting for it: a large
// file flushed later then goes while the next ones are written, and little is left for the flush.
bool write_all(int fd, const void* data, size_t size, bool start = false) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const iovec piece{const_cast<char*>(p), std::min(size, write_piece)};
    ssize_t w = checked_write(fd, &piece, 1);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    if (start) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a hint: the flush checks
    p += w;
    size -= static_cast<size_t>(w);
    step();
  }
  return true;
}

// The temporaries of a set behind a commit record: its recovery (finish_files_together) finds
// them by this name.
std::string set_temp_name(const std::string& path) { return path + ".tmp"; }

// A temporary file being written beside its target.
struct temp_file {
  std::string path;
  int fd = -1;
};

void discard(std::vector<temp_file>& temps) {
  for (auto& t : temps) {
    if (t.fd >= 0) ::close(t.fd);
    if (!t.path.empty()) ::unlink(t.path.c_str());
  }
  temps.clear();
}

// Creates t.path, writes the blocks into it, flushes it (unless the caller flushes the whole
// filesystem later) and closes it. Allocates nothing, so a worker thread can run it while the
// process may be stopped at any step. Null when done; otherwise what failed ("cannot write",
// ...), with errno set and t.fd still open if it was.
const char* write_temp(temp_file& t, const std::vector<const_file_block>& blocks, bool flush = true) {
  struct writing {
    explicit writing(const std::string& p) { writing_path = &p; }
    ~writing() { writing_path = nullptr; }
  } now(t.path);
  // A large file flushed later starts on its way to the disk as it is written.
  size_t size = 0;
  for (const auto& b : blocks) size += b.size;
  const bool start = !flush && size >= file_start_size;
  t.fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (t.fd < 0) return "cannot create";
  for (const auto& b : blocks)
    if (!write_all(t.fd, b.data, b.size, start)) return "cannot write";
  const bool flushed = !flush || ::fsync(t.fd) == 0 || errno == EINVAL;
  const int flush_errno = errno;
  step();
  if (!flushed) {
    errno = flush_errno;
    return "cannot flush";
  }
  const int fd = t.fd;
  t.fd = -1;
  return ::close(fd) == 0 ? nullptr : "cannot close";
}

// The blocks one after another, gathered into few system calls; `written` counts the bytes that
// went into the file.
bool write_blocks(int fd, const std::vector<const_file_block>& blocks, size_t& written) {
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
    ssize_t w = checked_write(fd, iov, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    written += static_cast<size_t>(w);
    for (auto left = static_cast<size_t>(w); left > 0;) {
      const size_t step = std::min(left, blocks[i].size - done);
      done += step;
      left -= step;
      if (done == blocks[i].size) ++i, done = 0;
    }
  }
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Syncs the folders of the paths, so the names created or renamed in them reach the disk.
bool sync_folders(const std::vector<std::string>& paths, std::string* error) {
  std::set<std::string> folders;
  for (const auto& p : paths) folders.insert(folder_of(p));
  for (const auto& d : folders) {
    int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      set_error(error, errno_text("cannot open folder", d));
      return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) set_error(error, errno_text("cannot flush folder", d));
    ::close(fd);
    step();
    if (!ok) return false;
  }
  return true;
}

// The commit record of a set: a first line, one line per file, and a check line over them.
constexpr const char* record_first_line = "PYD file set 1\n";

uint64_t record_check(const std::string& text) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

std::string record_text(const std::vector<std::string>& paths) {
  std::string body = record_first_line;
  for (const auto& p : paths) body += p + "\n";
  char check[40];
  std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(record_check(body)));
  return body + check;
}

// The files a commit record names; nullopt when there is none or it is damaged.
std::optional<std::vector<std::string>> read_record(const std::string& path) {
  if (!file_exists(path)) return std::nullopt;
  auto data = read_whole_file(path, 1 << 16);
  if (!data) return std::nullopt;
  std::string text(data->begin(), data->end());
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) return std::nullopt;  // cut short
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() < 2 || lines.front() + "\n" != record_first_line) return std::nullopt;
  std::vector<std::string> paths(lines.begin() + 1, lines.end() - 1);
  if (record_text(paths) != text) return std::nullopt;
  return paths;
}

// Writes the commit record through its own temporary, synced before and after the rename.
bool write_record(const std::string& path, const std::vector<std::string>& paths, std::string* error) {
  const std::string text = record_text(paths);
  std::vector<temp_file> temps{{set_temp_name(path), -1}};
  if (const char* failed = write_temp(temps[0], {{text.data(), text.size()}})) {
    set_error(error, errno_text(failed, temps[0].path));
    discard(temps);
    return false;
  }
  if (::rename(temps[0].path.c_str(), path.c_str()) != 0) {
    set_error(error, errno_text("cannot replace", path));
    discard(temps);
    return false;
  }
  step();
  return sync_folders({path}, error);
}

// Where the workers of a set written side by side meet the thread that started them.
struct step_relay {
  std::mutex m;
  std::condition_variable changed;
  size_t steps_asked = 0, steps_taken = 0;  // steps handed over by the workers, and run
};

void relay_step(step_relay& relay) {
  std::unique_lock<std::mutex> hold(relay.m);
  const size_t mine = ++relay.steps_asked;
  relay.changed.notify_all();
  relay.changed.wait(hold, [&] { return relay.steps_taken >= mine; });
}

// Writes and flushes the temporaries of a set side by side, a few files at a time: the copies
// into the page cache run on several cores and the disk takes the flushes of several files
// together. temps[i] is the temporary of files[i], named by the caller. keep_going is asked as
// each file is done, with the number done before it. False (error set) when a file failed or
// keep_going said no; the temporaries made are then in `temps` for removal.
//
// Only the calling thread runs keep_going and the step observer, and the workers allocate
// nothing, are all running their loop before the first step (a thread still starting up may be
// inside the allocator) and end only after the last one: a test that stops the process at a step
// never stops it where a thread holds a lock of the process.
bool write_temps_side_by_side(const std::vector<file_write_set>& files, std::vector<temp_file>& temps,
                              std::string* error, const std::function<bool(size_t)>& keep_going) {
  constexpr size_t most_workers = 4;
  std::vector<const char*> failed(files.size(), nullptr);
  std::vector<int> failed_errno(files.size(), 0);

  step_relay relay;
  size_t next = 0, done = 0, busy = 0, running = 0;
  bool stop = false;
  auto work = [&](bool on_worker) {
    if (on_worker) worker_relay = &relay;
    std::unique_lock<std::mutex> hold(relay.m);
    ++running;
    relay.changed.notify_all();
    while (!stop && next < files.size()) {
      const size_t i = next++;
      hold.unlock();
      const char* what = write_temp(temps[i], files[i].blocks);
      const int e = errno;
      hold.lock();
      if (what) failed[i] = what, failed_errno[i] = e, stop = true;
      ++done;
      relay.changed.notify_all();
    }
    --busy;
    relay.changed.notify_all();
    relay.changed.wait(hold, [&] { return busy == 0; });
    worker_relay = nullptr;
  };

  std::vector<std::thread> workers;
  if (files.size() > 1) {
    std::lock_guard<std::mutex> hold(relay.m);
    for (size_t w = 0; w < std::min(most_workers, files.size()); ++w) {
      try {
        workers.emplace_back(work, true);
        ++busy;
      } catch (const std::system_error&) {
        break;  // no more threads: those started share the files
      }
    }
  }
  if (workers.empty()) {  // one file, or no thread to be had: the files one after another here
    busy = 1;
    work(false);
  }

  bool abandoned = false;
  std::exception_ptr thrown;  // by the observer or keep_going: thrown again once all are done
  std::unique_lock<std::mutex> hold(relay.m);
  relay.changed.wait(hold, [&] { return running == std::max<size_t>(workers.size(), 1); });
  // Runs f with the lock let go; an exception stops the set.
  auto run_unlocked = [&](auto&& f) {
    hold.unlock();
    std::exception_ptr e;
    try {
      f();
    } catch (...) {
      e = std::current_exception();
    }
    hold.lock();
    if (e && !thrown) thrown = e, stop = true;
  };
  for (size_t reported = 0;;) {
    relay.changed.wait(hold, [&] { return relay.steps_taken < relay.steps_asked || reported < done || busy == 0; });
    if (relay.steps_taken < relay.steps_asked) {
      if (!thrown && !quiet_steps && file_step_observer) run_unlocked([] { file_step_observer(); });
      ++relay.steps_taken;
      relay.changed.notify_all();
    } else if (reported < done) {
      const size_t k = reported++;
      if (stop || !keep_going) continue;
      bool go_on = true;
      run_unlocked([&] { go_on = keep_going(k); });
      if (!go_on && !stop) stop = abandoned = true;
    } else {
      break;  // every file reported, every worker finished
    }
  }
  hold.unlock();
  for (auto& w : workers) w.join();
  if (thrown) {
    for (auto& t : temps)  // cut short as by a kill: the temporaries stay for finish_files_together
      if (t.fd >= 0) ::close(t.fd), t.fd = -1;
    std::rethrow_exception(thrown);
  }
  for (size_t i = 0; i < files.size(); ++i)
    if (failed[i]) {
      errno = failed_errno[i];
      set_error(error, errno_text(failed[i], temps[i].path));
      return false;
    }
  if (abandoned)
    set_error(error, "abandoned after " + std::to_string(done) + " of " + std::to_string(files.size()) +
                         " files were written; no file replaced");
  return !abandoned;
}

}  // namespace

std::optional<uint64_t> file_size(const std::string& path) {
  if (!wait_for_file(path)) return std::nullopt;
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
  if (const auto image = pending_file_image(path)) {  // not on the disk yet: the bytes handed over
    if (image->size() != total) {
      set_error(error, path + ": size " + std::to_string(image->size()) + ", expected " + std::to_string(total));
      return false;
    }
    size_t off = 0;
    for (const auto& b : blocks) {
      if (b.size) std::memcpy(b.data, image->data() + off, b.size);
      off += b.size;
    }
    return true;
  }
  if (!wait_for_file(path, error)) return false;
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

file_reader::file_reader(const std::string& path) {
  if ((image_ = pending_file_image(path))) {
    size_ = image_->size();
    return;
  }
  if (!wait_for_file(path)) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) size_ = static_cast<uint64_t>(st.st_size);
}

file_reader::~file_reader() {
  if (fd_ >= 0) ::close(fd_);
}

bool file_reader::read_at(uint64_t offset, void* out, size_t n) const {
  if (offset > size_ || n > size_ - offset) return false;
  if (image_) {
    if (n) std::memcpy(out, image_->data() + offset, n);
    return true;
  }
  return fd_ >= 0 && read_all(fd_, out, n, offset);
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

std::string replacement_temp_name(const std::string& path) { return path + replacement_temp_ending; }

size_t replacement_temps_remove(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string_view ending = replacement_temp_ending;
  size_t removed = 0;
  std::error_code ec;
  // The walk goes by the types the folder listing gives, so only the files named like a
  // temporary are examined on their own; a link is neither walked into nor removed.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    std::error_code type_ec;
    if (it->symlink_status(type_ec).type() == fs::file_type::regular && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool finish_files_together(const std::string& commit_record, const std::vector<std::string>& paths,
                           std::string* error) {
  ::unlink(set_temp_name(commit_record).c_str());  // a record never committed
  auto named = read_record(commit_record);
  bool committed = named.has_value();
  if (committed) {
    const std::set<std::string> in_set(paths.begin(), paths.end());
    for (const auto& p : *named) committed = committed && in_set.count(p) > 0;
  }
  if (!committed) {
    // Not committed: the old set stands, the new temporaries go.
    for (const auto& p : paths) ::unlink(set_temp_name(p).c_str());
    if (::unlink(commit_record.c_str()) == 0) sync_folders({commit_record}, nullptr);
    return true;
  }
  for (const auto& p : *named) {
    if (::rename(set_temp_name(p).c_str(), p.c_str()) != 0 && errno != ENOENT) {
      set_error(error, errno_text("cannot replace", p));
      return false;
    }
    step();
  }
  if (!sync_folders(*named, error)) return false;
  if (::unlink(commit_record.c_str()) != 0) {
    set_error(error, errno_text("cannot remove", commit_record));
    return false;
  }
  step();
  sync_folders({commit_record}, nullptr);  // a record left behind only costs a check next time
  return true;
}

bool replace_files_together(const std::vector<file_write_set>& files, std::string* error,
                            const std::function<bool(size_t)>& keep_going, const std::string& commit_record) {
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  for (const auto& p : paths) wait_for_file(p);  // a write of it still pending goes first
  if (!commit_record.empty() && !finish_files_together(commit_record, paths, error)) return false;

  std::vector<temp_file> temps(files.size());
  for (size_t i = 0; i < files.size(); ++i)
    temps[i].path = commit_record.empty() ? replacement_temp_name(paths[i]) : set_temp_name(paths[i]);
  if (!write_temps_side_by_side(files, temps, error, keep_going)) {
    discard(temps);
    return false;
  }
  if (!commit_record.empty()) {
    // The new files and their names on the disk, then the record: from here on the set counts.
    if (!sync_folders(paths, error) || !write_record(commit_record, paths, error)) {
      discard(temps);
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::rename(temps[i].path.c_str(), files[i].path.c_str()) != 0) {
      set_error(error, errno_text("cannot replace", files[i].path));
      // Committed: the rest is finished by the next finish_files_together. Otherwise the
      // files not yet replaced keep their old contents.
      if (commit_record.empty())
        for (size_t k = i; k < temps.size(); ++k) ::unlink(temps[k].path.c_str());
      return false;
    }
    step();
  }
  if (commit_record.empty()) {
    sync_folders(paths, nullptr);  // the new names reach the disk; the files are whole either way
    return true;
  }
  if (!sync_folders(paths, error)) return false;
  ::unlink(commit_record.c_str());  // the set is whole; a record left behind only costs a check
  step();
  return true;
}

bool replacement_write(const std::string& path, const std::vector<const_file_block>& blocks, std::string* error) {
  std::vector<temp_file> temps{{replacement_temp_name(path), -1}};
  if (const char* failed = write_temp(temps[0], blocks, false)) {
    set_error(error, errno_text(failed, temps[0].path));
    discard(temps);
    return false;
  }
  return true;
}

namespace {

// One flush of the filesystem that holds `path`: every file written there so far reaches the disk.
bool flush_filesystem(const std::string& path, std::string* error) {
  const std::string folder = folder_of(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    set_error(error, errno_text("cannot open folder", folder));
    return false;
  }
  const bool ok = ::syncfs(fd) == 0;
  if (!ok) set_error(error, errno_text("cannot flush", folder));
  ::close(fd);
  return ok;
}

}  // namespace

size_t replacements_finish(const std::vector<std::string>& paths, std::string* error) {
  if (paths.empty()) return 0;
  if (!flush_filesystem(paths.front(), error)) {
    replacements_abandon(paths);
    return 0;
  }
  for (size_t i = 0; i < paths.size(); ++i)
    if (::rename(replacement_temp_name(paths[i]).c_str(), paths[i].c_str()) != 0) {
      set_error(error, errno_text("cannot replace", paths[i]));
      replacements_abandon({paths.begin() + static_cast<std::ptrdiff_t>(i), paths.end()});
      return i;
    }
  return paths.size();
}

void file_names_flush(const std::string& path) { flush_filesystem(path, nullptr); }

void replacements_abandon(const std::vector<std::string>& paths) {
  for (const auto& p : paths) ::unlink(replacement_temp_name(p).c_str());
}

bool append_file(const std::string& path, const void* data, size_t size, std::string* error) {
  return append_file_blocks(path, {{data, size}}, error);
}

bool append_file_blocks(const std::string& path, const std::vector<const_file_block>& blocks, std::string* error) {
  wait_for_file(path);  // a write of it still pending goes first
  // Created here only when it is not there yet, so that a failed append can take its new file
  // away again.
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (fd < 0) {
    set_error(error, errno_text("cannot open", path));
    return false;
  }
  writing_path = &path;
  size_t written = 0;
  bool ok = write_blocks(fd, blocks, written);
  writing_path = nullptr;
  bool cut_back = false;
  if (!ok) {
    set_error(error, errno_text("cannot write", path));
    // What a failed append got onto the disk is cut off again: the file keeps its old length
    // (nobody else appends to the game's files meanwhile, so that is the length now less what
    // this append wrote), and a file the append created goes again.
    const int failed_errno = last_errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) < written ||
        ::ftruncate(fd, st.st_size - static_cast<off_t>(written)) != 0)
      set_error(error, errno_text("cannot cut back", path));
    else
      cut_back = true;
    last_errno = failed_errno;  // the reason is the failed write
  }
  if (::close(fd) != 0 && ok) {
    set_error(error, errno_text("cannot close", path));
    ok = false;
  }
  if (!ok && created && cut_back) ::unlink(path.c_str());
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

int last_file_errno() { return last_errno; }

uint64_t file_trouble_take() {
  const uint64_t t = first_short_ticket != 0 ? first_short_ticket : ++write_tickets;
  first_short_ticket = 0;
  return t;
}

void file_write_fault_after(long writes, const std::string& path_part) {
  fault_writes_left.store(no_fault);
  fault_path_part = path_part;
  fault_writes_left.store(writes < 0 ? no_fault : writes);
}

void file_steps_quiet() { quiet_steps = true; }

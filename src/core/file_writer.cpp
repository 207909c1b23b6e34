#include "core/file_writer.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace {

// The bytes handed over and not yet written are held to this much; a larger image waits until
// the writer is idle, then goes alone.
constexpr size_t queue_limit = 256u << 20;

// True on the writer's thread: binfile's waits are not for it.
thread_local bool on_writer_thread = false;

struct write_job {
  std::string path;    // as the game names it: the key of the waits and of the failure
  std::string target;  // the same file from the folder the game was in when it handed it over
  std::vector<uint8_t> bytes;
  bool append = false;
};

class background_writer {
 public:
  ~background_writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void hand_over(const std::string& path, const std::vector<const_file_block>& blocks, bool append) {
    size_t size = 0;
    for (const auto& b : blocks) size += b.size;
    {
      std::lock_guard lock(mutex_);
      if (failure_) {
        failed_.insert(path);  // dropped until the failure is acknowledged
        return;
      }
    }
    // The copy is made outside the lock: the writer goes on meanwhile.
    write_job job;
    job.path = path;
    job.target = std::filesystem::absolute(path).string();
    job.append = append;
    job.bytes.reserve(size);  // copied straight in: no zero fill of a year's gigabytes first
    for (const auto& b : blocks) {
      const auto* from = static_cast<const uint8_t*>(b.data);
      if (b.size) job.bytes.insert(job.bytes.end(), from, from + b.size);
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return queued_bytes_ == 0 || queued_bytes_ + size <= queue_limit; });
    if (failure_) {
      failed_.insert(path);
      return;
    }
    queued_bytes_ += size;
    ++pending_[path];
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    lock.unlock();
    work_.notify_one();
  }

  bool wait_for(const std::string& path, std::string* error) {
    if (on_writer_thread) return true;  // binfile on the writer's own thread
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.count(path) == 0; });
    if (!failed_.count(path)) return true;
    if (error) *error = path + ": not written (" + failure_->reason + ")";
    return false;
  }

  bool wait_for_all() {
    if (on_writer_thread) return true;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.empty(); });
    return !failure_;
  }

  std::optional<write_failure> failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

  void acknowledge() {
    std::lock_guard lock(mutex_);
    failure_.reset();
    failed_.clear();
    ++acknowledged_;
  }

 private:
  void run() {
    on_writer_thread = true;
    file_steps_quiet();
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      write_job job = std::move(queue_.front());
      queue_.pop_front();
      const bool drop = failure_.has_value();
      const uint64_t generation = acknowledged_;
      lock.unlock();

      bool ok = true;
      std::string error;
      if (!drop) {
        const std::vector<const_file_block> blocks{{job.bytes.data(), job.bytes.size()}};
        ok = job.append ? append_file_blocks(job.target, blocks, &error) : replace_file_blocks(job.target, blocks, &error);
        if (!ok && last_file_errno() != 0) error = std::strerror(last_file_errno());
      }
      const size_t size = job.bytes.size();
      job.bytes = {};

      lock.lock();
      queued_bytes_ -= size;
      if (--pending_[job.path] == 0) pending_.erase(job.path);
      if (drop && generation != acknowledged_) {
        // Dropped under a failure the player has been told of since: nothing new to report.
      } else if (drop || !ok) {
        if (error.empty()) error = "unknown error";
        failed_.insert(job.path);
        if (!failure_) {
          failure_ = write_failure{job.path, error};
          std::fprintf(stderr, "PEBBLEyardDASH2: %s was not written: %s\n", job.path.c_str(), error.c_str());
        }
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;  // a job was handed over, or the writer is to stop
  std::condition_variable done_;  // a job was finished
  std::deque<write_job> queue_;
  size_t queued_bytes_ = 0;                         // handed over and not yet finished
  std::unordered_map<std::string, int> pending_;    // jobs not yet finished, by path
  std::set<std::string> failed_;                    // failed or dropped since the failure
  std::optional<write_failure> failure_;
  uint64_t acknowledged_ = 0;  // failures acknowledged so far
  bool stopping_ = false;
  std::thread thread_;
};

background_writer writer;

}  // namespace

void write_file_later(const std::string& path, const std::vector<const_file_block>& blocks) {
  writer.hand_over(path, blocks, false);
}
void write_file_later(const std::string& path, const void* data, size_t size) {
  writer.hand_over(path, {{data, size}}, false);
}
void append_file_later(const std::string& path, const std::vector<const_file_block>& blocks) {
  writer.hand_over(path, blocks, true);
}
void append_file_later(const std::string& path, const void* data, size_t size) {
  writer.hand_over(path, {{data, size}}, true);
}

bool wait_for_file(const std::string& path, std::string* error) { return writer.wait_for(path, error); }
bool wait_for_all_files() { return writer.wait_for_all(); }
std::optional<write_failure> writer_failure() { return writer.failure(); }
void writer_failure_acknowledge() { writer.acknowledge(); }

#include "core/file_writer.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

// The bytes handed over and not yet written are held to this much; a larger image waits until
// the writer is idle, then goes alone.
constexpr size_t queue_limit = 256u << 20;
// The bytes written and waiting for their flush (their images kept for reads) are held to this
// much: the writer goes on while the disk takes the run before, up to this far ahead.
constexpr size_t unflushed_limit = 512u << 20;
// The writer takes the jobs waiting a few at a time, up to this many bytes or jobs.
constexpr size_t take_bytes = 64u << 20;
constexpr size_t take_jobs = 256;
// It looks this far down the queue past jobs that must wait for a commit.
constexpr size_t look_jobs = 4096;
// When it runs out of work the writer naps this long before it sleeps until woken: the game hands
// over files a few microseconds apart (a turn's chronicles), and waking the writer for each would
// cost more than writing it. A wait for a file wakes it at once.
constexpr auto nap = std::chrono::milliseconds(2);

// True on the writer's threads: binfile's waits are not for them.
thread_local bool on_writer_thread = false;

struct write_job {
  std::string path;    // as the game names it: the key of the waits and of the failure
  std::string target;  // the same file from the folder the game was in when it handed it over
  std::shared_ptr<const file_image> bytes;
  bool append = false;
};

enum class outcome : uint8_t { written, failed, held /* behind an earlier failure, not tried */ };

// A job written (or not) and what became of it.
struct job_done {
  write_job job;
  outcome result = outcome::written;
  std::string reason;      // of a failure
  uint64_t failed_at = 0;  // of a failure: when it began (file_trouble_take)
};

void mark_failed(job_done& d, const std::string& why) {
  d.result = outcome::failed;
  d.reason = why;
  d.failed_at = file_trouble_take();
}

// A run: the jobs the writer wrote while the committer flushed the run before, with the
// replacements whose temporaries wait for the flush and their renames. One flush per run instead
// of two per file is what lets a year's thirteen thousand files go at the disk's pace.
struct write_run {
  std::vector<job_done> jobs;
  std::vector<std::string> replaced;      // targets
  std::vector<size_t> replaced_jobs;      // their jobs
  std::unordered_set<std::string> files;  // the targets replaced
  bool failed = false;                    // a job failed: the later ones are held
  size_t bytes = 0;
};

// What is pending for one file: how many jobs, and the newest whole image when the newest job
// replaces the file (a read then takes it from here instead of waiting for the disk).
struct pending_file {
  int jobs = 0;
  std::shared_ptr<const file_image> image;
};

// `path` from the current folder, without std::filesystem's parsing (a turn hands over tens of
// thousands of files).
std::string absolute_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return std::filesystem::absolute(path).string();
  const size_t n = std::strlen(cwd);
  const bool slash = n > 0 && cwd[n - 1] == '/';
  std::string out(n + !slash + path.size(), '/');
  std::memcpy(out.data(), cwd, n);
  std::memcpy(out.data() + n + !slash, path.data(), path.size());
  return out;
}

std::string reason(const std::string& error) {
  if (last_file_errno() != 0) return std::strerror(last_file_errno());
  return error.empty() ? "unknown error" : error;
}

// The buffers of finished images, kept for the next ones: a year hands over gigabytes, and fresh
// memory costs a page fault every 4 KB. Only large buffers are kept
// (the small ones come from the allocator's heap anyway), up to a bound, and all go when the
// writer has rested a while.
class buffer_pool {
 public:
  using buffer = file_image;

  // The blocks copied into one image; a large one returns its buffer here when it is done with.
  std::shared_ptr<const buffer> image_of(const std::vector<const_file_block>& blocks, size_t size) {
    std::shared_ptr<buffer> image;
    if (size < smallest_kept)
      image = std::make_shared<buffer>();
    else
      image.reset(take(size).release(), [this](buffer* b) { give_back(b); });
    image->resize(size);  // no zero fill (uninitialized_allocator)
    size_t at = 0;
    for (const auto& b : blocks) {
      if (b.size) std::memcpy(image->data() + at, b.data, b.size);
      at += b.size;
    }
    return image;
  }

  void release() {
    std::multimap<size_t, std::unique_ptr<buffer>> gone;
    std::lock_guard lock(mutex_);
    gone.swap(free_);
    kept_bytes_ = 0;
  }

 private:
  // An empty buffer that holds `size` bytes without moving, and not much more: a kept buffer of a
  // large image handed out for a small one would hold its memory for nothing.
  std::unique_ptr<buffer> take(size_t size) {
    {
      std::lock_guard lock(mutex_);
      const auto b = free_.lower_bound(size);
      if (b != free_.end() && b->first - size <= size / 4) {
        std::unique_ptr<buffer> out = std::move(b->second);
        kept_bytes_ -= b->first;
        free_.erase(b);
        out->clear();
        return out;
      }
    }
    auto out = std::make_unique<buffer>();
    out->reserve(size);
    return out;
  }

  void give_back(buffer* b) {
    std::unique_ptr<buffer> owned(b);
    const size_t capacity = b->capacity();
    std::lock_guard lock(mutex_);
    if (kept_bytes_ + capacity > most_kept) return;
    kept_bytes_ += capacity;
    free_.emplace(capacity, std::move(owned));
  }

  static constexpr size_t smallest_kept = 64u << 10;
  static constexpr size_t most_kept = 320u << 20;
  std::mutex mutex_;
  std::multimap<size_t, std::unique_ptr<buffer>> free_;  // by capacity
  size_t kept_bytes_ = 0;
};

buffer_pool buffers;  // outlives the writer, whose images return here

// How long the writer rests before the kept buffers go.
constexpr auto rest_before_release = std::chrono::seconds(1);

// A batch of fewer jobs than this, and fewer bytes, goes on the writer's thread alone.
constexpr size_t side_smallest = 16;
constexpr size_t side_bytes = 2u << 20;

// A thread that runs one piece of work at a time beside the writer's.
class side_thread {
 public:
  ~side_thread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    work_ = std::move(work);
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !work_; });
  }

 private:
  void loop() {
    on_writer_thread = true;
    file_steps_quiet();
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || work_; });
      if (!work_) return;
      lock.unlock();
      work_();
      lock.lock();
      work_ = nullptr;
      changed_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> work_;
  bool stopping_ = false;
  std::thread thread_;
};

// Two threads share the work: the writer writes each run's appends and temporaries, the
// committer flushes the filesystem and renames the temporaries of the run before. The disk takes
// one run's flush while the next run is being written.
class background_writer {
 public:
  ~background_writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      held_for_test_ = false;  // what is handed over is written before the program ends
    }
    work_.notify_all();
    commit_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (committer_.joinable()) committer_.join();
  }

  void hand_over(const std::string& path, const std::vector<const_file_block>& blocks, bool append) {
    size_t size = 0;
    for (const auto& b : blocks) size += b.size;
    // The copy is made outside the lock: the writer goes on meanwhile.
    write_job job;
    job.path = path;
    job.target = absolute_path(path);
    job.append = append;
    job.bytes = buffers.image_of(blocks, size);
    std::unique_lock lock(mutex_);
    for (bool asked = false; queued_bytes_ > 0 && queued_bytes_ + size > queue_limit;) {
      if (stalled()) {
        // The queue is full of writes held behind a failure: only the player can free it. Nobody
        // to ask (or asked already): held beyond the bound rather than lost.
        if (!prompt_ || prompting_ || asked) break;
        ask_locked(lock);
        asked = true;
        continue;
      }
      wake_for_wait_locked();
      done_.wait(lock, [&] { return queued_bytes_ == 0 || queued_bytes_ + size <= queue_limit || stalled(); });
    }
    wait_over_locked();
    queued_bytes_ += size;
    pending_file& p = pending_[path];
    ++p.jobs;
    p.image = append ? nullptr : job.bytes;
    queue_.push_back(std::move(job));
    if (!writer_.joinable()) {
      writer_ = std::thread([this] { write_loop(); });
      committer_ = std::thread([this] { commit_loop(); });
    }
    if (asleep_) wake_locked();  // napping, it finds the job by itself
  }

  bool wait_for(const std::string& path, std::string* error) {
    if (on_writer_thread) return true;  // binfile on the writer's own threads
    std::unique_lock lock(mutex_);
    for (bool asked = false; pending_.count(path); asked = true) {
      wake_for_wait_locked();
      done_.wait(lock, [&] { return pending_.count(path) == 0 || stalled(); });
      // The file is held behind a failure: the player is asked (make room, or give up) and the
      // read goes on with what is then on the disk, as it would have with room throughout.
      if (!pending_.count(path) || !prompt_ || prompting_ || asked) break;
      ask_locked(lock);
    }
    wait_over_locked();
    if (!pending_.count(path)) return true;
    if (error) *error = path + ": not written (" + failure_->reason + ")";
    return false;
  }

  std::shared_ptr<const file_image> pending_image(const std::string& path) {
    if (on_writer_thread) return nullptr;
    std::lock_guard lock(mutex_);
    const auto p = pending_.find(path);
    return p == pending_.end() || failure_ ? nullptr : p->second.image;
  }

  bool wait_for_all() {
    if (on_writer_thread) return true;
    std::unique_lock lock(mutex_);
    settled_locked(lock);
    wait_over_locked();
    return !failure_;
  }

  std::optional<write_failure> failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

  std::vector<std::string> held_files() {
    std::unique_lock lock(mutex_);
    settled_locked(lock);
    wait_over_locked();
    return failure_ ? held_paths() : std::vector<std::string>{};
  }

  bool retry() {
    std::unique_lock lock(mutex_);
    settled_locked(lock);
    if (!failure_) return true;
    // The held writes go before everything handed over since, in the order they were given.
    while (!held_.empty()) {
      queue_.push_front(std::move(held_.back()));
      held_.pop_back();
    }
    failure_.reset();
    wake_for_wait_locked();
    settled_locked(lock);
    wait_over_locked();
    return !failure_;
  }

  std::vector<std::string> give_up() {
    std::unique_lock lock(mutex_);
    settled_locked(lock);
    wait_over_locked();
    if (!failure_) return {};
    std::vector<std::string> lost = held_paths();
    for (auto* jobs : {&held_, &queue_})
      for (const write_job& job : *jobs) {
        queued_bytes_ -= job.bytes->size();
        const auto p = pending_.find(job.path);
        if (--p->second.jobs == 0) pending_.erase(p);
      }
    held_.clear();
    queue_.clear();
    failure_.reset();
    done_.notify_all();
    return lost;
  }

  uint64_t failures_met() {
    std::lock_guard lock(mutex_);
    return failures_;
  }

  void set_prompt(void (*prompt)()) {
    std::lock_guard lock(mutex_);
    prompt_ = prompt;
  }

  void hold_until_wait() {
    std::lock_guard lock(mutex_);
    held_for_test_ = true;
  }

  bool hold_between_waits(bool on) {
    std::lock_guard lock(mutex_);
    const bool was = hold_between_waits_;
    hold_between_waits_ = on;
    held_for_test_ = on;
    return was;
  }

 private:
  void wake_locked() {
    hurry_ = true;
    work_.notify_one();
  }
  // Someone waits for the writer: it goes at once, held for a test or not.
  void wake_for_wait_locked() {
    held_for_test_ = false;
    wake_locked();
  }

  // A wait has ended: held again when the writer is to write only what waits ask for.
  void wait_over_locked() {
    if (hold_between_waits_ && !stopping_) held_for_test_ = true;
  }

  // A failure stands and nothing is on its way to the disk: every write not done waits for the
  // player (retry or give up).
  bool stalled() const { return failure_ && !committing_ && !writing_; }

  // Waits until every write handed over is done, or the writer has stalled on a failure.
  void settled_locked(std::unique_lock<std::mutex>& lock) {
    if (pending_.empty() || stalled()) return;
    wake_for_wait_locked();
    done_.wait(lock, [&] { return pending_.empty() || stalled(); });
  }

  // Asks the player about the failure through the prompt, once at a time.
  void ask_locked(std::unique_lock<std::mutex>& lock) {
    prompting_ = true;
    lock.unlock();
    prompt_();
    lock.lock();
    prompting_ = false;
  }

  // The files of the writes not done behind the failure, in their order (the failed one first),
  // each once.
  std::vector<std::string> held_paths() const {
    std::vector<std::string> paths;
    std::unordered_set<std::string> seen;
    if (failure_) paths.push_back(failure_->path), seen.insert(failure_->path);
    for (const auto* jobs : {&held_, &queue_})
      for (const write_job& job : *jobs)
        if (seen.insert(job.path).second) paths.push_back(job.path);
    return paths;
  }

  // The writer takes no job while a failure stands or is on its way to being told: what follows
  // it waits, in order, for the player.
  bool holding(const write_run& open) const { return failure_ || failure_unsettled_ || open.failed; }

  // The jobs near the front of the queue that can join the open run. A job that writes a file
  // replaced in the open run or the run being committed waits until that replacement is in
  // place, and every later job of its file waits with it (appends to the same file, or a
  // replacement after them, go in order as they are); the other files' jobs go past it. A race
  // rewrites its comparison file with each record taken, and the year's other files do not queue
  // behind that file's commits. Empty when every job looked at must wait for a commit.
  std::vector<job_done> take(const write_run& open) {
    std::vector<job_done> taken;
    taken.reserve(take_jobs);  // never moved: `files` looks into its strings
    std::unordered_set<std::string_view> files;
    std::vector<write_job> held;  // in their order (a file's later jobs are held with it)
    size_t bytes = 0;
    for (size_t looked = 0; !queue_.empty() && taken.size() < take_jobs && bytes < take_bytes && looked < look_jobs;
         ++looked) {
      write_job& next = queue_.front();
      const auto in = [&](const auto& set) { return !set.empty() && set.count(next.target); };
      if (in(committing_files_) || in(open.files) || in(files)) {
        held.push_back(std::move(next));
      } else {
        bytes += next.bytes->size();
        taken.push_back({std::move(next), outcome::written, {}, 0});
        if (!taken.back().job.append) files.insert(taken.back().job.target);
      }
      queue_.pop_front();
    }
    for (auto j = held.rbegin(); j != held.rend(); ++j) queue_.push_front(std::move(*j));
    return taken;
  }

  // Writes one job: an append at once, a replacement to its temporary. False when it failed.
  static bool write_one(job_done& d) {
    const write_job& job = d.job;
    std::string error;
    const std::vector<const_file_block> blocks{{job.bytes->data(), job.bytes->size()}};
    file_trouble_take();  // from here
    const bool ok = job.append ? append_file_blocks(job.target, blocks, &error)
                               : replacement_write(job.target, blocks, &error);
    if (!ok) mark_failed(d, reason(error));
    return ok;
  }

  // Writes jobs[i] for each i of `which`, in order; after a failure the later ones are held.
  static void write_in_order(std::vector<job_done>& jobs, const std::vector<size_t>& which, bool stop) {
    for (size_t i : which) {
      if (stop)
        jobs[i].result = outcome::held;
      else if (!write_one(jobs[i]))
        stop = true;
    }
  }

  // Writes the jobs into the open run. Half of the files' jobs go on the side thread (all of a
  // file's jobs on one thread, so that they keep their order): a turn appends to some fifty
  // thousand files and the kernel's open, write and close of one file do not wait for another's,
  // and two large images are handed to the system at once. Files are shared out by their names,
  // or by their bytes when large images are among them. On each thread, after a failure the later
  // jobs are held.
  void write_jobs(std::vector<job_done>& jobs, write_run& run) {
    std::vector<size_t> here, beside;
    size_t total = 0;
    bool large = false;
    for (const job_done& d : jobs) total += d.job.bytes->size(), large |= d.job.bytes->size() >= file_start_size;
    const bool shared = jobs.size() >= side_smallest || total >= side_bytes;
    std::unordered_map<std::string_view, bool> side_of;  // by target, when shared out by bytes
    size_t here_bytes = 0, beside_bytes = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
      const size_t size = jobs[i].job.bytes->size() + 1;  // an empty file is work too
      bool on_side = false;
      if (shared && !large)
        on_side = std::hash<std::string>{}(jobs[i].job.target) % 2;
      else if (shared)
        on_side = side_of.try_emplace(jobs[i].job.target, beside_bytes < here_bytes).first->second;
      (on_side ? beside_bytes : here_bytes) += size;
      (on_side ? beside : here).push_back(i);
    }
    if (!beside.empty()) side_.post([&] { write_in_order(jobs, beside, false); });
    write_in_order(jobs, here, false);
    if (!beside.empty()) side_.wait();
    for (job_done& d : jobs) {
      const write_job& job = d.job;
      if (d.result == outcome::written && !job.append)
        run.replaced.push_back(job.target), run.replaced_jobs.push_back(run.jobs.size());
      if (d.result == outcome::failed) run.failed = true;
      run.bytes += job.bytes->size();
      if (!job.append) run.files.insert(job.target);
      run.jobs.push_back(std::move(d));
    }
  }

  // The open run goes to the committer as soon as it is free: the disk always has the latest
  // files to take, and a run holds whatever was written during the flush before it.
  void write_loop() {
    on_writer_thread = true;
    file_steps_quiet();
    std::unique_lock lock(mutex_);
    write_run open;
    const auto has_work = [&] { return !queue_.empty() && !holding(open) && !held_for_test_; };
    for (;;) {
      if (!open.jobs.empty() && !committing_) {
        if (open.failed) failure_unsettled_ = true;
        committing_ = std::make_unique<write_run>(std::move(open));
        committing_files_ = std::move(committing_->files);
        open = write_run{};
        commit_.notify_one();
      }
      if (!has_work()) {
        writing_ = !open.jobs.empty();
        if (!open.jobs.empty()) {  // nothing to add: it goes when the commit before it ends
          asleep_ = true;
          work_.wait(lock, [&] { return !committing_ || has_work(); });
          asleep_ = false;
          continue;
        }
        if (failure_) done_.notify_all();  // a wait ends on a stalled writer
        if (stopping_) break;
        hurry_ = false;
        work_.wait_for(lock, nap, [&] { return stopping_ || hurry_; });
        if (!has_work() && !stopping_) {
          asleep_ = true;
          if (!work_.wait_for(lock, rest_before_release, [&] { return stopping_ || has_work(); })) {
            lock.unlock();
            buffers.release();
            lock.lock();
            work_.wait(lock, [&] { return stopping_ || has_work(); });
          }
          asleep_ = false;
        }
        continue;
      }
      if (unflushed_bytes_ >= unflushed_limit && committing_) {  // far enough ahead of the disk
        work_.wait(lock, [&] { return !committing_; });
        continue;
      }
      std::vector<job_done> jobs = take(open);
      if (jobs.empty()) {  // every job looked at waits for a commit
        work_.wait(lock, [&] { return !committing_; });
        continue;
      }
      size_t bytes = 0;
      for (const auto& d : jobs) bytes += d.job.bytes->size();
      writing_ = true;
      lock.unlock();
      write_jobs(jobs, open);
      lock.lock();
      queued_bytes_ -= bytes;
      unflushed_bytes_ += bytes;
      done_.notify_all();  // room in the queue
    }
    committer_stop_ = true;
    commit_.notify_one();
  }

  void commit_loop() {
    on_writer_thread = true;
    file_steps_quiet();
    std::unique_lock lock(mutex_);
    for (;;) {
      commit_.wait(lock, [&] { return committer_stop_ || committing_; });
      if (!committing_) return;
      write_run& run = *committing_;
      lock.unlock();
      std::string error;
      const size_t done = replacements_finish(run.replaced, &error);
      std::string unflushed_names = done > 0 ? run.replaced.front() : std::string();
      for (size_t k = done; k < run.replaced.size(); ++k) {
        job_done& d = run.jobs[run.replaced_jobs[k]];
        mark_failed(d, reason(error));
      }
      lock.lock();
      if (!run.replaced.empty()) names_unflushed_ = unflushed_names;  // its flush took the earlier ones
      // The last run before the writer rests (or stops on a failure): the new names reach the disk
      // before anyone is told that they are written (a later run's flush takes them otherwise).
      const bool resting = queue_.empty() || failure_ || run.failed || done < run.replaced.size();
      if (resting && !writing_ && !names_unflushed_.empty()) {
        const std::string on = std::move(names_unflushed_);
        names_unflushed_.clear();
        lock.unlock();
        file_names_flush(on);
        lock.lock();
      }
      settle(run);
      if (run.failed) failure_unsettled_ = false;
      std::unique_ptr<write_run> finished = std::move(committing_);
      committing_files_.clear();
      done_.notify_all();
      work_.notify_all();
      lock.unlock();
      finished.reset();  // its images and names go without holding up the game's hand-overs
      lock.lock();
    }
  }

  // The run's jobs are done: the waits and the failure learn of it. A job that failed, and every
  // one held behind it, waits in `held_`, in order, for the player to make room (or give up). The
  // failure told of is the run's earliest (both threads write side by side: when the disk fills
  // up, the other thread's files fail after the one it filled up with).
  void settle(write_run& run) {
    unflushed_bytes_ -= run.bytes;
    const job_done* first = nullptr;
    for (job_done& d : run.jobs) {
      if (d.result == outcome::written) {
        const auto p = pending_.find(d.job.path);
        if (--p->second.jobs == 0) pending_.erase(p);
        continue;
      }
      if (d.result == outcome::failed && (!first || d.failed_at < first->failed_at)) first = &d;
    }
    if (first && !failure_) {
      failure_ = write_failure{first->job.path, first->reason};
      ++failures_;
      std::fprintf(stderr, "PEBBLEyardDASH2: %s was not written: %s\n", first->job.path.c_str(),
                   failure_->reason.c_str());
    }
    for (job_done& d : run.jobs) {
      if (d.result == outcome::written) continue;
      queued_bytes_ += d.job.bytes->size();  // handed over and not yet written, again
      held_.push_back(std::move(d.job));
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;    // a job was handed over, a commit ended, or the writer is to stop
  std::condition_variable commit_;  // a run is ready for its commit
  std::condition_variable done_;    // jobs were finished
  std::deque<write_job> queue_;
  size_t queued_bytes_ = 0;     // handed over and not yet written
  size_t unflushed_bytes_ = 0;  // written and not yet flushed
  std::unordered_map<std::string, pending_file> pending_;  // jobs not yet done, by path
  std::optional<write_failure> failure_;  // the first failure the player has not yet dealt with
  std::deque<write_job> held_;            // the jobs that failed or were held behind it, in order
  void (*prompt_)() = nullptr;            // asks the player when the game cannot go on without a held write
  bool prompting_ = false;                // the prompt is up
  uint64_t failures_ = 0;                 // failures met so far
  std::unique_ptr<write_run> committing_;             // the run handed to the committer
  std::unordered_set<std::string> committing_files_;  // the targets it replaces
  std::string names_unflushed_;  // a file renamed since the last flush (on the filesystem to flush)
  bool writing_ = false;            // the writer has written jobs, or is writing them, not yet committed
  bool failure_unsettled_ = false;  // a run with a failure went to the committer
  bool stopping_ = false;
  bool committer_stop_ = false;
  bool asleep_ = false;  // the writer waits and is to be woken when a job comes
  bool hurry_ = false;   // someone waits: no nap
  bool held_for_test_ = false;  // writer_hold_until_wait: no job is taken until a wait
  bool hold_between_waits_ = false;  // writer_hold_between_waits: held again after every wait
  std::thread writer_, committer_;
  side_thread side_;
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
std::shared_ptr<const file_image> pending_file_image(const std::string& path) {
  return writer.pending_image(path);
}
std::optional<write_failure> writer_failure() { return writer.failure(); }
std::vector<std::string> writer_held_files() { return writer.held_files(); }
bool writer_retry() { return writer.retry(); }
std::vector<std::string> writer_give_up() { return writer.give_up(); }
void writer_set_failure_prompt(void (*prompt)()) { writer.set_prompt(prompt); }
uint64_t writer_failures_met() { return writer.failures_met(); }
void writer_hold_until_wait() { writer.hold_until_wait(); }
bool writer_hold_between_waits(bool on) { return writer.hold_between_waits(on); }

#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "support/bounded_wait.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// The file as the game reads it: after its pending writes.
std::string contents(const std::string& path) {
  return within_bound("a read of " + path, [&] {
    auto bytes = read_whole_file(path, 1 << 30);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(unreadable)");
  });
}

// The writer's waits, each bounded: a writer that never finishes fails the test, naming the wait.
bool all_written() { return within_bound("wait_for_all_files()", [] { return wait_for_all_files(); }); }
bool retried() { return within_bound("writer_retry()", [] { return writer_retry(); }); }
std::vector<std::string> held_files() {
  return within_bound("writer_held_files()", [] { return writer_held_files(); });
}
bool file_written(const std::string& path, std::string* error = nullptr) {
  return within_bound("wait_for_file(" + path + ")", [&] { return wait_for_file(path, error); });
}

// The file as it is on the disk now, pending writes or not.
std::string on_disk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
}

struct fault_cleared {
  ~fault_cleared() { file_write_fault_after(-1); }
};

}  // namespace

// The images are copies taken when handed over; the files are written in the order given and a
// read of a file still pending sees its new contents.
TEST(FileWriter, WritesInOrderAndReadsWaitForPendingFiles) {
  scoped_work_dir dir({"d"});
  std::string image(3u << 20, 'a');  // larger than one piece of a write
  write_file_later("d/big.dat", image.data(), image.size());
  image.assign(image.size(), 'b');  // the caller's buffer is free again at once
  write_file_later("d/big.dat", image.data(), image.size());
  std::vector<std::string> entries;
  for (int i = 0; i < 200; ++i) {
    entries.push_back(std::to_string(i) + ";");
    append_file_later("d/log.dat", {{entries.back().data(), entries.back().size()}, {"|", 1}});
  }
  write_file_later("d/new.dat", nullptr, 0);

  EXPECT_EQ(contents("d/big.dat"), image);  // the later of the two
  std::string expected;
  for (const auto& e : entries) expected += e + "|";
  EXPECT_EQ(contents("d/log.dat"), expected);
  EXPECT_TRUE(file_exists("d/new.dat"));
  EXPECT_TRUE(all_written());
  EXPECT_FALSE(writer_failure());
  for (const auto& e : fs::directory_iterator("d")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A disk that fills up while the writer works: the first failure is kept with its file and the
// system's reason, no file is emptied or cut short, and every write after it is held, in order
// (reads of the files concerned fail meanwhile), until the player has made room: then they all go,
// the failed one first, and the files end as with room throughout.
TEST(FileWriter, AFullDiskHoldsTheLaterWritesUntilTheyAreTriedAgain) {
  scoped_work_dir dir({"d"});
  fault_cleared cleanup;
  ASSERT_TRUE(replace_file("d/old.dat", "old contents", 12));
  ASSERT_TRUE(append_file("d/log.dat", "entry 1;", 8));

  // Two writes go through, the third (the append) gets half of its bytes onto the disk before
  // the disk is full.
  file_write_fault_after(2);
  write_file_later("d/a.dat", "A", 1);
  write_file_later("d/b.dat", "B", 1);
  append_file_later("d/log.dat", "entry 2;", 8);
  write_file_later("d/old.dat", "new contents", 12);
  write_file_later("d/c.dat", "C", 1);
  EXPECT_FALSE(all_written());

  auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->path, "d/log.dat");
  EXPECT_EQ(failure->reason, "No space left on device");
  EXPECT_EQ(contents("d/a.dat"), "A");
  std::string error;
  EXPECT_FALSE(file_written("d/log.dat", &error));
  EXPECT_EQ(error, "d/log.dat: not written (No space left on device)");
  char held[12];
  // Its write is held: the read fails at once.
  EXPECT_FALSE(within_bound("a read of d/old.dat", [&] { return read_file_exact("d/old.dat", held, 12); }));
  EXPECT_TRUE(file_written("d/a.dat"));

  // Still full: a write handed over now waits behind the others, and trying again fails again
  // on the same file without losing any of them.
  write_file_later("d/d.dat", "D", 1);
  append_file_later("d/log.dat", "entry 3;", 8);
  const std::vector<std::string> waiting{"d/log.dat", "d/old.dat", "d/c.dat", "d/d.dat"};
  EXPECT_EQ(held_files(), waiting);
  EXPECT_FALSE(retried());
  ASSERT_TRUE(writer_failure());
  EXPECT_EQ(writer_failure()->path, "d/log.dat");
  EXPECT_EQ(held_files(), waiting);
  EXPECT_EQ(on_disk("d/log.dat"), "entry 1;");  // the old length
  EXPECT_EQ(on_disk("d/old.dat"), "old contents");
  EXPECT_FALSE(fs::exists("d/c.dat"));
  for (const auto& e : fs::directory_iterator("d")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

  // Room again: everything lands, each file's writes in their order.
  file_write_fault_after(-1);
  EXPECT_TRUE(retried());
  EXPECT_FALSE(writer_failure());
  EXPECT_TRUE(held_files().empty());
  EXPECT_EQ(contents("d/log.dat"), "entry 1;entry 2;entry 3;");
  EXPECT_EQ(contents("d/old.dat"), "new contents");
  EXPECT_EQ(contents("d/c.dat"), "C");
  EXPECT_EQ(contents("d/d.dat"), "D");
}

// A player who gives up drops the held writes, and only those: the files not written are
// named, each once, the old files stay whole, and the writes handed over afterwards go ahead.
TEST(FileWriter, GivingUpDropsOnlyTheHeldWritesAndNamesTheirFiles) {
  scoped_work_dir dir({"d"});
  fault_cleared cleanup;
  ASSERT_TRUE(replace_file("d/old.dat", "old", 3));
  file_write_fault_after(1);
  write_file_later("d/a.dat", "A", 1);
  write_file_later("d/old.dat", "new", 3);
  append_file_later("d/log.dat", "1;", 2);
  append_file_later("d/log.dat", "2;", 2);
  EXPECT_FALSE(all_written());
  const std::vector<std::string> lost{"d/old.dat", "d/log.dat"};
  EXPECT_EQ(writer_give_up(), lost);
  EXPECT_FALSE(writer_failure());
  EXPECT_TRUE(writer_give_up().empty());  // nothing stands any more
  file_write_fault_after(-1);
  EXPECT_EQ(contents("d/a.dat"), "A");
  EXPECT_EQ(contents("d/old.dat"), "old");
  EXPECT_FALSE(fs::exists("d/log.dat"));
  append_file_later("d/log.dat", "3;", 2);
  EXPECT_TRUE(all_written());
  EXPECT_EQ(contents("d/log.dat"), "3;");
}

namespace {
int prompts = 0;
void prompt_retry() {
  ++prompts;
  file_write_fault_after(-1);  // the player made room
  writer_retry();
}
}  // namespace

// A read the game cannot go on without, of a file whose write is held behind a failure, asks the
// player through the prompt at once; once room is made it reads the new bytes. Without a prompt
// it fails instead of waiting.
TEST(FileWriter, AReadOfAHeldFileAsksThePlayerFirst) {
  scoped_work_dir dir;
  fault_cleared cleanup;
  ASSERT_TRUE(replace_file("a.dat", "old", 3));
  file_write_fault_after(0);
  write_file_later("a.dat", "new", 3);
  EXPECT_FALSE(all_written());
  char bytes[3];
  const auto read_a = [&] { return within_bound("a read of a.dat", [&] { return read_file_exact("a.dat", bytes, 3); }); };
  EXPECT_FALSE(read_a());
  prompts = 0;
  writer_set_failure_prompt(prompt_retry);
  const bool read = read_a();
  writer_set_failure_prompt(nullptr);
  EXPECT_EQ(prompts, 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(bytes, 3), "new");
  EXPECT_FALSE(writer_failure());
}

// Writes held behind a failure count against the queue's bound: a hand-over that finds it full
// does not wait for ever, nor drop anything, but asks the player through the prompt; after the
// retry every image is on the disk. Five images of 60 MB: the first fails and stands held, the
// next three join it (240 MB), and the fifth would take the queue past its 256 MB.
TEST(FileWriter, AQueueFullBehindAFailureAsksThePlayer) {
  scoped_work_dir dir;
  fault_cleared cleanup;
  constexpr int images = 5;
  const size_t size = 60u << 20;
  const auto hand_over = [&](int i) {
    const std::string image(size, static_cast<char>('a' + i));
    write_file_later("big" + std::to_string(i) + ".dat", image.data(), image.size());
  };
  file_write_fault_after(0);
  hand_over(0);
  EXPECT_FALSE(all_written());
  prompts = 0;
  writer_set_failure_prompt(prompt_retry);
  within_bound("the hand-over of four more 60 MB images", [&] {
    for (int i = 1; i < images; ++i) hand_over(i);
  });
  writer_set_failure_prompt(nullptr);
  EXPECT_EQ(prompts, 1);
  EXPECT_TRUE(all_written());
  for (int i = 0; i < images; ++i) {
    const std::string path = "big" + std::to_string(i) + ".dat";
    EXPECT_EQ(file_size(path), size) << path;
    char c = 0;
    const file_reader r(path);
    ASSERT_TRUE(r.read_at(size - 1, &c, 1));
    EXPECT_EQ(c, 'a' + i);
  }
}

// A replacement that fails part-way leaves neither a half-written file nor, for a new file, an
// empty one; the temporary is gone.
TEST(FileWriter, AFailedReplacementLeavesNoPartOfTheNewFile) {
  scoped_work_dir dir({"d"});
  fault_cleared cleanup;
  ASSERT_TRUE(replace_file("d/old.dat", "old", 3));
  const std::string image(1000, 'n');
  for (const char* path : {"d/old.dat", "d/new.dat"}) {
    file_write_fault_after(0);  // the first write gets half of its bytes on the disk
    write_file_later(path, image.data(), image.size());
    EXPECT_FALSE(all_written()) << path;
    ASSERT_TRUE(writer_failure());
    EXPECT_EQ(writer_failure()->path, path);
    writer_give_up();
    file_write_fault_after(-1);
  }
  EXPECT_EQ(contents("d/old.dat"), "old");
  EXPECT_FALSE(fs::exists("d/new.dat"));
  EXPECT_FALSE(fs::exists(replacement_temp_name("d/old.dat")));
  EXPECT_FALSE(fs::exists(replacement_temp_name("d/new.dat")));
}

// While the writer is busy (here held for the test), a file handed over is read from the bytes
// handed over, whole or at offsets, without waiting for the disk; the newest image counts, and an
// append on top of it means waiting after all. Once the writer goes, everything lands in order.
TEST(FileWriter, APendingFileIsReadFromItsImageWhileTheWriterIsBusy) {
  scoped_work_dir dir;
  writer_hold_until_wait();
  write_file_later("a.dat", "first", 5);
  write_file_later("a.dat", "second", 6);
  write_file_later("b.dat", "bb", 2);
  append_file_later("b.dat", "++", 2);

  const auto image = pending_file_image("a.dat");
  ASSERT_TRUE(image);
  EXPECT_EQ(std::string(image->begin(), image->end()), "second");
  EXPECT_FALSE(pending_file_image("b.dat"));  // an append is pending on top of its image
  EXPECT_FALSE(pending_file_image("c.dat"));  // nothing pending
  // These reads take no wait: one would let the writer go, and a.dat would be on the disk.
  char whole[6];
  ASSERT_TRUE(read_file_exact("a.dat", whole, sizeof whole));
  EXPECT_EQ(std::string(whole, 6), "second");
  char wrong[5];
  EXPECT_FALSE(read_file_exact("a.dat", wrong, sizeof wrong));  // the size is checked as on the disk
  const file_reader part("a.dat");
  ASSERT_TRUE(part.is_open());
  char two[2];
  ASSERT_TRUE(part.read_at(3, two, 2));
  EXPECT_EQ(std::string(two, 2), "on");
  EXPECT_FALSE(part.read_at(5, two, 2));  // past the end
  EXPECT_FALSE(fs::exists("a.dat"));      // nothing on the disk yet

  ASSERT_TRUE(all_written());
  EXPECT_EQ(contents("a.dat"), "second");
  EXPECT_EQ(contents("b.dat"), "bb++");
  EXPECT_FALSE(pending_file_image("a.dat"));
}

// Held between waits (the slow writer of tools/slow_writer_tests.sh), the writer writes nothing
// until a wait asks for it, and a wait gets what it asks for. (That it is held again after the
// wait cannot be seen without a timer: the writer would only get to the next file a nap later.)
TEST(FileWriter, HeldBetweenWaitsItWritesNothingUntilAWait) {
  scoped_work_dir dir;
  struct restored {
    bool was = writer_hold_between_waits(true);
    ~restored() { writer_hold_between_waits(was); }
  } hold;
  write_file_later("a.dat", "a", 1);
  append_file_later("a.dat", "+", 1);
  EXPECT_EQ(on_disk("a.dat"), "(none)");
  ASSERT_TRUE(file_written("a.dat"));
  EXPECT_EQ(on_disk("a.dat"), "a+");
  write_file_later("b.dat", "b", 1);
  ASSERT_TRUE(all_written());
  EXPECT_EQ(on_disk("b.dat"), "b");
}

// Large images start on their way to the disk as they are written; a size that is not a whole
// number of pages, a file replaced again at once and a full disk part-way through one all come out
// as with small files.
TEST(FileWriter, LargeImagesLandWholeOrNotAtAll) {
  scoped_work_dir dir;
  fault_cleared cleared;
  std::vector<uint8_t> big((3u << 20) + 123);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + i / 4096);
  write_file_later("big.dat", big.data(), big.size());
  big[5] ^= 1;
  write_file_later("big.dat", big.data(), big.size());
  append_file_later("big.dat", "tail", 4);
  ASSERT_TRUE(all_written());
  auto back = read_whole_file("big.dat", 1 << 30);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), big.size() + 4);
  EXPECT_TRUE(std::equal(big.begin(), big.end(), back->begin()));
  EXPECT_EQ(std::string(back->end() - 4, back->end()), "tail");

  file_write_fault_after(0, "big.dat");  // the disk fills up half-way through its first piece
  std::vector<uint8_t> other(big.size(), 0x5a);
  write_file_later("big.dat", other.data(), other.size());
  EXPECT_FALSE(all_written());
  const auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->path, "big.dat");
  EXPECT_EQ(failure->reason, "No space left on device");
  writer_give_up();
  file_write_fault_after(-1);
  EXPECT_EQ(file_size("big.dat"), big.size() + 4);
  EXPECT_FALSE(fs::exists(replacement_temp_name("big.dat")));
}

// Each file replaced, appended to, replaced and appended to again, the files' jobs interleaved
// and handed over while the writer was held up: a job that must wait for its file's replacement
// to be in place holds back the later jobs of that file only, and every file ends as its last
// replacement with the append after it, the small files and the large ones alike.
TEST(FileWriter, EachFilesJobsKeepTheirOrderWhileOtherFilesGoPast) {
  scoped_work_dir dir;
  writer_hold_until_wait();
  constexpr int files = 24;
  auto name = [](int f) { return "f" + std::to_string(f) + ".dat"; };
  auto first = [](int f) { return std::string(f % 4 == 0 ? (2u << 20) + f : 10u + f, static_cast<char>('A' + f)); };
  auto second = [](int f) { return std::string(f % 3 == 0 ? (3u << 20) + f : 5u + f, static_cast<char>('a' + f)); };
  for (const char* step : {"replace", "append a", "replace again", "append b"})
    for (int f = 0; f < files; ++f) {
      const std::string what = step;
      const std::string image = what == "replace" ? first(f) : what == "replace again" ? second(f) : "";
      if (image.empty())
        append_file_later(name(f), &what.back(), 1);
      else
        write_file_later(name(f), image.data(), image.size());
    }
  ASSERT_TRUE(all_written());
  for (int f = 0; f < files; ++f) {
    const std::string c = contents(name(f));
    EXPECT_TRUE(c == second(f) + "b") << name(f) << ": " << c.size() << " bytes, ending " << c.substr(c.size() - std::min<size_t>(c.size(), 3));
  }
}

// Appends to many files, taken together while the writer was held up, go on two threads: each
// file still gets its appends in order, a disk that fills up part-way leaves no file with a
// later append and not the earlier one, and tried again each file gets the rest in order.
TEST(FileWriter, ManyAppendsKeepEachFilesOrder) {
  scoped_work_dir dir;
  fault_cleared cleared;
  constexpr int files = 64;
  auto name = [](int f) { return "n" + std::to_string(f) + ".dat"; };
  for (int round = 0; round < 2; ++round) {
    writer_hold_until_wait();  // the appends below go in one batch
    if (round == 1) file_write_fault_after(files);  // the disk fills up half-way through
    for (int f = 0; f < files; ++f) append_file_later(name(f), "a", 1);
    for (int f = 0; f < files; ++f) append_file_later(name(f), "b", 1);
    EXPECT_EQ(all_written(), round == 0);
  }
  const auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "No space left on device");
  int whole = 0;
  for (int f = 0; f < files; ++f) {
    const std::string c = on_disk(name(f));
    EXPECT_TRUE(c == "ab" || c == "aba" || c == "abab") << name(f) << ": " << c;
    whole += c == "abab";
  }
  EXPECT_LT(whole, files);  // the failure cut the second round short
  // Room again: each file gets what it missed, in order.
  file_write_fault_after(-1);
  EXPECT_TRUE(retried());
  for (int f = 0; f < files; ++f) EXPECT_EQ(contents(name(f)), "abab") << name(f);
}

// A turn's worth of writes of every kind over many files (appends, small and large replacements,
// interleaved), taken together by the writer on both of its threads, with the disk filling up
// after a given number of writes, and again after as many on the first tries once the player has
// made room; or with a folder where a replaced file should go, so that the replacement fails as
// it is put in place while the writer goes on with the next ones. At every stop nothing is in
// flight, lost or doubled: each file is as after the first so many of its writes, in their order;
// the files named as held are exactly those with a write not done, each once, the failed one
// first; and in the end every file is as after all of its writes, each append there once.
TEST(FileWriter, EveryWriteLandsOnceInItsFilesOrderThroughFailuresAndRetries) {
  // 40 files get 8 writes each, appends and replacements interleaved; one more is replaced, then
  // appended to; then 200 files are replaced once each, more than the writer takes at once, so
  // that it writes the last of them while the first are put in place. 528 writes in all.
  constexpr int mixed = 40, rounds = 8, in_the_way = mixed, files = mixed + 1 + 200;
  const auto name = [](int f) { return "w" + std::to_string(f) + ".dat"; };
  struct one_write {
    int file;
    bool append;
    std::string bytes;
  };
  std::vector<one_write> writes;
  // Each file as it is after each of its writes: [0] before any (no file), [k] after its k-th.
  // Every write leaves a token of its own at the end, so no two of them are alike.
  std::vector<std::vector<std::string>> states(files, {"(none)"});
  const auto add = [&](int f, int r, bool append, size_t pad) {
    char token[16];
    std::snprintf(token, sizeof token, "[f%03dr%d]", f, r);
    const std::string before = states[f].back() == "(none)" ? "" : states[f].back();
    writes.push_back({f, append, append ? std::string(token) : std::string(pad, static_cast<char>('a' + r)) + token});
    states[f].push_back(append ? before + token : writes.back().bytes);
  };
  for (int r = 0; r < rounds; ++r) {
    for (int f = 0; f < mixed; ++f) {
      const int kind = (f * 7 + r * 3) % 4;  // 0, 1: an append; 2: a replacement; 3: a large one on two files
      add(f, r, kind < 2, kind == 3 && f % 20 == 0 ? file_start_size + 1000 * r : 10 * r);
    }
    add(in_the_way, r, r > 0, 5);
  }
  for (int f = in_the_way + 1; f < files; ++f) add(f, 0, false, 100);
  const long total = static_cast<long>(writes.size());

  for (const long room : {0L, 1L, 7L, 100L, 300L, total - 1, total, -1L}) {
    const bool folder = room < 0;
    SCOPED_TRACE(folder ? "a folder in the way" : "the disk is full after " + std::to_string(room) + " writes");
    scoped_work_dir dir;
    fault_cleared cleared;
    if (folder) fs::create_directories(name(in_the_way) + "/x");
    writer_hold_until_wait();
    file_write_fault_after(room);
    for (const one_write& w : writes) {
      if (w.append)
        append_file_later(name(w.file), w.bytes.data(), w.bytes.size());
      else
        write_file_later(name(w.file), w.bytes.data(), w.bytes.size());
    }
    bool done = all_written();
    for (int attempt = 0;; ++attempt) {
      // The disk first, then what the writer holds: a write still in flight when the wait ended
      // would show between the two.
      std::vector<size_t> after(files);
      for (int f = 0; f < files; ++f) {
        if (fs::is_directory(name(f))) continue;  // none of its writes done
        const std::string now = on_disk(name(f));
        const auto at = std::find(states[f].begin(), states[f].end(), now);
        ASSERT_NE(at, states[f].end()) << name(f) << " is as after no first writes of its own (" << now.size()
                                       << " bytes, ending " << now.substr(now.size() - std::min<size_t>(now.size(), 8))
                                       << ")";
        after[f] = static_cast<size_t>(at - states[f].begin());
      }
      const std::vector<std::string> held = held_files();
      EXPECT_EQ(held.empty(), done);
      const std::set<std::string> held_set(held.begin(), held.end());
      EXPECT_EQ(held_set.size(), held.size()) << "a file named twice";
      if (!held.empty()) {
        ASSERT_TRUE(writer_failure());
        EXPECT_EQ(held.front(), writer_failure()->path);
      }
      for (int f = 0; f < files; ++f)
        EXPECT_EQ(after[f] + 1 < states[f].size(), held_set.count(name(f)) == 1)
            << name(f) << " after " << after[f] << " of its " << states[f].size() - 1 << " writes";
      if (done) break;
      ASSERT_LT(attempt, folder ? 1 : 3) << "still failing with room on the disk";
      if (folder) fs::remove_all(name(in_the_way));
      file_write_fault_after(attempt < 2 ? room : -1);
      done = retried();
    }
  }
}

#include "core/file_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
  auto bytes = read_whole_file(path, 1 << 30);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(unreadable)";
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
  EXPECT_TRUE(wait_for_all_files());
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
  EXPECT_FALSE(wait_for_all_files());

  auto failure = writer_failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->path, "d/log.dat");
  EXPECT_EQ(failure->reason, "No space left on device");
  EXPECT_EQ(contents("d/a.dat"), "A");
  std::string error;
  EXPECT_FALSE(wait_for_file("d/log.dat", &error));
  EXPECT_EQ(error, "d/log.dat: not written (No space left on device)");
  char held[12];
  EXPECT_FALSE(read_file_exact("d/old.dat", held, 12));  // its write is held
  EXPECT_TRUE(wait_for_file("d/a.dat"));

  // Still full: a write handed over now waits behind the others, and trying again fails again
  // on the same file without losing any of them.
  write_file_later("d/d.dat", "D", 1);
  append_file_later("d/log.dat", "entry 3;", 8);
  const std::vector<std::string> waiting{"d/log.dat", "d/old.dat", "d/c.dat", "d/d.dat"};
  EXPECT_EQ(writer_held_files(), waiting);
  EXPECT_FALSE(writer_retry());
  ASSERT_TRUE(writer_failure());
  EXPECT_EQ(writer_failure()->path, "d/log.dat");
  EXPECT_EQ(writer_held_files(), waiting);
  EXPECT_EQ(on_disk("d/log.dat"), "entry 1;");  // the old length
  EXPECT_EQ(on_disk("d/old.dat"), "old contents");
  EXPECT_FALSE(fs::exists("d/c.dat"));
  for (const auto& e : fs::directory_iterator("d")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

  // Room again: everything lands, each file's writes in their order.
  file_write_fault_after(-1);
  EXPECT_TRUE(writer_retry());
  EXPECT_FALSE(writer_failure());
  EXPECT_TRUE(writer_held_files().empty());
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
  EXPECT_FALSE(wait_for_all_files());
  const std::vector<std::string> lost{"d/old.dat", "d/log.dat"};
  EXPECT_EQ(writer_give_up(), lost);
  EXPECT_FALSE(writer_failure());
  EXPECT_TRUE(writer_give_up().empty());  // nothing stands any more
  file_write_fault_after(-1);
  EXPECT_EQ(contents("d/a.dat"), "A");
  EXPECT_EQ(contents("d/old.dat"), "old");
  EXPECT_FALSE(fs::exists("d/log.dat"));
  append_file_later("d/log.dat", "3;", 2);
  EXPECT_TRUE(wait_for_all_files());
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
  EXPECT_FALSE(wait_for_all_files());
  char bytes[3];
  EXPECT_FALSE(read_file_exact("a.dat", bytes, 3));
  prompts = 0;
  writer_set_failure_prompt(prompt_retry);
  const bool read = read_file_exact("a.dat", bytes, 3);
  writer_set_failure_prompt(nullptr);
  EXPECT_EQ(prompts, 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(bytes, 3), "new");
  EXPECT_FALSE(writer_failure());
}

// Writes held behind a failure count against the queue's bound: a hand-over that finds it full
// does not wait for ever, nor drop anything, but asks the player through the prompt; after the
// retry every image is on the disk.
TEST(FileWriter, AQueueFullBehindAFailureAsksThePlayer) {
  scoped_work_dir dir;
  fault_cleared cleanup;
  prompts = 0;
  writer_set_failure_prompt(prompt_retry);
  file_write_fault_after(0);
  constexpr int images = 5;
  const size_t size = 60u << 20;  // five of them are more than the queue holds
  for (int i = 0; i < images; ++i) {
    const std::string image(size, static_cast<char>('a' + i));
    write_file_later("big" + std::to_string(i) + ".dat", image.data(), image.size());
  }
  writer_set_failure_prompt(nullptr);
  EXPECT_EQ(prompts, 1);
  EXPECT_TRUE(wait_for_all_files());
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
    EXPECT_FALSE(wait_for_all_files()) << path;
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

// While the writer is held up (here by a pipe nobody reads yet), a file handed over after it is
// read from the bytes handed over, whole or at offsets, without waiting for the disk; the
// newest image counts, and an append on top of it means waiting after all. Once the pipe is read,
// everything lands in order.
TEST(FileWriter, APendingFileIsReadFromItsImageWhileTheWriterIsBusy) {
  scoped_work_dir dir;
  ASSERT_EQ(::mkfifo("held.pipe", 0644), 0);
  append_file_later("held.pipe", "x", 1);  // the writer waits in its open until a reader comes
  write_file_later("a.dat", "first", 5);
  write_file_later("a.dat", "second", 6);
  write_file_later("b.dat", "bb", 2);
  append_file_later("b.dat", "++", 2);

  const auto image = pending_file_image("a.dat");
  ASSERT_TRUE(image);
  EXPECT_EQ(std::string(image->begin(), image->end()), "second");
  EXPECT_FALSE(pending_file_image("b.dat"));  // an append is pending on top of its image
  EXPECT_FALSE(pending_file_image("c.dat"));  // nothing pending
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

  const int reader = ::open("held.pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(wait_for_all_files());
  ::close(reader);
  EXPECT_EQ(contents("a.dat"), "second");
  EXPECT_EQ(contents("b.dat"), "bb++");
  EXPECT_FALSE(pending_file_image("a.dat"));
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
  ASSERT_TRUE(wait_for_all_files());
  auto back = read_whole_file("big.dat", 1 << 30);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), big.size() + 4);
  EXPECT_TRUE(std::equal(big.begin(), big.end(), back->begin()));
  EXPECT_EQ(std::string(back->end() - 4, back->end()), "tail");

  file_write_fault_after(0, "big.dat");  // the disk fills up half-way through its first piece
  std::vector<uint8_t> other(big.size(), 0x5a);
  write_file_later("big.dat", other.data(), other.size());
  EXPECT_FALSE(wait_for_all_files());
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
  ASSERT_EQ(::mkfifo("held.pipe", 0644), 0);
  append_file_later("held.pipe", "x", 1);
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
  const int reader = ::open("held.pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(wait_for_all_files());
  ::close(reader);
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
    const std::string pipe = "held" + std::to_string(round) + ".pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    append_file_later(pipe, "x", 1);  // the appends below wait behind it and go in one batch
    if (round == 1) file_write_fault_after(files);  // the disk fills up a third of the way through
    for (int f = 0; f < files; ++f) append_file_later(name(f), "a", 1);
    for (int f = 0; f < files; ++f) append_file_later(name(f), "b", 1);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(wait_for_all_files(), round == 0);
    ::close(reader);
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
  EXPECT_TRUE(writer_retry());
  for (int f = 0; f < files; ++f) EXPECT_EQ(contents(name(f)), "abab") << name(f);
}

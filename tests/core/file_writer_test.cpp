#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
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
// system's reason, no file is emptied or cut short, the writes after it are dropped (and reads of
// the files concerned fail) until the failure is acknowledged; then writing goes on.
TEST(FileWriter, AFullDiskIsReportedOnceAndLeavesEveryOldFileWhole) {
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
  EXPECT_FALSE(read_file_exact("d/old.dat", error.data(), 12));  // its write was dropped
  EXPECT_TRUE(wait_for_file("d/a.dat"));

  // Space again. Dropped until the player has been told, then written.
  file_write_fault_after(-1);
  write_file_later("d/d.dat", "D", 1);
  EXPECT_FALSE(wait_for_all_files());
  writer_failure_acknowledge();
  EXPECT_EQ(contents("d/log.dat"), "entry 1;");  // the old length
  EXPECT_EQ(contents("d/old.dat"), "old contents");
  EXPECT_FALSE(fs::exists("d/c.dat"));
  EXPECT_FALSE(fs::exists("d/d.dat"));
  for (const auto& e : fs::directory_iterator("d")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

  append_file_later("d/log.dat", "entry 3;", 8);
  write_file_later("d/old.dat", "new contents", 12);
  EXPECT_TRUE(wait_for_all_files());
  EXPECT_EQ(contents("d/log.dat"), "entry 1;entry 3;");
  EXPECT_EQ(contents("d/old.dat"), "new contents");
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
    writer_failure_acknowledge();
    file_write_fault_after(-1);
  }
  EXPECT_EQ(contents("d/old.dat"), "old");
  EXPECT_FALSE(fs::exists("d/new.dat"));
  EXPECT_FALSE(fs::exists("d/old.dat.tmp"));
  EXPECT_FALSE(fs::exists("d/new.dat.tmp"));
}

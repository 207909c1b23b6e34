#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/binfile.h"

namespace fs = std::filesystem;

class BinFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pyd_binfile_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  std::string path(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(BinFile, ExactReadsRefuseShortAndLongFiles) {
  int32_t v[3] = {1, 2, 3};
  ASSERT_TRUE(replace_file(path("a.dat"), v, sizeof v));
  int32_t got[3] = {};
  EXPECT_TRUE(read_file_exact(path("a.dat"), got, sizeof got));
  EXPECT_EQ(got[2], 3);

  int32_t two[2] = {7, 7};
  std::string err;
  EXPECT_FALSE(read_file_exact(path("a.dat"), two, sizeof two, &err));  // file too long
  EXPECT_NE(err.find("expected 8"), std::string::npos);
  int32_t four[4] = {9, 9, 9, 9};
  EXPECT_FALSE(read_file_exact(path("a.dat"), four, sizeof four));  // file too short
  EXPECT_EQ(four[0], 9);  // untouched
  EXPECT_FALSE(read_file_exact(path("missing.dat"), four, sizeof four));

  int32_t b1 = 0, b2[2] = {};
  EXPECT_TRUE(read_file_blocks(path("a.dat"), {{&b1, 4}, {b2, 8}}));
  EXPECT_EQ(b1, 1);
  EXPECT_EQ(b2[1], 3);
}

TEST_F(BinFile, FailedReplaceLeavesTheOldFileWhole) {
  const char old_text[] = "old contents";
  ASSERT_TRUE(replace_file(path("s.dat"), old_text, sizeof old_text));
  // A folder that cannot be written: the temporary cannot be created.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(replace_file(path("s.dat"), "new", 3));
    fs::permissions(dir, fs::perms::owner_all);
  }
  // A full disk: /dev/full refuses every write. Write through a temporary that is a link to it.
  fs::create_symlink("/dev/full", replacement_temp_name(path("s.dat")));
  std::string err;
  EXPECT_FALSE(replace_file(path("s.dat"), "new contents", 12, &err));
  EXPECT_FALSE(err.empty());
  char back[sizeof old_text] = {};
  EXPECT_TRUE(read_file_exact(path("s.dat"), back, sizeof back));
  EXPECT_STREQ(back, old_text);
  fs::remove(replacement_temp_name(path("s.dat")));

  // Several files together: one failure changes none of them.
  ASSERT_TRUE(replace_file(path("t.dat"), "T", 1));
  EXPECT_FALSE(replace_files_together({{path("s.dat"), {{"x", 1}}},
                                       {path("no_such_folder/u.dat"), {{"y", 1}}}}));
  EXPECT_TRUE(read_file_exact(path("s.dat"), back, sizeof back));
  EXPECT_STREQ(back, old_text);
  EXPECT_FALSE(fs::exists(replacement_temp_name(path("s.dat"))));
}

// A set of several files (written side by side): the caller is asked once per file done, on its
// own thread, counting 0, 1, ...; a no abandons the set, and a file that cannot be written
// anywhere in the set fails it with that file's name; no target changes either way.
TEST_F(BinFile, ASetWrittenSideBySideIsAskedPerFileAndAbandonedWhole) {
  std::vector<std::string> names;
  std::vector<file_write_set> set;
  const std::string big(3u << 20, 'n');  // a few pieces each
  for (int i = 0; i < 9; ++i) names.push_back(path(("f" + std::to_string(i) + ".dat").c_str()));
  for (const std::string& n : names) {
    ASSERT_TRUE(replace_file(n, "o", 1));
    set.push_back({n, {{big.data(), big.size()}}});
  }
  auto all_old = [&] {
    for (const std::string& n : names)
      if (file_size(n) != 1u || fs::exists(replacement_temp_name(n))) return false;
    return true;
  };
  const auto caller = std::this_thread::get_id();
  std::vector<size_t> asked;
  std::string err;
  EXPECT_FALSE(replace_files_together(set, &err, [&](size_t k) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    asked.push_back(k);
    return k < 3;
  }));
  EXPECT_EQ(asked, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_NE(err.find("abandoned"), std::string::npos) << err;
  EXPECT_TRUE(all_old());

  set[6].path = path("no_such_folder/f6.dat");
  EXPECT_FALSE(replace_files_together(set, &err));
  EXPECT_NE(err.find(replacement_temp_name("no_such_folder/f6.dat")), std::string::npos) << err;
  EXPECT_TRUE(all_old());

  set[6].path = names[6];
  asked.clear();
  EXPECT_TRUE(replace_files_together(set, &err, [&](size_t k) {
    asked.push_back(k);
    return true;
  }));
  EXPECT_EQ(asked, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (const std::string& n : names) EXPECT_EQ(file_size(n), big.size()) << n;
}

TEST_F(BinFile, AppendedBlocksFollowOneAnotherAndAFullDiskFails) {
  ASSERT_TRUE(append_file(path("a.dat"), "head", 4));
  // More blocks than one gathered write takes, some empty.
  std::string expected = "head";
  std::vector<std::string> parts;
  for (int i = 0; i < 700; ++i) parts.push_back(std::string(static_cast<size_t>(i % 5 == 0 ? 0 : i % 37), static_cast<char>('a' + i % 26)));
  std::vector<const_file_block> blocks;
  for (const std::string& p : parts) {
    blocks.push_back({p.data(), p.size()});
    expected += p;
  }
  ASSERT_TRUE(append_file_blocks(path("a.dat"), blocks));
  std::ifstream in(path("a.dat"), std::ios::binary);
  std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(back, expected);

  fs::create_symlink("/dev/full", path("full.dat"));
  std::string err;
  EXPECT_FALSE(append_file_blocks(path("full.dat"), blocks, &err));
  EXPECT_FALSE(err.empty());

  // A disk that fills up part-way through an append: the file keeps its old length, and a file
  // the append would have created is not left behind empty.
  file_write_fault_after(0);
  EXPECT_FALSE(append_file(path("a.dat"), "tail", 4));
  EXPECT_FALSE(append_file(path("new.dat"), "tail", 4));
  file_write_fault_after(-1);
  EXPECT_EQ(fs::file_size(path("a.dat")), expected.size());
  EXPECT_FALSE(fs::exists(path("new.dat")));
}

namespace {

struct interrupted {};
long steps_left = -1;
void interrupt_when_due() {
  if (steps_left >= 0 && steps_left-- == 0) throw interrupted{};
}

}  // namespace

// A set replaced with a commit record, cut short at every step (as a kill would cut it), then
// finished: the files are always the whole old set or the whole new one.
TEST_F(BinFile, AnInterruptedSetIsFinishedOrDiscardedWhole) {
  const std::string record = path("commit.dat");
  const std::vector<std::string> paths = {path("a.dat"), path("b.dat")};
  const std::string piece(1000, 'n');
  const std::vector<const_file_block> pieces(6, {piece.data(), piece.size()});  // a step each
  auto contents = [&] { return read_whole_file(paths[0], 1 << 30).value_or(std::vector<uint8_t>{}).size() * 10 +
                               read_whole_file(paths[1], 1 << 30).value_or(std::vector<uint8_t>{}).size(); };
  file_step_observer = interrupt_when_due;
  int came_old = 0, came_new = 0;
  for (long k = 0;; ++k) {
    ASSERT_TRUE(replace_file(paths[0], "o", 1));
    ASSERT_TRUE(replace_file(paths[1], "o", 1));
    steps_left = k;
    bool finished = false;
    try {
      finished = replace_files_together({{paths[0], pieces}, {paths[1], {{"new", 3}}}}, nullptr, {}, record);
    } catch (const interrupted&) {
    }
    steps_left = -1;
    ASSERT_TRUE(finish_files_together(record, paths));
    const size_t c = contents();
    if (c == 11) {
      ++came_old;
    } else {
      ASSERT_EQ(c, 6 * piece.size() * 10 + 3) << "a mix, interrupted at step " << k;
      ++came_new;
    }
    for (const auto& p : paths) ASSERT_FALSE(fs::exists(p + ".tmp"));
    ASSERT_FALSE(fs::exists(record));
    if (finished) break;
  }
  file_step_observer = nullptr;
  EXPECT_GE(came_old, 5);
  EXPECT_GE(came_new, 4);  // interrupted in the renames and after, and not at all
}

// What replacements cut short by a kill leave: the writer's temporary (written, never flushed
// nor renamed) and those of a set without a record carry the writer's ending and are removed by
// the start-up's sweep; a set behind a record keeps its ".tmp" ones for its own recovery.
TEST_F(BinFile, OnlyTheTemporariesOfReplacementsWithoutARecordAreSwept) {
  auto names = [&] {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
    return n;
  };
  ASSERT_TRUE(replacement_write(path("w.dat"), {{"new", 3}}));
  const std::string piece(1000, 'n');
  const std::vector<const_file_block> pieces(4, {piece.data(), piece.size()});
  file_step_observer = interrupt_when_due;
  for (const std::string& record : {std::string(), path("commit.dat")}) {
    steps_left = 8;  // each file takes five steps (four pieces and the flush): both are begun
    const std::string tag = record.empty() ? "plain" : "set";
    EXPECT_THROW(replace_files_together({{path((tag + "_a.dat").c_str()), pieces}, {path((tag + "_b.dat").c_str()), pieces}},
                                        nullptr, {}, record),
                 interrupted);
  }
  steps_left = -1;
  file_step_observer = nullptr;
  ASSERT_TRUE(replace_file(path("notes.tmp"), "mine", 4));

  const std::set<std::string> before = names();
  EXPECT_EQ(before.count("w.dat.pyd.tmp"), 1u);
  EXPECT_EQ(before.count("plain_a.dat.pyd.tmp") + before.count("plain_b.dat.pyd.tmp"), 2u);
  EXPECT_EQ(before.count("set_a.dat.tmp") + before.count("set_b.dat.tmp"), 2u);
  EXPECT_EQ(replacement_temps_remove(dir.string()), 3u);
  std::set<std::string> expected;
  for (const std::string& n : before)
    if (n.find(".pyd.tmp") == std::string::npos) expected.insert(n);
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(expected, (std::set<std::string>{"notes.tmp", "set_a.dat.tmp", "set_b.dat.tmp"}));
}

// A record that is damaged or names a file outside the set commits nothing.
TEST_F(BinFile, ARecordThatIsDamagedOrStraysFromTheSetIsDiscarded) {
  const std::string record = path("commit.dat");
  const std::vector<std::string> paths = {path("a.dat"), path("b.dat")};
  auto bytes_of = [](const std::string& p) {
    auto b = read_whole_file(p, 1 << 20);
    return b ? std::string(b->begin(), b->end()) : std::string("(none)");
  };
  // The files as a writer of the set `written` leaves them once its record is in place.
  auto committed = [&](const std::vector<std::string>& written) {
    for (const std::string& p : {paths[0], paths[1], path("outside.dat")}) ASSERT_TRUE(replace_file(p, "o", 1));
    file_step_observer = interrupt_when_due;
    for (long k = 0; !fs::exists(record); ++k) {
      steps_left = k;
      try {
        replace_files_together({{written[0], {{"A", 1}}}, {written[1], {{"B", 1}}}}, nullptr, {}, record);
      } catch (const interrupted&) {
      }
    }
    steps_left = -1;
    file_step_observer = nullptr;
  };
  committed(paths);
  const std::string text = bytes_of(record);
  ASSERT_NE(text.find(paths[1]), std::string::npos);

  const std::string damaged[] = {
      text.substr(0, text.size() - 1),                      // cut short
      std::string(text).replace(text.size() - 3, 1, "x"),  // the check line does not match
  };
  for (const std::string& bad : damaged) {
    committed(paths);
    std::ofstream(record, std::ios::binary | std::ios::trunc) << bad;
    ASSERT_TRUE(finish_files_together(record, paths));
    for (const std::string& p : paths) EXPECT_EQ(bytes_of(p), "o") << p << " after\n" << bad;
  }
  // A whole record whose set holds a file this set does not have.
  committed({paths[0], path("outside.dat")});
  ASSERT_TRUE(finish_files_together(record, paths));
  for (const std::string& p : {paths[0], paths[1], path("outside.dat")}) EXPECT_EQ(bytes_of(p), "o") << p;

  for (const std::string& p : paths) EXPECT_FALSE(fs::exists(p + ".tmp")) << p;
  EXPECT_FALSE(fs::exists(record));
}

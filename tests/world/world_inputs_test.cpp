/*
 * Checks the loading of the new-world input files inside a copy of the shipped run tree: the two
 * name-part files, the university and high-school initial-value text files, and how their lines
 * are parsed and applied to the school tables. Each test rewrites or renames files in the
 * fixture's tree and then calls a loader directly. The last test composes runner names from name
 * parts and needs no files.
 */
#include "world/world_inputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/cp932.h"
#include "core/game_state.h"
#include "world_fixture.h"

namespace {

using world_inputs_tree = world_tree_test;

// The counts tie the loaders to the shipped data, so a change in the record layout or in line
// parsing shows up here as a wrong size.
TEST_F(world_inputs_tree, ShippedFilesLoad) {
  world_inputs in;
  std::string message;
  ASSERT_TRUE(world_inputs_load(in, message)) << message;
  EXPECT_EQ(in.names.mae.size(), 2000u);
  EXPECT_EQ(in.names.ato.size(), 2232u);
  EXPECT_EQ(in.values.univ_meisei.size(), 40u);
  EXPECT_EQ(in.values.koukou_ikuseiryoku.size(), 1741u);
}

TEST_F(world_inputs_tree, AnUnreadableFileIsNamedInTheMessage) {
  const char* files[] = {"data/name/name_mae.dat",          "data/name/name_ato.dat",
                         "data/meisei/shokiti.txt",         "data/ikuseiryoku/shokiti.txt",
                         "data/meisei/shokiti_koukou.txt", "data/ikuseiryoku/shokiti_koukou.txt"};
  // Renaming instead of deleting lets the loop put each file back before trying the next, so only
  // one input is missing at a time.
  for (const char* f : files) {
    std::filesystem::rename(f, "moved");
    world_inputs in;
    std::string message;
    EXPECT_FALSE(world_inputs_load(in, message)) << f;
    EXPECT_EQ(message, std::string(f) + "の読み込みに失敗");
    std::filesystem::rename("moved", f);
  }
}

TEST_F(world_inputs_tree, ShortOrUnterminatedNamePartFilesAreRefused) {
  std::string ato = read_bytes("data/name/name_ato.dat");
  // Dropping the final byte leaves the ato file one byte short of its record layout, and the
  // loader refuses it.
  write_bytes("data/name/name_ato.dat", ato.substr(0, ato.size() - 1));
  name_parts parts;
  std::string message;
  EXPECT_FALSE(name_parts_load(parts, message));
  EXPECT_EQ(message, "data/name/name_ato.datの読み込みに失敗");

  std::string mae = read_bytes("data/name/name_mae.dat");
  // Records are 13 bytes apart, so offset 13 * 1999 is the 2000th and last used mae record;
  // filling it with 'A' leaves no zero byte to end its text.
  std::memset(mae.data() + 13 * 1999, 'A', 13);  // the last record used has no terminator
  write_bytes("data/name/name_mae.dat", mae);
  // Restoring ato makes mae the only faulty file, so the message must name mae.
  write_bytes("data/name/name_ato.dat", ato);
  EXPECT_FALSE(name_parts_load(parts, message));
  EXPECT_EQ(message, "data/name/name_mae.datの読み込みに失敗");

  // One extra 13-byte record of 'B' bytes is appended, and the load below still succeeds, so only
  // the first 2000 records are read.
  mae.resize(13 * 2000 + 13, 'B');  // records beyond the used ones are never read
  std::memset(mae.data() + 13 * 1999, 0, 13);
  std::string sato = utf8_to_cp932("佐藤");
  // The CP932 name is shorter than 13 bytes and sits in a zeroed record, so it keeps a terminator.
  std::memcpy(mae.data() + 13 * 1999, sato.data(), sato.size());
  write_bytes("data/name/name_mae.dat", mae);
  ASSERT_TRUE(name_parts_load(parts, message)) << message;
  EXPECT_EQ(cp932_to_utf8(parts.mae[1999]), "佐藤");
}

TEST_F(world_inputs_tree, InitialValuesTakeTheLastNumberOfEachLine) {
  write_bytes("data/meisei/shokiti.txt",
              utf8_to_cp932("白峰,120\n") +
                  std::string("120\n"
                          "letters only\n"
                          "\n"
                          "1,2,3\n"
                          "5,abc\n"
                          "12.7\n"
                          "-4\r\n"
                          "--4\n"
                          "77"));  // no final line feed
  // Fame starts at 1000 + u, so any university whose line gives no number visibly keeps its old
  // value.
  for (int u = 0; u < univ_count; ++u) univ_table[u].meisei = 1000 + u;
  initial_values v;
  std::string message;
  ASSERT_TRUE(initial_values_load(v, message)) << message;
  univ_initial_values_apply(v);
  // Traced line by line: 120 after the comma, a plain 120, letters keep 1002, the empty line keeps
  // 1003, "1,2,3" gives its last number 3, "5,abc" gives 5, "12.7" stops at the dot for 12, "-4"
  // with CR gives -4, "--4" gives 0, and "77" counts without a line feed. University 10 has no
  // line and keeps 1010.
  const int32_t expected[] = {120, 120, 1002, 1003, 3, 5, 12, -4, 0, 77, 1010};
  for (int u = 0; u < 11; ++u) EXPECT_EQ(univ_table[u].meisei, expected[u]) << "line " << u;
}

TEST_F(world_inputs_tree, HighSchoolsWithoutANumberKeepTheDefaults) {
  write_bytes("data/meisei/shokiti_koukou.txt", "9\nx\n");
  write_bytes("data/ikuseiryoku/shokiti_koukou.txt", "");
  // Setting 555 first means that the expected 1 and 100 can only come from the loader's defaults.
  for (auto& k : koukou_school_table) k.meisei = k.ikuseiryoku = 555;
  initial_values v;
  std::string message;
  ASSERT_TRUE(initial_values_load(v, message)) << message;
  koukou_initial_values_apply(v);
  EXPECT_EQ(koukou_school_table[0].meisei, 9);
  // The line "x" holds no number, and schools with no line at all get the same default of 1.
  EXPECT_EQ(koukou_school_table[1].meisei, 1);
  EXPECT_EQ(koukou_school_table[1740].meisei, 1);
  // An empty ikuseiryoku file gives every school the default of 100.
  EXPECT_EQ(koukou_school_table[0].ikuseiryoku, 100);
  EXPECT_EQ(koukou_school_table[1740].ikuseiryoku, 100);
}

TEST(RunnerName, IsCutToTwelveBytesWithoutSplittingACharacter) {
  struct name_case {
    const char* mae;
    const char* ato;
    const char* stored;
  } cases[] = {
      {"佐藤", "太郎", "佐藤 太郎"},
      {"佐々木", "一郎", "佐々木 一郎"},
      {"長谷川", "健太郎", "長谷川 健太"},  // 6 + 1 + 6 bytes: the half character is dropped
      {"勅使河原", "翔", "勅使河原 翔"},
      {"ab", "cdefghijklmn", "ab cdefghijk"},  // single-byte text is cut at 12 bytes exactly
  };
  for (const auto& c : cases) {
    char name[name_field_bytes];
    // Filling with 0x55 first shows that composing zeroes every byte after the text up to the end
    // of the field.
    std::memset(name, 0x55, sizeof name);
    runner_name_compose(name, utf8_to_cp932(c.mae), utf8_to_cp932(c.ato));
    EXPECT_EQ(field_text(name), c.stored);
    size_t len = std::strlen(name);
    // The text never passes 12 bytes, so a two-byte character that would end past byte 12 is
    // dropped whole: 長谷川 健太 stops at 11 bytes.
    EXPECT_LE(len, 12u);
    for (size_t i = len; i < sizeof name; ++i) EXPECT_EQ(name[i], 0) << c.stored;
  }
}

}  // namespace

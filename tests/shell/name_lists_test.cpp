#include "shell/name_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/cp932.h"
#include "core/game_state.h"
#include "support/work_dir.h"

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(NameListParse, NamesCountOnlyWithTheirLineFeed) {
  std::string forty;
  for (int i = 0; i < 39; ++i) forty += "u" + std::to_string(i) + "\n";
  EXPECT_EQ(parse_name_list(bytes(forty), 40).size(), 39u);  // the 40th keeps its name

  // Read into a table of three records.
  const struct {
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"abc\ndef", {"abc"}},                            // no final line feed: not stored
      {"abc\r\ndef\r\n", {"abc", "def"}},               // CR before LF dropped
      {"123456789012\n", {"123456789012"}},             // exactly 12 bytes: whole
      {"123456789012\r\n", {"123456789012"}},
      {"1234567890123456\nx\n", {"123456789012", "x"}},  // longer: cut, the rest of the line skipped
      {"12345678901\x82\xA0\n", {"12345678901"}},       // a cut never splits a character
      {"\n\nz\n", {"", "", "z"}},                        // empty lines are empty names
      {"a\n\xFF" "b\n", {"a"}},                          // 0xFF ends the file
      {"a\nb\nc\nd\n", {"a", "b", "c"}},                // lines beyond the table are not read
  };
  for (const auto& c : cases) EXPECT_EQ(parse_name_list(bytes(c.text), 3), c.names) << c.text;
}

TEST(NameListParse, NumberLines) {
  using v = std::vector<std::optional<int32_t>>;
  const auto none = std::nullopt;
  const struct {
    std::string text;
    v values;
  } cases[] = {
      {"12\n1,2\nx\n", {12, 2, none}},
      {"5\r\n-3\n12.7", {5, -3, 12}},   // a last line without line feed counts
      {"1,x\n", {1}},                   // a value without digits changes nothing
      {" 4 6 \n", {46}},                // other characters are skipped
      {"7\n\xFF" "8\n", {7}},           // 0xFF ends the file
      {"1\n2\n3\n4\n", {1, 2, 3}},      // lines beyond the table are not read
      {"1" + std::string(98, 'x') + "23\n", {3}},  // 100 characters make one value
  };
  for (const auto& c : cases) EXPECT_EQ(parse_number_list(bytes(c.text), 3), c.values) << c.text;
}

namespace {

// Writes the six lists: 40 universities, 1741 schools (school i in prefecture i % 5, but
// school 0 and 1 in prefecture 5 and none in 6), 47 prefectures in region p % 11, 11 regions.
void write_lists() {
  std::string univ, koukou, pref_ids, prefs, tiku_ids, tiku;
  for (int i = 0; i < 40; ++i) univ += "U" + std::to_string(i) + "\n";
  for (int i = 0; i < 1741; ++i) koukou += "K" + std::to_string(i) + "\n";
  for (int i = 0; i < 1741; ++i) pref_ids += std::to_string(i < 2 ? 5 : i % 5) + "\n";
  for (int i = 0; i < 47; ++i) prefs += "P" + std::to_string(i) + "\n";
  for (int i = 0; i < 47; ++i) tiku_ids += std::to_string(i % 11) + "\r\n";
  for (int i = 0; i < 11; ++i) tiku += "T" + std::to_string(i) + "\n";
  write_bytes("data/name/name_univ.txt", univ);
  write_bytes("data/name/name_koukou.txt", koukou);
  write_bytes("data/name/todoufukenid.txt", pref_ids);
  write_bytes("data/name/name_todoufuken.txt", prefs);
  write_bytes("data/name/tikuid.txt", tiku_ids);
  write_bytes("data/name/name_tiku.txt", tiku);
}

}  // namespace

TEST(NameLists, FillTheTablesAndCountSchoolsByPrefecture) {
  scoped_work_dir dir({"data/name"});
  write_lists();
  write_bytes("data/name/name_univ.txt", utf8_to_cp932("東京学園大学\n") + std::string(39, '\n'));  // 12 bytes
  std::string message = "x";
  ASSERT_TRUE(name_lists_load(message)) << message;
  EXPECT_EQ(message, "");
  EXPECT_EQ(field_text(univ_table[0].name), "東京学園大学");
  EXPECT_EQ(field_text(koukou_school_table[1740].name), "K1740");
  EXPECT_EQ(koukou_school_table[0].todoufuken, 5);
  EXPECT_EQ(koukou_school_table[1739].todoufuken, 4);
  EXPECT_EQ(field_text(todoufuken_table[46].name), "P46");
  EXPECT_EQ(todoufuken_table[12].tiku, 1);
  EXPECT_EQ(field_text(tiku_table[10].name), "T10");
  EXPECT_EQ(koukou_count_by_pref[6], 0);
  EXPECT_EQ(koukou_count_by_pref[5], 2);
  int total = 0;
  for (int n : koukou_count_by_pref) total += n;
  EXPECT_EQ(total, 1741);
}

TEST(NameLists, UnusableListsStopWithTheirMessage) {
  const struct {
    const char* file;
    std::string bytes;  // "" removes the file
    const char* message;
    bool prefectures_read;  // the school-to-prefecture list came before the failure
  } cases[] = {
      {"name_univ.txt", "", "name_univ.txt読み込みに失敗", false},
      {"name_koukou.txt", "", "name_koukou.txt読み込みに失敗", false},
      {"todoufukenid.txt", "", "todoufukenid.txtの読み込みに失敗", false},
      {"todoufukenid.txt", "3\n47\n", "todoufukenid.txtの読み込みに失敗", false},
      {"todoufukenid.txt", "-1\n", "todoufukenid.txtの読み込みに失敗", false},
      {"name_todoufuken.txt", "", "name_todoufuken.txt読み込みに失敗", true},
      {"tikuid.txt", "", "tikuid.txtの読み込みに失敗", true},
      {"tikuid.txt", "1\n11\n", "tikuid.txtの読み込みに失敗", true},
      {"name_tiku.txt", "", "name_tiku.txt読み込みに失敗", true},
  };
  for (const auto& c : cases) {
    scoped_work_dir dir({"data/name"});
    write_lists();
    const std::string path = std::string("data/name/") + c.file;
    if (c.bytes.empty())
      std::filesystem::remove(path);
    else
      write_bytes(path, c.bytes);
    koukou_school_table[0].todoufuken = 0;
    todoufuken_table[0].tiku = 0;
    std::string message;
    EXPECT_FALSE(name_lists_load(message)) << c.file;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(koukou_school_table[0].todoufuken, c.prefectures_read ? 5 : 0);
    EXPECT_EQ(todoufuken_table[0].tiku, 0);  // nothing stored from a refused list
  }
}

#include "shell/name_lists.h"

#include <gtest/gtest.h>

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

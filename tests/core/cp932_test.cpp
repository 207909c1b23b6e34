#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>

#include "core/cp932.h"

TEST(Cp932, RoundTripsTheCharactersTheGameUses) {
  for (const char* s : {"①", "～", "－", "髙", "﨑", "ｱｲｳｴｵ", "砂盤走記2", "東京 太郎", "ルンルン休暇"}) {
    std::string sj = utf8_to_cp932(s);
    EXPECT_TRUE(cp932_valid(sj)) << s;
    EXPECT_EQ(cp932_to_utf8(sj), s);
  }
  EXPECT_EQ(utf8_to_cp932("～"), "\x81\x60");
  EXPECT_EQ(utf8_to_cp932("ｱ").size(), 1u);
}

TEST(Cp932, CutNeverSplitsACharacter) {
  std::string seven = utf8_to_cp932("あいうえおかき");  // 14 bytes
  struct { size_t limit, expect; } cases[] = {{13, 12}, {12, 12}, {14, 14}, {1, 0}, {0, 0}, {100, 14}};
  for (auto c : cases) EXPECT_EQ(cp932_cut_length(seven, c.limit), c.expect) << c.limit;
  std::string mixed = utf8_to_cp932("aあb");  // 1 + 2 + 1
  EXPECT_EQ(cp932_cut_length(mixed, 2), 1u);
  EXPECT_EQ(cp932_cut_length(mixed, 3), 3u);

  char field[13];
  std::memset(field, 'x', sizeof field);
  set_field_text(field, "あいうえおかき");
  EXPECT_EQ(std::strlen(field), 12u);
  EXPECT_EQ(field_text(field), "あいうえおか");
}

TEST(Cp932, MalformedInputIsReplacedNotTrusted) {
  EXPECT_FALSE(cp932_valid("\x81"));        // lead byte without trail
  EXPECT_EQ(utf8_to_cp932("a\xF0\x9F\x98\x80z"), "a?z");  // no emoji in cp932
  char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(field_text(unterminated), "abcd");
}

// The text conversion keeps a table of the plane instead of asking iconv each time: every code
// point converts as iconv converts it alone ("?" where iconv has nothing), also amid other text,
// and malformed input still comes out as before.
TEST(Cp932, EveryCodePointConvertsAsIconvHasIt) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  ASSERT_NE(cd, (iconv_t)-1);
  int differ = 0;
  for (uint32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    utf8_append(utf8, cp);
    char out[8];
    char* src = utf8.data();
    char* dst = out;
    size_t src_left = utf8.size(), dst_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool converts = iconv(cd, &src, &src_left, &dst, &dst_left) != (size_t)-1;
    const std::string expected = converts ? std::string(out, dst) : "?";
    if (utf8_to_cp932("a" + utf8 + "\xE3\x81\x82") != "a" + expected + "\x82\xA0" && ++differ <= 5)
      ADD_FAILURE() << "U+" << std::hex << cp;
  }
  iconv_close(cd);
  EXPECT_EQ(differ, 0);
  struct { const char* in; const char* out; } faults[] = {
      {"\xC0\x80x", "?x"},      // overlong
      {"\xED\xA0\x80x", "?x"},  // a surrogate
      {"x\xE3\x81", "x??"},     // cut short
      {"\x80x", "?x"},          // a trail byte alone
  };
  for (const auto& f : faults) EXPECT_EQ(utf8_to_cp932(f.in), f.out) << f.in;
}

// A line put together in pieces is the conversion of the whole line: numbers as printf pads them
// (%3d, %03d, %2d), constant words, and a piece cp932 lacks, which falls back to the slow path
// without losing what the line held before it.
TEST(Cp932, LineBuiltInPiecesIsTheWholeLineConverted) {
  const struct {
    int v;
    size_t width;
    char fill;
    const char* expect;
  } numbers[] = {{7, 3, ' ', "  7"}, {-5, 3, ' ', " -5"}, {-5, 3, '0', "-05"}, {5, 2, '0', "05"},
                 {1234, 3, ' ', "1234"}, {100, 2, ' ', "100"}, {-7, 0, ' ', "-7"}};
  cp932_line line;
  for (const auto& n : numbers) EXPECT_EQ(line.clear().number(n.v, n.width, n.fill).text(), n.expect) << n.v;

  line.clear().cp932("\x90\xC2").word<"大学 ">().number(2).utf8("年生 a😀b").word<"秒">();
  EXPECT_EQ(line.text(), utf8_to_cp932("青大学 2年生 a?b秒"));
}

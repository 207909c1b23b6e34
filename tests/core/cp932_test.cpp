#include <gtest/gtest.h>

#include <cstring>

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

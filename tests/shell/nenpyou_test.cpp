#include "shell/nenpyou.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/cp932.h"
#include "support/work_dir.h"

namespace {

std::vector<nenpyou_record> records_of(const std::string& bytes) {
  std::vector<nenpyou_record> out(bytes.size() / sizeof(nenpyou_record));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(nenpyou_record));
  return out;
}

}  // namespace

TEST(NenpyouWriter, AnEntryIsADatedLineContinuationsAndAnEmptyLine) {
  scoped_work_dir dir({"data/kako"});
  const std::string path = nenpyou_univ_path(7);
  EXPECT_EQ(path, "data/kako/nenpyou_univ7.dat");
  ASSERT_TRUE(nenpyou_append_entry(path, 3, 1, 5, {"正月駅伝 優勝", "1区 区間賞"}));
  ASSERT_TRUE(nenpyou_append_entry(path, 3, 4, 25, {"新入生10人が入学"}));

  const std::string bytes = read_bytes(path);
  ASSERT_EQ(bytes.size(), 5 * 113u);
  // The first record, byte for byte: year, month, day, then the cp932 text and its zero tail.
  std::string first(12 + 101, '\0');
  const int32_t head[3] = {3, 1, 5};
  std::memcpy(first.data(), head, 12);
  const std::string text = utf8_to_cp932("正月駅伝 優勝");
  std::memcpy(first.data() + 12, text.data(), text.size());
  EXPECT_EQ(bytes.substr(0, 113), first);

  auto r = records_of(bytes);
  const int32_t years[] = {3, nenpyou_continuation, nenpyou_empty, 3, nenpyou_empty};
  const int32_t months[] = {1, 1, 1, 4, 4};
  const int32_t days[] = {5, 5, 5, 25, 25};
  const char* texts[] = {"正月駅伝 優勝", "1区 区間賞", "", "新入生10人が入学", ""};
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(+r[i].year, years[i]) << i;
    EXPECT_EQ(+r[i].month, months[i]) << i;
    EXPECT_EQ(+r[i].day, days[i]) << i;
    EXPECT_EQ(field_text(r[i].text), texts[i]) << i;
  }
}

TEST(NenpyouWriter, ALongLineIsCutToOneRecordWithoutSplittingACharacter) {
  // 'a' then 60 full-width characters: 121 bytes, so the 100-byte cut falls inside a character.
  std::string line = "a";
  for (int i = 0; i < 60; ++i) line += "走";
  auto r = nenpyou_entry_records(2, 10, 15, {line, "二行目"});
  ASSERT_EQ(r.size(), 3u);  // one record per line, then the empty line
  EXPECT_EQ(+r[0].year, 2);
  EXPECT_EQ(std::strlen(r[0].text), 99u);  // 'a' and 49 characters
  EXPECT_EQ(field_text(r[0].text), line.substr(0, 1 + 49 * 3));
  EXPECT_EQ(+r[1].year, nenpyou_continuation);
  EXPECT_EQ(field_text(r[1].text), "二行目");
  EXPECT_EQ(+r[2].year, nenpyou_empty);

  nenpyou_record one = nenpyou_line(0, 0, 66, line);  // a single line is cut the same way
  EXPECT_EQ(field_text(one.text), field_text(r[0].text));

  auto bare = nenpyou_entry_records(1, 4, 5, {});
  ASSERT_EQ(bare.size(), 2u);
  EXPECT_EQ(+bare[0].year, 1);
  EXPECT_EQ(bare[0].text[0], '\0');
}

TEST(NenpyouWriter, AFailedAppendIsReported) {
  scoped_work_dir dir;  // no "data/" folder: the game never creates folders
  std::string error;
  EXPECT_FALSE(nenpyou_append_entry(kantokukeireki_path(), 1, 4, 5, {"就任"}, &error));
  EXPECT_FALSE(error.empty());
}

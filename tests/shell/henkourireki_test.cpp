/*
 * Checks the change-history file that henkourireki_write produces. It checks the fixed record
 * size, the order of versions and lines, chosen lines word for word, that every line fits cp932,
 * and the report when the data folder is missing. Each 113-byte record holds three 4-byte integers
 * and a 101-byte cp932 text field. read_rows decodes the records, and version_start finds a
 * version's first row.
 */
#include "shell/henkourireki.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/cp932.h"
#include "support/work_dir.h"

namespace {

// Despite the date-like names, year marks the row kind here: 0 is a version's first line, -1 a
// following line and -2 the empty row between versions. day holds the minor version, and month is
// always 0.
struct row {
  int32_t year, month, day;
  std::string text;  // UTF-8
};

std::vector<row> read_rows(const std::string& bytes) {
  std::vector<row> rows;
  // The loop stops once fewer than 113 bytes remain, so a trailing partial record is not read.
  for (size_t off = 0; off + 113 <= bytes.size(); off += 113) {
    row r;
    // memcpy reads the integers at any alignment, in host byte order.
    std::memcpy(&r.year, bytes.data() + off, 4);
    std::memcpy(&r.month, bytes.data() + off + 4, 4);
    std::memcpy(&r.day, bytes.data() + off + 8, 4);
    r.text = cp932_field_to_utf8(bytes.data() + off + 12, 101);
    rows.push_back(r);
  }
  return rows;
}

// Index of the first line of version 0.minor.
size_t version_start(const std::vector<row>& rows, int minor) {
  // Returns rows.size() when no row opens that version.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].year == 0 && rows[i].day == minor) return i;
  return rows.size();
}

}  // namespace

TEST(ChangeHistory, FileShapeAndTheQuotedRows) {
  scoped_work_dir dir({"data"});
  // The stale file is longer than the output, so the size check below shows the write replaces it
  // rather than overwriting it in place.
  write_bytes("data/henkourireki.dat", std::string(50000, 'x'));  // an older, longer copy
  ASSERT_TRUE(henkourireki_write());
  std::string bytes = read_bytes("data/henkourireki.dat");
  // 314 records × 113 bytes = 35482.
  ASSERT_EQ(bytes.size(), 35482u);
  auto rows = read_rows(bytes);
  ASSERT_EQ(rows.size(), 314u);

  // Lines per version, newest first, with one empty line between two versions.
  const int counts[66] = {1, 2, 1, 4, 8, 6, 4, 7, 2, 6, 2, 8, 27, 17, 3, 12, 2, 4, 2, 2, 2, 4,
                          3, 3, 1, 4, 3, 2, 2, 6, 10, 1, 2, 2, 2, 2, 2, 6, 5, 1, 1, 2, 5, 1,
                          6, 2, 4, 4, 4, 2, 5, 3, 2, 1, 2, 1, 1, 4, 2, 2, 2, 1, 4, 3, 1, 1};
  size_t i = 0;
  int first = 0, more = 0, empty = 0;
  for (int v = 0; v < 66; ++v) {
    // v = 0 is the newest version, 0.66.
    int minor = 66 - v;
    ASSERT_EQ(rows[i].year, 0) << minor;
    EXPECT_EQ(rows[i].month, 0);
    EXPECT_EQ(rows[i].day, minor);
    ++first;
    for (int k = 1; k < counts[v]; ++k) {
      const row& r = rows[i + k];
      EXPECT_EQ(r.year, -1) << minor;
      EXPECT_EQ(r.month, 0);
      EXPECT_EQ(r.day, minor);
      ++more;
    }
    i += counts[v];
    // Version 0.01 comes last, so no separator follows it.
    if (minor != 1) {
      EXPECT_EQ(rows[i].year, -2) << minor;
      EXPECT_EQ(rows[i].month, 0);
      EXPECT_EQ(rows[i].day, 0);
      EXPECT_EQ(rows[i].text, "");
      ++empty;
      ++i;
    }
  }
  EXPECT_EQ(i, rows.size());
  EXPECT_EQ(first, 66);
  EXPECT_EQ(more, 183);
  EXPECT_EQ(empty, 65);

  // The k-th row of a version; a sentence too long for one record continues on the next row.
  auto line = [&](int minor, size_t k) { return rows[version_start(rows, minor) + k].text; };
  EXPECT_EQ(line(66, 0), "長距離粘り初期値設定にZの値を設け、最低値を40～89の間で設定できるようにした");
  EXPECT_EQ(line(65, 0), "長距離粘り初期値設定のXの値を確定後にYの値の入力をキャンセルすると、Xの値が再起動後にはもとに戻って");
  EXPECT_EQ(line(65, 1), "しまう不具合を解消した(Xの値を確定後はYの入力をキャンセルできないようにした)");
  EXPECT_EQ(line(53, 16), "MENU画面に「変更履歴表示」リンクを設け、バージョンアップ変更履歴を確認できるようにした");
  EXPECT_EQ(line(15, 0), "監督実績画面でマウスホイールでスクロールできるように、CTRL+Homeで文頭、CTRL+Endで文末に移動できるよ");
  EXPECT_EQ(line(15, 1), "うになった");
  EXPECT_EQ(line(15, 2), "監督実績画面の表示位置を終了・再開を経由しても保持するようにした");
  EXPECT_EQ(line(12, 0), "監督としての実績を時系列で確認できるようになった(MENU画面の「監督としての実績」をクリック、0.12導入");
  EXPECT_EQ(line(12, 1), "後の実績が表示されます)");
  EXPECT_EQ(line(10, 0), "砂盤モードにおいて、高校の選手の能力も編集できるようになった");
  EXPECT_EQ(line(1, 0), "高校駅伝も加えたバージョンを「砂盤走記2」としてリリース");
}

// Every line must fit the 100-byte text limit, survive the round trip through cp932 unchanged, and
// be non-empty.
TEST(ChangeHistory, EveryLineFitsItsRecord) {
  for (const auto& v : henkourireki_versions())
    for (const char* l : v.lines) {
      EXPECT_LE(utf8_cp932_bytes(l), 100u) << l;
      EXPECT_EQ(cp932_to_utf8(utf8_to_cp932(l)), l) << l;  // nothing lost in cp932
      EXPECT_GT(std::strlen(l), 0u);
    }
}

// Without the data folder the write fails. It returns false and reports on stderr instead of
// ending the program.
TEST(ChangeHistory, MissingFolderIsReportedNotFatal) {
  scoped_work_dir dir;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(henkourireki_write());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("change history"), std::string::npos);
}

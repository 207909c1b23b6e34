/*
 * Checks settings loading in a temporary working folder: each test writes settei/ files byte by
 * byte, calls settings_load, and checks the returned status, the file left on disk, the globals
 * and the list of reported files. A file is loaded as it stands, replaced by defaults when its
 * size is wrong, mended when values are out of range (only those take their defaults), or left
 * with defaults in force when the folder is missing. settings_take_mended_files reports each
 * rewritten path once. The window-mode file is read but never created by loading.
 */
#include "core/binfile.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/work_dir.h"

namespace {

std::string ints_bytes(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s.append(reinterpret_cast<const char*>(&v), 4);
  return s;
}

// index counts 4-byte ints, not bytes.
int32_t int_at(const std::string& bytes, size_t index) {
  int32_t v;
  std::memcpy(&v, bytes.data() + 4 * index, 4);
  return v;
}

// In an empty folder this creates every settings file except the window-mode one.
void load_all() {
  settings_load(settei_file::unicolor);
  settings_load(settei_file::unicolor_koukou);
  settings_load_general();
}

}  // namespace

TEST(Settings, EmptyFolderGetsEveryFileWithItsDefaults) {
  scoped_work_dir dir({"settei"});
  settei_muri_a = 77;
  settei_bl[1] = 5;
  load_all();
  // Sizes in settei_file order: 960 is 6 colour channels × 40 universities × 4 bytes, 41784 is 6 ×
  // 1741 schools × 4, and 400 is 100 ints.
  const size_t sizes[settei_file_count] = {960, 41784, 8, 400, 4, 8, 4, 1, 4, 4, 4, 4, 4, 4, 8, 4, 400};
  for (int f = 0; f < settei_file_count; ++f) {
    const char* path = settei_file_path(static_cast<settei_file>(f));
    EXPECT_EQ(file_size(path), sizes[f]) << path;
  }
  EXPECT_FALSE(file_exists("settei/windowmode.dat"));

  const std::string uni = read_bytes("settei/unicolor.dat");
  EXPECT_EQ(int_at(uni, 0), 0);
  // Colour files store one channel block after another, one int per university or school, so
  // channel 1 of university 39 sits at 40 + 39.
  EXPECT_EQ(int_at(uni, 40 + 39), 255);  // upper g of university 39
  const std::string koukou = read_bytes("settei/unicolor_koukou.dat");
  EXPECT_EQ(int_at(koukou, 5 * 1741 + 1740), 180);  // lower b of the last school
  EXPECT_EQ(read_bytes("settei/murisettei.dat"), ints_bytes({8, 14}));
  EXPECT_EQ(read_bytes("settei/kegasettei.dat"), ints_bytes({50, 500}));
  EXPECT_EQ(read_bytes("settei/choukyorinebari.dat"), ints_bytes({40, 50}));
  EXPECT_EQ(read_bytes("settei/senshunenpyou.dat"), std::string(1, '\0'));
  EXPECT_EQ(read_bytes("settei/souryokuhyojisettei.dat"), ints_bytes({1}));
  const std::string bl = read_bytes("settei/blsettei.dat");
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(int_at(bl, i), 1);
  // 20 rates, then four powers per pattern from int 20 on.
  const std::string growth = read_bytes("settei/seichouryokusettei.dat");
  EXPECT_EQ(int_at(growth, 0), 50);
  EXPECT_EQ(int_at(growth, 10), 5);
  EXPECT_EQ(int_at(growth, 11), 0);
  EXPECT_EQ(int_at(growth, 20 + 4 * 1), 310);      // pattern 1, year 1
  EXPECT_EQ(int_at(growth, 20 + 4 * 10 + 3), 170);  // pattern 10, year 4
  EXPECT_EQ(int_at(growth, 20 + 4 * 19 + 2), 100);

  // Loading replaced the 77 and the 5 set before with the defaults.
  EXPECT_EQ(settei_muri_a, 8);
  // The scaled copies are a tenth of the stored values: 8 gives 0.8, 14 gives 1.4.
  EXPECT_DOUBLE_EQ(muri_a_scaled, 0.8);
  EXPECT_DOUBLE_EQ(muri_b_scaled, 1.4);
  EXPECT_EQ(settei_bl[1], 1);
  EXPECT_EQ(settei_kakutokumax, 25);
  EXPECT_EQ(settei_genkai_chokumen, 33);
  EXPECT_EQ(settei_kega_kaifuku, 6);
  EXPECT_EQ(settei_ai_kakuritu, 20);
  EXPECT_EQ(settei_nebari_z, 50);
}

TEST(Settings, ValidFilesAreReadAsTheyStand) {
  scoped_work_dir dir({"settei"});
  write_bytes("settei/murisettei.dat", ints_bytes({100, 1}));
  EXPECT_EQ(settings_load(settei_file::muri), settings_load_status::loaded);
  EXPECT_EQ(settei_muri_a, 100);
  EXPECT_DOUBLE_EQ(muri_a_scaled, 10.0);
  EXPECT_DOUBLE_EQ(muri_b_scaled, 0.1);

  // Only the first four entries are checked; -7 at index 50 loads unmended and the file stays byte
  // for byte.
  std::string bl = ints_bytes({3, 4, 5, 6});
  for (int i = 4; i < 100; ++i) bl += ints_bytes({i == 50 ? -7 : 0});  // unused part: anything
  write_bytes("settei/blsettei.dat", bl);
  EXPECT_EQ(settings_load(settei_file::bl), settings_load_status::loaded);
  EXPECT_EQ(settei_bl[3], 6);
  EXPECT_EQ(settei_bl[50], -7);
  EXPECT_EQ(read_bytes("settei/blsettei.dat"), bl);

  write_bytes("settei/meishousettei.dat", ints_bytes({-12345}));
  EXPECT_EQ(settings_load(settei_file::meishou), settings_load_status::loaded);
  write_bytes("settei/senshunenpyou.dat", std::string(1, '\1'));
  EXPECT_EQ(settings_load(settei_file::senshunenpyou), settings_load_status::loaded);
  EXPECT_EQ(settei_senshunenpyou, 1);
}

TEST(Settings, WrongSizeFilesAreReplacedByDefaults) {
  const struct {
    settei_file file;
    std::string bytes;
  } cases[] = {
      {settei_file::muri, ints_bytes({8})},         // short
      {settei_file::muri, ints_bytes({8, 14, 0})},  // long
      {settei_file::senshunenpyou, std::string()},  // empty
  };
  // Each case gets a fresh folder; the defaults are written first only to learn their bytes.
  for (const auto& c : cases) {
    scoped_work_dir dir({"settei"});
    const char* path = settei_file_path(c.file);
    settings_set_defaults(c.file);
    settings_write(c.file);
    const std::string defaults = read_bytes(path);
    write_bytes(path, c.bytes);
    EXPECT_EQ(settings_load(c.file), settings_load_status::replaced) << path << " " << c.bytes.size();
    EXPECT_EQ(read_bytes(path), defaults) << path;
    EXPECT_EQ(settings_take_mended_files(), std::vector<std::string>{path});
  }
  EXPECT_DOUBLE_EQ(muri_a_scaled, 0.8);
}

TEST(Settings, AValueOutOfRangeTakesItsDefaultAndTheRestStay) {
  // Rates 40 + ten 5s + 10 = 100; powers are 200 each, 800 per row, and such rows load unchanged;
  // only the 0 at index 7 is out of range.
  std::string growth = ints_bytes({40, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10});
  for (int i = 12; i < 20; ++i) growth += ints_bytes({0});
  for (int i = 0; i < 80; ++i) growth += ints_bytes({i == 7 ? 0 : 200});
  std::string growth_mended = growth;
  // Only that power is mended, to 30, pattern 1's default for year 4.
  std::memcpy(growth_mended.data() + 4 * (20 + 7), ints_bytes({30}).data(), 4);  // pattern 1, year 4: 30
  std::string bl = ints_bytes({9, 0, 7, 6});
  for (int i = 4; i < 100; ++i) bl += ints_bytes({-i});
  std::string bl_mended = bl;
  std::memcpy(bl_mended.data() + 4, ints_bytes({1}).data(), 4);  // B(調子) 0 would divide by zero
  // Each case has one value out of range; only that value takes its default in the rewritten file.
  const struct {
    settei_file file;
    std::string bytes, mended;
  } cases[] = {
      {settei_file::muri, ints_bytes({0, 20}), ints_bytes({8, 20})},
      {settei_file::bl, bl, bl_mended},
      {settei_file::choukyorinebari_2, ints_bytes({90}), ints_bytes({50})},  // Z above 89
      {settei_file::choukyorinebari, ints_bytes({401, 70}), ints_bytes({40, 70})},
      {settei_file::kega, ints_bytes({70, -1}), ints_bytes({70, 500})},
      {settei_file::kakutokumax, ints_bytes({0}), ints_bytes({25})},
      {settei_file::tokkunkouka, ints_bytes({3}), ints_bytes({0})},
      {settei_file::senshunenpyou, std::string(1, '\2'), std::string(1, '\0')},
      {settei_file::seichouryoku, growth, growth_mended},
  };
  for (const auto& c : cases) {
    scoped_work_dir dir({"settei"});
    const char* path = settei_file_path(c.file);
    write_bytes(path, c.bytes);
    EXPECT_EQ(settings_load(c.file), settings_load_status::mended) << path;
    EXPECT_EQ(read_bytes(path), c.mended) << path;
    EXPECT_EQ(settings_take_mended_files(), std::vector<std::string>{path});
  }
  EXPECT_EQ(settei_bl[0], 9);
  EXPECT_EQ(settei_bl[1], 1);
  EXPECT_EQ(settei_nebari_z, 50);
  EXPECT_EQ(settei_seichouryoku_rate[11], 10);
  EXPECT_DOUBLE_EQ(muri_a_scaled, 0.8);
  // The muri case's 0 took its default 8, giving 0.8, and the kept 20 gives 2.0.
  EXPECT_DOUBLE_EQ(muri_b_scaled, 2.0);
  EXPECT_TRUE(settings_take_mended_files().empty());  // told once
}

TEST(Settings, OneBadSchoolColourKeepsEveryOtherSchoolsColours) {
  scoped_work_dir dir({"settei"});
  // Every school in its own colours (values 0-255 that differ from the defaults).
  std::string colours;
  // Channel a of school k is (k × 7 + a × 31 + 1) mod 256; school 1234's upper r is 8639 mod 256 =
  // 191.
  for (int a = 0; a < 6; ++a)
    for (int k = 0; k < koukou_count; ++k) colours += ints_bytes({(k * 7 + a * 31 + 1) % 256});
  std::string bad = colours;
  const int school = 1234;
  // 256 is one above the colour range, put in channel 2, upper b, of school 1234.
  std::memcpy(bad.data() + 4 * (2 * koukou_count + school), ints_bytes({256}).data(), 4);  // upper b
  write_bytes("settei/unicolor_koukou.dat", bad);

  EXPECT_EQ(settings_load(settei_file::unicolor_koukou), settings_load_status::mended);
  std::string expected = colours;
  std::memcpy(expected.data() + 4 * (2 * koukou_count + school), ints_bytes({180}).data(), 4);
  EXPECT_EQ(read_bytes("settei/unicolor_koukou.dat"), expected);
  EXPECT_EQ(unicolor_koukou_upper_b[school], 180);
  EXPECT_EQ(unicolor_koukou_upper_r[school], (school * 7 + 1) % 256);
  // Counts schools whose upper b and lower b still hold their own colours; all but school 1234
  // should.
  int kept = 0;
  for (int k = 0; k < koukou_count; ++k)
    kept += unicolor_koukou_upper_b[k] == (k * 7 + 2 * 31 + 1) % 256 && unicolor_koukou_lower_b[k] == (k * 7 + 5 * 31 + 1) % 256;
  EXPECT_EQ(kept, koukou_count - 1);
  EXPECT_EQ(settings_take_mended_files(), std::vector<std::string>{"settei/unicolor_koukou.dat"});
}

TEST(Settings, WithoutFolderTheDefaultsStayInForce) {
  scoped_work_dir dir;  // no settei/
  settei_kega_a = 9;
  std::string error;
  // Without a settei folder the load reports an error and the defaults stay in force: 9 becomes
  // 50.
  EXPECT_EQ(settings_load(settei_file::kega, &error), settings_load_status::defaults_only);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(settei_kega_a, 50);
}

TEST(Settings, WindowModeIsReadButNeverCreated) {
  scoped_work_dir dir({"settei"});
  windowmode = 0;
  EXPECT_FALSE(windowmode_load());
  EXPECT_FALSE(file_exists("settei/windowmode.dat"));
  // An empty file counts as read but leaves windowmode unchanged.
  write_bytes("settei/windowmode.dat", "");
  EXPECT_TRUE(windowmode_load());
  EXPECT_EQ(windowmode, 0);  // empty: unchanged, full screen
  // Only the first byte is used: "\2\1" gives 2.
  write_bytes("settei/windowmode.dat", std::string("\2\1", 2));
  EXPECT_TRUE(windowmode_load());
  EXPECT_EQ(windowmode, 2);
  windowmode = 1;
  EXPECT_TRUE(windowmode_write());
  EXPECT_EQ(read_bytes("settei/windowmode.dat"), std::string(1, '\1'));
}

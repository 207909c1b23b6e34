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

int32_t int_at(const std::string& bytes, size_t index) {
  int32_t v;
  std::memcpy(&v, bytes.data() + 4 * index, 4);
  return v;
}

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
  const size_t sizes[settei_file_count] = {960, 41784, 8, 400, 4, 8, 4, 1, 4, 4, 4, 4, 4, 4, 8, 4, 400};
  for (int f = 0; f < settei_file_count; ++f) {
    const char* path = settei_file_path(static_cast<settei_file>(f));
    EXPECT_EQ(std::filesystem::file_size(path), sizes[f]) << path;
  }
  EXPECT_FALSE(std::filesystem::exists("settei/windowmode.dat"));

  const std::string uni = read_bytes("settei/unicolor.dat");
  EXPECT_EQ(int_at(uni, 0), 0);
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
  const std::string growth = read_bytes("settei/seichouryokusettei.dat");
  EXPECT_EQ(int_at(growth, 0), 50);
  EXPECT_EQ(int_at(growth, 10), 5);
  EXPECT_EQ(int_at(growth, 11), 0);
  EXPECT_EQ(int_at(growth, 20 + 4 * 1), 310);      // pattern 1, year 1
  EXPECT_EQ(int_at(growth, 20 + 4 * 10 + 3), 170);  // pattern 10, year 4
  EXPECT_EQ(int_at(growth, 20 + 4 * 19 + 2), 100);

  EXPECT_EQ(settei_muri_a, 8);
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

TEST(Settings, WrongSizeOrOutOfRangeFilesAreReplacedByDefaults) {
  std::string growth_bad_power = ints_bytes({50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  for (int i = 11; i < 20; ++i) growth_bad_power += ints_bytes({0});
  for (int i = 0; i < 80; ++i) growth_bad_power += ints_bytes({i == 7 ? 0 : 100});
  std::string bl_zero_divisor = ints_bytes({1, 0});
  for (int i = 2; i < 100; ++i) bl_zero_divisor += ints_bytes({1});
  std::string colour_256(960, '\0');
  colour_256[4 * 100] = '\0';
  colour_256[4 * 100 + 1] = '\1';  // 256
  const struct {
    settei_file file;
    std::string bytes;
  } cases[] = {
      {settei_file::muri, ints_bytes({8})},                    // short
      {settei_file::muri, ints_bytes({8, 14, 0})},             // long
      {settei_file::muri, ints_bytes({0, 14})},                // below 1
      {settei_file::bl, bl_zero_divisor},                      // B(調子) 0 would divide by zero
      {settei_file::choukyorinebari_2, ints_bytes({90})},      // Z above 89: negative draw range
      {settei_file::choukyorinebari, ints_bytes({401, 50})},
      {settei_file::kega, ints_bytes({50, -1})},
      {settei_file::kakutokumax, ints_bytes({0})},
      {settei_file::tokkunkouka, ints_bytes({3})},
      {settei_file::senshunenpyou, std::string(1, '\2')},
      {settei_file::senshunenpyou, std::string()},             // empty
      {settei_file::seichouryoku, growth_bad_power},
      {settei_file::unicolor, colour_256},
  };
  for (const auto& c : cases) {
    scoped_work_dir dir({"settei"});
    const char* path = settei_file_path(c.file);
    settings_set_defaults(c.file);
    settings_write(c.file);
    const std::string defaults = read_bytes(path);
    write_bytes(path, c.bytes);
    EXPECT_EQ(settings_load(c.file), settings_load_status::replaced) << path << " " << c.bytes.size();
    EXPECT_EQ(read_bytes(path), defaults) << path;
  }
  EXPECT_EQ(settei_bl[1], 1);
  EXPECT_EQ(settei_nebari_z, 50);
  EXPECT_DOUBLE_EQ(muri_a_scaled, 0.8);
}

TEST(Settings, WithoutFolderTheDefaultsStayInForce) {
  scoped_work_dir dir;  // no settei/
  settei_kega_a = 9;
  std::string error;
  EXPECT_EQ(settings_load(settei_file::kega, &error), settings_load_status::defaults_only);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(settei_kega_a, 50);
}

TEST(Settings, WindowModeIsReadButNeverCreated) {
  scoped_work_dir dir({"settei"});
  windowmode = 0;
  EXPECT_FALSE(windowmode_load());
  EXPECT_FALSE(std::filesystem::exists("settei/windowmode.dat"));
  write_bytes("settei/windowmode.dat", "");
  EXPECT_TRUE(windowmode_load());
  EXPECT_EQ(windowmode, 0);  // empty: unchanged, full screen
  write_bytes("settei/windowmode.dat", std::string("\2\1", 2));
  EXPECT_TRUE(windowmode_load());
  EXPECT_EQ(windowmode, 2);
  windowmode = 1;
  EXPECT_TRUE(windowmode_write());
  EXPECT_EQ(read_bytes("settei/windowmode.dat"), std::string(1, '\1'));
}

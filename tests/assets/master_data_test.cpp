// Checks the shipped master data under assets/ against what the game relies on: counts, byte
// limits, final line feeds, cp932, the prefecture and region maps, fame and coaching values,
// the name-part records, the settings byte, the runner icons and the run-time folder tree.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "shell/name_lists.h"
#include "support/work_dir.h"

namespace {

// PYD_SOURCE_DIR is fixed at build time, so the tests read the shipped files from the source tree
// rather than from a run tree.
const std::string assets = PYD_SOURCE_DIR "/assets/";
// The byte limit put on every listed name and on a composed "family given" runner name.
constexpr size_t name_bytes = 12;

// Reads up to 1 MiB; a missing or unreadable file records a non-fatal failure and returns an empty
// vector, so the test keeps running and the caller's count checks fail too.
std::vector<uint8_t> load(const std::string& rel) {
  std::string error;
  auto bytes = read_whole_file(assets + rel, 1 << 20, &error);
  if (!bytes) {
    ADD_FAILURE() << rel << ": " << error;
    return {};
  }
  return *bytes;
}

// Lines of a text file; every line must end with LF (the last too) and hold no CR.
std::vector<std::string> lines_of(const std::string& rel) {
  auto bytes = load(rel);
  std::vector<std::string> lines;
  if (bytes.empty()) return lines;
  EXPECT_EQ(bytes.back(), '\n') << rel << ": the last line has no line feed";
  std::string line;
  for (uint8_t c : bytes) {
    EXPECT_NE(c, '\r') << rel;
    EXPECT_NE(c, 0xFF) << rel;
    // Only a line feed ends a line: text after the last LF is not returned, so a file without a
    // final LF also loses its last line from the counts.
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  return lines;
}

// The text before the first comma, or the whole line when it has none.
std::string label_of(const std::string& line) { return line.substr(0, line.find(',')); }

// The value of every line as the game reads it (the last ','-separated field holding a digit).
std::vector<int> numbers_of(const std::string& rel) {
  std::vector<int> values;
  // SIZE_MAX lets parse_number_list take every line; a line without a number is recorded as a
  // failure and kept as -1, so the indices stay aligned with the lines.
  for (const auto& v : parse_number_list(load(rel), SIZE_MAX)) {
    EXPECT_TRUE(v) << rel << ": a line without a number";
    values.push_back(v.value_or(-1));
  }
  // The file is read a second time here, so every line must yield exactly one value.
  EXPECT_EQ(values.size(), lines_of(rel).size()) << rel;
  return values;
}

std::vector<std::string> utf8_lines(const std::string& rel) {
  std::vector<std::string> out;
  for (const auto& line : lines_of(rel)) out.push_back(cp932_to_utf8(line));
  return out;
}

// The 47 prefecture counts in prefecture order; they sum to 1741, the number of high schools.
const std::vector<int> schools_per_prefecture = {
    179, 40, 33, 35, 25, 35, 59, 44, 25, 35, 63, 54, 62, 33, 30, 15, 19, 17, 27, 77, 42, 35, 54, 29,
    19, 26, 43, 41, 39, 30, 19, 19, 27, 23, 19, 24, 17, 20, 34, 60, 20, 21, 45, 18, 26, 43, 41};

TEST(MasterData, NameListsHoldShortCp932NamesOnePerLine) {
  const struct {
    const char* file;
    size_t count;
  } lists[] = {
      {"data/name/name_univ.txt", 40},          {"data/name/name_koukou.txt", 1741},
      {"data/name/name_todoufuken.txt", 47},    {"data/name/name_tiku.txt", 11},
  };
  for (const auto& list : lists) {
    auto lines = lines_of(list.file);
    EXPECT_EQ(lines.size(), list.count) << list.file;
    for (const auto& name : lines) {
      EXPECT_FALSE(name.empty()) << list.file;
      EXPECT_LE(name.size(), name_bytes) << list.file << ": " << cp932_to_utf8(name);
      EXPECT_TRUE(cp932_valid(name)) << list.file;
      // No name may hold a space; only the university names are also checked for repeats below.
      EXPECT_EQ(name.find(' '), std::string::npos) << list.file;
    }
  }
  std::set<std::string> universities;
  for (const auto& name : lines_of("data/name/name_univ.txt")) universities.insert(name);
  EXPECT_EQ(universities.size(), 40u) << "university names repeat";
}

TEST(MasterData, SchoolsAndPrefecturesMapOntoAreas) {
  auto pref_of_school = numbers_of("data/name/todoufukenid.txt");
  ASSERT_EQ(pref_of_school.size(), 1741u);
  std::vector<int> count(47);
  for (int p : pref_of_school) {
    // ASSERT rather than EXPECT: an index outside 0-46 would otherwise write past the end of
    // `count`.
    ASSERT_GE(p, 0);
    ASSERT_LT(p, 47);
    ++count[p];
  }
  // Together with these counts, the sorted ids checked next put school i in its prefecture's
  // block; for example, schools 0-178 all belong to prefecture 0.
  EXPECT_EQ(count, schools_per_prefecture);
  // Schools are grouped by prefecture, and no prefecture repeats a school name.
  EXPECT_TRUE(std::is_sorted(pref_of_school.begin(), pref_of_school.end()));
  auto schools = lines_of("data/name/name_koukou.txt");
  ASSERT_EQ(schools.size(), 1741u);
  // Keyed by (prefecture, name), so the same name may appear in two prefectures but not twice in
  // one.
  std::set<std::pair<int, std::string>> seen;
  for (size_t i = 0; i < schools.size(); ++i)
    EXPECT_TRUE(seen.insert({pref_of_school[i], schools[i]}).second) << cp932_to_utf8(schools[i]);

  auto region_of = numbers_of("data/name/tikuid.txt");
  auto prefectures = utf8_lines("data/name/name_todoufuken.txt");
  auto regions = utf8_lines("data/name/name_tiku.txt");
  ASSERT_EQ(region_of.size(), 47u);
  ASSERT_EQ(prefectures.size(), 47u);
  ASSERT_EQ(regions.size(), 11u);
  EXPECT_EQ(prefectures.front(), "北海道");
  // Index 12 is 東京, the middle anchor of the prefecture order.
  EXPECT_EQ(prefectures[12], "東京");
  EXPECT_EQ(prefectures.back(), "沖縄");
  const std::map<std::string, std::string> members = {
      {"北海道", "北海道"},
      {"東北", "青森 岩手 宮城 秋田 山形 福島"},
      {"北関東", "茨城 栃木 群馬 山梨"},
      {"南関東", "埼玉 千葉 東京 神奈川"},
      {"北信越", "新潟 富山 石川 福井 長野"},
      {"東海", "岐阜 静岡 愛知 三重"},
      {"近畿", "滋賀 京都 大阪 兵庫 奈良 和歌山"},
      {"中国", "鳥取 島根 岡山 広島 山口"},
      {"四国", "徳島 香川 愛媛 高知"},
      {"北九州", "福岡 佐賀 長崎 大分"},
      {"南九州", "熊本 宮崎 鹿児島 沖縄"},
  };
  std::vector<int> region_size(11);
  std::map<std::string, std::string> got;
  for (int p = 0; p < 47; ++p) {
    ASSERT_GE(region_of[p], 0);
    ASSERT_LT(region_of[p], 11);
    ++region_size[region_of[p]];
    // Prefecture names are appended in prefecture order under their region's name, so the
    // comparison with `members` checks both membership and order.
    auto& list = got[regions[region_of[p]]];
    list += (list.empty() ? "" : " ") + prefectures[p];
  }
  // The region sizes by region index; they sum to 47.
  EXPECT_EQ(region_size, (std::vector<int>{1, 6, 4, 4, 5, 4, 6, 5, 4, 4, 4}));
  EXPECT_EQ(got, members);
}

TEST(MasterData, GameReadsTheSixListsIntoFullTables) {
  // The game's own loader reads a copy of the shipped name folder in a scratch run tree, so what
  // it stores can be compared with the raw lines.
  scoped_work_dir dir({"data"});
  std::filesystem::copy(assets + "data/name", dir.path() / "data" / "name");
  std::string message;
  ASSERT_TRUE(name_lists_load(message)) << message;

  // Works for any table with a `name` field; an ASSERT inside returns from the lambda only, so the
  // remaining tables are still checked.
  const auto check_names = [](const char* file, auto& table, size_t count) {
    auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), count);
    for (size_t i = 0; i < count; ++i) {
      // field_text is compared with the UTF-8 form of the cp932 line.
      EXPECT_FALSE(field_text(table[i].name).empty()) << file << " record " << i;
      EXPECT_EQ(field_text(table[i].name), cp932_to_utf8(lines[i])) << file << " record " << i;
    }
  };
  check_names("data/name/name_univ.txt", univ_table, univ_count);
  check_names("data/name/name_koukou.txt", koukou_school_table, koukou_count);
  check_names("data/name/name_todoufuken.txt", todoufuken_table, todoufuken_count);
  check_names("data/name/name_tiku.txt", tiku_table, tiku_count);

  auto pref_of_school = numbers_of("data/name/todoufukenid.txt");
  for (size_t i = 0; i < koukou_count; ++i)
    EXPECT_EQ(koukou_school_table[i].todoufuken, pref_of_school[i]) << "school " << i;
  // The per-prefecture totals that the loader keeps must match the hard-coded counts.
  EXPECT_EQ(std::vector<int>(koukou_count_by_pref, koukou_count_by_pref + 47), schools_per_prefecture);
  auto region_of = numbers_of("data/name/tikuid.txt");
  for (size_t p = 0; p < todoufuken_count; ++p)
    EXPECT_EQ(todoufuken_table[p].tiku, region_of[p]) << "prefecture " << p;
}

// For both sides, each fame and coaching file has one line per school, and each line's label
// repeats that school's name from the name list. Fame must be at least 1, and coaching power must
// lie in 50-200.
TEST(MasterData, InitialFameAndCoachingPower) {
  const struct {
    const char* fame;
    const char* coaching;
    const char* names;
    size_t count;
  } sides[] = {
      {"data/meisei/shokiti.txt", "data/ikuseiryoku/shokiti.txt", "data/name/name_univ.txt", 40},
      {"data/meisei/shokiti_koukou.txt", "data/ikuseiryoku/shokiti_koukou.txt",
       "data/name/name_koukou.txt", 1741},
  };
  for (const auto& side : sides) {
    auto names = lines_of(side.names);
    for (const char* file : {side.fame, side.coaching}) {
      auto lines = lines_of(file);
      ASSERT_EQ(lines.size(), side.count) << file;
      for (size_t i = 0; i < lines.size(); ++i) {
        // The label before the value names the school of that line.
        EXPECT_EQ(label_of(lines[i]), names[i]) << file << " line " << i;
        EXPECT_TRUE(cp932_valid(lines[i])) << file;
      }
    }
    auto fame = numbers_of(side.fame);
    auto coaching = numbers_of(side.coaching);
    for (int f : fame) EXPECT_GE(f, 1) << side.fame;  // zero fame is never drawn for freshmen
    for (int c : coaching) {
      EXPECT_GE(c, 50) << side.coaching;
      EXPECT_LE(c, 200) << side.coaching;
    }
  }
  // Universities 0-9 start as the seeded teams: fame falls with the index.
  auto fame = numbers_of("data/meisei/shokiti.txt");
  // Checking the reversed list in ascending order means fame never rises with the index; equal
  // neighbours pass.
  EXPECT_TRUE(std::is_sorted(fame.rbegin(), fame.rend()));
  // A few strong high schools, many small ones.
  auto koukou = numbers_of("data/meisei/shokiti_koukou.txt");
  std::sort(koukou.begin(), koukou.end());
  // Index 870 is the median of the 1741 sorted values and must be at most 10; from index 1694 up,
  // each of the 47 highest values must be at least 200.
  EXPECT_LE(koukou[1741 / 2], 10);
  EXPECT_GE(koukou[1741 - 47], 200);
}

TEST(MasterData, NamePartRecordsFitARunnerName) {
  const struct {
    const char* file;
    size_t records;
  } parts[] = {{"data/name/name_mae.dat", 2000}, {"data/name/name_ato.dat", 2232}};
  size_t longest[2] = {0, 0};
  for (size_t k = 0; k < 2; ++k) {
    auto bytes = load(parts[k].file);
    // Exactly records*13 bytes (26000 and 29016), which is stricter than load_parts, as that
    // refuses only a shorter file.
    ASSERT_EQ(bytes.size(), parts[k].records * 13) << parts[k].file;
    std::set<std::string> seen;
    for (size_t r = 0; r < parts[k].records; ++r) {
      const char* record = reinterpret_cast<const char*>(bytes.data()) + 13 * r;
      size_t len = cp932_strnlen(record, 13);
      ASSERT_LT(len, 13u) << parts[k].file << " record " << r << " has no terminator";
      // Every byte after the terminator must be zero, not only the first.
      for (size_t i = len; i < 13; ++i) EXPECT_EQ(record[i], 0) << parts[k].file << " record " << r;
      std::string text(record, len);
      EXPECT_GT(len, 0u) << parts[k].file << " record " << r;
      EXPECT_TRUE(cp932_valid(text)) << parts[k].file << " record " << r;
      EXPECT_EQ(text.find(' '), std::string::npos) << parts[k].file << " record " << r;
      longest[k] = std::max(longest[k], len);
      // No part may repeat within its own file.
      EXPECT_TRUE(seen.insert(text).second) << parts[k].file << ": " << cp932_to_utf8(text);
    }
  }
  // "family given" is never cut by the 12-byte name field.
  EXPECT_LE(longest[0] + 1 + longest[1], name_bytes);
}

TEST(MasterData, WindowModeShipsWindowed) {
  // The settings file holds exactly one byte, 1.
  EXPECT_EQ(load("settei/windowmode.dat"), std::vector<uint8_t>{1});
}

TEST(MasterData, RunnerIconsAreTransparentPicturesOfTheirRowSize) {
  const struct {
    const char* file;
    int size;
  } icons[] = {{"gazou/hito.png", 32}, {"gazou/hito16.png", 16}};
  for (const auto& icon : icons) {
    SDL_Surface* loaded = IMG_Load((assets + icon.file).c_str());
    ASSERT_NE(loaded, nullptr) << icon.file << ": " << IMG_GetError();
    // Converted to RGBA32 so that alpha is the fourth byte of each pixel, whatever the PNG stores;
    // rows are stepped by pitch, which may exceed 4*w.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, icon.size) << icon.file;
    EXPECT_EQ(s->h, icon.size) << icon.file;
    int clear = 0, solid = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        uint8_t a = static_cast<const uint8_t*>(s->pixels)[y * s->pitch + 4 * x + 3];
        clear += a == 0;
        solid += a == 255;
      }
    // For the 32-pixel icon, more than 341 of 1024 pixels must be fully transparent and more than
    // 128 fully opaque; for the 16-pixel icon, more than 85 and more than 32 of 256.
    EXPECT_GT(clear, s->w * s->h / 3) << icon.file << ": the background must be transparent";
    EXPECT_GT(solid, s->w * s->h / 8) << icon.file << ": the figure must be opaque";
    SDL_FreeSurface(s);
  }
}

TEST(MasterData, RunTimeTreeHasEveryFolderTheGameWritesInto) {
  // Nine fixed folders, ten under data/kako and seven each under data/kukansuu and data/hyoukousa:
  // 33 in all.
  std::vector<std::string> folders = {"save", "settei", "gazou", "mmd", "data/name", "data/meisei",
                                      "data/ikuseiryoku", "data/tenki", "data/r"};
  for (const char* race : {"ekiden01", "ekiden10", "ekiden11", "yosen01", "yosen11", "half03",
                           "yosenkoukou", "tikutaikai", "ekidenkoukou", "ekidenima"})
    folders.push_back(std::string("data/kako/") + race);
  for (const char* race :
       {"ekiden01", "ekiden10", "ekiden11", "yosen01", "half03", "ekidenkoukou", "ekidenima"}) {
    folders.push_back(std::string("data/kukansuu/") + race);
    folders.push_back(std::string("data/hyoukousa/") + race);
  }
  for (const auto& f : folders)
    EXPECT_TRUE(std::filesystem::is_directory(assets + f)) << f << " is missing";
}

}  // namespace

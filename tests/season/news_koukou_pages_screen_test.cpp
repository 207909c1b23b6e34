// The result pages of the high-school relays on the news screen: the qualifier winners by
// prefecture, the regional representatives, the national and spring relays from their whole-field
// summary files, and the player's school from its own summary file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "season/news_screen.h"
#include "shell/page.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"

namespace {

// Zero-fills the field and copies at most N - 1 bytes, so the text always ends in a NUL inside the
// field.
template <size_t N>
void set_name(char (&field)[N], const char* s) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, s, sizeof field - 1);
}

// A field filled to its last byte: no NUL within it.
template <size_t N>
void set_unterminated(char (&field)[N]) {
  // Byte i holds 'A' + i, so a 12-byte field reads ABCDEFGHIJKL and the page must stop at the
  // field's end, not at a NUL.
  for (size_t i = 0; i < N; ++i) field[i] = static_cast<char>('A' + i);
}

void write_bytes(const std::string& path, const void* data, size_t size) {
  // Parent folders are made first; the size check fails the test if the write came up short.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  ASSERT_EQ(file_size(path), size);
}

// No school has run any high-school relay.
void clear_koukou_histories() {
  // All 100 entries of every race slot become place -1 and time 360001, which the page reads as
  // not run; representative flags and both summary buffers are cleared too.
  for (koukou_team& t : koukou_school_table) {
    for (koukou_race_history& h : t.race_history)
      for (int e = 0; e < 100; ++e) {
        h.place[e] = -1;
        h.time[e] = 360001;
      }
    t.tiku_representative = 0;
  }
  std::memset(&koukou_gaiyou_all, 0, sizeof koukou_gaiyou_all);
  std::memset(koukou_gaiyou_table, 0, sizeof koukou_gaiyou_table);
}

// Writes places into entries 0, 1, ... of one slot and the time into entry 0 only; the tests use
// slot 0 for the national relay, 1 spring, 2 qualifier and 3 regional.
void set_history(int c, int slot, std::initializer_list<int> places, double time = 0) {
  int e = 0;
  for (int p : places) koukou_school_table[c].race_history[slot].place[e++] = p;
  koukou_school_table[c].race_history[slot].time[0] = time;
}

// own_view picks the page: 0 the whole field, 1 the player's school; the returned frame is the
// last one drawn.
const frame_record& draw_page(int month, int day, int own_view) {
  cur_month = month;
  cur_day = day;
  option_slots[slot::meet_view_own] = own_view;
  news_screen_draw();
  return test_last_frame();
}

std::string name_of(int k) { return world_koukou_name(k); }

// The whole field of the national (7 sections) or spring (6) relay: schools 2, 0, 3 in places
// 1-3, a meet record, a section record on 2区 and a prize name that fills its field.
void write_field_summary(const race_desc& d, int sections) {
  static gaiyou_all_record g;
  std::memset(&g, 0, sizeof g);
  g.year = 4;
  // Every school starts unplaced; then 2, 0, 3 take places 0..2, and 7384.9 s plus 10 s each shows
  // as 2時間03分04秒, 03分14秒 and 03分24秒, the tenths dropped.
  for (int32_t& p : g.place_by_school) p = -1;
  for (double& t : g.time_by_school) t = 360001;
  const int order[] = {2, 0, 3};
  for (int i = 0; i < 3; ++i) {
    g.place_by_school[order[i]] = i;
    g.time_by_school[order[i]] = 2 * 3600 + 3 * 60 + 4 + 10 * i + 0.9;
  }
  // Section k's prize: runner 区間走者k of school k % 4, grade 1 + k % 3, time 1200 + k + 0.7 s, e.g.
  // 20分01秒 on 2区.
  for (int k = 0; k < sections; ++k) {
    set_field_text(g.award_runner[k], "区間走者" + std::to_string(k));
    set_field_text(g.award_school[k], name_of(k % world_koukous));
    g.award_grade[k] = 1 + k % 3;
    g.award_time[k] = 20 * 60 + k + 0.7;
  }
  set_unterminated(g.award_runner[2]);
  // The meet record flag adds ※大会新 to the first-place line; section record flag 1 adds ※区間新 to 2区.
  g.meet_record_new = 1;
  g.section_record_new[1] = 1;
  write_bytes(koukou_gaiyou_all_path(d, 0), &g, sizeof g);
}

// School 0's summary in one race: place 5, the runner of 3区 with a name that fills its field.
void write_school_summary(const race_desc& d) {
  gaiyou_koukou_record g{};
  g.year = 3;
  // Stored places are 0-based: place 4 reads 5位, passage place 10 - i reads 11位 on 1区, section
  // place 2i reads 1位 on 1区 and 5位 on 3区; 1500 s reads 0時間25分00秒.
  g.place = 4;
  g.total_time = 2 * 3600 + 10 * 60 + 30.6;
  for (int i = 0; i < 7; ++i) {
    g.passage_place[i] = 10 - i;
    set_field_text(g.runner_name[i], "選手" + std::to_string(i));
    g.grade[i] = 1 + i % 3;
    g.section_place[i] = 2 * i;
    g.section_time[i] = 1500 + i;
  }
  set_unterminated(g.runner_name[2]);
  write_bytes(koukou_gaiyou_path(d, 0), &g, sizeof g);
}

}  // namespace

class KoukouNews : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    std::filesystem::remove_all("data/kako");
    clear_koukou_histories();
    cur_year = 4;
    for (int p = 0; p < todoufuken_count; ++p) {
      set_field_text(todoufuken_table[p].name, "県" + std::to_string(p));
      todoufuken_table[p].tiku = p / 5;
    }
    for (int r = 0; r < tiku_count; ++r) set_field_text(tiku_table[r].name, "地" + std::to_string(r));
    // Prefecture p lies in region p / 5, so schools 1 (25), 2 (46) and 3 (7) fall in regions 5, 9
    // and 1.
    const int prefecture[world_koukous] = {0, 25, 46, 7};
    for (int k = 0; k < world_koukous; ++k) koukou_school_table[k].todoufuken = prefecture[k];
  }
};

TEST_F(KoukouNews, QualifierWinnersInThePrefectureColumns) {
  set_history(0, 2, {0}, 2 * 3600 + 5 * 60 + 9);
  set_history(1, 2, {0}, 2 * 3600 + 6 * 60);
  set_history(2, 2, {0}, 2 * 3600 + 7 * 60);
  set_history(3, 2, {1}, 2 * 3600);  // second in prefecture 7: its row stays empty
  // Twenty prefectures per column, columns 350 apart from x 10, rows 24 apart from y 150:
  // prefecture 25 is column 1 row 5, 46 column 2 row 6; each time sits 120 right of its name.
  const frame_record& f = draw_page(11, 5, 0);
  EXPECT_TRUE(f.has_at("高校駅伝都道府県予選突破47校決定！！", 200, 60));
  EXPECT_TRUE(f.has_at(name_of(0), 10, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(" 2時間05分09秒", 130, 150));
  EXPECT_TRUE(f.has_at(name_of(1), 360, 150 + 24 * 5));
  EXPECT_TRUE(f.has_at(name_of(2), 710, 150 + 24 * 6));
  EXPECT_TRUE(f.has_at(" 2時間07分00秒", 830, 150 + 24 * 6));
  EXPECT_FALSE(f.has(name_of(3)));
  EXPECT_TRUE(f.has_at("↑↓で全体表示とあなたの高校の結果表示を切替", 100, 688));
}

TEST_F(KoukouNews, RegionalRepresentativesOneRowPerRegion) {
  set_history(1, 3, {0}, 2 * 3600 + 60);  // prefecture 25: region 5
  koukou_school_table[1].tiku_representative = 1;
  set_history(3, 3, {0}, 2 * 3600);       // won its region but holds no national place
  // Region r's row is at y 150 + 24r: school 1 of region 5 is drawn at y 270 beside its label
  // 地5地区.
  const frame_record& f = draw_page(12, 5, 0);
  EXPECT_TRUE(f.has_at("高校駅伝地区大会選考出場11校決定！！", 200, 60));
  EXPECT_TRUE(f.has_at("地5地区", 10, 150 + 24 * 5)) << f.dump();
  EXPECT_TRUE(f.has_at(name_of(1), 110, 150 + 24 * 5));
  EXPECT_TRUE(f.has_at(" 2時間01分00秒", 230, 150 + 24 * 5));
  EXPECT_FALSE(f.has(name_of(3)));
  EXPECT_TRUE(f.has_at("※各地区1位は100名声、2位50名声、3位30名声を獲得", 0, 648));
}

TEST_F(KoukouNews, WinnerLineStreaks) {
  const struct {
    int month, day, slot;
    std::initializer_list<int> places;
    std::string line;
    int x;
  } cases[] = {
      {1, 5, 0, {0, 1}, "全国高校駅伝は" + name_of(2), 300},
      {1, 5, 0, {0, 0, 0, 3}, "全国高校駅伝は" + name_of(2) + " 3連覇達成！！", 200},
      {3, 25, 1, {0}, "春の高校居間駅伝は" + name_of(2), 200},
      {3, 25, 1, {0, 0}, "春の高校居間駅伝は" + name_of(2) + " 2連覇達成！！", 100},
  };
  // Entry 0 is the latest run and leading first places make a streak, so {0, 0, 0, 3} reads 3連覇
  // and {0, 1} a plain win; the streak text moves the line's start left.
  for (const auto& c : cases) {
    clear_koukou_histories();
    set_history(2, c.slot, c.places);
    const frame_record& f = draw_page(c.month, c.day, 0);
    EXPECT_TRUE(f.has_at(c.line, c.x, 60)) << c.line << "\n" << f.dump();
  }
  clear_koukou_histories();
  EXPECT_FALSE(draw_page(1, 5, 0).has("全国高校駅伝は")) << "a relay never run has no winner";
}

TEST_F(KoukouNews, FieldResultFromTheSummaryFile) {
  const struct {
    int month, day;
    const race_desc& d;
    int sections;
    const char* fame_rule;
  } cases[] = {
      {1, 5, ekidenkoukou_desc(), 7,
       "※1位は1000名声、2位700、3位600、4位500、5位400、6位300、7位200、8位100、9位以下は50～10名声を獲得"},
      {3, 25, ekidenima_desc(), 6, "※1位は100名声、2位70、3位60、4位50、5位40、6位30、7位20、8位10名声を獲得"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d.code);
    std::filesystem::remove_all("data/kako");
    // With no summary file there are no place or prize lines, yet the fame rule at y 648 is still
    // drawn.
    const frame_record& missing = draw_page(c.month, c.day, 0);
    EXPECT_FALSE(missing.has("区間賞")) << "no file, no result\n" << missing.dump();
    EXPECT_FALSE(missing.has(" 1位　"));
    EXPECT_TRUE(missing.has_at(c.fame_rule, 0, 648));

    write_field_summary(c.d, c.sections);
    const frame_record& f = draw_page(c.month, c.day, 0);
    // Place lines start at y 150 and step 24; prize lines sit at x 500 on the same rows under the
    // 区間賞 heading.
    EXPECT_TRUE(f.has_at(" 1位　" + name_of(2) + "　 2時間03分04秒 ※大会新", 2, 150)) << f.dump();
    EXPECT_TRUE(f.has_at(" 2位　" + name_of(0) + "　 2時間03分14秒", 2, 174));
    EXPECT_TRUE(f.has_at(" 3位　" + name_of(3) + "　 2時間03分24秒", 2, 198));
    EXPECT_FALSE(f.has(" 4位　"));
    EXPECT_TRUE(f.has_at("区間賞", 600, 130));
    EXPECT_TRUE(f.has_at(" 1区　区間走者0(1)" + name_of(0) + "　20分00秒", 500, 150));
    EXPECT_TRUE(f.has_at(" 2区　区間走者1(2)" + name_of(1) + "　20分01秒 ※区間新", 500, 174));
    EXPECT_TRUE(f.has_at(" 3区　ABCDEFGHIJKL(3)" + name_of(2) + "　20分02秒", 500, 198)) << "name ends in its field";
    // The prize list stops at the relay's own count: 7 sections for the national relay, 6 for the
    // spring one.
    EXPECT_TRUE(f.has(format_text("%2d区　", c.sections)));
    EXPECT_FALSE(f.has(format_text("%2d区　", c.sections + 1)));
  }
}

TEST_F(KoukouNews, SchoolBlockFromItsSummaryFile) {
  const struct {
    int month, day, slot;
    const race_desc& race;
    std::string heading;
    int rows;
  } cases[] = {
      {11, 5, 2, yosenkoukou_desc(), "3年高校駅伝県0予選  " + name_of(0) + " 結果概要", 7},
      {12, 5, 3, tikutaikai_desc(), "3年高校駅伝地0地区大会  " + name_of(0) + " 結果概要", 7},
      {1, 5, 0, ekidenkoukou_desc(), "3年全国高校駅伝  " + name_of(0) + " 結果概要", 7},
      {3, 25, 1, ekidenima_desc(), "3年春の高校居間駅伝  " + name_of(0) + " 結果概要", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.race.code);
    clear_koukou_histories();
    std::filesystem::remove_all("data/kako");
    // Place 4 marks school 0 as having run; the block still needs its summary file.
    set_history(0, c.slot, {4});
    EXPECT_FALSE(draw_page(c.month, c.day, 1).has("結果概要")) << "no file, no block";

    write_school_summary(c.race);
    const frame_record& f = draw_page(c.month, c.day, 1);
    EXPECT_TRUE(f.has_at(c.heading, 300, 160)) << f.dump();
    EXPECT_TRUE(f.has_at("総合 5位 2時間10分30秒", 300, 180));
    EXPECT_TRUE(f.has_at("通過順位　選手名(学年)　区間順位　区間走破タイム", 300, 210));
    EXPECT_TRUE(f.has_at(" 1区", 300, 240));
    EXPECT_TRUE(f.has_at("11位", 350, 240));
    EXPECT_TRUE(f.has_at("選手0(1)", 400, 240));
    EXPECT_TRUE(f.has_at(" 1位", 550, 240));
    EXPECT_TRUE(f.has_at("0時間25分00秒", 600, 240));
    EXPECT_TRUE(f.has_at("ABCDEFGHIJKL(3)", 400, 300)) << "name ends in its field";
    EXPECT_TRUE(f.has_at(" 5位", 550, 300));
    // Row k is drawn at y 240 + 30(k - 1), so 7 rows end at 420; no row follows the last.
    EXPECT_TRUE(f.has_at(format_text("%2d区", c.rows), 300, 240 + 30 * (c.rows - 1)));
    EXPECT_FALSE(f.has_at(format_text("%2d区", c.rows + 1), 300, 240 + 30 * c.rows));

    // A school that did not take part: no block, except on the qualifier every school runs.
    set_history(0, c.slot, {-1});
    EXPECT_EQ(draw_page(c.month, c.day, 1).has("結果概要"), c.slot == 2);
  }
  // Pixel capture is on only for these two draws, saved as images of the own-school and
  // whole-field views; school 2's two straight wins add the streak line.
  write_school_summary(ekidenkoukou_desc());
  set_history(0, 0, {4});
  test_capture_pixels(true);
  draw_page(1, 5, 1);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/news_koukou_school.png"));
  write_field_summary(ekidenkoukou_desc(), 7);
  set_history(2, 0, {0, 0});
  draw_page(1, 5, 0);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/news_koukou_field.png"));
  test_capture_pixels(false);
}

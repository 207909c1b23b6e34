// The high-school history pages read from fixture files of the exact sizes the race days write,
// the date gates of the race summary and the views as the player uses them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "koukou_replays/koukou_history_views.h"
#include "support/platform_fixture.h"

using namespace script;

namespace {

// Linear scan that needs x, y and text all to match one entry exactly; an empty list gives false.
bool has(const std::vector<page_text>& t, int x, int y, const std::string& text) {
  for (const page_text& p : t)
    if (p.x == x && p.y == y && p.text == text) return true;
  return false;
}
// True if any text sits on row y; the default x of -1 matches any column, so a test can check that
// a row is filled or empty whatever it says.
bool has_y(const std::vector<page_text>& t, int y, int x = -1) {
  for (const page_text& p : t)
    if (p.y == y && (x < 0 || p.x == x)) return true;
  return false;
}

// Writes the object's raw bytes, exactly sizeof r of them with any padding, after creating the
// parent folders, so the file size equals the struct size that the size checks below expect.
template <typename R>
void write_record(const std::string& path, const R& r) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  write_bytes(path, std::string(reinterpret_cast<const char*>(&r), sizeof r));
}

// Each test gets a temporary data/kako tree. The first four schools are zeroed both before and
// after, so only the names set here appear. Prefectures 0 and 1 and region 0 are restored in
// TearDown.
class KoukouHistory : public platform_test {
 protected:
  temp_dir dir{{"data/kako"}};
  area_rec saved_prefectures[2]{}, saved_region{};
  void SetUp() override {
    platform_test::SetUp();
    // The copies are taken before the assignments below change these entries; otherwise TearDown
    // would restore the test's own values.
    saved_prefectures[0] = todoufuken_table[0], saved_prefectures[1] = todoufuken_table[1], saved_region = tiku_table[0];
    for (int c = 0; c < 4; ++c) std::memset(&koukou_school_table[c], 0, sizeof(koukou_team));
    set_field_text(koukou_school_table[0].name, "東高");
    set_field_text(koukou_school_table[1].name, "西高");
    set_field_text(koukou_school_table[2].name, "南高");
    // Prefecture 1 lies in region 1, so 南高 falls outside region 0's summary, which the regional
    // check relies on.
    koukou_school_table[2].todoufuken = 1;  // 南高 is in prefecture 1, region 1
    todoufuken_table[0].tiku = 0;
    todoufuken_table[1].tiku = 1;
    set_field_text(todoufuken_table[0].name, "北の県");
    set_field_text(tiku_table[0].name, "北の地区");
  }
  void TearDown() override {
    for (int c = 0; c < 4; ++c) std::memset(&koukou_school_table[c], 0, sizeof(koukou_team));
    todoufuken_table[0] = saved_prefectures[0], todoufuken_table[1] = saved_prefectures[1], tiku_table[0] = saved_region;
    platform_test::TearDown();
  }
};

// The record is static, so the returned reference stays valid. The memset resets it on every call,
// and a caller that edits the reference edits the same object the next caller gets.
gaiyou_all_record& summary_fixture() {
  static gaiyou_all_record g;
  std::memset(&g, 0, sizeof g);
  g.year = 4;
  for (int c = 0; c < koukou_count; ++c) g.place_by_school[c] = -1, g.time_by_school[c] = 360001;
  // Seconds are truncated for display: 7384.9 gives 7384 = 7200 + 184, which is 2 hours, 3 minutes
  // and 4 seconds.
  g.place_by_school[1] = 0, g.time_by_school[1] = 7384.9;  // 2:03:04
  g.place_by_school[2] = 1, g.time_by_school[2] = 7400;    // another region
  g.place_by_school[0] = 2, g.time_by_school[0] = 7500;
  g.meet_record_new = 1;
  for (int d = 0; d < 7; ++d) {
    set_field_text(g.award_runner[d], "走者" + std::to_string(d));
    g.award_grade[d] = 3;
    set_field_text(g.award_school[d], "東高");
    // For d = 2 this is 602.7, shown as 10分02秒 because the fraction is dropped.
    g.award_time[d] = 600 + d + 0.7;
  }
  // Only 2区 is flagged, so only its award line carries ※区間新.
  g.section_record_new[1] = 1;
  return g;
}

TEST_F(KoukouHistory, SchoolResultFromItsFile) {
  gaiyou_koukou_record g{};
  g.year = 3, g.place = 4, g.total_time = 7384.99;
  for (int d = 0; d < 7; ++d) {
    g.passage_place[d] = d;
    set_field_text(g.runner_name[d], "選手" + std::to_string(d));
    g.grade[d] = 2;
    g.section_place[d] = 10 + d;
    g.section_time[d] = 1800 + d;
  }
  write_record("data/kako/ekidenkoukou/last_gaiyou_koukougoto1.dat", g);
  write_record("data/kako/ekidenima/last_gaiyou_koukougoto1.dat", g);
  // The size check confirms that the page reads a file exactly the size the race days write.
  ASSERT_EQ(std::filesystem::file_size("data/kako/ekidenkoukou/last_gaiyou_koukougoto1.dat"), 676u);

  const auto t = koukou_last_school_gaiyou_page(1, 1);
  ASSERT_TRUE(t);
  EXPECT_TRUE(has(*t, 300, 50, "3年全国高校駅伝　西高 結果概要"));
  EXPECT_TRUE(has(*t, 200, 80, "総合 5位 2時間03分04秒"));
  // Stored places are zero-based: passage_place 1 is shown as 2位. Rows start at y 140 and step 30,
  // so section 7 lands on y 320 with place 16 + 1 and 1806 s = 0:30:06.
  EXPECT_TRUE(has(*t, 250, 170, " 2位"));
  EXPECT_TRUE(has(*t, 300, 170, "選手1(2)"));
  EXPECT_TRUE(has(*t, 450, 320, "17位"));
  EXPECT_TRUE(has(*t, 500, 320, "0時間30分06秒"));
  // Type 3 reads the ekidenima file, which has only six sections, so no seventh row at y 320
  // appears.
  const auto spring = koukou_last_school_gaiyou_page(1, 3);
  ASSERT_TRUE(spring);
  EXPECT_TRUE(has(*spring, 200, 50, "3年春の高校居間駅伝　西高 結果概要"));
  EXPECT_TRUE(has_y(*spring, 290));
  EXPECT_FALSE(has_y(*spring, 320)) << "the spring relay has six sections";

  // No file, or one that is not whole: nothing stale is shown.
  EXPECT_FALSE(koukou_last_school_gaiyou_page(0, 1));
  // One byte short of a whole record, so the page must refuse it rather than show partial data.
  write_bytes("data/kako/ekidenkoukou/last_gaiyou_koukougoto0.dat", std::string(675, '\0'));
  EXPECT_FALSE(koukou_last_school_gaiyou_page(0, 1));
}

TEST_F(KoukouHistory, RaceSummaryFromItsFile) {
  write_record("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat", summary_fixture());
  write_record("data/kako/tikutaikai/last_gaiyou_tikugoto0.dat", summary_fixture());
  ASSERT_EQ(std::filesystem::file_size("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat"), 21740u);

  const auto t = koukou_last_gaiyou_page(0, 1);
  ASSERT_TRUE(t);
  EXPECT_TRUE(has(*t, 300, 50, "4年全国高校駅伝 結果概要"));
  EXPECT_TRUE(has(*t, 2, 150, " 1位　西高　 2時間03分04秒 ※大会新"));
  EXPECT_TRUE(has(*t, 2, 174, " 2位　南高　 2時間03分20秒"));
  EXPECT_TRUE(has(*t, 2, 198, " 3位　東高　 2時間05分00秒"));
  // Summary rows step 24 from y 150, so y 222 would be fourth place; schools marked -1 produce no
  // line.
  EXPECT_FALSE(has_y(*t, 222, 2)) << "places nobody holds stay empty";
  EXPECT_TRUE(has(*t, 600, 130, "区間賞"));
  EXPECT_TRUE(has(*t, 500, 150, " 1区　走者0(3)東高　10分00秒"));
  EXPECT_TRUE(has(*t, 500, 174, " 2区　走者1(3)東高　10分01秒 ※区間新"));
  EXPECT_TRUE(has_y(*t, 294));

  // The regional summary lists only the region's schools: 南高's place 2 leaves its line empty.
  const auto region = koukou_last_gaiyou_page(0, 2);
  ASSERT_TRUE(region);
  EXPECT_TRUE(has(*region, 300, 50, "4年高校駅伝北の地区地区大会 結果概要"));
  // The regional page keeps the national place numbers, so 東高 stays 3位 while 南高's 2位 row is left
  // blank.
  EXPECT_FALSE(has_y(*region, 174, 2));
  EXPECT_TRUE(has(*region, 2, 198, " 3位　東高　 2時間05分00秒"));
  EXPECT_FALSE(koukou_last_gaiyou_page(2, 2)) << "region 1 has no file";
}

// A name that fills its 13-byte field to the end shows its first 12 bytes, as the news pages
// show the same file: the game writes at most 12 and a NUL.
TEST_F(KoukouHistory, NamesEndWithinTheirFields) {
  gaiyou_all_record& field = summary_fixture();
  gaiyou_koukou_record school{};
  // All 13 bytes are filled with no NUL, so the reader has to stop at the field's end itself.
  for (int i = 0; i < 13; ++i) {
    field.award_runner[2][i] = static_cast<char>('A' + i);
    field.award_school[2][i] = static_cast<char>('a' + i);
    school.runner_name[2][i] = static_cast<char>('A' + i);
  }
  school.grade[2] = 1;
  write_record("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat", field);
  write_record("data/kako/ekidenkoukou/last_gaiyou_koukougoto1.dat", school);
  const auto summary = koukou_last_gaiyou_page(0, 1);
  ASSERT_TRUE(summary);
  // Row 198 is section 3 (d = 2), and 602.7 s is shown as 10分02秒.
  EXPECT_TRUE(has(*summary, 500, 198, " 3区　ABCDEFGHIJKL(3)abcdefghijkl　10分02秒"));
  const auto result = koukou_last_school_gaiyou_page(1, 1);
  ASSERT_TRUE(result);
  EXPECT_TRUE(has(*result, 300, 200, "ABCDEFGHIJKL(1)"));
}

TEST_F(KoukouHistory, SectionTopTenPages) {
  static kukantop10_record r;
  std::memset(&r, 0, sizeof r);
  for (int e = 0; e < 200; ++e) {
    set_field_text(r.runner_name[e], "R" + std::to_string(e));
    r.grade[e] = 1 + e % 3;
    set_field_text(r.school_name[e], "西高");
    // Entries run ten per section. Entry 20, the first of 3区, has grade 1 + 20 % 3 = 3 and time
    // 920 s = 15:20.
    r.time[e] = 900 + e;
  }
  write_record("data/kako/tikutaikai/last_kukantop10_tikugoto0.dat", r);
  // 7604 bytes is the size of one whole record.
  ASSERT_EQ(std::filesystem::file_size("data/kako/tikutaikai/last_kukantop10_tikugoto0.dat"), 7604u);
  // School 0 lies in region 0, which has a file. School 2's region 1 has none, and type 1 has no
  // national file here.
  const auto loaded = koukou_kukantop10_load(0, 2);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(koukou_kukantop10_load(2, 2));
  EXPECT_FALSE(koukou_kukantop10_load(0, 1));

  struct {
    int school, type, rows;
  } cases[] = {{0, 2, 6}, {2, 2, 10}, {0, 1, 10}, {0, 0, 10}};
  for (const auto& c : cases) {
    const auto t = koukou_top10_page(*loaded, c.school, c.type, 2);
    EXPECT_TRUE(has(t, 300, 50, "3区上位10人"));
    EXPECT_TRUE(has(t, 500, 150, " 1位　R20(3)西高　15分20秒"));
    EXPECT_EQ(has_y(t, 150 + 24 * (c.rows - 1)), true) << c.school << " " << c.type;
    EXPECT_EQ(has_y(t, 150 + 24 * c.rows), false) << c.school << " " << c.type;
  }
}

TEST_F(KoukouHistory, SummaryDateGates) {
  struct {
    int type, y, m, d;
    bool open;
  } cases[] = {{0, 1, 10, 25, false}, {0, 1, 11, 5, true},  {2, 1, 11, 25, false}, {2, 1, 12, 5, true},
               {1, 1, 12, 25, false}, {1, 2, 1, 5, true},   {3, 2, 3, 15, false},  {3, 2, 3, 25, true},
               {3, 1, 12, 25, false}, {3, 3, 1, 5, true}};
  for (const auto& c : cases) {
    cur_year = c.y, cur_month = c.m, cur_day = c.d;
    EXPECT_EQ(koukou_history_open(c.type), c.open) << c.type << " " << c.y << "/" << c.m << "/" << c.d;
  }
}

TEST_F(KoukouHistory, RecordsPagesShowTheNoneValues) {
  koukou_team& k = koukou_school_table[1];
  // 360001 is the none value; it prints as 100時間00分01秒, and the year 0 is printed as it stands.
  k.best_total_time[1] = 360001, k.best_total_year[1] = 0;
  // 59940 s = 57600 + 2340, which prints as 16時間39分00秒.
  for (int s = 0; s < 20; ++s) k.section_records[1].time[s] = 59940;
  k.section_records[1].time[0] = 1805, k.section_records[1].year[0] = 2, k.section_records[1].grade[0] = 3;
  set_field_text(k.section_records[1].runner_name[0], "速い人");
  const auto t = koukou_school_records_page(1, 3);
  EXPECT_TRUE(has(t, 200, 50, "居間駅伝　西高の高校記録"));
  EXPECT_TRUE(has(t, 200, 80, "総合タイム 0年 100時間00分01秒"));
  EXPECT_TRUE(has(t, 250, 140, "速い人(3)"));
  EXPECT_TRUE(has(t, 450, 140, "0時間30分05秒"));
  EXPECT_TRUE(has(t, 450, 290, "16時間39分00秒"));
  // The 居間 relay has six sections; rows step 30 from y 140, so y 290 is the last row.
  EXPECT_FALSE(has_y(t, 320));

  area_rec& a = todoufuken_table[0];
  // The prefecture is restored right after the page is built and before any assertion, so a
  // failing expectation cannot leave the table changed.
  const area_rec saved = a;
  a.best_total_time[2] = 7384, a.best_total_year[2] = 2;
  set_field_text(a.best_total_koukou[2], "東高");
  a.section_records[2].time[6] = 59940;
  set_field_text(a.section_records[2].koukou_name[0], "西高");
  const auto m = koukou_meet_records_page(0, 0);
  a = saved;
  EXPECT_TRUE(has(m, 200, 50, "高校駅伝北の県予選　記録"));
  EXPECT_TRUE(has(m, 200, 80, "総合タイム 2年 東高 2時間03分04秒"));
  EXPECT_TRUE(has(m, 400, 140, "西高"));
  EXPECT_TRUE(has(m, 550, 320, "16時間39分00秒"));
}

// The summary as the player uses it: a key press does nothing, an award line opens its top ten,
// 戻る goes back; a missing top-ten file shows the "not run" page.
TEST_F(KoukouHistory, SummaryViewPlayed) {
  write_record("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat", summary_fixture());
  cur_year = 2, cur_month = 1, cur_day = 15;
  game_mode = 10;
  // Without the national top-ten file, the view shows only データがありません and never the summary; the
  // space key leaves it.
  test_script(key_stroke(KEY_SPACE));
  koukou_last_gaiyou_view(0, 1);
  EXPECT_TRUE(test_any_frame_has("データがありません"));
  EXPECT_FALSE(test_any_frame_has("結果概要"));

  static kukantop10_record r;
  std::memset(&r, 0, sizeof r);
  // Entry 10 is the first of section 2, so it tops the 2区 page.
  set_field_text(r.runner_name[10], "二区の一位");
  write_record("data/kako/ekidenkoukou/last_kukantop10_zenkoku.dat", r);
  test_reset();
  EXPECT_NE(game_mode, 1);
  test_capture_pixels(true);
  // The click at (600, 176) hits the 2区 award row and opens its top ten. Each click at (10, 20) is
  // 戻る: the first returns to the summary, the second leaves the view.
  test_script(key_stroke(KEY_SPACE), click(600, 176), click(10, 20), click(10, 20));
  koukou_last_gaiyou_view(0, 1);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/koukou_race_summary.png"));
  test_capture_pixels(false);
  // No steps are left, which shows the view consumed every scripted input.
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_TRUE(test_any_frame_has("2区上位10人"));
  EXPECT_TRUE(test_any_frame_has("二区の一位"));
  EXPECT_TRUE(test_last_frame().has("4年全国高校駅伝 結果概要")) << "back on the summary";
  EXPECT_NE(game_mode, 1);
}

}  // namespace

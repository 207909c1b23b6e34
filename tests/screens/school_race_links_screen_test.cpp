// The school screen's race names as links, held with either button, with and without SHIFT; a
// university's relay records and the relays' meet records that they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "screens/school_screen.h"
#include "screens/screen_state.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/held_input.h"
#include "support/season_world.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);

std::vector<script_step> any_key() { return key_stroke(KEY_SPACE); }
std::vector<script_step> leave() { return click(820, 5); }  // ニュース

class SchoolRaceLinks : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    current_screen = 2;
    school_view = 1;
    school_screen_page = 0;
    shown_univ = 0;
    shown_koukou = 0;
  }
  void set_date(int y, int m, int d) {
    cur_year = y;
    cur_month = m;
    cur_day = d;
  }
  template <typename... T>
  void play(const T&... steps) {
    test_script(steps..., leave());
    school_screen();
    EXPECT_EQ(current_screen, 3) << "the screen was not left by its bar";
  }
};

TEST_F(SchoolRaceLinks, UniversityLinksBeforeAnyEdition) {
  play(hold_button(160, 120, mouse_left), any_key(),         // 10月駅伝: the school's result
       hold_button(160, 120, mouse_left, true),               // the summary: nothing before 10月中旬
       hold_button(310, 120, mouse_right),                    // 11月駅伝予選: right does nothing
       hold_button(690, 120, mouse_left),                     // past the 80 pixels of 正月駅伝予選
       hold_button(760, 120, mouse_right), click(10, 20));    // 正月駅伝: the university's records
  EXPECT_EQ(frames_with("前回大会は出場していません"), 1);
  EXPECT_FALSE(test_any_frame_has("の読み込みに失敗"));
  EXPECT_FALSE(test_any_frame_has("(last_gaiyou"));
  EXPECT_TRUE(test_any_frame_has("正月駅伝　青葉の大学記録"));
}

TEST_F(SchoolRaceLinks, UniversityLinksLoadTheRaceOnceItHasBeenRun) {
  set_date(1, 10, 15);
  // A left click with SHIFT on a qualifier opens the school's result as without SHIFT; the
  // 10月駅伝's summary has passed its gate. Neither file exists in this world.
  play(hold_button(310, 120, mouse_left, true), any_key(), hold_button(160, 120, mouse_left, true), any_key(),
       hold_button(610, 120, mouse_left), any_key(),         // 正月駅伝予選: not before 10月下旬
       hold_button(760, 120, mouse_left, true));              // 正月駅伝's summary: not before year 2
  EXPECT_TRUE(test_any_frame_has("data/kako/yosen11/last.datの読み込みに失敗"));
  EXPECT_TRUE(test_any_frame_has("data/kako/ekiden10/last.datの読み込みに失敗"));
  EXPECT_EQ(frames_with("前回大会は出場していません"), 1);
  EXPECT_FALSE(test_any_frame_has("data/kako/ekiden01/last.dat"));
}

TEST_F(SchoolRaceLinks, UniversityLinksAreInertOnTheFacilitiesPage) {
  school_screen_page = 1;
  play(hold_button(160, 120, mouse_left), hold_button(760, 120, mouse_right));
  EXPECT_FALSE(test_any_frame_has("前回大会は出場していません"));
  EXPECT_FALSE(test_any_frame_has("の大学記録"));
}

TEST_F(SchoolRaceLinks, HighSchoolLinks) {
  school_view = 0;
  shown_koukou = 2;
  for (koukou_race_history& h : koukou_school_table[2].race_history) h.place[0] = -1;  // as a new game
  play(hold_button(160, 120, mouse_left), any_key(),          // 予選 before its first edition
       hold_button(160, 120, mouse_right, true), any_key(), click(10, 20),  // its meet records: 戻る only
       hold_button(310, 120, mouse_left, true), any_key(),    // the region's summary, not run yet
       hold_button(610, 120, mouse_right), click(10, 20));    // 居間駅伝: the school's records
  EXPECT_EQ(frames_with("前回大会は出場していません"), 1);
  const frame_record* notice = first_frame_with("前回大会は出場していません");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->has_at("前回大会は出場していません", 400, 300)) << notice->dump();
  EXPECT_TRUE(notice->has_at("Hit Any Key", 400, 500)) << notice->dump();
  EXPECT_EQ(frames_with("予選　記録"), 1);
  EXPECT_EQ(frames_with("データがありません"), 1);
  EXPECT_EQ(frames_with("居間駅伝　" + world_koukou_name(2) + "の高校記録"), 1);
  cur_year = 2;
  cur_month = 1;
  cur_day = 5;
  test_reset();
  play(hold_button(460, 120, mouse_left), any_key());          // 年末駅伝 from year 2: no file written
  EXPECT_EQ(frames_with("データがありません") + frames_with("前回大会は出場していません"), 1);
}

TEST_F(SchoolRaceLinks, UniversityRecordsPageShowsEachRelaysSections) {
  univ_team& t = univ_table[1];
  for (int i = 0; i < 3; ++i) {
    t.best_total_time[i] = 360001;
    t.best_total_year[i] = 0;
    for (int k = 0; k < 20; ++k) {
      t.section_records[i].time[k] = 59940;
      t.section_records[i].year[k] = 0;
      t.section_records[i].grade[k] = 0;
      set_field_text(t.section_records[i].name[k], "");
      t.first_year_section_records[i].time[k] = 59940;
      t.first_year_section_records[i].year[k] = 0;
      set_field_text(t.first_year_section_records[i].name[k], "");
    }
  }
  // 11月駅伝 (index 2): a record in section 8 and a first-year record held by a runner now older.
  t.best_total_time[2] = 5 * 3600 + 7 * 60 + 9;
  t.best_total_year[2] = 3;
  t.section_records[2].time[7] = 1805;
  t.section_records[2].year[7] = 4;
  t.section_records[2].grade[7] = 3;
  set_field_text(t.section_records[2].name[7], "走者八");
  t.first_year_section_records[2].time[7] = 1900;
  t.first_year_section_records[2].year[7] = 2;
  set_field_text(t.first_year_section_records[2].name[7], "若手");
  struct {
    int code;
    const char* title;
    int sections;
  } cases[] = {{10, "10月駅伝　白峰の大学記録", 6}, {11, "11月駅伝　白峰の大学記録", 8}, {1, "正月駅伝　白峰の大学記録", 10}};
  for (const auto& c : cases) {
    univ_school_records_draw(1, c.code);
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at(c.title, 300, 50)) << f.dump();
    EXPECT_TRUE(f.has_at(format_text("%2d区", c.sections), 100, 140 + 30 * (c.sections - 1))) << c.code;
    EXPECT_FALSE(f.has(format_text("%2d区", c.sections + 1))) << c.code;
  }
  univ_school_records_draw(1, 10);
  EXPECT_TRUE(test_last_frame().has_at("総合タイム 0年 100時間00分01秒", 200, 80));
  EXPECT_TRUE(test_last_frame().has_at("16時間39分00秒", 450, 140));
  EXPECT_TRUE(test_last_frame().has_at("(0)", 250, 140));
  EXPECT_TRUE(test_last_frame().has_at("(1)", 700, 140));
  univ_school_records_draw(1, 11);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("総合タイム 3年 5時間07分09秒", 200, 80));
  EXPECT_TRUE(f.has_at(" 4年", 150, 350));
  EXPECT_TRUE(f.has_at("走者八(3)", 250, 350));
  EXPECT_TRUE(f.has_at("0時間30分05秒", 450, 350));
  EXPECT_TRUE(f.has_at(" 2年", 600, 350));
  EXPECT_TRUE(f.has_at("若手(1)", 700, 350));
  EXPECT_TRUE(f.has_at("0時間31分40秒", 900, 350));
  univ_school_records_draw(1, 5);
  EXPECT_EQ(test_last_frame().texts.size(), 1u);
  EXPECT_TRUE(test_last_frame().has_at("戻る", 0, 18));
}

TEST_F(SchoolRaceLinks, MeetRecordsPageAndItsSectionLinks) {
  kiroku_ekiden10_team_time = 3 * 3600 + 2 * 60 + 1;
  kiroku_ekiden10_team_year = 4;
  set_field_text(kiroku_ekiden10_team_name, "紅葉");
  kiroku_ekiden10_section_top10_time[5][0] = 1801;
  kiroku_ekiden10_section_top10_year[5][0] = 3;
  kiroku_ekiden10_section_top10_grade[5][0] = 2;
  set_field_text(kiroku_ekiden10_section_top10_runner[5][0], "速い人");
  set_field_text(kiroku_ekiden10_section_top10_univ[5][0], "青葉");
  kiroku_ekiden10_section_first_year_time[0] = 1999;
  kiroku_ekiden10_section_first_year_year[0] = 2;
  set_field_text(kiroku_ekiden10_section_first_year_runner[0], "新人");
  set_field_text(kiroku_ekiden10_section_first_year_univ[0], "白峰");
  play(hold_button(160, 120, mouse_right, true),
       click(260, 445),                   // a first-year time: not a link
       click(260, 140 + 30 * 5 + 5),      // section 6's record: its all-time top ten
       click(10, 20), click(20, 35));     // its 戻る, then the page's
  const frame_record* page = first_frame_with("10月駅伝チーム記録・区間記録、下段は一年生記録");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->has_at("チーム記録 3時間02分01秒", 200, 100));
  EXPECT_TRUE(page->has_at("4年", 440, 100));
  EXPECT_TRUE(page->has_at("紅葉", 500, 100));
  EXPECT_TRUE(page->has_at(" 6区", 200, 290));
  EXPECT_TRUE(page->has_in_color("30分01秒", green));
  EXPECT_TRUE(page->has_at("速い人(2) 青葉", 350, 290));
  EXPECT_TRUE(page->has_at("3年に記録", 700, 290));
  EXPECT_TRUE(page->has_at("33分19秒", 250, 440));
  EXPECT_TRUE(page->has_at("新人(1) 白峰", 350, 440));
  EXPECT_FALSE(page->has(" 7区"));
  EXPECT_EQ(frames_with("10月駅伝　6区歴代10傑"), 1);
  EXPECT_EQ(frames_with("歴代10傑"), 1);
  // The page drew itself again after the top ten.
  EXPECT_EQ(frames_with("10月駅伝チーム記録・区間記録、下段は一年生記録"), 2);
}

}  // namespace

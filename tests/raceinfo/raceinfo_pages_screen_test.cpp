// The race information pages played as a player plays them: the course page, the predictions,
// the section entry lists and the result summaries, over small fixture races; and the pages
// reached in play after a New Year relay (the news, the school summary), with pictures.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/live_race_fixture.h"
#include "race/race_state.h"
#include "raceinfo/course_intro.h"
#include "raceinfo/prediction.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/result_summary.h"
#include "raceinfo/section_entries.h"
#include "season/news_screen.h"
#include "shell/page.h"
#include "shell/shell_screen_fixture.h"
#include "support/frame_search.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

using namespace live_fixture;

void picture(const std::string& name) {
  EXPECT_TRUE(test_save_png(test_output_dir() + "/" + name + ".png"));
}
// The live fixture race as the previous-race tables hold it.
void fixture_as_previous() {
  std::memcpy(last_univ_table, univ_table, sizeof univ_table);
  std::memcpy(last_univ_runner_table, univ_runner_table, sizeof univ_runner_table);
  last_kukansuu = kukansuu;
  std::copy(std::begin(kukan_len), std::end(kukan_len), last_kukan_len);
  std::memcpy(last_course_profile, course_profile, sizeof course_profile);
  last_year = 3;
  last_meet_record_new = 1;
  std::fill(std::begin(last_section_record_new), std::end(last_section_record_new), 0);
  last_section_record_new[3] = 1;
}
int texts_at_x(const frame_record& f, int x, std::string_view part) {
  int n = 0;
  for (const drawn_text& t : f.texts) n += t.x == x && t.text.find(part) != std::string::npos;
  return n;
}


class RaceInfoPages : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race();
  }
};

// ---- course pages -----------------------------------------------------------------------------

TEST_F(RaceInfoPages, CoursePageHeaderGridAndBandsAndOnlyBackLeaves) {
  kukansuu = 5;
  const int len[] = {1, 300, 273, 250, 250};
  std::copy(std::begin(len), std::end(len), kukan_len);
  test_capture_pixels(true);
  test_script(script::key_stroke(KEY_SPACE), script::key_stroke(KEY_ESCAPE), script::click(10, 25, mouse_right),
              script::click(10, 25));
  course_intro_view();
  EXPECT_EQ(test_steps_left(), 0u);  // keys and a right click did not leave; the left click did
  EXPECT_EQ(game_mode, 10);
  const frame_record& f = test_frames().front();
  picture("course_intro");
  EXPECT_TRUE(f.has_at("全5区間　合計107.4km", 10, 40)) << f.dump();
  EXPECT_TRUE(f.has_at("30km", 892, 85));
  EXPECT_TRUE(f.has_at("30km", 892, 403));  // below five bands
  EXPECT_TRUE(f.has_at(" 1区", 2, 100));
  EXPECT_TRUE(f.has_at("距離0.1km", 50, 100));
  EXPECT_TRUE(f.has_at("高低差0m", 50, 120));
  EXPECT_TRUE(f.has_at("距離30.0km", 50, 160));
  EXPECT_TRUE(f.has_at("戻る", 0, 18));
  EXPECT_FALSE(f.has("予選"));

  // The previous race's course with the qualifier's rules line; the track pages.
  fixture_as_previous();
  test_reset();
  last_course_intro_yosen01_draw();
  EXPECT_TRUE(test_last_frame().has_at("全5区間　合計107.4km", 10, 40)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().find("各チーム上位10名の合計タイム")->y == 60);
  test_script(script::click(10, 25));
  course_intro_track10000_view();
  EXPECT_TRUE(test_last_frame().has_at("トラック10000mです", 400, 100));
}

// ---- predictions ------------------------------------------------------------------------------

TEST_F(RaceInfoPages, QualifierPredictionRowsAndTheWayOut) {
  for (int u = 0; u < univ_count; ++u) univ_table[u].entered_yosen11 = u < 32;
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    r.yosen11_section[r.grade - 1] = i % 40 < 8 ? 0 : -1;
    r.base_power = 0;
    r.aptitude_distance = 0.16 + 0.0001 * (i / 40);
  }
  test_capture_pixels(true);
  test_script(script::key_press(KEY_RETURN), script::idle(3), script::key_release(KEY_RETURN), script::idle(1));
  prediction_view(prediction_form_yosen11());
  EXPECT_EQ(game_mode, 10);  // ENTER goes on, once released
  EXPECT_GT(test_steps_left(), 0u);
  const frame_record& f = test_last_frame();
  picture("prediction_yosen11");
  EXPECT_TRUE(f.has_at("11月駅伝予選直前順位予想！！", 300, 20));
  EXPECT_TRUE(f.has_at("通過 7位 第06大学", 2, 228)) << f.dump();
  EXPECT_TRUE(f.has_at("　　 8位 第07大学", 2, 246));
  EXPECT_TRUE(f.has_at("　　32位 第31大学", 2, 678));
  EXPECT_FALSE(f.has("区間賞予想"));

  test_reset();
  test_script(script::click(10, 5));
  prediction_view(prediction_form_ekiden10());  // nobody flagged: no rows, ＜＜戻る goes back
  EXPECT_EQ(game_mode, 10);
  EXPECT_FALSE(test_last_frame().has(" 1位"));
  game_mode = 12;
  test_reset();
  test_script(script::click(10, 5));
  prediction_view(prediction_form_ekiden10());
  EXPECT_EQ(game_mode, 10);
  game_mode = 12;
  test_reset();
  test_script(script::click(900, 5));
  prediction_view(prediction_form_ekiden10());
  EXPECT_EQ(game_mode, 12);
}

TEST_F(RaceInfoPages, HighSchoolPredictionAddsThePlayersSchoolBelowTwenty) {
  for (int j = 0; j < 58; ++j) {
    koukou_race_team_src[j] = 100 + j;
    set_field_text(koukou_school_table[100 + j].name, format_text("高校%02d", j));
  }
  for (int k = 0; k < 58 * 15; ++k) {
    koukou_race_runner_src[k] = 1000 + k;
    koukou_runner& r = koukou_runner_table[1000 + k];
    r = {};
    r.koukou = 100 + k / 15;
    r.grade = 1;
    r.ekidenkoukou_section[0] = k % 15 < 7 ? k % 15 : -1;
    r.aptitude_distance = 0.16 + 0.001 * (k / 15);
    set_field_text(r.name, "走者");
  }
  kukansuu = 7;
  for (int s = 0; s < 7; ++s) kukan_len[s] = 50;
  const struct {
    int school, place;  // 0-based place of the player's school
  } cases[] = {{122, 22}, {119, 19}, {5, -1}};
  for (const auto& c : cases) {
    my_koukou = c.school;
    test_reset();
    test_script(script::click(10, 5), script::click(900, 5));  // the note does not go back
    prediction_view(prediction_form_ekidenkoukou());
    EXPECT_EQ(test_steps_left(), 0u);
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at("20位 高校19", 2, 500)) << f.dump();
    const drawn_text* extra = nullptr;
    for (const drawn_text& t : f.texts)
      if (t.x == 2 && t.y == 580) extra = &t;
    if (c.place >= 20) {
      ASSERT_NE(extra, nullptr) << c.school;
      EXPECT_EQ(extra->text, "23位 高校22");
    } else {
      EXPECT_EQ(extra, nullptr) << c.school;
    }
    EXPECT_TRUE(f.has_at(" 7区 走者(1) 高校00", 400, 240));
    EXPECT_TRUE(f.has("※高校の駅伝の予想画面からは戻れませんm(__)m"));
  }
  test_capture_pixels(true);
  my_koukou = 122;
  prediction_draw(prediction_form_ekidenkoukou());
  picture("prediction_ekidenkoukou");
  // Leave the high-school tables as other tests of this program expect them.
  for (int k = 0; k < 58 * 15; ++k) koukou_runner_table[1000 + k] = {};
  for (int j = 0; j < 58; ++j) koukou_school_table[100 + j] = {};
}

// ---- section entry lists ----------------------------------------------------------------------

TEST_F(RaceInfoPages, EntryListFatigueSectionsSortAndLeave) {
  univ_runner& slow = univ_runner_table[runner_of(2, 0)];
  slow.best_10000 = 59940;
  entries_section = 0;
  entries_page = 0;
  test_capture_pixels(true);
  // ← from 1区 shows 10区, → back to 1区, a click on 1万best sorts, E leaves.
  test_script(script::key_stroke(KEY_LEFT), script::key_stroke(KEY_RIGHT), script::click(370, 130),
              script::key_stroke(KEY_E), script::idle(1));
  entries_ekiden01_view(0);
  EXPECT_EQ(test_steps_left(), 1u);
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[0].has_at("1区(5.0km)区間エントリー", 300, 2)) << frames[0].dump();
  EXPECT_TRUE(frames[1].has_at("10区(5.5km)区間エントリー", 300, 2));
  EXPECT_TRUE(frames[2].has_at("1区(5.0km)区間エントリー", 300, 2));
  EXPECT_TRUE(frames[0].has_at("第00大学", 150, 150));
  EXPECT_TRUE(frames[0].has_at(" 10", 820, 150));     // 45 stored, 35 of them the race's
  EXPECT_TRUE(frames[0].has_at("999分00秒", 360, 200));  // university 2, third by university
  EXPECT_TRUE(frames[3].has_at("999分00秒", 360, 150 + 25 * 19)) << frames[3].dump();  // last by time
  EXPECT_EQ(entries_page, 2);
  picture("entries_ekiden01");
  // The player's university (5) is outlined twice in red.
  int outlines = 0;
  for (const drawn_box& b : frames[0].boxes) outlines += !b.filled && b.y1 == 147 + 25 * 5;
  EXPECT_EQ(outlines, 1);

  // From the pages of orders: the fatigue as stored; 戻る leaves.
  test_reset();
  test_script(script::click(10, 35));
  entries_ekiden01_view(1);
  EXPECT_TRUE(test_last_frame().has_at(" 45", 820, 150));
  EXPECT_EQ(test_steps_left(), 0u);

  // The previous edition's list reads the previous tables and outlines the player's rows too.
  fixture_as_previous();
  univ_runner_table[runner_of(0, 0)].fatigue = 99;
  entries_page = 0;
  test_reset();
  last_entries_ekiden01_draw();
  EXPECT_TRUE(test_last_frame().has_at(" 45", 820, 150));
}

// ---- result summaries -------------------------------------------------------------------------

TEST_F(RaceInfoPages, NewYearSummaryPagesAndTheNewsPageLeftBehind) {
  fixture_as_previous();
  ekiden01_result_page = 2;  // what the news leaves after its own university page
  test_capture_pixels(true);
  test_script(script::key_stroke(KEY_DOWN), script::key_stroke(KEY_DOWN), script::key_stroke(KEY_UP),
              script::click(10, 25));
  last_gaiyou_view(1);
  EXPECT_EQ(test_steps_left(), 0u);
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 4u);
  const frame_record& o = frames[0];
  EXPECT_TRUE(o.has_at("3年正月駅伝 結果概要", 300, 50));
  EXPECT_EQ(texts_at_x(o, 2, "位　"), 20) << o.dump();
  EXPECT_TRUE(o.has_at(" 1位　第00大学　 2時間37分30秒 ※大会新", 2, 150)) << o.dump();
  EXPECT_TRUE(o.has_at(" 5位　第04大学　 2時間38分48秒", 2, 246));  // ties 3 on time
  EXPECT_EQ(texts_at_x(o, 500, "区　"), 10);
  EXPECT_TRUE(o.has_at(" 4区　選手03(4)第00大学　16分30秒 ※区間新", 500, 222)) << o.dump();
  EXPECT_TRUE(o.has_at("↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替", 2, 668));
  EXPECT_TRUE(frames[1].has_at("前半区間(1～5区)成績", 370, 130));
  EXPECT_TRUE(frames[1].has_at(" 1位 第00大学  1時間18分00秒", 370, 150)) << frames[1].dump();
  EXPECT_TRUE(frames[1].has_at(" 4位 第03大学  1時間20分09秒", 700, 222));
  EXPECT_TRUE(frames[1].has_at(" 5位 第04大学  1時間20分09秒", 700, 246));  // a tie keeps index order
  EXPECT_TRUE(frames[2].has("区間賞"));
  EXPECT_TRUE(frames[3].has("前半区間"));
  EXPECT_EQ(ekiden01_result_page, 1);

  // The 10月駅伝's summary lists ten places; a university that did not run is left out.
  for (int u = 0; u < univ_count; ++u) {
    last_univ_table[u].race_history[1] = last_univ_table[u].race_history[0];
    last_univ_table[u].qualified_ekiden10 = last_univ_table[u].qualified_ekiden01;
  }
  for (univ_runner& r : last_univ_runner_table) {
    std::copy(std::begin(r.ekiden01_section), std::end(r.ekiden01_section), r.ekiden10_section);
    std::copy(std::begin(r.ekiden01_section_place), std::end(r.ekiden01_section_place), r.ekiden10_section_place);
    std::copy(std::begin(r.ekiden01_run_time), std::end(r.ekiden01_run_time), r.ekiden10_run_time);
  }
  last_gaiyou_draw(10);
  EXPECT_EQ(texts_at_x(test_last_frame(), 2, "位　"), 10);
  EXPECT_FALSE(test_last_frame().has("↑↓"));
}

TEST_F(RaceInfoPages, OneUniversitysSummaryNoticeRelayAndQualifier) {
  fixture_as_previous();
  test_capture_pixels(true);
  test_script(script::click(10, 25));
  last_school_gaiyou_view(7, 1);
  const frame_record& f = test_last_frame();
  picture("last_school_gaiyou");
  EXPECT_TRUE(f.has_at("3年正月駅伝　第07大学 結果概要", 300, 50)) << f.dump();
  EXPECT_TRUE(f.has_at("総合 8位 2時間40分33秒", 200, 80));
  EXPECT_TRUE(f.has_at(" 8位", 250, 410));  // the passing place of 10区
  EXPECT_TRUE(f.has_at("0時間16分49秒", 500, 410));

  // Did not run the latest edition (live history): the notice, whatever the tables hold.
  univ_table[7].race_history[0].place[0] = -1;
  test_reset();
  test_script(script::key_stroke(KEY_SPACE));
  last_school_gaiyou_view(7, 1);
  EXPECT_TRUE(test_last_frame().has_at("前回大会は出場していません", 400, 300));
  EXPECT_TRUE(test_last_frame().has_at("Hit Any Key", 400, 500));
  // The school screen's link loads the race first: the file is missing, so the loader's
  // message, then back, whether the university ran or not.
  for (int place : {-1, 7}) {
    univ_table[7].race_history[0].place[0] = place;
    test_reset();
    test_script(script::key_stroke(KEY_SPACE), script::idle(2));
    school_race_summary_open(7, 1);
    EXPECT_TRUE(test_any_frame_has("data/kako/ekiden01/last.datの読み込みに失敗")) << place;
    EXPECT_FALSE(test_any_frame_has("結果概要")) << place;
    EXPECT_FALSE(test_any_frame_has("前回大会は出場していません")) << place;
  }

  // The 正月駅伝予選: five runners of university 3 ran; only they are listed, by place.
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = last_univ_runner_table[i];
    std::fill(std::begin(r.yosen01_section), std::end(r.yosen01_section), -1);
    std::fill(std::begin(r.yosen01_place), std::end(r.yosen01_place), -1);
  }
  for (int k = 0; k < 5; ++k) {
    univ_runner& r = last_univ_runner_table[runner_of(3, 10 + k)];
    r.yosen01_section[r.grade - 1] = 0;
    r.yosen01_place[r.grade - 1] = 50 - 10 * k;
    r.yosen01_run_time[r.grade - 1] = 3700 + k;
  }
  last_univ_table[3].race_history[3].place[0] = 4;
  last_univ_table[3].race_history[3].total_time[0] = 37000;
  univ_table[3].race_history[3].place[0] = 4;
  test_reset();
  test_script(script::click(10, 25));
  last_school_gaiyou_view(3, 101);
  const frame_record& q = test_last_frame();
  EXPECT_TRUE(q.has_at("3年に行われた4年正月駅伝予選　第03大学 結果概要", 200, 50)) << q.dump();
  EXPECT_TRUE(q.has_at("上位10人合計 5位 10時間16分40秒", 200, 80));
  EXPECT_TRUE(q.has_at(" 11位", 200, 140));
  EXPECT_TRUE(q.has_at("1時間01分44秒", 500, 140));
  EXPECT_TRUE(q.has_at(" 51位", 200, 260));
  EXPECT_EQ(texts_at_x(q, 200, "位"), 6);  // the total's line and five runners
}

// A qualifier's summary of a university all of whose fourteen runners ran: the New Year
// qualifier lists the twelve best placed (rows 0-11), the November qualifier the eight best
// (rows 0-7). Runner k of university 6 (slot 250 + k, "選手<50+k>", grade 1 + (250 + k) % 4)
// placed 2 + 3 (13 - k) in 3650 + 5 (13 - k) s, so row r holds slot 263 - r, shown place
// 3 + 3r, at y 140 + 30r: row 0 is 選手63(4) " 3位" in 1時間00分50秒, row 7 選手56(1)
// " 24位" in 1時間01分25秒 at y 350, row 11 選手52(1) " 36位" in 1時間01分45秒 at y 470.
TEST_F(RaceInfoPages, QualifierSummaryListsTwelveOrEightRunnersOfAFullTeam) {
  fixture_as_previous();
  for (univ_runner& r : last_univ_runner_table)
    for (int32_t* field : {r.yosen01_section, r.yosen01_place, r.yosen11_section, r.yosen11_place})
      std::fill(field, field + 4, -1);
  for (int k = 0; k < 14; ++k) {
    univ_runner& r = last_univ_runner_table[runner_of(6, 10 + k)];
    const int g = r.grade - 1;
    r.yosen01_section[g] = r.yosen11_section[g] = 0;
    r.yosen01_place[g] = r.yosen11_place[g] = 2 + 3 * (13 - k);
    r.yosen01_run_time[g] = r.yosen11_run_time[g] = 3650 + 5 * (13 - k);
  }
  for (int h : {3, 4}) {
    univ_table[6].race_history[h].place[0] = last_univ_table[6].race_history[h].place[0] = 1;
    last_univ_table[6].race_history[h].total_time[0] = 36000;
  }
  const struct {
    int code, rows;
    const char *title, *total, *last, *last_time, *next;
  } cases[] = {{101, 12, "3年に行われた4年正月駅伝予選　第06大学 結果概要", "上位10人合計 2位 10時間00分00秒",
                "選手52(1)", "1時間01分45秒", "選手51(4)"},
               {111, 8, "3年11月駅伝予選　第06大学 結果概要", "8人合計 2位 10時間00分00秒", "選手56(1)",
                "1時間01分25秒", "選手55(4)"}};
  for (const auto& c : cases) {
    test_reset();
    test_script(script::click(10, 25));
    last_school_gaiyou_view(6, c.code);
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at(c.title, 200, 50)) << f.dump();
    EXPECT_TRUE(f.has_at(c.total, 200, 80)) << c.code;
    EXPECT_EQ(texts_at_x(f, 300, "選手"), c.rows) << c.code;
    EXPECT_TRUE(f.has_at("  3位", 200, 140)) << c.code;
    EXPECT_TRUE(f.has_at("選手63(4)", 300, 140)) << c.code;
    EXPECT_TRUE(f.has_at("1時間00分50秒", 500, 140)) << c.code;
    const int last_y = 140 + 30 * (c.rows - 1);
    EXPECT_TRUE(f.has_at(format_text("%3d位", 3 + 3 * (c.rows - 1)), 200, last_y)) << c.code;
    EXPECT_TRUE(f.has_at(c.last, 300, last_y)) << c.code;
    EXPECT_TRUE(f.has_at(c.last_time, 500, last_y)) << c.code;
    EXPECT_FALSE(f.has(c.next)) << c.code;
    EXPECT_FALSE(f.has_at(format_text("%3d位", 3 + 3 * c.rows), 200, last_y + 30)) << c.code;
  }
}

// ---- in play ------------------------------------------------------------------------------------

class RaceInfoInPlay : public season_world_test {
 protected:
  void TearDown() override {
    race_world_clear();
    season_world_test::TearDown();
  }
};

TEST_F(RaceInfoInPlay, NewYearRelaySummariesAfterTheNews) {
  race_world_new_year_vacation();
  my_univ = 17;
  season_advance_turn();
  ASSERT_EQ(cur_month, 1);
  ASSERT_EQ(cur_day, 15);
  // The news of 1月中旬 on its own university page.
  ekiden01_result_view = 2;
  news_screen_draw();
  const int place = univ_table[my_univ].race_history[0].place[0];
  ASSERT_TRUE(test_last_frame().has(format_text("総合%2d位 ", place + 1))) << test_last_frame().dump();

  // The field's summary opened after it starts on the overview.
  test_capture_pixels(true);
  test_reset();
  test_script(script::click(10, 25));
  race_summary_open(1);
  const frame_record& o = test_frames().back();
  picture("last_gaiyou_ekiden01");
  EXPECT_EQ(texts_at_x(o, 500, "区　"), 10) << o.dump();
  EXPECT_EQ(texts_at_x(o, 2, "位　"), 20);

  // The school summary through the link function: its last passing place is its place.
  test_reset();
  test_script(script::click(10, 25));
  school_race_summary_open(my_univ, 1);
  const frame_record& s = test_last_frame();
  picture("school_summary_ekiden01");
  EXPECT_TRUE(s.has_at(format_text("%2d位", place + 1), 250, 410)) << s.dump();
  EXPECT_TRUE(s.has(format_text("総合%2d位 ", place + 1)));
}

}  // namespace

// The records screen (記録画面) as the player uses it in year 2: both tabs, the category column,
// the grade filter, the section times into their all-time top tens, the runner names into the
// runner screen, the pages of the all-winners list and the ways out.
#include "univ_replays/records_screen.h"

#include <gtest/gtest.h>

#include "screens/screen_state.h"
#include "univ_replays/records_fixture.h"
#include "univ_replays/section_top10_view.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

class RecordsScreen : public records_test {
 protected:
  void SetUp() override {
    records_test::SetUp();
    current_screen = 5;
    for (int s = 0; s < 10; ++s)
      for (int p = 0; p < 10; ++p) {
        kiroku_ekiden01_section_top10_time[s][p] = 3600 + 10 * s + p;
        kiroku_ekiden01_section_top10_year[s][p] = 1;
        kiroku_ekiden01_section_top10_grade[s][p] = 2;
        set_field_text(kiroku_ekiden01_section_top10_runner[s][p], "正月" + std::to_string(s) + "-" + std::to_string(p));
        set_field_text(kiroku_ekiden01_section_top10_univ[s][p], "青葉");
      }
    for (int s = 0; s < 7; ++s) {
      koukou_rekidai_top10.section_top10[0].time[s][0] = 1500 + s;
      set_field_text(koukou_rekidai_top10.section_top10[0].runner_name[s][0], "年末" + std::to_string(s));
    }
    for (int i = 0; i < world_univ_runners; ++i) univ_runner_table[i].best_5000 = 900 - i;
    for (int i = 0; i < world_koukou_runners; ++i) koukou_runner_table[i].best_5000 = 1000 + i;
  }
  static void play(std::initializer_list<std::vector<script_step>> parts) {
    for (const auto& p : parts) test_push(p);
  }
  static std::vector<script_step> category(int code) { return click(10, 65 + 20 * code); }
  static std::vector<script_step> tab(int t) { return click(300 + 40 * t, 35); }
  static bool last_has_at(std::string_view text, int x, int y) { return test_last_frame().has_at(text, x, y); }
  static bool any_at(std::string_view text, int x, int y, color_t c) {
    for (const auto& f : test_frames())
      for (const auto& t : f.texts)
        if (t.text == text && t.x == x && t.y == y && t.color == c) return true;
    return false;
  }
  // The last shown frame that holds the text, or null.
  static const frame_record* frame_with(std::string_view text) {
    const frame_record* found = nullptr;
    for (const auto& f : test_frames())
      if (f.has(text)) found = &f;
    return found;
  }
  static std::string dump() { return test_frames().empty() ? "" : test_last_frame().dump(); }
};

TEST_F(RecordsScreen, TabsKeepTheCategoryAndTheFrameShowsOnlyWhatTheTabHas) {
  play({category(13), tab(0), tab(1), click(820, 5)});
  records_screen();
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(records_screen_state_a, 1);
  EXPECT_EQ(records_screen_state_b, 13);
  const auto& frames = test_frames();
  // Every draw shows the wait message first.
  EXPECT_TRUE(frames.front().has("表示準備中です…非常に時間がかかる可能性がありますm(__)m"));
  int univ_pages = 0, empty_koukou = 0;
  for (const auto& f : frames) {
    if (f.has_at("正月駅伝チーム記録・区間記録、下段は一年生記録", 300, 60)) ++univ_pages;
    if (f.has_at("年末駅伝", 0, 280) && !f.has("区間記録") && f.has_at("記録画面", 290, 0)) ++empty_koukou;
  }
  EXPECT_EQ(univ_pages, 2) << "正月駅伝 before and after the 高校 tab";
  EXPECT_EQ(empty_koukou, 1) << "code 13 is empty on the 高校 tab";
  EXPECT_TRUE(any_at("正月駅伝", 0, 320, grey));
  EXPECT_TRUE(any_at("高校", 290, 30, grey));
}

TEST_F(RecordsScreen, SectionTimeOpensItsAllTimeTopTenOnBothTabs) {
  test_capture_pixels(true);
  play({category(13), click(260, 200), click(10, 20), tab(0), category(11), click(260, 140), click(10, 20),
        click(820, 5)});
  records_screen();
  EXPECT_EQ(current_screen, 3);
  const frame_record* view = frame_with("正月駅伝　3区歴代10傑");
  ASSERT_NE(view, nullptr) << dump();
  // Row 1 is the section record the records screen showed.
  EXPECT_TRUE(view->has_at(" 1位", 200, 140));
  EXPECT_TRUE(view->has_at("60分20秒", 250, 140));
  EXPECT_TRUE(view->has_at("正月2-0(2) 青葉", 350, 140));
  EXPECT_TRUE(view->has_at("60分29秒", 250, 140 + 30 * 9));
  EXPECT_TRUE(view->has_at("1年に記録", 700, 140 + 30 * 9));
  EXPECT_TRUE(view->has_at("戻る", 0, 18));
  const frame_record* koukou = frame_with("年末駅伝　1区歴代10傑");
  ASSERT_NE(koukou, nullptr);
  EXPECT_TRUE(koukou->has_at("25分00秒", 250, 140));
}

// The two national high-school relays keep their section top tens apart: 年末駅伝 (type 1, page
// 11, seven sections) in table [0], 居間駅伝 (type 3, page 12, six sections) in table [1]. Place p
// of section s holds 1500 + 10s + p s, "年末<s>-<p>(3) 年末高", year 5 in table [0] and 1800 +
// 10s + p s, "居間<s>-<p>(2) 居間高", year 6 in table [1], over all twenty stored sections. So
// 居間駅伝's 6区 (s 5) reads 30分50秒 ... 30分59秒 and 年末駅伝's 7区 (s 6) 26分00秒 ... 26分09秒.
TEST_F(RecordsScreen, EachHighSchoolRelayShowsItsOwnSectionTopTens) {
  for (int b = 0; b < 2; ++b) {
    koukou_section_top10& book = koukou_rekidai_top10.section_top10[b];
    for (int s = 0; s < 20; ++s)
      for (int p = 0; p < 10; ++p) {
        book.time[s][p] = (b == 0 ? 1500 : 1800) + 10 * s + p;
        book.year[s][p] = 5 + b;
        book.grade[s][p] = 3 - b;
        set_field_text(book.runner_name[s][p], (b == 0 ? "年末" : "居間") + std::to_string(s) + "-" + std::to_string(p));
        set_field_text(book.koukou_name[s][p], b == 0 ? "年末高" : "居間高");
      }
  }
  // 居間駅伝: 6区's time opens its top ten; there is no 7区 to click. Then 年末駅伝's 7区.
  play({tab(0), category(12), click(260, 290), click(10, 20), click(260, 320), category(11), click(260, 320),
        click(10, 20), click(820, 5)});
  records_screen();
  EXPECT_EQ(current_screen, 3);
  const frame_record* ima_page = frame_with("居間駅伝チーム記録・区間記録");
  ASSERT_NE(ima_page, nullptr) << dump();
  EXPECT_TRUE(ima_page->has_at(" 6区", 200, 290)) << ima_page->dump();
  EXPECT_TRUE(any_at("30分50秒", 250, 290, green));
  EXPECT_TRUE(ima_page->has_at("居間5-0(2) 居間高", 350, 290));
  EXPECT_TRUE(ima_page->has_at("6年に記録", 700, 290));
  EXPECT_FALSE(ima_page->has(" 7区"));
  const frame_record* nenmatsu_page = frame_with("年末駅伝チーム記録・区間記録");
  ASSERT_NE(nenmatsu_page, nullptr);
  EXPECT_TRUE(nenmatsu_page->has_at(" 7区", 200, 320)) << nenmatsu_page->dump();
  EXPECT_TRUE(any_at("26分00秒", 250, 320, green));
  EXPECT_TRUE(nenmatsu_page->has_at("年末6-0(3) 年末高", 350, 320));
  EXPECT_FALSE(nenmatsu_page->has(" 8区"));

  const frame_record* ima = frame_with("居間駅伝　6区歴代10傑");
  ASSERT_NE(ima, nullptr) << dump();
  EXPECT_TRUE(ima->has_at("30分50秒", 250, 140)) << ima->dump();
  EXPECT_TRUE(ima->has_at("居間5-0(2) 居間高", 350, 140));
  EXPECT_TRUE(ima->has_at("30分59秒", 250, 410));
  EXPECT_TRUE(ima->has_at("居間5-9(2) 居間高", 350, 410));
  EXPECT_TRUE(ima->has_at("6年に記録", 700, 410));
  EXPECT_EQ(frame_with("居間駅伝　7区歴代10傑"), nullptr);
  const frame_record* nenmatsu = frame_with("年末駅伝　7区歴代10傑");
  ASSERT_NE(nenmatsu, nullptr);
  EXPECT_TRUE(nenmatsu->has_at("26分00秒", 250, 140)) << nenmatsu->dump();
  EXPECT_TRUE(nenmatsu->has_at("年末6-0(3) 年末高", 350, 140));
  EXPECT_TRUE(nenmatsu->has_at("26分09秒", 250, 410));
  EXPECT_TRUE(nenmatsu->has_at("5年に記録", 700, 410));

  // Opened directly, each type reads its own table for the same section.
  const struct {
    int type, section;
    const char* title;
    const char* first;
  } views[] = {{1, 5, "年末駅伝　6区歴代10傑", "年末5-0(3) 年末高"},
               {3, 5, "居間駅伝　6区歴代10傑", "居間5-0(2) 居間高"}};
  for (const auto& v : views) {
    test_reset();
    play({click(10, 20)});
    koukou_section_all_time_top10_view(v.type, v.section);
    EXPECT_TRUE(last_has_at(v.title, 200, 100)) << dump();
    EXPECT_TRUE(last_has_at(v.first, 350, 140)) << dump();
  }
}

TEST_F(RecordsScreen, RunnerNameOpensTheRunnerScreenOnTheRunnerOfThatRow) {
  // 大学: slot 11 has the best time; the filter 3 puts the third-years 2, 6, 10 first, 10 fastest.
  play({category(3), click(590, 35), click(360, 100)});
  records_screen();
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 1);
  EXPECT_EQ(sel_univ_runner, 10);
  EXPECT_EQ(shown_univ, 2);
  EXPECT_EQ(records_grade_filter_univ, 3);
  EXPECT_TRUE(any_at("3年生", 580, 30, grey));

  // 高校: the filter keeps its own value; row 2 of the 5000 m list is runner 1.
  test_reset();
  current_screen = 5;
  play({tab(0), category(4), click(360, 130)});
  records_screen();
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 0);
  EXPECT_EQ(sel_koukou_runner, 1);
  EXPECT_EQ(shown_koukou, 0);
  EXPECT_EQ(records_grade_filter_univ, 3);
  EXPECT_EQ(records_grade_filter_koukou, 0);
}

TEST_F(RecordsScreen, GradeFilterAnswersOnlyOnTheBestLists) {
  play({category(0), click(650, 35), category(6), click(650, 35), click(820, 5)});
  records_screen();
  EXPECT_EQ(records_grade_filter_univ, 0);
  for (const auto& f : test_frames()) EXPECT_FALSE(f.has("全学年"));
}

TEST_F(RecordsScreen, EnterGoesToTheNewsScreenOrBackToAWaitingEntry) {
  struct { int entry; int mode, screen; } cases[] = {{1, 55, 5}, {0, 10, 3}};
  for (const auto& c : cases) {
    test_reset();
    entry_screen_active = c.entry;
    game_mode = 10;
    current_screen = 5;
    play({key_stroke(KEY_RETURN)});
    records_screen();
    EXPECT_EQ(game_mode, c.mode);
    EXPECT_EQ(current_screen, c.screen);
  }
}

TEST_F(RecordsScreen, WinnersPagesStopAtTheLastPageWithWinners) {
  winners_append("ekiden10", {winner(1, "青葉", 7800), winner(25, "白峰", 7700)});
  play({category(21), key_stroke(KEY_UP), key_stroke(KEY_DOWN), key_stroke(KEY_DOWN), key_stroke(KEY_DOWN),
        category(20), key_stroke(KEY_UP), click(820, 5)});
  records_screen();
  EXPECT_EQ(records_page, 1) << "the school year 25 is on page 2, the last one";
  EXPECT_TRUE(frame_with("2頁目(↑↓でページ変更)"));
  EXPECT_FALSE(frame_with("3頁目(↑↓でページ変更)"));
  const frame_record* page2 = frame_with("2頁目(↑↓でページ変更)");
  EXPECT_TRUE(page2->has_at("25年度", 180, 100));
}

TEST_F(RecordsScreen, ClosedWindowLeavesTheScreenAndTheView) {
  play({category(13), click(260, 140), {close()}});
  records_screen();
  EXPECT_EQ(game_mode, 1);
}

TEST_F(RecordsScreen, UnknownRaceShowsOnlyBackAndWaitsForIt) {
  play({key_stroke(KEY_SPACE), click(10, 20)});
  section_all_time_top10_view(7, 0);
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_EQ(test_frames().front().texts.size(), 1u);
  EXPECT_NE(game_mode, 1);
}

TEST_F(RecordsScreen, PicturesOfBothTabs) {
  test_capture_pixels(true);
  play({category(13)});
  records_screen();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/records_univ_ekiden01.png"));
  test_reset();
  test_capture_pixels(true);
  game_mode = 10;
  play({tab(0), category(4)});
  records_screen();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/records_koukou_best5000.png"));
}

}  // namespace

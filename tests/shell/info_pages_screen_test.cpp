/*
 * Runs the shell's information pages from queued script steps and inspects the frames, globals and
 * option slots they leave. The pages covered are the year schedule, the high-school/university
 * page, the weather history and its log search, the manager settings and the change-history
 * viewer. The fixture starts every test on the title menu (game_mode 0), so in-game tests set
 * their own date and mode. Weather tests write data/tenki/tenki.dat as raw tenki_record bytes,
 * which tenki_log_find scans in file order.
 */
#include <cstring>
#include <fstream>

#include "core/game_state.h"
#include "season/calendar.h"
#include "shell/henkourireki.h"
#include "shell/info_pages.h"
#include "shell/nenpyou.h"
#include "shell/shell_screen_fixture.h"

using namespace script;

namespace {

// Used for the highlighted choice and the plain text on the pages.
constexpr color_t grey = 0xC8C8C8;
// Used for the choice that is not highlighted.
constexpr color_t dark_grey = 0x646464;

class InfoPages : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    game_mode = 0;
  }
};

// Copies the records byte for byte. An initializer_list keeps its elements contiguous, so one
// memcpy covers them all.
std::vector<uint8_t> log_of(std::initializer_list<tenki_record> entries) {
  std::vector<uint8_t> bytes(entries.size() * sizeof(tenki_record));
  std::memcpy(bytes.data(), entries.begin(), bytes.size());
  return bytes;
}

// The temporary stream truncates the log and is closed at the end of the statement, so the bytes
// are on disk before the next read.
void write_log(const std::vector<uint8_t>& bytes) {
  std::ofstream("data/tenki/tenki.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST_F(InfoPages, ScheduleWithAndWithoutAGame) {
  test_push(key_stroke(KEY_SPACE));
  schedule_view();
  frame_record title = test_last_frame();
  // With no game running, the header shows no current date.
  EXPECT_FALSE(title.has("現在"));
  EXPECT_TRUE(title.has_at("Hit any key で戻る", 760, 0));
  EXPECT_TRUE(title.has_at("高校", 150, 25));
  EXPECT_TRUE(title.has_at("4月上旬", 10, 45));
  // Rows stand 20 pixels apart from y = 45, so row 20 lies at 445 and row 35 at 745.
  EXPECT_TRUE(title.has_at("全国高校駅伝都道府県予選", 150, 45 + 20 * 20));
  EXPECT_TRUE(title.has_at("10000m記録会", 600, 45 + 20 * 20));
  EXPECT_TRUE(title.has_at("選手獲得イベント", 600, 45 + 20 * 35));
  // Stripes on the even rows, in dark green.
  ASSERT_EQ(title.boxes.size(), 18u);
  EXPECT_EQ(title.boxes[1].y1, 85);
  EXPECT_EQ(title.boxes[1].y2, 105);
  EXPECT_EQ(title.boxes[1].color, 0x003200u);
  // The page pauses for at least 300 clock units before it reads input.
  EXPECT_GE(test_clock(), 300);  // the page's own pause

  test_reset();
  game_mode = 10;
  cur_year = 4;
  cur_month = 10;
  cur_day = 25;
  test_push(click(500, 500));  // a click returns too
  schedule_view();
  // Day 25 of month 10 is shown as 10月下旬.
  EXPECT_TRUE(test_last_frame().has_at("現在4年10月下旬", 300, 0)) << test_last_frame().dump();
  // The click ended the page, so no script step is left over.
  EXPECT_EQ(test_steps_left(), 0u);
}

TEST_F(InfoPages, DifferencePage) {
  test_push(key_stroke(KEY_RETURN));
  koukou_univ_difference_view();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("高校と大学のシステム上の違いについて", 300, 10));
  EXPECT_TRUE(f.has_at("☆ スピードとスタミナのランク付け", 300, 340));
  EXPECT_TRUE(f.has_at("Hit any key or Click", 400, 748));
  EXPECT_TRUE(f.has_in_color("なお、高校生のタイムは、大学生と同じ計算方法でタイムを算出した後に高校生ぽくなるよう補正しています。", grey));
  ASSERT_EQ(f.boxes.size(), 1u);
  // The single box reaches the right edge at x 1023 and the bottom at 768.
  EXPECT_EQ(f.boxes[0].x2, 1023);
  EXPECT_EQ(f.boxes[0].y2, 768);
}

// The viewer and the turn share one record and one reader of the weather log.
TEST_F(InfoPages, WeatherLogSearch) {
  auto log = log_of({{1, 4, 5, 1, 2}, {1, 4, 15, 3, 4}, {1, 4, 15, 0, 0}});
  write_log(log);
  tenki_record hit{};
  ASSERT_TRUE(tenki_log_find(1, 4, 15, &hit));
  // Two records share the date 1/4/15; the earlier one, with class 3, wins.
  EXPECT_EQ(hit.temperature_class, 3);  // the first match in file order
  EXPECT_FALSE(tenki_log_find(1, 4, 25, &hit));
  // No record carries the date 0/0/0, so it is not found either.
  EXPECT_FALSE(tenki_log_find(0, 0, 0, &hit));
  log.resize(log.size() - 1);  // a record cut short is not read
  write_log({log.begin() + 40, log.end()});
  // The rewritten log ends one byte into its last record, and the search finds nothing for a date
  // it found before.
  EXPECT_FALSE(tenki_log_find(1, 4, 15, &hit));
}

TEST_F(InfoPages, WeatherHistoryAsksForADate) {
  game_mode = 10;
  cur_year = 3;
  write_log(log_of({{1, 4, 5, 1, 2}, {1, 4, 15, 4, 9}, {3, 4, 5, 2, 3}}));
  // (130, 70) is 日にち指定. The answers are year 1, month 4, day 10 and day 15, and the ENTER after
  // them leaves.
  play({click(130, 70), number(1), number(4), number(10), number(15),  // 10 is asked again
        key_stroke(KEY_RETURN)});
  tenki_history_view();
  EXPECT_EQ(game_mode, 10);  // left by ENTER, not by the window
  EXPECT_EQ(test_steps_left(), 0u);
  const frame_record& first = test_frames().front();
  // The first frame shows the wait message while the log loads.
  EXPECT_TRUE(first.has_at("走り込み中です…", 240, 372));
  bool shown = false;
  for (const auto& f : test_frames())
    if (f.has_at("1年4月15日", 0, 30)) {
      shown = true;
      // The fourth field, 4, gives 極寒.
      EXPECT_TRUE(f.has_at("極寒", 128, 30));
      EXPECT_TRUE(f.has_at("無風", 180, 30));  // 9 is no class: the word of 0
      EXPECT_TRUE(f.has_at("日にち指定", 122, 65));
      EXPECT_TRUE(f.has_at("戻る(ENTER)＞＞", 890, 0));
    }
  EXPECT_TRUE(shown) << all_frames();
  // The year prompt's range runs from 1 to cur_year.
  EXPECT_TRUE(test_any_frame_has("何年（1～3）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）"));
}

TEST_F(InfoPages, WeatherHistoryCancelKeepsTheEarlierAnswers) {
  game_mode = 10;
  cur_year = 3;
  write_log(log_of({{3, 0, 0, 2, 2}, {3, 4, 5, 1, 1}}));
  // Year 3, then ESC at the month: the search is for year 3 with month and day 0.
  play({click(130, 70), number(3), key_stroke(KEY_ESCAPE), click(900, 5)});
  tenki_history_view();
  EXPECT_EQ(game_mode, 10);
  // After the ESC, month and day stay 0, so the record {3, 0, 0} is the one shown.
  EXPECT_TRUE(test_any_frame_has("3年0月0日")) << all_frames();
  EXPECT_FALSE(test_any_frame_has("3年4月5日"));
}

TEST_F(InfoPages, WeatherHistoryWithoutALogShowsOnlyTheButtons) {
  game_mode = 10;
  cur_year = 1;
  play({click(900, 5)});
  tenki_history_view();
  const auto& frames = test_frames();
  ASSERT_GE(frames.size(), 2u);
  // With no log, the second frame carries only the two button texts.
  EXPECT_EQ(frames[1].texts.size(), 2u) << frames[1].dump();
  EXPECT_EQ(game_mode, 10);
}

TEST_F(InfoPages, ManagerSettingsToggle) {
  game_mode = 10;
  // 大学の監督を 変更, 熱烈勧誘を 変更 twice, 付属高校に 変更, then 戻る.
  play({click(310, 205), click(310, 505), click(310, 505), click(310, 605), click(20, 15)});
  kantoku_settei_screen();
  EXPECT_EQ(option_slots[slot::kantoku_univ], 1);
  // Clicked twice, no_recruit ends at 0.
  EXPECT_EQ(option_slots[slot::no_recruit], 0);
  EXPECT_EQ(option_slots[slot::kantoku_affiliated], 1);
  EXPECT_EQ(option_slots[slot::kantoku_koukou], 0);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(test_steps_left(), 0u);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("大学の監督を", 10, 200));
  EXPECT_TRUE(f.has_in_color("しない", grey));
  bool dim_suru_at_200 = false, bright_suru_at_300 = false;
  // Each row draws する and しない, one bright and one dark. The loop keeps the colour of する found on
  // rows 200 and 300.
  for (const auto& t : f.texts) {
    if (t.text == "する" && t.y == 200) dim_suru_at_200 = t.color == dark_grey;
    if (t.text == "する" && t.y == 300) bright_suru_at_300 = t.color == grey;
  }
  EXPECT_TRUE(dim_suru_at_200);
  EXPECT_TRUE(bright_suru_at_300);
  EXPECT_TRUE(f.has_at("変更", 300, 600));
  EXPECT_TRUE(f.has_at("※監督を「しない」にしても、施設更新や選手獲得イベントは行っていただきます。", 0, 680));
  EXPECT_TRUE(f.has_at("自分の高校を自分の大学の付属にするかしないかの設定もできます(初期設定は「する」です)。", 10, 90));
}

TEST_F(InfoPages, ChangeHistoryInItsViewer) {
  ASSERT_TRUE(henkourireki_write());
  // The scroll is a global, so it is reset for the viewer to open at the top.
  henkourireki_scroll = 0;
  // CTRL+End moves to the last rows before (20, 15) leaves.
  play({{idle(2)}, chord({KEY_LCONTROL, KEY_END}), {idle(2)}, click(20, 15)});
  henkourireki_view();
  const frame_record* top = nullptr;
  const frame_record* end = nullptr;
  for (const auto& f : test_frames()) {
    // Rows are 24 pixels apart from y = 50. Version 0.66 has one line, so the empty row lands at
    // 74 and Ver0.65 at 98.
    if (!top && f.has_at("Ver0.66", 2, 50)) top = &f;
    if (f.has_at("Ver0.01", 2, 98)) end = &f;
  }
  ASSERT_NE(top, nullptr) << all_frames();
  EXPECT_TRUE(top->has_at("長距離粘り初期値設定にZの値を設け、最低値を40～89の間で設定できるようにした", 150, 50));
  EXPECT_TRUE(top->has_at("Ver0.65", 2, 98));
  EXPECT_TRUE(top->has_at("しまう不具合を解消した(Xの値を確定後はYの入力をキャンセルできないようにした)", 150, 122));
  ASSERT_NE(end, nullptr) << all_frames();
  EXPECT_TRUE(end->has_at("Ver0.02", 2, 50));
  EXPECT_TRUE(end->has_at("高校駅伝も加えたバージョンを「砂盤走記2」としてリリース", 150, 98));
  // At the end the last three rows are shown from the top: 0.02, the empty row and 0.01. The
  // scroll is therefore 3 − 314 = −311.
  EXPECT_EQ(henkourireki_scroll, 3 - 314);
}

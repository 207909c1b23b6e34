/*
 * Drives the chronicle viewers with scripted input through the shell screen fixture, then checks
 * the position each viewer leaves in its global and the text in the captured frames. Each test
 * writes a log of fixed-size nenpyou_record entries as raw bytes, resets the fixture, queues
 * script steps (keys, chords, wheel turns, clicks, idle frames), and calls a viewer, which runs
 * until it returns or the script runs out. A position is zero or negative, and row r of the page
 * shows record r minus the position, so -97 puts record 97 on the top row and 2 puts record 0 on
 * row 2. Dates are drawn at x 2 and texts at x 150, one row every 24 pixels.
 */
#include <cstring>

#include "core/cp932.h"
#include "shell/nenpyou.h"
#include "shell/shell_screen_fixture.h"
#include "support/work_dir.h"

using namespace script;

namespace {

// Screen y of a page row: row 0 at 50, then 24 pixels per row, so row 2 is at 98.
int row_y(int row) { return 50 + 24 * row; }

// A log of n one-line entries without separators: record i reads "記録i" dated year i + 1.
void write_numbered_log(const std::string& path, int n) {
  // Records are appended as their raw bytes, in the same fixed-size form the viewer reads back;
  // month 4 and day 5 make every date read "(i+1)年4月上旬".
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    nenpyou_record r = nenpyou_line(i + 1, 4, 5, "記録" + std::to_string(i));
    bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  }
  write_bytes(path, bytes);
}

}  // namespace

// Fixture for the viewers; each run starts from test_reset, so earlier frames and script steps do
// not leak into the next case.
class LogViewer : public shell_screen_test {
 protected:
  // Runs the career-log viewer from `start` with the script; returns the position it leaves.
  int32_t run_kantoku(int32_t start, const std::vector<script_step>& steps) {
    // The position is set after the reset and read back after the viewer returns, so the result is
    // whatever the viewer stored while running.
    test_reset();
    nenpyouichi_kantoku = start;
    test_push(steps);
    kantokukeireki_view();
    return nenpyouichi_kantoku;
  }
};

// With one record the end bound is 3 - 1 = 2, so a single down step (normally -10) is held at 2
// and the lone record lands on row 2; up from 2 goes to the top bound 0.
TEST_F(LogViewer, OneRecordMovesDownToTheThirdRowAndBack) {
  write_numbered_log(kantokukeireki_path(), 1);
  EXPECT_EQ(run_kantoku(0, key_stroke(KEY_DOWN)), 2);
  EXPECT_TRUE(test_last_frame().has_at("記録0", 150, row_y(2)));
  EXPECT_TRUE(test_last_frame().has_at("1年4月上旬", 2, row_y(2)));
  EXPECT_EQ(run_kantoku(2, key_stroke(KEY_UP)), 0);
  EXPECT_TRUE(test_last_frame().has_at("記録0", 150, row_y(0)));
  EXPECT_EQ(game_mode, 1);  // the script ran out: the window is gone
}

// Steps are 10 rows for an arrow, 30 with SHIFT and 300 with CTRL, kept between 0 and the end
// bound 3 - 100 = -97. For example, up from -97 gives -87, and CTRL+up from -97 would reach 203
// and is held at 0. A stale -500 is pulled to -97 by down, but up only adds 10, giving -490. The
// wheel moves 2 rows for any amount: forward toward the top, back toward the end, held at both
// bounds.
TEST_F(LogViewer, ScrollArithmeticOfAHundredRecords) {
  write_numbered_log(kantokukeireki_path(), 100);
  struct Case {
    const char* name;
    int32_t start;
    std::vector<script_step> keys;
    int32_t expect;
  } cases[] = {
      {"CTRL+End", 0, chord({KEY_LCONTROL, KEY_END}), -97},
      {"down", 0, key_stroke(KEY_DOWN), -10},
      {"right CTRL+down lands on the end", 0, chord({KEY_RCONTROL, KEY_DOWN}), -97},
      {"SHIFT+down", 0, chord({KEY_RSHIFT, KEY_DOWN}), -30},
      {"SHIFT wins over CTRL", -97, chord({KEY_LSHIFT, KEY_LCONTROL, KEY_UP}), -67},
      {"up", -97, key_stroke(KEY_UP), -87},
      {"CTRL+up stops at the top", -97, chord({KEY_LCONTROL, KEY_UP}), 0},
      {"CTRL+Home", -50, chord({KEY_LCONTROL, KEY_HOME}), 0},
      {"Home alone does nothing", -50, key_stroke(KEY_HOME), -50},
      {"a stale position past the end: down", -500, key_stroke(KEY_DOWN), -97},
      {"a stale position past the end: up", -500, key_stroke(KEY_UP), -490},
      {"wheel forward however far: 2 rows", -50, {wheel(7)}, -48},
      {"wheel back", -50, {wheel(-1)}, -52},
      {"wheel back at the end", -97, {wheel(-3)}, -97},
      {"wheel forward at the top", 0, {wheel(1)}, 0},
  };
  for (auto& c : cases) EXPECT_EQ(run_kantoku(c.start, c.keys), c.expect) << c.name;

  // At -97 the page shows records 97 to 99 on rows 0 to 2, and record 96 is above the page and is
  // not drawn.
  run_kantoku(0, chord({KEY_LCONTROL, KEY_END}));
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("記録97", 150, row_y(0))) << f.dump();
  EXPECT_TRUE(f.has_at("記録99", 150, row_y(2)));
  EXPECT_FALSE(f.has("記録96"));
}

// A wheel turn redraws without a pause, so three frames pass in under 200 clock ticks; a single
// key press keeps the viewer busy for at least 200 ticks.
TEST_F(LogViewer, KeysPauseButTheWheelRedrawsAtOnce) {
  write_numbered_log(kantokukeireki_path(), 100);
  test_reset();
  test_script(wheel(-1), idle(1));
  int t0 = test_clock();
  kantokukeireki_view();
  EXPECT_LT(test_clock() - t0, 200);
  EXPECT_EQ(test_frames().size(), 3u);  // preparing, the page, the page after the wheel

  test_reset();
  test_script(key_press(KEY_DOWN), idle(1));
  t0 = test_clock();
  kantokukeireki_view();
  EXPECT_GE(test_clock() - t0, 200);
}

TEST_F(LogViewer, HeldKeyRepeatsAfterEachPause) {
  write_numbered_log(kantokukeireki_path(), 100);
  // Held over three drawn frames: three steps of 10.
  EXPECT_EQ(run_kantoku(0, {key_press(KEY_DOWN), idle(2), key_release(KEY_DOWN)}), -30);
}

// The day picks the third of the month: 5 gives 上旬, 15 gives 中旬, and any other day gives 下旬. Text
// containing % is drawn as it is. A continuation record is drawn in grey with no date, and an
// empty record draws nothing but still takes its row, so the last record lands on row 6.
TEST_F(LogViewer, KindsOfLinesAndTheirDates) {
  std::string bytes;
  auto add = [&](const nenpyou_record& r) { bytes.append(reinterpret_cast<const char*>(&r), sizeof r); };
  add(nenpyou_line(3, 1, 5, "上旬の行"));
  add(nenpyou_line(3, 1, 15, "中旬の行"));
  add(nenpyou_line(3, 1, 25, "下旬の行"));
  add(nenpyou_line(3, 2, 7, "%s%d%n は書式ではない"));
  add(nenpyou_line(nenpyou_continuation, 2, 7, "続きの行"));
  add(nenpyou_line(nenpyou_empty, 2, 7, "空行の文字は出ない"));
  add(nenpyou_line(4, 12, 25, "最後"));
  write_bytes(nenpyou_univ_path(3), bytes);
  // The title starts with this university's name followed by "の年表".
  set_field_text(univ_table[3].name, "港南");
  // A zero position puts the first record on row 0.
  nenpyouichi_univ[3] = 0;

  test_script(idle(1));
  nenpyou_univ_view(3);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("3年1月上旬", 2, row_y(0))) << f.dump();
  EXPECT_TRUE(f.has_at("3年1月中旬", 2, row_y(1)));
  EXPECT_TRUE(f.has_at("3年1月下旬", 2, row_y(2)));
  EXPECT_TRUE(f.has_at("3年2月下旬", 2, row_y(3)));  // any day but 5 and 15 is 下旬
  EXPECT_TRUE(f.has_at("%s%d%n は書式ではない", 150, row_y(3)));
  EXPECT_TRUE(f.has_at("続きの行", 150, row_y(4)));
  EXPECT_FALSE(f.has("空行"));
  EXPECT_TRUE(f.has_at("4年12月下旬", 2, row_y(6)));  // the empty line kept its row
  int dates = 0;
  for (const auto& t : f.texts) dates += t.x == 2;
  EXPECT_EQ(dates, 5);  // the continuation line has no date
  EXPECT_TRUE(f.has_in_color("続きの行", get_color(200, 200, 200)));
  EXPECT_TRUE(f.has_at("戻る", 10, 10));
  EXPECT_TRUE(f.has_in_color("戻る", get_color(0, 200, 0)));
  // The title and scroll hints share one text at (100, 10); the CTRL+Home and CTRL+End hints stand
  // apart at the bottom right.
  EXPECT_TRUE(f.has_at("港南の年表　↑↓で10行スクロール　SHIFT+で30行　CTRL+で300行　マウスホイールでもスクロール", 100, 10));
  EXPECT_TRUE(f.has_at("CTRL+Homeで文頭", 890, 731));
  EXPECT_TRUE(f.has_at("CTRL+Endで文末", 890, 751));
  EXPECT_TRUE(test_frames().front().has_at("表示準備中です…しばらくお待ちください", 10, 10));
}

// A missing file, an empty file and a file shorter than one record each show the message at (240,
// 372), wait for one key and return. The position and game_mode stay as they were, and the idle
// step is still in the script when the viewer returns.
TEST_F(LogViewer, MissingEmptyAndDamagedFiles) {
  const std::string no_data = "データが見つかりません。Hit Any Key";
  // Missing, empty, and shorter than one record: the message, a key, back to the caller.
  for (std::string bytes : {std::string("missing"), std::string(), std::string(50, 'x')}) {
    if (bytes == "missing")
      std::filesystem::remove(nenpyou_inkare_path());
    else
      write_bytes(nenpyou_inkare_path(), bytes);
    test_reset();
    game_mode = 10;
    nenpyouichi_inkare = -4;
    test_script(key_stroke(KEY_SPACE), idle(1));
    nenpyou_inkare_view();
    EXPECT_TRUE(test_last_frame().has_at(no_data, 240, 372)) << bytes.size();
    EXPECT_EQ(nenpyouichi_inkare, -4);
    EXPECT_EQ(game_mode, 10);  // returned after the key, not through a closed window
    EXPECT_EQ(test_steps_left(), 1u);
  }

  // Two records, the second with 101 bytes of text and no terminator, then a cut-off third.
  nenpyou_record a = nenpyou_line(1, 4, 5, "一行目");
  // Filling every text byte with 'A' leaves the record with no terminator; the 60 bytes of 'Z'
  // after it are less than a record.
  nenpyou_record b = nenpyou_line(nenpyou_continuation, 4, 5, "");
  std::memset(b.text, 'A', sizeof b.text);
  std::string bytes(reinterpret_cast<const char*>(&a), sizeof a);
  bytes.append(reinterpret_cast<const char*>(&b), sizeof b);
  bytes.append(60, 'Z');
  write_bytes(nenpyou_inkare_path(), bytes);
  test_reset();
  nenpyouichi_inkare = 0;
  test_script(chord({KEY_LCONTROL, KEY_END}));
  nenpyou_inkare_view();
  EXPECT_EQ(nenpyouichi_inkare, 1);  // two whole records: the end bound is 3 - 2
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("一行目", 150, row_y(1))) << f.dump();
  // The unterminated text is drawn as exactly its 101 bytes, and the partial record after it is
  // never read as a record.
  EXPECT_TRUE(f.has_at(std::string(101, 'A'), 150, row_y(2)));
  EXPECT_FALSE(f.has("Z"));
}

// While the window is inactive, neither the left click on 戻る nor the held down key moves the
// position. After the window is active again, a right click is ignored and the left click at (74,
// 26) leaves the viewer before the script runs out, so one step is left.
TEST_F(LogViewer, BackButtonAndTheInactiveWindow) {
  write_numbered_log(nenpyou_ekiden_path(0), 40);
  nenpyouichi_ekiden_koukou = -5;
  test_script(active(false), click(20, 15), key_press(KEY_DOWN), idle(2), key_release(KEY_DOWN),
              active(true), click(20, 15, mouse_right), click(74, 26), idle(3));
  nenpyou_ekiden_view(0);
  EXPECT_EQ(nenpyouichi_ekiden_koukou, -5);  // neither the click nor the key acted
  EXPECT_EQ(game_mode, 10);                  // left by 戻る (the right click did nothing)
  EXPECT_EQ(test_steps_left(), 1u);
  EXPECT_TRUE(test_last_frame().has("高校駅伝の年表"));
}

// The runner viewers title the page with the school's name plus 大学 or 高校, the runner's name and
// the grade in parentheses, followed by the short hint. A school index outside the table leaves
// the name and grade empty. The other viewers use the long hint.
TEST_F(LogViewer, TitlesOfTheOtherViewers) {
  set_field_text(univ_table[2].name, "北斗");
  univ_runner_table[7].univ = 2;
  univ_runner_table[7].grade = 3;
  set_field_text(univ_runner_table[7].name, "山田太郎");
  set_field_text(koukou_school_table[1740].name, "南風");
  koukou_runner_table[26114].koukou = 1740;
  koukou_runner_table[26114].grade = 1;
  set_field_text(koukou_runner_table[26114].name, "佐藤");
  koukou_runner_table[5] = koukou_runner{};  // whatever earlier tests of this program left there
  koukou_runner_table[5].koukou = 99999;      // a damaged school index names no school
  set_field_text(koukou_school_table[10].name, "東西");
  nenpyouichi_kantoku = 0;
  const char* narrow = "　↑↓で10行 SHIFT+で30行 CTRL+で300行 マウスホイールでもスクロール";
  const char* wide = "　↑↓で10行スクロール　SHIFT+で30行　CTRL+で300行　マウスホイールでもスクロール";
  struct Case {
    std::string path;
    void (*open)();
    std::string title;
  } cases[] = {
      {senshunenpyou_path(7, 1), [] { senshunenpyou_view(7, 1); }, std::string("北斗大学　山田太郎(3年)") + narrow},
      {senshunenpyou_path(26114, 0), [] { senshunenpyou_view(26114, 0); }, std::string("南風高校　佐藤(1年)") + narrow},
      {senshunenpyou_path(5, 0), [] { senshunenpyou_view(5, 0); }, std::string("高校　(0年)") + narrow},
      {nenpyou_koukou_path(10), [] { nenpyou_koukou_view(10); }, std::string("東西の年表") + wide},
      {nenpyou_ekiden_path(1), [] { nenpyou_ekiden_view(1); }, std::string("大学駅伝の年表") + wide},
      {kantokukeireki_path(), kantokukeireki_view, std::string("あなたの監督としての実績") + wide},
  };
  // The second argument picks the runner file: 1 for the university runner file, 0 for the
  // high-school runner file, each numbered by the runner index.
  EXPECT_EQ(cases[0].path, "data/tenki/n_s_univ7.dat");
  EXPECT_EQ(cases[1].path, "data/tenki/n_s_koukou26114.dat");
  for (auto& c : cases) {
    write_numbered_log(c.path, 3);
    test_reset();
    test_script(idle(1));
    c.open();
    EXPECT_TRUE(test_last_frame().has_at(c.title, 100, 10)) << c.path << "\n" << test_last_frame().dump();
    EXPECT_TRUE(test_last_frame().has_at("記録2", 150, row_y(2))) << c.path;
  }
}

// Each index is just outside its table (40 universities, index -1 for the high schools, 1,600 and
// 26,115 runner slots), and each shows the no-data message instead of a page.
TEST_F(LogViewer, IndexOutsideItsTableShowsNoData) {
  for (auto open : {+[] { nenpyou_univ_view(40); }, +[] { nenpyou_koukou_view(-1); },
                    +[] { senshunenpyou_view(1600, 1); }, +[] { senshunenpyou_view(26115, 0); }}) {
    test_reset();
    test_script(key_stroke(KEY_SPACE));
    open();
    EXPECT_TRUE(test_last_frame().has_at("データが見つかりません。Hit Any Key", 240, 372));
  }
}

TEST_F(LogViewer, ChangeHistoryShowsVersionsAndKeepsItsOwnPosition) {
  // A small stand-in for the history the game writes at start: newest version first.
  std::string bytes;
  auto add = [&](const std::vector<nenpyou_record>& rs) {
    for (const auto& r : rs) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  };
  // Year 0, month 0 and the version number as the day make each entry's first record draw as a
  // version label, so day 66 reads Ver0.66 and day 1 reads Ver0.01.
  add(nenpyou_entry_records(0, 0, 66, {"長距離粘り初期値設定にZの値を設け、最低値を40～89の間で設定できるようにした"}));
  add(nenpyou_entry_records(0, 0, 65, {"長距離粘り初期値設定のXの値を確定後にYの値の入力をキャンセルすると、Xの値が再起動後にはもとに戻って",
                                       "しまう不具合を解消した(Xの値を確定後はYの入力をキャンセルできないようにした)"}));
  add(nenpyou_entry_records(0, 0, 15, {"監督実績画面でマウスホイールでスクロールできるように、CTRL+Homeで文頭、CTRL+Endで文末に移動できるよ",
                                       "うになった", "監督実績画面の表示位置を終了・再開を経由しても保持するようにした"}));
  add(nenpyou_entry_records(0, 0, 2, {"選手年表を追加した"}));
  add(nenpyou_entry_records(0, 0, 1, {"高校駅伝も加えたバージョンを「砂盤走記2」としてリリース"}));
  bytes.resize(bytes.size() - sizeof(nenpyou_record));  // no empty line after the oldest version
  write_bytes(henkourireki_path(), bytes);

  // The change history keeps its position in henkourireki_scroll; the final check shows that
  // nenpyouichi_kantoku stays at 0.
  henkourireki_scroll = 0;
  nenpyouichi_kantoku = 0;
  // Pixels are captured only around this run, so that test_save_png can write the drawn page.
  test_capture_pixels(true);
  test_script(idle(1));
  henkourireki_view();
  test_capture_pixels(false);
  const frame_record& f = test_last_frame();
  // This title holds all the hints in one text at x 60, so the separate bottom-right hints must be
  // absent.
  EXPECT_TRUE(f.has_at("変更履歴　↑↓で10行 SHIFT+で30行 CTRL+で300行 マウスホイールでもスクロール CTRL+Homeで文頭 CTRL+Endで文末", 60, 10)) << f.dump();
  EXPECT_TRUE(f.has_at("Ver0.66", 2, row_y(0)));
  EXPECT_TRUE(f.has_at("Ver0.65", 2, row_y(2)));
  EXPECT_TRUE(f.has_at("しまう不具合を解消した(Xの値を確定後はYの入力をキャンセルできないようにした)", 150, row_y(3)));
  EXPECT_TRUE(f.has_at("Ver0.15", 2, row_y(5)));
  EXPECT_TRUE(f.has_at("Ver0.01", 2, row_y(11)));
  EXPECT_FALSE(f.has_at("CTRL+Homeで文頭", 890, 731));
  EXPECT_FALSE(f.has_at("CTRL+Endで文末", 890, 751));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/change_history_viewer.png"));

  test_reset();
  // Entries are 2 + 3 + 4 + 2 + 1 = 12 records, so CTRL+End goes to 3 - 12 = -9 and record 9,
  // Ver0.02, heads the page.
  test_script(chord({KEY_LCONTROL, KEY_END}));
  henkourireki_view();
  EXPECT_EQ(henkourireki_scroll, 3 - 12);  // 12 records
  EXPECT_TRUE(test_last_frame().has_at("Ver0.02", 2, row_y(0)));
  EXPECT_TRUE(test_last_frame().has_at("Ver0.01", 2, row_y(2)));
  EXPECT_EQ(nenpyouichi_kantoku, 0);
}

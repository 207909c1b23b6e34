/*
 * Drives each settings screen from a queued script of key strokes, typed numbers, clicks, idle
 * steps and a window close, then checks the values in memory, the exact bytes of each settings
 * file and the texts in the recorded frames. SetUp writes every settings file and the window-mode
 * file with defaults, so each test starts from known files. Before a screen runs, a file's time is
 * set a day back with stamp_aged, so an unchanged stamp afterwards proves no rewrite, even one
 * with identical bytes. Each further run within a test starts with test_reset and a new script.
 */
#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "shell/settings_screens.h"
#include "shell/shell_screen_fixture.h"
#include "support/work_dir.h"

using namespace script;
namespace fs = std::filesystem;

namespace {

// Expected file bodies are plain 4-byte ints in host byte order, one after another, so {30, 5}
// becomes 8 bytes.
std::string ints_bytes(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s.append(reinterpret_cast<const char*>(&v), 4);
  return s;
}

// A file's bytes and modification time; the time is set back first, so that any rewrite shows.
struct file_stamp {
  std::string bytes;
  fs::file_time_type time;
  // Stamps are equal only when both bytes and time match; two missing files both give the empty
  // stamp and so compare equal.
  bool operator==(const file_stamp&) const = default;
};
file_stamp stamp(const std::string& path) {
  // A missing file yields the empty stamp instead of reaching last_write_time, which throws for
  // it.
  if (!file_exists(path)) return {};
  return {read_bytes(path), fs::last_write_time(path)};
}
file_stamp stamp_aged(const std::string& path) {
  // This std::filesystem overload throws if the file is missing, so only existing files can be
  // aged.
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24));
  return stamp(path);
}

}  // namespace

class SettingsScreens : public shell_screen_test {
 protected:
  // Resetting and writing every file and recomputing the scaled muri copies keeps values from an
  // earlier test out; window mode 1 is written too, which the window-mode test relies on.
  void SetUp() override {
    shell_screen_test::SetUp();
    for (int f = 0; f < settei_file_count; ++f) {
      settings_set_defaults(static_cast<settei_file>(f));
      ASSERT_TRUE(settings_write(static_cast<settei_file>(f)));
    }
    settings_update_muri_scaled();
    windowmode = 1;
    ASSERT_TRUE(windowmode_write());
  }
  static std::string path(settei_file f) { return settei_file_path(f); }
};

TEST_F(SettingsScreens, OnePromptScreensCancelOrWriteAtOnce) {
  struct Case {
    const char* name;
    void (*screen)();
    settei_file file;
    int32_t* value;
    const char* prompt;  // with the current (default) value
    // too_big is one above the top of the range the prompt shows, e.g. 501 for 0～500; accepted 0
    // in the last case checks the bottom of its range.
    int too_big, accepted;
  } cases[] = {
      {"限界直面指数", settei_genkaichokumensisuu_screen, settei_file::genkai_chokumen, &settei_genkai_chokumen,
       "指数を入力願います(現在は33)（ESCキーでキャンセル、ENTERで確定）", 100, 99},
      {"仮限界点", settei_karijougen_screen, settei_file::karijougen, &settei_karijougen,
       "仮限界点を0～500で入力願います(現在は 0 です)（ESCキーでキャンセル、ENTERで確定）", 501, 250},
      {"区間配置", settei_aikakuritu_screen, settei_file::ai_kakuritu, &settei_ai_kakuritu,
       "値を0～100で入力願います(現在は 20 です)（ESCキーでキャンセル、ENTERで確定）", 101, 0},
  };
  for (auto& c : cases) {
    const int32_t before = *c.value;
    // Aged before the screen runs, so an ESC path that rewrote the same default bytes would still
    // fail the comparison.
    file_stamp old = stamp_aged(path(c.file));
    test_reset();
    test_script(key_stroke(KEY_ESCAPE), idle(1));
    c.screen();
    EXPECT_EQ(*c.value, before) << c.name;
    EXPECT_EQ(stamp(path(c.file)), old) << c.name;
    EXPECT_EQ(test_steps_left(), 2u) << c.name;  // returned on the ESC press
    // The third screen draws its prompt at y 300, the others at y 200.
    const int prompt_y = c.file == settei_file::ai_kakuritu ? 300 : 200;
    EXPECT_TRUE(test_frames().front().has_at(c.prompt, 10, prompt_y)) << test_frames().front().dump();

    test_reset();
    test_script(number(c.too_big), number(c.accepted), idle(1));  // out of range: asked again
    c.screen();
    EXPECT_EQ(*c.value, c.accepted) << c.name;
    // The file holds the accepted value alone, so the refused one never reached it.
    EXPECT_EQ(read_bytes(path(c.file)), ints_bytes({c.accepted})) << c.name;
  }
}

TEST_F(SettingsScreens, MuriValuesAreWrittenWhenLeft) {
  // The first click picks the first value, which ends up 30 although an ESC sits before it; the
  // second click picks the second value, 5; the click at (20, 15) leaves and writes both.
  test_script(click(50, 245), key_stroke(KEY_ESCAPE), number(30), click(50, 385), number(5), click(20, 15));
  settei_muri_screen();
  EXPECT_EQ(read_bytes(path(settei_file::muri)), ints_bytes({30, 5}));
  // The scaled copies are a tenth of the stored values: 30 gives 3.0, 5 gives 0.5.
  EXPECT_DOUBLE_EQ(muri_a_scaled, 3.0);
  EXPECT_DOUBLE_EQ(muri_b_scaled, 0.5);
  EXPECT_EQ(game_mode, 10);
  EXPECT_TRUE(test_any_frame_has("1～100で入力＞＞"));
  EXPECT_TRUE(shown_at("現在は 30 です", 10, 240));
  EXPECT_TRUE(shown_at("無理した影響調整画面", 300, 10));

  // A change followed by a closed window: neither the file nor the scaled copies change.
  file_stamp old = stamp_aged(path(settei_file::muri));
  // 77 is typed but the window closes before the leaving click, so nothing is written and
  // muri_a_scaled keeps 3.0 from the first run.
  test_reset();
  test_script(click(50, 245), number(77), close());
  settei_muri_screen();
  EXPECT_EQ(stamp(path(settei_file::muri)), old);
  EXPECT_DOUBLE_EQ(muri_a_scaled, 3.0);
  EXPECT_EQ(game_mode, 1);
}

TEST_F(SettingsScreens, BlWritesTheWholeArray) {
  // Set in memory only; the screen writes all 100 entries from memory, so this 9 must reach index
  // 50 although no click touches it.
  settei_bl[50] = 9;  // carried along untouched
  // (310, 255) picks index 3, labelled B(疲労), set to 7; (10, 205) picks index 0, set to 100; (48,
  // 26) leaves and writes.
  test_script(click(310, 255), number(7), click(10, 205), number(100), click(48, 26));
  settei_bl_screen();
  std::string expect;
  for (int i = 0; i < 100; ++i) expect += ints_bytes({i == 3 ? 7 : i == 0 ? 100 : i == 50 ? 9 : 1});
  EXPECT_EQ(read_bytes(path(settei_file::bl)), expect);
  EXPECT_TRUE(shown_at("Bを1～100で入力＞＞", 500, 250));
  EXPECT_TRUE(shown_at("B(疲労)=7", 300, 250));
}

TEST_F(SettingsScreens, KegaChainKeepsTheFirstValueWhenTheSecondIsCancelled) {
  file_stamp old = stamp_aged(path(settei_file::kega));
  test_script(key_stroke(KEY_ESCAPE), idle(1));
  settei_kega_screen();
  EXPECT_EQ(stamp(path(settei_file::kega)), old);

  test_reset();
  // ESC at the second prompt still writes the file, with the first value 80 and the second value's
  // default 500.
  test_script(number(80), key_stroke(KEY_ESCAPE), idle(1));
  settei_kega_screen();
  EXPECT_EQ(read_bytes(path(settei_file::kega)), ints_bytes({80, 500}));
  EXPECT_EQ(settei_kega_a, 80);
  EXPECT_TRUE(shown_at("現在の1つ目の値は 80 、2つ目の値は 500 です。", 10, 130));
  EXPECT_TRUE(shown_at(
      "2つ目の値を0～1000000で入力願います(現在は 500 です)（ESCキーでキャンセル、ENTERで確定）", 10, 200));

  test_reset();
  test_script(number(1000000), number(0), idle(1));
  settei_kega_screen();
  EXPECT_EQ(read_bytes(path(settei_file::kega)), ints_bytes({1000000, 0}));
}

TEST_F(SettingsScreens, NebariChainCanOnlyBeCancelledAtX) {
  file_stamp old_xy = stamp_aged(path(settei_file::choukyorinebari));
  file_stamp old_z = stamp_aged(path(settei_file::choukyorinebari_2));
  test_script(key_stroke(KEY_ESCAPE), idle(1));
  settei_choukyorinebari_screen();
  EXPECT_EQ(stamp(path(settei_file::choukyorinebari)), old_xy);
  EXPECT_EQ(stamp(path(settei_file::choukyorinebari_2)), old_z);

  // ESC at Y and Z does nothing; Z below 40 is asked again.
  test_reset();
  // X is 400, the ESC at Y is ignored and 0 taken, the ESC at Z ignored, 39 refused and asked
  // again, 89 taken; X and Y go to one file, Z to the other.
  test_script(number(400), key_stroke(KEY_ESCAPE), number(0), key_stroke(KEY_ESCAPE), number(39), number(89));
  settei_choukyorinebari_screen();
  EXPECT_EQ(read_bytes(path(settei_file::choukyorinebari)), ints_bytes({400, 0}));
  EXPECT_EQ(read_bytes(path(settei_file::choukyorinebari_2)), ints_bytes({89}));
  EXPECT_TRUE(shown_at("現在のX= 400", 10, 110));
  EXPECT_TRUE(shown_at("最後にZの値を40～89で入力願います。（ENTERで確定）", 10, 300));

  // The window going away half-way changes nothing.
  old_xy = stamp_aged(path(settei_file::choukyorinebari));
  test_reset();
  test_script(number(5), number(6), close());
  settei_choukyorinebari_screen();
  // X 5 and Y 6 were typed before the close, yet the globals keep 400 and 0 from the run before.
  EXPECT_EQ(settei_nebari_x, 400);
  EXPECT_EQ(settei_nebari_y, 0);
  EXPECT_EQ(stamp(path(settei_file::choukyorinebari)), old_xy);
  EXPECT_EQ(game_mode, 1);
}

TEST_F(SettingsScreens, TokkunChoicesAndItsUnchangedReturnStillWrites) {
  // The screen waits for fresh input: a key press first, then the click.
  test_script(key_stroke(KEY_A), click(100, 505), key_stroke(KEY_SPACE));
  // After the key A, the click picks the choice stored as 2 and the space closes the result page.
  settei_tokkunkouka_screen();
  EXPECT_EQ(settei_tokkunkouka, 2);
  EXPECT_EQ(read_bytes(path(settei_file::tokkunkouka)), ints_bytes({2}));
  EXPECT_TRUE(test_last_frame().has_at("Bまではガンガン上がるになりました。", 300, 400));
  EXPECT_TRUE(test_last_frame().has_at("Hit Any Key", 400, 500));
  EXPECT_TRUE(test_frames().front().has_at("現在の設定は MAXまでガンガン上がるです。", 10, 100));

  // Removed so the next run shows that returning with the setting unchanged still writes it.
  fs::remove(path(settei_file::tokkunkouka));
  test_reset();
  const int t0 = test_clock();
  test_script(click(290, 210));
  settei_tokkunkouka_screen();
  EXPECT_EQ(read_bytes(path(settei_file::tokkunkouka)), ints_bytes({2}));  // recreated, unchanged
  // The unchanged return takes at least 200 on the test clock and draws no result page.
  EXPECT_GE(test_clock() - t0, 200);
  EXPECT_EQ(test_frames().size(), 1u);  // no result page

  file_stamp old = stamp_aged(path(settei_file::tokkunkouka));
  test_reset();
  test_script(key_stroke(KEY_A), idle(2));  // polling, nothing chosen, the window goes
  settei_tokkunkouka_screen();
  EXPECT_EQ(stamp(path(settei_file::tokkunkouka)), old);
  EXPECT_EQ(game_mode, 1);
}

TEST_F(SettingsScreens, SenshunenpyouUnchangedReturnWritesNothing) {
  // Unlike the previous screen, returning unchanged here must not create the removed file.
  fs::remove(path(settei_file::senshunenpyou));
  test_script(click(5, 200));
  settei_senshunenpyou_screen();
  EXPECT_FALSE(file_exists(path(settei_file::senshunenpyou)));
  EXPECT_TRUE(test_last_frame().has_at("現在の設定は 自分の学校の選手だけ記録する です", 10, 100));

  test_reset();
  // The click picks the choice stored as 1; this file is a single byte, not a 4-byte int.
  test_script(click(100, 610), key_stroke(KEY_RETURN));
  settei_senshunenpyou_screen();
  EXPECT_EQ(settei_senshunenpyou, 1);
  EXPECT_EQ(read_bytes(path(settei_file::senshunenpyou)), std::string(1, '\1'));
  EXPECT_TRUE(test_any_frame_has("全選手記録する になりました。"));
}

TEST_F(SettingsScreens, WindowModeIsLeftOnlyByAChoice) {
  file_stamp old = stamp_aged("settei/windowmode.dat");
  // ESC, the click that leaves other screens and a click elsewhere all fail to leave; only the
  // script running out ends the screen.
  test_script(key_stroke(KEY_ESCAPE), click(20, 15), click(500, 305), idle(2));  // nothing to leave by
  settei_windowmode_screen();
  EXPECT_EQ(stamp("settei/windowmode.dat"), old);
  EXPECT_EQ(game_mode, 1);

  // Cleared so the third run can show that choosing sets game_mode to 0 and not the 1 seen when
  // the script runs out.
  game_mode = 0;
  test_reset();
  // Window mode is 1 from SetUp; choosing 1 again still rewrites the file, as the changed stamp
  // shows.
  test_script(click(150, 380), key_stroke(KEY_SPACE));  // the current mode, chosen again
  settei_windowmode_screen();
  EXPECT_NE(stamp("settei/windowmode.dat"), old);
  EXPECT_EQ(read_bytes("settei/windowmode.dat"), std::string(1, '\1'));
  EXPECT_TRUE(test_any_frame_has("ゲーム再起動後にウィンドウ画面に切り替わります。"));

  test_reset();
  test_script(click(0, 300), key_stroke(KEY_SPACE));
  settei_windowmode_screen();
  EXPECT_EQ(read_bytes("settei/windowmode.dat"), std::string(1, '\0'));
  EXPECT_EQ(game_mode, 0);
}

TEST_F(SettingsScreens, GrowthEditorSumChecks) {
  // Row tops of growth patterns 0 to 3; clicks are placed relative to them.
  const int y0 = 150, y1 = 180, y2 = 210, y3 = 240;
  file_stamp old = stamp_aged(path(settei_file::seichouryoku));
  // Pattern 0's rate 50 -> 60: 戻る is refused with the sum.
  test_script(click(170, y0 + 5), number(60), click(20, 45), key_stroke(KEY_SPACE), idle(1));
  // The defaults give rate 50 plus ten 5s, 100 in all; pattern 0 at 60 makes 110, so 戻る is refused
  // and the screen ends only when the script runs out.
  settei_seichouryoku_screen();
  EXPECT_TRUE(shown_at("選択率の合計は100にしてください。現在合計が 110 になっています。", 200, 300));
  EXPECT_TRUE(shown_at("Hit any key", 300, 400));
  EXPECT_TRUE(shown_at("成長パターン 0 の選択率を変更します。", 10, 30));
  EXPECT_EQ(stamp(path(settei_file::seichouryoku)), old);
  // The refused edit stays in memory, which is why the next run shows 60％ for pattern 0.
  EXPECT_EQ(settei_seichouryoku_rate[0], 60);
  EXPECT_EQ(game_mode, 1);  // it could only be left by the window going away

  // Powers summing to 399 are refused; a cancel keeps the row; 400 replaces it; two rates
  // lowered by 5 bring the sum back to 100 and 戻る writes the file.
  game_mode = 0;
  test_reset();
  // Row 2 gets 100, 100, 100, 99, summing to 399 and refused; the ESC after one value keeps row 2;
  // row 1 gets 397, 1, 1, 1; the ESC at row 3 changes nothing; rates 1 and 2 drop from 5 to 0, so
  // 60 + 8 × 5 = 100 and 戻る writes.
  test_script(click(300, y2 + 5), number(100), number(100), number(100), number(99), key_stroke(KEY_SPACE),
              click(400, y2 + 5), number(1), key_stroke(KEY_ESCAPE),
              click(684, y1 + 16), number(397), number(1), number(1), number(1),
              click(224, y3), key_stroke(KEY_ESCAPE),
              click(160, y1), number(0), click(170, y2 + 5), number(0), click(58, 56));
  settei_seichouryoku_screen();
  EXPECT_TRUE(test_any_frame_has("成長力の合計は400にしてください。合計が 399 になってました。"));
  EXPECT_EQ(game_mode, 0);  // left by 戻る
  std::string expect = ints_bytes({60, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Rows 0 to 10 after the edits: only row 1 changed; row 2 keeps its default through the refused
  // and cancelled edits.
  const int32_t rows[20][4] = {{100, 100, 100, 100}, {397, 1, 1, 1}, {30, 310, 30, 30}, {30, 30, 310, 30},
                               {30, 30, 30, 310},    {170, 170, 30, 30}, {30, 170, 170, 30}, {30, 30, 170, 170},
                               {170, 30, 170, 30},   {170, 30, 30, 170}, {30, 170, 30, 170}};
  for (int p = 0; p < 20; ++p)
    for (int i = 0; i < 4; ++i) expect += ints_bytes({p <= 10 ? rows[p][i] : 100});
  EXPECT_EQ(read_bytes(path(settei_file::seichouryoku)), expect);

  // While the second power of row 2 is asked: the first shows the value entered, the label and
  // the asked cell are red, everything else grey.
  const frame_record* asking = nullptr;
  for (const auto& f : test_frames())
    if (!asking && f.has("2年生の時の成長力を1～397で入力願います")) asking = &f;
  ASSERT_TRUE(asking);
  // Gives the colour of the text drawn exactly at a position, or color_t(1) when nothing is there.
  auto color_at = [&](int x, int y) {
    for (const auto& t : asking->texts)
      if (t.x == x && t.y == y) return t.color;
    return color_t(1);
  };
  EXPECT_TRUE(asking->has_at("100", 260, y2)) << asking->dump();
  EXPECT_TRUE(asking->has_at("310", 380, y2));
  EXPECT_EQ(color_at(10, y2), warning_red());
  EXPECT_EQ(color_at(380, y2), warning_red());
  EXPECT_EQ(color_at(260, y2), text_grey());
  EXPECT_EQ(color_at(160, y2), text_grey());
  EXPECT_EQ(color_at(10, y1), text_grey());
  // 戻る is hidden while a value is asked but drawn green in the first frame.
  EXPECT_FALSE(asking->has("戻る"));
  EXPECT_TRUE(test_frames().front().has_in_color("戻る", button_green()));
  EXPECT_TRUE(test_frames().front().has_at(" 60％", 160, y0));
}

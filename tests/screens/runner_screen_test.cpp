// The runner screen as the player uses it: both faces, the school lists, the middle column and
// its arrow keys, the search, 進む, and the manager's actions with their messages.
#include "screens/runner_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "screens/koukou_career.h"
#include "screens/runner_action_pages.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "shell/main_loop.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/season_world.h"

using namespace script;

namespace {

class RunnerScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    constant_tables_build();
    aptitude_distance_table_build();
    settei_kega_a = 50;
    settei_souryoku_hyouji = 0;
    current_screen = 1;
    runner_view = 0;
    sel_koukou_runner = 2;  // 北山's third-year
    shown_koukou = 0;
    koukou_list_page = 0;
    sel_univ_runner = 3;  // 青葉's fourth-year
    shown_univ = 0;
    runner_list_page = 0;
    runner_screen_more = 0;
  }
  static void play(std::initializer_list<std::vector<script_step>> parts) {
    for (const auto& p : parts) test_push(p);
  }
  // ニュース in the header: the screen returns.
  static std::vector<script_step> leave() { return click(820, 5); }
  static bool shown_at(std::string_view text, int x, int y, color_t color) {
    for (const auto& f : test_frames())
      for (const auto& t : f.texts)
        if (t.text == text && t.x == x && t.y == y && t.color == color) return true;
    return false;
  }
  static int frame_with(std::string_view text) {
    const auto& frames = test_frames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].has(text)) return static_cast<int>(i);
    return -1;
  }
  // BACKSPACE n times: the entry starts with the current text.
  static std::vector<script_step> erase(int n) {
    std::vector<script_step> v;
    for (int i = 0; i < n; ++i)
      for (const script_step& s : key_stroke(KEY_BACK)) v.push_back(s);
    return v;
  }
};

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);
const color_t dim = get_color(100, 100, 100);

TEST_F(RunnerScreen, HighSchoolFace) {
  koukou_runner& r = koukou_runner_table[2];
  r.fatigue = 50;  // at the injury threshold: yellow
  r.condition = 77;
  r.injury = 1;
  r.best_1500 = 59940;  // no record yet
  r.best_1500_date[0] = 1;
  r.best_1500_date[1] = 4;
  r.best_1500_date[2] = 5;
  r.yosenkoukou_section[2] = -1;  // not run in his third year
  r.yosenkoukou_section_place[2] = -1;
  r.yosenkoukou_run_time[2] = 360001;
  r.ekidenkoukou_section[1] = 3;
  r.ekidenkoukou_section_place[1] = 4;
  r.ekidenkoukou_run_time[1] = 1385;
  r.limit_break = 2;
  r.uphill = 97;
  r.downhill = 19;
  set_field_text(r.memo, "よく走る");
  koukou_school_table[0].todoufuken = 5;
  todoufuken_table[5].tiku = 2;
  set_field_text(tiku_table[2].name, "東北");
  train_together_history[0] = 1;
  recruit_history[1] = 7;
  play({leave()});
  runner_screen();
  EXPECT_EQ(current_screen, 3);
  const frame_record& f = test_frames().front();
  EXPECT_TRUE(shown_at("高校走者2 (3年)", 300, 30, green)) << f.dump();
  EXPECT_TRUE(shown_at("北山", 550, 30, green));
  EXPECT_TRUE(shown_at("選手画面", 50, 0, grey));
  EXPECT_TRUE(shown_at("学校画面", 130, 0, green));
  EXPECT_TRUE(shown_at("1年4月上旬", 0, 30, grey));
  EXPECT_TRUE(shown_at("小暑", 128, 30, grey));
  EXPECT_TRUE(shown_at("中風", 180, 30, grey));
  EXPECT_TRUE(shown_at("高校", 0, 50, grey));
  EXPECT_TRUE(shown_at("大学", 40, 50, green));
  EXPECT_TRUE(f.find("スピード")->text.find("登りS 下りE") != std::string::npos);
  EXPECT_TRUE(shown_at("ID 2", 300, 60, grey));
  EXPECT_TRUE(shown_at("怪我あり", 550, 60, get_color(255, 0, 0)));
  EXPECT_TRUE(shown_at("疲労 50", 630, 60, get_color(255, 255, 0)));
  EXPECT_TRUE(shown_at("調子 77", 710, 60, grey));
  EXPECT_TRUE(shown_at("限界突破回数 2回", 820, 60, grey));
  EXPECT_TRUE(shown_at("best1500999分00秒(1年4月5日)", 300, 108, grey));
  EXPECT_TRUE(shown_at("一緒に練習", 300, 150, green));
  EXPECT_TRUE(shown_at("一緒に練習努力数 0(成長0回)", 400, 150, grey));
  EXPECT_TRUE(shown_at("メモ：", 300, 204, green));
  EXPECT_TRUE(shown_at("よく走る", 348, 204, grey));
  // Result tables: school year 3 on top, a race not run as section 0, place 0, 6000分01秒.
  EXPECT_TRUE(shown_at("年末駅伝予選", 300, 250, grey));
  EXPECT_TRUE(shown_at("3年", 300, 274, grey));
  EXPECT_TRUE(shown_at(" 0区", 332, 274, grey));
  EXPECT_TRUE(shown_at("  0位", 372, 274, grey));
  EXPECT_TRUE(shown_at("6000分01秒", 430, 274, grey));
  EXPECT_TRUE(shown_at(" 4区", 591, 298, grey));
  EXPECT_TRUE(shown_at(" 5位", 631, 298, grey));
  EXPECT_TRUE(shown_at("23分05秒", 673, 298, grey));
  EXPECT_TRUE(shown_at("東北地区大会", 300, 400, grey));
  EXPECT_TRUE(shown_at("全体5000", 559, 550, grey));
  // The middle column: third-years first, then second, then first, table order within.
  const char* column[] = {"高校走者2(3)", "高校走者1(2)", "高校走者4(2)", "高校走者0(1)", "高校走者3(1)"};
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(shown_at(column[k], 112, 128 + 24 * k, k == 0 ? grey : green)) << k;
  // The list, the histories and the mode line.
  EXPECT_TRUE(shown_at("北山", 0, 176, grey));
  EXPECT_TRUE(shown_at("南川", 0, 200, green));
  EXPECT_TRUE(shown_at("1/88", 5, 152, grey));
  EXPECT_TRUE(shown_at("高校走者1(2)", 830, 350, green));
  EXPECT_TRUE(shown_at("データなし", 830, 370, grey));
  EXPECT_TRUE(shown_at("データなし", 830, 490, grey));
  EXPECT_TRUE(shown_at("高校走者7(2) 南川", 830, 510, green));
  EXPECT_TRUE(shown_at("一緒に練習・熱烈勧誘マニュアルモード中", 600, 672, green));
  EXPECT_FALSE(f.has("能力編集"));
  EXPECT_TRUE(shown_at("↑↓キーで選択選手変更", 10, 688, grey));
}

TEST_F(RunnerScreen, UniversityFace) {
  runner_view = 1;
  settei_souryoku_hyouji = 1;
  option_slots[slot::new_rules] = 1;
  option_slots[slot::ability_edit_mode] = 1;
  univ_runner& r = univ_runner_table[3];
  r.serial_id = 321;
  r.aptitude_distance = 0.2;  // outside the table
  r.inkare5000_place[3] = -1;
  r.inkare10000_place[3] = 20004;
  r.inkare10000_time[3] = 1740.4;
  r.best_half = 3781;
  r.best_half_date[0] = 1;
  r.best_half_date[1] = 3;
  r.best_half_date[2] = 15;
  univ_runner_tokkun[3] = 0;
  univ_runner_table[7].univ = 0;  // a fourth-year of 白峰 in 青葉 for this test: table order within a year
  play({leave()});
  runner_screen();
  univ_runner_table[7].univ = 1;
  const frame_record& f = test_frames().front();
  EXPECT_TRUE(shown_at("大学走者3 (4年)", 300, 30, green)) << f.dump();
  EXPECT_TRUE(shown_at("青葉", 550, 30, green));
  EXPECT_TRUE(shown_at("ID 3 (通算ID 321)", 300, 60, grey));
  EXPECT_TRUE(f.has("適性距離err"));
  EXPECT_TRUE(shown_at("練習目標 ロード23km", 550, 84, green));
  EXPECT_TRUE(shown_at("全選手この練習にする", 760, 84, green));
  EXPECT_TRUE(shown_at("bestハーフ 63分01秒(1年3月15日)", 650, 156, grey));
  EXPECT_TRUE(shown_at("出身高校: 不明", 300, 224, grey));
  EXPECT_TRUE(shown_at("高校時代の成績を表示", 550, 224, dim));
  EXPECT_TRUE(shown_at("能力編集", 430, 0, green));
  EXPECT_TRUE(shown_at("対校戦5000", 300, 550, grey));
  EXPECT_TRUE(shown_at("4年", 300, 574, grey));
  EXPECT_TRUE(shown_at("0部 0位", 330, 574, grey));
  EXPECT_TRUE(shown_at("2部 5位", 589, 574, grey));
  EXPECT_TRUE(shown_at("29分00秒", 689, 574, grey));
  EXPECT_TRUE(shown_at("(練習目標を特訓にしている間は基本走力は上昇しません)", 10, 708, grey));
  // Column: fourth-years first (3, then 7), then 2, 1, 0; the list of universities.
  const char* column[] = {"大学走者3(4)", "大学走者7(4)", "大学走者2(3)", "大学走者1(2)", "大学走者0(1)"};
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(shown_at(column[k], 112, 128 + 24 * k, k == 0 ? grey : green)) << k;
  EXPECT_TRUE(shown_at("1/2", 160, 104, grey));
  EXPECT_TRUE(shown_at("前頁", 122, 104, grey));
  EXPECT_TRUE(shown_at("次頁", 192, 104, green));
  EXPECT_TRUE(shown_at("青葉", 0, 128, grey));
  EXPECT_TRUE(shown_at("白峰", 0, 152, green));
  EXPECT_TRUE(shown_at("1/2", 38, 104, grey));
}

TEST_F(RunnerScreen, HighSchoolArrowsStopAtTheEnds) {
  // 北山's column: 2, 1, 4, 0, 3.
  play({key_stroke(KEY_UP), key_stroke(KEY_DOWN), key_stroke(KEY_DOWN), leave()});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 4);
  test_reset();
  sel_koukou_runner = 3;  // the last of the column
  play({key_stroke(KEY_DOWN), leave()});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 3);

  // A runner outside the shown school: the arrows start from the list position (0 on entry).
  test_reset();
  sel_koukou_runner = 12;
  play({key_stroke(KEY_DOWN), leave()});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 1);
}

TEST_F(RunnerScreen, UniversityArrowsWrapAndTurnTheRunnerPage) {
  // University 5: forty runners in slots 100-139, year 1 + i % 4.
  const std::vector<univ_runner> saved(univ_runner_table + 100, univ_runner_table + 140);
  for (int i = 0; i < 40; ++i) {
    univ_runner& r = univ_runner_table[100 + i];
    r.univ = 5;
    r.grade = 1 + i % 4;
  }
  runner_view = 1;
  shown_univ = 5;
  sel_univ_runner = 103;  // position 0: the first fourth-year
  play({key_stroke(KEY_UP), leave()});
  runner_screen();
  EXPECT_EQ(sel_univ_runner, 136);  // position 39: the last first-year
  EXPECT_EQ(runner_screen_more, 1);
  test_reset();
  play({key_stroke(KEY_DOWN), leave()});
  runner_screen();
  EXPECT_EQ(sel_univ_runner, 103);
  EXPECT_EQ(runner_screen_more, 0);

  // Another university from the list keeps the runner page and selects its first runner.
  test_reset();
  runner_screen_more = 1;
  play({click(20, 128 + 24 * 1 + 5), leave()});
  runner_screen();
  EXPECT_EQ(shown_univ, 1);
  EXPECT_EQ(sel_univ_runner, 4);
  EXPECT_EQ(runner_screen_more, 1);
  std::copy(saved.begin(), saved.end(), univ_runner_table + 100);
}

TEST_F(RunnerScreen, TheLastListPageHoldsOneSchoolAndTheListWraps) {
  koukou_list_page = 87;
  const int shown_before = shown_koukou;
  play({click(5, 176 + 24 * 2 + 5), leave()});  // row 3 of the last page: no school
  runner_screen();
  EXPECT_TRUE(test_frames().front().has_at("88/88", 5, 152));
  EXPECT_TRUE(shown_at(field_text(koukou_school_table[1740].name), 0, 176, green));
  EXPECT_EQ(shown_koukou, shown_before);
  EXPECT_EQ(sel_koukou_runner, 2);

  test_reset();
  play({click(75, 110), leave()});  // 次頁 on the last page
  runner_screen();
  EXPECT_EQ(koukou_list_page, 0);
  test_reset();
  play({click(5, 110), leave()});  // 前頁 on the first
  runner_screen();
  EXPECT_EQ(koukou_list_page, 87);
  // 自分の高校 shows the player's school on its page.
  test_reset();
  play({click(5, 133), leave()});
  runner_screen();
  EXPECT_EQ(koukou_list_page, 0);
  EXPECT_EQ(shown_koukou, my_koukou);
  EXPECT_EQ(sel_koukou_runner, 0);
}

TEST_F(RunnerScreen, AdvanceGoesToTheNewsOrResumesTheWaitingTurn) {
  play({key_stroke(KEY_RETURN)});
  runner_screen();
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(game_mode, 10);
  test_reset();
  current_screen = 1;
  entry_screen_active = 1;
  play({click(900, 5)});
  runner_screen();
  EXPECT_EQ(game_mode, 55);
  EXPECT_EQ(current_screen, 1);
}

TEST_F(RunnerScreen, SearchSelectsTheFirstMatchingRunner) {
  set_field_text(koukou_school_table[3].name, "西浜川");
  koukou_list_page = 4;
  // "川" is in 南川 (school 1) and 西浜川 (school 3): school 1's runner 5 comes first.
  play({click(5, 665), {text("川")}, key_stroke(KEY_RETURN)});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 5);
  EXPECT_EQ(shown_koukou, 1);
  EXPECT_EQ(koukou_list_page, 0);
  // ENTER tapped within one pump confirms the entry and is the release the search waits for.
  koukou_list_page = 4;
  sel_koukou_runner = 0;
  play({click(5, 665), {text("川")}, {key_tap(KEY_RETURN)}});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 5);
  EXPECT_EQ(koukou_list_page, 0);
  EXPECT_EQ(current_screen, 1);
  EXPECT_TRUE(test_any_frame_has("検索する高校名を全角6文字以内で入力してください(ENTERで確定、ESCでキャンセル)"));

  // A miss and a cancel change nothing; an empty text finds runner 0.
  test_reset();
  play({click(5, 665), {text("該当なし")}, key_stroke(KEY_RETURN), click(5, 665), {text("浜")},
        key_stroke(KEY_ESCAPE), leave()});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 5);
  EXPECT_EQ(current_screen, 3);
  test_reset();
  play({click(5, 665), key_stroke(KEY_RETURN)});
  runner_screen();
  EXPECT_EQ(sel_koukou_runner, 0);
  EXPECT_EQ(shown_koukou, 0);
}

TEST_F(RunnerScreen, AutomaticModeNamesTargetsWithoutUsingTheTurn) {
  option_slots[slot::auto_mode] = 1;
  sel_koukou_runner = 1;
  play({click(310, 155), key_stroke(KEY_SPACE),                  // 一緒に練習 names him
        click(5, 200), click(120, 128 + 24 * 2), click(310, 155),  // 南川's second-year 7
        key_stroke(KEY_SPACE), leave()});
  runner_screen();
  EXPECT_TRUE(test_any_frame_has("一緒に練習する選手を 高校走者1(2) に変更しました"));
  EXPECT_TRUE(test_any_frame_has("熱烈勧誘する選手を 高校走者7(2) に変更しました"));
  EXPECT_EQ(option_slots[slot::train_together_target], 1);
  EXPECT_EQ(option_slots[slot::recruit_target], 7);
  EXPECT_EQ(train_together_done, 0);
  EXPECT_EQ(recruit_done, 0);
  EXPECT_TRUE(shown_at("高校走者1(2) と一緒に練習中", 610, 702, green));
  EXPECT_TRUE(shown_at("高校走者7(2)南川 を熱烈勧誘中", 610, 732, green));

  // Back to the manual mode in the same turn: one attempt is still there.
  test_reset();
  play({click(700, 675), key_stroke(KEY_SPACE), leave()});
  runner_screen();
  EXPECT_EQ(option_slots[slot::auto_mode], 0);
  EXPECT_TRUE(test_any_frame_has("一緒に練習・熱烈勧誘をマニュアルモードに切り替えました"));
  EXPECT_TRUE(shown_at("熱烈勧誘", 300, 150, green));
}

// A success with effort 40: the round's box waits for a key, then every one of the forty chances
// shows "u/40" for a full second, and a key pressed after the round began does not cut them
// short: it answers the closing box. At least 400 + 40 x 1000 + 400 ms pass.
TEST_F(RunnerScreen, SuccessSeriesShowsEveryChanceForASecond) {
  sel_koukou_runner = 1;
  koukou_runner_table[1].train_together_effort = 40;
  uint32_t seed = 1;
  for (;; ++seed) {  // a turn whose practice pays off
    seed_rand(seed);
    if (get_rand(99) < 5) break;
  }
  seed_rand(seed);
  play({click(310, 155), key_stroke(KEY_SPACE), key_stroke(KEY_SPACE), leave()});
  const int clock = test_clock();
  runner_screen();
  EXPECT_EQ(current_screen, 3) << "left by ニュース";
  EXPECT_TRUE(test_any_frame_has("実を結ばせるため 40回特訓します！"));
  EXPECT_FALSE(test_any_frame_has("実を結ばせるため 80回特訓します！")) << "the seed's first round grows him";
  std::vector<std::string> shown;
  for (const frame_record& f : test_frames())
    for (const drawn_text& t : f.texts)
      if (t.x == 300 && t.y == 180) shown.push_back(t.text);
  int grew = 0;
  for (int u = 1; u <= 40; ++u) {
    const std::string plain = std::to_string(u) + "/40";
    const bool seen_plain = std::count(shown.begin(), shown.end(), plain) == 1;
    const bool seen_grew = std::count(shown.begin(), shown.end(), plain + " 練習の効果があったようです！") == 1;
    EXPECT_TRUE(seen_plain != seen_grew) << plain;
    grew += seen_grew;
  }
  EXPECT_GE(grew, 1);
  EXPECT_EQ(koukou_runner_table[1].train_together_growth, grew);
  EXPECT_TRUE(test_any_frame_has(std::to_string(grew) + "回成長しました！！"));
  EXPECT_GE(test_clock() - clock, 400 + 40 * 1000 + 400);
  EXPECT_EQ(koukou_runner_table[1].train_together_effort, 0);
  EXPECT_EQ(train_together_done, 1);
}

TEST_F(RunnerScreen, TrainingTargetHeldStepsAndTheSquadCopy) {
  runner_view = 1;
  univ_runner_table[3].training_target = 1500;
  univ_runner_tokkun[3] = 0;
  // The right button held over the target for two passes: 特訓 10, then 9.
  play({{move(600, 90), button_down(mouse_right), idle(1), button_up(mouse_right)}, leave()});
  runner_screen();
  EXPECT_EQ(univ_runner_tokkun[3], 9);
  EXPECT_EQ(univ_runner_table[3].training_target, 1500);
  test_reset();
  univ_runner_tokkun[3] = 0;
  univ_runner_table[3].training_target = 1565;
  univ_runner_tokkun[1] = 4;
  play({click(800, 90), key_stroke(KEY_SPACE), leave()});
  runner_screen();
  EXPECT_TRUE(test_any_frame_has("所属選手全て同じ練習にしました(Hit Any Key)"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(univ_runner_table[i].training_target, 1565) << i;
    EXPECT_EQ(univ_runner_tokkun[i], 0) << i;
  }
  EXPECT_EQ(univ_runner_table[4].training_target, 1600);  // another university's
}

TEST_F(RunnerScreen, RenameKeepsTwelveBytesAndAFailedEntryChangesNothing) {
  play({click(310, 35), erase(5), {text("長い長い名前です")}, key_stroke(KEY_RETURN), leave()});
  runner_screen();
  EXPECT_EQ(field_text(koukou_runner_table[2].name), "長い長い名前");
  EXPECT_TRUE(test_any_frame_has("高校走者2の名前変更"));
  EXPECT_TRUE(test_any_frame_has("少々お待ちください…"));
  // ESC keeps the memo.
  test_reset();
  set_field_text(koukou_runner_table[2].memo, "元のメモ");
  play({click(310, 208), {text("書き換え")}, key_stroke(KEY_ESCAPE), leave()});
  runner_screen();
  EXPECT_EQ(field_text(koukou_runner_table[2].memo), "元のメモ");
  EXPECT_TRUE(test_any_frame_has("全角40文字以内で入力してください（ESCでキャンセル、ENTERで確定）"));
  EXPECT_EQ(current_screen, 3);
}

// From the news screen to the runner screen, through a high-school and a university runner and
// the manager's actions, the career page and back.
TEST_F(RunnerScreen, ScriptedPlayThroughBothFaces) {
  current_screen = 3;
  sel_koukou_runner = 2;
  sel_univ_runner = 1;  // 南川 in his high-school record
  univ_runner_koukou_career[1].koukou = 1;
  set_field_text(univ_runner_koukou_career[1].name, "昔の名");
  univ_runner_koukou_career[1].ekidenkoukou_section[0] = -1;
  univ_runner_koukou_career[1].ekidenkoukou_section_place[0] = -1;
  univ_runner_koukou_career[1].ekidenkoukou_run_time[0] = 360001;
  koukou_runner_table[1].train_together_effort = 40;  // one round: one key for its box
  uint32_t seed = 1;
  for (;; ++seed) {  // a turn whose practice pays off
    seed_rand(seed);
    if (get_rand(99) < 5) break;
  }
  seed_rand(seed);
  play({click(60, 5),                                                      // news -> 選手画面
        click(120, 152), click(310, 35), erase(5), {text("走太")}, key_stroke(KEY_RETURN),  // runner 1
        click(310, 208), {text("朝練に強い")}, key_stroke(KEY_RETURN),          // his memo
        click(310, 155), key_stroke(KEY_SPACE), key_stroke(KEY_SPACE),         // 一緒に練習
        click(5, 200), click(120, 176), click(310, 155), key_stroke(KEY_SPACE),  // 南川, runner 7: 熱烈勧誘
        click(45, 55), click(120, 176), click(560, 228), click(20, 35),       // 大学, runner 1, 高校時代, 戻る
        click(820, 5), {idle(2)}});
  game_main_root();
  EXPECT_EQ(field_text(koukou_runner_table[1].name), "走太");
  EXPECT_EQ(field_text(koukou_runner_table[1].memo), "朝練に強い");
  EXPECT_GE(koukou_runner_table[1].train_together_growth, 1);
  EXPECT_EQ(train_together_history[0], 1);
  EXPECT_EQ(recruit_history[0], 7);
  EXPECT_EQ(recruit_done, 1);
  EXPECT_TRUE(test_any_frame_has("走太 (2年)"));
  const int career = frame_with("昔の名");
  ASSERT_GE(career, 0);
  const frame_record& page = test_frames()[static_cast<size_t>(career)];
  EXPECT_TRUE(page.has_at("戻る", 10, 30));
  EXPECT_TRUE(page.has_at("南川", 550, 30));
  EXPECT_TRUE(page.has_at("1年", 559, 322));
  EXPECT_TRUE(page.has_at(" 0区", 591, 322));
  EXPECT_TRUE(page.has_at(" 0位", 631, 322));
  EXPECT_TRUE(page.has_at("6000分01秒", 673, 322));
  EXPECT_FALSE(page.has("進む(ENTER)"));
  EXPECT_GT(frame_with("大学走者1 (2年)"), 0);
  EXPECT_EQ(runner_view, 1);
  EXPECT_EQ(current_screen, 3);  // back on the news screen
}

TEST_F(RunnerScreen, BothFacesAsPictures) {
  test_capture_pixels(true);
  set_field_text(koukou_runner_table[2].memo, "スパートが得意");
  runner_screen_draw();
  EXPECT_TRUE(test_save_png("/tmp/runner_screen_koukou.png"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/runner_screen_koukou.png"));
  runner_view = 1;
  univ_runner_koukou_career[3].koukou = 2;
  runner_screen_draw();
  EXPECT_TRUE(test_save_png("/tmp/runner_screen_univ.png"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/runner_screen_univ.png"));
  univ_runner_koukou_career_draw();
  EXPECT_TRUE(test_save_png("/tmp/runner_screen_career.png"));
  test_capture_pixels(false);
  // The graduates browser draws the same frame for the same record.
  r_page_koukou[0] = univ_runner_koukou_career[3];
  r_sel_row = 0;
  univ_runner_koukou_career_draw();
  const frame_record a = test_last_frame();
  graduate_koukou_career_draw();
  EXPECT_EQ(a.dump(), test_last_frame().dump());
  univ_runner_koukou_career[3].koukou = -1;
}

}  // namespace

// The school screen as the player uses it: the high-school view, the university results and
// facilities pages, the standings they show, and the manager's decisions on a school.
#include "core/binfile.h"
#include "screens/school_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "race/race_state.h"
#include "screens/screen_state.h"
#include "shell/color_picker.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/season_world.h"
#include "world/koukou_list.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

class SchoolScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    current_screen = 2;
    school_view = 0;
    shown_koukou = 0;
    shown_univ = 0;
    koukou_list_page2 = 0;
    univ_list_page = 0;
    school_screen_sel = 0;
    school_screen_page = 0;
    sel_koukou_runner = 0;
    sel_univ_runner = 0;
    kukansuu = 0;
    for (shisetsu_record& f : shisetsu_table) std::fill(std::begin(f.owned), std::end(f.owned), 0);
    // Every runner outside the world sits at the last university with no time worth ranking.
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      r.best_5000 = r.recent_5000 = r.best_10000 = r.recent_10000 = r.best_half = r.recent_half = 59940;
    }
    for (int u = world_univs; u < univ_count; ++u) {
      univ_table[u].meisei = 0;
      set_field_text(univ_table[u].name, "大学" + std::to_string(u));
    }
  }
  static void play(std::initializer_list<std::vector<script_step>> parts) {
    for (const auto& p : parts) test_push(p);
  }
  static std::vector<script_step> leave() { return click(820, 5); }  // ニュース
  static bool shown_at(std::string_view text, int x, int y, color_t color) {
    for (const auto& f : test_frames())
      for (const auto& t : f.texts)
        if (t.text == text && t.x == x && t.y == y && t.color == color) return true;
    return false;
  }
  static bool last_frame_has(std::string_view text) { return test_frames().back().has(text); }
  static std::string dump() { return test_frames().empty() ? "" : test_frames().back().dump(); }
};

TEST_F(SchoolScreen, StandingsTiesKeepTheLowerIndexFirst) {
  univ_table[0].meisei = 50;
  univ_table[1].meisei = 80;
  univ_table[2].meisei = 50;
  // 5000 m bests: 青葉 runners 0-3, 白峰 4-7, 紅葉 8-11. 青葉 and 白峰 sum to the same.
  const int best[world_univ_runners] = {800, 810, 820, 830, 830, 820, 810, 800, 700, 700, 700, 700};
  for (int i = 0; i < world_univ_runners; ++i) univ_runner_table[i].best_5000 = best[i];
  const univ_standings s = univ_standings_compute();
  EXPECT_EQ(s.fame_place[1], 1);
  EXPECT_EQ(s.fame_place[0], 2);
  EXPECT_EQ(s.fame_place[2], 3);
  // Four runners each: the sum of four over ten, in whole seconds.
  EXPECT_EQ(s.average[0][0], 3260 / 10);
  EXPECT_EQ(s.average[0][2], 2800 / 10);
  // The universities without runners sum to 0 and come first; then the lowest sum, and of two
  // equal sums the lower index.
  EXPECT_EQ(s.place[0][2], 37);
  EXPECT_EQ(s.place[0][0], 38);
  EXPECT_EQ(s.place[0][1], 39);
  // Only the ten fastest of a university count.
  EXPECT_EQ(s.average[0][univ_count - 1], 59940);
}

TEST_F(SchoolScreen, HighSchoolView) {
  koukou_team& k = koukou_school_table[1];
  k.meisei = 300;
  k.meisei_place_zenkoku = 4;
  k.meisei_place_todoufuken = 0;
  k.meishou = 10;
  k.ikuseiryoku = 20;
  k.target_place = 2;
  k.race_counts[2][0] = 0;
  k.race_counts[2][2] = 997;
  k.race_counts[0][1] = 3;
  k.race_history[0].place[0] = -1;  // did not run
  k.race_history[0].place[1] = 6;
  k.track_records[1] = {245.5, 3, 7, 15, "", {}, 2};
  set_field_text(k.track_records[1].runner_name, "記録者");
  k.best7_avg[0] = 250;
  k.best7_rank_zenkoku[0] = 9;
  k.best7_rank_todoufuken[0] = 1;
  k.todoufuken = 5;
  todoufuken_table[5].tiku = 2;
  set_field_text(tiku_table[2].name, "東北");
  shown_koukou = 1;
  play({leave()});
  school_screen();
  EXPECT_EQ(current_screen, 3);
  EXPECT_TRUE(shown_at("南川", 300, 30, green)) << dump();
  EXPECT_TRUE(shown_at("この学校の監督になる", 480, 30, green));
  EXPECT_TRUE(shown_at("学校画面", 130, 0, grey));
  EXPECT_TRUE(shown_at("選手画面", 50, 0, green));
  EXPECT_TRUE(shown_at("年表表示", 943, 30, green));
  EXPECT_TRUE(shown_at("名声 300(全国5位 都道府県内1位)", 380, 60, grey));
  EXPECT_TRUE(shown_at("目標順位 3位", 300, 84, grey));
  EXPECT_TRUE(shown_at("育成力 30", 420, 84, grey));
  EXPECT_TRUE(shown_at("名将=+10", 510, 84, green));
  EXPECT_TRUE(shown_at("東北大会", 300, 112, green));
  EXPECT_TRUE(shown_at("最高順位998位", 150, 152, grey));
  EXPECT_TRUE(shown_at("優勝回数 0回", 150, 132, grey));
  EXPECT_TRUE(shown_at("出場回数 3回", 450, 172, grey));
  EXPECT_TRUE(shown_at(" 0位", 514, 200, grey));
  EXPECT_TRUE(shown_at(" 7位", 514, 224, grey));
  EXPECT_TRUE(shown_at(" 4分05秒", 400, 350, grey));
  EXPECT_TRUE(shown_at("記録者(2)", 500, 350, grey));
  EXPECT_TRUE(shown_at("3年7月15日記録", 660, 350, grey));
  EXPECT_TRUE(shown_at(" 4分10秒", 370, 380, grey));
  EXPECT_TRUE(shown_at("(全国10位 都道府県内2位)", 450, 380, grey));
  EXPECT_TRUE(shown_at("高校走者9(1)", 890, 128 + 24 * 4, green));  // years 3, 2, 1
  EXPECT_FALSE(last_frame_has("一緒に練習・熱烈勧誘マニュアルモード中"));
}

TEST_F(SchoolScreen, OwnHighSchoolInAutoMode) {
  option_slots[slot::easy_start] = 1;
  option_slots[slot::auto_mode] = 1;
  option_slots[slot::train_together_target] = 2;
  option_slots[slot::recruit_target] = 7;
  play({leave()});
  school_screen();
  EXPECT_TRUE(shown_at("北山(あなたが監督する高校)", 300, 30, green)) << dump();
  EXPECT_FALSE(last_frame_has("この学校の監督になる"));
  EXPECT_TRUE(shown_at("一緒に練習・熱烈勧誘オートモード中", 600, 550, green));
  EXPECT_TRUE(shown_at("高校走者2(3) と一緒に練習中", 610, 580, green));
  EXPECT_TRUE(shown_at("高校走者7(2)南川 を熱烈勧誘中", 610, 610, green));
}

TEST_F(SchoolScreen, UniversityResultsAndFacilities) {
  school_view = 1;
  option_slots[slot::easy_start] = 0;
  univ_team& t = univ_table[0];
  t.meisei = 70;
  univ_table[1].meisei = 70;  // a tie: 青葉 keeps the better place
  t.ikuseiryoku = 30;
  t.meishou = -5;
  t.seed_ekiden11 = 1;
  t.salary = 800;
  t.funds = 12345;
  t.race_counts[1][0] = 2;
  t.race_history[4].place[0] = 3;
  option_slots[slot::inkare_best + 0] = 20003;
  option_slots[slot::inkare_division + 0] = 2;
  option_slots[slot::inkare_seasons + 300 + 0] = 4;
  option_slots[slot::lifetime_earnings] = 1500;
  shisetsu_table[2].owned[0] = 1;
  shisetsu_table[2].training_effect = 7;
  set_field_text(shisetsu_table[2].name, "第二寮");
  shisetsu_table[2].acquired_year[0] = 1;
  shisetsu_table[2].valid_years = 10;
  cur_year = 4;
  shisetsu_table[9].owned[0] = 1;
  set_field_text(shisetsu_table[9].name, "坂道");
  shisetsu_table[9].acquired_year[0] = 3;
  shisetsu_table[9].valid_years = 2;
  play({click(200, 75), click(200, 75), click(35, 128 + 24), leave()});
  school_screen();
  EXPECT_TRUE(shown_at("青葉(いばらの道からのあなたが監督する大学)", 300, 30, green)) << dump();
  EXPECT_TRUE(shown_at("名声 70(1位)", 380, 60, grey));
  EXPECT_TRUE(shown_at("育成力 32", 420, 84, grey));
  EXPECT_TRUE(shown_at("11月駅伝シード", 600, 84, grey));
  EXPECT_TRUE(shown_at("優勝回数 2回", 150, 132, grey));
  EXPECT_TRUE(shown_at(" 4位", 364, 200, grey));
  EXPECT_TRUE(shown_at("過去最高 2部 3位", 4, 650, grey));
  EXPECT_TRUE(shown_at("現在 対校戦 2部所属", 230, 630, grey));
  EXPECT_TRUE(shown_at("3部通算所属年数 4年", 530, 650, grey));
  EXPECT_TRUE(shown_at("ハーフ直近上位10名平均", 535, 590, grey));
  EXPECT_TRUE(shown_at("大学走者3(4)", 890, 128, green));
  // The facilities page.
  EXPECT_TRUE(shown_at("資金残高 12345", 380, 60, grey));
  EXPECT_TRUE(shown_at("あなたの年収 800", 760, 60, grey));
  EXPECT_TRUE(shown_at("あなたの生涯年収 +1500", 760, 80, grey));
  EXPECT_TRUE(shown_at("第二寮(使用可能年数あと7年)", 150, 112, grey));
  EXPECT_TRUE(shown_at("スポーツ特待制度なし", 150, 142, grey));
  EXPECT_TRUE(shown_at("坂道(あと1年)", 150, 232, grey));
  // Back on the results page, then 白峰: the tie on fame puts it second.
  EXPECT_TRUE(shown_at("名声 70(2位)", 380, 60, grey));
  EXPECT_TRUE(shown_at("白峰", 300, 30, green));
}

TEST_F(SchoolScreen, FacilitiesOfAnotherUniversity) {
  school_view = 1;
  school_screen_page = 1;
  shown_univ = 2;
  univ_table[2].salary = 600;
  play({leave()});
  school_screen();
  EXPECT_TRUE(shown_at("監督の年収 600", 760, 60, grey)) << dump();
  EXPECT_TRUE(shown_at("寮なし", 150, 112, grey));
  EXPECT_FALSE(last_frame_has("理事会おねだり総額 0"));
}

TEST_F(SchoolScreen, EntryCompletenessByDate) {
  // 青葉 has runners 0-3 (years 1-4).
  struct row {
    int month, day, active, kantoku_univ, qualified10, yosen11_runners;
    bool complete;
    std::string line;
  };
  const row rows[] = {
      {6, 15, 1, 0, 0, 3, false, "現在3名の選手が選択されています"},
      {6, 15, 0, 0, 0, 3, true, ""},   // no entry screen open
      {6, 15, 1, 1, 0, 3, true, ""},   // no university managed
      {6, 25, 1, 0, 0, 3, true, ""},   // no entry on this date
      {10, 5, 1, 0, 1, 0, false, "2区の選手が現在0名選択されています"},
      {10, 5, 1, 0, 0, 0, true, ""},   // not in the October relay
  };
  kukansuu = 2;
  for (const row& r : rows) {
    cur_month = r.month;
    cur_day = r.day;
    entry_screen_active = r.active;
    option_slots[slot::kantoku_univ] = r.kantoku_univ;
    univ_table[0].qualified_ekiden10 = r.qualified10;
    for (int i = 0; i < 4; ++i) {
      univ_runner& u = univ_runner_table[i];
      std::fill(std::begin(u.yosen11_section), std::end(u.yosen11_section), -1);
      std::fill(std::begin(u.ekiden10_section), std::end(u.ekiden10_section), -1);
      if (i < r.yosen11_runners) u.yosen11_section[u.grade - 1] = 0;
    }
    univ_runner_table[0].ekiden10_section[0] = 0;  // section 1 only
    const entry_check c = univ_entry_check();
    EXPECT_EQ(c.complete, r.complete) << r.month << "/" << r.day;
    const bool has = std::any_of(c.lines.begin(), c.lines.end(), [&](const page_text& t) { return t.text == r.line; });
    if (!r.complete) {
      EXPECT_TRUE(has) << r.line;
    }
  }
}

// The autumn and New Year entries that hold a change of manager back. 青葉 gets twelve more
// runners (slots 12-23); its runners in the order used below start with a second-year, so each
// entry is read from the element of his own year. Two sections.
TEST_F(SchoolScreen, EntryCompletenessOfTheAutumnAndNewYearEntries) {
  std::vector<int> own = {1, 2, 3, 0};
  for (int i = 12; i < 24; ++i) {
    univ_runner_table[i].univ = 0;
    univ_runner_table[i].grade = 1 + i % 4;
    own.push_back(i);
  }
  struct row {
    int month, day, seed01, qualified11, qualified01;
    int yosen01_runners;                 // the first n of `own` entered for the qualifier
    std::vector<int> ekiden11, ekiden01;  // own[k] runs section [k]
    bool complete;
    std::string line300;  // the count at (200, 300) when refused
  };
  const std::string twelve = "出場選手は12名にしてください(タイム上位10名で計算されますが)";
  const row rows[] = {
      {10, 15, 0, 1, 1, 11, {}, {}, false, "現在11名の選手が選択されています"},
      {10, 15, 0, 1, 1, 12, {}, {}, true, ""},
      {10, 15, 0, 1, 1, 13, {}, {}, false, "現在13名の選手が選択されています"},
      {10, 15, 1, 1, 1, 11, {}, {}, true, ""},  // seeded: no qualifier
      {10, 25, 0, 1, 1, 11, {}, {}, true, ""},  // no entry on this date
      {11, 5, 0, 1, 1, 0, {0, 1}, {}, true, ""},
      {11, 5, 0, 1, 1, 0, {0}, {0, 1}, false, "2区の選手が現在0名選択されています"},
      {11, 5, 0, 0, 1, 0, {0}, {}, true, ""},  // not in the November relay
      {1, 5, 0, 1, 1, 0, {}, {0, 1}, true, ""},
      {1, 5, 0, 1, 1, 0, {0, 1}, {0, 0}, false, "1区の選手が現在2名選択されています"},
      {1, 5, 0, 1, 0, 0, {0, 1}, {0, 0}, true, ""},  // not in the New Year relay
  };
  kukansuu = 2;
  entry_screen_active = 1;
  option_slots[slot::kantoku_univ] = 0;
  for (const row& r : rows) {
    const std::string at = std::to_string(r.month) + "/" + std::to_string(r.day) + " " + r.line300;
    cur_month = r.month;
    cur_day = r.day;
    univ_table[0].seed_ekiden01 = r.seed01;
    univ_table[0].qualified_ekiden11 = r.qualified11;
    univ_table[0].qualified_ekiden01 = r.qualified01;
    for (size_t k = 0; k < own.size(); ++k) {
      univ_runner& u = univ_runner_table[own[k]];
      for (auto field : {&univ_runner::yosen01_section, &univ_runner::ekiden11_section, &univ_runner::ekiden01_section})
        std::fill(std::begin(u.*field), std::end(u.*field), -1);
      const int y = u.grade - 1;
      if (static_cast<int>(k) < r.yosen01_runners) u.yosen01_section[y] = 0;
      if (k < r.ekiden11.size()) u.ekiden11_section[y] = r.ekiden11[k];
      if (k < r.ekiden01.size()) u.ekiden01_section[y] = r.ekiden01[k];
    }
    const entry_check c = univ_entry_check();
    EXPECT_EQ(c.complete, r.complete) << at;
    if (r.complete) continue;
    auto has = [&](int x, int y, const std::string& text) {
      return std::any_of(c.lines.begin(), c.lines.end(),
                         [&](const page_text& t) { return t.x == x && t.y == y && t.text == text; });
    };
    EXPECT_TRUE(has(200, 300, r.line300)) << at;
    const bool qualifier = r.month == 10;
    EXPECT_EQ(has(200, 200, twelve), qualifier) << at;
    EXPECT_EQ(c.wait_ms, qualifier ? 300 : 200) << at;
  }
}

TEST_F(SchoolScreen, ChangeOfManagerRefusedThenDone) {
  school_view = 1;
  shown_univ = 1;
  entry_screen_active = 1;
  cur_month = 6;
  cur_day = 15;
  for (univ_runner& r : univ_runner_table) std::fill(std::begin(r.yosen11_section), std::end(r.yosen11_section), -1);
  play({click(500, 35), click(10, 10), leave()});
  school_screen();
  EXPECT_TRUE(std::any_of(test_frames().begin(), test_frames().end(), [](const frame_record& f) {
    return f.has("他の学校の監督をする前に今の学校のエントリーを完了させてください") &&
           f.has_at("現在0名の選手が選択されています", 200, 300);
  }));
  EXPECT_EQ(my_univ, 0);
  EXPECT_FALSE(file_exists("data/kantokukeireki.dat"));

  // On a date without an entry check the change goes through, and the new balance is typed.
  cur_day = 25;
  play({click(500, 35), click(410, 305), click(410, 305), number(5000), {key_stroke(KEY_RETURN)}, leave()});
  school_screen();
  EXPECT_EQ(my_univ, 1);
  EXPECT_EQ(univ_table[1].funds, 5000);
  EXPECT_EQ(file_size("data/kantokukeireki.dat"), 226u);
  std::ifstream in("data/kantokukeireki.dat", std::ios::binary);
  char rec[113];
  in.read(rec, sizeof rec);
  EXPECT_EQ(cp932_to_utf8(rec + 12), "青葉大学の監督を辞任し、白峰大学の監督に就任しました");
}

TEST_F(SchoolScreen, HighSchoolChangeOfManagerAnsweredNo) {
  shown_koukou = 2;
  play({click(500, 35), click(410, 505), leave()});
  school_screen();
  EXPECT_TRUE(shown_at("北山高校の監督を辞めて東野高校の監督になりますか？", 210, 100, grey)) << dump();
  EXPECT_EQ(my_koukou, 0);
  EXPECT_FALSE(file_exists("data/kantokukeireki.dat"));
}

TEST_F(SchoolScreen, UniformColourRewritesTheFile) {
  school_view = 1;
  school_screen_page = 1;
  settings_set_defaults(settei_file::unicolor);
  colorpick_r = 10;
  colorpick_g = 20;
  colorpick_b = 30;
  // 変更せずに戻る first: nothing is written; then 決定 on the lower colour.
  play({click(310, 690), click(10, 605), click(510, 690), click(760, 655), leave()});
  school_screen();
  EXPECT_EQ(unicolor_univ_lower_r[0], 10);
  EXPECT_EQ(unicolor_univ_lower_b[0], 30);
  ASSERT_EQ(file_size("settei/unicolor.dat"), 960u);
  std::ifstream in("settei/unicolor.dat", std::ios::binary);
  std::vector<int32_t> v(240);
  in.read(reinterpret_cast<char*>(v.data()), 960);
  for (int u = 0; u < univ_count; ++u) {
    EXPECT_EQ(v[u], unicolor_univ_upper_r[u]);
    EXPECT_EQ(v[120 + u], unicolor_univ_lower_r[u]);
    EXPECT_EQ(v[200 + u], unicolor_univ_lower_b[u]);
  }
}

TEST_F(SchoolScreen, UniformColourCancelledLeavesTheFile) {
  play({click(310, 710), click(10, 605), leave()});
  school_screen();
  EXPECT_FALSE(file_exists("settei/unicolor_koukou.dat"));
}

TEST_F(SchoolScreen, SearchShowsTheLowestMatchingSchool) {
  set_field_text(koukou_school_table[700].name, "試験学園");
  set_field_text(koukou_school_table[900].name, "第二試験");
  play({click(10, 665), {text("試験")}, key_stroke(KEY_RETURN), leave()});
  school_screen();
  EXPECT_EQ(shown_koukou, 700);
  EXPECT_EQ(koukou_list_page2, 35);
  EXPECT_TRUE(shown_at("試験学園", 300, 30, green)) << dump();
}

// A click on a school or university row only moves the list: the runner chosen for the runner
// screen stays, so 選手画面 opens him (and shows his school again). 自分の高校 picks the own
// school's first runner in table order (runner 0 of 北山).
TEST_F(SchoolScreen, ListClicksKeepTheChosenRunner) {
  sel_koukou_runner = 7;  // 南川's
  play({click(10, 176 + 24 * 2), leave()});
  school_screen();
  EXPECT_EQ(shown_koukou, 2);
  EXPECT_EQ(sel_koukou_runner, 7);

  test_reset();
  school_view = 1;
  sel_univ_runner = 5;  // 白峰's
  play({click(10, 128 + 24 * 2), click(60, 5)});  // a university row, then 選手画面
  school_screen();
  EXPECT_EQ(sel_univ_runner, 5);
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(shown_univ, 1) << "選手画面 shows the chosen runner's university";

  test_reset();
  school_view = 0;
  shown_koukou = 3;
  sel_koukou_runner = 7;
  play({click(10, 130), leave()});
  school_screen();
  EXPECT_EQ(shown_koukou, 0);
  EXPECT_EQ(sel_koukou_runner, 0);
}

// 自分の高校 pauses 200 ms after it redraws: the same script with a click where nothing answers
// takes 200 ms less.
TEST_F(SchoolScreen, OwnHighSchoolPauses) {
  play({click(10, 130), leave()});
  school_screen();
  const int with_pause = test_clock();
  test_reset();
  play({click(500, 660), leave()});
  school_screen();
  EXPECT_EQ(with_pause - test_clock(), 200);
}

TEST_F(SchoolScreen, RunnerRowOpensTheRunnerScreen) {
  school_view = 1;
  shown_univ = 1;
  play({click(900, 128 + 24)});
  school_screen();
  EXPECT_EQ(current_screen, 1);
  EXPECT_EQ(runner_view, 1);
  EXPECT_EQ(sel_univ_runner, 6);  // 白峰: years 4, 3, 2, 1 are slots 7, 6, 5, 4
}

TEST_F(SchoolScreen, ArrowsWrapRoundTheSchools) {
  play({key_stroke(KEY_UP), leave()});
  school_screen();
  EXPECT_EQ(shown_koukou, koukou_count - 1);
  EXPECT_EQ(koukou_list_page2, 87);
}

TEST_F(SchoolScreen, MeishouDialogueStoresOrCancels) {
  // The high school's correction is set, then the university's prompt is cancelled.
  koukou_school_table[0].meishou = 0;
  univ_table[0].meishou = 7;
  play({click(520, 90), number(25), click(45, 55), click(520, 90), key_stroke(KEY_ESCAPE), leave()});
  school_screen();
  EXPECT_EQ(koukou_school_table[0].meishou, 25);
  EXPECT_EQ(univ_table[0].meishou, 7);
  EXPECT_TRUE(test_any_frame_has("補正値を-50～800の間で入力願います。"));
  EXPECT_TRUE(shown_at("名将=+25", 510, 84, green));
}

TEST_F(SchoolScreen, RenameStoresTheNameEscKeepsIt) {
  using script::text;
  play({click(310, 40), {text("新名前")}, key_stroke(KEY_RETURN), click(45, 55), click(310, 40), {text("別名")},
        key_stroke(KEY_ESCAPE), leave()});
  school_screen();
  EXPECT_EQ(field_text(koukou_school_table[0].name), world_koukou_name(0) + "新名前");  // typed after the old name
  EXPECT_EQ(field_text(univ_table[0].name), world_univ_name(0));
  EXPECT_TRUE(test_any_frame_has("全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）"));
}

TEST_F(SchoolScreen, HighSchoolModeSwitchOnlyOnTheOwnSchool) {
  option_slots[slot::auto_mode] = 0;
  shown_koukou = 1;  // another school: the line is not there and the click does nothing
  play({click(700, 555), key_stroke(KEY_DOWN), leave()});
  school_screen();
  EXPECT_EQ(option_slots[slot::auto_mode], 0);
  test_reset();
  shown_koukou = 0;
  play({click(700, 555), key_stroke(KEY_SPACE), leave()});
  school_screen();
  EXPECT_EQ(option_slots[slot::auto_mode], 1);
  EXPECT_TRUE(test_any_frame_has("一緒に練習・熱烈勧誘をオートモードに切り替えました"));
  EXPECT_TRUE(shown_at("一緒に練習・熱烈勧誘オートモード中", 600, 550, green));
}

}  // namespace

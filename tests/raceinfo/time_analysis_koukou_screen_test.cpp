// The time analysis of a high-school relay over analysis files and race fields written by the
// test: the pages of 20 schools, the page kept or reset on entry, the field order after a key this
// screen has no column for, the 補正値計 header out of view, the guard, and the files refused.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/sort_buffers.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/time_analysis.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/shell_screen_fixture.h"

namespace {

constexpr int sections = 7;

class TimeAnalysisKoukou : public shell_screen_test {
 protected:
  int32_t order[koukou_count] = {};
  int32_t cur_section[koukou_race_team_max] = {};
  koukou_analysis_progress at{0, order, cur_section, koukou_race_team_max};

  void SetUp() override {
    shell_screen_test::SetUp();
    constant_tables_build();
    analysis_section = 0;
    analysis_sort_key = 1;
    analysis_scroll = 0;
    analysis_page = 0;
    graph_main_runner = graph_compare_runner = -1;
    kukansuu = last_kukansuu = sections;
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = last_kukan_len[s] = s < sections ? 50 : 0;
    my_koukou = -1;
  }

  // A field of `teams` schools: team t is school 200 + t, its runner of section j the runner
  // 100 + 15 t + j in field slot 15 t + j (slots 7-14 of each team run nothing). In every section
  // team t finishes (t+1)-th; its corrections sum to -t, so 補正値計 ranks the field backwards.
  // Written to `path`, with both the live and the previous-race field lists.
  void field(int teams, const std::string& path) {
    std::memset(eikyou_table, 0, sizeof eikyou_table);
    for (eikyou_record& e : eikyou_table) e.section = -1;
    std::fill(std::begin(koukou_race_runner_src), std::end(koukou_race_runner_src), -1);
    std::fill(std::begin(last_koukou_runner_src), std::end(last_koukou_runner_src), -1);
    for (int t = 0; t < teams; ++t) {
      set_field_text(koukou_school_table[200 + t].name, "高校" + std::to_string(t));
      for (int j = 0; j < 15; ++j) {
        const int slot = 15 * t + j, id = 100 + slot;
        koukou_race_runner_src[slot] = last_koukou_runner_src[slot] = id;
        if (j >= sections) continue;
        eikyou_record& e = eikyou_table[id];
        e.school = 200 + t;
        e.section = j;
        e.grade = 1 + t % 3;
        set_field_text(e.name, "走者" + std::to_string(id));
        e.run_time = 900 + t;
        e.raw_time = 900 + 2 * t;
        e.uphill = -t;
      }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_bytes(path, std::string(reinterpret_cast<const char*>(eikyou_table), sizeof eikyou_table));
    for (eikyou_record& e : eikyou_table) e.section = -1;  // the screen reads the file
    at.finished = teams;
  }
  static std::string row_name(int team, int j = 0) {
    return "走者" + std::to_string(100 + 15 * team + j) + "(" + std::to_string(1 + team % 3) + ")";
  }
};

// A prefectural qualifier of 45 schools: three pages; ↑ on the first turns to the last (places
// 41-45), ↓ there back to the first. The file carries the prefecture in its name.
TEST_F(TimeAnalysisKoukou, FortyFiveSchoolsMakeThreePagesThatWrap) {
  koukou_count_by_pref[12] = 45;
  field(45, "data/kako/yosenkoukou/eikyou12.dat");
  my_koukou = 244;
  test_script(script::key_stroke(KEY_UP), script::key_stroke(KEY_DOWN), script::key_stroke(KEY_DOWN),
              script::key_stroke(KEY_B), script::idle(1));
  time_analysis_koukou_view(0, 12, at);
  EXPECT_EQ(test_steps_left(), 1u);
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 4u);
  const frame_record& first = frames[0];
  EXPECT_TRUE(first.has_at("1/3頁", 500, 651)) << first.dump();
  EXPECT_TRUE(first.has_at(row_name(0), 2, 150));
  EXPECT_TRUE(first.has_at("高校0", 150, 150));
  EXPECT_TRUE(first.has_at(row_name(19), 2, 625));
  EXPECT_TRUE(first.has_at("所属高校", 150, 125));
  EXPECT_FALSE(first.has("長距粘り"));
  const frame_record& last = frames[1];
  EXPECT_TRUE(last.has_at("3/3頁", 500, 651)) << last.dump();
  EXPECT_TRUE(last.has_at(row_name(40), 2, 150));
  EXPECT_TRUE(last.has_at(row_name(44), 2, 250));
  EXPECT_FALSE(last.has(row_name(39)));
  EXPECT_TRUE(frames[2].has_at("1/3頁", 500, 651));
  EXPECT_TRUE(frames[3].has_at("2/3頁", 500, 651));
  EXPECT_EQ(analysis_page, 1);
  EXPECT_EQ(shown_team_count, 45);
  EXPECT_EQ(analysis_rows[0], 100 + 15 * 20);  // page 2 starts with the 21st school's runner
  EXPECT_EQ(analysis_rows[19], 100 + 15 * 39);
  EXPECT_EQ(koukou_runner_sort_idx[0], 100);  // the sort holds runner ids, not field slots
}

// The page on entry: kept while it exists in the field, otherwise the first; the last page of the
// spring relay's 150 schools holds places 141-150. The previous-race member reads its own list.
TEST_F(TimeAnalysisKoukou, TheEntryKeepsThePageOnlyWhenTheFieldHasIt) {
  const struct {
    int type, teams, page_before, page, rows;
    const char* path;
    const char* line;
    bool last;
  } cases[] = {{3, 150, 7, 7, 10, "data/kako/ekidenima/eikyou.dat", "8/8頁", false},
               {1, 58, 7, 0, 20, "data/kako/ekidenkoukou/eikyou.dat", "1/3頁", false},
               {1, 58, 2, 2, 18, "data/kako/ekidenkoukou/eikyou.dat", "3/3頁", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    test_reset();
    field(c.teams, c.path);
    if (c.last) std::fill(std::begin(koukou_race_runner_src), std::end(koukou_race_runner_src), -1);
    analysis_page = c.page_before;
    test_script(script::key_stroke(KEY_B), script::idle(1));
    if (c.last)
      last_time_analysis_koukou_view(c.type, 0, at);
    else
      time_analysis_koukou_view(c.type, 0, at);
    EXPECT_EQ(analysis_page, c.page);
    const frame_record& f = test_frames().at(0);
    EXPECT_TRUE(f.has_at(c.line, 500, 651)) << f.dump();
    EXPECT_TRUE(f.has_at(row_name(20 * c.page), 2, 150));
    EXPECT_EQ(analysis_rows[c.rows - 1], 100 + 15 * (20 * c.page + c.rows - 1));
    if (c.rows < 20) {
      EXPECT_EQ(analysis_rows[c.rows], -1);
    }
  }
}

// Key 19 left by a university screen: the field in its order, no header chosen. The 補正値計
// header stands at 2060 and takes a click only once scrolled into view; it then ranks the
// field backwards.
TEST_F(TimeAnalysisKoukou, TheLeftoverKeyKeepsTheFieldOrderAndTheTotalHeaderNeedsTheScroll) {
  field(58, "data/kako/ekidenkoukou/eikyou.dat");
  analysis_sort_key = 19;
  test_script(script::click(2070, 130));  // out of the window's columns: nothing
  for (int i = 0; i < 8; ++i) test_script(script::click(360, 75));
  test_script(script::click(470, 130), script::key_stroke(KEY_B), script::idle(1));
  time_analysis_koukou_view(1, 0, at);
  const frame_record& f = test_frames().at(0);
  EXPECT_TRUE(f.has_at(row_name(0), 2, 150)) << f.dump();
  EXPECT_TRUE(f.has_at(row_name(1), 2, 175));
  for (const drawn_text& t : f.texts)
    if (t.y == 125 && t.text != "氏名(学年)" && t.text != "計算test") {
      EXPECT_EQ(t.color, button_green()) << t.text;
    }
  EXPECT_EQ(analysis_scroll, -1600);
  EXPECT_EQ(analysis_sort_key, 18);
  const frame_record& g = test_last_frame();
  EXPECT_TRUE(g.has_at("計算test", 360, 125)) << g.dump();
  EXPECT_TRUE(g.has_at("補正値計", 460, 125));
  EXPECT_TRUE(g.has_at(row_name(57), 2, 150));
  EXPECT_TRUE(g.has_at("-57秒", 460, 150));
  EXPECT_TRUE(g.has_at("15分57秒", 360, 150));  // 素time 1014 s and -57 s
}

// The guard: the last school of the running order still in the shown section keeps the table
// shut (with the high-school help line); once it is past, the table shows. A left click on a run
// time opens the high-school speed graph of that runner.
TEST_F(TimeAnalysisKoukou, TheGuardWaitsForTheLastSchoolAndRowsOpenTheGraph) {
  tiku_field_size[3] = 24;
  field(24, "data/kako/tikutaikai/eikyou3.dat");
  at.finished = 5;
  for (int i = 0; i < 24; ++i) order[i] = i;
  cur_section[23] = 0;
  test_script(script::key_stroke(KEY_B), script::idle(1));
  time_analysis_koukou_view(2, 3, at);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("分析画面は全員が走り終わった区間でないと表示できません", 2, 150)) << f.dump();
  EXPECT_TRUE(f.has_at("←→で表示区間切り替えBキーで戻る", 0, 751));
  EXPECT_EQ(analysis_rows[0], -1);

  test_reset();
  cur_section[23] = 1;
  test_script(script::click(300, 180), script::click(10, 10), script::key_stroke(KEY_B), script::idle(1));
  time_analysis_koukou_view(2, 3, at);
  EXPECT_TRUE(test_frames().at(0).has_at(row_name(0), 2, 150));
  EXPECT_TRUE(test_any_frame_has("スピード推移グラフ"));
  EXPECT_EQ(graph_main_runner, 100 + 15);
}

// Only the type's own file, whole, opens the table: another type, an area out of range, a short
// file or a missing one give the missing-data page.
TEST_F(TimeAnalysisKoukou, OnlyTheTypesOwnWholeFileOpensTheTable) {
  EXPECT_EQ(analysis_koukou_path(0, 12), "data/kako/yosenkoukou/eikyou12.dat");
  EXPECT_EQ(analysis_koukou_path(2, 10), "data/kako/tikutaikai/eikyou10.dat");
  EXPECT_EQ(analysis_koukou_path(0, 47), "");
  EXPECT_EQ(analysis_koukou_path(2, -1), "");
  EXPECT_EQ(analysis_koukou_path(4, 0), "");
  EXPECT_EQ(analysis_koukou_teams(4, 0), 0);
  EXPECT_EQ(analysis_koukou_teams(3, 0), 150);
  field(58, "data/kako/ekidenkoukou/eikyou.dat");
  write_bytes("data/kako/ekidenima/eikyou.dat", std::string(100, '\0'));
  for (int type : {4, 3, 0}) {
    SCOPED_TRACE(type);
    test_reset();
    test_script(script::key_stroke(KEY_SPACE), script::idle(1));
    time_analysis_koukou_view(type, 0, at);
    EXPECT_TRUE(test_last_frame().has_at("データが見つかりません。Hit Any Key", 240, 372)) << test_last_frame().dump();
    EXPECT_EQ(eikyou_table[100].section, -1) << "the table kept what it held";
  }
}

}  // namespace

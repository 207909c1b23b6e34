// The passage order page over the small finished race of the live view's fixture: the choice of
// page from the race view's last frame, the point, the record lines and the keys.
#include <algorithm>
#include <string>

#include "core/cp932.h"
#include "race/live_race_fixture.h"
#include "race/race_view_state.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/shell_screen_fixture.h"

namespace {

using namespace live_fixture;

class PassageOrder : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    fill_race();
    passage_section = 0;
    // The view's order at the end of the race: everyone finished, in index order.
    for (int u = 0; u < univ_count; ++u) {
      univ_sort_idx[u] = u;
      univ_cur_section[u] = -1;
      univ_distance[u] = 0;
    }
    view_page = teams;
    race_view_3d = 1;
  }
  // Teams 0..19 running, the last of them (19) at d metres in section s; f teams finished.
  static void last_team_at(double d, int s, int finished = 0) {
    view_page = finished;
    for (int u = 0; u < teams; ++u) {
      univ_cur_section[u] = u < finished ? -1 : s;
      univ_distance[u] = u < finished ? 0 : d;
    }
    // 3D: the finished ahead; 2D: behind the running teams; outside the field last.
    for (int r = 0; r < teams; ++r)
      univ_sort_idx[r] = race_view_3d == 1 ? r : (r < teams - finished ? r + finished : r - (teams - finished));
  }
  static const passage_form form() {
    return {race_live_current_source(), &univ_team::qualified_ekiden01, &univ_runner::ekiden01_section,
            &univ_runner::ekiden01_section_place, &univ_runner::ekiden01_run_time, 2};
  }
};

TEST_F(PassageOrder, ChoiceOfPageAndPoint) {
  // Everyone finished: section ends everywhere.
  for (int s : {0, 9}) {
    passage_section = s;
    const passage_choice c = passage_choose(form());
    EXPECT_EQ(c.kind, passage_page_kind::section_end);
    EXPECT_EQ(c.field, 20);
    EXPECT_EQ(c.steps, section_len(s));
  }
  // The last team in 3区 at 12,000 m (sections 50 + 55 + ...): 1区 and 2区 end pages, 3区 the point
  // 1.5km in (15 steps), later sections the notice.
  last_team_at(12000, 2);
  const struct {
    int section;
    passage_page_kind kind;
  } cases[] = {{0, passage_page_kind::section_end}, {1, passage_page_kind::section_end},
               {2, passage_page_kind::point}, {3, passage_page_kind::notice}, {9, passage_page_kind::notice}};
  for (const auto& c : cases) {
    passage_section = c.section;
    EXPECT_EQ(passage_choose(form()).kind, c.kind) << c.section;
  }
  passage_section = 2;
  passage_choice c = passage_choose(form());
  EXPECT_EQ(c.km, 1);
  EXPECT_EQ(c.tenths, 5);
  EXPECT_EQ(c.steps, 15);

  // The 12,345 m example over sections of 100 and 80 steps: 2区 at 2.3 km, 23 steps.
  kukansuu = 2;
  kukan_len[0] = 100;
  kukan_len[1] = 80;
  last_team_at(12345, 1);
  passage_section = 1;
  c = passage_choose(form());
  EXPECT_EQ(c.kind, passage_page_kind::point);
  EXPECT_EQ(c.km, 2);
  EXPECT_EQ(c.tenths, 3);
  EXPECT_EQ(c.steps, 23);
  // Exactly at the start of 2区: the point 0.0km.
  last_team_at(10000, 1);
  c = passage_choose(form());
  EXPECT_EQ(c.kind, passage_page_kind::point);
  EXPECT_EQ(c.km * 10 + c.tenths, 0);
  EXPECT_EQ(c.steps, 0);

  // Before the clock passes 1 s nobody counts as finished: 1区 the point 0.0km, 2区 the notice.
  last_team_at(0, 0);
  passage_section = 0;
  EXPECT_EQ(passage_choose(form()).kind, passage_page_kind::point);
  passage_section = 1;
  EXPECT_EQ(passage_choose(form()).kind, passage_page_kind::notice);
}

TEST_F(PassageOrder, TheSameMomentGivesTheSamePageIn2DAnd3D) {
  passage_section = 4;
  std::string titles[2];
  for (int view : {0, 1}) {
    race_view_3d = view;
    last_team_at(23000, 4, 5);
    univ_distance[19] = 22950;  // 19 is the furthest back
    passage_ekiden01_draw();
    titles[view] = test_last_frame().find("区(")->text;
  }
  EXPECT_EQ(titles[0], titles[1]);
  EXPECT_EQ(titles[0], "5区(5.0km) 1.9km地点(最後尾通過の地点)　チーム通過順位・個人区間順位") << titles[0];
}

// The last team 1,234 m into 2区 (1区 is 50 steps): the point 1.2km, 12 steps. University u takes
// 18 + 0.05 u s a step, so its time at the point is 62 steps: u0 1116 s, u2 1122.2 s, u19
// 1174.9 s; its 2区 runner's 12 steps: 216, 217.2 and 227.4 s. The meet record at the point is
// 62 x 18.125 = 1123.75 s, the section record 12 x 17.875 = 214.5 s of 55 x 17.875 = 983.1 s.
TEST_F(PassageOrder, PointPageInsideASectionCountsTheStepsPassed) {
  last_team_at(6234, 1);
  passage_section = 1;
  passage_ekiden01_draw();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("2区(5.5km) 1.2km地点(最後尾通過の地点)　チーム通過順位・個人区間順位", 2, 2)) << f.dump();
  const struct {
    int y;
    const char* team;
    const char* team_time;
    const char* runner;
    const char* runner_time;
  } rows[] = {
      {150, "第00大学", " 0時間18分36秒", "選手01(2)", " 3分36秒"},
      {200, "第02大学", " 0時間18分42秒", "選手81(2)", " 3分37秒"},
      {625, "第19大学", " 0時間19分34秒", "選手61(2)", " 3分47秒"},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(f.has_at(r.team, 50, r.y)) << r.y;
    EXPECT_TRUE(f.has_at(r.team_time, 160, r.y)) << r.y;
    EXPECT_TRUE(f.has_at(r.runner, 550, r.y)) << r.y;
    EXPECT_TRUE(f.has_at(r.team, 700, r.y)) << r.y;
    EXPECT_TRUE(f.has_at(r.runner_time, 810, r.y)) << r.y;
  }
  EXPECT_TRUE(f.has_at(" 0時間18分43秒", 160, 100));
  EXPECT_TRUE(f.has_at("16分23秒", 810, 80));
  EXPECT_TRUE(f.has_at("03分34秒", 810, 100));
}

TEST_F(PassageOrder, RowsRecordLinesAndKeys) {
  // The point at the start of 2区: teams by their 1区 times, runners all 0 in slot order.
  last_team_at(5000, 1);
  passage_section = 1;
  cur_year = 2;  // the first 正月駅伝 of a game: no record lines
  passage_ekiden01_draw();
  const frame_record& p = test_last_frame();
  EXPECT_FALSE(p.has("大会記録"));
  EXPECT_TRUE(p.has_at(" 1位", 2, 150));
  EXPECT_TRUE(p.has_at("第00大学", 50, 150));
  EXPECT_TRUE(p.has_at(" 0時間15分00秒", 160, 150)) << p.dump();
  EXPECT_TRUE(p.has_at("第03大学", 50, 225));
  EXPECT_TRUE(p.has_at("第04大学", 50, 250));  // equal times keep index order
  EXPECT_TRUE(p.has_at("選手01(2)", 550, 150)) << p.dump();
  EXPECT_TRUE(p.has_at(" 0分00秒", 810, 150));
  EXPECT_TRUE(p.has_at("第01大学", 700, 175));

  // A later edition shows the record lines; a section record of 65 min 3 s.
  cur_year = 3;
  for (int k = 0; k < max_steps; ++k) hikaku_section_elapsed[1][k] = k == 0 ? 3903 : 0;
  last_team_at(0, 0, teams);
  view_page = teams;
  passage_ekiden01_draw();
  const frame_record& e = test_last_frame();
  EXPECT_TRUE(e.has_at("大会記録 記録大学(2年に記録)", 0, 60)) << e.dump();
  EXPECT_TRUE(e.has_at("65分03秒", 810, 80));
  EXPECT_TRUE(e.has_at("65分03秒", 810, 100));  // the whole section again at its end
  EXPECT_TRUE(e.has_at(" 2時間38分35秒", 160, 80));  // 525 steps of 18.125 s
  EXPECT_TRUE(e.has_at("選手41(2)", 550, 175)) << e.dump();  // stored 2nd of 2区: university 1
  EXPECT_TRUE(e.has_at("16分32秒", 810, 175));

  // ← from 1区 shows 10区, → goes back, R leaves; the previous race's page has no record lines.
  test_reset();
  passage_section = 0;
  test_script(script::key_stroke(KEY_LEFT), script::key_stroke(KEY_RIGHT), script::key_stroke(KEY_R), script::idle(1));
  passage_ekiden01_view();
  EXPECT_EQ(test_steps_left(), 1u);
  ASSERT_EQ(test_frames().size(), 3u);
  EXPECT_TRUE(test_frames()[1].has("10区(5.5km)終了時点"));
  std::copy(std::begin(univ_table), std::end(univ_table), last_univ_table);
  std::copy(std::begin(kukan_len), std::end(kukan_len), last_kukan_len);
  last_kukansuu = kukansuu;
  last_passage_ekiden01_draw();
  EXPECT_FALSE(test_last_frame().has("大会記録"));
}

}  // namespace

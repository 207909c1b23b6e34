// The high-school entry lists and passage orders over a finished relay (the live view's fixture):
// the pages of 20 rows with their wrap, the sort columns, the fatigue as the race started, the
// player's school framed, and the passage page chosen from the view's last frame with the record
// lines from each relay's own year.
#include <algorithm>
#include <string>

#include "core/sort_buffers.h"
#include "race/koukou_live_fixture.h"
#include "race/race_live_frame.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/section_entries.h"
#include "shell/page.h"
#include "shell/shell_screen_fixture.h"

namespace {

using namespace koukou_live_fixture;

class KoukouInfoPages : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    entries_section = 0;
    entries_page = 0;
    koukou_entries_page = 0;
    passage_section = 0;
    koukou_passage_page = 0;
  }
  void TearDown() override {
    koukou_world_clear();
    shell_screen_test::TearDown();
  }
  static int rows_with(const frame_record& f, int x) {
    return static_cast<int>(std::count_if(f.texts.begin(), f.texts.end(),
                                          [&](const drawn_text& t) { return t.x == x && t.y >= 150 && t.y < 700; }));
  }
  static bool red_frame_at(const frame_record& f, int y) {
    return std::any_of(f.boxes.begin(), f.boxes.end(), [&](const drawn_box& b) {
      return !b.filled && b.y1 == y && b.color == get_color(255, 0, 0);
    });
  }
  static void stroke(int key) { test_script(script::key_stroke(key)); }
};

TEST_F(KoukouInfoPages, NationalEntriesHaveThreePagesThatWrap) {
  fill_race(ekidenkoukou_desc(), 58);
  koukou_runner_table[koukou_race_runner_src[runner_slot(1, 0)]].best_5000 = 59940;  // no 5000 m time
  stroke(KEY_UP);    // first page -> the last
  stroke(KEY_DOWN);  // last -> the first
  stroke(KEY_RIGHT);
  test_script(script::click(360, 130));  // sort by 5000 m
  stroke(KEY_E);
  entries_ekidenkoukou_view();
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_TRUE(frames[0].has_at("1/3頁", 380, 80)) << frames[0].dump();
  EXPECT_TRUE(frames[0].has_at("1区(2.5km)区間エントリー", 300, 2));
  EXPECT_EQ(rows_with(frames[0], 2), 20);
  EXPECT_TRUE(red_frame_at(frames[0], 148 + 25 * 5)) << "the player's school (5) is framed";
  EXPECT_FALSE(red_frame_at(frames[0], 148 + 25 * 4));
  EXPECT_TRUE(frames[0].has_at(" 30", 820, 275)) << "fatigue as the race started (45 stored)";
  EXPECT_TRUE(frames[1].has_at("3/3頁", 380, 80));
  EXPECT_EQ(rows_with(frames[1], 2), 18);
  EXPECT_TRUE(frames[1].has_at("K00600(1)", 2, 150));  // slot 40 opens the last page in school order
  EXPECT_TRUE(frames[2].has_at("1/3頁", 380, 80));
  EXPECT_TRUE(frames[3].has_at("2区(1.2km)区間エントリー", 300, 2));
  // Sorted by 5000 m: back on the first page, the column in grey among the green ones.
  EXPECT_TRUE(frames[4].has_at("1/3頁", 380, 80));
  EXPECT_TRUE(frames[4].has_in_color("5千best", text_grey()));
  EXPECT_TRUE(frames[4].has_in_color("1500best", button_green()));
  EXPECT_EQ(entries_page, 2);
  // Ascending 5000 m times down the page.
  std::vector<std::string> times;
  for (const drawn_text& t : frames[4].texts)
    if (t.x == 360 && t.y >= 150) times.push_back(t.text);
  ASSERT_EQ(times.size(), 20u);
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  EXPECT_EQ(entries_section, 1);
}

TEST_F(KoukouInfoPages, SpringEntriesEndOnAPageOfTenAndTheRunnerWithoutATimeSortsLast) {
  fill_race(ekidenima_desc(), 150);
  test_reset();  // the field's choice drew a progress line
  koukou_runner_table[koukou_race_runner_src[runner_slot(0, 0)]].best_5000 = 59940;
  entries_page = 2;
  entries_section = 9;  // beyond this course: back to the first section
  koukou_entries_page = 7;
  stroke(KEY_E);
  entries_ekidenima_view();
  const frame_record& f = test_frames().front();
  EXPECT_TRUE(f.has_at("8/8頁", 380, 80));
  EXPECT_EQ(rows_with(f, 2), 10);
  EXPECT_EQ(entries_section, 0);
  EXPECT_TRUE(f.has_at("999分00秒", 360, 150 + 25 * 9)) << f.dump();
  EXPECT_TRUE(f.has_at("K00000(1)", 2, 150 + 25 * 9));
}

TEST_F(KoukouInfoPages, PassageFollowsTheViewsLastFrame) {
  fill_race(ekidenkoukou_desc(), 58);
  const race_live_desc& desc = ekidenkoukou_live_desc();
  const race_live_source src = koukou_live_current_source();
  const passage_form form = passage_koukou_form(desc, src, 1, 3);
  struct choice_case {
    int section;
    passage_page_kind kind;
  };
  // The tail (slot 57) 40 steps in: section 3 at 0.3 km.
  race_live_draw(desc, src);  // a frame sets the view's tables ...
  race_view_clock = time_at_step(57, 40) + 1;
  race_live_draw(desc, src);
  const choice_case cases[] = {{0, passage_page_kind::section_end},
                               {1, passage_page_kind::section_end},
                               {2, passage_page_kind::point},
                               {3, passage_page_kind::notice}};
  for (const choice_case& c : cases) {
    passage_section = c.section;
    const passage_choice got = passage_choose(form);
    EXPECT_EQ(got.kind, c.kind) << c.section;
    EXPECT_EQ(got.field, 58);
  }
  passage_section = 2;
  const passage_choice p = passage_choose(form);
  EXPECT_EQ(p.km, 0);
  EXPECT_EQ(p.tenths, 3);
  EXPECT_EQ(p.steps, 3);
  // Everyone home: the section ends everywhere.
  race_view_clock = time_at_step(57, total_steps) + 5;
  race_live_draw(desc, src);
  passage_section = 6;
  EXPECT_EQ(passage_choose(form).kind, passage_page_kind::section_end);
}

TEST_F(KoukouInfoPages, PassagePagesAndTheRecordLinesOfEachRelaysYear) {
  struct year_case {
    const race_desc* race;
    int teams;
    int year;
    bool records;
    const char* last_page;
    int last_rows;
  };
  const year_case cases[] = {
      {&ekidenkoukou_desc(), 58, 1, false, "3/3頁", 18},
      {&ekidenkoukou_desc(), 58, 2, true, "3/3頁", 18},
      {&ekidenima_desc(), 150, 2, false, "8/8頁", 10},
      {&ekidenima_desc(), 150, 3, true, "8/8頁", 10},
  };
  for (const year_case& c : cases) {
    test_reset();
    fill_race(*c.race, c.teams);
    cur_year = c.year;
    const race_live_desc& desc = c.race == &ekidenkoukou_desc() ? ekidenkoukou_live_desc() : ekidenima_live_desc();
    race_view_clock = time_at_step(c.teams - 1, total_steps) + 5;  // everyone home
    race_live_draw(desc, koukou_live_current_source());
    passage_section = 1;
    koukou_passage_page = 0;
    stroke(KEY_UP);
    stroke(KEY_R);
    if (c.race == &ekidenkoukou_desc())
      passage_ekidenkoukou_view();
    else
      passage_ekidenima_view();
    const auto& frames = test_frames();
    ASSERT_GE(frames.size(), 3u) << c.year;  // the view's frame, the page, the last page
    const frame_record& first = frames[frames.size() - 2];
    const frame_record& last = frames.back();
    EXPECT_EQ(first.has("大会記録 記録高校(2年に記録)"), c.records) << c.year << first.dump();
    EXPECT_EQ(first.has("区間記録 記録者(3)記録高校(2年に記録)"), c.records) << c.year;
    EXPECT_TRUE(first.has_at(" 1位", 2, 150));
    EXPECT_TRUE(first.has_at("S0000", 50, 150));
    EXPECT_TRUE(first.has_at(" 0時間11分06秒", 160, 150));  // 37 steps of 18 s
    EXPECT_TRUE(first.has_at("K00001(1)", 550, 150));
    EXPECT_TRUE(first.has_at(" 3分36秒", 810, 150));
    EXPECT_TRUE(first.has_at("高校名", 50, 125));
    EXPECT_TRUE(last.has_at(c.last_page, 380, 80));
    EXPECT_EQ(rows_with(last, 50), c.last_rows);
  }
}

}  // namespace

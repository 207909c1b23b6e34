// The university meets on their dates, as the turn calls them: the entries, the meets, the
// inter-college season from 5月上旬 to its close on 5月下旬 with its logs and news pages, and the
// open meets of the summer and autumn.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "season/news_screen.h"
#include "season/turn_calls.h"
#include "shell/nenpyou.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "univ_meets/meet_world.h"
#include "univ_meets/univ_meets.h"

namespace {

void set_date(int m, int d) {
  cur_month = m;
  cur_day = d;
  race_done = 0;
  entry_screen_active = 0;
}

std::string univ(int u) { return format_text("学園%02d", u); }

}  // namespace

class UnivMeetsSeason : public meet_world_test {
 protected:
  void SetUp() override {
    meet_world_test::SetUp();
    // Each distance has its specialists: slot 0 the 5000 m, slot 1 the 10000 m, 2 and 3 the half.
    for (int i = 0; i < univ_runner_count; ++i)
      univ_runner_table[i].training_target = (const int[]){1500, 1565, 1650, 1650}[std::min(i % 40, 3)];
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
    test_push(script::idle(1000));
  }
  void TearDown() override { vacation_active = 0; }
};

// 5/5, 5/15 and 5/25: the specialists score in each division, the logs tell the first eight,
// the news pages between show the points so far, and the close leaves the final standings.
TEST_F(UnivMeetsSeason, InterCollegeSeasonAndItsNews) {
  option_slots[slot::inkare_points + 7] = 40;  // left from last season: the 5000 m clears it

  set_date(5, 5);
  entry_track5000_screen();
  EXPECT_EQ(univ_runner_table[meet_slot(3, 0)].entry_5000, 1);
  EXPECT_EQ(univ_runner_table[meet_slot(3, 1)].entry_5000, 0);
  EXPECT_EQ(univ_table[3].funds, 99) << "a computer university pays for its runner";
  EXPECT_EQ(univ_table[0].funds, 100) << "the player's pays when he confirms";
  race_track5000_run();
  ASSERT_EQ(race_done, 1);
  // Division 1's 5000 m: universities 0-7 place their one runner each, in slot order.
  EXPECT_EQ(option_slots[slot::inkare_points + 0], 8);
  EXPECT_EQ(option_slots[slot::inkare_points + 7], 1);
  EXPECT_EQ(option_slots[slot::inkare_points + 8], 0);

  const std::vector<std::string> inkare = log_lines("data/kako/nenpyou_inkare.dat", true);
  ASSERT_EQ(inkare.size(), 4u * 9 + 1);
  EXPECT_EQ(inkare[0], "@大学 対校戦1部5000m  (適温 無風)");
  EXPECT_EQ(inkare[1], "1位 学園00大学 選手0000(1) " + format_text("%d分%02d秒", univ_runner_table[0].recent_5000 / 60,
                                                                 univ_runner_table[0].recent_5000 % 60));
  EXPECT_EQ(inkare[27], "@大学 対校戦4部5000m  (適温 無風)");
  EXPECT_EQ(inkare.back(), "");
  const std::vector<std::string> ninth = log_lines(nenpyou_univ_path(8));
  EXPECT_TRUE(contains(ninth, "学園08大学は8位以内なし"));
  EXPECT_EQ(log_lines(kantokukeireki_path()).size(), 3u);

  // The news of 5月中旬: the interim standings with these points.
  set_date(5, 15);
  news_screen_draw();
  EXPECT_TRUE(test_last_frame().has_at("大学対校戦途中経過", 300, 60));
  EXPECT_TRUE(test_last_frame().has_at(univ(0), 50, 120)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at(" 8点", 170, 120));

  entry_track10000_screen();
  race_track10000_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(option_slots[slot::inkare_points + 0], 16) << "the 10000 m adds";

  set_date(5, 25);
  news_screen_draw();
  EXPECT_TRUE(test_last_frame().has_at("16点", 170, 120)) << test_last_frame().dump();
  const int fame_before = univ_table[0].meisei;
  entry_half_screen();
  race_half_run();
  ASSERT_EQ(race_done, 1);
  // Two half specialists each: university 0 takes 8 + 7 more points, then 150 fame as champion.
  EXPECT_EQ(option_slots[slot::inkare_last_points + 0], 31);
  EXPECT_EQ(option_slots[slot::inkare_last_place + 0], 1);
  EXPECT_EQ(univ_table[0].meisei, fame_before + 15 + 150);
  EXPECT_EQ(option_slots[slot::inkare_points + 0], 0);
  EXPECT_EQ(option_slots[slot::inkare_division + 3], 1);
  EXPECT_EQ(option_slots[slot::inkare_division + 9], 2) << "the last of division 1 goes down";
  EXPECT_EQ(option_slots[slot::inkare_division + 10], 1) << "the first of division 2 goes up";
  EXPECT_EQ(option_slots[slot::inkare_titles + 0], 1);

  const std::vector<std::string> season = log_lines("data/kako/nenpyou_inkare.dat", true);
  EXPECT_TRUE(contains(season, "@大学 対校戦1部ハーフ  (適温 無風)"));
  EXPECT_TRUE(contains(season, "@大学 対校戦1部総合成績"));
  EXPECT_TRUE(contains(season, "1位 学園00大学 31点"));
  EXPECT_TRUE(contains(season, "@大学 対校戦4部総合成績"));
  const std::vector<std::string> mine = log_lines(kantokukeireki_path());
  EXPECT_TRUE(contains(mine, "学園00大学は1部残留"));
  EXPECT_TRUE(contains(log_lines(nenpyou_univ_path(9)), "学園09大学は2部へ降格"));
  EXPECT_TRUE(contains(log_lines(nenpyou_univ_path(10)), "学園10大学は1部へ昇格"));

  // The news of 6月上旬: the final standings.
  set_date(6, 5);
  news_screen_draw();
  EXPECT_TRUE(test_last_frame().has_at("大学対校戦総合成績発表！！", 300, 60));
  EXPECT_TRUE(test_last_frame().has_at(univ(0), 50, 120)) << test_last_frame().dump();
  EXPECT_TRUE(test_last_frame().has_at("31点", 170, 120));
}

// Every open meet of the year runs on its date: its runners' latest time carries the date, the
// 避暑地 fatigue is the small one, and no points or fame change.
TEST_F(UnivMeetsSeason, OpenMeetsOnTheirDates) {
  const struct {
    int month, day;
    meet_event e;
    int fatigue;
  } dates[] = {
      {7, 5, meet_event::m5000, 10},  {7, 15, meet_event::m10000, 15}, {7, 25, meet_event::half, 15},
      {8, 15, meet_event::half, 3},   {8, 25, meet_event::m10000, 2},  {9, 5, meet_event::m5000, 1},
      {10, 25, meet_event::m10000, 15}, {11, 15, meet_event::half, 15}, {11, 25, meet_event::m10000, 15},
  };
  for (const auto& d : dates) {
    meet_world_setup();
    vacation_active = 1;
    option_slots[slot::inkare_points + 0] = 5;
    set_date(d.month, d.day);
    void (*entry)() = d.e == meet_event::m5000    ? entry_track5000_screen
                      : d.e == meet_event::m10000 ? entry_track10000_screen
                                                  : entry_half_screen;
    void (*run)() = d.e == meet_event::m5000    ? race_track5000_run
                    : d.e == meet_event::m10000 ? race_track10000_run
                                                : race_half_run;
    entry();
    run();
    EXPECT_EQ(race_done, 1) << d.month << "/" << d.day << " game_mode " << game_mode;
    const meet_fields& f = meet_fields_of(d.e);
    const univ_runner& r = univ_runner_table[meet_slot(5, 2)];
    ASSERT_EQ(r.*f.entry, 1) << d.month << "/" << d.day;
    EXPECT_EQ((r.*f.recent_date)[1], d.month);
    EXPECT_EQ((r.*f.recent_date)[2], d.day);
    EXPECT_EQ(r.fatigue, d.fatigue) << d.month << "/" << d.day;
    EXPECT_EQ(option_slots[slot::inkare_points + 0], 5);
    EXPECT_EQ(univ_table[0].meisei, 0);
    const std::vector<std::string> diary = log_lines(senshunenpyou_path(meet_slot(0, 2), 1));
    ASSERT_GE(diary.size(), 4u);
    EXPECT_EQ(diary[0], std::string(47, '*'));

    // Entered again in the same turn, the meet only shows its stored result.
    run();
    EXPECT_EQ(r.fatigue, d.fatigue);
    std::filesystem::remove(senshunenpyou_path(meet_slot(0, 2), 1));
  }
}

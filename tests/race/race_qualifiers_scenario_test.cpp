// The two university qualifiers: the New Year qualifier on the engine (ten scorers a step, the ten
// best schools and the seeds qualify) and the November qualifier (closed-form 10,000 m, the sum
// of eight, the seven best and the seeds): their orders and tie rules, records, files and logs.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "race/race_day.h"
#include "race/race_desc.h"
#include "race/race_engine.h"
#include "race/race_qualifiers.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"
#include "season/turn_calls.h"
#include "shell/nenpyou.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "univ_meets/meet_world.h"
#include "univ_meets/univ_meets.h"

using namespace script;

namespace {

// Each school owns 40 runner slots, indexed u * 40 + n throughout these tests; only the first
// twelve of them are ever filled.
constexpr int slots_per_school = 12;

// Runners 0..n-1 of every university (grades 1-4 in turn), slower with the slot; the universities
// from `field` on are seeded for the relay of `seed`; the others enter their first `entered`.
void qualifier_field(const race_desc& d, int32_t univ_team::*seed, int field, int entered) {
  // Field schools (index below field) start with the qualified flag set and the seed flag clear,
  // and the seeds the other way round, so a run must rewrite both flags for the field.
  for (int u = 0; u < univ_count; ++u) {
    univ_table[u].*seed = u >= field ? 1 : 0;
    univ_table[u].*d.qualified = u < field ? 1 : 0;
    // Marks place 77 in the first history entry of the race's record slot; after a race it should
    // sit one entry down, in place[1].
    univ_table[u].race_history[d.record_slot].place[0] = 77;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& r = univ_runner_table[i];
    // n is the slot within the school, so runner 85 is slot 5 of school 2.
    const int n = i % 40;
    // Clears every section first, so slots 12 to 39 skip the setup below and never enter.
    for (int y = 0; y < 4; ++y) (r.*d.section)[y] = -1;
    if (n >= slots_per_school) continue;
    set_field_text(r.name, format_text("選手%04d", i));
    r.grade = 1 + n % 4;
    // The 1e-10 step per index keeps every runner's base_power distinct unless a test copies it,
    // as the November test does for schools 6 and 7.
    r.base_power = 2.6e-6 + i * 1e-10;
    r.aptitude_distance = 0.155;
    r.condition = 100;
    r.wind_tolerance = r.heat_tolerance = 50;
    r.spurt = 49;
    r.nebari = 50;
    r.toughness = 50;
    r.charisma = 50;
    r.solo = 50;
    r.stability = 50;
    r.best_5000 = r.best_10000 = r.best_half = 59940;
    // Slots 0 to 11 cycle through grades 1 to 4, so slot 5 is grade 2 and, if entered, gets
    // section[1] = 0; seeded schools and slots at or past `entered` stay at -1.
    if (r.univ < field && n < entered) (r.*d.section)[r.grade - 1] = 0;
  }
}

// Counts the schools whose flag is set, e.g. 20 when there are ten qualifiers and the ten seeds 30
// to 39.
int flags(int32_t univ_team::*f) {
  int n = 0;
  for (const univ_team& t : univ_table) n += t.*f;
  return n;
}

}  // namespace

class Qualifiers : public meet_world_test {
 protected:
  // Vacation mode and the long idle let a qualifier run through with no screen waiting for input;
  // tests that need screens or dialogs reset the script.
  void SetUp() override {
    meet_world_test::SetUp();
    std::filesystem::create_directories("data/kako/yosen11");
    test_push(idle(1000000));
    option_slots[slot::last_compact] = 1;
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
  }
  void TearDown() override {
    vacation_active = 0;
    meet_world_test::TearDown();
  }
  // A one-section course, the only kind the New Year qualifier accepts; with the default field of
  // 30, schools 30 to 39 are the seeds.
  void new_year(int field = 30) {
    race_course_write("yosen01", 1, 40);
    cur_month = 10;
    cur_day = 15;
    qualifier_field(yosen01_desc(), &univ_team::seed_ekiden01, field, slots_per_school);
  }
};

TEST_F(Qualifiers, NewYearFieldOf30x12) {
  new_year();
  // 35 is at or past the field, so the player's school is seeded and its log gets the exemption
  // line.
  my_univ = 35;  // seeded
  // Only school 12 carries a flag before the race, so the result must both set and clear flags.
  for (int u = 0; u < univ_count; ++u) univ_table[u].qualified_ekiden01 = u == 12 ? 1 : 0;
  race_yosen01_run();
  ASSERT_EQ(race_done, 1);
  ASSERT_NE(game_mode, 1);

  int qualified = 0;
  for (int u = 0; u < 30; ++u) {
    const univ_race_history& h = univ_table[u].race_history[3];
    ASSERT_GE(h.place[0], 0) << u;
    EXPECT_EQ(h.place[1], 77) << "the history moved down one edition";
    EXPECT_EQ(univ_table[u].qualified_ekiden01, h.place[0] < 10 ? 1 : 0) << u;
    qualified += univ_table[u].qualified_ekiden01;
    // The team time is the sum of the steps of the ten front runners.
    double sum = 0;
    // Steps 0 to 39 sum to the team time; step 40 is never run and keeps the 360001 filler.
    for (int k = 0; k < 40; ++k) sum += univ_table[u].split[0][k];
    EXPECT_NEAR(sum, univ_table[u].race_total_time, 1e-6);
    EXPECT_EQ(univ_table[u].split[0][40], 360001.0);
  }
  EXPECT_EQ(qualified, 10);
  // Twenty is the ten best field schools plus seeds 30 to 39.
  EXPECT_EQ(flags(&univ_team::qualified_ekiden01), 20) << "ten qualifiers and the ten seeds";
  EXPECT_EQ(univ_table[12].race_history[3].place[0] < 10, univ_table[12].qualified_ekiden01 == 1)
      << "an earlier flag is overwritten";
  for (int u = 30; u < 40; ++u) {
    EXPECT_EQ(univ_table[u].race_history[3].place[0], -1);
    EXPECT_EQ(univ_table[u].race_history[3].total_time[0], 360001.0);
    EXPECT_EQ(univ_table[u].qualified_ekiden01, 1);
  }
  // Places follow the team times.
  for (int u = 0; u < 30; ++u)
    for (int v = 0; v < 30; ++v)
      if (univ_table[u].race_history[3].place[0] < univ_table[v].race_history[3].place[0]) {
        EXPECT_LE(univ_table[u].race_total_time, univ_table[v].race_total_time);
      }

  // The file size follows from the compact option; with it off the same race writes the larger
  // size checked in the refusal test.
  EXPECT_EQ(file_size("data/kako/yosen01/last.dat").value_or(0), 21707700u);
  ASSERT_TRUE(last_race_load(101));
  const univ_runner& first = univ_runner_table[0];
  // Fatigue is applied after the last state is saved, so the loaded copy still reads 0.
  EXPECT_EQ(first.fatigue, 25);
  EXPECT_EQ(first.recent_half, static_cast<int>(first.yosen01_run_time[0]));
  EXPECT_EQ(last_univ_runner_table[0].fatigue, 0) << "the last state holds the runners before the fatigue";

  const std::vector<std::string> mine = log_lines(kantokukeireki_path());
  ASSERT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine[0], "大学 正月駅伝予選  (適温 無風)");
  EXPECT_EQ(mine[1], "学園35大学はシードなので予選免除");
  const std::vector<std::string> chronicle = log_lines(nenpyou_ekiden_path(1));
  ASSERT_EQ(chronicle.size(), 32u);
  int winner = 0;
  while (univ_table[winner].race_history[3].place[0] != 0) ++winner;
  const int t = static_cast<int>(univ_table[winner].race_history[3].total_time[0]);
  // For a total of 3725 s the line reads 1時間02分05秒.
  EXPECT_EQ(chronicle[1], format_text("総合 1位 学園%02d大学 %d時間%02d分%02d秒", winner, t / 3600, t % 3600 / 60, t % 60));
  const std::vector<std::string> school = log_lines(nenpyou_univ_path(winner));
  ASSERT_EQ(school.size(), 2u + slots_per_school + 1);
  EXPECT_EQ(school[1], format_text("総合1位 学園%02d大学 %d時間%02d分%02d秒", winner, t / 3600, t % 3600 / 60, t % 60));
}

// A school scores its ten front runners at every step, never an eleventh. School 0 enters twelve
// of whom slots 10 and 11 run far behind all race long, so its front ten are always slots 0-9 and
// its team time is the sum of their ten times; school 1 enters exactly ten (every step scored),
// school 2 nine (its team time is the sum of the nine, its steps stay 360001).
TEST_F(Qualifiers, NewYearSchoolsScoreTheirTenFrontRunners) {
  // A field of three: schools 0 to 2 run and 3 to 39 are seeded.
  new_year(3);
  my_univ = 35;
  // The high distance aptitude puts school 0's slots 10 and 11 far behind; the assertion below
  // requires slot 10 to take over 1.5 times slot 9's time.
  for (int i : {10, 11}) univ_runner_table[i].aptitude_distance = 0.40;
  auto drop = [](int slot) {
    univ_runner& r = univ_runner_table[slot];
    r.yosen01_section[r.grade - 1] = -1;
  };
  // School 1 keeps slots 0 to 9, and school 2, below, keeps slots 0 to 8.
  for (int i = 10; i < 12; ++i) drop(40 + i);
  for (int i = 9; i < 12; ++i) drop(80 + i);
  race_yosen01_run();
  ASSERT_EQ(race_done, 1);
  // Adds each slot's time from the entry matching its grade, the same index the section uses.
  auto own_sum = [](int u, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const univ_runner& r = univ_runner_table[u * 40 + i];
      sum += r.yosen01_run_time[r.grade - 1];
    }
    return sum;
  };
  const univ_runner& eleventh = univ_runner_table[10];
  ASSERT_GT(eleventh.yosen01_run_time[eleventh.grade - 1], 1.5 * univ_runner_table[9].yosen01_run_time[univ_runner_table[9].grade - 1]);
  EXPECT_NEAR(univ_table[0].race_total_time, own_sum(0, 10), 1e-6);
  EXPECT_NEAR(univ_table[1].race_total_time, own_sum(1, 10), 1e-6);
  EXPECT_NEAR(univ_table[2].race_total_time, own_sum(2, 9), 1e-6);
  for (int k = 0; k < 40; ++k) {
    EXPECT_LT(univ_table[1].split[0][k], 360001.0) << k;
    EXPECT_EQ(univ_table[2].split[0][k], 360001.0) << k;
  }
}

TEST_F(Qualifiers, NewYearWholeTableAndRefusals) {
  new_year();
  option_slots[slot::last_compact] = 0;
  race_yosen01_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(file_size("data/kako/yosen01/last.dat").value_or(0), 88439540u);

  // More runners than the compact state holds: refused before the race, nothing written.
  std::filesystem::remove("data/kako/yosen01/last.dat");
  race_done = 0;
  game_mode = 0;
  option_slots[slot::last_compact] = 1;
  // Slot 20 of school 12 was never filled; entering it makes 30 × 12 + 1 = 361 runners, one over
  // the compact limit of 360.
  univ_runner_table[12 * 40 + 20].grade = 1;
  univ_runner_table[12 * 40 + 20].yosen01_section[0] = 0;
  test_reset();
  // The return key dismisses the refusal message.
  test_script(idle(3), key_stroke(KEY_RETURN), idle(100));
  race_yosen01_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_TRUE(test_last_frame().has("正月駅伝予選の出場選手361人は記録できる360人を超えています"));
  EXPECT_FALSE(file_exists("data/kako/yosen01/last.dat"));

  // A course of two sections is refused with its count.
  new_year();
  race_course_write("yosen01", 2, 40);
  game_mode = 0;
  test_reset();
  test_script(idle(3), key_stroke(KEY_RETURN), idle(100));
  race_yosen01_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_TRUE(test_last_frame().has_at("kukansuu.txtの区間数が2です(予選会のコースは1区間)", 100, 100))
      << test_last_frame().dump();
  EXPECT_FALSE(file_exists("data/kako/yosen01/last.dat"));
}

TEST_F(Qualifiers, EqualTimesAndShortSchools) {
  // Scores set by hand: 30 schools of the field, 1.0e4 + 10 u seconds; 9 and 10 equal, 4 short.
  const race_desc& d = yosen01_desc();
  qualifier_field(d, &univ_team::seed_ekiden01, 30, slots_per_school);
  // The field's team times run 10000, 10010, …; seeds get 360001.
  for (int u = 0; u < univ_count; ++u) univ_table[u].race_total_time = u < 30 ? 1.0e4 + 10 * u : 360001;
  univ_table[10].race_total_time = univ_table[9].race_total_time;
  // Dropping slots 9 to 11 leaves school 4 nine runners, so it ranks after all 29 full schools
  // despite its time of 1 s.
  univ_table[4].race_total_time = 1.0;  // fastest, but with nine runners
  for (int i = 9; i < slots_per_school; ++i) {
    univ_runner& r = univ_runner_table[4 * 40 + i];
    r.yosen01_section[r.grade - 1] = -1;
  }
  qualifier_close(d, yosen01_scorers);
  qualifier_qualify(d, yosen01_qualifiers, &univ_team::qualified_ekiden01, &univ_team::seed_ekiden01);
  // With school 4 gone the rest close up: school 9 is 9th (index 8), school 10 ties it and follows
  // by index, and school 11 is 11th and misses the ten.
  EXPECT_EQ(univ_table[4].race_history[3].place[0], 29) << "a short school follows every full one";
  EXPECT_EQ(univ_table[4].qualified_ekiden01, 0);
  EXPECT_EQ(univ_table[9].race_history[3].place[0], 8);
  EXPECT_EQ(univ_table[10].race_history[3].place[0], 9) << "equal team times: the lower index first";
  EXPECT_EQ(univ_table[10].qualified_ekiden01, 1);
  EXPECT_EQ(univ_table[11].race_history[3].place[0], 10);
  EXPECT_EQ(univ_table[11].qualified_ekiden01, 0);
  EXPECT_EQ(flags(&univ_team::qualified_ekiden01), 20);
}

TEST_F(Qualifiers, RecordsAndLinesInWholeSeconds) {
  new_year();
  const race_desc& d = yosen01_desc();
  univ_runner& r = univ_runner_table[0];
  for (int i = 0; i < univ_runner_count; ++i) {
    univ_runner& x = univ_runner_table[i];
    // The grade check skips slots whose grade was never set, which would otherwise index entry -1.
    if (i != 0 && i != 1 && x.grade >= 1) x.yosen01_section[x.grade - 1] = -1;
  }
  univ_runner& s = univ_runner_table[1];
  // Slot 0 is grade 1 and slot 1 grade 2, hence entries 0 and 1.
  r.yosen01_run_time[0] = 3899.7;
  s.yosen01_run_time[1] = 3950.2;
  // 3899.7 s truncates to 3899, the same as the best, so the best and stability stay as they are.
  r.best_half = 3899;  // equal to the best: no new best
  r.stability = 50;
  s.best_half = 4000;
  // Slot 1's 3950 beats 4000, a new best that raises stability from 98 to the cap of 99.
  s.stability = 98;
  settei_senshunenpyou = 1;
  const std::vector<int> order = qualifier_finishing_order(d);
  ASSERT_EQ(order, (std::vector<int>{0, 1}));
  meet_records_update(meet_fields_of(meet_event::half), order, [&d](int i) { return qualifier_time(d, univ_runner_table[i]); });
  EXPECT_EQ(r.recent_half, 3899);
  EXPECT_EQ(r.stability, 50);
  EXPECT_EQ(s.best_half, 3950);
  EXPECT_EQ(s.stability, 99) << "capped";
  EXPECT_EQ(kiroku_half_top10_time[0], 3899);
  // The best list holds runner 1 alone, then the -1 end marker.
  EXPECT_EQ(meet_pb_list[0], 1);
  EXPECT_EQ(meet_pb_list[1], -1);

  univ_table[0].race_total_time = 1;
  qualifier_close(d, 1);
  ASSERT_TRUE(qualifier_diaries(d));
  const std::vector<std::string> diary = log_lines(senshunenpyou_path(0, 1));
  ASSERT_EQ(diary.size(), 4u);
  // 3899 s prints as 64分59秒.
  EXPECT_EQ(diary[1], "正月駅伝予選 1位  64分59秒 (適温 無風) チームは1位");
  ASSERT_TRUE(qualifier_logs(d, order));
  EXPECT_TRUE(contains(log_lines(nenpyou_univ_path(0)), "1位 選手0000(1) 64分59秒"));
}

TEST_F(Qualifiers, NovemberTopSevenAndSeeds) {
  const race_desc& d = yosen11_desc();
  kukansuu = 0;  // no road race has loaded a course yet: the last state still reads back
  cur_month = 6;
  cur_day = 15;
  // 32 field schools enter eight each; the eight seeds 32 to 39 plus the seven best make 15.
  qualifier_field(d, &univ_team::seed_ekiden11, 32, 8);
  // Schools 6 and 7 run the same times: equal totals, the lower index qualifies.
  for (int i = 0; i < 8; ++i) {
    univ_runner& a = univ_runner_table[6 * 40 + i];
    univ_runner& b = univ_runner_table[7 * 40 + i];
    b.base_power = a.base_power;
  }
  // Spurt does not count in the qualifier.
  univ_runner_table[3 * 40 + 0].spurt = 99;
  univ_runner_table[3 * 40 + 1].spurt = 1;
  // Slot 1 of school 3 is made a grade 1 runner with slot 0's base power and the opposite spurt;
  // equal times then show that spurt is ignored.
  univ_runner_table[3 * 40 + 1].base_power = univ_runner_table[3 * 40 + 0].base_power;
  univ_runner_table[3 * 40 + 1].grade = 1;
  univ_runner_table[3 * 40 + 1].yosen11_section[0] = 0;
  my_univ = 6;
  race_yosen11_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(univ_runner_table[3 * 40 + 0].yosen11_run_time[0], univ_runner_table[3 * 40 + 1].yosen11_run_time[0]);
  for (int u = 0; u < 32; ++u) {
    double sum = 0;
    for (int i = 0; i < 8; ++i) {
      const univ_runner& r = univ_runner_table[u * 40 + i];
      sum += r.yosen11_run_time[r.grade - 1];
    }
    // The team total must equal exactly the sum of the eight times, with no rounding.
    EXPECT_EQ(univ_table[u].race_history[4].total_time[0], sum) << u;
  }
  EXPECT_EQ(univ_table[6].race_total_time, univ_table[7].race_total_time);
  // With equal totals school 6 takes 7th place (index 6), the last to qualify, and school 7 falls
  // to 8th.
  EXPECT_EQ(univ_table[6].race_history[4].place[0], 6);
  EXPECT_EQ(univ_table[7].race_history[4].place[0], 7);
  EXPECT_EQ(univ_table[6].qualified_ekiden11, 1);
  EXPECT_EQ(univ_table[7].qualified_ekiden11, 0);
  for (int u = 32; u < 40; ++u) {
    EXPECT_EQ(univ_table[u].race_history[4].place[0], -1);
    EXPECT_EQ(univ_table[u].qualified_ekiden11, 1);
  }
  EXPECT_EQ(flags(&univ_team::qualified_ekiden11), 15);
  EXPECT_EQ(file_size("data/kako/yosen11/last.dat").value_or(0), 16110836u);
  const univ_runner& first = univ_runner_table[0];
  EXPECT_EQ(first.fatigue, 20);
  EXPECT_EQ(first.recent_10000, static_cast<int>(first.yosen11_run_time[0]));
  EXPECT_EQ(univ_runner_table[0].meet_time, 0) << "the meets' fields are not touched";
  ASSERT_TRUE(last_race_load(111));
  EXPECT_EQ(last_univ_runner_table[0].fatigue, 0);

  const std::vector<std::string> mine = log_lines(kantokukeireki_path());
  ASSERT_GE(mine.size(), 3u);
  EXPECT_EQ(mine[0], "大学 11月駅伝予選  (適温 無風)");
  const int t = static_cast<int>(univ_table[6].race_total_time);
  // The player's school, 6, logs its 7th place with its own total time.
  EXPECT_EQ(mine[1], format_text("総合7位 学園06大学 %d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60));
  EXPECT_EQ(log_lines(nenpyou_ekiden_path(1)).size(), 34u);
}

TEST_F(Qualifiers, NovemberResultScreen) {
  const race_desc& d = yosen11_desc();
  cur_month = 6;
  cur_day = 15;
  qualifier_field(d, &univ_team::seed_ekiden11, 32, 8);
  // With vacation off the result screens show; the space, down and return keys move from the whole
  // table to the player's results.
  vacation_active = 0;
  option_slots[slot::meet_view_own] = 0;
  test_reset();
  test_script(idle(300), key_stroke(KEY_SPACE), idle(3), key_stroke(KEY_DOWN), idle(3), key_stroke(KEY_RETURN));
  race_yosen11_run();
  ASSERT_EQ(race_done, 1);
  bool whole = false, own = false;
  for (const frame_record& f : test_frames()) {
    // The whole-table frame must show the pass mark beside the row at y 200 (7位) and none on the
    // row at y 220.
    whole = whole || (f.has_at("11月駅伝予選結果表示（上位7校通過）", 350, 50) && f.has_at("通過", 200, 200) &&
                      f.has_at(" 7位", 250, 200) && !f.has_at("通過", 200, 220));
    own = own || f.has_at("あなたの大学　学園00の選手の結果", 100, 50);
  }
  EXPECT_TRUE(whole);
  EXPECT_TRUE(own);
}

// The high-school track meets run headless (during the vacation, so no result screen waits):
// the closed-form times, the ranking, bests, top ten and records, the nationwide places and
// fame, the chronicles and logs byte for byte, and a meet entered again in the same turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/sort_buffers.h"
#include "koukou_qualifiers/koukou_meet_world.h"
#include "koukou_qualifiers/koukou_meets.h"
#include "season/turn_calls.h"

using namespace script;

namespace {

void enter(koukou_meet m, std::initializer_list<int> slots) {
  const koukou_meet_fields& f = koukou_meet_fields_of(m);
  for (int i : slots) koukou_runner_table[i].*f.entry = 1;
}

void enter_range(koukou_meet m, int first, int last) {
  const koukou_meet_fields& f = koukou_meet_fields_of(m);
  for (int i = first; i < last; ++i) koukou_runner_table[i].*f.entry = 1;
}

double model_time(const koukou_runner& r, double d) {
  return koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, d), d);
}

std::vector<nenpyou_record> records_of(const std::string& path) {
  std::vector<nenpyou_record> out;
  const auto bytes = read_whole_file(path, 1 << 24);
  if (!bytes) return out;
  out.resize(bytes->size() / sizeof(nenpyou_record));
  std::memcpy(out.data(), bytes->data(), out.size() * sizeof(nenpyou_record));
  return out;
}

std::string bytes_of(const std::vector<nenpyou_record>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(nenpyou_record));
}

}  // namespace

class KoukouMeet : public koukou_meet_test {
 protected:
  void SetUp() override {
    koukou_meet_test::SetUp();
    vacation_active = 1;
    vacation_until_year = 9;
    vacation_until_month = 3;
    test_script(idle(koukou_count + 10));
  }
};

// W by the table of terms: condition and fatigue scaled by the settings, the injury's fifth,
// wind and heat by class, nothing for 極寒; the time is T + T x W.
TEST_F(KoukouMeet, ClosedFormTimes) {
  const struct {
    int condition, fatigue, injury, wind, wind_tol, temp, heat_tol, bl0, bl1, bl2, bl3;
    double w;
  } cases[] = {
      {100, 0, 0, 0, 50, 0, 50, 1, 1, 1, 1, 0.0},
      {100, 0, 0, 4, 1, 0, 50, 1, 1, 1, 1, 0.0795},             // 暴風 with tolerance 1
      {100, 0, 0, 0, 50, 4, 1, 1, 1, 1, 1, 0.0},                // 極寒 adds nothing
      {100, 0, 1, 0, 50, 0, 50, 7, 3, 9, 2, 0.2},               // the settings scale nothing here
      {80, 10, 0, 0, 50, 0, 50, 2, 4, 3, 1, 20 * 0.0003 * 2 / 4 + 10 * 0.0003 * 3},
      {100, 0, 0, 1, 60, 1, 20, 1, 1, 1, 1, 40 * 0.00005 + 80 * 0.00005},
      {100, 0, 0, 2, 0, 2, 100, 1, 1, 1, 1, 100 * 0.00015 + 0.005 + 0.005},
      {100, 0, 0, 3, 90, 3, 90, 1, 1, 1, 1, 2 * (10 * 0.0003 + 0.015)},
  };
  for (const auto& c : cases) {
    koukou_runner& r = koukou_runner_table[20];
    r.condition = c.condition;
    r.fatigue = c.fatigue;
    r.injury = c.injury;
    r.wind_tolerance = c.wind_tol;
    r.heat_tolerance = c.heat_tol;
    wind_class = c.wind;
    temperature_class = c.temp;
    settei_bl[0] = c.bl0;
    settei_bl[1] = c.bl1;
    settei_bl[2] = c.bl2;
    settei_bl[3] = c.bl3;
    for (koukou_meet m : {koukou_meet::m1500, koukou_meet::m5000, koukou_meet::m10000}) {
      const koukou_meet_fields& f = koukou_meet_fields_of(m);
      const double t0 = model_time(r, f.distance);
      const double t = koukou_meet_time_of(r, f);
      EXPECT_NEAR(t, t0 * (1 + c.w), 1e-9 * t0) << c.wind << "/" << c.temp << " at " << f.distance;
      EXPECT_DOUBLE_EQ(r.race_speed, f.distance / t0);
    }
  }
}

// Equal times keep slot order; non-starters follow in slot order; places, fatigue and the shared
// ranking buffer; the school record on a tie goes to the lower slot.
TEST_F(KoukouMeet, StableRankingAndPlaces) {
  koukou_runner_table[7].base_power = koukou_runner_table[3].base_power;  // the same time as slot 3
  enter(koukou_meet::m5000, {7, 3, 40, 1});
  koukou_runner_table[40].injury = 1;  // an injured starter runs a fifth slower
  race_koukou_track5000_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(koukou_meet_starters(), 4);
  const std::vector<int> first = {1, 3, 7, 40, 0, 2, 4};
  for (size_t p = 0; p < first.size(); ++p) {
    EXPECT_EQ(koukou_meet_order_at(static_cast<int>(p)), first[p]) << p;
    EXPECT_EQ(koukou_runner_sort_idx[p], first[p]) << p;
    EXPECT_EQ(koukou_runner_table[first[p]].meet_place, static_cast<int>(p));
  }
  EXPECT_EQ(koukou_runner_table[3].meet_time, koukou_runner_table[7].meet_time);
  EXPECT_EQ(koukou_runner_table[1].fatigue, 10);
  EXPECT_EQ(koukou_runner_table[0].fatigue, 0);
  EXPECT_EQ(field_text(koukou_school_table[0].track_records[0].runner_name), "走00001");
  EXPECT_EQ(field_text(koukou_school_table[2].track_records[0].runner_name), "走00040");
  EXPECT_DOUBLE_EQ(koukou_school_table[2].track_records[0].time, koukou_runner_table[40].meet_time);
  const koukou_track_top10_record& top = koukou_rekidai_top10.track_top10[0];
  EXPECT_EQ(field_text(top.runner_name[1]), "走00003");
  EXPECT_EQ(field_text(top.runner_name[2]), "走00007");
  EXPECT_EQ(top.time[4], 59940) << "four starters, four places";
}

// Bests: strictly below the best, dated, stability 3-6 up to 99, the player's in the ※PB list;
// the 1500 m best starts as the theoretical time, so only a faster run beats it.
TEST_F(KoukouMeet, PersonalBestsAndTheStabilityCap) {
  cur_month = 6;
  koukou_runner_table[0].stability = 97;
  koukou_runner_table[1].condition = 90;  // slower than his theoretical time: no best
  koukou_runner_table[2].fatigue = 0;
  koukou_runner_table[15].stability = 10;  // school 1: a best, but not in the player's list
  enter(koukou_meet::m1500, {0, 1, 2, 15});
  koukou_runner_table[2].best_1500 = 0;  // already unbeatable
  koukou_runner_table[0].best_1500 = koukou_runner_table[15].best_1500 = 500;
  race_koukou_track1500_run();
  const koukou_runner& a = koukou_runner_table[0];
  EXPECT_DOUBLE_EQ(a.best_1500, a.meet_time);
  EXPECT_EQ(a.best_1500_date[0], 2);
  EXPECT_EQ(a.best_1500_date[1], 6);
  EXPECT_EQ(a.best_1500_date[2], 5);
  EXPECT_EQ(a.stability, 99);
  EXPECT_EQ(koukou_runner_table[1].stability, 50);
  EXPECT_EQ(koukou_runner_table[2].stability, 50);
  EXPECT_GE(koukou_runner_table[15].stability, 13);
  EXPECT_LE(koukou_runner_table[15].stability, 16);
  EXPECT_EQ(a.fatigue, 5);
  const int32_t expected[15] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(koukou_meet_pb_list)));

  // The same run again: equal to the best now, so nothing changes.
  race_done = 0;
  koukou_runner_table[0].fatigue = 0;
  race_koukou_track1500_run();
  EXPECT_EQ(koukou_runner_table[0].stability, 99);
  EXPECT_EQ(koukou_meet_pb_list[0], -1);
}

// Each new best draws its stability gain 3 + get_rand(3) in slot order, and only a new best draws.
// Seed 3 gives 2, 0, 1, 3, 0: slot 3 50 + 5 = 55, slot 20 50 + 3 = 53, slot 33 10 + 4 = 14,
// slot 47 96 + 6 = 102, kept at 99, slot 62 96 + 3 = 99; slot 21 runs slower than his best and
// keeps 40.
TEST_F(KoukouMeet, StabilityGainOfEachNewBest) {
  seed_rand(3);
  for (int draw : {2, 0, 1, 3, 0}) ASSERT_EQ(get_rand(3), draw);
  const struct {
    int slot, before, after;
  } runners[] = {{3, 50, 55}, {20, 50, 53}, {21, 40, 40}, {33, 10, 14}, {47, 96, 99}, {62, 96, 99}};
  for (const auto& c : runners) {
    koukou_runner_table[c.slot].stability = c.before;
    enter(koukou_meet::m5000, {c.slot});
  }
  koukou_runner_table[21].best_5000 = 1;  // no new best
  seed_rand(3);
  race_koukou_track5000_run();
  for (const auto& c : runners) EXPECT_EQ(koukou_runner_table[c.slot].stability, c.after) << "slot " << c.slot;
}

// The first 10000 m fills the top ten with the ten fastest and sets every school, prefecture and
// region record that has a starter; equal times go below; a slower meet changes nothing.
TEST_F(KoukouMeet, TopTenAndRecords) {
  cur_month = 9;
  cur_day = 15;
  enter_range(koukou_meet::m10000, 0, 15 * 60);  // schools 0-59: every prefecture and region
  race_koukou_track10000_run();
  const koukou_track_top10_record& top = koukou_rekidai_top10.track_top10[2];
  for (int j = 0; j < 10; ++j) {
    EXPECT_DOUBLE_EQ(top.time[j], koukou_runner_table[j].meet_time) << j;
    EXPECT_EQ(field_text(top.koukou_name[j]), "高0000");
    EXPECT_EQ(top.grade[j], 1 + j / 5);
    EXPECT_EQ(top.month[j], 9);
  }
  EXPECT_EQ(koukou_rekidai_top10.track_top10[0].time[0], 59940) << "other distances untouched";
  // School 47 is in prefecture 0 with school 0; prefecture 11 is in region 0.
  const area_track_record& pref = todoufuken_table[0].track_records[2];
  EXPECT_EQ(field_text(pref.runner_name), "走00000");
  EXPECT_EQ(field_text(pref.koukou_name), "高0000");
  EXPECT_EQ(field_text(todoufuken_table[46].track_records[2].koukou_name), "高0046");
  EXPECT_EQ(field_text(tiku_table[10].track_records[2].koukou_name), "高0010");
  EXPECT_EQ(field_text(koukou_school_table[59].track_records[2].runner_name), "走00885");
  EXPECT_EQ(koukou_school_table[60].track_records[2].time, 59940);
  for (int i = 0; i < koukou_runner_count; ++i) {
    ASSERT_EQ(koukou_runner_table[i].zentai1500_place[0], -1);
    ASSERT_EQ(koukou_runner_table[i].zentai5000_place[0], -1);
  }
  EXPECT_FALSE(file_exists(kantokukeireki_path())) << "no nationwide logs at 10000 m";
  EXPECT_EQ(koukou_school_table[0].meisei, 0);

  // Runner 900 (school 60) ties the record holder's time exactly: he goes below him.
  const std::vector<double> before(top.time, top.time + 10);
  race_done = 0;
  for (koukou_runner& r : koukou_runner_table) r.entry_10000 = 0;
  koukou_runner_table[900].base_power = koukou_runner_table[0].base_power;
  koukou_runner_table[900].fatigue = 0;
  koukou_runner_table[16].condition = 50;  // much slower than every place
  enter(koukou_meet::m10000, {900, 16});
  race_koukou_track10000_run();
  EXPECT_DOUBLE_EQ(top.time[0], before[0]);
  EXPECT_EQ(field_text(top.runner_name[0]), "走00000");
  EXPECT_EQ(field_text(top.runner_name[1]), "走00900");
  EXPECT_DOUBLE_EQ(top.time[9], before[8]);
  EXPECT_EQ(field_text(todoufuken_table[0].track_records[2].runner_name), "走00000") << "a tie takes no record";
  EXPECT_EQ(field_text(koukou_school_table[1].track_records[2].runner_name), "走00015") << "slower: kept";
}

// 全体1500m: the nationwide place and time of the school year, fame by place, and the career log
// and the schools' chronicles byte for byte; the player's starter's chronicle line.
TEST_F(KoukouMeet, NationwideMeetFameAndLogs) {
  cur_month = 7;
  cur_day = 25;
  wind_class = 4;
  fame_file_write("data/meisei/zentai1500.txt", {"10,5", "abc", "", "7"});
  enter_range(koukou_meet::m1500, 15, 45);  // schools 1 and 2
  enter(koukou_meet::m1500, {14});          // the player's third-year, slowest of his school
  koukou_runner_table[14].base_power = 2.0e-6;
  race_koukou_track1500_run();
  ASSERT_EQ(race_done, 1);
  ASSERT_EQ(game_mode, 55);

  EXPECT_EQ(koukou_school_table[1].meisei, 15 + 7) << "places 1 and 4 (\"10,5\" and \"7\")";
  EXPECT_EQ(koukou_school_table[0].meisei, 0);
  const koukou_runner& first = koukou_runner_table[15];
  EXPECT_EQ(first.zentai1500_place[0], 0);
  EXPECT_DOUBLE_EQ(first.zentai1500_time[0], first.meet_time);
  EXPECT_EQ(koukou_runner_table[25].zentai1500_place[2], 10);
  EXPECT_EQ(koukou_runner_table[25].zentai1500_place[0], -1) << "only his own school year";
  const koukou_runner& own = koukou_runner_table[14];
  EXPECT_EQ(own.zentai1500_place[2], 30);
  EXPECT_EQ(koukou_runner_table[0].zentai1500_place[0], -1) << "non-starters keep theirs";
  EXPECT_EQ(koukou_runner_table[0].zentai1500_time[0], 360001);

  const int t = static_cast<int>(own.meet_time);
  const std::string stars(47, '*');
  const std::vector<nenpyou_record> chronicle = {
      nenpyou_line(-1, 7, 25, stars),
      nenpyou_line(-1, 7, 25, format_text("高校 全体1500m 31位 %3d分%02d秒 (適温 暴風)", t / 60, t % 60)),
      nenpyou_line(-1, 7, 25, stars), nenpyou_line(-2, 7, 25, "")};
  EXPECT_EQ(read_bytes(senshunenpyou_path(14, 0)), bytes_of(chronicle));
  EXPECT_FALSE(file_exists(senshunenpyou_path(15, 0))) << "only the player's runners";
  EXPECT_FALSE(file_exists(senshunenpyou_path(0, 0))) << "never a non-starter";

  const std::vector<nenpyou_record> own_log = {
      nenpyou_line(2, 7, 25, "高校 全体1500m  (適温 暴風)"),
      nenpyou_line(-1, 7, 25, format_text("31位 高0000高校 走00014(3) %d分%02d秒", t / 60, t % 60)),
      nenpyou_line(-2, 7, 25, "")};
  EXPECT_EQ(read_bytes(kantokukeireki_path()), bytes_of(own_log));
  EXPECT_EQ(read_bytes(nenpyou_koukou_path(0)), bytes_of(own_log));
  const std::vector<nenpyou_record> none = {nenpyou_line(2, 7, 25, "高校 全体1500m  (適温 暴風)"),
                                            nenpyou_line(-1, 7, 25, "高1740高校は100位以内なし"),
                                            nenpyou_line(-2, 7, 25, "")};
  EXPECT_EQ(read_bytes(nenpyou_koukou_path(1740)), bytes_of(none));
  const std::vector<nenpyou_record> school2 = records_of(nenpyou_koukou_path(2));
  ASSERT_EQ(school2.size(), 17u) << "heading, 15 runners, empty line";
  const int t2 = static_cast<int>(koukou_runner_table[30].zentai1500_time[0]);
  EXPECT_EQ(field_text(school2[1].text), format_text("16位 高0002高校 走00030(1) %d分%02d秒", t2 / 60, t2 % 60));
}

// A 100-line fame file pays places 1-100 only; the 全体5000m of 8/5 writes its own lines.
TEST_F(KoukouMeet, NationwideFameStopsWithTheFile) {
  cur_month = 8;
  cur_day = 5;
  enter_range(koukou_meet::m5000, 0, 15 * 8);  // schools 0-7, 120 starters, in slot order
  race_koukou_track5000_run();
  ASSERT_EQ(race_done, 1);
  int paid = 0;
  for (int c = 0; c < 8; ++c) paid += koukou_school_table[c].meisei;
  EXPECT_EQ(paid, 5050);
  EXPECT_EQ(koukou_school_table[0].meisei, 100 + 99 + 98 + 97 + 96 + 95 + 94 + 93 + 92 + 91 + 90 + 89 + 88 + 87 + 86);
  EXPECT_EQ(koukou_school_table[7].meisei, 0) << "places 106-120";
  EXPECT_EQ(koukou_runner_table[119].zentai5000_place[2], 119);
  const auto lines = log_lines(nenpyou_koukou_path(6));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "高校 全体5000m  (適温 無風)");
  EXPECT_EQ(lines.size(), 2u + 10u) << "places 91-100 of school 6";
  EXPECT_EQ(log_lines(nenpyou_koukou_path(7))[1], "高0007高校は100位以内なし");
}

// A missing fame file: the message, game_mode 1, no fame, no logs, the meet not done; the
// chronicles are already written.
TEST_F(KoukouMeet, MissingFameFileEndsTheGame) {
  cur_month = 8;
  cur_day = 5;
  std::filesystem::remove("data/meisei/zentai5000.txt");
  enter(koukou_meet::m5000, {0, 1});
  test_push(key_stroke(KEY_SPACE));
  race_koukou_track5000_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_TRUE(test_any_frame_has("data/meisei/zentai5000.txtの読み込みに失敗"));
  EXPECT_FALSE(file_exists(kantokukeireki_path()));
  EXPECT_TRUE(file_exists(senshunenpyou_path(0, 0)));
  EXPECT_EQ(koukou_runner_table[0].zentai5000_place[0], 0) << "what ran stays";
}

// Entered again in the same turn, the meet shows its result only: nothing runs or is written,
// and the player's starters come in the meet's order although the shared ranking buffer has
// been used by another list since.
TEST_F(KoukouMeet, ReentryShowsTheResultOnly) {
  settei_senshunenpyou = 1;
  enter(koukou_meet::m1500, {2, 0, 1, 16});
  koukou_runner_table[0].condition = 60;  // last of the three
  race_koukou_track1500_run();
  const std::string chronicle = read_bytes(senshunenpyou_path(16, 0));
  EXPECT_FALSE(chronicle.empty()) << "every starter's chronicle with the setting on";
  const double time = koukou_runner_table[0].meet_time;

  std::fill(std::begin(koukou_runner_sort_idx), std::end(koukou_runner_sort_idx), 26000);
  vacation_active = 0;
  option_slots[slot::meet_view_own] = 1;
  koukou_runner_table[0].condition = 100;
  test_reset();
  test_script(key_stroke(KEY_SPACE), idle(2), key_stroke(KEY_RETURN));
  race_koukou_track1500_run();
  EXPECT_EQ(koukou_runner_table[0].meet_time, time);
  EXPECT_EQ(koukou_runner_table[0].fatigue, 5);
  EXPECT_EQ(read_bytes(senshunenpyou_path(16, 0)), chronicle);
  EXPECT_FALSE(test_any_frame_has("走り込み中です…"));
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("   1位", 100, 80)) << f.dump();
  EXPECT_TRUE(f.has_at("走00001(1)", 170, 80));
  EXPECT_TRUE(f.has_at("走00002(1)", 170, 104));
  EXPECT_TRUE(f.has_at("   4位", 100, 128));
  EXPECT_TRUE(f.has_at("走00000(1)", 170, 128));
}

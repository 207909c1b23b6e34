#include "race/race_day.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "race/section_assign.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "race/live_race_fixture.h"
#include "platform/test_mode.h"
#include "season/season_turn.h"
#include "season/turn_calls.h"
#include "shell/nenpyou.h"
#include "shell/save_files.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

// FNV-1a over the step grids and totals of the field.
uint64_t race_checksum(int univs) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (int u = 0; u < univs; ++u) {
    add(univ_table[u].split, sizeof univ_table[u].split);
    add(&univ_table[u].race_total_time, sizeof(double));
  }
  return h;
}

class RaceDay : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    test_script(script::idle(1000000));
    race_world_setup(20);
    game_mode = 55;
  }
  void TearDown() override { race_world_clear(); }
};

TEST_F(RaceDay, SeededRaceIsDeterministicAndPlausible) {
  race_course_write("ekiden01", 10, 210);
  seed_rand(20240101);
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(race_done, 1);
  // The checksum pins the order of the random draws: any change to it changes the race.
  EXPECT_EQ(race_checksum(20), 3371415254093014174ull);
}

TEST_F(RaceDay, RaceTimesAreInTheirBands) {
  race_course_write("ekiden01", 10, 210);
  seed_rand(7);
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  for (int u = 0; u < 20; ++u) {
    const double hours = univ_table[u].race_total_time / 3600.0;
    EXPECT_GT(hours, 10.5) << u;
    EXPECT_LT(hours, 11.5) << u;
  }
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    if (eikyou_table[i].section < 0) continue;
    const double t = r.ekiden01_run_time[r.grade - 1];
    // Terrain, weather and the runner's state move a section time by a few percent; the climb of
    // 5区 by about a fifth.
    EXPECT_GT(t, eikyou_table[i].raw_time * 0.9) << i;
    EXPECT_LT(t, eikyou_table[i].raw_time * 1.25) << i;
    EXPECT_NEAR(eikyou_table[i].run_time, t, 1e-6) << i;
  }
}

TEST_F(RaceDay, SecondCallShowsTheSameRaceAndFatigueRisesOnce) {
  race_course_write("ekiden01", 10, 210);
  seed_rand(11);
  const univ_runner& ran = univ_runner_table[race_world_slot(3, 4)];
  const univ_runner& idle = univ_runner_table[race_world_slot(3, 20)];
  const int fatigue = ran.fatigue, idle_fatigue = idle.fatigue;
  race_ekiden01_run();
  ASSERT_EQ(race_done, 1);
  EXPECT_EQ(game_mode, 55);
  const uint64_t first = race_checksum(40);
  race_ekiden01_run();
  EXPECT_EQ(race_checksum(40), first);
  EXPECT_EQ(ran.fatigue, fatigue + 35);
  EXPECT_EQ(idle.fatigue, idle_fatigue);
  EXPECT_EQ(univ_table[25].race_history[0].place[0], -1);
  EXPECT_EQ(univ_table[univ_sort_idx[0]].race_history[0].place[0], 0);
  // The place graph ends in the finishing order.
  EXPECT_EQ(team_point_place[univ_sort_idx[0]][9][kukan_len[9] - 1], 0);
  EXPECT_EQ(team_elapsed[univ_sort_idx[0]][9][kukan_len[9] - 1], univ_table[univ_sort_idx[0]].race_total_time);
  EXPECT_EQ(team_elapsed[30][0][0], 1001.0);
  // The sections' progress pages: in the vacation one frame per 100 ms at most, and the clock of
  // the test mode stands still through both race days, so the first section's page is the one
  // shown and the later ones are held and replaced.
  std::vector<std::string> shown;
  for (const frame_record& f : test_frames())
    if (const drawn_text* t = f.find("区の走路を準備中です…")) shown.push_back(t->text);
  EXPECT_EQ(shown, std::vector<std::string>{"1区の走路を準備中です…  210"});
}

// During the vacation a section's banner repeated within 100 ms is drawn once (the clock of the
// test mode stands still while nothing waits); outside it every banner is a frame of its own.
TEST_F(RaceDay, VacationBannersRepeatedWithinTheIntervalDrawOneFrame) {
  cur_year = 1;
  cur_month = 6;
  vacation_until_year = 3;
  vacation_until_month = 4;
  for (int vacation : {1, 0}) {
    vacation_active = vacation;
    test_reset();
    test_script(script::idle(100));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(race_progress_banner(3, 210));
    int frames = 0;
    for (const frame_record& f : test_frames()) frames += f.has("3区の走路を準備中です…  210");
    EXPECT_EQ(frames, vacation ? 1 : 5) << "vacation " << vacation;
  }
}

// The running motions of the last view do not carry into the next relay's view: each race day
// starts them again, whichever relay it is.
TEST_F(RaceDay, EachRelayDayStartsTheRunningMotionsAgain) {
  for (const race_desc* d : {&ekiden01_desc(), &ekiden10_desc(), &ekiden11_desc()}) {
    SCOPED_TRACE(d->code);
    race_world_enter(*d, d->field_size);
    race_course_write(d->code, d->sections, 30);
    std::fill(std::begin(univ_anim_time), std::end(univ_anim_time), 37.0f);
    race_done = 0;
    seed_rand(3);
    ASSERT_TRUE(race_day_simulate(*d));
    for (int u = 0; u < univ_count; ++u) EXPECT_EQ(univ_anim_time[u], 0.0f) << u;
  }
}

TEST_F(RaceDay, MissingCourseEndsTheProgramAfterAKey) {
  const struct {
    const char* code;
    void (*run)();
  } relays[] = {{"ekiden01", race_ekiden01_run}, {"ekiden10", race_ekiden10_run}, {"ekiden11", race_ekiden11_run}};
  for (const auto& c : relays) {
    test_reset();
    test_script(script::idle(5), script::key_stroke(KEY_RETURN), script::idle(5));
    game_mode = 55;
    std::filesystem::create_directories(std::string("data/kako/") + c.code);
    race_fame_write(c.code);
    c.run();
    EXPECT_EQ(game_mode, 1) << c.code;
    EXPECT_EQ(race_done, 0) << c.code;
    EXPECT_TRUE(test_last_frame().has_at("kukansuu.txtの読み込みに失敗", 100, 100)) << test_last_frame().dump();
  }
}

// A course of no section is refused where it is read: no 0-second winner takes the meet record,
// and no result, last state or winner is written.
TEST_F(RaceDay, ACourseOfNoSectionWritesNothing) {
  race_course_write("ekiden01", 10, 50);
  std::ofstream("data/kukansuu/ekiden01/kukansuu.txt") << "0\n";
  const int32_t meet_time = kiroku_ekiden01_team_time;
  test_reset();
  test_script(script::idle(3), script::key_stroke(KEY_RETURN), script::idle(5));
  race_ekiden01_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_TRUE(test_last_frame().has_at("kukansuu.txtの読み込みに失敗", 100, 100)) << test_last_frame().dump();
  EXPECT_EQ(kiroku_ekiden01_team_time, meet_time);
  EXPECT_EQ(univ_table[0].race_counts[0][1], 0);
  for (const char* f : {"last.dat", "rekidaiyuushou.dat", "eikyou.dat", "hikakukiroku.dat"})
    EXPECT_FALSE(file_exists(std::string("data/kako/ekiden01/") + f)) << f;
}

TEST_F(RaceDay, ClosedWindowDuringTheSectionsWritesNoResults) {
  race_course_write("ekiden01", 10, 50);
  test_reset();
  test_script(script::idle(3), script::close());
  race_ekiden01_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(race_done, 0);
  EXPECT_EQ(univ_table[0].race_counts[0][1], 0);
}

// A vacation turn on 1月上旬: the computer entries place the field, the race runs once and leaves
// seeds and target places for the next year, and every history file and log; the save made after
// it brings the previous-race tables back.
class RaceSeason : public season_world_test {
 protected:
  void TearDown() override {
    race_world_clear();
    season_world_test::TearDown();
  }
};

TEST_F(RaceSeason, VacationTurnOfTheNewYearRunsTheRaceOnce) {
  race_world_new_year_vacation();
  season_advance_turn();
  EXPECT_EQ(cur_month, 1);
  EXPECT_EQ(cur_day, 15);
  int field = 0, seeds = 0;
  for (int u = 0; u < univ_count; ++u) {
    const univ_team& t = univ_table[u];
    field += t.qualified_ekiden01;
    seeds += t.seed_ekiden01;
    EXPECT_EQ(t.race_counts[0][1], t.qualified_ekiden01) << u;
    if (t.qualified_ekiden01 == 1) {
      EXPECT_GE(t.race_history[0].place[0], 0);
      // Each university of the field ran ten different sections.
      int sections = 0;
      for (const univ_runner& r : univ_runner_table)
        if (r.univ == u && r.ekiden01_section[r.grade - 1] >= 0) sections |= 1 << r.ekiden01_section[r.grade - 1];
      EXPECT_EQ(sections, 0x3FF) << u;
    }
    if (t.race_history[0].place[0] >= 10 || t.qualified_ekiden01 == 0) {
      EXPECT_EQ(t.target_place, 9) << u;
    }
  }
  EXPECT_EQ(field, 20);
  EXPECT_EQ(seeds, 10);
  for (int u = 15; u < 25; ++u) EXPECT_EQ(univ_table[u].qualified_ekiden01, 1) << "seeded " << u;

  EXPECT_EQ(file_size("data/kako/ekiden01/last.dat"), 13097140u);
  EXPECT_EQ(file_size("data/kako/ekiden01/eikyou.dat"), 4805160u);
  EXPECT_EQ(file_size("data/kako/ekiden01/eikyou2.dat"), 1253520u);
  EXPECT_EQ(file_size("data/kako/ekiden01/rekidaiyuushou.dat"), 25u);
  EXPECT_EQ(file_size(nenpyou_ekiden_path(1)), 32 * 113u);
  EXPECT_EQ(last_year, cur_year);

  const std::vector<univ_runner> runners(last_univ_runner_table, last_univ_runner_table + univ_runner_count);
  const std::vector<univ_team> univs(last_univ_table, last_univ_table + univ_count);
  const double profile = last_course_profile[4][10];
  ASSERT_EQ(save_write_files().outcome, save_outcome::done);
  std::memset(last_univ_runner_table, 0, sizeof last_univ_runner_table);
  std::memset(last_univ_table, 0, sizeof last_univ_table);
  last_course_profile[4][10] = 0;
  last_kukansuu = 0;
  ASSERT_EQ(save_read_files().outcome, save_outcome::done);
  EXPECT_EQ(std::memcmp(last_univ_runner_table, runners.data(), sizeof last_univ_runner_table), 0);
  EXPECT_EQ(std::memcmp(last_univ_table, univs.data(), sizeof last_univ_table), 0);
  EXPECT_EQ(last_course_profile[4][10], profile);
  EXPECT_EQ(last_kukansuu, 10);
}

// The vacation turns of 10月上旬 and 11月上旬 on the shipped courses: the computer entries place
// each field, each relay runs once and leaves its results, seeds, place graph, history
// files and chronicle, and its last state reads back through the previous-race loader.
TEST_F(RaceSeason, VacationTurnsOfTheAutumnRunBothRelays) {
  race_world_autumn_vacation();
  // No comparison record in memory from the tests before (each relay below clears it too).
  std::memset(&hikaku_meet_year, 0, sizeof hikaku_meet_year);
  std::memset(hikaku_section_year, 0, sizeof hikaku_section_year);
  const struct {
    const race_desc& d;
    int month, field, sections, compact;
    uint64_t last_size;
  } relays[] = {{ekiden10_desc(), 10, 10, 6, 1, 5562900}, {ekiden11_desc(), 11, 15, 8, 0, 88439540}};
  for (const auto& c : relays) {
    SCOPED_TRACE(c.d.code);
    const std::string kako = std::string("data/kako/") + c.d.code + "/";
    cur_month = c.month;
    cur_day = 5;
    game_mode = 55;
    option_slots[slot::last_compact] = c.compact;
    const uint64_t chronicle = file_size(nenpyou_ekiden_path(1)).value_or(0);
    std::vector<int> seeds01;
    for (const univ_team& t : univ_table) seeds01.push_back(t.seed_ekiden01);

    season_advance_turn();
    ASSERT_EQ(cur_day, 15);
    ASSERT_EQ(kukansuu, c.sections);
    const int slot = c.d.record_slot;
    int field = 0;
    for (int u = 0; u < univ_count; ++u) {
      const univ_team& t = univ_table[u];
      const int place = t.race_history[slot].place[0];
      field += t.*c.d.qualified;
      EXPECT_EQ(t.race_counts[slot][1], t.*c.d.qualified) << u;
      EXPECT_EQ(t.seed_ekiden01, seeds01[u]) << u;
      if (t.*c.d.qualified != 1) {
        EXPECT_EQ(place, -1) << u;
        continue;
      }
      EXPECT_GE(place, 0) << u;
      EXPECT_LT(place, c.field) << u;
      int sections = 0;
      for (const univ_runner& r : univ_runner_table)
        if (r.univ == u && (r.*c.d.section)[r.grade - 1] >= 0) sections |= 1 << (r.*c.d.section)[r.grade - 1];
      EXPECT_EQ(sections, (1 << c.sections) - 1) << u;
      if (slot == 2) {
        EXPECT_EQ(t.seed_ekiden11, place < 8 ? 1 : 0) << u;
      }
    }
    EXPECT_EQ(field, c.field);
    for (int u = 0; u < univ_count && slot == 1; ++u) EXPECT_EQ(univ_table[u].qualified_ekiden10, u >= 15 && u < 25) << u;
    for (int u = 15; u < 23 && slot == 2; ++u) EXPECT_EQ(univ_table[u].qualified_ekiden11, 1) << "seeded " << u;
    // The place graph's last point is the finishing order, the universities outside the field
    // behind it in index order.
    const int s = kukansuu - 1, k = kukan_len[s] - 1;
    int outside = c.field, winner = -1;
    for (int u = 0; u < univ_count; ++u) {
      const int place = univ_table[u].race_history[slot].place[0];
      EXPECT_EQ(team_point_place[u][s][k], place >= 0 ? place : outside++) << u;
      if (place == 0) winner = u;
    }
    ASSERT_GE(winner, 0);

    EXPECT_EQ(file_size(kako + "last.dat"), c.last_size);
    EXPECT_EQ(file_size(kako + "eikyou.dat"), 4805160u);
    EXPECT_EQ(file_size(kako + "eikyou2.dat"), 1253520u);
    EXPECT_EQ(file_size(kako + "rekidaiyuushou.dat"), 25u);
    // Heading, a line per place, a section prize per section, the empty line.
    EXPECT_EQ(file_size(nenpyou_ekiden_path(1)).value_or(0) - chronicle, (2u + c.field + c.sections) * 113u);
    // The first edition set every section record: the comparison file holds them, its copy and
    // the record in memory the state before the race.
    EXPECT_EQ(hikaku_section_year[0], 0);
    ASSERT_TRUE(hikaku_read(kako + "hikakukiroku_last.dat"));
    EXPECT_EQ(hikaku_section_year[0], 0);
    ASSERT_TRUE(hikaku_read(kako + "hikakukiroku.dat"));
    EXPECT_EQ(hikaku_section_year[c.sections - 1], cur_year);
    EXPECT_EQ(hikaku_meet_year, cur_year);
    std::memset(&hikaku_meet_year, 0, sizeof hikaku_meet_year);
    std::memset(hikaku_section_year, 0, sizeof hikaku_section_year);

    const std::vector<univ_runner> runners(last_univ_runner_table, last_univ_runner_table + univ_runner_count);
    const std::vector<univ_team> univs(last_univ_table, last_univ_table + univ_count);
    EXPECT_EQ(last_kukansuu, c.sections);
    std::memset(last_univ_runner_table, 0, sizeof last_univ_runner_table);
    std::memset(last_univ_table, 0, sizeof last_univ_table);
    ASSERT_TRUE(last_race_load(c.d.last_code));
    EXPECT_EQ(std::memcmp(last_univ_runner_table, runners.data(), sizeof last_univ_runner_table), 0);
    // The loaded universities are as written; the race day's passage lines had left their team
    // times in the copy.
    for (int u = 0; u < univ_count; ++u)
      EXPECT_EQ(std::memcmp(last_univ_table[u].split, univ_table[u].split, sizeof univ_table[u].split), 0) << u;
    EXPECT_EQ(last_univ_table[winner].race_total_time, univ_table[winner].race_total_time);
  }
}

// The October relay of year 2 as the player meets it: the 10月上旬 turn shows the prediction,
// runs the race day and opens its view paused on the player's university; the player starts it,
// switches to the course view and back, to the lap panel, opens the entry list, and leaves
// through the menu; the turn then goes on to 10月中旬.
TEST_F(RaceSeason, TheOctoberRelayDayIsWatchedAndLeftThroughItsMenu) {
  race_world_autumn_vacation();
  live_fixture::load_models();
  image_hito = load_graph(std::string(PYD_SOURCE_DIR) + "/assets/gazou/hito.png");
  vacation_active = 0;
  cur_year = 2;
  cur_month = 10;
  cur_day = 5;
  my_univ = 18;
  option_slots[slot::kantoku_univ] = 1;  // the entry is made for the player; the view still opens
  game_mode = 55;
  static std::vector<std::string> steps;
  steps.clear();
  // The player's input in the view, given once the race day starts: the race day pumps the
  // window about fifty times while it runs, and the view opens paused, so the idle pumps left
  // over only show the paused start a little longer.
  turn_step_observer = [](const std::string& step) {
    steps.push_back(step);
    if (step != "race_ekiden10_run") return;
    test_script(script::idle(150));
    test_script(script::key_stroke(KEY_SPACE), script::idle(30));   // start
    test_script(script::key_stroke(KEY_BACK), script::idle(2));     // the course view
    test_script(script::key_stroke(KEY_BACK), script::idle(1));     // 3D again
    test_script(script::click(20, 145), script::idle(2));           // the lap panel
    test_script(script::key_stroke(KEY_E), script::key_stroke(KEY_E), script::idle(1));  // the entry list
    test_script(script::click(900, 5), script::key_stroke(KEY_RETURN));                 // イベント終了＞＞, はい
  };
  test_reset();
  test_script(script::key_stroke(KEY_RETURN));  // the prediction
  season_advance_turn();
  turn_step_observer = nullptr;

  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_EQ(cur_month, 10);
  EXPECT_EQ(cur_day, 15);
  EXPECT_EQ(univ_table[18].race_counts[1][1], 1);
  EXPECT_GE(univ_table[18].race_history[1].place[0], 0);
  const std::vector<std::string> expected = {"entry_ekiden10_screen", "prediction_ekiden10_view", "race_ekiden10_run"};
  for (const std::string& e : expected)
    EXPECT_NE(std::find(steps.begin(), steps.end(), e), steps.end()) << e;

  const std::vector<frame_record>& frames = test_frames();
  auto first_with = [&](const char* text) {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].has(text)) return static_cast<int>(i);
    return -1;
  };
  const int start = first_with("SPACEキーでスタート");
  ASSERT_GE(start, 0);
  EXPECT_TRUE(frames[start].has("2年10月10月駅伝")) << frames[start].dump();
  EXPECT_TRUE(frames[start].has("カメラ＝id18 U18(")) << frames[start].dump();
  EXPECT_TRUE(frames[start].has("=U18と大会記録(")) << "record lines in the second year";
  const int chart = first_with("6区終点");
  ASSERT_GT(chart, start);
  EXPECT_FALSE(frames[chart].has("7区終点"));
  const int laps = first_with("区間順位表示へ");
  ASSERT_GT(laps, chart);
  EXPECT_GT(first_with("区間エントリー"), laps);
  EXPECT_GE(first_with("本当にイベントを終了してよろしいですか？"), 0);
  EXPECT_FALSE(test_any_frame_has("指示内容確認へ"));

  // Pictures of the race just run: the start as the view opened, the field an hour in (3D with
  // the lap panel, then the course view).
  test_capture_pixels(true);
  race_ekiden10_live_view_start();
  race_ekiden10_live_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/october_day_start.png"));
  race_view_paused = 1;
  race_view_clock = 3600;
  race_view_panel = 1;
  race_ekiden10_live_draw();
  EXPECT_TRUE(test_last_frame().has("U18 ")) << test_last_frame().dump();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/october_day_laps.png"));
  race_view_3d = 0;
  race_ekiden10_live_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/october_day_chart.png"));
  race_view_3d = 1;
  race_view_panel = 0;
  delete_graph(image_hito);
}

// The ten runners of university 0 alike but for their curve (base power `first` + i `step` for
// slot i), so they rank by it, with uphill and downhill 50.
void fixed_way_ten(double first, double step) {
  for (int i = 0; i < 10; ++i) {
    univ_runner& r = univ_runner_table[race_world_slot(0, i)];
    r.base_power = first + i * step;
    r.aptitude_distance = 0.155;
    r.nebari = 50;
    r.spurt = 50;
    r.uphill = 50;
    r.downhill = 50;
  }
}

TEST(SectionAssign, FixedWayPlacesClimberDescenderAndTheOrder) {
  race_world_setup(1);
  // Rank the ten runners of university 0 by model time: slot order by making them faster in turn.
  fixed_way_ten(1.2e-6, 1e-8);
  univ_runner_table[race_world_slot(0, 6)].uphill = 90;
  univ_runner_table[race_world_slot(0, 6)].downhill = 95;  // best at both: 5区
  univ_runner_table[race_world_slot(0, 8)].downhill = 80;
  univ_runner_table[race_world_slot(0, 0)].injury = 1;      // ranked behind the others
  section_assign_fixed(0);
  auto section = [](int i) {
    const univ_runner& r = univ_runner_table[race_world_slot(0, i)];
    return r.ekiden01_section[r.grade - 1];
  };
  EXPECT_EQ(section(6), 4);
  EXPECT_EQ(section(8), 5);
  // The others in rank order (1, 2, 3, 4, 5, 7, 9, then the fastest reserve, slot 10; the injured
  // slot 0 ranks behind every reserve): 2区 1区 3区 9区 4区 7区 8区 10区.
  EXPECT_EQ(section(1), 1);
  EXPECT_EQ(section(2), 0);
  EXPECT_EQ(section(3), 2);
  EXPECT_EQ(section(4), 8);
  EXPECT_EQ(section(5), 3);
  EXPECT_EQ(section(7), 6);
  EXPECT_EQ(section(9), 7);
  EXPECT_EQ(section(0), -1);
  int tenth = -1;
  for (int i = 10; i < 40; ++i)
    if (section(i) == 9) tenth = i;
  EXPECT_GE(tenth, 10);
  race_world_clear();
}

// Equal best climbers and equal best descenders: the one ranked ahead takes the section, whatever
// his slot. Ranked by model time the ten run 9, 8, 7, ..., 0; uphill 90 for slots 3 and 6 (6 is
// ahead: 5区), downhill 80 for slots 2 and 5 (5 is ahead: 6区); the rest in rank order 9, 8, 7,
// 4, 3, 2, 1, 0 take 2区 1区 3区 9区 4区 7区 8区 10区.
TEST(SectionAssign, FixedWayTiesGoToTheRunnerRankedAhead) {
  race_world_setup(1);
  fixed_way_ten(1.3e-6, -1e-8);
  univ_runner_table[race_world_slot(0, 3)].uphill = 90;
  univ_runner_table[race_world_slot(0, 6)].uphill = 90;
  univ_runner_table[race_world_slot(0, 2)].downhill = 80;
  univ_runner_table[race_world_slot(0, 5)].downhill = 80;
  section_assign_fixed(0);
  const int expected[10] = {9, 7, 6, 3, 8, 5, 4, 2, 0, 1};  // by slot, 0-based sections
  for (int i = 0; i < 10; ++i) {
    const univ_runner& r = univ_runner_table[race_world_slot(0, i)];
    EXPECT_EQ(r.ekiden01_section[r.grade - 1], expected[i]) << "slot " << i;
  }
  race_world_clear();
}

}  // namespace

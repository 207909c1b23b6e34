// The race day after the results: the history files, the runner chronicles, fame, the relay
// chronicle, the manager's career log and the university chronicles of a seeded New Year relay.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_after.h"
#include "race/race_day.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

std::vector<nenpyou_record> log_records(const std::string& path) {
  std::vector<nenpyou_record> out;
  auto bytes = read_whole_file(path, 1 << 24);
  if (!bytes) return out;
  out.resize(bytes->size() / sizeof(nenpyou_record));
  std::memcpy(out.data(), bytes->data(), out.size() * sizeof(nenpyou_record));
  return out;
}

std::string text_of(const nenpyou_record& r) { return cp932_to_utf8(r.text); }

uint64_t size_of(const std::string& path) { return file_size(path).value_or(0); }

// 20 universities of ten runners on ten sections of 50 steps; year 3, 1月上旬, 中暑 and 強風.
class RaceAfter : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    constant_tables_build();
    test_script(script::idle(1000000));
    race_world_setup(20);
    race_course_write("ekiden01", 10, 50);
    std::filesystem::create_directories("data/kako");
    option_slots[slot::last_compact] = 1;
    settei_senshunenpyou = 1;
    cur_year = 3;
    cur_month = 1;
    cur_day = 5;
    temperature_class = 2;
    wind_class = 3;
    game_mode = 55;
    seed_rand(3);
  }
  // The vacation running until 9年3月, the player away from the screens.
  static void on_vacation() {
    vacation_active = 1;
    vacation_until_year = 9;
    vacation_until_month = 3;
    current_screen = 999;
    test_reset();
  }
  int runner_of(int u, int section) {
    for (int i = 0; i < univ_runner_count; ++i) {
      const univ_runner& r = univ_runner_table[i];
      if (r.univ == u && r.ekiden01_section[r.grade - 1] == section) return i;
    }
    return -1;
  }
};

TEST_F(RaceAfter, EveryFileHasItsSizeAndTheLogsGrowByAnEntryAnEdition) {
  const int ran = race_world_slot(2, 3), idle = race_world_slot(2, 20);
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(size_of("data/kako/ekiden01/last.dat"), 13097140u);
  EXPECT_EQ(size_of("data/kako/ekiden01/eikyou.dat"), 4805160u);
  EXPECT_EQ(size_of("data/kako/ekiden01/eikyou2.dat"), 1253520u);
  EXPECT_EQ(size_of("data/kako/ekiden01/rekidaiyuushou.dat"), 25u);
  EXPECT_EQ(size_of(senshunenpyou_path(ran, 1)), 4 * 113u);
  EXPECT_EQ(size_of(senshunenpyou_path(idle, 1)), 0u);
  EXPECT_EQ(size_of(nenpyou_ekiden_path(1)), 32 * 113u);
  EXPECT_EQ(size_of(kantokukeireki_path()), 15 * 113u);
  EXPECT_EQ(size_of(nenpyou_univ_path(0)), 15 * 113u);
  EXPECT_EQ(size_of(nenpyou_univ_path(25)), 3 * 113u);

  // The whole form, the next edition.
  option_slots[slot::last_compact] = 0;
  race_done = 0;
  cur_year = 4;
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(size_of("data/kako/ekiden01/last.dat"), 88439540u);
  EXPECT_EQ(size_of("data/kako/ekiden01/rekidaiyuushou.dat"), 50u);
  EXPECT_EQ(size_of(senshunenpyou_path(ran, 1)), 8 * 113u);
  EXPECT_EQ(size_of(nenpyou_univ_path(25)), 6 * 113u);
  // The time analysis marks the slots that did not run, whatever they ran before.
  eikyou_record rec;
  wait_for_all_files();
  std::FILE* f = std::fopen("data/kako/ekiden01/eikyou.dat", "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, static_cast<long>(idle * sizeof rec), SEEK_SET);
  ASSERT_EQ(std::fread(&rec, sizeof rec, 1, f), 1u);
  std::fclose(f);
  EXPECT_EQ(rec.section, -1);
}

TEST_F(RaceAfter, ChronicleRecordsAreExact) {
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  const int i = runner_of(0, 4);
  const univ_runner& r = univ_runner_table[i];
  const int t = static_cast<int>(r.ekiden01_run_time[r.grade - 1]);
  const auto records = log_records(senshunenpyou_path(i, 1));
  ASSERT_EQ(records.size(), 4u);
  std::string stars;
  for (int k = 0; k < 43; ++k) stars += "★";
  const std::string line = format_text("正月駅伝 5区 %d位 %3d分%02d秒 (中暑 強風) チームは%d位",
                                       r.ekiden01_section_place[r.grade - 1] + 1, t / 60, t % 60,
                                       univ_table[0].race_history[0].place[0] + 1);
  const int32_t years[] = {-1, -1, -1, -2};
  const std::string texts[] = {stars, line, stars, ""};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(+records[k].year, years[k]);
    EXPECT_EQ(+records[k].month, 1);
    EXPECT_EQ(+records[k].day, 5);
    EXPECT_EQ(text_of(records[k]), texts[k]);
    // The bytes after the text are zero: the record is the same whoever writes it.
    const size_t n = std::strlen(records[k].text);
    for (size_t b = n; b < sizeof records[k].text; ++b) ASSERT_EQ(records[k].text[b], 0) << k;
  }

  // The relay chronicle: heading, 20 places, 10 section winners, the empty line.
  const auto relay = log_records(nenpyou_ekiden_path(1));
  ASSERT_EQ(relay.size(), 32u);
  EXPECT_EQ(+relay[0].year, 3);
  EXPECT_EQ(text_of(relay[0]), "大学 正月駅伝  (中暑 強風)");
  const univ_team& w = univ_table[univ_sort_idx[0]];
  const int total = static_cast<int>(w.race_history[0].total_time[0]);
  EXPECT_EQ(text_of(relay[1]), format_text("総合 1位 %s大学 %d時間%02d分%02d秒 ※大会新", field_text(w.name).c_str(),
                                          total / 3600, total % 3600 / 60, total % 60));
  EXPECT_TRUE(text_of(relay[20]).starts_with("総合20位")) << text_of(relay[20]);
  EXPECT_TRUE(text_of(relay[21]).starts_with(" 1区区間賞")) << text_of(relay[21]);
  EXPECT_EQ(+relay[31].year, -2);
}

TEST_F(RaceAfter, CareerLogAndUniversityLinesGivePassagePlaces) {
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  const auto log = log_records(kantokukeireki_path());
  ASSERT_EQ(log.size(), 15u);
  const univ_race_history& h = univ_table[0].race_history[0];
  const int total = static_cast<int>(h.total_time[0]);
  EXPECT_EQ(text_of(log[1]), format_text("総合%d位 U00大学 %d時間%02d分%02d秒", h.place[0] + 1, total / 3600,
                                        total % 3600 / 60, total % 60));
  EXPECT_TRUE(text_of(log[2]).starts_with("前半区間 ")) << text_of(log[2]);
  EXPECT_TRUE(text_of(log[3]).starts_with("後半区間 ")) << text_of(log[3]);
  // The last passage place is the finishing place; the runner of 10区 is named.
  const int i = runner_of(0, 9);
  const univ_runner& r = univ_runner_table[i];
  const int t = static_cast<int>(r.ekiden01_run_time[r.grade - 1]);
  EXPECT_EQ(text_of(log[13]), format_text("10区 通過順位 %d位  個人区間 %d位  %s(%d) %d分%02d秒", h.place[0] + 1,
                                         r.ekiden01_section_place[r.grade - 1] + 1, field_text(r.name).c_str(),
                                         r.grade, t / 60, t % 60));
  EXPECT_EQ(std::memcmp(log_records(nenpyou_univ_path(0)).data(), log.data(), log.size() * sizeof log[0]), 0);
  // The previous-race tables hold the race, each university's finishing time in its total.
  EXPECT_EQ(last_year, 3);
  EXPECT_EQ(static_cast<int>(last_univ_table[0].race_total_time), total);
  EXPECT_EQ(last_univ_table[30].race_total_time, 360001);

  // A university outside the field.
  const auto out = log_records(nenpyou_univ_path(31));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(text_of(out[0]), "大学 正月駅伝  (中暑 強風)");
  EXPECT_EQ(text_of(out[1]), "U31大学は出場できず");
  EXPECT_EQ(+out[2].year, -2);
}

// Three universities with steps of two per section, every section the same time within a half:
//   U00 600.5 s (steps 300.25) in 1-5区, 700 s in 6-10区: halves 3002.5 and 3500
//   U01 650 s in 1-5区, 610 s in 6-10区:                   halves 3250 and 3050
//   U02 620 s in 1-5区, 640.5 s (steps 320.25) in 6-10区:   halves 3100 and 3202.5
// First half U00 < U02 < U01, second half U01 < U02 < U00, the other 37 at 360001 behind them.
// A course of nine sections keeps 1-5区 as the first half; its second half is 6-9区:
// U00 2800, U01 2440, U02 2562.
TEST_F(RaceAfter, HalfCourseLinesGivePlacesAndSumsOfEachHalf) {
  const struct {
    int sections;
    const char* lines[3][2];
  } cases[] = {
      {10,
       {{"前半区間 1位  0時間50分02秒", "後半区間 3位  0時間58分20秒"},
        {"前半区間 3位  0時間54分10秒", "後半区間 1位  0時間50分50秒"},
        {"前半区間 2位  0時間51分40秒", "後半区間 2位  0時間53分22秒"}}},
      {9,
       {{"前半区間 1位  0時間50分02秒", "後半区間 3位  0時間46分40秒"},
        {"前半区間 3位  0時間54分10秒", "後半区間 1位  0時間40分40秒"},
        {"前半区間 2位  0時間51分40秒", "後半区間 2位  0時間42分42秒"}}},
  };
  const double step[3][2] = {{300.25, 350}, {325, 305}, {310, 320.25}};  // [u][half]
  for (const auto& c : cases) {
    race_world_setup(3);
    my_univ = 1;
    kukansuu = c.sections;
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = s < c.sections ? 2 : 0;
    for (int u = 0; u < univ_count; ++u) univ_table[u].race_history[0].place[0] = -1;
    for (int u = 0; u < 3; ++u) {
      univ_team& t = univ_table[u];
      t.race_history[0].place[0] = (u + 2) % 3;  // U01 won, U02 second, U00 third
      t.race_history[0].total_time[0] = 6300 + u;
      for (int s = 0; s < c.sections; ++s) t.split[s][0] = t.split[s][1] = step[u][s < 5 ? 0 : 1];
    }
    for (int u = 0; u < 3; ++u) std::filesystem::remove(nenpyou_univ_path(u));
    race_history_last_write(ekiden01_desc());
    ASSERT_TRUE(race_after_logs(ekiden01_desc()));
    for (int u = 0; u < 3; ++u) {
      const auto log = log_records(nenpyou_univ_path(u));
      ASSERT_GT(log.size(), 4u);
      EXPECT_EQ(text_of(log[2]), c.lines[u][0]) << c.sections << " sections, U0" << u;
      EXPECT_EQ(text_of(log[3]), c.lines[u][1]) << c.sections << " sections, U0" << u;
    }
  }
}

TEST_F(RaceAfter, PlayerOutsideTheFieldGetsTheNotEnteredLine) {
  my_univ = 33;
  settei_senshunenpyou = 0;
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  const auto log = log_records(kantokukeireki_path());
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(text_of(log[1]), "U33大学は出場できず");
  // Only the player's runners are chronicled: none ran.
  EXPECT_FALSE(file_exists(senshunenpyou_path(runner_of(1, 0), 1)));
}

TEST_F(RaceAfter, EscapeDuringTheRunnerChroniclesEndsTheVacation) {
  on_vacation();
  // Twenty pumps see the race through; ESC goes down at a pump of the chronicles and is seen at
  // the next runner's.
  test_script(script::idle(20), script::key_press(KEY_ESCAPE), script::idle(20000), script::key_release(KEY_ESCAPE),
              script::key_stroke(KEY_RETURN), script::idle(1000000));
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  const frame_record* message = first_frame_with("ルンルン休暇を中断して復帰しました！");
  ASSERT_NE(message, nullptr);
  ASSERT_GT(message, &test_frames().front());
  // The progress page of the chronicles comes before it (its later counts are held back: the
  // test clock stands still, and the vacation redraws a page at most every 100 ms).
  EXPECT_TRUE(message[-1].has("選手用年表に書き込み中…超絶時間がかかりますm(__)m")) << message[-1].dump();
  // The chronicles go on after the message.
  EXPECT_EQ(size_of(senshunenpyou_path(race_world_slot(19, 9), 1)), 4 * 113u);
}

// ESC held while the race runs only ends the vacation: the player is not sent to the news
// screen, and the race goes on to its chronicles (which no longer test ESC).
TEST_F(RaceAfter, EscapeDuringTheRaceOnlyEndsTheVacation) {
  on_vacation();
  test_script(script::key_press(KEY_ESCAPE), script::key_release(KEY_ESCAPE), script::key_stroke(KEY_RETURN),
              script::idle(1000000));
  process_message();  // ESC is down as the race starts
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 999);
  ASSERT_FALSE(test_frames().empty());
  EXPECT_TRUE(test_frames().front().has_at("ルンルン休暇を中断して復帰しました！", 140, 200)) << test_frames().front().dump();
  EXPECT_TRUE(test_frames().front().has_at("Hit Any Key", 140, 240));
  EXPECT_EQ(frames_with("ルンルン休暇を中断して復帰しました！"), 1);
  EXPECT_TRUE(test_any_frame_has("選手用年表に書き込み中…超絶時間がかかりますm(__)m 0"));
}

TEST_F(RaceAfter, FameOfThePlacesAndTheSectionWinners) {
  for (int u = 0; u < univ_count; ++u) univ_table[u].meisei = 1000;
  ASSERT_TRUE(race_day_simulate(ekiden01_desc()));
  const int32_t gain[10] = {250, 190, 155, 130, 110, 92, 76, 60, 48, 40};
  for (int p = 0; p < 10; ++p) EXPECT_EQ(univ_meisei_gain[p], gain[p]);
  EXPECT_EQ(univ_meisei_gain[10], 0);
  int wins[univ_count] = {};
  for (const univ_runner& r : univ_runner_table)
    if (r.grade >= 1 && r.ekiden01_section[r.grade - 1] >= 0 && r.ekiden01_section_place[r.grade - 1] == 0)
      ++wins[r.univ];
  int total_wins = 0;
  for (int u = 0; u < univ_count; ++u) {
    const int p = univ_table[u].race_history[0].place[0];
    EXPECT_EQ(univ_table[u].meisei, 1000 + (p >= 0 && p < 10 ? gain[p] : 0) + 60 * wins[u]) << u;
    total_wins += wins[u];
  }
  EXPECT_EQ(total_wins, 10);
}

TEST_F(RaceAfter, MissingFameFileEndsTheRaceDayBeforeAnythingIsWritten) {
  std::filesystem::remove("data/meisei/ekiden01.txt");
  test_reset();
  test_script(script::idle(3), script::key_stroke(KEY_RETURN), script::idle(3));
  EXPECT_FALSE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_last_frame().has_at("ekiden01.txtの読み込みに失敗", 100, 100)) << test_last_frame().dump();
  wait_for_all_files();
  EXPECT_TRUE(std::filesystem::is_empty("data/kako/ekiden01"));
  EXPECT_FALSE(file_exists(kantokukeireki_path()));
  EXPECT_FALSE(file_exists(nenpyou_ekiden_path(1)));
  EXPECT_EQ(univ_table[0].race_counts[0][1], 0);
}

TEST_F(RaceAfter, AFieldLargerThanTheCompactFileIsRefusedBeforeTheRace) {
  univ_runner& extra = univ_runner_table[race_world_slot(20, 0)];
  extra.ekiden01_section[extra.grade - 1] = 0;
  test_reset();
  test_script(script::idle(3), script::key_stroke(KEY_RETURN), script::idle(3));
  EXPECT_FALSE(race_day_simulate(ekiden01_desc()));
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_last_frame().has("201")) << test_last_frame().dump();
  EXPECT_FALSE(file_exists("data/kako/ekiden01/last.dat"));
  // The whole form stores any field.
  option_slots[slot::last_compact] = 0;
  game_mode = 55;
  test_reset();
  test_script(script::idle(1000000));
  EXPECT_TRUE(race_day_simulate(ekiden01_desc()));
}

TEST(MeiseiTable, ParsesOneValuePerLine) {
  std::string many;  // 41 lines: 1 .. 41
  for (int i = 1; i <= 41; ++i) many += std::to_string(i) + "\n";
  struct parse_case {
    std::string text;
    int entry;
    int32_t value;
  };
  const parse_case cases[] = {
      {"1,50\n", 0, 50},                      // a later field of the line replaces an earlier one
      {"abc\n9\n", 0, 0},                     // no digit
      {"abc\n9\n", 1, 9},
      {"-20\n", 0, -20},
      {"5\n6", 1, 6},                         // no final line feed
      {"5\n6", 2, 0},                         // a short file: 0 for the rest
      {"30\r\n", 0, 30},
      {"1.9\n", 0, 1},
      {std::string(100, 'x') + "7\n", 0, 7},  // after 100 characters a new field begins
      {many, 39, 40},
  };
  for (const parse_case& c : cases) {
    int32_t gain[univ_count];
    std::fill(std::begin(gain), std::end(gain), 77);
    meisei_table_parse(c.text.data(), c.text.size(), gain);
    EXPECT_EQ(gain[c.entry], c.value) << c.text.substr(0, 20) << " entry " << c.entry;
  }
}

// The high-school tables add the numbers of a line up, and read only as many places as asked.
TEST(MeiseiTable, HighSchoolFieldsAddUp) {
  struct parse_case {
    std::string text;
    int entry;
    int32_t value;
  };
  const parse_case cases[] = {
      {"10,5\n", 0, 15},                              // 10 + 5
      {"30,-20,abc\n", 0, 10},                        // 30 - 20; a field without a digit gives nothing
      {"1\n2\n3\n", 1, 2},
      {"1\n2\n3\n", 2, 0},                            // only two places read
      {"4," + std::string(99, 'x') + "78\n", 0, 19},  // the 7 is a field's 100th character: 4 + 7 + 8
  };
  for (const parse_case& c : cases) {
    int32_t gain[3] = {77, 77, 77};
    meisei_table_parse(c.text.data(), c.text.size(), 2, true, gain);
    EXPECT_EQ(c.entry < 2 ? gain[c.entry] : gain[2] - 77, c.value) << c.text.substr(0, 20) << " entry " << c.entry;
  }
}

}  // namespace

/*
 * Tests last.dat as the race day writes it after the New Year relay, and as last_race_load reads
 * it back into the previous-race tables. The compact form keeps only the runners who ran, in table
 * order, and blanks the rest. The whole form copies every slot. The loader tells the two forms
 * apart by file size, not by the current option. The winners file gains one record per write.
 * Short, long, badly headed or missing files are refused: the tables keep their marks and a
 * failure message waits for a key. SetUp gives every table field distinct values, so the memcmp
 * checks catch a misplaced record.
 */
#include "raceinfo/last_race.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "race/race_after.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace {

// A field of 20 universities with ten runners each in the New Year relay, and a course of ten
// sections of 50 steps, as the race day leaves them when it writes last.dat.
class LastRace : public platform_test {
 protected:
  temp_dir dir;
  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    test_script(script::idle(1000));
    // Twenty universities with ten runners each make the 200 entered runners counted below.
    race_world_setup(20);
    race_course_write("ekiden01", 10, 50);
    kukansuu = 10;
    // Sections past the tenth get length 0, so only ten sections carry steps.
    for (int s = 0; s < max_sections; ++s) kukan_len[s] = s < 10 ? 50 : 0;
    course_profile[4][7] = 0.03;
    temperature_class = 2;
    wind_class = 3;
    meet_record_new = 1;
    section_record_new[6] = 1;
    cur_year = 7;
    for (int u = 0; u < univ_count; ++u) {
      // Only the 20 entered universities get a place. (u + 3) % 20 puts university 17 first, and
      // every other university stores -1.
      univ_table[u].race_history[0].place[0] = u < 20 ? (u + 3) % 20 : -1;
      // Distinct totals per university: university 17's 39017.5 is the time the winners file must
      // hold.
      univ_table[u].race_history[0].total_time[0] = u < 20 ? 39000.5 + u : 360001;
      univ_table[u].split[2][5] = 180.25 + u;
    }
    // Every runner gets a different time, so a runner copied into the wrong slot fails memcmp.
    for (int i = 0; i < univ_runner_count; ++i) univ_runner_table[i].ekiden01_run_time[0] = i * 0.5;
    // The loads must leave game_mode at 55, whether they succeed or fail.
    game_mode = 55;
  }
  // Marks in the previous-race tables that a refused load must leave.
  void mark_tables() {
    // These marks differ from anything the written file holds, so any overwrite by a refused load
    // shows.
    last_year = 99;
    last_kukansuu = 3;
    last_univ_runner_table[5].univ = 33;
    last_univ_table[2].meisei = 1234;
  }
  void expect_marks_kept() {
    EXPECT_EQ(last_year, 99);
    EXPECT_EQ(last_kukansuu, 3);
    EXPECT_EQ(last_univ_runner_table[5].univ, 33);
    EXPECT_EQ(last_univ_table[2].meisei, 1234);
  }
  const last_race_form& ekiden01() { return *last_race_form_of(1); }
};

TEST_F(LastRace, CompactFileRoundTripsTheRunnersWhoRanAndBlanksTheRest) {
  option_slots[slot::last_compact] = 1;
  race_history_last_write(ekiden01_desc());
  // 13097140 bytes is the compact size for race code 1, matching compact_sizes[0] below.
  EXPECT_EQ(file_size("data/kako/ekiden01/last.dat"), 13097140u);
  ASSERT_TRUE(last_race_load(1));
  int n = 0;
  for (int i = 0; i < univ_runner_count; ++i) {
    // Runners with no ekiden01 entry are skipped. The compact file packs the others from slot 0 in
    // table order.
    if (runner_race_entry(univ_runner_table[i], &univ_runner::ekiden01_section) < 0) continue;
    ASSERT_EQ(std::memcmp(&last_univ_runner_table[n], &univ_runner_table[i], sizeof(univ_runner)), 0) << i;
    ++n;
  }
  // 20 universities x 10 runners.
  EXPECT_EQ(n, 200);
  // Slots from 200 up are blank: grade 0, and -1 for section and place in all four year slots.
  for (int i = 200; i < univ_runner_count; ++i) {
    const univ_runner& r = last_univ_runner_table[i];
    ASSERT_EQ(r.grade, 0);
    ASSERT_EQ(last_runner_section(ekiden01(), r), -1);
    ASSERT_EQ(last_runner_place(ekiden01(), r), -1);
    for (int y = 0; y < 4; ++y) ASSERT_EQ(r.ekiden01_section[y], -1);
  }
  EXPECT_EQ(std::memcmp(last_univ_table, univ_table, sizeof univ_table), 0);
  EXPECT_EQ(last_year, 7);
  EXPECT_EQ(last_kukansuu, 10);
  EXPECT_EQ(last_kukan_len[9], 50);
  EXPECT_EQ(last_course_profile[4][7], 0.03);
  EXPECT_EQ(last_temperature_class, 2);
  EXPECT_EQ(last_wind_class, 3);
  EXPECT_EQ(last_meet_record_new, 1);
  EXPECT_EQ(last_section_record_new[6], 1);
  EXPECT_EQ(game_mode, 55);
}

TEST_F(LastRace, WholeFileRoundTripsEverySlotAndTheOtherFormIsReadByItsSize) {
  option_slots[slot::last_compact] = 0;
  race_history_last_write(ekiden01_desc());
  EXPECT_EQ(file_size("data/kako/ekiden01/last.dat"), 88439540u);
  // The file is the whole form (88439540 bytes), so it still loads whole though the option now
  // says compact.
  option_slots[slot::last_compact] = 1;  // the option changed since the file was written
  ASSERT_TRUE(last_race_load(1));
  EXPECT_EQ(std::memcmp(last_univ_runner_table, univ_runner_table, sizeof univ_runner_table), 0);
  EXPECT_EQ(std::memcmp(last_univ_table, univ_table, sizeof univ_table), 0);

  // And a compact file read while the option says whole.
  race_history_last_write(ekiden01_desc());
  option_slots[slot::last_compact] = 0;
  ASSERT_TRUE(last_race_load(1));
  // The 200th runner packed (slot 199) belongs to university 19. Slot 200 is blank.
  EXPECT_EQ(last_univ_runner_table[199].univ, 19);
  EXPECT_EQ(last_univ_runner_table[200].grade, 0);
}

TEST_F(LastRace, WinnersFileGrowsByOneRecordAnEdition) {
  race_history_last_write(ekiden01_desc());
  race_history_last_write(ekiden01_desc());
  auto bytes = read_whole_file("data/kako/ekiden01/rekidaiyuushou.dat", 1000);
  ASSERT_TRUE(bytes);
  // Two writes of 25 bytes each. Within a record, the year sits at offset 0, the name at 4 and the
  // double time at 17, so the second record's fields sit at 25, 29 and 42.
  ASSERT_EQ(bytes->size(), 50u);
  // University 17 finished first: (17 + 3) % 20 == 0.
  int32_t year;
  double time;
  std::memcpy(&year, bytes->data() + 25, 4);
  std::memcpy(&time, bytes->data() + 25 + 17, 8);
  EXPECT_EQ(year, 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()) + 29), "U17");
  EXPECT_EQ(time, 39017.5);
}

TEST_F(LastRace, AShortMissingOrBadFileIsRefusedAndTheTablesStay) {
  option_slots[slot::last_compact] = 1;
  race_history_last_write(ekiden01_desc());
  const std::string path = "data/kako/ekiden01/last.dat";
  struct refused_case {
    const char* what;
    void (*damage)(const std::string&);
  };
  const refused_case cases[] = {
      {"short", [](const std::string& p) { std::filesystem::resize_file(p, 13097139); }},
      {"long", [](const std::string& p) { std::filesystem::resize_file(p, 13097141); }},
      {"bad section count",
       [](const std::string& p) {
         std::vector<char> b(13097140);
         read_file_exact(p, b.data(), b.size());
         // The header's second int32 is the section count, and 21 must be refused. The first int32
         // is the year, as the hand-made file below shows.
         const int32_t sections = 21;
         std::memcpy(b.data() + 4, &sections, 4);
         replace_file(p, b.data(), b.size());
       }},
      {"missing", [](const std::string& p) { std::filesystem::remove(p); }},
  };
  for (const refused_case& c : cases) {
    // Each case rewrites a good file, because the previous case damaged or removed it. The damage
    // must land only after the write has finished.
    race_history_last_write(ekiden01_desc());
    wait_for_all_files();
    c.damage(path);
    mark_tables();
    test_reset();
    // RETURN dismisses the failure message that a refused load shows.
    test_script(script::idle(2), script::key_stroke(KEY_RETURN));
    EXPECT_FALSE(last_race_load(1)) << c.what;
    expect_marks_kept();
    EXPECT_TRUE(test_last_frame().has_at("data/kako/ekiden01/last.datの読み込みに失敗", 100, 100)) << c.what;
    // The player goes back to the screen he came from: the game goes on.
    EXPECT_EQ(game_mode, 55) << c.what;
  }
}

TEST_F(LastRace, UnknownCodeShowsNothingAndChangesNothing) {
  mark_tables();
  test_script(script::idle(2), script::key_stroke(KEY_RETURN));
  // Code 0 has no form: the load fails without a message and without touching the tables.
  EXPECT_FALSE(last_race_load(0));
  expect_marks_kept();
  EXPECT_TRUE(test_last_frame().texts.empty() || !test_last_frame().has("last.dat")) << test_last_frame().dump();
}

// A compact file of the 11月駅伝予選 made by hand: 256 records in file order, and the empty
// slots count as not entered only in the race loaded last.
TEST_F(LastRace, EveryRaceCodeHasItsOwnFormAndEmptySlots) {
  const int codes[] = {1, 10, 11, 101, 111};
  const uint64_t compact_sizes[] = {13097140, 5562900, 8791860, 21707700, 16110836};
  for (int i = 0; i < 5; ++i) {
    // Compact sizes differ per race code, while the whole form is always 88439540 bytes.
    EXPECT_EQ(last_dat_bytes(*last_race_form_of(codes[i]), true), compact_sizes[i]);
    EXPECT_EQ(last_dat_bytes(*last_race_form_of(codes[i]), false), 88439540u);
  }

  std::filesystem::create_directories("data/kako/yosen11");
  // 256 runners from 32 universities, each with section i % 8 and place i in year slot 1.
  std::vector<univ_runner> runners(256);
  for (int i = 0; i < 256; ++i) {
    runners[i].univ = i % 32;
    runners[i].grade = 2;
    runners[i].yosen11_section[1] = i % 8;
    runners[i].yosen11_place[1] = i;
  }
  std::vector<char> head(last_dat_head_bytes, 0);
  // Header: year 4, section count 8. The rest of the header and the university block stay zero.
  const int32_t h[] = {4, 8};
  std::memcpy(head.data(), h, sizeof h);
  std::vector<char> tail(last_dat_univ_bytes, 0);
  ASSERT_TRUE(replace_file_blocks("data/kako/yosen11/last.dat",
                                  {{head.data(), head.size()},
                                   {runners.data(), runners.size() * sizeof(univ_runner)},
                                   {tail.data(), tail.size()}}));
  ASSERT_TRUE(last_race_load(111));
  const last_race_form& yosen11 = *last_race_form_of(111);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(last_runner_place(yosen11, last_univ_runner_table[i]), i);
  int listed = 0;
  for (const univ_runner& r : last_univ_runner_table) listed += last_runner_section(yosen11, r) >= 0 ? 1 : 0;
  EXPECT_EQ(listed, 256);
  // Slot 256 lies past the file's runners, so it is blanked with -1 for this race.
  EXPECT_EQ(last_univ_runner_table[256].yosen11_section[0], -1);
  EXPECT_EQ(last_year, 4);

  // The 10月駅伝 after the New Year relay: the empty slots now carry the 10月駅伝's -1 only.
  option_slots[slot::last_compact] = 1;
  race_history_last_write(ekiden01_desc());
  wait_for_all_files();
  std::filesystem::create_directories("data/kako/ekiden10");
  std::filesystem::copy_file("data/kako/yosen11/last.dat", "data/kako/ekiden10/last.dat");
  // Truncating to 5562900 bytes, code 10's compact size, makes the copy load as an ekiden10 file.
  std::filesystem::resize_file("data/kako/ekiden10/last.dat", 5562900);
  ASSERT_TRUE(last_race_load(1));
  EXPECT_EQ(last_univ_runner_table[300].ekiden01_section[0], -1);
  ASSERT_TRUE(last_race_load(10));
  EXPECT_EQ(last_univ_runner_table[300].ekiden10_section[3], -1);
  // Loading code 10 blanks only the ekiden10 fields, so slot 300 keeps 0 in ekiden01_section.
  EXPECT_EQ(last_univ_runner_table[300].ekiden01_section[0], 0);
  // Form 1 still reads slot 300 as not entered.
  EXPECT_EQ(last_runner_section(*last_race_form_of(1), last_univ_runner_table[300]), -1);
}

}  // namespace

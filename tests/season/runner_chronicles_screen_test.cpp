// The runners' chronicles and the April freshman lists as a turn writes them: which files grow
// and by how much, the progress shown every 100 files, ESC ending the vacation, and a window
// closed half way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "season/runner_chronicles.h"
#include "shell/nenpyou.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"
#include "support/runner_fixture.h"

using namespace script;

namespace {

constexpr int own_univ = 4;
constexpr int own_koukou = 700;
// Slots of the player's runners; every other runner is of another school.
constexpr int own_univ_runners[] = {160, 161, 170};
constexpr int own_koukou_runners[] = {10500, 10501, 26000};
constexpr int chronicled_all = univ_runner_count + koukou_runner_count;

class RunnerChronicles : public platform_test {
 protected:
  temp_dir dir{{"data/tenki", "data/kako"}};
  void SetUp() override {
    platform_test::SetUp();
    runner_test_reset();
    constant_tables_build();
    aptitude_distance_table_build();
    if (font_main <= 0) font_main = create_font(16);
    my_univ = own_univ;
    my_koukou = own_koukou;
    current_screen = 3;
    cur_year = 3;
    cur_month = 6;
    cur_day = 15;
    for (int i = 0; i < univ_runner_count; ++i) univ_runner_table[i].univ = i / 40 == own_univ ? 39 : i / 40;
    for (int i = 0; i < koukou_runner_count; ++i) koukou_runner_table[i].koukou = i / 15 == own_koukou ? 0 : i / 15;
    for (int i : own_univ_runners) univ_runner_table[i].univ = own_univ;
    set_field_text(univ_table[own_univ].name, "青葉");
    univ_runner_table[161].grade = 2;
    univ_runner_table[161].injury = 1;
    for (int i : own_koukou_runners) koukou_runner_table[i].koukou = own_koukou;
  }
  static std::vector<nenpyou_record> records_of(const std::string& path) {
    std::string bytes = read_bytes(path);
    std::vector<nenpyou_record> out(bytes.size() / sizeof(nenpyou_record));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(nenpyou_record));
    return out;
  }
  static size_t size_of(const std::string& path) { return file_size(path).value_or(0); }
  // Every chronicle holds `own` entries (the player's runners) or `other` entries: 5 records of
  // 113 bytes for a university runner, 4 for a high-school runner.
  static void expect_entries(size_t own, size_t other) {
    for (int i = 0; i < univ_runner_count; ++i) {
      bool mine = univ_runner_table[i].univ == own_univ;
      ASSERT_EQ(size_of(senshunenpyou_path(i, 1)), 565u * (mine ? own : other)) << i;
    }
    for (int i = 0; i < koukou_runner_count; ++i) {
      bool mine = koukou_runner_table[i].koukou == own_koukou;
      ASSERT_EQ(size_of(senshunenpyou_path(i, 0)), 452u * (mine ? own : other)) << i;
    }
  }
};

TEST_F(RunnerChronicles, OnlyThePlayersRunnersUnlessAllAreChosen) {
  settei_senshunenpyou = 0;
  test_script(idle(10));
  runner_chronicles_write();
  EXPECT_EQ(game_mode, 10);
  expect_entries(1, 0);
  auto recs = records_of(senshunenpyou_path(161, 1));
  ASSERT_EQ(recs.size(), 5u);
  const int32_t years[] = {3, -1, -1, -1, -2};
  for (size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(+recs[i].year, years[i]);
    EXPECT_EQ(+recs[i].month, 6);
    EXPECT_EQ(+recs[i].day, 15);
  }
  EXPECT_EQ(cp932_to_utf8(recs[0].text), "青葉大学 2年生    【怪我あり】");
  EXPECT_STREQ(recs[4].text, "");

  settei_senshunenpyou = 1;
  test_script(idle(chronicled_all / 100 + 1));
  runner_chronicles_write();
  EXPECT_EQ(game_mode, 10);
  // 278 pumps kept the window open (one every 100 files); the progress was shown with the first
  // file (the clock of the test stands still, so no later frame was due).
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames.back().has_at("選手用年表に書き込み中…超絶時間がかかりますm(__)m 0", 400, 700));
  EXPECT_TRUE(frames.back().has_at("現在3年6月15日", 140, 240));
  EXPECT_FALSE(frames.back().has("ルンルン休暇中"));
  expect_entries(2, 1);
  for (const auto& r : records_of(senshunenpyou_path(26114, 0))) EXPECT_TRUE(cp932_valid(r.text)) << r.text;
}

TEST_F(RunnerChronicles, EscapeEndsTheVacationAndTheChroniclesGoOn) {
  settei_senshunenpyou = 1;
  vacation_active = 1;
  vacation_until_year = 9;
  vacation_until_month = 2;
  current_screen = 999;
  // ESC is down at the first pump and held for 60 ms of the notice; then a key answers it.
  test_script(key_press(KEY_ESCAPE), idle(60), key_release(KEY_ESCAPE), key_stroke(KEY_RETURN),
              idle(chronicled_all / 100));
  runner_chronicles_write();
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(game_mode, 10);
  const auto& frames = test_frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(frames[0].has_at("9年2月までルンルン休暇中(ESCキーで中断)", 140, 200)) << frames[0].dump();
  EXPECT_TRUE(frames[1].has_at("ルンルン休暇を中断して復帰しました！", 140, 200)) << frames[1].dump();
  EXPECT_TRUE(frames[1].has_at("Hit Any Key", 140, 240));
  // The notice took more than 50 ms: the progress is shown again at the next hundred.
  EXPECT_TRUE(frames[2].has_at("選手用年表に書き込み中…超絶時間がかかりますm(__)m 100", 400, 700)) << frames[2].dump();
  EXPECT_FALSE(frames[2].has("ルンルン休暇中"));
  EXPECT_EQ(size_of(senshunenpyou_path(26114, 0)), 452u);
}

TEST_F(RunnerChronicles, ClosedWindowStopsAtTheNextPump) {
  settei_senshunenpyou = 1;
  test_script(idle(2));  // the pumps after file 1 and file 101; closed at file 201
  runner_chronicles_write();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(size_of(senshunenpyou_path(200, 1)), 565u);
  EXPECT_EQ(size_of(senshunenpyou_path(201, 1)), 0u);
}

TEST_F(RunnerChronicles, FreshmanListsPumpAfterEverySchoolFile) {
  cur_month = 4;
  cur_day = 5;
  for (int k : {0, 1, 2}) set_field_text(koukou_school_table[k].name, "東野");
  test_script(idle(3));  // closed while the fourth school's file is done
  freshman_lists_write();
  EXPECT_EQ(game_mode, 1);
  EXPECT_GT(size_of(kantokukeireki_path()), 0u);
  EXPECT_GT(size_of(nenpyou_koukou_path(3)), 0u);
  EXPECT_EQ(size_of(nenpyou_koukou_path(4)), 0u);

  game_mode = 10;
  test_reset();
  test_script(idle(koukou_count + univ_count));
  freshman_lists_write();
  EXPECT_EQ(game_mode, 10);
  EXPECT_GT(size_of(nenpyou_univ_path(39)), 0u);
  auto recs = records_of(nenpyou_koukou_path(2));
  ASSERT_GE(recs.size(), 2u);
  EXPECT_EQ(cp932_to_utf8(recs.back().text), "");
  EXPECT_EQ(+recs.back().year, -2);
}

}  // namespace

// The autumn chain of the high-school relays, headless: the 47 prefectural qualifiers and the 11
// regional relays run on one world, with their flags, fame, records and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "race/koukou_files.h"
#include "race/koukou_live_view.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "shell/name_lists.h"
#include "support/koukou_world.h"
#include "support/platform_fixture.h"
#include "support/race_world.h"
#include "support/season_world.h"

namespace fs = std::filesystem;

namespace {

// Schools per prefecture: 7, with a prefecture of 5 (1) and one of 35 (2).
int schools_in(int p) { return p == 1 ? 5 : p == 2 ? 35 : 7; }
// Prefectures per region: six schools of each make the region's field size.
constexpr int prefectures_in_region[tiku_count] = {1, 6, 4, 4, 5, 4, 6, 5, 4, 4, 4};
// Fame of places 1-10 as race_fame_write writes it.
constexpr int fame_table[10] = {250, 190, 155, 130, 110, 92, 76, 60, 48, 40};

class KoukouAreaRelays : public platform_test {
 protected:
  temp_dir dir;
  int schools = 0;
  std::vector<int> first_school;  // of each prefecture

  void SetUp() override {
    platform_test::SetUp();
    season_world_fonts();
    test_script(script::idle(1000000));
    game_mode = 55;
    seed_rand(39);
    for (int p = 0; p < todoufuken_count; ++p) {
      first_school.push_back(schools);
      schools += schools_in(p);
    }
    koukou_world_setup(yosenkoukou_desc(), schools);
    constant_tables_build();
    int c = 0;
    for (int p = 0; p < todoufuken_count; ++p) {
      koukou_count_by_pref[p] = schools_in(p);
      for (int k = 0; k < schools_in(p); ++k) koukou_school_table[c++].todoufuken = p;
    }
    for (; c < koukou_count; ++c) koukou_school_table[c].todoufuken = -1;  // schools without runners lie nowhere
    int p = 0;
    for (int r = 0; r < tiku_count; ++r) {
      set_field_text(tiku_table[r].name, "地" + std::to_string(r));
      for (int k = 0; k < prefectures_in_region[r]; ++k, ++p) {
        todoufuken_table[p].tiku = r;
        set_field_text(todoufuken_table[p].name, "県" + std::to_string(p));
      }
    }
    cur_month = 10;
    race_course_write("ekidenkoukou", 7, 20);
    race_fame_write("yosenkoukou");
    race_fame_write("tikutaikai");
    fs::create_directories("data/kako/yosenkoukou");
    fs::create_directories("data/kako/tikutaikai");
  }
  void TearDown() override {
    koukou_world_clear();
    std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
  }

  static int entered_in_analysis() {
    int n = 0;
    for (const eikyou_record& e : eikyou_table) n += e.section >= 0 && e.runner >= 0 ? 1 : 0;
    return n;
  }
  static int section_wins(int c, int32_t (koukou_runner::*place)[3], int32_t (koukou_runner::*section)[3]) {
    int n = 0;
    for (int i = c * 15; i < c * 15 + 15; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      n += (r.*section)[r.grade - 1] >= 0 && (r.*place)[r.grade - 1] == 0 ? 1 : 0;
    }
    return n;
  }
  static void expect_size(const std::string& path, uintmax_t bytes) {
    wait_for_all_files();
    ASSERT_TRUE(file_exists(path)) << path;
    EXPECT_EQ(file_size(path), bytes) << path;
  }
  // The files of area n of a race, by their names and sizes.
  static void area_files(const std::string& code, int n, const char* all, const char* top10, const char* winners) {
    const std::string k = "data/kako/" + code + "/", e = std::to_string(n) + ".dat";
    expect_size(k + "last" + e, last_dat_koukou::bytes);
    expect_size(k + "eikyou" + e, 4805160);
    expect_size(k + all + e, sizeof(gaiyou_all_record));
    expect_size(k + top10 + e, sizeof(kukantop10_record));
    expect_size(k + winners + e, 25);
    expect_size(k + "hikakukiroku" + e, 96697);
    expect_size(k + "hikakukiroku_last" + e, 96697);
    // The big files go at once: 58 of them would fill the disk of a test run.
    fs::remove(k + "last" + e);
    fs::remove(k + "eikyou" + e);
  }
};

TEST_F(KoukouAreaRelays, AutumnChainGivesFiftyEightNationalTeams) {
  // Last year's flags are overwritten for every school.
  for (int c = 0; c < schools; ++c) koukou_school_table[c].qualified_ekidenkoukou = 1;
  for (int c = 0; c < schools; ++c) koukou_school_table[c].qualified_tikutaikai = 1;
  for (int c = 0; c < schools; ++c) koukou_school_table[c].tiku_representative = c % 2;

  int analysed = 0;
  for (int p = 0; p < todoufuken_count; ++p) {
    race_yosenkoukou_run(p);
    ASSERT_EQ(game_mode, 55) << p;
    ASSERT_EQ(race_done_todoufuken[p], 1);
    // The analysis adds up over the prefectures: 7 entered runners per school.
    analysed += 7 * schools_in(p);
    EXPECT_EQ(entered_in_analysis(), analysed) << p;
    area_files("yosenkoukou", p, "last_gaiyou_todoufukengoto", "last_kukantop10_kengoto", "rekidaiyuushou_todoufukengoto");
  }
  EXPECT_FALSE(file_exists("data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat"));

  // Qualification: one winner per prefecture, min(6, n) to the regional relay, in place order.
  for (int p = 0; p < todoufuken_count; ++p) {
    int winners = 0, regional = 0;
    for (int c = first_school[p]; c < first_school[p] + schools_in(p); ++c) {
      const koukou_team& t = koukou_school_table[c];
      const int place = t.race_history[2].place[0];
      ASSERT_GE(place, 0);
      ASSERT_LT(place, schools_in(p));
      EXPECT_EQ(t.qualified_ekidenkoukou, place == 0 ? 1 : 0) << c;
      EXPECT_EQ(t.qualified_tikutaikai, place < 6 ? 1 : 0) << c;
      EXPECT_EQ(t.race_counts[2][1], 1);
      winners += t.qualified_ekidenkoukou;
      regional += t.qualified_tikutaikai;
      expect_size("data/kako/yosenkoukou/last_gaiyou_koukougoto" + std::to_string(c) + ".dat", 676);
    }
    EXPECT_EQ(winners, 1) << p;
    EXPECT_EQ(regional, std::min(6, schools_in(p))) << p;
    // The meet record of the prefecture is its winner's total.
    int winner = -1;
    for (int c = first_school[p]; c < first_school[p] + schools_in(p); ++c)
      if (koukou_school_table[c].race_history[2].place[0] == 0) winner = c;
    EXPECT_EQ(todoufuken_table[p].best_total_time[2], static_cast<int32_t>(koukou_school_table[winner].race_total_time));
    EXPECT_STREQ(todoufuken_table[p].best_total_koukou[2], koukou_school_table[winner].name);
    EXPECT_LT(todoufuken_table[p].section_records[2].time[0], 360001);
  }
  // The all-time national tables are not touched by a qualifier.
  EXPECT_EQ(koukou_rekidai_top10.team_record[0].time, 360001);
  EXPECT_EQ(koukou_rekidai_top10.section_top10[0].time[0][0], 360001);

  // Fame: places 1-10 of the table, 10 per section win, and the place bonus by groups of
  // k0 = max(1, n div 10): 10, 9, 8, 7, 6 for n = 5; 10 for places 1-3 down to 0 from 31 on for n = 35.
  for (int p : {1, 2}) {
    const int k0 = std::max(1, schools_in(p) / 10);
    for (int c = first_school[p]; c < first_school[p] + schools_in(p); ++c) {
      const koukou_team& t = koukou_school_table[c];
      const int k = t.race_history[2].place[0];
      const int bonus = std::max(0, 10 - k / k0);
      if (p == 1) {
        EXPECT_EQ(bonus, 10 - k);
      }
      if (p == 2 && k >= 30) {
        EXPECT_EQ(bonus, 0);
      }
      const int wins = section_wins(c, &koukou_runner::yosenkoukou_section_place, &koukou_runner::yosenkoukou_section);
      EXPECT_EQ(t.meisei, (k < 10 ? fame_table[k] : 0) + 10 * wins + bonus) << "school " << c << " place " << k;
    }
  }

  // The regional relays: entries of the qualified schools only, then the eleven races.
  ASSERT_TRUE(koukou_entry_place(tikutaikai_desc()));
  std::vector<int> fame_before(schools);
  for (int c = 0; c < schools; ++c) fame_before[c] = koukou_school_table[c].meisei;
  analysed = 0;
  for (int r = 0; r < tiku_count; ++r) {
    race_tikutaikai_run(r);
    ASSERT_EQ(game_mode, 55) << r;
    ASSERT_EQ(race_done_tiku[r], 1);
    const int field = r == 1 ? tiku_field_size[r] - 1 : tiku_field_size[r];  // prefecture 1 sends five
    analysed += 7 * field;
    EXPECT_EQ(entered_in_analysis(), analysed) << r;
    area_files("tikutaikai", r, "last_gaiyou_tikugoto", "last_kukantop10_tikugoto", "rekidaiyuushou_tikugoto");
  }

  int national = 0, representatives = 0;
  for (int c = 0; c < schools; ++c) {
    const koukou_team& t = koukou_school_table[c];
    national += t.qualified_ekidenkoukou;
    representatives += t.tiku_representative;
    const bool won_prefecture = t.race_history[2].place[0] == 0;
    if (t.tiku_representative == 1) {
      EXPECT_FALSE(won_prefecture) << c;
    }
    // Only the regional field ran: the others have no place this year.
    EXPECT_EQ(t.race_history[3].place[0] >= 0, t.qualified_tikutaikai == 1) << c;
    if (t.qualified_tikutaikai != 1) {
      EXPECT_EQ(t.meisei, fame_before[c]) << c;
    }
  }
  EXPECT_EQ(national, 58);
  EXPECT_EQ(representatives, 11);

  for (int r = 0; r < tiku_count; ++r) {
    // The representative is the best school of the region without the national place.
    int best_other = -1, representative = -1;
    for (int c = 0; c < schools; ++c) {
      const koukou_team& t = koukou_school_table[c];
      if (todoufuken_table[t.todoufuken].tiku != r) continue;
      if (t.tiku_representative == 1) representative = c;
      if (t.race_history[3].place[0] < 0 || t.race_history[2].place[0] == 0) continue;
      if (best_other < 0 || t.race_history[3].place[0] < koukou_school_table[best_other].race_history[3].place[0])
        best_other = c;
    }
    EXPECT_EQ(representative, best_other) << r;
  }
  // A prefecture winner ran its regional relay without its qualifier runners.
  for (int c = 0; c < schools; ++c) {
    if (koukou_school_table[c].race_history[2].place[0] != 0) continue;
    for (int i = c * 15; i < c * 15 + 15; ++i) {
      const koukou_runner& x = koukou_runner_table[i];
      if (x.yosenkoukou_section[x.grade - 1] >= 0) {
        EXPECT_EQ(x.tikutaikai_section[x.grade - 1], -1) << i;
      }
    }
  }

  // A resumed turn goes straight to the view: nothing is raced again.
  race_yosenkoukou_run(3);
  race_tikutaikai_run(3);
  EXPECT_FALSE(file_exists("data/kako/yosenkoukou/last3.dat"));
  EXPECT_FALSE(file_exists("data/kako/tikutaikai/last3.dat"));
  expect_size("data/kako/tikutaikai/rekidaiyuushou_tikugoto3.dat", 25);
}

// The player's prefecture: its qualifier shows the prediction and then the one live view, titled
// with the prefecture, its entry list on one page for its seven schools; two ENTERs end it. The
// other prefectures race without a screen.
// Region 0 is prefecture 0 alone; its schools 0-5 run the regional relay. School 0 won the
// prefecture (it holds the national place) and, far the fastest even without its qualifier
// runners, wins the region too: the region's place then goes to the school placed second.
TEST_F(KoukouAreaRelays, ARegionalWinnerWithTheNationalPlaceLeavesItToTheNext) {
  for (int c = 0; c < schools; ++c) {
    koukou_school_table[c].qualified_tikutaikai = c < 6 ? 1 : 0;
    koukou_school_table[c].qualified_ekidenkoukou = c == 0 ? 1 : 0;
    koukou_school_table[c].tiku_representative = 1;  // last year's: cleared by region 0
  }
  for (int i = 0; i < 15; ++i) koukou_runner_table[i].aptitude_distance = 0.10;
  ASSERT_TRUE(koukou_entry_place(tikutaikai_desc()));
  race_tikutaikai_run(0);
  ASSERT_EQ(game_mode, 55);
  ASSERT_EQ(koukou_school_table[0].race_history[3].place[0], 0) << "the prefecture's winner wins the region";
  int second = -1;
  for (int c = 0; c < 6; ++c)
    if (koukou_school_table[c].race_history[3].place[0] == 1) second = c;
  ASSERT_GT(second, 0);
  for (int c = 0; c < schools; ++c) {
    EXPECT_EQ(koukou_school_table[c].tiku_representative, c == second ? 1 : 0) << c;
    EXPECT_EQ(koukou_school_table[c].qualified_ekidenkoukou, c == 0 || c == second ? 1 : 0) << c;
  }
}

TEST_F(KoukouAreaRelays, ThePlayersQualifierIsWatchedInTheLiveView) {
  vacation_active = 0;
  cur_year = 1;
  my_koukou = first_school[3];
  race_yosenkoukou_run(2);
  test_reset();
  // The race day pumps the window while it runs; the view opens paused, so the idle pumps left
  // over only show its start a little longer.
  test_script(script::idle(3), script::key_stroke(KEY_RETURN),                         // the prediction
              script::idle(2000), script::key_stroke(KEY_E), script::idle(1), script::key_stroke(KEY_E),  // entries
              script::idle(2), script::key_stroke(KEY_RETURN), script::key_stroke(KEY_RETURN), script::idle(300));
  race_yosenkoukou_run(3);
  EXPECT_EQ(game_mode, 55);
  EXPECT_TRUE(test_any_frame_has("1年高校駅伝県3予選"));
  EXPECT_TRUE(test_any_frame_has("1/1頁"));
  EXPECT_TRUE(test_any_frame_has("本当にイベントを終了してよろしいですか？"));
  EXPECT_EQ(koukou_live_team_count, 7);
}

}  // namespace

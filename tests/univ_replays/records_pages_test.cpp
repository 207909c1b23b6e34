// The category pages of the records screen: what each list ranks, how it breaks ties, and the
// winners' files behind the all-winners list.
#include "univ_replays/records_pages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/sort_buffers.h"
#include "univ_replays/records_fixture.h"

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

using RecordsPages = records_test;

TEST_F(RecordsPages, TrackTopTenAndFirstYearRecordComeFromTheBook) {
  for (int i = 0; i < 10; ++i) {
    kiroku_10000_top10_time[i] = 1700 + i;
    kiroku_10000_top10_grade[i] = 1 + i % 4;
    kiroku_10000_top10_year[i] = 1;
    kiroku_10000_top10_month[i] = 11;
    kiroku_10000_top10_day[i] = 25;
    set_field_text(kiroku_10000_top10_runner[i], "記録" + std::to_string(i));
    set_field_text(kiroku_10000_top10_univ[i], "大学" + std::to_string(i));
  }
  kiroku_10000_first_year_time = 1745;
  set_field_text(kiroku_10000_first_year_runner, "新人");
  const auto t = records_category_page(1, 1);
  EXPECT_EQ(at(t, 300, 60), "大学歴代10000mトップ10");
  EXPECT_EQ(at(t, 200, 130), " 2位");
  EXPECT_EQ(at(t, 250, 130), "28分21秒");
  EXPECT_EQ(at(t, 350, 130), "記録1(2)");
  EXPECT_EQ(at(t, 510, 130), "大学1");
  EXPECT_EQ(at(t, 650, 130), "1年11月25日記録");
  EXPECT_EQ(at(t, 300, 500), "1年生記録10000m");
  EXPECT_EQ(at(t, 250, 530), "29分05秒");
  EXPECT_EQ(at(t, 350, 530), "新人(1)");
  EXPECT_EQ(at(t, 300, 751), "※学年は記録時の学年です。");
}

// Codes 3-8: the grade filter of the best lists, ties in slot order, the runners kept per row,
// and the most-recent lists unfiltered and not buttons.
TEST_F(RecordsPages, CurrentRunnerListsFilterByGradeAndKeepSlotOrderOnTies) {
  // World slot i: university i / 4, grade 1 + i % 4. Fourth-years are slots 3, 7 and 11.
  const int best[world_univ_runners] = {820, 830, 840, 850, 800, 830, 840, 830, 810, 830, 840, 830};
  for (int i = 0; i < world_univ_runners; ++i) univ_runner_table[i].best_5000 = univ_runner_table[i].recent_5000 = best[i];
  univ_runner_table[7].best_5000_date[0] = 2;
  univ_runner_table[7].best_5000_date[1] = 5;
  univ_runner_table[7].best_5000_date[2] = 15;

  records_grade_filter_univ = 4;
  auto t = records_category_page(1, 3);
  EXPECT_EQ(at(t, 300, 60), "大学現役5000mbestトップ10");
  // 830 for slots 7 and 11: the lower slot first; then 850; then the others in slot order.
  const int want[10] = {7, 11, 3, 0, 1, 2, 4, 5, 6, 8};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(records_row_runner[i], want[i]) << i;
  EXPECT_EQ(at(t, 350, 100), "大学走者7(4)");
  EXPECT_EQ(at(t, 510, 100), world_univ_name(1));
  EXPECT_EQ(at(t, 650, 100), "2年5月15日記録");
  EXPECT_EQ(at(t, 250, 160), "14分10秒");
  EXPECT_EQ(at(t, 250, 190), "13分40秒");  // slot 0, below the filter's runners with its own time
  EXPECT_EQ(find(t, "大学走者7(4)")->color, green);
  EXPECT_EQ(at(t, 300, 751), "※学年は今現在の学年です。記録時の学年ではありません。");

  records_grade_filter_univ = 0;
  t = records_category_page(1, 3);
  EXPECT_EQ(records_row_runner[0], 4);
  EXPECT_EQ(records_row_runner[1], 8);

  // The most-recent list ignores the filter and its names are plain text.
  records_grade_filter_univ = 4;
  std::fill(std::begin(records_row_runner), std::end(records_row_runner), -1);
  t = records_category_page(1, 6);
  EXPECT_EQ(at(t, 350, 100), "大学走者4(1)");
  EXPECT_EQ(find(t, "大学走者4(1)")->color, grey);
  EXPECT_EQ(records_row_runner[0], -1);
  // A slot without a time comes after every real one and shows as 999 minutes.
  EXPECT_EQ(at(t, 250, 100 + 30 * 9), "14分00秒");
  for (int i : {2, 6, 10}) univ_runner_table[i].recent_5000 = 59940;
  t = records_category_page(1, 6);
  EXPECT_EQ(at(t, 250, 100 + 30 * 8), "14分10秒");
  EXPECT_EQ(at(t, 250, 100 + 30 * 9), "999分00秒");
  EXPECT_EQ(at(t, 350, 100 + 30 * 9), "大学走者2(3)");
}

TEST_F(RecordsPages, AveragesOfTheTenFastestDivideByTenWhateverTheCount) {
  // 青葉 (0-3) and 白峰 (4-7) sum to the same: the lower index first. 紅葉 has a faster sum.
  const int best[world_univ_runners] = {1700, 1710, 1720, 1730, 1730, 1720, 1710, 1700, 1600, 1600, 1600, 1605};
  for (int i = 0; i < world_univ_runners; ++i) univ_runner_table[i].best_10000 = best[i];
  const auto t = records_category_page(1, 15);
  EXPECT_EQ(at(t, 300, 60), "大学best上位10人平均1万");
  EXPECT_EQ(at(t, 250, 100), world_univ_name(2));
  EXPECT_EQ(at(t, 380, 100), "10分40秒");  // 6405 / 10 = 640
  EXPECT_EQ(at(t, 250, 130), world_univ_name(0));
  EXPECT_EQ(at(t, 380, 130), "11分26秒");  // 6860 / 10 = 686
  EXPECT_EQ(at(t, 250, 160), world_univ_name(1));
  // The other universities hold the blank slots: ten times of 59940 each, in index order.
  EXPECT_EQ(at(t, 600, 100 + 30 * 19), "40位");
  EXPECT_EQ(at(t, 650, 100 + 30 * 19), "U39");
  EXPECT_EQ(at(t, 780, 100 + 30 * 19), "999分00秒");
}

TEST_F(RecordsPages, RelayPageShowsSectionRecordsAsButtonsAndFirstYearRecordsBelow) {
  kiroku_ekiden01_team_time = 39800;
  kiroku_ekiden01_team_year = 2;
  set_field_text(kiroku_ekiden01_team_name, "青葉");
  for (int s = 0; s < 10; ++s) {
    kiroku_ekiden01_section_top10_time[s][0] = 3600 + s;
    kiroku_ekiden01_section_top10_grade[s][0] = 3;
    set_field_text(kiroku_ekiden01_section_top10_runner[s][0], "区間" + std::to_string(s));
    set_field_text(kiroku_ekiden01_section_top10_univ[s][0], "白峰");
    kiroku_ekiden01_section_first_year_time[s] = 3700 + s;
    set_field_text(kiroku_ekiden01_section_first_year_runner[s], "新人" + std::to_string(s));
  }
  const auto t = records_category_page(1, 13);
  EXPECT_EQ(at(t, 300, 60), "正月駅伝チーム記録・区間記録、下段は一年生記録");
  EXPECT_EQ(at(t, 200, 100), "チーム記録 11時間03分20秒");
  EXPECT_EQ(at(t, 440, 100), "2年");
  EXPECT_EQ(at(t, 200, 140 + 30 * 9), "10区");
  EXPECT_EQ(at(t, 250, 140 + 30 * 9), "60分09秒");
  EXPECT_EQ(find(t, "60分09秒")->color, green);
  EXPECT_EQ(at(t, 350, 140 + 30 * 9), "区間9(3) 白峰");
  EXPECT_EQ(at(t, 250, 440), "61分40秒");
  EXPECT_EQ(find(t, "61分40秒")->color, grey);
  EXPECT_EQ(at(t, 350, 440).rfind("新人0(1) ", 0), 0u);
  // The 10月駅伝 has six sections and no more rows.
  EXPECT_EQ(at(records_category_page(1, 11), 200, 140 + 30 * 6), "");
}

TEST_F(RecordsPages, LastTwentyWinnersComeFromTheRaceHistory) {
  univ_table[1].race_history[0].place[0] = 0;  // 正月駅伝, last edition
  univ_table[1].race_history[0].total_time[0] = 39950.7;
  univ_table[2].race_history[1].place[2] = 0;  // 10月駅伝, three editions ago
  univ_table[2].race_history[1].total_time[2] = 7900;
  univ_table[0].race_history[2].place[0] = 1;  // second is no winner
  const auto t = records_category_page(1, 20);
  EXPECT_EQ(at(t, 740, 60), "正月駅伝優勝校");
  EXPECT_EQ(at(t, 794, 100), world_univ_name(1));
  EXPECT_EQ(at(t, 900, 100), "11時間05分50秒");
  EXPECT_EQ(at(t, 180, 160), " 3回前");
  EXPECT_EQ(at(t, 234, 160), world_univ_name(2));
  EXPECT_EQ(at(t, 340, 160), "2時間11分40秒");
  EXPECT_EQ(at(t, 514, 100), "");  // 11月駅伝 not run
  EXPECT_EQ(at(t, 460, 100 + 30 * 19), "20回前");
}

TEST_F(RecordsPages, AllWinnersOpenInJanuaryOfYearTwoAndPageBySchoolYear) {
  winners_append("ekiden10", {winner(1, "青葉", 7800), winner(2, "白峰", 7700)});
  winners_append("ekiden01", {winner(2, "紅葉", 39800), winner(22, "青葉", 39700)});
  // 11月駅伝: no file at all.
  cur_month = 1;
  cur_day = 5;
  auto t = records_category_page(1, 21);
  EXPECT_EQ(at(t, 460, 30), "1頁目(↑↓でページ変更)");
  EXPECT_EQ(at(t, 794, 60), "正月駅伝優勝校");
  EXPECT_EQ(t.size(), 4u) << "before 1月中旬 only the page line and the headers";
  EXPECT_EQ(records_last_page(1), 0);

  cur_day = 15;
  t = records_category_page(1, 21);
  EXPECT_EQ(at(t, 180, 100), "1年度");
  EXPECT_EQ(at(t, 250, 100), "青葉");
  EXPECT_EQ(at(t, 356, 100), "2時間10分00秒");
  EXPECT_EQ(at(t, 180, 130), "2年度");
  EXPECT_EQ(at(t, 794, 100), "紅葉");  // January of year 2 belongs to school year 1
  EXPECT_EQ(at(t, 794, 130), "");
  EXPECT_EQ(at(t, 530, 100), "");
  // The 正月駅伝 of year 22 is school year 21: the second page, which is the last.
  EXPECT_EQ(records_last_page(1), 1);
  records_page = 1;
  t = records_category_page(1, 21);
  EXPECT_EQ(at(t, 460, 30), "2頁目(↑↓でページ変更)");
  EXPECT_EQ(at(t, 794, 100), "青葉");
  EXPECT_EQ(at(t, 250, 100), "");
}

TEST_F(RecordsPages, WinnersFileReadsOnlyWholeRecords) {
  winners_append("ekiden10", {winner(1, "青葉", 7800), winner(2, "白峰", 7700)});
  std::filesystem::resize_file("data/kako/ekiden10/rekidaiyuushou.dat", 25 + 24);
  const auto recs = winners_file_read("data/kako/ekiden10/rekidaiyuushou.dat");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(field_text(recs[0].name), "青葉");
  EXPECT_TRUE(winners_file_read("data/kako/ekiden11/rekidaiyuushou.dat").empty());
  // A damaged time is shown within range instead of overflowing its conversion.
  struct { double t; const char* text; } cases[] = {
      {7800.9, "2時間10分00秒"}, {1e300, "555555時間33分20秒"}, {std::nan(""), "0時間00分00秒"}};
  for (const auto& c : cases) EXPECT_EQ(records_hour_min_sec(c.t), c.text) << c.t;
}

TEST_F(RecordsPages, FameWinsAndStartsRankDescendingWithTiesInIndexOrder) {
  univ_table[2].meisei = 300;
  univ_table[0].meisei = 120;
  univ_table[1].meisei = 120;
  univ_table[30].meisei = 500;
  auto t = records_category_page(1, 22);
  EXPECT_EQ(at(t, 230, 100), "U30");
  EXPECT_EQ(at(t, 350, 100), "500");
  EXPECT_EQ(at(t, 230, 130), world_univ_name(2));
  EXPECT_EQ(at(t, 230, 160), world_univ_name(0));
  EXPECT_EQ(at(t, 230, 190), world_univ_name(1));
  EXPECT_EQ(at(t, 680, 100), "21位");
  EXPECT_EQ(at(t, 730, 100 + 30 * 19), "U39");

  univ_table[1].race_counts[0][0] = 2;  // 正月駅伝 wins
  univ_table[2].race_counts[1][1] = 5;  // 10月駅伝 starts
  t = records_category_page(1, 23);
  EXPECT_EQ(at(t, 490, 60), "優勝回数ランキング");
  EXPECT_EQ(at(t, 800, 80), "正月駅伝");
  EXPECT_EQ(at(t, 850, 100), world_univ_name(1));
  EXPECT_EQ(at(t, 970, 100), "2");
  EXPECT_EQ(at(t, 230, 100), world_univ_name(0));  // all zero: index order
  t = records_category_page(1, 24);
  EXPECT_EQ(at(t, 230, 100), world_univ_name(2));
  EXPECT_EQ(at(t, 350, 100), "5");
}

// The 高校 tab: the track book's order of distances and the best-seven averages.
TEST_F(RecordsPages, HighSchoolTrackBookAndBestSevenAverages) {
  koukou_rekidai_top10.track_top10[0].time[0] = 840.9;  // 5000 m
  set_field_text(koukou_rekidai_top10.track_top10[0].runner_name[0], "五千");
  koukou_rekidai_top10.track_top10[1].time[0] = 230;  // 1500 m
  auto t = records_category_page(0, 1);
  EXPECT_EQ(at(t, 300, 60), "高校歴代5000mトップ10");
  EXPECT_EQ(at(t, 250, 100), "14分00秒");
  EXPECT_EQ(at(t, 350, 100).rfind("五千(", 0), 0u);
  EXPECT_EQ(at(records_category_page(0, 0), 250, 100), " 3分50秒");

  // 北山 has four times and a runner without one, who counts with 59940 in its seven.
  for (int i = 0; i < 4; ++i) koukou_runner_table[i].best_5000 = 900 + i;
  for (int i = 5; i < 10; ++i) koukou_runner_table[i].best_5000 = 880;  // 南川
  t = records_category_page(0, 15);
  EXPECT_EQ(at(t, 300, 60), "高校best上位7人平均5000");
  EXPECT_EQ(at(t, 250, 100), world_koukou_name(1));
  EXPECT_EQ(at(t, 380, 100), "10分28秒");  // 4400 / 7 = 628.57
  EXPECT_EQ(at(t, 250, 130), world_koukou_name(0));
  EXPECT_EQ(at(t, 380, 130), "151分18秒");  // (3606 + 59940) / 7 = 9078
  EXPECT_EQ(at(t, 250, 160), world_koukou_name(2));  // no times at all: index order
  EXPECT_EQ(at(t, 650, 100 + 30 * 19), "K39");
}

// The all-winners list opens with the first edition of the tab's last relay of the school year:
// the 正月駅伝 (1月中旬 of year 2) for the universities, the 居間駅伝 (3月下旬) for the schools.
TEST_F(RecordsPages, AllWinnersDateGateOfEachTab) {
  winners_append("ekiden10", {winner(1, "青葉", 7800)});
  winners_append("ekidenkoukou", {winner(1, "北山", 7400)});
  winners_append("ekidenima", {winner(2, "南川", 7600), winner(3, "東野", 7500)});
  struct { int tab, year, month, day; bool open; } cases[] = {
      {1, 1, 12, 25, false}, {1, 2, 1, 5, false}, {1, 2, 1, 15, true}, {1, 3, 1, 5, true},
      {0, 2, 3, 15, false},  {0, 2, 1, 25, false}, {0, 2, 3, 25, true}, {0, 2, 4, 5, true}, {0, 3, 1, 5, true},
  };
  for (const auto& c : cases) {
    cur_year = c.year;
    cur_month = c.month;
    cur_day = c.day;
    const auto t = records_category_page(c.tab, 21);
    EXPECT_EQ(at(t, 250, 100) != "", c.open) << c.tab << " " << c.year << "/" << c.month << "/" << c.day;
  }
  // 高校: the 居間駅伝 of March of year 2 is the winner of school year 1, beside the 年末駅伝's.
  const auto t = records_category_page(0, 21);
  EXPECT_EQ(at(t, 530, 60), "居間駅伝優勝校");
  EXPECT_EQ(at(t, 180, 100), "1年度");
  EXPECT_EQ(at(t, 250, 100), "北山");
  EXPECT_EQ(at(t, 530, 100), "南川");
  EXPECT_EQ(at(t, 636, 130), "2時間05分00秒");
}

TEST_F(RecordsPages, HighSchoolRankingsOfRunnersAndSchools) {
  // 10000 m with the filter 3: only third-years (runners 2, 5, 8, ...) ranked first, grade today.
  for (int i = 0; i < world_koukou_runners; ++i) koukou_runner_table[i].best_10000 = 1800 - i;
  records_grade_filter_koukou = 3;
  auto t = records_category_page(0, 5);
  EXPECT_EQ(at(t, 300, 60), "高校現役10000mbestトップ10");
  EXPECT_EQ(records_row_runner[0], 17);
  EXPECT_EQ(at(t, 350, 100), "高校走者17(3)");
  EXPECT_EQ(at(t, 510, 100), world_koukou_name(3));
  EXPECT_EQ(records_row_runner[6], 0) << "after the six third-years, the others in slot order";

  // Fame: the first twenty only, ties in school order.
  koukou_school_table[3].meisei = 90;
  koukou_school_table[1].meisei = 90;
  koukou_school_table[1000].meisei = 95;
  t = records_category_page(0, 22);
  EXPECT_EQ(at(t, 230, 100), "K1000");
  EXPECT_EQ(at(t, 230, 130), world_koukou_name(1));
  EXPECT_EQ(at(t, 230, 160), world_koukou_name(3));
  EXPECT_EQ(at(t, 180, 100 + 30 * 19), "20位");
  EXPECT_EQ(at(t, 680, 100), "");

  // Wins of the 全国高校駅伝 and starts of the 居間駅伝, two columns.
  koukou_school_table[2].race_counts[0][0] = 3;
  koukou_school_table[3].race_counts[1][1] = 7;
  t = records_category_page(0, 23);
  EXPECT_EQ(at(t, 180, 80), "全国高校駅伝");
  EXPECT_EQ(at(t, 230, 100), world_koukou_name(2));
  EXPECT_EQ(at(t, 350, 100), "3");
  t = records_category_page(0, 24);
  EXPECT_EQ(at(t, 540, 100), world_koukou_name(3));
  EXPECT_EQ(at(t, 660, 100), "7");

  // Last twenty winners from the schools' race history.
  koukou_school_table[2].race_history[1].place[1] = 0;
  koukou_school_table[2].race_history[1].time[1] = 7512;
  t = records_category_page(0, 20);
  EXPECT_EQ(at(t, 460, 60), "居間駅伝優勝校");
  EXPECT_EQ(at(t, 514, 130), world_koukou_name(2));
  EXPECT_EQ(at(t, 620, 130), "2時間05分12秒");
  EXPECT_EQ(at(t, 234, 100), "");

  // Slots the tab leaves empty draw nothing.
  for (int code : {6, 9, 13, 19}) EXPECT_TRUE(records_category_page(0, code).empty()) << code;
  for (int code : {9, 10}) EXPECT_TRUE(records_category_page(1, code).empty()) << code;
}

}  // namespace

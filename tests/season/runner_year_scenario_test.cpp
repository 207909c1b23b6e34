// A whole season of turns over the full runner tables with the chronicles of every runner: each
// of the 27,715 chronicle files grows by one entry a turn (and by the four lines of the New Year
// relay for its runners), and the turn that reaches 4月上旬 writes the freshman lists into the
// manager's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "race/race_desc.h"
#include "race/race_engine.h"
#include "season/koukou_runners.h"
#include "season/season_turn.h"
#include "season/univ_runner_creation.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "support/season_world.h"

using namespace script;

namespace {

constexpr int turns_a_year = 36;

std::vector<nenpyou_record> records_of(const std::string& path) {
  std::string bytes = read_bytes(path);
  std::vector<nenpyou_record> out(bytes.size() / sizeof(nenpyou_record));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(nenpyou_record));
  return out;
}

// "%2d分%02d秒" of an entry time.
std::string entry_time(int seconds) { return format_text("%2d分%02d秒", seconds / 60, seconds % 60); }

class RunnerYear : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
    constant_tables_build();
    aptitude_distance_table_build();
    option_slots[slot::new_rules] = 1;
    seed_rand(5);
    // Every slot a runner: 40 a university, 15 a high school.
    for (int u = 0; u < univ_count; ++u) {
      set_field_text(univ_table[u].name, u < world_univs ? world_univ_name(u) : "大学" + std::to_string(u));
      univ_table[u].ikuseiryoku = 100;
    }
    for (int k = 0; k < koukou_count; ++k) {
      if (k >= world_koukous) set_field_text(koukou_school_table[k].name, "高校" + std::to_string(k));
      koukou_school_table[k].ikuseiryoku = 50;
    }
    for (int i = 0; i < univ_runner_count; ++i) {
      univ_runner& r = univ_runner_table[i];
      set_field_text(r.name, "大学選手" + std::to_string(i));
      r.univ = i / 40;
      r.grade = 1 + i % 4;
      univ_runner_create(i);
      r.enrollment_5000 = 820 + (i * 7) % 60;
      univ_runner_koukou_career[i].koukou = i % 8 == 0 ? -1 : (i * 13) % koukou_count;
    }
    for (int i = 0; i < koukou_runner_count; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      set_field_text(r.name, "高校選手" + std::to_string(i % 1000));
      r.koukou = i / 15;
      r.grade = 1 + i % 3;
      koukou_runner_create(i);
    }
    koukou_runner_table[3].enrollment_1500 = koukou_runner_table[9].enrollment_1500;  // a tie
    settei_senshunenpyou = 1;
    vacation_active = 1;
    vacation_until_year = 99;
    vacation_until_month = 1;
    current_screen = 999;
  }
};

TEST_F(RunnerYear, EveryChronicleGrowsEachTurnAndAprilBringsTheFreshmanLists) {
  // The pumps of a year: 278 a turn for the chronicles, 1,781 for the freshman lists.
  // The high-school meets pump every 100 chronicles and, on the two nationwide dates, after
  // every school's chronicle.
  test_push(idle(turns_a_year * 300 + 2000 + 15 * 300 + 2 * koukou_count));
  std::vector<std::array<int, 3>> dates;
  // The turns in which each university runner ran a race (a relay: October, November, New Year; a
  // meet; the student half marathon): his chronicle got the race's four records before that
  // turn's entry.
  std::vector<std::vector<int>> race_turns(univ_runner_count);
  // The same for the high-school runners: the turns of the meets and the spring relay they ran.
  std::vector<std::vector<int>> meet_turns(koukou_runner_count);
  constexpr size_t race_records = 4;
  for (int turn = 1; turn <= turns_a_year; ++turn) {
    game_mode = 55;
    const std::array<int, 3> left = {cur_year, cur_month, cur_day};
    const race_desc* relay = cur_day != 5              ? nullptr
                             : cur_month == 10         ? &ekiden10_desc()
                             : cur_month == 11         ? &ekiden11_desc()
                             : cur_month == 1          ? &ekiden01_desc()
                                                       : nullptr;
    season_advance_turn();
    ASSERT_EQ(game_mode, 10) << "turn " << turn;
    dates.push_back({cur_year, cur_month, cur_day});
    for (int i = 0; i < univ_runner_count; ++i) {
      const univ_runner& r = univ_runner_table[i];
      bool ran = relay && race_runner_section(*relay, r) >= 0;
      for (const int32_t* d : {r.recent_5000_date, r.recent_10000_date, r.recent_half_date})
        ran = ran || (d[0] == left[0] && d[1] == left[1] && d[2] == left[2]);
      if (ran) race_turns[i].push_back(turn);
    }
    for (int i = 0; i < univ_runner_count; ++i)
      ASSERT_EQ(file_size(senshunenpyou_path(i, 1)).value_or(0),
                565u * turn + race_turns[i].size() * race_records * 113)
          << i << " turn " << turn;
    const int md = left[1] * 100 + left[2];
    int32_t koukou_runner::*meet = nullptr;
    for (int d : {405, 605, 725, 205}) meet = md == d ? &koukou_runner::entry_1500 : meet;
    for (int d : {415, 625, 805, 925, 1115, 215}) meet = md == d ? &koukou_runner::entry_5000 : meet;
    for (int d : {425, 915, 225}) meet = md == d ? &koukou_runner::entry_10000 : meet;
    for (int i = 0; i < koukou_runner_count; ++i) {
      const koukou_runner& r = koukou_runner_table[i];
      // The spring relay of 3月中旬 runs the 150 most famous schools' first- and second-years.
      const bool spring = md == 315 && r.grade >= 1 && r.grade <= 3 && r.ekidenima_section[r.grade - 1] >= 0;
      if ((meet && r.*meet == 1) || spring) meet_turns[i].push_back(turn);
      ASSERT_EQ(file_size(senshunenpyou_path(i, 0)).value_or(0), 452u * turn + meet_turns[i].size() * race_records * 113)
          << i << " turn " << turn;
    }
  }
  ASSERT_EQ(dates.back(), (std::array<int, 3>{2, 4, 5}));

  // Each turn's entry: the new date, a dated line, continuation lines, an empty line; all text
  // decodes as cp932.
  for (int is_univ : {1, 0}) {
    const int runners = is_univ ? univ_runner_count : koukou_runner_count;
    const size_t group = is_univ ? 5 : 4;
    for (int i = 0; i < runners; ++i) {
      std::vector<nenpyou_record> recs = records_of(senshunenpyou_path(i, is_univ));
      // Each race's records stand before its turn's entry; taken out in order.
      for (int t : is_univ ? race_turns[i] : meet_turns[i]) {
        const auto race = recs.begin() + group * (t - 1);
        for (size_t k = 0; k < race_records; ++k)
          ASSERT_EQ(+race[k].year, k + 1 == race_records ? -2 : -1) << i << " race record " << k;
        recs.erase(race, race + race_records);
      }
      ASSERT_EQ(recs.size(), group * turns_a_year);
      for (size_t k = 0; k < recs.size(); ++k) {
        const auto& date = dates[k / group];
        const size_t at = k % group;
        const int32_t year = at == 0 ? date[0] : at + 1 == group ? -2 : -1;
        ASSERT_EQ(+recs[k].year, year) << i << " record " << k;
        ASSERT_EQ(+recs[k].month, date[1]);
        ASSERT_EQ(+recs[k].day, date[2]);
        ASSERT_TRUE(cp932_valid(recs[k].text)) << i << " record " << k;
        ASSERT_EQ(at + 1 == group, recs[k].text[0] == '\0') << i << " record " << k;
      }
    }
  }
  std::vector<nenpyou_record> first = records_of(senshunenpyou_path(5, 1));
  EXPECT_EQ(cp932_to_utf8(first[0].text).rfind("青葉大学 2年生", 0), 0u) << cp932_to_utf8(first[0].text);

  // The manager's log: one entry of 4月上旬 of year 2 with the first-years of high school 0 and
  // university 0 by their entry times (ties in slot order).
  std::vector<int> koukou_first = {0, 3, 6, 9, 12};
  std::stable_sort(koukou_first.begin(), koukou_first.end(), [](int a, int b) {
    return koukou_runner_table[a].enrollment_1500 < koukou_runner_table[b].enrollment_1500;
  });
  std::vector<int> univ_first;
  for (int i = 0; i < 40; i += 4) univ_first.push_back(i);
  std::stable_sort(univ_first.begin(), univ_first.end(), [](int a, int b) {
    return univ_runner_table[a].enrollment_5000 < univ_runner_table[b].enrollment_5000;
  });
  std::vector<std::string> expected = {world_koukou_name(0) + "高校新入生1500m持ちタイム"};
  for (int r : koukou_first)
    expected.push_back(entry_time(static_cast<int>(koukou_runner_table[r].enrollment_1500)) + "　" +
                       field_text(koukou_runner_table[r].name));
  expected.push_back(world_univ_name(0) + "大学新入生5000m持ちタイム");
  for (int r : univ_first) {
    int32_t k = univ_runner_koukou_career[r].koukou;
    expected.push_back(entry_time(univ_runner_table[r].enrollment_5000) + "　" + field_text(univ_runner_table[r].name) +
                       " " + (k < 0 ? "出身高校不明" : field_text(koukou_school_table[k].name)));
  }
  expected.push_back("");

  // The New Year relay's entry comes first.
  auto of_april = [](std::vector<nenpyou_record> recs) {
    recs.erase(recs.begin(),
               std::find_if(recs.begin(), recs.end(), [](const nenpyou_record& r) { return r.month == 4; }));
    return recs;
  };
  std::vector<nenpyou_record> log = of_april(records_of(kantokukeireki_path()));
  ASSERT_EQ(log.size(), expected.size());
  for (size_t k = 0; k < log.size(); ++k) {
    EXPECT_EQ(cp932_to_utf8(log[k].text), expected[k]) << k;
    EXPECT_EQ(+log[k].year, k == 0 ? 2 : k + 1 == log.size() ? -2 : -1) << k;
    EXPECT_EQ(+log[k].month, 4);
    EXPECT_EQ(+log[k].day, 5);
  }
  // And every school's own chronicle got its list (after the nationwide meets' entries).
  EXPECT_EQ(cp932_to_utf8(of_april(records_of(nenpyou_koukou_path(1740)))[0].text), "高校1740高校新入生1500m持ちタイム");
  EXPECT_EQ(of_april(records_of(nenpyou_univ_path(39))).size(), 12u);
}

}  // namespace

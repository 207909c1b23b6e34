/*
 * Checks the list of history files a new game empties and rewrites, and the freshman lines written
 * into them. history_file_paths gives a fixed ordered list; the emptying and writing steps first
 * confirm that every folder exists and every file opens for writing, so a failure leaves every old
 * file as it was. Race-state files in the same folders are not on the list and keep their
 * contents. Written files are read back as records of a number and a text.
 */
#include "core/binfile.h"
#include "world/history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "core/cp932.h"
#include "core/game_state.h"
#include "shell/nenpyou.h"
#include "world/generation.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// The 29566 unique paths come in blocks: three yearly chronicles, 40 university chronicles from
// index 3, 1741 high-school ones from 43, 1600 university-runner files from 1784 = 43 + 1741,
// 26115 high-school-runner files from 3384 = 1784 + 1600, then from 29499 = 3384 + 26115 the
// manager log and further logs, prefecture files from 29506 and district files up to 29563.
TEST(HistoryFiles, ListsEveryLogAndNoRaceState) {
  auto paths = history_file_paths();
  EXPECT_EQ(paths.size(), 29566u);
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  EXPECT_EQ(paths[0], "data/kako/nenpyou_inkare.dat");
  EXPECT_EQ(paths[1], "data/kako/nenpyou_ekiden_koukou.dat");
  EXPECT_EQ(paths[2], "data/kako/nenpyou_ekiden.dat");
  EXPECT_EQ(paths[3], "data/kako/nenpyou_univ0.dat");
  EXPECT_EQ(paths[43], "data/kako/nenpyou_koukou0.dat");
  EXPECT_EQ(paths[1784], "data/tenki/n_s_univ0.dat");
  EXPECT_EQ(paths[3384], "data/tenki/n_s_koukou0.dat");
  EXPECT_EQ(paths[29499], "data/kantokukeireki.dat");
  EXPECT_EQ(paths[29505], "data/r/r2.dat");
  EXPECT_EQ(paths[29506], "data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto0.dat");
  EXPECT_EQ(paths[29563], "data/kako/tikutaikai/rekidaiyuushou_tikugoto10.dat");
  EXPECT_EQ(paths.back(), "data/kako/ekidenima/rekidaiyuushou.dat");
  for (const auto& p : paths) {
    // No path names race state, which must survive the emptying.
    EXPECT_EQ(p.find("last"), std::string::npos) << p;
    EXPECT_EQ(p.find("hikaku"), std::string::npos) << p;
    EXPECT_EQ(p.find("eikyou"), std::string::npos) << p;
  }
}

using history_tree = world_tree_test;

// history_folder_missing gives an empty string while every folder exists and otherwise the missing
// folder; emptying truncates every listed file to size 0 but leaves the race files beside them.
TEST_F(history_tree, EmptyingLeavesTheRaceFilesAlone) {
  write_bytes("data/kako/nenpyou_univ7.dat", "old chronicle");
  write_bytes("data/tenki/tenki.dat", "old weather");
  write_bytes("data/kako/ekiden01/last.dat", "old race");
  write_bytes("data/kako/ekiden01/hikakukiroku.dat", "old comparison");
  EXPECT_EQ(history_folder_missing(), "");
  ASSERT_TRUE(history_files_empty());
  for (const auto& p : history_file_paths()) ASSERT_EQ(file_size(p), 0u) << p;
  EXPECT_EQ(read_bytes("data/kako/ekiden01/last.dat"), "old race");
  EXPECT_EQ(read_bytes("data/kako/ekiden01/hikakukiroku.dat"), "old comparison");

  std::filesystem::remove_all("data/kako/tikutaikai");
  EXPECT_EQ(history_folder_missing(), "data/kako/tikutaikai");
  std::string error;
  // A missing folder makes the emptying fail with the folder's name in the error.
  EXPECT_FALSE(history_files_empty(&error));
  EXPECT_NE(error.find("tikutaikai"), std::string::npos);
}

// One history file that cannot be opened for writing (a folder in its place; a read-only file
// when not run as root) is found before any file is emptied: every old history stays.
TEST_F(history_tree, AnUnwritableHistoryFileLeavesEveryOldFile) {
  const auto paths = history_file_paths();
  for (const char* p : {"data/kako/nenpyou_inkare.dat", "data/kako/nenpyou_univ7.dat", "data/tenki/n_s_koukou9.dat",
                        "data/kantokukeireki.dat", "data/tenki/tenki.dat"})
    write_bytes(p, std::string("old ") + p);
  std::vector<std::string> unwritable = {paths.back()};
  if (::geteuid() != 0) unwritable.push_back(paths[29500]);  // root may write a read-only file
  for (const auto& bad : unwritable) {
    if (bad == paths.back()) {
      std::filesystem::create_directories(bad);
    } else {
      write_bytes(bad, "read-only");
      std::filesystem::permissions(bad, std::filesystem::perms::owner_read);
    }
    std::string error;
    // Writing fails, and the error names the blocked path.
    EXPECT_FALSE(new_game_histories_write({}, &error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    for (const char* p : {"data/kako/nenpyou_inkare.dat", "data/kako/nenpyou_univ7.dat", "data/tenki/n_s_koukou9.dat",
                          "data/kantokukeireki.dat", "data/tenki/tenki.dat"})
      EXPECT_EQ(read_bytes(p), std::string("old ") + p);
    // paths[100] is absent from the test tree, so its staying absent shows nothing was created
    // before the failure.
    EXPECT_FALSE(file_exists(paths[100])) << "a missing history file was created";
    // Removing each obstacle before the next case lets each run meet only one, and lets the final
    // writable check pass.
    std::filesystem::remove_all(bad);
  }
  EXPECT_TRUE(history_files_writable());
}

// Times drop their fraction: 245.97 s becomes 245 = 4 × 60 + 5, with minutes padded to two places,
// and 605 s gives 10分05秒; a full-width space comes before the name.
TEST_F(history_tree, FreshmanLinesShowTheEntryTimes) {
  set_field_text(koukou_runner_table[3].name, "山田 一郎");
  koukou_runner_table[3].enrollment_1500 = 245.97;
  EXPECT_EQ(koukou_freshman_line(3), " 4分05秒　山田 一郎");
  koukou_runner_table[3].enrollment_1500 = 605.0;
  EXPECT_EQ(koukou_freshman_line(3), "10分05秒　山田 一郎");

  set_field_text(univ_runner_table[9].name, "佐藤 次郎");
  univ_runner_table[9].enrollment_5000 = 845;
  // A negative school index prints the unknown-school text; a valid one prints that school's name
  // after a space.
  univ_runner_koukou_career[9].koukou = -1;
  EXPECT_EQ(univ_freshman_line(9), "14分05秒　佐藤 次郎 出身高校不明");
  univ_runner_koukou_career[9].koukou = 2;
  EXPECT_EQ(univ_freshman_line(9), "14分05秒　佐藤 次郎 " + field_text(koukou_school_table[2].name));
}

TEST_F(history_tree, FreshmanListsGoToTheManagerLogAndEverySchool) {
  univ_slots_layout();
  koukou_slots_layout();
  for (int i = 0; i < univ_runner_count; ++i) {
    // Each runner gets 900 - i mod 7 so a school's ten first-years differ in time, while every
    // high-school runner ties at 250.5 s, shown as 4分10秒.
    univ_runner_table[i].enrollment_5000 = 900 - i % 7;
    univ_runner_koukou_career[i].koukou = -1;
    set_field_text(univ_runner_table[i].name, "大" + std::to_string(i));
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner_table[i].enrollment_1500 = 250.5;  // all equal: slot order
    set_field_text(koukou_runner_table[i].name, "高" + std::to_string(i));
  }
  cur_year = 1;
  cur_month = 4;
  cur_day = 5;
  my_univ = 2;
  my_koukou = 5;
  ASSERT_TRUE(appointment_entry_write());
  ASSERT_TRUE(freshman_list_entries_write());

  std::string univ2 = field_text(univ_table[2].name);
  std::string koukou5 = field_text(koukou_school_table[5].name);
  auto log = records_of("data/kantokukeireki.dat");
  // Two records for the appointment and its blank, a heading and 5 lines for high school 5, a
  // heading and 10 lines for university 2, and a closing blank make 20.
  ASSERT_EQ(log.size(), 2u + 1 + 5 + 1 + 10 + 1);
  expect_record(log[0], 1, "あなたは" + univ2 + "大学と" + koukou5 + "高校の陸上長距離チームの監督に就任しました");
  expect_record(log[1], -2, "");
  expect_record(log[2], 1, koukou5 + "高校新入生1500m持ちタイム");
  const int koukou_slots[] = {17415, 19156, 20897, 22638, 24379};  // 17410 + 5 + 1741 k
  for (int k = 0; k < 5; ++k)
    expect_record(log[static_cast<size_t>(3 + k)], -1, " 4分10秒　高" + std::to_string(koukou_slots[k]));
  expect_record(log[8], -1, univ2 + "大学新入生5000m持ちタイム");
  // University 2's first-years are slots 1202 + 40 k; faster times (900 - slot mod 7) first.
  std::vector<std::pair<int, int>> univ_order;
  for (int k = 0; k < 10; ++k) univ_order.push_back({900 - (1202 + 40 * k) % 7, 1202 + 40 * k});
  // stable_sort keeps slot order among equal times, the order the log is expected to use.
  std::stable_sort(univ_order.begin(), univ_order.end(), [](auto a, auto b) { return a.first < b.first; });
  for (int k = 0; k < 10; ++k) {
    int t = univ_order[static_cast<size_t>(k)].first;
    char head[32];
    std::snprintf(head, sizeof head, "%2d分%02d秒　", t / 60, t % 60);
    expect_record(log[static_cast<size_t>(9 + k)], -1,
                  head + std::string("大") + std::to_string(univ_order[static_cast<size_t>(k)].second) + " 出身高校不明");
  }
  expect_record(log.back(), -2, "");

  // Each high school's chronicle holds its heading, its five first-years from slot 17410 + k on,
  // and a closing record, 7 in all; each university's holds 12.
  for (int k : {0, 5, 1740}) {
    auto chron = records_of(nenpyou_koukou_path(k));
    ASSERT_EQ(chron.size(), 7u);
    expect_record(chron[0], 1, field_text(koukou_school_table[k].name) + "高校新入生1500m持ちタイム");
    expect_record(chron[1], -1, " 4分10秒　高" + std::to_string(17410 + k));
    expect_record(chron[6], -2, "");
  }
  for (int u : {0, 39}) {
    auto chron = records_of(nenpyou_univ_path(u));
    ASSERT_EQ(chron.size(), 12u);
    expect_record(chron[0], 1, field_text(univ_table[u].name) + "大学新入生5000m持ちタイム");
    expect_record(chron[11], -2, "");
  }
}

}  // namespace

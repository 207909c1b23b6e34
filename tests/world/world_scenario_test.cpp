// Whole new worlds generated from a seed in a copy of the shipped run tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "season/facility_effects.h"
#include "season/season_state.h"
#include "shell/nenpyou.h"
#include "world/facilities.h"
#include "world/history.h"
#include "world/pretraining.h"
#include "world/spurt_nebari.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reports whether the stored 5000 m entry time still equals the time recomputed from base power
// and distance aptitude at 5000; the tests read a match as untouched by pre-training.
bool untrained(const univ_runner& r) {
  return static_cast<int32_t>(r.base_power * 5000 * 5000 + r.aptitude_distance * 5000) == r.enrollment_5000;
}
// The high-school form of the same check at 1500. The raw value goes through koukou_time_curve
// before it is compared with the stored entry time.
bool untrained(const koukou_runner& r) {
  double raw = r.base_power * 1500 * 1500 + r.aptitude_distance * 1500;
  return koukou_time_curve(raw, 1500) == r.enrollment_1500;
}

// One easy-start world shared by the tests of its shape.
class generated_world : public ::testing::Test {
 protected:
  static constexpr int my_u = 5;
  static constexpr int my_k = 100;

  // Generation runs once for the whole suite, so every test of this fixture reads the same world
  // and must not change it. Seed 2024, with the player at university 5 and high school 100, makes
  // every check repeatable.
  static void SetUpTestSuite() {
    tree = std::make_unique<scoped_work_dir>();
    copy_shipped_data();
    std::string message;
    ASSERT_TRUE(name_lists_load(message)) << message;
    world_options o;
    o.my_univ = my_u;
    o.my_koukou = my_k;
    // The negative salary is stored unchanged on the player's university only; every other
    // university gets 700.
    o.salary = -300;
    auto failure = world_generate(2024, o);
    ASSERT_FALSE(failure) << failure->message;
  }
  // Releasing the work directory drops the copied tree after the last test of the suite.
  static void TearDownTestSuite() { tree.reset(); }

  static std::unique_ptr<scoped_work_dir> tree;
};
std::unique_ptr<scoped_work_dir> generated_world::tree;

TEST_F(generated_world, EveryUniversityHasTenRunnersInEachGrade) {
  // Grades 1..4 index the counters directly, so column 0 stays unused.
  int count[univ_count][5] = {};
  for (int i = 0; i < univ_runner_count; ++i) {
    const auto& r = univ_runner_table[i];
    ASSERT_TRUE(r.univ >= 0 && r.univ < univ_count && r.grade >= 1 && r.grade <= 4) << i;
    ++count[r.univ][r.grade];
    // Serial ids equal table slots. With 40 universities x 4 grades x 10 runners, the next free id
    // ends at 1600.
    EXPECT_EQ(r.serial_id, i);
    size_t len = cp932_strnlen(r.name, sizeof r.name);
    EXPECT_GT(len, 2u) << i;
    EXPECT_LE(len, 12u) << i;
    EXPECT_TRUE(cp932_valid(std::string_view(r.name, len))) << i;
    // Every record field starts at the same fixed value in each runner, so any runner that differs
    // was touched after creation.
    EXPECT_EQ(r.best_10000, 59940);
    EXPECT_EQ(r.best_half, 59940);
    EXPECT_EQ(r.recent_half, 59940);
    EXPECT_EQ(r.ekiden01_section_place[3], -1);
    EXPECT_EQ(r.half03_run_time[0], 360001);
    EXPECT_EQ(r.split[2][299], 360001);
    EXPECT_EQ(r.injury, 0);
    EXPECT_EQ(r.graduation_year, 0);
    EXPECT_EQ(r.memo[0], 0);
    // No university runner of a new world has a linked high-school career.
    EXPECT_EQ(univ_runner_koukou_career[i].koukou, -1);
  }
  for (int u = 0; u < univ_count; ++u)
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(count[u][g], 10) << "university " << u << " grade " << g;
  EXPECT_EQ(serial_id_next, 1600);
}

TEST_F(generated_world, EveryHighSchoolHasFiveRunnersInEachGrade) {
  // Grades 1..3 index directly; column 0 of each school's counters stays unused.
  std::vector<std::array<int, 4>> count(koukou_count, std::array<int, 4>{});
  for (int i = 0; i < koukou_runner_count; ++i) {
    const auto& r = koukou_runner_table[i];
    ASSERT_TRUE(r.koukou >= 0 && r.koukou < koukou_count && r.grade >= 1 && r.grade <= 3) << i;
    ++count[static_cast<size_t>(r.koukou)][static_cast<size_t>(r.grade)];
    // ASSERT stops at the first bad runner instead of repeating failures over every high-school
    // runner.
    ASSERT_EQ(r.id, i);
    size_t len = cp932_strnlen(r.name, sizeof r.name);
    ASSERT_GT(len, 2u) << i;
    ASSERT_LE(len, 12u) << i;
    ASSERT_EQ(r.best_5000, 59940);
    ASSERT_EQ(r.best_10000, 59940);
    ASSERT_EQ(r.ekidenkoukou_section_place[2], -1);
    ASSERT_EQ(r.zentai1500_time[0], 360001);
  }
  for (int s = 0; s < koukou_count; ++s)
    for (int g = 1; g <= 3; ++g) ASSERT_EQ(count[static_cast<size_t>(s)][static_cast<size_t>(g)], 5) << s;
}

TEST_F(generated_world, SeedsDivisionsAndMoney) {
  int luxury = -1;
  for (int u = 0; u < univ_count; ++u) {
    const auto& t = univ_table[u];
    // The first ten universities hold both the ekiden01 seeds and the ekiden10 qualifications.
    EXPECT_EQ(t.seed_ekiden01, u < 10 ? 1 : 0);
    EXPECT_EQ(t.qualified_ekiden10, u < 10 ? 1 : 0);
    // The ekiden11 seeds go to a fixed set of eight universities.
    bool seed11 = u == 0 || u == 1 || u == 2 || u == 4 || u == 7 || u == 9 || u == 12 || u == 23;
    EXPECT_EQ(t.seed_ekiden11, seed11 ? 1 : 0) << u;
    EXPECT_EQ(t.salary, u == my_u ? -300 : 700);
    // Only one university may own the luxury dorm; a second owner fails because luxury is already
    // set.
    if (univ_owns(u, shisetsu::luxury_dorm)) {
      EXPECT_EQ(luxury, -1);
      luxury = u;
    }
    // Money from the facilities of the catalogue's draw (the luxury dorm came later); the
    // confirmation of the university screen then counts every owned facility into the funds.
    int32_t s = 0;
    // Example: a university with the wooden dorm and the camp lodge has s = 2200, so its funds are
    // 4200, its board allowance 2100 and its alumni amount 5100.
    if (univ_owns(u, shisetsu::wooden_dorm)) s += 1000;
    if (univ_owns(u, shisetsu::rc_dorm)) s += 1000;
    if (univ_owns(u, shisetsu::scholarship)) s += 5000;
    if (univ_owns(u, shisetsu::allowance)) s += 11000;
    if (univ_owns(u, shisetsu::cross_country)) s += 600;
    if (univ_owns(u, shisetsu::camp_lodge)) s += 1200;
    EXPECT_EQ(t.funds, s + (u == luxury ? 12000 : 0) + 2000) << u;
    // The luxury dorm's owner follows another rule for its yearly amounts, checked after the loop.
    if (u == luxury) continue;
    EXPECT_EQ(t.board_allowance, s / 2 + 1000);
    EXPECT_EQ(t.alumni_yearly, s / 2 + 4000);
  }
  ASSERT_NE(luxury, -1);
  // The luxury dorm's owner: its yearly amounts 6000 above the usual 3000 over the allowance.
  EXPECT_EQ(univ_table[luxury].board_yearly - univ_table[luxury].board_allowance, 9000);
  EXPECT_EQ(univ_table[luxury].alumni_yearly, univ_table[luxury].board_yearly);

  int per_division[5] = {};
  // option_slots holds one division per university from slot::inkare_division onward, and each of
  // the four divisions gets ten universities.
  for (int u = 0; u < univ_count; ++u) ++per_division[option_slots[slot::inkare_division + u]];
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(per_division[d], 10);
  // Higher fame never lands in a higher-numbered division; universities of equal fame are not
  // ordered against each other.
  for (int a = 0; a < univ_count; ++a)
    for (int b = 0; b < univ_count; ++b)
      if (univ_table[a].meisei > univ_table[b].meisei) {
        EXPECT_LE(option_slots[slot::inkare_division + a], option_slots[slot::inkare_division + b]);
      }
}

TEST_F(generated_world, SpurtHistogramAndNebariBands) {
  std::vector<int> count(100, 0);
  // Value 1 appears 32 times and each of 2..99 appears 16 times: 32 + 98 x 16 = 1600, so every
  // runner is counted and none has spurt 0.
  for (const auto& r : univ_runner_table) ++count[static_cast<size_t>(r.spurt)];
  EXPECT_EQ(count[1], 32);
  for (int v = 2; v <= 99; ++v) EXPECT_EQ(count[static_cast<size_t>(v)], 16) << v;
  // Place k of the entry-time order (equal times in slot order) holds spurt_table[k].
  std::vector<int> order(univ_runner_count);
  for (int i = 0; i < univ_runner_count; ++i) order[static_cast<size_t>(i)] = i;
  // stable_sort keeps equal entry times in slot order, which the comparison with spurt_table
  // relies on.
  std::stable_sort(order.begin(), order.end(), [](int a, int b) {
    return univ_runner_table[a].enrollment_5000 < univ_runner_table[b].enrollment_5000;
  });
  for (int k = 0; k < univ_runner_count; ++k)
    EXPECT_EQ(univ_runner_table[order[static_cast<size_t>(k)]].spurt, spurt_table[k]) << k;
  // Nebari bands are indexed by grade; entry 0 is unused.
  const int lo[] = {0, 1, 20, 50, 60}, hi[] = {0, 40, 59, 99, 99};
  for (const auto& r : univ_runner_table) {
    EXPECT_GE(r.nebari, lo[r.grade]);
    EXPECT_LE(r.nebari, hi[r.grade]);
  }
}

TEST_F(generated_world, PreTrainingLeftFirstYearsAsCreatedAndStoredTheFigures) {
  int changed_fourth_years = 0;
  for (int i = 0; i < univ_runner_count; ++i) {
    const auto& r = univ_runner_table[i];
    if (r.grade == 1) {
      // First-years leave pre-training exactly as they were created.
      EXPECT_TRUE(untrained(r)) << i;
    }
    if (r.grade == 4) changed_fourth_years += !untrained(r);
    EXPECT_GE(r.speed, 0);
    EXPECT_LE(r.speed, 5);
    // Theoretical times grow with distance: 10000 m below the half, the half below the marathon.
    EXPECT_GT(r.theoretical_marathon, r.theoretical_half);
    EXPECT_GT(r.theoretical_half, r.theoretical_10000);
  }
  // The bound stays below the 400 fourth-years, so a runner whose figures come out unchanged does
  // not fail the test.
  EXPECT_GT(changed_fourth_years, 300);
  int changed_third_years = 0;
  for (const auto& r : koukou_runner_table) {
    if (r.grade == 1) {
      ASSERT_TRUE(untrained(r));
    }
    if (r.grade == 3) changed_third_years += !untrained(r);
    // The speed and stamina ranks stored on each high-school runner agree with the rank functions
    // applied to its final figures.
    ASSERT_EQ(r.speed, koukou_runner_speed_rank(r));
    ASSERT_EQ(r.stamina, koukou_runner_stamina_rank(r));
  }
  EXPECT_GT(changed_third_years, 8705 / 2);
  // The rankings of the high schools were computed: every national place once.
  std::vector<int> places(koukou_count, 0);
  // Each school's national fame place serves as an index, so a repeated or missing place shows up
  // as a count other than 1.
  for (const auto& k : koukou_school_table) ++places[static_cast<size_t>(k.meisei_place_zenkoku)];
  EXPECT_EQ(places, std::vector<int>(koukou_count, 1));
}

TEST_F(generated_world, CalendarAndStartingState) {
  EXPECT_EQ(cur_year, 1);
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(new_game_in_progress, 0);
  EXPECT_EQ(my_univ, my_u);
  EXPECT_EQ(my_koukou, my_k);
  EXPECT_EQ(shown_koukou, my_k);
  EXPECT_EQ(koukou_list_page, 5);
  EXPECT_EQ(koukou_runner_table[sel_koukou_runner].koukou, my_k);
  EXPECT_EQ(univ_runner_table[sel_univ_runner].univ, my_u);
  EXPECT_EQ(gakki_univ_pick, univ_table[my_u].meisei);
  EXPECT_EQ(option_slots[slot::easy_start], 1);
  EXPECT_EQ(option_slots[slot::new_rules], 1);
  EXPECT_EQ(option_slots[slot::last_compact], 1);
  EXPECT_EQ(option_slots[slot::reserved_8], 1);
  EXPECT_EQ(train_together_history[4], -1);
  // The weather classes come from random draws, so only their upper bounds are checked here.
  EXPECT_LE(temperature_class, 2);
  EXPECT_LE(wind_class, 4);
}

TEST_F(generated_world, HistoryFilesHoldTheFirstEntries) {
  auto paths = history_file_paths();
  // The count of history files is fixed. Every listed file must exist after generation, even those
  // left empty like the two below.
  ASSERT_EQ(paths.size(), 29566u);
  for (const auto& p : paths) ASSERT_TRUE(file_exists(p)) << p;
  EXPECT_EQ(file_size("data/tenki/n_s_koukou26114.dat"), 0u);
  EXPECT_EQ(file_size("data/kako/ekidenima/rekidaiyuushou.dat"), 0u);

  for (int k = 0; k < koukou_count; ++k) {
    auto chron = records_of(nenpyou_koukou_path(k));
    ASSERT_EQ(chron.size(), 7u) << k;  // heading, five first-years, empty line
  }
  // Each university chronicle holds 12 records: a heading, ten first-years and an empty line.
  for (int u = 0; u < univ_count; ++u) ASSERT_EQ(records_of(nenpyou_univ_path(u)).size(), 12u) << u;

  // Byte-checked samples: the first-years in entry-time order.
  for (int k : {0, my_k, 1740}) {
    std::vector<int> firsts;
    for (int j = 0; j < koukou_runner_count; ++j)
      if (koukou_runner_table[j].grade == 1 && koukou_runner_table[j].koukou == k) firsts.push_back(j);
    // The records list first-years by entry time, with ties in slot order.
    std::stable_sort(firsts.begin(), firsts.end(), [](int a, int b) {
      return koukou_runner_table[a].enrollment_1500 < koukou_runner_table[b].enrollment_1500;
    });
    auto chron = records_of(nenpyou_koukou_path(k));
    expect_record(chron[0], 1, field_text(koukou_school_table[k].name) + "高校新入生1500m持ちタイム");
    for (size_t n = 0; n < 5; ++n) {
      const auto& r = koukou_runner_table[firsts[n]];
      // Example: 275 seconds gives m = 4 and s = 35, written as " 4分35秒" with a full-width space
      // before the name.
      int m = static_cast<int>(r.enrollment_1500 / 60);
      int s = static_cast<int>(r.enrollment_1500) - 60 * m;
      char head[32];
      std::snprintf(head, sizeof head, "%2d分%02d秒　", m, s);
      expect_record(chron[n + 1], -1, head + field_text(r.name));
    }
    expect_record(chron[6], -2, "");
  }
  auto log = records_of("data/kantokukeireki.dat");
  // The log holds 20 records: the appointment line and a blank, the high-school heading and five
  // first-years, the university heading and ten first-years, and a closing blank.
  ASSERT_EQ(log.size(), 2u + 1 + 5 + 1 + 10 + 1);
  expect_record(log[0], 1, "あなたは" + field_text(univ_table[my_u].name) + "大学と" +
                             field_text(koukou_school_table[my_k].name) + "高校の陸上長距離チームの監督に就任しました");
  expect_record(log[1], -2, "");
  expect_record(log[2], 1, field_text(koukou_school_table[my_k].name) + "高校新入生1500m持ちタイム");
  expect_record(log[8], -1, field_text(univ_table[my_u].name) + "大学新入生5000m持ちタイム");
  // With no linked high school, every university first-year line reads 出身高校不明.
  for (size_t n = 9; n < 19; ++n) EXPECT_NE(field_text(log[n].text).find(" 出身高校不明"), std::string::npos);
  expect_record(log[19], -2, "");
  auto univ_chron = records_of(nenpyou_univ_path(my_u));
  // The university chronicle's ten first-year records match the log's byte for byte over the
  // compared 101 bytes.
  for (size_t n = 0; n < 10; ++n) EXPECT_EQ(std::memcmp(univ_chron[n + 1].text, log[9 + n].text, 101), 0);
}

// ---- the start types and pre-training ------------------------------------------------------

using world_start = world_tree_test;

TEST_F(world_start, PreTrainingTurnsFollowGradeAndLodge) {
  world_inputs in;
  // Both calls return something false on success, the same convention as world_generate.
  ASSERT_FALSE(new_game_inputs_check(in));
  // Seeding before the build makes the owners of the camp lodge repeatable.
  seed_rand(3);
  ASSERT_FALSE(world_build(in));
  int with_lodge = -1, without = -1;
  // Keeps the last university found with the camp lodge and the last found without it.
  for (int u = 0; u < univ_count; ++u) (univ_owns(u, shisetsu::camp_lodge) ? with_lodge : without) = u;
  ASSERT_NE(with_lodge, -1);
  ASSERT_NE(without, -1);
  EXPECT_EQ(univ_pretrain_turns(with_lodge), 228);  // slot u is a fourth-year of university u
  EXPECT_EQ(univ_pretrain_turns(without), 198);
  // Turns fall with each later block of 400 slots and reach 0 for slots 1200..1599. The lodge adds
  // turns, as in 228 against 198 for fourth-years.
  EXPECT_EQ(univ_pretrain_turns(400 + without), 132);
  EXPECT_EQ(univ_pretrain_turns(800 + with_lodge), 76);
  for (int i = 1200; i < 1600; ++i) EXPECT_EQ(univ_pretrain_turns(i), 0);
  EXPECT_EQ(koukou_pretrain_steps(0), 72);
  EXPECT_EQ(koukou_pretrain_steps(8705), 36);
  EXPECT_EQ(koukou_pretrain_steps(26114), 0);

  // First-years come out of the pre-training byte for byte as they went in.
  std::vector<univ_runner> freshmen(univ_runner_table + 1200, univ_runner_table + 1600);
  // The progress flag is raised as during generation before univ_pretrain is called directly.
  new_game_in_progress = 1;
  univ_pretrain(-1);
  // memcmp covers the whole record, so any changed byte of a first-year fails.
  for (int i = 1200; i < 1600; ++i)
    EXPECT_EQ(std::memcmp(&freshmen[static_cast<size_t>(i - 1200)], &univ_runner_table[i], sizeof(univ_runner)), 0) << i;
}

TEST_F(world_start, HardStartLeavesThePlayersSchoolsBareAndUntrained) {
  world_options o;
  o.easy_start = false;
  o.my_univ = 4;  // holds both seeds at first
  o.my_koukou = 1000;
  o.salary = 1000000;
  ASSERT_FALSE(world_generate(77, o));

  // On a hard start the player's university owns no facility, and its money is only the base
  // amounts.
  for (int rec = 0; rec < shisetsu_count; ++rec) EXPECT_FALSE(univ_owns(4, rec));
  const auto& t = univ_table[4];
  EXPECT_EQ(t.funds, 1000);
  EXPECT_EQ(t.board_allowance, 1000);
  EXPECT_EQ(t.alumni_yearly, 3500);
  EXPECT_EQ(t.salary, 1000000);
  // University 4's seeds move to university 39, so the counts of ten and eight seeds stay the
  // same.
  EXPECT_EQ(t.seed_ekiden01 + t.qualified_ekiden10 + t.seed_ekiden11, 0);
  EXPECT_EQ(univ_table[39].seed_ekiden01, 1);
  EXPECT_EQ(univ_table[39].qualified_ekiden10, 1);
  EXPECT_EQ(univ_table[39].seed_ekiden11, 1);
  int seeds01 = 0, seeds11 = 0;
  for (const auto& u : univ_table) {
    seeds01 += u.seed_ekiden01;
    seeds11 += u.seed_ekiden11;
  }
  EXPECT_EQ(seeds01, 10);
  EXPECT_EQ(seeds11, 8);
  // The player's university goes to division 4, which still ends up holding ten universities.
  EXPECT_EQ(option_slots[slot::inkare_division + 4], 4);
  int per_division[5] = {};
  for (int u = 0; u < univ_count; ++u) ++per_division[option_slots[slot::inkare_division + u]];
  EXPECT_EQ(per_division[4], 10);
  EXPECT_FALSE(univ_owns(4, shisetsu::luxury_dorm));
  EXPECT_EQ(option_slots[slot::easy_start], 0);
  EXPECT_EQ(option_slots[slot::ability_edit_mode], 0);

  // Other universities are still pre-trained, so more than 300 of their fourth-years change.
  int trained_elsewhere = 0;
  for (const auto& r : univ_runner_table) {
    if (r.univ == 4) {
      EXPECT_TRUE(untrained(r));
    } else if (r.grade == 4) {
      trained_elsewhere += !untrained(r);
    }
  }
  EXPECT_GT(trained_elsewhere, 300);
  for (const auto& r : koukou_runner_table) {
    if (r.koukou == 1000) {
      EXPECT_TRUE(untrained(r));
    }
  }
}

// ---- failures leave the previous game's files alone ---------------------------------------

class world_failure_tree : public world_tree_test {
 protected:
  void SetUp() override {
    // Files of an earlier game are written with recognisable contents, so a failed generation can
    // be shown to leave them as they were.
    world_tree_test::SetUp();
    for (const char* p : {"data/kantokukeireki.dat", "data/kako/nenpyou_univ0.dat", "data/tenki/n_s_koukou26114.dat",
                          "data/tenki/tenki.dat", "data/r/r.dat", "data/kako/ekidenima/rekidaiyuushou.dat"})
      write_bytes(p, std::string("old ") + p);
  }
  void expect_old_files() {
    for (const char* p : {"data/kantokukeireki.dat", "data/kako/nenpyou_univ0.dat", "data/tenki/n_s_koukou26114.dat",
                          "data/tenki/tenki.dat", "data/r/r.dat", "data/kako/ekidenima/rekidaiyuushou.dat"})
      EXPECT_EQ(read_bytes(p), std::string("old ") + p);
    // Files that generation would newly create must not appear either.
    EXPECT_FALSE(file_exists("data/kako/nenpyou_koukou0.dat"));
    EXPECT_FALSE(file_exists("data/r/r2.dat"));
  }
};

TEST_F(world_failure_tree, AFreshmanAllocationThatDoesNotAddUpChangesNoFile) {
  // Fame 0 for the first university and too little elsewhere for a scouting bonus.
  std::string univ_fame = "0\n";
  for (int u = 1; u < univ_count; ++u) univ_fame += "10\n";
  write_bytes("data/meisei/shokiti.txt", univ_fame);
  // Fame 0 for the first university makes its freshman share fail to add up, and the message names
  // that university.
  auto failure = world_generate(5, world_options{});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message.rfind("新入生の割振りに失敗、" + field_text(univ_table[0].name) + "大学割振り人数", 0), 0u)
      << failure->message;
  // An allocation failure is shown at (0, 150), unlike the (100, 100) of a missing input.
  EXPECT_EQ(failure->x, 0);
  EXPECT_EQ(failure->y, 150);
  expect_old_files();

  // The universities add up; the first high school has fame 0.
  fs::copy_file(PYD_SOURCE_DIR "/assets/data/meisei/shokiti.txt", "data/meisei/shokiti.txt",
                fs::copy_options::overwrite_existing);
  write_bytes("data/meisei/shokiti_koukou.txt", "0\n");
  failure = world_generate(5, world_options{});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message.rfind("高校新入生の割振りに失敗、" + field_text(koukou_school_table[0].name) +
                                       "高校割振り人数",
                                   0),
            0u)
      << failure->message;
  // The high-school allocation message also carries a key prompt.
  EXPECT_NE(failure->message.find(" Hit Any Key"), std::string::npos);
  expect_old_files();
}

TEST_F(world_failure_tree, AMissingInputOrFolderChangesNothing) {
  // A marker fame value shows whether generation wrote to the tables before failing.
  univ_table[0].meisei = 4321;
  const struct {
    const char* path;
    const char* message;
  } cases[] = {{"data/name/name_ato.dat", "data/name/name_ato.datの読み込みに失敗"},
               {"data/ikuseiryoku/shokiti_koukou.txt", "data/ikuseiryoku/shokiti_koukou.txtの読み込みに失敗"},
               {"data/kako/tikutaikai", "data/kako/tikutaikaiフォルダが見つかりません"}};
  for (const auto& c : cases) {
    // Each input is moved away alone and put back after its check, so the next case starts with a
    // complete tree.
    fs::rename(c.path, "moved");
    auto failure = world_generate(5, world_options{});
    ASSERT_TRUE(failure) << c.path;
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->x, 100);
    EXPECT_EQ(failure->y, 100);
    EXPECT_EQ(univ_table[0].meisei, 4321);  // not even the tables were touched
    expect_old_files();
    fs::rename("moved", c.path);
  }
}

}  // namespace

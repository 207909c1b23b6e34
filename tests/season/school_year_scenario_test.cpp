// The school-year change over the full tables of a generated world, on vacation (no page, no
// negotiation): graduation into the graduates file, the intakes of both freshman years, the
// newcomers' chronicles, the repaired selections; and a failed check ending the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "season/freshman_allocation.h"
#include "season/graduate_file.h"
#include "season/school_year.h"
#include "season/news_screen.h"
#include "season/scouting.h"
#include "season/season_turn.h"
#include "shell/nenpyou.h"
#include "shell/save_files.h"
#include "shell/shell_state.h"
#include "school_year_fixture.h"
#include "support/frame_search.h"

using namespace script;

namespace {

int32_t int_at(const std::string& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// The seniors in the order the change turns them into freshmen: best 5000 m first, ties by index.
std::vector<int> seniors_by_5000() {
  std::vector<int> order;
  for (int i = 0; i < koukou_runner_count; ++i)
    if (koukou_runner_table[i].grade == 3) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [](int a, int b) {
    return koukou_runner_table[a].best_5000 < koukou_runner_table[b].best_5000;
  });
  return order;
}

std::vector<int> univ_slots_of_grade(int grade) {
  std::vector<int> out;
  for (int s = 0; s < univ_runner_count; ++s)
    if (univ_runner_table[s].grade == grade) out.push_back(s);
  return out;
}

class SchoolYearChange : public school_year_world {
 protected:
  // The world of `seed` on the 3月下旬 turn of year 3, the turn running.
  void world_at_march_end(uint32_t seed) {
    world_make(seed);
    cur_year = 3;
    cur_month = 3;
    cur_day = 25;
    game_mode = 55;
    test_push(idle(1000));
  }
};

TEST_F(SchoolYearChange, OneChangeOnVacation) {
  world_at_march_end(7);

  // What the change works from.
  univ_table[my_u].meisei = 500;
  gakki_univ_pick = 520;  // the fame fell: no gain
  const int32_t koukou_fame = koukou_school_table[my_k].meisei;
  const int32_t serial_before = serial_id_next;
  const uint64_t rdat_before = file_size(r_dat_path).value_or(99);
  EXPECT_EQ(rdat_before, 0u) << "the new game empties the graduates file";
  const std::vector<int> graduates = univ_slots_of_grade(4);
  const int first_graduate = graduates.front();
  const int32_t graduate_univ = univ_runner_table[first_graduate].univ;
  const int32_t graduate_serial = univ_runner_table[first_graduate].serial_id;
  univ_runner_growth_pattern[first_graduate] = 17;
  std::vector<int> recruits = seniors_by_5000();
  recruits.resize(400);
  // The fastest senior keeps a chronicle; the change copies it to his university slot before the
  // new first-year who takes over his high-school slot empties it.
  const std::string chronicle(3 * sizeof(nenpyou_record), 'c');
  write_bytes(senshunenpyou_path(recruits[0], 0), chronicle);
  nenpyouichi_senshu_koukou[recruits[0]] = 7;
  // The runner screen shows a fourth-year and a third-year; the histories name a senior and a
  // second-year.
  sel_univ_runner = graduates[5];
  const int32_t sel_univ = univ_runner_table[sel_univ_runner].univ;
  sel_koukou_runner = recruits[3];
  const int32_t sel_koukou = koukou_runner_table[sel_koukou_runner].koukou;
  int second_year = 0;
  while (koukou_runner_table[second_year].grade != 2) ++second_year;
  train_together_history[0] = recruits[1];
  recruit_history[2] = second_year;
  std::map<int, std::string> names_before;
  for (int i = 0; i < koukou_runner_count; i += 97) names_before[i] = field_text(koukou_runner_table[i].name);

  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  EXPECT_TRUE(test_frames().empty()) << "no page on vacation";

  // Every university has 10 runners a grade, every high school 5.
  std::map<std::pair<int, int>, int> univ_count_by, koukou_count_by;
  for (const univ_runner& r : univ_runner_table) ++univ_count_by[{r.univ, r.grade}];
  for (const koukou_runner& r : koukou_runner_table) ++koukou_count_by[{r.koukou, r.grade}];
  ASSERT_EQ(univ_count_by.size(), 160u);
  for (const auto& [key, n] : univ_count_by) EXPECT_EQ(n, 10) << key.first << " grade " << key.second;
  ASSERT_EQ(koukou_count_by.size(), 3u * koukou_count);
  for (const auto& [key, n] : koukou_count_by) EXPECT_EQ(n, 5) << key.first << " grade " << key.second;

  // The graduates file: 400 records, the first the first graduate's.
  ASSERT_EQ(file_size(r_dat_path).value_or(0), rdat_before + 29016000u);
  std::string rdat = read_bytes(r_dat_path).substr(rdat_before, sizeof(r_dat_record));
  EXPECT_EQ(int_at(rdat, 0), graduate_serial);
  EXPECT_EQ(int_at(rdat, 20), graduate_univ);
  EXPECT_EQ(int_at(rdat, 24), 3);
  EXPECT_EQ(int_at(rdat, 28), 4);
  EXPECT_EQ(int_at(rdat, 53872), -1) << "a runner of the new game has no high-school past";
  EXPECT_EQ(int_at(rdat, 72536), 17);

  // The freshmen: new serial ids in slot order, the 400 fastest seniors in ranking order.
  const std::vector<int> freshmen = univ_slots_of_grade(1);
  ASSERT_EQ(freshmen, graduates) << "the graduates' slots take the freshmen";
  EXPECT_EQ(serial_id_next, serial_before + 400);
  for (size_t k = 0; k < freshmen.size(); ++k) {
    const int s = freshmen[k];
    EXPECT_EQ(univ_runner_table[s].serial_id, serial_before + static_cast<int>(k));
    EXPECT_EQ(univ_runner_koukou_career[s].id, recruits[k]) << k;
    EXPECT_EQ(field_text(univ_runner_table[s].name), field_text(univ_runner_koukou_career[s].name));
  }
  // The player's five seniors were the fastest and all enter his university.
  int mine = 0;
  for (int s : freshmen)
    if (univ_runner_koukou_career[s].koukou == my_k) {
      ++mine;
      EXPECT_EQ(univ_runner_table[s].univ, my_u) << s;
    }
  EXPECT_EQ(mine, 5);

  // Chronicles: the fastest senior's under his university slot, the newcomers' files empty.
  EXPECT_EQ(read_bytes(senshunenpyou_path(freshmen[0], 1)), chronicle);
  EXPECT_EQ(file_size(senshunenpyou_path(freshmen[1], 1)).value_or(99), 0u);
  EXPECT_EQ(file_size(senshunenpyou_path(recruits[0], 0)).value_or(99), 0u);
  EXPECT_EQ(nenpyouichi_senshu_koukou[recruits[0]], 0);
  int koukou_files = 0;
  for (int i = 0; i < koukou_runner_count; ++i)
    if (koukou_runner_table[i].grade == 1 && file_size(senshunenpyou_path(i, 0)) == uint64_t{0}) ++koukou_files;
  EXPECT_EQ(koukou_files, koukou_freshmen_total);

  // The new first-years: names from the name parts, within 12 bytes, whole characters.
  int renamed = 0;
  for (const auto& [i, before] : names_before) {
    const koukou_runner& r = koukou_runner_table[i];
    if (r.grade != 1) continue;
    const size_t len = cp932_strnlen(r.name, sizeof r.name);
    EXPECT_LE(len, 12u);
    EXPECT_TRUE(cp932_valid(std::string_view(r.name, len))) << i;
    EXPECT_NE(std::string_view(r.name, len).find(' '), std::string_view::npos) << i;
    renamed += field_text(r.name) != before;
  }
  EXPECT_GT(renamed, 0);

  // Selections, histories, fame.
  EXPECT_EQ(univ_runner_table[sel_univ_runner].grade, 4);
  for (int s = 0; s < sel_univ_runner; ++s)
    EXPECT_FALSE(univ_runner_table[s].univ == sel_univ && univ_runner_table[s].grade == 4) << s;
  EXPECT_EQ(univ_runner_table[sel_univ_runner].univ, sel_univ);
  EXPECT_EQ(koukou_runner_table[sel_koukou_runner].grade, 3);
  EXPECT_EQ(koukou_runner_table[sel_koukou_runner].koukou, sel_koukou);
  for (int i = 0; i < sel_koukou_runner; ++i)
    EXPECT_FALSE(koukou_runner_table[i].koukou == sel_koukou && koukou_runner_table[i].grade == 3) << i;
  EXPECT_EQ(train_together_history[0], -1);
  EXPECT_EQ(recruit_history[2], second_year);
  EXPECT_EQ(koukou_school_table[my_k].meisei, koukou_fame);
  EXPECT_EQ(gakki_univ_pick, 500);
}

// The player saved before 3月下旬, played the change, and quit without saving: loading the game
// plays the change again. The graduates file then holds the year once, as the first play left
// it (400 records of 72,540 bytes), not twice.
TEST_F(SchoolYearChange, AChangePlayedAgainLeavesOneCopyOfTheYear) {
  world_at_march_end(7);
  ASSERT_TRUE(save_write());
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  const std::string first = read_bytes(r_dat_path);
  ASSERT_EQ(first.size(), 29016000u);

  test_reset();
  test_push(idle(1000));
  save_load();
  ASSERT_EQ(save_load_failed, 0);
  ASSERT_EQ(cur_year, 3);
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  const std::string again = read_bytes(r_dat_path);
  EXPECT_EQ(again.size(), 29016000u);
  EXPECT_TRUE(again == first) << "the year written again differs from the first play";
}

// The seniors get the year as their graduation year before the best of them are laid over the
// freshman slots, so a freshman's high-school career holds it; when he graduates from the
// university, his record in the graduates file carries it at 53,816 + 60 (the career's
// graduation year) beside his university one at 24.
TEST_F(SchoolYearChange, AGraduateCarriesTheYearHeLeftHighSchool) {
  world_at_march_end(7);
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  const std::vector<int> freshmen = univ_slots_of_grade(1);
  ASSERT_EQ(freshmen.size(), 400u);
  for (int s : freshmen) ASSERT_EQ(univ_runner_koukou_career[s].graduation_year, 3) << s;

  // Three years on he is a fourth-year: one of his university's fourth-years changes years with
  // him, so every university still sends ten.
  const int s = freshmen[0];
  int q = 0;
  while (univ_runner_table[q].grade != 4 || univ_runner_table[q].univ != univ_runner_table[s].univ) ++q;
  univ_runner_table[s].grade = 4;
  univ_runner_table[q].grade = 1;
  const int32_t serial = univ_runner_table[s].serial_id;
  const int32_t school = univ_runner_koukou_career[s].koukou;
  ASSERT_GE(school, 0);
  const uint64_t before = file_size(r_dat_path).value_or(0);
  cur_year = 6;  // the same turn three years on
  test_push(idle(1000));
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  ASSERT_EQ(file_size(r_dat_path).value_or(0), before + 400 * sizeof(r_dat_record));
  const std::string year = read_bytes(r_dat_path).substr(before);
  size_t at = 0;
  while (at < year.size() && int_at(year, at) != serial) at += sizeof(r_dat_record);
  ASSERT_LT(at, year.size()) << "his record";
  EXPECT_EQ(int_at(year, at + 24), 6);
  EXPECT_EQ(int_at(year, at + 53872), school);
  EXPECT_EQ(int_at(year, at + 53876), 3);
}

// Outside the vacation the player sees his high school's fame rise and waits for ENTER; the
// negotiation phases are shown and left; the newcomers' chronicles are announced.
TEST_F(SchoolYearChange, OutsideTheVacationThePagesAreShown) {
  world_make(12);
  vacation_active = 0;
  game_mode = 55;
  gakki_univ_pick = univ_table[my_u].meisei - 25;
  const int32_t koukou_fame = koukou_school_table[my_k].meisei;
  // The fame notice, then ENTER and はい(ENTER) to leave each scouting list.
  test_script(key_stroke(KEY_SPACE), idle(3), key_stroke(KEY_RETURN), idle(20), key_stroke(KEY_RETURN), idle(3),
              key_stroke(KEY_RETURN), idle(20), key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(200));
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55);
  EXPECT_EQ(koukou_school_table[my_k].meisei, koukou_fame + 3);
  const std::string message = field_text(univ_table[my_u].name) + "大学の名声が増えたので" +
                              field_text(koukou_school_table[my_k].name) + "高校の名声が 3 上昇しました(Hit Enter Key)";
  ASSERT_GE(test_frames().size(), 2u);
  EXPECT_TRUE(test_frames().front().has_at(message, 100, 300)) << test_frames().front().dump();
  EXPECT_TRUE(test_last_frame().has_at("新入生の選手年表ファイル初期化中…", 350, 668)) << test_last_frame().dump();
}

// The player wins a senior of another university (friendship 100: certain) and releases one of
// his offer holders; the university that lost the senior is refilled, and both intakes still
// pass their checks (400 / 10 each, 8,705 / 5 each).
TEST_F(SchoolYearChange, ANegotiationKeepsTheIntakeWhole) {
  world_make(12);
  vacation_active = 0;
  game_mode = 55;
  univ_table[my_u].funds = 100;
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.friendship = 100;
  gakki_univ_pick = univ_table[my_u].meisei;  // no fame notice
  test_script(click(880, 90),                                // 自分の大学: his 10 offers first
              click(800, 150 + 25 * 10 + 4), click(310, 305), enter_page(), idle(3),  // row 10: won
              click(800, 154), click(310, 305), idle(3),      // release the first holder
              key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(20),
              key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(200));
  kakutoku_event_run();
  ASSERT_EQ(game_mode, 55) << test_last_frame().dump();
  EXPECT_EQ(univ_table[my_u].funds, 95);
  EXPECT_EQ(kakutoku_negotiation_used, 0) << "the high-school phase starts afresh";
  EXPECT_TRUE(test_any_frame_has("おめでとうございます！！交渉成功です！！(Hit Enter Key)"));
  EXPECT_TRUE(test_any_frame_has("来月高校に入学する選手を獲得する最終チャンスが巡ってきました。"));
  std::map<int, int> per_univ;
  for (int s = 0; s < univ_runner_count; ++s)
    if (univ_runner_table[s].grade == 1) ++per_univ[univ_runner_table[s].univ];
  EXPECT_EQ(per_univ.size(), 40u);
  for (const auto& [u, n] : per_univ) EXPECT_EQ(n, 10) << "university " << u;
}

// The 3月下旬 turn played with both scouting phases: the senior won for the university (after a
// look at his runner and school pages) and the pupil won for the high school both appear on the
// 4月上旬 news among the player's newcomers, and both intakes stay whole.
TEST_F(SchoolYearChange, RecruitsAppearOnTheAprilNews) {
  world_make(12);
  vacation_active = 0;
  cur_month = 3;
  cur_day = 25;
  game_mode = 55;
  univ_table[my_u].funds = 100;
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.friendship = 100;  // the university negotiation is certain
  settei_kakutokumax = 100;
  koukou_school_table[my_k].meisei = 2000000000;  // and the high-school one all but certain
  gakki_univ_pick = univ_table[my_u].meisei;
  const auto row = [](int i) { return 150 + 25 * i + 4; };
  test_script(click(880, 90),                                      // 自分の大学: his 10 offers first
              click(20, row(10)), idle(3), click(20, 35),          // the runner page of row 10
              click(120, row(10)), idle(3), click(20, 35),         // his school's page
              click(800, row(10)), click(310, 305), enter_page(), idle(3), click(800, row(0)), click(310, 305),
              idle(3), key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(20),
              click(880, 90),                                      // 自分の高校: his 5 first-years first
              click(800, row(5)), click(310, 305), enter_page(), idle(3), click(800, row(0)), click(310, 305),
              idle(3), key_stroke(KEY_RETURN), idle(3), key_stroke(KEY_RETURN), idle(1 << 30));
  season_advance_turn();
  ASSERT_EQ(game_mode, 10) << test_last_frame().dump();
  ASSERT_EQ(cur_month, 4);
  ASSERT_EQ(cur_day, 5);
  EXPECT_TRUE(test_any_frame_has("仲良し度 100"));
  EXPECT_TRUE(test_any_frame_has("1500mbest上位7名平均"));
  EXPECT_EQ(frames_with("おめでとうございます！！交渉成功です！！(Hit Enter Key)"), 2);

  // The two won runners, by the name the negotiation asked about.
  const std::string asked = "交渉しようとしている人物は　";
  std::vector<std::string> won;
  for (const frame_record& f : test_frames())
    if (const drawn_text* t = f.find(asked); t && (won.empty() || won.back() != t->text.substr(asked.size())))
      won.push_back(t->text.substr(asked.size()));
  ASSERT_EQ(won.size(), 2u);

  std::map<int, int> per_univ, per_koukou;
  for (const univ_runner& r : univ_runner_table)
    if (r.grade == 1) ++per_univ[r.univ];
  for (const koukou_runner& r : koukou_runner_table)
    if (r.grade == 1) ++per_koukou[r.koukou];
  EXPECT_EQ(per_univ.size(), 40u);
  for (const auto& [u, n] : per_univ) EXPECT_EQ(n, 10) << "university " << u;
  EXPECT_EQ(per_koukou.size(), static_cast<size_t>(koukou_count));
  for (const auto& [k, n] : per_koukou) EXPECT_EQ(n, 5) << "high school " << k;

  option_slots[slot::meet_view_own] = 1;
  test_reset();
  test_capture_pixels(true);
  news_screen_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/news_april_recruits.png"));
  test_capture_pixels(false);
  const frame_record& news = test_last_frame();
  const auto listed = [&](const std::string& name, int x) {
    for (const drawn_text& t : news.texts)
      if (t.x == x && t.text == name && t.y >= 100 && t.y < 340) return true;
    return false;
  };
  EXPECT_TRUE(listed(won[0], 630)) << won[0] << "\n" << news.dump();
  EXPECT_TRUE(listed(won[1], 160)) << won[1] << "\n" << news.dump();
}

// Without the affiliate the player's seniors are drawn like anybody's: the least famous
// university does not collect all five.
TEST_F(SchoolYearChange, NoAffiliateNoExchange) {
  world_make(8);
  option_slots[slot::kantoku_affiliated] = 1;
  gakki_univ_pick = 0;
  const int32_t koukou_fame = koukou_school_table[my_k].meisei;
  test_push(idle(1000));
  kakutoku_event_run();
  int mine = 0, at_home = 0;
  for (int s = 0; s < univ_runner_count; ++s)
    if (univ_runner_table[s].grade == 1 && univ_runner_koukou_career[s].koukou == my_k) {
      ++mine;
      at_home += univ_runner_table[s].univ == my_u;
    }
  EXPECT_EQ(mine, 5);
  EXPECT_LT(at_home, 5);
  EXPECT_EQ(koukou_school_table[my_k].meisei, koukou_fame) << "no affiliate, no fame";
}

// A university without fame is never drawn: the check stops the change with its message before
// the high schools move up.
TEST_F(SchoolYearChange, AZeroFameUniversityFailsTheCheck) {
  world_make(9);
  for (univ_team& t : univ_table) t.meisei = 19;  // no scouting bonus below 20
  univ_table[0].meisei = 0;
  for (shisetsu_record& f : shisetsu_table) f.owned[0] = 0;  // nor by scouting
  const int32_t koukou_grade = koukou_runner_table[0].grade;
  game_mode = 55;
  test_push(key_stroke(KEY_SPACE));
  kakutoku_event_run();
  EXPECT_EQ(game_mode, 1);
  std::optional<std::string> failure = univ_freshman_check_text();
  ASSERT_TRUE(failure) << test_last_frame().dump();
  EXPECT_EQ(failure->rfind("新入生の割振りに失敗、" + field_text(univ_table[0].name) + "大学割振り人数", 0), 0u) << *failure;
  ASSERT_FALSE(test_frames().empty());
  EXPECT_TRUE(test_last_frame().has_at(*failure, 0, 150)) << test_last_frame().dump();
  EXPECT_EQ(koukou_runner_table[0].grade, koukou_grade);
}

// Without the name parts nothing changes: the change stops before it starts.
TEST_F(SchoolYearChange, MissingNamePartsChangeNothing) {
  temp_dir empty;
  univ_runner_table[0].grade = 4;
  test_push(key_stroke(KEY_SPACE));
  kakutoku_event_run();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_any_frame_has("data/name/name_mae.datの読み込みに失敗"));
  EXPECT_EQ(univ_runner_table[0].grade, 4);
  EXPECT_FALSE(file_exists(r_dat_path));
}

}  // namespace

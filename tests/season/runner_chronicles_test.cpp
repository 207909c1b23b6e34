/*
 * Checks the text lines that univ_chronicle_lines and koukou_chronicle_lines build for one
 * university runner and one high-school runner. The fixture fills one slot of each table with
 * fixed traits, curve, bests and school names. Each test then changes only the fields it probes
 * and compares whole lines or one line by index. The university runner is expected to give four
 * lines and the high-school runner three. Injury, special training, aptitude codes outside the
 * distance table, limit-break counts, printf widths at their edges and the cp932 length of the
 * longest lines are all covered.
 */
#include "season/runner_chronicles.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "support/runner_fixture.h"

namespace {

// The only runner slots SetUp writes, one in each table; their schools 9 and 1300 are the only
// schools given names.
constexpr int u_slot = 77;
constexpr int k_slot = 20000;

class ChronicleLines : public ::testing::Test {
 protected:
  // Rebuilds the constant and aptitude-distance tables after the reset, because the ranks and the
  // distance on the second line are read through them.
  void SetUp() override {
    runner_test_reset();
    constant_tables_build();
    aptitude_distance_table_build();
    set_field_text(univ_table[9].name, "青葉");
    set_field_text(koukou_school_table[1300].name, "北山");

    univ_runner& u = univ_runner_table[u_slot];
    u.univ = 9;
    u.grade = 2;
    u.injury = 0;
    u.fatigue = 7;
    u.condition = 88;
    u.training_target = 1565;
    univ_runner_tokkun[u_slot] = 0;
    // The aptitude code 1600 also picks the distance shown: UniversityRunner reads
    // aptitude_distance_table at 1600 - 1450 = 150.
    set_curve(u, 1600, -300, standard_karijougen);  // base power S
    // 登り 下り 単 気 カリ 風 暑 寒 安 回: S A B C D E S A B C
    u.uphill = 97, u.downhill = 80, u.solo = 60, u.toughness = 40, u.charisma = 20;
    // Together with the line above, these values sit on each side of a rank edge: 19 prints E and
    // 20 D, 59 C and 60 B, 79 B and 80 A, 96 A and 97 S.
    u.wind_tolerance = 19, u.heat_tolerance = 99, u.cold_tolerance = 96, u.stability = 79, u.recovery = 59;
    u.nebari = 96;
    // Nebari 96 prints A and spurt 97 prints S on the third line, matching cold 96 and uphill 97
    // on the second.
    u.spurt = 97;
    u.limit_break = 0;
    // Bests are in seconds: 845 prints 14分05秒 and 1745 prints 29分05秒, while 59940 is 999 minutes
    // and prints 999分00秒.
    u.best_5000 = 845;
    u.best_10000 = 1745;
    u.best_half = 59940;

    koukou_runner& k = koukou_runner_table[k_slot];
    k.koukou = 1300;
    k.grade = 3;
    k.injury = 0;
    k.fatigue = 100;
    // Fatigue 100 fills its field and prints 疲労100, while condition 5 is padded to 調子  5.
    k.condition = 5;
    k.limit_break = 0;
    // Speed and stamina hold rank numbers, not raw values: 1 prints A and 4 prints D.
    k.speed = 1;
    k.stamina = 4;
    k.uphill = 1, k.downhill = 20, k.solo = 40, k.toughness = 60, k.charisma = 80;
    k.wind_tolerance = 97, k.heat_tolerance = 50, k.cold_tolerance = 50, k.stability = 50, k.recovery = 50;
    // Fractions of a second are cut off, not rounded: 245.9 prints 4分05秒 and 901.5 prints 15分01秒.
    k.best_1500 = 245.9;
    k.best_5000 = 901.5;
    k.best_10000 = 59940;
  }
};

TEST_F(ChronicleLines, UniversityRunner) {
  // Confirms the index the expected line uses, aptitude code 1600 minus 1450.
  ASSERT_EQ(aptitude_distance_table[150], aptitude_distance_table[1600 - 1450]);
  std::string km = std::to_string(aptitude_distance_table[150]);
  // The distance is right-aligned in two characters, so a one-digit value gets a leading space.
  if (km.size() < 2) km = " " + km;
  // Tokkun 0 with training_target 1565 puts the target's name, トラック1万m, at the end of the first
  // line.
  EXPECT_EQ(univ_chronicle_lines(u_slot),
            (std::vector<std::string>{"青葉大学 2年生  疲労  7  調子 88  練習目標 トラック1万m",
                                      "基本走力S 適性距離" + km + "km 登りS 下りA 単B 気C カリD 風E 暑S 寒A 安B 回C",
                                      "長距離粘りA  スパート力S",
                                      "best5千 14分05秒  best1万 29分05秒  bestハーフ999分00秒"}));
}

// The numbers keep printf's widths at their edges: %3d pads " -5" and lets 1234 run over, %02d
// leaves a negative remainder as it is (-61 s is -1 min -1 s), %2d lets 100 run over.
TEST_F(ChronicleLines, NumbersKeepTheirWidthsAtTheEdges) {
  univ_runner& u = univ_runner_table[u_slot];
  u.fatigue = -5;
  u.condition = 1234;
  u.best_5000 = -61;
  // Seven seconds prints as " 0分07秒": the minutes are padded to two places and the seconds are
  // zero-filled.
  u.best_10000 = 7;
  u.limit_break = 100;
  const std::vector<std::string> lines = univ_chronicle_lines(u_slot);
  EXPECT_EQ(lines[0], "青葉大学 2年生  疲労 -5  調子1234  練習目標 トラック1万m");
  EXPECT_EQ(lines[2], "長距離粘りA  スパート力S  限界突破回数100回");
  EXPECT_EQ(lines[3], "best5千 -1分-1秒  best1万  0分07秒  bestハーフ999分00秒");
}

// A nonzero tokkun of 1 or 10 shows 特訓 and its name in place of the target, while 11 falls back to
// the target. An injury replaces everything after the grade with 【怪我あり】, even with tokkun 6.
// Targets 1600 and 1650 both print ロード23km.
TEST_F(ChronicleLines, UniversityFirstLineByStateAndTraining) {
  const struct {
    int injury, tokkun, target;
    const char* line;
  } cases[] = {
      {1, 6, 1500, "青葉大学 2年生    【怪我あり】"},
      {0, 1, 1500, "青葉大学 2年生  疲労  7  調子 88  練習目標 特訓：つるつる滑る登り坂"},
      {0, 10, 1650, "青葉大学 2年生  疲労  7  調子 88  練習目標 特訓：皇帝液一気飲み"},
      {0, 0, 1500, "青葉大学 2年生  疲労  7  調子 88  練習目標 トラック5千m"},
      {0, 0, 1650, "青葉大学 2年生  疲労  7  調子 88  練習目標 ロード23km"},
      {0, 0, 1600, "青葉大学 2年生  疲労  7  調子 88  練習目標 ロード23km"},
      {0, 11, 1565, "青葉大学 2年生  疲労  7  調子 88  練習目標 トラック1万m"},
  };
  // Only injury, target and tokkun change from case to case, so fatigue 7 and condition 88 from
  // SetUp stay in every line.
  for (const auto& c : cases) {
    univ_runner_table[u_slot].injury = c.injury;
    univ_runner_table[u_slot].training_target = c.target;
    univ_runner_tokkun[u_slot] = c.tokkun;
    EXPECT_EQ(univ_chronicle_lines(u_slot)[0], c.line);
  }
}

// Codes 1450 through 1700 are found in the distance table. 1449 and 1701 print err in place of the
// number and its km.
TEST_F(ChronicleLines, AptitudeOutsideTheTableAndLimitBreaks) {
  univ_runner& u = univ_runner_table[u_slot];
  const struct {
    int code;
    bool known;
  } cases[] = {{1449, false}, {1450, true}, {1700, true}, {1701, false}};
  for (const auto& c : cases) {
    set_curve(u, c.code, -300, standard_karijougen);
    std::string line = univ_chronicle_lines(u_slot)[1];
    EXPECT_EQ(line.find("適性距離err 登り") != std::string::npos, !c.known) << c.code << line;
    EXPECT_EQ(line.find("km 登り") != std::string::npos, c.known) << c.code << line;
  }
  // Three breaks appear as " 3" in the two-place count.
  u.limit_break = 3;
  EXPECT_EQ(univ_chronicle_lines(u_slot)[2], "長距離粘りA  スパート力S  限界突破回数 3回");
}

// The break count joins the line from the first break on: nothing at 0 breaks, "限界突破回数 1回"
// at 1 (%2d pads the one digit), on the university runner's third line and on the high-school
// runner's first.
TEST_F(ChronicleLines, LimitBreakCountFromTheFirstBreak) {
  const struct {
    int breaks;
    const char* univ_line;
    const char* koukou_line;
  } cases[] = {
      {0, "長距離粘りA  スパート力S", "北山高校 3年生    疲労100  調子  5"},
      {1, "長距離粘りA  スパート力S  限界突破回数 1回", "北山高校 3年生    疲労100  調子  5  限界突破回数 1回"},
  };
  for (const auto& c : cases) {
    univ_runner_table[u_slot].limit_break = c.breaks;
    // The same count goes to both runners, so one case checks the university third line and the
    // high-school first line together.
    koukou_runner_table[k_slot].limit_break = c.breaks;
    EXPECT_EQ(univ_chronicle_lines(u_slot)[2], c.univ_line) << c.breaks;
    EXPECT_EQ(koukou_chronicle_lines(k_slot)[0], c.koukou_line) << c.breaks;
  }
}

TEST_F(ChronicleLines, HighSchoolRunner) {
  koukou_runner& k = koukou_runner_table[k_slot];
  EXPECT_EQ(koukou_chronicle_lines(k_slot),
            (std::vector<std::string>{"北山高校 3年生    疲労100  調子  5",
                                      "スピードA スタミナD 登りE 下りD 単C 気B カリA 風S 暑C 寒C 安C 回C",
                                      "best1500  4分05秒  best5千 15分01秒  best1万999分00秒"}));
  // Twelve breaks fill both places of the count and print 限界突破回数12回.
  k.limit_break = 12;
  EXPECT_EQ(koukou_chronicle_lines(k_slot)[0], "北山高校 3年生    疲労100  調子  5  限界突破回数12回");
  // The injury mark replaces fatigue, condition and the break count, although limit_break is still
  // 12.
  k.injury = 1;
  EXPECT_EQ(koukou_chronicle_lines(k_slot)[0], "北山高校 3年生    【怪我あり】");
}

TEST_F(ChronicleLines, TheLongestLinesFitOneRecord) {
  // Six full-width characters per school name, tokkun 6, fatigue 999 and 99 breaks make every line
  // long. Each line must encode to at most 100 cp932 bytes.
  set_field_text(univ_table[9].name, "ＡＢＣＤＥＦ");
  set_field_text(koukou_school_table[1300].name, "ＡＢＣＤＥＦ");
  univ_runner_tokkun[u_slot] = 6;
  univ_runner_table[u_slot].fatigue = 999;
  univ_runner_table[u_slot].limit_break = 99;
  koukou_runner_table[k_slot].limit_break = 99;
  for (const auto& lines : {univ_chronicle_lines(u_slot), koukou_chronicle_lines(k_slot)})
    for (const auto& line : lines) EXPECT_LE(utf8_cp932_bytes(line), 100u) << line;
}

}  // namespace

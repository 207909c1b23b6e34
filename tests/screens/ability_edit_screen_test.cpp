// Ability editing in 砂盤モード: the shown units and their edits, the limit constant, the
// theoretical times kept in step, and the prompts as the player answers them.
#include "screens/ability_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formulas.h"
#include "core/game_state.h"
#include "screens/screen_state.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/season_world.h"

using namespace script;

namespace {

// Fixture with one university runner (slot 1) and one high-school runner (slot 2), each placed a
// known distance above its limit curve; SetUp also selects those two slots for the edit pages.
class AbilityEdit : public season_world_test {
 protected:
  univ_runner& u = univ_runner_table[1];
  koukou_runner& k = koukou_runner_table[2];
  void SetUp() override {
    season_world_test::SetUp();
    settei_karijougen = 0;
    sel_univ_runner = 1;
    sel_koukou_runner = 2;
    // Base power is stored scaled by 1e-9: 300 above the curve at aptitude code 1570 with the
    // default limit, which the first test reads back as a shown base power of 300.
    u.base_power = (limit_curve(1570, univ_default_limit) + 300) * 1e-9;
    u.aptitude_distance = 0.157;
    u.karijougen = univ_default_limit;
    u.nebari = 99;
    u.spurt = 50;
    u.growth_power = 1600;
    u.injury = 0;
    u.fatigue = 10;
    u.condition = 50;
    univ_runner_growth_pattern[1] = 4;
    // Fills the theoretical times from the starting values, so later tests can compare against
    // them.
    univ_runner_theoretical_update(u);
    k.base_power = (limit_curve(1470, koukou_default_limit) + 800) * 1e-9;
    k.aptitude_distance = 0.147;
    k.karijougen = koukou_default_limit;
  }
};

TEST_F(AbilityEdit, BasePowerMovesTheLimitOnlyBelowTheStartingCurve) {
  ASSERT_NEAR(ability_shown_base_power(u), 300, 1);
  // A value below the starting curve pulls the limit constant down by the same 200, so the runner
  // sits on his own curve.
  ability_set_base_power(u, -200);
  EXPECT_EQ(ability_shown_base_power(u), -200);
  EXPECT_NEAR(u.karijougen, univ_default_limit - 200, 1.0);
  // He stands on his own limit curve.
  EXPECT_NEAR(static_cast<int>(u.base_power * 1e9), limit_curve(1570, u.karijougen), 1);
  // Above the curve the constant goes back to the default; only the 仮限界 setting changes where it
  // returns.
  ability_set_base_power(u, 100);
  EXPECT_EQ(ability_shown_base_power(u), 100);
  EXPECT_EQ(u.karijougen, univ_default_limit);
  // The 仮限界 setting lowers the constant a base power above the curve returns to.
  settei_karijougen = 300;
  ability_set_base_power(u, 100);
  EXPECT_EQ(u.karijougen, univ_default_limit - 300);
  settei_karijougen = 0;
  // A high-school runner's default limit is 99470 and his letters follow his curve.
  ability_set_base_power(k, -50);
  EXPECT_EQ(ability_shown_base_power(k), -50);
  EXPECT_NEAR(k.karijougen, koukou_default_limit - 50, 1.0);
  EXPECT_EQ(k.speed, koukou_runner_speed_rank(k));
  EXPECT_EQ(k.stamina, koukou_runner_stamina_rank(k));
}

TEST_F(AbilityEdit, AptitudeKeepsTheDistanceToTheRunnersOwnLimit) {
  ability_set_base_power(u, -120);
  const int before = static_cast<int>(u.base_power * 1e9) - limit_curve(1570, u.karijougen);
  const int half = u.theoretical_half;
  // Changing aptitude moves base power as well, so the gap to the runner's own curve (before)
  // stays within 1 and the shown value stays near -120.
  ability_set_aptitude(u, 200);
  EXPECT_EQ(aptitude_code(u.aptitude_distance), 1650);
  EXPECT_NEAR(static_cast<int>(u.base_power * 1e9) - limit_curve(1650, u.karijougen), before, 1);
  EXPECT_NEAR(ability_shown_base_power(u), -120, 2);
  EXPECT_NE(u.theoretical_half, half);
  EXPECT_EQ(u.theoretical_half, univ_runner_theoretical_time(u, 21097.5));
}

// The page as the player uses it: ESC in every prompt changes nothing, then each edit.
TEST_F(AbilityEdit, UniversityPagePromptsAndEdits) {
  const univ_runner before = u;
  const std::vector<std::pair<int, int>> items = {{140, 155}, {140, 205}, {140, 255}, {560, 105},
                                                   {760, 105}, {140, 105}, {140, 295}, {140, 295 + 30 * 11}};
  // Opens every prompt and answers it with ESC; the checks below prove none of them changed a
  // field.
  for (const auto& [x, y] : items) test_script(click(x, y), key_stroke(KEY_ESCAPE));
  // 成長力 0, then two clicks on the injury switch, which leave injury back at 0.
  test_script(click(140, 255), number(0), click(360, 105), click(360, 105));
  test_script(click(140, 295), number(1));  // nebari 99 -> 1
  // 成長力 1500 is stored as 1680 - 1500 = 180; 19 goes to the growth pattern.
  test_script(click(140, 255), number(1500), click(140, 105), number(19), click(20, 15));
  univ_runner_ability_edit_view();
  EXPECT_NE(game_mode, 1) << "left by 戻る";
  EXPECT_TRUE(test_any_frame_has("基本走力 の数値を-5千～5万の間で入力してください(ENTERで確定、ESCでキャンセル)"));
  EXPECT_TRUE(test_any_frame_has("長距離粘り の数値を1～99の間で入力してください(ENTERで確定、ESCでキャンセル)"));
  EXPECT_TRUE(test_any_frame_has("回復力 の数値を1～99の間で入力してください(ENTERで確定、ESCでキャンセル)"));
  EXPECT_EQ(u.base_power, before.base_power);
  EXPECT_EQ(u.aptitude_distance, before.aptitude_distance);
  EXPECT_EQ(u.fatigue, 10);
  EXPECT_EQ(u.condition, 50);
  EXPECT_EQ(u.recovery, before.recovery);
  EXPECT_EQ(u.injury, 0);  // toggled twice
  EXPECT_EQ(u.nebari, 1);
  // nebari fell by 98 (99 to 1); the half-marathon time must grow by 98 times this per-point
  // factor, truncated, give or take 1.
  const int loss = static_cast<int>(98 * 1.8665819387755103);
  EXPECT_GE(u.theoretical_half - before.theoretical_half, loss);
  EXPECT_LE(u.theoretical_half - before.theoretical_half, loss + 1);
  EXPECT_NEAR(u.theoretical_marathon - before.theoretical_marathon, 816, 1);
  EXPECT_EQ(u.growth_power, 180);
  EXPECT_EQ(univ_runner_growth_pattern[1], 19);
  // 成長力 0 stored 1680 (shown as 0) before 1500 replaced it.
  bool saw_0 = false;
  for (const frame_record& f : test_frames()) saw_0 = saw_0 || f.has_at("0", 130, 250);
  EXPECT_TRUE(saw_0);
  EXPECT_TRUE(test_last_frame().has_at("1500", 130, 250));
}

TEST_F(AbilityEdit, HighSchoolPageRowsStartLower) {
  const int uphill = k.uphill;
  // The high-school page starts its rows lower: 登り is clicked at y 355 and set to 77, and the
  // prompt nine rows further down is left with ESC.
  test_script(click(140, 355), number(77), click(140, 355 + 30 * 9), key_stroke(KEY_ESCAPE), click(20, 15));
  koukou_runner_ability_edit_view();
  EXPECT_EQ(k.uphill, 77);
  EXPECT_NE(uphill, 77);
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("登り", 10, 350));
  EXPECT_TRUE(f.has_at("回復力", 10, 620));
  EXPECT_FALSE(f.has("長距離粘り"));
  EXPECT_FALSE(f.has("成長パターン"));
  EXPECT_TRUE(f.has_at(world_koukou_name(0), 300, 50));
  // The theoretical time is shown after the label 理論値1500, followed by a space.
  EXPECT_TRUE(f.find("理論値1500 ") != nullptr);
  EXPECT_TRUE(test_any_frame_has("登り適正 の数値を1～99の間で入力してください(ENTERで確定、ESCでキャンセル)"));
}

}  // namespace

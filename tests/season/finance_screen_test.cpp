// The year end of 1月中旬 as the player plays it: the notices, the statement, the finance screen
// with begging, salary, buying and releasing, and the vacation that passes it without a wait.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "season/finance.h"
#include "season/finance_screen.h"
#include "season/turn_calls.h"
#include "support/frame_search.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "world/facilities.h"

using namespace script;

namespace {

int row_y(int k) { return 100 + 30 * k; }


class FinanceScreen : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    shisetsu_catalogue_build();
    for (int u = 0; u < univ_count; ++u) {
      univ_team& t = univ_table[u];
      if (u >= world_univs) std::memset(&t, 0, sizeof t);
      for (auto& h : t.race_history)
        for (int32_t& p : h.place) p = -1;
      std::memset(t.race_counts, 0, sizeof t.race_counts);
    }
    cur_year = 2;
    cur_month = 1;
    cur_day = 15;
    // The player's university: 3rd at its first 正月駅伝, an old dorm and a scout whose year is up.
    univ_team& t = univ_table[0];
    t.funds = 20000;
    t.salary = 700;
    t.board_yearly = 1000;
    t.alumni_yearly = 500;
    t.race_history[0].place[0] = 2;
    t.race_counts[0][1] = 1;
    shisetsu_table[shisetsu::eco_dorm].owned[0] = 1;
    shisetsu_table[shisetsu::eco_dorm].acquired_year[0] = -50;
    shisetsu_table[shisetsu::scout].owned[0] = 1;
    shisetsu_table[shisetsu::scout].acquired_year[0] = 1;
  }
};

TEST_F(FinanceScreen, StatementBeggingSalaryBuyingAndReleasing) {
  test_script(enter_page(),                           // 正月駅伝初出場
              enter_page(),                           // the statement
              click(510, 35), key_stroke(KEY_ESCAPE),  // begging the board, cancelled
              click(510, 35), number(300),            // begging 300 of it
              click(760, 35), number(500),            // the whole alumni allowance
              click(760, 35), enter_page(),           // nothing left there
              click(10, 505), number(900),            // the salary
              click(10, row_y(3) + 5), click(410, 605), enter_page(),  // the luxury dorm: too dear
              click(10, row_y(11) + 5), click(410, 605),               // the camp lodge
              click(710, row_y(0) + 5), click(410, 605),               // giving up the old dorm
              key_stroke(KEY_RETURN));
  finance_year_end();
  EXPECT_EQ(test_steps_left(), 0u);
  EXPECT_EQ(game_mode, 10);

  const frame_record* notice = first_frame_with("青葉が正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->has_at("多額の寄付金が集まりました！！", 0, 400));
  EXPECT_TRUE(notice->has_at("Hit Enter Key", 400, 600));

  const frame_record* statement = first_frame_with("青葉長距離部門期末処理");
  ASSERT_NE(statement, nullptr);
  const struct {
    const char* label;
    const char* value;
    int y;
  } rows[] = {{"12月末残高", "+20000", 30},     {"理事会からの補填", "+1000", 60}, {"OB会からの支援", "+1500", 90},
              {"その他の支援", "+10000", 120}, {"維持費", "-1036", 150},        {"あなたの年収分", "-700", 180},
              {"現残高", "30764", 240}};
  for (const auto& r : rows) {
    EXPECT_TRUE(statement->has_at(r.label, 300, r.y)) << r.label;
    EXPECT_TRUE(statement->has_at(r.value, 500, r.y)) << r.label << "\n" << statement->dump();
  }

  // The finance screen showed the scout expired before it opened.
  const frame_record* menu = first_frame_with("青葉の資金残高 30764");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->has_at("保有中(あと48年)", 500, row_y(0)));
  EXPECT_FALSE(menu->has_at("保有中(あと0年)", 500, row_y(9)));
  EXPECT_TRUE(menu->has_at("スカウト(価格0 年維持費1000)", 0, row_y(9)));
  EXPECT_TRUE(first_frame_with("いくらおねだりしますか？。（1～1000）（ESCキーでキャンセル）"));
  EXPECT_TRUE(first_frame_with("OB会は資金繰りが厳しいとのことです。Hit Enter Key"));
  EXPECT_TRUE(first_frame_with("現在の年収は700万円ですが、何万円にしますか？。（-5000～1000000）（ESCキーでキャンセル）"));
  const frame_record* short_of = first_frame_with("資金残高不足です。");
  ASSERT_NE(short_of, nullptr);
  EXPECT_TRUE(short_of->has_at("資金残高31564に対して300000必要です。", 200, 300));
  EXPECT_TRUE(first_frame_with("全く資金は戻ってきませんが、それでもよいですか？"));

  const univ_team& t = univ_table[0];
  EXPECT_EQ(t.funds, 30764 + 300 + 500 - 10000);
  EXPECT_EQ(t.board_allowance, 700) << "the cancelled prompt changed nothing";
  EXPECT_EQ(t.alumni_allowance, 0);
  EXPECT_EQ(option_slots[slot::board_begged_total], 300);
  EXPECT_EQ(option_slots[slot::alumni_begged_total], 500);
  EXPECT_EQ(t.salary, 900);
  EXPECT_EQ(option_slots[slot::lifetime_earnings], 700);
  EXPECT_TRUE(univ_owns(0, shisetsu::camp_lodge));
  EXPECT_EQ(shisetsu_table[shisetsu::camp_lodge].acquired_year[0], 2);
  EXPECT_FALSE(univ_owns(0, shisetsu::luxury_dorm));
  EXPECT_FALSE(univ_owns(0, shisetsu::eco_dorm));
  EXPECT_FALSE(univ_owns(0, shisetsu::scout));
  const frame_record& last = test_last_frame();
  EXPECT_TRUE(last.has_at("保有中(あと30年)", 500, row_y(11))) << last.dump();
  EXPECT_FALSE(last.has("保有中(あと48年)"));

  // The other universities were settled too.
  EXPECT_EQ(univ_table[1].funds, 1000);
  EXPECT_EQ(univ_table[2].funds, 1000);

  test_capture_pixels(true);
  finance_menu_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/finance_menu.png"));
  test_push(click(10, 5));
  facility_purchase_dialog(shisetsu::camp_lodge);
  EXPECT_TRUE(test_last_frame().has_at("すでに保有しています。", 400, 600));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/finance_purchase_owned.png"));
  test_push(click(10, 5));
  facility_purchase_dialog(shisetsu::cross_country);
  EXPECT_TRUE(test_last_frame().has_at("購入する", 400, 600));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/finance_purchase.png"));
  test_capture_pixels(false);
  EXPECT_FALSE(univ_owns(0, shisetsu::cross_country)) << "戻る buys nothing";
}

TEST_F(FinanceScreen, StatementPicture) {
  test_capture_pixels(true);
  test_script(enter_page());  // the notice; the window then closes on the statement
  finance_year_end();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_last_frame().has("青葉長距離部門期末処理"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/finance_statement.png"));
  test_capture_pixels(false);
}

TEST_F(FinanceScreen, ClosedWindowLeavesTheLaterUniversitiesUnsettled) {
  // University 1 won three relays: its notice is shown to everyone, and the window closes there.
  univ_table[0].race_counts[0][1] = 0;  // no notice for the player before it
  for (int r = 0; r < 3; ++r) univ_table[1].race_history[r].place[0] = 0;
  univ_table[2].board_yearly = 50;
  finance_year_end();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_last_frame().has_at("白峰が", 0, 360));
  EXPECT_EQ(univ_table[1].funds, 1000 + 100000);
  EXPECT_EQ(univ_table[2].board_allowance, 0) << "not reached";
  EXPECT_TRUE(univ_owns(0, shisetsu::scout)) << "the expiry comes after all universities";
}

TEST_F(FinanceScreen, VacationFlashesWithoutWaiting) {
  vacation_active = 1;
  finance_year_end();
  EXPECT_EQ(game_mode, 10) << "nothing waited for input";
  EXPECT_TRUE(first_frame_with("青葉が正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！"));
  EXPECT_TRUE(first_frame_with("青葉長距離部門期末処理"));
  EXPECT_TRUE(test_last_frame().has_at("走り込み中…", 400, 600));
  EXPECT_FALSE(first_frame_with("年収変更")) << "no finance screen";
  // The player's university was renewed like a computer's.
  EXPECT_TRUE(univ_owns(0, shisetsu::scout));
  EXPECT_EQ(shisetsu_table[shisetsu::scout].acquired_year[0], 2);
}

}  // namespace

// Whole new games played through their pages and choice screens, from 新規スタート to the news
// screen of year 1, 4月上旬, in a copy of the shipped run tree.
#include <algorithm>
#include <vector>

#include "core/sort_buffers.h"
#include "season/season_state.h"
#include "shell/main_loop.h"
#include "shell/page.h"
#include "world/new_game.h"
#include "world/pretraining.h"
#include "select_fixture.h"
#include "support/season_world.h"
#include "world_fixture.h"

using namespace script;

namespace {

class NewGame : public select_screen_test {
 protected:
  void SetUp() override {
    select_screen_test::SetUp();
    copy_shipped_data();
    write_bytes("data/tenki/tenki.dat", std::string(20, '\1'));  // the previous game's weather log
    settei_senshunenpyou = 0;  // the default, whatever an earlier test in this program set
  }

  // A page answered with a key (and the pump after it).
  static std::vector<script_step> key_page() {
    auto v = key_stroke(KEY_SPACE);
    v.push_back(idle(1));
    return v;
  }

  // The pumps of the history writes, one per percent done.
  static script_step history_writes() { return idle(100); }

  static int count_if_univ(bool (*pred)(int u)) {
    int n = 0;
    for (int u = 0; u < univ_count; ++u) n += pred(u);
    return n;
  }
  static int division(int u) { return option_slots[slot::inkare_division + u]; }
  static bool untrained(const univ_runner& r) {
    return static_cast<int32_t>(r.base_power * 5000 * 5000 + r.aptitude_distance * 5000) == r.enrollment_5000;
  }
  // Every university but `except` keeps 700 a year; ten New Year and eight November seeds.
  static void expect_common_state(int except) {
    EXPECT_EQ(cur_year, 1);
    EXPECT_EQ(cur_month, 4);
    EXPECT_EQ(cur_day, 5);
    EXPECT_EQ(new_game_in_progress, 0);
    for (int u = 0; u < univ_count; ++u)
      EXPECT_TRUE(u == except || univ_table[u].salary == 700) << u;
    EXPECT_EQ(count_if_univ([](int u) { return univ_table[u].seed_ekiden01 == 1; }), 10);
    EXPECT_EQ(count_if_univ([](int u) { return univ_table[u].qualified_ekiden10 == 1; }), 10);
    EXPECT_EQ(count_if_univ([](int u) { return univ_table[u].seed_ekiden11 == 1; }), 8);
    for (int d = 1; d <= 4; ++d)
      EXPECT_EQ(std::count_if(option_slots + slot::inkare_division, option_slots + slot::inkare_division + univ_count,
                              [d](int32_t v) { return v == d; }),
                10)
          << d;
    EXPECT_EQ(count_if_univ([](int u) { return univ_owns(u, shisetsu::luxury_dorm); }), 1);
    EXPECT_EQ(shown_univ, my_univ);
    EXPECT_EQ(shown_koukou, my_koukou);
    EXPECT_EQ(koukou_list_page2, my_koukou / 20);
    EXPECT_EQ(koukou_list_page, my_koukou / 20);
    EXPECT_EQ(sel_koukou_runner, koukou_first_runner_or_0(my_koukou));
    EXPECT_EQ(gakki_univ_pick, univ_table[my_univ].meisei);
    EXPECT_EQ(read_bytes("data/tenki/tenki.dat"), "");  // the previous game's logs are emptied
    EXPECT_GT(read_bytes(kantokukeireki_path()).size(), 0u);  // the appointment and the freshmen
  }
  // The news screen follows in the main loop.
  static void expect_news_next() {
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(current_screen, 3);
    const size_t before = test_frames().size();
    test_push(idle(2));
    game_main_root();
    ASSERT_GT(test_frames().size(), before);
    EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();
  }
};

}  // namespace

TEST_F(NewGame, EasyStartThroughBothChoiceScreens) {
  play({click(250, 377),                     // 本当にスタート
        click(410, 505),                     // 楽ちんスタート
        click(410, 505),                     // 砂盤モード
        key_page(),                          // the introduction
        click(10, 128 + 24 * 5 + 5),         // university 5
        click(900, 5), click(210, 305),      // この大学で決定, いいえ: the screen again
        click(900, 5), click(60, 305),       // はい
        hold(80, 110), click(10, 176 + 24 * 3 + 5),  // page 2, school 23
        click(900, 5), click(60, 305),       // この高校で決定, はい
        number(-300),                        // the salary
        key_page(),                          // the last explanation
        {history_writes()}});
  new_game_setup();
  ASSERT_EQ(game_mode, 10) << test_last_frame().dump();
  EXPECT_EQ(my_univ, 5);
  EXPECT_EQ(my_koukou, 23);
  EXPECT_EQ(option_slots[slot::easy_start], 1);
  EXPECT_EQ(option_slots[slot::ability_edit_mode], 1);
  EXPECT_EQ(univ_table[5].salary, -300);
  expect_common_state(5);
  EXPECT_EQ(sel_univ_runner, 5);  // the lowest slot of university 5
  EXPECT_EQ(univ_runner_table[sel_univ_runner].univ, 5);
  // Every university starts with the money of its facilities as they were chosen.
  for (int u = 0; u < univ_count; ++u) {
    int32_t funds = 2000;
    const std::pair<int, int32_t> counted[] = {{1, 1000}, {2, 1000}, {3, 12000}, {5, 5000}, {6, 11000}, {10, 600}, {11, 1200}};
    for (auto [rec, amount] : counted)
      if (shisetsu_table[rec].owned[u] == 1) funds += amount;
    EXPECT_EQ(univ_table[u].funds, funds) << u;
    // The yearly amounts are 3000 above the allowances, 9000 for the luxury dorm's owner.
    EXPECT_EQ(univ_table[u].board_yearly - univ_table[u].board_allowance, univ_owns(u, 3) ? 9000 : 3000) << u;
    EXPECT_EQ(univ_table[u].alumni_yearly, univ_table[u].board_yearly) << u;
  }
  // Divisions by fame, ties in university order.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [](int u) { return -double(univ_table[u].meisei); });
  for (int p = 0; p < univ_count; ++p) EXPECT_EQ(division(univ_sort_idx[p]), p / 10 + 1) << p;
  // The pages in their order.
  std::vector<int> order;
  for (const char* text : {"楽ちんスタートにしますか、いばらの道スタートにしますか？", "砂盤モードにしますか、通常モードにしますか？",
                           "あなたは高校と大学の長距離部門の監督になる機会を得ました。", "この大学で決定", "この高校で決定",
                           "監督(あなた)の年収(万円)を決めてください。", "Hit any key or click"}) {
    const auto& frames = test_frames();
    auto it = std::find_if(frames.begin(), frames.end(), [text](const frame_record& f) { return f.has(text); });
    ASSERT_NE(it, frames.end()) << text;
    order.push_back(static_cast<int>(it - frames.begin()));
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_TRUE(shown_at("あなたが監督をする大学は" + univ_name(5) + "でよろしいですか？", 100, 200));
  EXPECT_TRUE(shown_at("あなたが監督をする高校は" + koukou_name(23) + "でよろしいですか？", 100, 200));
  EXPECT_TRUE(shown_at("100年プレイで10GB程度ハードディスクの容量を必要とします。", 100, 560));
  EXPECT_TRUE(shown_at("監督(あなた)の年収(万円)を決めてください。（-5000～1000000）※1000000は百億円です。", 0, 170));
  EXPECT_TRUE(shown_at("Hit any key or click", 10, 400));
  EXPECT_EQ(test_steps_left(), 0u);
  expect_news_next();
}

TEST_F(NewGame, HardStartFromTheLists) {
  koukou_list_page2 = 0;
  play({click(250, 377),                       // 本当にスタート
        click(410, 705),                       // いばらの道スタート
        key_page(),                            // the introduction
        hold(10, 110), hold(80, 110),          // page 88, page 1
        hold(80, 110), hold(80, 110),          // page 3
        {click(10, 665)}, {text("")}, key_stroke(KEY_RETURN),  // the empty search: page 1
        click(10, 176 + 24 * 2 + 5), click(210, 305),  // school 2, いいえ
        click(10, 176 + 24 * 2 + 5), click(60, 305),   // はい
        click(410, 35), click(60, 305),        // university 0, はい
        number(-5000),                         // the salary
        key_page(), {history_writes()}});
  new_game_setup();
  ASSERT_EQ(game_mode, 10) << test_last_frame().dump();
  EXPECT_TRUE(test_any_frame_has("88/88"));
  EXPECT_TRUE(test_any_frame_has("3/88"));
  EXPECT_TRUE(shown_at("最低の状態から駅伝界の頂点を目指してもよいですし、", 200, 230));
  EXPECT_EQ(my_univ, 0);
  EXPECT_EQ(my_koukou, 2);
  EXPECT_EQ(option_slots[slot::easy_start], 0);
  EXPECT_EQ(option_slots[slot::ability_edit_mode], 0);
  EXPECT_EQ(univ_table[0].salary, -5000);
  expect_common_state(0);
  // The player's university starts bare, in division 4, without seeds: university 39 has them.
  for (int rec = 0; rec < shisetsu_count; ++rec) EXPECT_EQ(shisetsu_table[rec].owned[0], 0) << rec;
  const auto& mine = univ_table[0];
  EXPECT_EQ(mine.funds, 1000);
  EXPECT_EQ(mine.board_allowance, 1000);
  EXPECT_EQ(mine.alumni_allowance, 1000);
  EXPECT_EQ(mine.board_yearly, 3500);
  EXPECT_EQ(mine.alumni_yearly, 3500);
  EXPECT_EQ(division(0), 4);
  EXPECT_EQ(mine.seed_ekiden01, 0);
  EXPECT_EQ(mine.qualified_ekiden10, 0);
  EXPECT_EQ(mine.seed_ekiden11, 0);
  EXPECT_EQ(univ_table[39].seed_ekiden01, 1);
  EXPECT_EQ(univ_table[39].qualified_ekiden10, 1);
  EXPECT_EQ(univ_table[39].seed_ekiden11, 1);
  // The luxury dorm went elsewhere, without the yearly rise.
  for (int u = 1; u < univ_count; ++u)
    EXPECT_TRUE(!univ_owns(u, shisetsu::luxury_dorm) || univ_table[u].board_yearly - univ_table[u].board_allowance == 3000);
  // The player's runners had no pre-training; the others had theirs.
  for (int i = 0; i < univ_runner_count; ++i) {
    const auto& r = univ_runner_table[i];
    EXPECT_TRUE(r.univ != 0 || untrained(r)) << i;
  }
  int trained_others = 0;
  for (int i = 0; i < univ_runner_count; ++i)
    trained_others += univ_runner_table[i].univ != 0 && univ_runner_table[i].grade > 1 && !untrained(univ_runner_table[i]);
  EXPECT_GT(trained_others, 0);
  expect_news_next();
}

TEST_F(NewGame, ClosingTheWindowOnTheStartTypePageEndsTheGame) {
  play({click(250, 377), {idle(1)}});
  new_game_setup();
  EXPECT_EQ(game_mode, 1);  // although the calendar step had set 10
  EXPECT_TRUE(test_last_frame().has("楽ちんスタート"));
  // The previous game's history files are emptied only when a new world is complete.
  EXPECT_EQ(read_bytes("data/tenki/tenki.dat").size(), 20u);
}

// The history writes keep the window alive and show how far they are; a close asked for
// meanwhile ends the game only once every history is written.
TEST_F(NewGame, ClosingTheWindowDuringTheHistoryWritesFinishesThem) {
  write_bytes("data/kako/nenpyou_univ39.dat", "old chronicle");
  play({click(250, 377), click(410, 705), key_page(), click(10, 176 + 5), click(60, 305), click(410, 35),
        click(60, 305), number(0), key_page(), {idle(30)}});
  new_game_setup();
  EXPECT_EQ(game_mode, 1);
  EXPECT_TRUE(test_any_frame_has("履歴ファイルを準備しています（30％）"));
  EXPECT_TRUE(test_any_frame_has("履歴ファイルを準備しています（100％）"));
  EXPECT_EQ(read_bytes("data/tenki/tenki.dat"), "");
  // The last chronicle written holds its freshman list, and nothing of the old game.
  auto last = records_of("data/kako/nenpyou_univ39.dat");
  ASSERT_EQ(last.size(), 12u);  // the heading, ten first-years, the empty line
  expect_record(last[0], 1, univ_name(39) + "大学新入生5000m持ちタイム");
}

TEST_F(NewGame, FromTheTitleMenuToTheFirstTurn) {
  // 新規スタート in the title MENU, the hard start, the news screen; ENTER runs the first turn.
  game_mode = 0;
  option_slots[slot::no_train_together] = 1;
  option_slots[slot::no_recruit] = 1;
  play({click(250, 105), click(250, 377), click(410, 705), key_page(),
        click(10, 176 + 5), click(60, 305), click(410, 35 + 18 * 7), click(60, 305), number(0), key_page(),
        {history_writes()}, {idle(2)}, key_stroke(KEY_RETURN), koukou_meet_played(3), {idle(3)}});
  game_main_root();
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(my_univ, 7);
  EXPECT_EQ(my_koukou, 0);
  EXPECT_EQ(cur_day, 15);  // one turn ran
  EXPECT_TRUE(test_last_frame().has("進む(ENTER)")) << test_last_frame().dump();
}

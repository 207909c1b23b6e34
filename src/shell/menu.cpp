/*
 * Builds the MENU from one table of buttons, each drawn or hidden by a rule on game_mode and the
 * date, plus a fixed block of information text. menu_screen draws a frame, then each pass calls
 * menu_actions, which tests the drawn buttons in a fixed order. Page-like actions open their
 * screen and the pass goes on; actions that change the mode or the screen return true, and the
 * MENU is left. Continuing a game sets current_screen 3, and the vacation sets 999. A game_mode of
 * 1 set inside a sub-screen is checked after most tests and ends the pass at once.
 */
#include "shell/menu.h"

#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/info_pages.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/game_screens.h"
#include "shell/save_files.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/settings_screens.h"
#include "shell/shell_state.h"

namespace {

// Visibility rule of a button: always; only on the title menu (game_mode below 10); only in a
// running game; or in a game from year 2, month 4 on.
enum class shown { always, title, game, graduates };

struct menu_button {
  const char* text;
  int x1, y1, x2, y2;  // click rectangle, inclusive; the text stands at (x1, y1)
  shown when;
  bool dim_on_title;   // dark grey on the title menu
};

// Indexes buttons[], so the table below must list its entries in exactly this order; button_count
// sizes it.
enum button_id {
  b_return, b_continue, b_new, b_quit, b_windowmode, b_vacation, b_graduates, b_weather,
  b_senshunenpyou, b_kantokukeireki, b_kantoku_settei, b_schedule, b_difference, b_tokkun,
  b_genkai, b_karijougen, b_kega, b_kega_kaifuku, b_seichou, b_kakutokumax, b_bl, b_muri,
  b_aikakuritu, b_nebari, b_henkou, button_count
};

// b_return and b_continue share one rectangle. One is shown::game and the other shown::title, so
// at most one of them is drawn, and only that one answers a click.
constexpr menu_button buttons[button_count] = {
    {"今のゲームに戻る", 0, 20, 128, 36, shown::game, false},
    {"つづきから始める", 0, 20, 128, 36, shown::title, false},
    {"新規スタート", 240, 100, 400, 116, shown::title, false},
    {"終了", 240, 20, 400, 36, shown::always, false},
    {"WindowモードONOFF", 240, 400, 400, 416, shown::always, false},
    {"ルンルン休暇", 240, 500, 336, 516, shown::game, false},
    {"卒業生表示", 240, 600, 336, 616, shown::graduates, false},
    {"過去天候確認", 240, 700, 336, 716, shown::game, false},
    {"選手年表記録設定", 550, 400, 694, 416, shown::always, false},
    {"監督としての実績", 550, 500, 694, 516, shown::always, true},
    {"監督するしない設定", 550, 550, 694, 566, shown::always, true},
    {"年間スケジュール", 550, 600, 694, 616, shown::always, false},
    {"高校と大学の違い", 550, 650, 694, 666, shown::always, false},
    {"特訓効果設定", 800, 100, 928, 116, shown::always, false},
    {"限界直面指数設定", 800, 200, 960, 216, shown::always, false},
    {"仮限界点設定", 800, 250, 960, 266, shown::always, false},
    {"怪我しやすさ設定", 800, 300, 960, 316, shown::always, false},
    {"怪我からの復帰率設定", 800, 350, 960, 366, shown::always, false},
    {"成長タイプ設定", 800, 400, 960, 416, shown::always, false},
    {"最大交渉成功確率設定", 800, 450, 960, 466, shown::always, false},
    {"調子・疲労影響度調整", 800, 500, 960, 516, shown::always, false},
    {"無理した影響設定", 800, 550, 960, 566, shown::always, false},
    {"正月駅伝区間配置設定", 800, 600, 960, 616, shown::always, false},
    {"長距離粘り初期値設定", 800, 650, 960, 666, shown::always, false},
    {"変更履歴表示", 300, 748, 412, 764, shown::always, false},
};

struct info_line {
  int y;
  const char* text;
};
// Drawn at x 0 in text_grey beneath the buttons; only y and the text vary.
constexpr info_line info_block[] = {
    {120, "【情報】"},
    {140, "Ver0.51から、大学の選手についてはスピードとスタミナの表示ではなく、基本走力と適性距離の"},
    {160, "表示になりました。 基本走力、適性距離ともタイム計算のおおもとになる能力です"},
    {180, "適性距離は練習目標の距離に応じて変化します"},
    {200, "また、大学の選手については、「長距離粘り」と「スパート力」の能力が加わりました"},
    {220, "長距離粘りは、15km以上走る場合にのみ適用されます"},
    {240, "長距離粘りは練習目標をロード23kmにしていると徐々に上がっていきます"},
    {260, "スパート力は全ての距離に適用されます"},
    {280, "スパート力は練習目標をトラック5千mにしているとほんの少し上がるかもしれません"},
    {300, "駅伝のタイム計算は駅伝レース中にBキー押下で表示されるタイム分析画面でご確認ください"},
    {320, "目標を達成したと思ったら、他の学校の監督になって再度目標にチャレンジするのも面白いかも"},
    {340, "監督するしない設定で一緒に練習、熱烈勧誘、付属高校をすべて「しない」にし、さらに選手獲"},
    {360, "得イベントでも一切選手を獲得しなければ、コンピュータとガチンコの勝負になります"},
    {728, "ゲームの終了は必ずこの画面上部の「終了」で終了願います(そのタイミングでデータを保存するため)"},
    {748, "砂盤走記2バージョン0.66"},
};

// game_mode 0 to 9 is the title side, and 10 and above (10, 55) a running game.
bool in_game() { return game_mode >= 10; }

bool is_drawn(const menu_button& b) {
  switch (b.when) {
    case shown::always: return true;
    case shown::title: return !in_game();
    case shown::game: return in_game();
    // Example: year 2, month 3 hides it, while year 2, month 4 and any month of year 3 show it.
    case shown::graduates: return in_game() && (cur_year >= 3 || (cur_year == 2 && cur_month >= 4));
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

// A left click released on a button that is drawn.
bool clicked(button_id id) {
  const menu_button& b = buttons[id];
  // is_drawn comes first, so a hidden button is never polled. Otherwise click_in_rect would wait
  // out a press inside its rectangle and take the click from a drawn button placed there.
  return is_drawn(b) && click_in_rect(b.x1, b.y1, b.x2, b.y2) == 1;
}

// A message of the MENU: its own frame, acknowledged with a key.
void menu_message(const char* text) { message_page({{250, 200, text}, {400, 372, "Hit Any Key"}}); }

// Runs the button tests of one pass in their order. True when the MENU is to be left.
bool menu_actions() {
  // Actions that stay go on with the next test of the same pass.
  if (clicked(b_senshunenpyou)) settei_senshunenpyou_screen();
  // A sub-screen may set game_mode 1 to end the program; these checks stop the pass before another
  // button is polled.
  if (game_mode == 1) return true;
  if (clicked(b_henkou)) henkourireki_view();
  if (game_mode == 1) return true;
  if (clicked(b_kantokukeireki)) {
    if (in_game())
      kantokukeireki_view();
    else
      menu_message("ゲーム開始(再開)前は表示できませんm(__)m");
    wait_timer(300);
  }
  if (game_mode == 1) return true;
  if (clicked(b_difference)) {
    koukou_univ_difference_view();
    wait_timer(300);
  }
  if (clicked(b_schedule)) {
    schedule_view();
    wait_timer(300);
  }
  // Only a running game outside the entry screen reaches the settings page. Both refusals still
  // pause afterwards, like the page does.
  if (clicked(b_kantoku_settei)) {
    if (!in_game())
      menu_message("ゲーム開始(再開)前は変更できませんm(__)m");
    else if (entry_screen_active == 1)
      menu_message("エントリー画面の時は変更できませんm(__)m");
    else
      kantoku_settei_screen();
    wait_timer(300);
  }
  if (game_mode == 1) return true;
  // A failed load keeps the MENU open, and the pass goes on with the later tests. A loaded game
  // continues on the news screen (current_screen 3).
  if (clicked(b_continue)) {
    save_load();
    if (save_load_failed != 1) {
      current_screen = 3;
      return true;
    }
  }
  if (game_mode == 1) return true;
  // Tested only in a running game, where is_drawn also shows these buttons.
  if (in_game()) {
    if (clicked(b_return)) {
      wait_timer(200);
      current_screen = 3;
      return true;
    }
    // The MENU is left even when the dialogue was cancelled.
    if (clicked(b_vacation)) {
      vacation_dialog();
      return true;
    }
    if (clicked(b_graduates)) graduates_view();
    if (game_mode == 1) return true;
    if (clicked(b_weather)) tenki_history_view();
    if (game_mode == 1) return true;
  }
  if (clicked(b_windowmode)) {
    settei_windowmode_screen();
    return true;
  }
  if (clicked(b_new)) {
    new_game_setup();
    return true;
  }
  if (clicked(b_quit)) {
    quit_confirm();
    return true;
  }
  // The eleven settings screens: each runs its screen and then leaves the MENU.
  struct setting_action {
    button_id id;
    void (*run)();
  };
  static constexpr setting_action settings[] = {
      {b_tokkun, settei_tokkunkouka_screen},   {b_genkai, settei_genkaichokumensisuu_screen},
      {b_karijougen, settei_karijougen_screen}, {b_kega, settei_kega_screen},
      {b_kega_kaifuku, kega_kaifuku_setting},  {b_seichou, settei_seichouryoku_screen},
      {b_kakutokumax, kakutokumax_setting},    {b_bl, settei_bl_screen},
      {b_muri, settei_muri_screen},            {b_aikakuritu, settei_aikakuritu_screen},
      {b_nebari, settei_choukyorinebari_screen},
  };
  for (const auto& s : settings)
    if (clicked(s.id)) {
      s.run();
      return true;
    }
  return false;
}

// A frame of the vacation dialogue (the year question with its two red disk-space notes), then a
// number prompt. Nothing when the player cancelled (or the window went away).
std::optional<int> vacation_prompt(const std::string& question, int max, int min, bool disk_notes) {
  clear_draw_screen();
  std::vector<page_text> texts{{100, 170, format_text("現在 %d年 %d月 です", cur_year, cur_month)},
                               {100, 200, question}};
  if (disk_notes) {
    texts.push_back({100, 560, "100年プレイで10GB程度ハードディスクの容量を必要とします。", warning_red()});
    texts.push_back({100, 590, "ハードディスクの残容量にはご注意くださいませ。", warning_red()});
  }
  draw_page_texts(texts);
  screen_flip();
  // The number is entered below the question at (100, 230). The caller gives the bounds: 50 and 0
  // for the years, 12 and 1 for the month.
  return ask_number(100, 230, max, min, true);
}

}  // namespace

// Called on every pass of menu_screen, so the buttons follow changes of game_mode and the date;
// dimmed buttons use grey 100.
void menu_screen_draw() {
  clear_draw_screen();
  for (const auto& b : buttons) {
    if (!is_drawn(b)) continue;
    // 監督としての実績 and 監督するしない設定 are dimmed before a game runs, matching the refusal messages they
    // give there.
    color_t c = (b.dim_on_title && !in_game()) ? get_color(100, 100, 100) : button_green();
    draw_string_to_handle(b.x1, b.y1, b.text, c, font_main);
  }
  for (const auto& line : info_block) draw_string_to_handle(0, line.y, line.text, text_grey(), font_main);
  screen_flip();
}

void menu_screen() {
  menu_screen_draw();
  wait_fresh_input();  // the press that ends it is still held: the tests below see it
  menu_screen_draw();
  if (game_mode == 1) return;
  for (;;) {
    // Leaving returns to game_main_root, which picks the next screen from game_mode and
    // current_screen.
    if (menu_actions()) return;
    sleep_ms(1);
    if (process_message() == -1) {
      game_mode = 1;
      return;
    }
    menu_screen_draw();
    if (game_mode == 1) return;
  }
}

// Both answers respond only to the left button. The second line appears only in a running game,
// the case that gets saved.
void quit_confirm() {
  clear_draw_screen();
  draw_string_to_handle(10, 10, "本当に終了しますか？", text_grey(), font_24);
  if (in_game()) draw_string_to_handle(10, 40, "なお、終了時にデータは自動保存されます。", text_grey(), font_24);
  draw_string_to_handle(0, 300, "やっぱり終了しない", button_green(), font_main);
  draw_string_to_handle(0, 372, "本当に終了", button_green(), font_main);
  screen_flip();
  wait_fresh_input();
  for (;;) {
    if (click_in_rect(0, 300, 160, 316) == 1) {
      wait_timer(200);
      return;
    }
    if (click_in_rect(0, 372, 160, 388) == 1) {
      // A game that could not be saved is not left: the player stays in the MENU.
      if (in_game() && !save_write()) return;
      // menu_screen and then game_main_root both return on game_mode 1.
      game_mode = 1;
      return;
    }
    sleep_ms(1);
    if (process_message() == -1) {
      game_mode = 1;
      return;
    }
  }
}

// Asks for the years (0 to 50) and then the month (1 to 12); the vacation starts only when both
// are answered.
void vacation_dialog() {
  wait_timer(200);
  if (entry_screen_active == 1) {
    menu_message("エントリー画面の時はルンルン休暇に入れませんm(__)m");
    return;
  }
  auto years = vacation_prompt("何年後（0～50）までスキップしますか？（ESCキーでキャンセル）", 50, 0, true);
  if (!years) return;
  // Example: in year 5 with 3 years, the target year is 8, and the month question names 3 and 8.
  // It is written before the month is asked, so a cancel there leaves it changed while
  // vacation_active is untouched.
  vacation_until_year = cur_year + *years;
  auto month = vacation_prompt(
      format_text("%d年後である%d年の何月（1～12）までスキップしますか？（ESCキーでキャンセル）", *years, vacation_until_year),
      12, 1, false);
  if (!month) return;
  vacation_until_month = *month;
  // The main loop then runs vacation_banner_frame, which puts game_mode at 55 so the turns
  // advance.
  current_screen = 999;
  vacation_active = 1;
}

// The prompt edits settei_kega_kaifuku within 0 to 100, the range its text announces, and passes
// its settei_file entry.
void kega_kaifuku_setting() {
  settei_prompt_screen(
      {{{10, 10, "怪我をしている選手の怪我からの復帰の確率の設定ですが、毎ターン(年36回)怪我から復帰するかどうか抽選しています。"},
        {10, 30, "何％の確率で怪我から復帰させるかを決めてください。"},
        {10, 90, "なお、直ちに有効になります(全チーム)"},
        {10, 110, "初期値は6です。"},
        {10, 200, format_text("値を0～100で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", settei_kega_kaifuku)}},
       100, 230, 0, 100, &settei_kega_kaifuku, settei_file::kega_kaifuku});
}

// The same screen for settei_kakutokumax, with the range 1 to 50.
void kakutokumax_setting() {
  settei_prompt_screen(
      {{{10, 10, "選手獲得イベントでの交渉成功確率の最大値を設定できます。"},
        {10, 30, "初期値は25%です(Ver0.28までは50%でした)"},
        {10, 90, "なお、直ちに有効になります。"},
        {10, 200, format_text("値を1～50で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", settei_kakutokumax)}},
       100, 230, 1, 50, &settei_kakutokumax, settei_file::kakutokumax});
}

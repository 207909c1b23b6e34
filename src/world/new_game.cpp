/*
 * Runs the new-game flow in order. It asks for confirmation, checks the inputs and builds the
 * world, starts the calendar and asks for the start type. It then runs the easy or the hard
 * branch, which fixes my_univ, my_koukou and the salary, shows a closing note and prepares the
 * history files with progress shown. Each page helper reports a closed window with false or -1,
 * and the flow stops there. A failed branch sets game_mode 1. The helpers share the selection
 * globals (shown_univ, shown_koukou, koukou_list_page2, sel_*_runner) with the selection screens.
 */
#include "world/new_game.h"

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "world/facilities.h"
#include "world/koukou_list.h"
#include "world/koukou_select.h"
#include "world/pretraining.h"
#include "world/select_pages.h"
#include "world/spurt_nebari.h"
#include "world/univ_select.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

constexpr int page_wait_ms = 200;

// A clickable rectangle from (x, y) to (x2, y2), with its label drawn at (x, y).
struct button {
  int x, y, x2, y2;
  const char* label;
};

// The texts with green buttons; the index of the button clicked, or -1 when the window went away.
int buttons_page(std::vector<page_text> texts, const std::vector<button>& buttons) {
  // texts is taken by value, so the button labels are added to a copy of the caller's list.
  for (const auto& b : buttons) texts.push_back({b.x, b.y, b.label, button_green()});
  show_page(texts);
  for (;;) {
    // The buttons are tested in list order, and the first one clicked wins.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (left_clicked(buttons[i].x, buttons[i].y, buttons[i].x2, buttons[i].y2)) return static_cast<int>(i);
    if (!idle_poll()) return -1;
  }
}

// A page shown until any key or click. False when the window went away.
bool key_page(const std::vector<page_text>& texts) {
  message_page(texts);
  // The page's result is the idle_poll that follows message_page.
  return idle_poll();
}

// Step 1: true when the player really starts a new game.
bool start_confirmed() {
  clear_draw_screen();
  draw_string_to_handle(10, 10, "今までのデータは破棄されます。", warning_red(), font_24);
  draw_string_to_handle(10, 40, "それでも新規スタートしますか？", warning_red(), font_24);
  draw_page_texts({{240, 300, "やっぱりスタートしない", button_green()}, {240, 372, "本当にスタート", button_green()}});
  screen_flip();
  // A failed first input sets game_mode 1 and counts as a refusal.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return false;
  }
  for (;;) {
    if (left_clicked(240, 300, 400, 316)) return false;
    if (left_clicked(240, 372, 400, 388)) return true;
    // Here a closed window returns false, like a refusal, without setting game_mode.
    if (!idle_poll()) return false;
  }
}

// Step 8: 1 for 楽ちんスタート, 0 for いばらの道スタート, -1 when the window went away.
int start_type_page() {
  const int choice = buttons_page(
      {{200, 100, "楽ちんスタートにしますか、いばらの道スタートにしますか？"},
       {10, 130, "いばらの道スタートだと、そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。"},
       {10, 150, "はじめは施設もまったくありません。"},
       {10, 180, "楽ちんスタートだと、初めからシード権のある大学も選べますし、施設も揃っています。"},
       {10, 200, "選手の能力を編集できる砂盤モードも選べます。"},
       {10, 230, "なお、施設の有無(年間収入)・選手の能力は新規スタート時にランダムで決定しています。"},
       {10, 250, "ですので、高校・大学の強い弱いは新規スタートするたびに変わります。"}},
      {{400, 500, 592, 516, "楽ちんスタート"}, {400, 700, 592, 716, "いばらの道スタート"}});
  // Button 0 (楽ちんスタート) maps to 1 and button 1 (いばらの道スタート) maps to 0. -1 is passed through.
  return choice < 0 ? -1 : choice == 0 ? 1 : 0;
}

bool introduction_page(bool easy) {
  std::vector<page_text> t = {{200, 100, "あなたは高校と大学の長距離部門の監督になる機会を得ました。"}};
  // The hard start adds a line about the untrained runners and uses a different wording on the
  // next-but-one line.
  if (!easy) t.push_back({200, 130, "そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。"});
  t.push_back({200, 200, "自分の学校は放置してただ記録を眺めるだけでもよいですし、"});
  t.push_back({200, 230, easy ? "駅伝界の頂点を目指してもよいですし、" : "最低の状態から駅伝界の頂点を目指してもよいですし、"});
  t.push_back({200, 260, "ご自身のペースでリラックスして楽しんでいただければと思います。"});
  t.push_back({100, 560, "100年プレイで10GB程度ハードディスクの容量を必要とします。", warning_red()});
  t.push_back({100, 590, "ハードディスクの残容量にはご注意くださいませ。", warning_red()});
  t.push_back({300, 700, "Hit Any Key"});
  return key_page(t);
}

// The player's salary for his university. False when the window went away.
bool salary_page() {
  show_page({{0, 170, "監督(あなた)の年収(万円)を決めてください。（-5000～1000000）※1000000は百億円です。"},
             {0, 200, "年収が高いほうが難易度が上がります。マイナス設定は私財の投入を意味します。"},
             {0, 230, "生涯年収プラスを目指してもよいですし、目指さなくてもよいですし、ご自身のペースでお楽しみください。"},
             {0, 260, "初めての時はボランティア(0万円)か私財投入でスタートしてみてはいかがでしょうか"}});
  auto salary = ask_number(100, 300, 1000000, -5000, false);
  // The salary is stored only after both the number entry and the ENTER release succeed. A
  // cancelled entry gives false, which new_game_setup treats like a closed window (game_mode 1).
  if (!salary || !wait_enter_release()) return false;
  univ_table[my_univ].salary = *salary;
  return true;
}

std::string univ_question(int u) {
  return "あなたが監督をする大学は" + field_text(univ_table[u].name) + "でよろしいですか？";
}
std::string koukou_question(int k) {
  return "あなたが監督をする高校は" + field_text(koukou_school_table[k].name) + "でよろしいですか？";
}

// A selection screen until the player confirms the school it leaves in `shown`. False when the
// window went away.
bool choose_with(void (*screen)(), const int32_t& shown, std::string (*question)(int)) {
  // shown is a reference, so the question names the school the screen left there, not the one
  // shown at the call. An answer of no runs the screen again from that school.
  for (;;) {
    screen();
    // A window that went away is caught before the question is asked.
    if (game_mode == 1) return false;
    const int answer = yes_no_page(question(shown));
    if (answer < 0) return false;
    if (answer == 1) return true;
  }
}

// ---- 楽ちんスタート ------------------------------------------------------------------------------

bool easy_start_run() {
  const int mode = buttons_page({{200, 100, "砂盤モードにしますか、通常モードにしますか？"},
                                 {10, 130, "砂盤モードだと、選手の能力値を編集できます。"},
                                 {10, 150, "選手画面の上部の「能力編集」をクリックして選手の能力を編集できます。"}},
                                {{400, 300, 592, 316, "通常モード"}, {400, 500, 592, 516, "砂盤モード"}});
  if (mode < 0) return false;
  // Button 0 is 通常モード and button 1 is 砂盤モード, so the button index is stored directly as the
  // edit-mode flag.
  option_slots[slot::ability_edit_mode] = mode;
  option_slots[slot::easy_start] = 1;
  new_game_in_progress = 1;
  if (!introduction_page(true)) return false;

  easy_start_univ_prepare();

  // The university screen always starts at university 0 with its first runner selected.
  shown_univ = 0;
  sel_univ_runner = univ_first_runner_or_0(0);
  if (!choose_with(univ_select_screen, shown_univ, univ_question)) return false;
  my_univ = shown_univ;
  // The runner selection follows the chosen university.
  sel_univ_runner = univ_first_runner_or_0(my_univ);

  // -1 skips no school, so every high-school runner is grown. The ranks are then stored and the
  // rankings updated, so the high-school screen shows current places.
  koukou_pretrain(-1);
  koukou_pretrain_store();
  running_page();
  koukou_rankings_update();

  // koukou_pretrain clears new_game_in_progress when it finishes, so it is set again for the
  // high-school screen.
  new_game_in_progress = 1;
  if (!choose_with(koukou_select_screen, shown_koukou, koukou_question)) return false;
  my_koukou = shown_koukou;
  sel_koukou_runner = koukou_first_runner_or_0(my_koukou);
  // The flag is cleared before the salary page. The hard branch leaves it set.
  new_game_in_progress = 0;
  return salary_page();
}

// ---- いばらの道スタート ----------------------------------------------------------------------------

void hard_koukou_list_draw() {
  clear_draw_screen();
  draw_page_texts({{0, 0, "まずは、あなたが監督をする高校をクリックしてください(どの高校を選んでも最初はいばらの道です)"},
                   {0, 660, "高校名検索", button_green()},
                   {100, 660, "←緑色の文字の「高校名検索」をクリックして検索できます"},
                   {0, 690, "※このゲームでは全国の市町村名を高校名としています"}});
  // -1 matches no school, so no row is highlighted.
  koukou_list_draw(koukou_list_page2, -1);
  screen_flip();
}

// The player's high school from the list, or -1 when the window went away.
int hard_koukou_choice() {
  hard_koukou_list_draw();
  for (;;) {
    if (left_clicked(0, 660, 80, 676)) {
      // The search only moves the list to the found school's page. The player still has to click
      // the row.
      if (auto found = koukou_name_search()) koukou_list_page2 = *found / koukou_list_rows;
      if (game_mode == 1) return -1;
      hard_koukou_list_draw();
    } else if (koukou_list_page_turn(koukou_list_page2)) {
      // The wait comes before the redraw here, whereas the easy screen redraws first.
      wait_timer(page_wait_ms);
      hard_koukou_list_draw();
    } else if (const int k = koukou_list_row_clicked(koukou_list_page2, 128); k >= 0) {
      const int answer = yes_no_page(koukou_question(k));
      if (answer < 0) return -1;
      if (answer == 1) return k;
      hard_koukou_list_draw();
    }
    if (game_mode == 1 || !idle_poll()) return -1;
  }
}

void hard_univ_list_draw() {
  std::vector<page_text> t = {
      {0, 0, "次にあなたが監督をする大学をクリックしてください(どの大学を選んでも最初はいばらの道です)"}};
  // University u is listed at y = 30 + 18u. For example, u = 3 is at y 84, with a 16-pixel
  // clickable band.
  for (int u = 0; u < univ_count; ++u) t.push_back({400, 30 + 18 * u, field_text(univ_table[u].name), button_green()});
  show_page(t);
}

// The player's university from the list, or -1 when the window went away.
int hard_univ_choice() {
  hard_univ_list_draw();
  for (;;) {
    for (int u = 0; u < univ_count; ++u) {
      const int y = 30 + 18 * u;
      if (!left_clicked(400, y, 528, y + 16)) continue;
      const int answer = yes_no_page(univ_question(u));
      if (answer < 0) return -1;
      if (answer == 1) return u;
      hard_univ_list_draw();
      // After a declined answer the list is redrawn and the rest of the rows are not tested in
      // this pass.
      break;
    }
    if (game_mode == 1 || !idle_poll()) return -1;
  }
}

bool hard_start_run() {
  // The hard start always turns off both the easy start and the ability-edit mode.
  option_slots[slot::easy_start] = 0;
  option_slots[slot::ability_edit_mode] = 0;
  new_game_in_progress = 1;
  if (!introduction_page(false)) return false;
  // In this branch the high school is chosen before the university, the reverse of the easy start.
  const int k = hard_koukou_choice();
  if (k < 0) return false;
  my_koukou = k;
  const int u = hard_univ_choice();
  if (u < 0) return false;
  // shown_univ is also set to the chosen university.
  my_univ = shown_univ = u;
  sel_univ_runner = univ_first_runner_or_0(my_univ);
  univ_start_bare(my_univ);
  if (!salary_page()) return false;

  // Runs only after the salary is set. The call gets both chosen schools.
  hard_start_world_finish(my_univ, my_koukou);
  return true;
}

}  // namespace

void new_game_setup() {
  if (!start_confirmed()) return;
  // This page stays on screen while the inputs are checked and the world is built.
  show_page({{240, 20, "走り込み中…"}});

  world_inputs inputs;
  // A failed check shows its message and returns before new_game_viewer_reset or world_build runs.
  if (auto failure = new_game_inputs_check(inputs)) {
    world_failure_show(*failure);
    return;
  }
  new_game_viewer_reset();
  if (auto failure = world_build(inputs)) {
    world_failure_show(*failure);
    return;
  }
  new_game_calendar_start();

  const int start = start_type_page();
  // A closed window at the start-type page returns here without setting game_mode.
  if (start < 0) return;
  if (!(start == 1 ? easy_start_run() : hard_start_run())) {
    game_mode = 1;
    return;
  }

  // Runs for both start types, after both schools are chosen.
  spurt_nebari_assign();
  if (!key_page({{10, 300, "MENU画面の「監督するしない設定」で、高校の監督だけや大学の監督だけにすることも可能です。"},
                 {10, 320, "同じくMENU画面の「監督するしない設定」で、一緒に練習や熱烈勧誘を無しにすることも可能です。"},
                 {10, 340, "どちらかに集中したい、鬱陶しいなどと思われる場合にはご利用くださいませ。"},
                 {10, 400, "Hit any key or click"}}))
    return;
  // The rankings are recomputed after the choices, before the selection is finished.
  running_page();
  koukou_rankings_update();
  new_game_selection_finish();

  // The histories take seconds: the window is kept alive and told how far they are. A close
  // asked for meanwhile ends the game once every file is written.
  bool closed = false;
  int shown_percent = 0;
  auto progress = [&](int done, int total) {
    // 64-bit arithmetic keeps done * 100 from overflowing. For example, 14,783 of 29,566 gives 50.
    const int percent = static_cast<int>(int64_t{done} * 100 / total);
    // The page is repainted only when the whole percentage changes, so at most 101 times.
    if (percent == shown_percent) return;
    shown_percent = percent;
    show_page({{240, 20, "走り込み中…"}, {240, 50, format_text("履歴ファイルを準備しています（%d％）", percent)}});
    // process_message keeps the window responsive. A close is only noted here and acted on after
    // every file is written.
    if (process_message() == -1) closed = true;
  };
  if (auto failure = new_game_histories_finish(progress)) {
    world_failure_show(*failure);
    return;
  }
  if (closed) game_mode = 1;
}

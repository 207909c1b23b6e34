/*
 * Draws the settings screens and turns clicks and typed numbers into new values for the settings
 * globals, which settings_write then writes back. The value-button screens keep every entry in
 * memory and write the file once, on 戻る. The prompt screens write after an accepted entry. The
 * choice screens turn the clicked button's index into a value. The growth-type editor changes rows
 * in memory and writes only when the selection rates sum to 100. Every polling loop goes through
 * idle_poll, so a window that goes away sets game_mode 1 and the screen leaves without writing.
 */
#include "shell/settings_screens.h"

#include <string>

#include "core/game_state.h"
#include "shell/input.h"
#include "shell/shell_state.h"

namespace {

// Sleeps 1 ms and pumps messages between two polls. False when the window has gone: the
// screen then leaves at once (game_mode 1) without writing anything.
bool idle_poll() {
  // The 1 ms sleep keeps the polling loops from spinning a core between two checks of the mouse.
  sleep_ms(1);
  if (process_message() == -1) {
    game_mode = 1;
    return false;
  }
  return true;
}

// A button counts only when click_in_rect reports 1 for the rectangle.
bool clicked(int x1, int y1, int x2, int y2) { return click_in_rect(x1, y1, x2, y2) == 1; }

void show_page(const std::vector<page_text>& texts) {
  clear_draw_screen();
  draw_page_texts(texts);
  screen_flip();
}

// Each line goes 20 px below the one before, e.g. starting at y 30 gives 30, 50, 70.
std::vector<page_text> lines_from(int x, int y, std::initializer_list<const char*> lines) {
  std::vector<page_text> out;
  for (const char* l : lines) {
    out.push_back({x, y, l});
    y += 20;
  }
  return out;
}

// a is taken by value, so both operands stay intact and pages can be built by chaining
// concatenations.
std::vector<page_text> operator+(std::vector<page_text> a, const std::vector<page_text>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- value buttons: edit in memory, write on 戻る ---------------------------------------------

struct value_button {
  // The global this button edits in place; its current value fills label.
  int32_t* value;
  const char* label;  // format of the value, e.g. "現在は %d です"
  int x, y;           // where the label stands: the top-left corner of the button
  int x2, y2;         // bottom-right corner of the button
  // Drawn at (prompt_x, prompt_y) once the button is hit; the number is then typed at (number_x,
  // number_y).
  const char* prompt;
  int prompt_x, prompt_y;
  int number_x, number_y;
};

// Rebuilt before every frame, so each label shows the value as it stands after the last entry.
std::vector<page_text> value_buttons_page(const std::vector<page_text>& texts,
                                          const std::vector<value_button>& buttons) {
  std::vector<page_text> page = texts;
  for (const auto& b : buttons) page.push_back({b.x, b.y, format_text(b.label, *b.value), button_green()});
  page.push_back({10, 10, "戻る", button_green()});
  return page;
}

// True when left by 戻る (the caller then writes), false when the window went away.
bool value_buttons_screen(const std::vector<page_text>& texts, const std::vector<value_button>& buttons) {
  // Each pass draws the buttons, polls until 戻る or a value button is hit, takes one number for
  // that button, then redraws.
  for (;;) {
    show_page(value_buttons_page(texts, buttons));
    const value_button* hit = nullptr;
    while (!hit) {
      // 戻る is tested before the value buttons on every poll; its rectangle covers the label drawn
      // at (10, 10).
      if (clicked(10, 10, 48, 26)) return true;
      for (const auto& b : buttons)
        if (!hit && clicked(b.x, b.y, b.x2, b.y2)) hit = &b;
      if (!hit && !idle_poll()) return false;
    }
    show_page(value_buttons_page(texts, buttons) + std::vector<page_text>{{hit->prompt_x, hit->prompt_y, hit->prompt}});
    // Max 100 and min 1, in the same max-then-min order that settei_prompt_screen passes.
    auto v = ask_number(hit->number_x, hit->number_y, 100, 1, false);
    // Values already entered on this screen stay in the globals, but the caller writes nothing
    // because this returns false.
    if (!v) return false;
    *hit->value = *v;
  }
}

// ---- choices: a button per value, a result page, then the file ------------------------------

struct choice_button {
  // Drawn green; its position need not match the clickable rectangle below.
  page_text label;     // drawn green
  int x1, y1, x2, y2;  // the button
  const char* result;  // shown after the choice; nullptr: 変更せずに戻る
};

// The index of the chosen button, or -1 when the window went away. A choice with a result
// shows it and waits for a key; every way but the window closing ends with a 200 ms pause.
int choice_screen(const std::vector<page_text>& texts, const std::vector<choice_button>& buttons,
                  bool wait_for_fresh_input) {
  // The page is drawn only once; a click either shows a result page or returns, so nothing needs
  // redrawing.
  std::vector<page_text> page = texts;
  for (const auto& b : buttons) page.push_back({b.label.x, b.label.y, b.label.text, button_green()});
  show_page(page);
  // With wait_for_fresh_input, input must first pass wait_fresh_input, so the click that opened
  // this screen is not taken as a choice.
  if (wait_for_fresh_input && !wait_fresh_input()) {
    game_mode = 1;
    return -1;
  }
  for (;;) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      const choice_button& b = buttons[i];
      if (!clicked(b.x1, b.y1, b.x2, b.y2)) continue;
      // The result page waits for a key before the 200 ms pause and the return.
      if (b.result) message_page({{300, 400, b.result}, {400, 500, "Hit Any Key"}});
      wait_timer(200);
      return static_cast<int>(i);
    }
    if (!idle_poll()) return -1;
  }
}

}  // namespace

// True when the file was written; otherwise the player must acknowledge a message naming the file,
// and the globals keep their new values.
bool settei_save(settei_file file) {
  if (settings_write(file)) return true;
  message_page({{240, 372, std::string(settei_file_path(file)) + "の書き込みに失敗しました　Hit Any Key"}});
  return false;
}

void settei_prompt_screen(const settei_prompt& p) {
  show_page(p.texts);
  // ask_number takes max then min here; an empty result (a cancel, or the window going away)
  // changes no global and writes nothing.
  auto v = ask_number(p.number_x, p.number_y, p.max, p.min, true);
  if (!v) return;
  *p.value = *v;
  settei_save(p.file);
}

// ---- the value-button screens ---------------------------------------------------------------

void settei_muri_screen() {
  const std::vector<page_text> texts =
      std::vector<page_text>{{300, 10, "無理した影響調整画面"}} +
      lines_from(10, 30, {"10だと無理した分と同じだけ無理の蓄積量が増えます",
                          "1だと無理した分の10分の1、100だと10倍の無理が蓄積されます",
                          "なお、直ちに有効になります。"}) +
      std::vector<page_text>{
          {300, 200, "集団走で無理した分の無理の蓄積調整"},
          {10, 220, "初期値は 8 で、速いペースの集団走でも無理してついた方がトータルでは若干得するように味付けしました。"},
          {300, 300, "前半突っ込んだ分の無理の蓄積調整"}} +
      lines_from(10, 320, {"2区以降、チームの目標順位より下を走っている選手が前半に突っ込んだ分の無理の蓄積です。",
                           "初期値は 14 です。",
                           "大きくするほど、前半に突っ込んだ選手が後半に苦しくなります。"}) +
      std::vector<page_text>{
          {10, 748, "※「前半突っ込んだ分の無理の蓄積調整」の値を大きくすればするほど、1区での出遅れが致命的になってきます"}};
  // For example, A's label and hit box start at (10, 240) and reach to (160, 256); its prompt
  // stands at (10, 260) and the number is typed at (180, 260).
  const std::vector<value_button> buttons = {
      {&settei_muri_a, "現在は %d です", 10, 240, 160, 256, "1～100で入力＞＞", 10, 260, 180, 260},
      {&settei_muri_b, "現在は %d です", 10, 380, 160, 396, "1～100で入力＞＞", 10, 400, 180, 400},
  };
  // The scaled copies are updated before the write is attempted, so the new factors are in force
  // even when the write fails.
  if (!value_buttons_screen(texts, buttons)) return;
  settings_update_muri_scaled();
  settei_save(settei_file::muri);
}

void settei_bl_screen() {
  const std::vector<page_text> texts =
      std::vector<page_text>{{300, 10, "調子・疲労影響度調整画面"}} +
      lines_from(10, 30, {"初期設定×A/Bで計算されます。AとBはそれぞれ1～100で設定します。",
                          "AをBより大きくすると、調子や疲労によるタイムへの影響が初期設定より大きくなります",
                          "BをAより大きくすると、調子や疲労によるタイムへの影響が初期設定より小さくなります",
                          "AとBを同じにするとタイム加算補正は初期設定と同じになります",
                          "なお、直ちに有効になります。"});
  const char* ask_a = "Aを1～100で入力＞＞";
  const char* ask_b = "Bを1～100で入力＞＞";
  // A and B of the same term share a prompt row: 200 for condition, 250 for fatigue.
  const std::vector<value_button> buttons = {
      {&settei_bl[0], "A(調子)=%d", 10, 200, 160, 216, ask_a, 500, 200, 670, 200},
      {&settei_bl[1], "B(調子)=%d", 300, 200, 450, 216, ask_b, 500, 200, 670, 200},
      {&settei_bl[2], "A(疲労)=%d", 10, 250, 160, 266, ask_a, 500, 250, 670, 250},
      {&settei_bl[3], "B(疲労)=%d", 300, 250, 450, 266, ask_b, 500, 250, 670, 250},
  };
  // Only bl[0]-bl[3] are editable, but settei_save writes all 100 elements of the array.
  if (!value_buttons_screen(texts, buttons)) return;
  settei_save(settei_file::bl);
}

// ---- the one-prompt screens -------------------------------------------------------------------

namespace {
// Shared by the two screens whose values apply to new students only.
const char* const from_new_students = "なお、直ちに有効になりますが、新しく入学する選手から反映されます(全チーム)";
}

// A 1-99 value written to genkaichokumensisuusettei.dat once it is entered; a cancel keeps the old
// value.
void settei_genkaichokumensisuu_screen() {
  settei_prompt_screen(
      {lines_from(10, 10, {"限界に直面するまで成長する選手を多くするか少なくするかの設定です",
                           "値を大きくするほど、限界に直面するまで成長する選手が多くなり、",
                           "その分、限界を突破する選手も出やすくなります。",
                           "1～99の間で設定してください。初期値は33です。", from_new_students}) +
           std::vector<page_text>{{10, 200, format_text("指数を入力願います(現在は%d)（ESCキーでキャンセル、ENTERで確定）",
                                                       settei_genkai_chokumen)}},
       100, 230, 1, 99, &settei_genkai_chokumen, settei_file::genkai_chokumen});
}

// Same pattern with the range 0-500 and karijougensettei.dat.
void settei_karijougen_screen() {
  settei_prompt_screen(
      {lines_from(10, 10, {"選手はある程度まで成長すると仮の限界に直面しますが、その仮の限界の値を調整する設定です",
                           "値を大きくするほど、仮の限界のタイムが速くなります。",
                           "0～500の間で設定してください。初期値は0です。", from_new_students}) +
           std::vector<page_text>{{10, 200, format_text("仮限界点を0～500で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                                                       settei_karijougen)}},
       100, 230, 0, 500, &settei_karijougen, settei_file::karijougen});
}

// A percentage 0-100 for AIkakuritu01.dat; the number is typed at (100, 330) under the prompt at y
// 300.
void settei_aikakuritu_screen() {
  settei_prompt_screen(
      {{{10, 10, "正月駅伝のコンピュータの学校の区間配置をAI予測タイムの最速の組み合わせで決めるかどうかです"},
        {10, 30, "値は、各学校が毎年その配置をしてくる確率(％)です。"},
        {10, 70, "それ以外は今までどおりの前半重視の配置をしてきます。"},
        {10, 90, "具体的には、基本走力、適性距離、長距離粘り、スパート力からタイムを算出し、"},
        {10, 110, "上位10人の中から登り下りの能力で5区と6区を決めた後、"},
        {10, 130, "2区→1区→3区→9区→4区→7区→8区→10区の順で決めてます。"},
        {10, 170, "初期値は20です。"},
        {10, 300, format_text("値を0～100で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                              settei_ai_kakuritu)}},
       100, 330, 0, 100, &settei_ai_kakuritu, settei_file::ai_kakuritu});
}

// ---- the prompt chains ----------------------------------------------------------------------

void settei_kega_screen() {
  // The lambda reads settei_kega_a and settei_kega_b at each call, so the second page already
  // shows the new first value.
  auto page = [](const std::string& prompt) {
    show_page(lines_from(10, 10, {"選手の怪我のしやすさを設定しますが、毎ターン(年36回)怪我をするかどうか判断しています。",
                                  "疲労が1つ目の値以上の選手は、0～2つ目の値の乱数が疲労より小さいと怪我をします。",
                                  "1つ目の値を小さくするほど、疲労が少なくても怪我をするようになります。",
                                  "2つ目の値を大きくするほど、怪我をしにくくなります。",
                                  "なお、直ちに有効になります(全チーム)。",
                                  "初期値は1つ目の値は50、2つ目の値は500です。"}) +
              std::vector<page_text>{
                  {10, 130, format_text("現在の1つ目の値は %d 、2つ目の値は %d です。", settei_kega_a, settei_kega_b)},
                  {10, 200, prompt}});
  };
  page(format_text("1つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", settei_kega_a));
  auto a = ask_number(100, 230, 1000000, 0, true);
  if (!a) return;
  settei_kega_a = *a;
  // The file is written with the new A before B is asked for, so the two values travel together in
  // one file written twice.
  settei_save(settei_file::kega);
  page(format_text("2つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）", settei_kega_b));
  auto b = ask_number(100, 230, 1000000, 0, true);
  if (!b) return;  // the first value stays as written
  settei_kega_b = *b;
  settei_save(settei_file::kega);
}

void settei_choukyorinebari_screen() {
  // The three values are kept here until the chain is complete: a window that goes away in the
  // middle leaves memory and files as they were.
  int32_t x = settei_nebari_x, y = settei_nebari_y, z = settei_nebari_z;
  auto page = [&](const char* prompt) {
    show_page(lines_from(10, 10, {"大学入学時の長距離粘りの初期値の決め方を変更できます。",
                                  "新入生を理論上のフルマラソンのタイム順に並べ、上位X位以内の選手はY％の確率で、",
                                  "長距離粘りがZ～89の値になります。それ以外の選手は順位が上ほど高くなります(最高40)。",
                                  "XとYを大きくするほど、長距離粘りの高い新入生が増えます。"}) +
              std::vector<page_text>{{10, 110, format_text("現在のX= %d", x)},
                                     {10, 130, format_text("現在のY= %d", y)},
                                     {10, 150, format_text("現在のZ= %d", z)},
                                     {10, 190, "なお、Xの初期値は40、Yの初期値は50、Zの初期値は50です。"},
                                     {10, 300, prompt}});
  };
  page("まずはXの値を0～400で入力願います。（ESCキーでキャンセル、ENTERで確定）");
  // Only X can be cancelled with ESC (the last argument true); Y and Z are asked with false, in
  // line with their prompts, which offer only ENTER.
  auto vx = ask_number(100, 330, 400, 0, true);
  if (!vx) return;
  x = *vx;
  page("次にYの値を0～100で入力願います。（ENTERで確定）");
  auto vy = ask_number(100, 330, 100, 0, false);
  if (!vy) return;
  y = *vy;
  page("最後にZの値を40～89で入力願います。（ENTERで確定）");
  auto vz = ask_number(100, 330, 89, 40, false);
  // Returning here leaves all three globals untouched, because x and y were only local copies.
  if (!vz) return;
  settei_nebari_x = x;
  settei_nebari_y = y;
  settei_nebari_z = *vz;
  // The second file is attempted only when the first was written; if the first write fails, all
  // three values stay in memory but Z is not written.
  if (settei_save(settei_file::choukyorinebari)) settei_save(settei_file::choukyorinebari_2);
}

// ---- the choice screens ---------------------------------------------------------------------

void settei_tokkunkouka_screen() {
  // Indexed by the setting itself, 0 to 2.
  const char* current[] = {"現在の設定は MAXまでガンガン上がるです。", "現在の設定は Aまではガンガン上がるです。",
                           "現在の設定は Bまではガンガン上がるです。"};
  std::vector<page_text> texts = {{10, 10, "特訓の効果を変更します。"}, {10, 40, "なお、直ちに有効になります。"}};
  // A value outside 0-2 shows no current-setting line rather than indexing past the array.
  if (settei_tokkunkouka >= 0 && settei_tokkunkouka <= 2) texts.push_back({10, 100, current[settei_tokkunkouka]});
  int chosen = choice_screen(
      texts,
      {{{10, 200, "変更せずに戻る"}, 0, 200, 300, 216, nullptr},
       {{10, 300, "MAXまでガンガン上がる"}, 0, 300, 300, 316, "MAXまでガンガン上がるになりました。"},
       {{10, 400, "Aまではガンガン上がる"}, 0, 400, 300, 416, "Aまではガンガン上がるになりました。"},
       {{10, 500, "Bまではガンガン上がる"}, 0, 500, 300, 516, "Bまではガンガン上がるになりました。"}},
      true);
  if (chosen < 0) return;
  // Buttons 1-3 map to values 0-2, e.g. "Bまではガンガン上がる" at index 3 stores 2.
  if (chosen > 0) settei_tokkunkouka = chosen - 1;
  settei_save(settei_file::tokkunkouka);  // 変更せずに戻る rewrites the value as it is
}

void settei_senshunenpyou_screen() {
  int chosen = choice_screen(
      lines_from(10, 10, {"選手画面から飛べる選手年表用の記録について、自分の学校の選手だけか、全選手にするか、を選べます",
                          "全選手を記録すると超絶時間がかかるようになると思われますのでご注意ください",
                          "なお、直ちに有効になります。"}) +
          std::vector<page_text>{{10, 100, settei_senshunenpyou == 1 ? "現在の設定は 全選手記録する です"
                                                                     : "現在の設定は 自分の学校の選手だけ記録する です"}},
      {{{10, 200, "変更せずに戻る"}, 0, 200, 300, 216, nullptr},
       {{10, 400, "自分の学校の選手だけ記録する"}, 0, 400, 300, 416, "自分の学校の選手だけ記録する になりました。"},
       {{10, 600, "全選手記録する"}, 0, 600, 300, 616, "全選手記録する になりました。"}},
      false);
  // chosen is -1 when the window went away, and 0 is 変更せずに戻る.
  if (chosen <= 0) return;  // 変更せずに戻る writes nothing
  // Button 1 gives 0 (own school only) and button 2 gives 1 (every runner), the value the
  // chronicle reads as "all runners".
  settei_senshunenpyou = static_cast<uint8_t>(chosen - 1);
  settei_save(settei_file::senshunenpyou);
}

void settei_windowmode_screen() {
  int chosen = choice_screen(
      {{10, 10, "フルスクリーンとウィンドウ画面を切り替えます。"}, {10, 40, "なお、ゲーム再起動後に有効になります。"}},
      {{{0, 300, "フルスクリーン"}, 0, 300, 160, 316, "ゲーム再起動後にフルスクリーンに切り替わります。"},
       {{0, 372, "ウィンドウ画面"}, 0, 372, 160, 388, "ゲーム再起動後にウィンドウ画面に切り替わります。"}},
      true);
  if (chosen < 0) return;
  // The button index is the stored value: 0 is full screen and 1 is a window, which windowmode
  // reads as 1 = window.
  windowmode = static_cast<char>(chosen);
  if (!windowmode_write())
    message_page({{240, 372, "settei/windowmode.datの書き込みに失敗しました　Hit Any Key"}});
}

// ---- the growth-type editor ----------------------------------------------------------------------

namespace {

// One row per pattern, matching the 20 entries of the rate and pattern arrays.
constexpr int growth_patterns = 20;
// The x of each year's power column, 120 px apart; the click test in settei_seichouryoku_screen
// spans 260 to 684 across all four.
constexpr int power_x[4] = {260, 380, 500, 620};

// Rows are 30 px apart: pattern 0 at y 150, pattern 19 at y 720.
int pattern_y(int p) { return 150 + 30 * p; }

// One frame of the editor. edit_row -1 is the main view (values green, 戻る and the intro
// shown); otherwise row edit_row is being edited: its label and the cell red_cell (0 the rate,
// 1-4 a power) are red, every other value grey, and the row shows `row_powers`.
void settei_seichouryoku_draw(int edit_row, int red_cell, const int32_t* row_powers,
                              const std::vector<page_text>& prompts) {
  clear_draw_screen();
  const bool main_view = edit_row < 0;
  std::vector<page_text> page;
  if (main_view) {
    page.push_back({10, 40, "戻る", button_green()});
    page.push_back({10, 80, "成長タイプを編集できます。編集後の内容は新入生から反映されます。"});
  }
  page.push_back({160, 120, "選択率"});
  for (int i = 0; i < 4; ++i) page.push_back({power_x[i], 120, format_text("%d年時成長力", i + 1)});
  const color_t value_color = main_view ? button_green() : text_grey();
  for (int p = 0; p < growth_patterns; ++p) {
    const int y = pattern_y(p);
    // Even rows get a dark green band from y-7 to y+23, exactly one 30 px row pitch high.
    if (p % 2 == 0) draw_box(0, y - 7, 1023, y + 23, get_color(0, 50, 0), true);
    const bool edited = p == edit_row;
    page.push_back({10, y, format_text("成長パターン%2d", p), edited ? warning_red() : text_grey()});
    page.push_back({160, y, format_text("%3d％", settei_seichouryoku_rate[p]),
                    edited && red_cell == 0 ? warning_red() : value_color});
    for (int i = 0; i < 4; ++i) {
      // While a row is being edited, it shows the powers entered so far rather than the stored
      // ones.
      int32_t v = edited && row_powers ? row_powers[i] : settei_seichouryoku_pattern[p][i];
      page.push_back({power_x[i], y, format_text("%3d", v), edited && red_cell == i + 1 ? warning_red() : value_color});
    }
  }
  draw_page_texts(page + prompts);
  screen_flip();
}

void edit_growth_rate(int p) {
  settei_seichouryoku_draw(p, 0, nullptr,
                           {{10, 30, format_text("成長パターン%2d の選択率を変更します。", p)},
                            {10, 60, "0～100で入力願います(ENTERで確定、ESCでキャンセル)"}});
  // Only the in-memory rate changes; the file is written later, on 戻る, and only when the rates sum
  // to 100.
  if (auto v = ask_number(100, 90, 100, 0, true)) settei_seichouryoku_rate[p] = *v;
}

void edit_growth_powers(int p) {
  const char* prompts[4] = {"まずは1年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
                            "2年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
                            "3年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
                            "4年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)"};
  // Entries go into this copy, so a cancel or a wrong total leaves the stored row as it was.
  int32_t powers[4];
  for (int i = 0; i < 4; ++i) powers[i] = settei_seichouryoku_pattern[p][i];
  for (int i = 0; i < 4; ++i) {
    settei_seichouryoku_draw(
        p, i + 1, powers,
        {{10, 30, format_text("成長パターン%2d の成長力を変更します。1年から4年の合計で400になるようにしてください。", p)},
         {10, 60, prompts[i]}});
    auto v = ask_number(100, 90, 397, 1, true);
    if (!v) return;
    powers[i] = *v;
  }
  // For example, 310+30+30+30 = 400 is accepted, while 100+100+100+99 = 399 shows the message and
  // changes nothing.
  const int sum = powers[0] + powers[1] + powers[2] + powers[3];
  if (sum != 400) {
    message_page({{200, 300, format_text("成長力の合計は400にしてください。合計が %d になってました。", sum)},
                  {300, 400, "Hit any key"}});
    return;
  }
  for (int i = 0; i < 4; ++i) settei_seichouryoku_pattern[p][i] = powers[i];
}

}  // namespace

void settei_seichouryoku_screen() {
  for (;;) {
    if (game_mode == 1) return;  // the window went away during an entry
    settei_seichouryoku_draw(-1, -1, nullptr, {});
    for (;;) {
      int rate_row = -1, power_row = -1;
      // The first row whose rate cell (160-224) or power span (260-684) holds the click is taken.
      for (int p = 0; p < growth_patterns && rate_row < 0 && power_row < 0; ++p) {
        const int y = pattern_y(p);
        if (clicked(160, y, 224, y + 16))
          rate_row = p;
        else if (clicked(260, y, 684, y + 16))
          power_row = p;
      }
      if (rate_row >= 0) {
        edit_growth_rate(rate_row);
        // Breaking out to the outer loop redraws the main view with the edited values.
        break;
      }
      if (power_row >= 0) {
        edit_growth_powers(power_row);
        break;
      }
      if (clicked(10, 40, 58, 56)) {
        // The defaults pass this check: 50 + ten 5s = 100.
        int sum = 0;
        for (int p = 0; p < growth_patterns; ++p) sum += settei_seichouryoku_rate[p];
        if (sum == 100) {
          settei_save(settei_file::seichouryoku);
          return;
        }
        message_page({{200, 300, format_text("選択率の合計は100にしてください。現在合計が %d になっています。", sum)},
                      {300, 400, "Hit any key"}});
        break;
      }
      // Leaves without writing; rates and powers already changed stay in memory.
      if (!idle_poll()) return;
    }
  }
}

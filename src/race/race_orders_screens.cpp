// The player's screens of the New Year relay's team orders: the 「漢」総監督 call, the pace
// orders, the start dash dialog, the instruction list and the two help pages.
#include <algorithm>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_engine.h"
#include "race/race_live_subviews.h"
#include "race/race_orders.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

color_t dark_green() { return get_color(0, 50, 0); }


// target is 0-based and shown plus one, so 9 reads as 10位.
std::string target_text(int u, int target) {
  return format_text("%sの選手達が決めたチーム目標順位は%d位です", field_text(univ_table[u].name).c_str(), target + 1);
}

// Section s starts at y 100 + 60s. The screens draw from s 1 (y 160), leaving the 100 to 159 band
// for the confirm button and the 1区 line.
int block_y(int s) { return 100 + 60 * s; }

// The frame runs from 2 pixels above the block to its 60th row, for example 158 to 219 for section
// 1.
void draw_block_frame(int s, color_t color) { draw_box(0, block_y(s) - 2, 1023, block_y(s) + 59, color, false); }

// Draws the shared layout of both order screens and the section blocks' runner lines.
void draw_order_layout(const char* title) {
  // Relies on my_univ being in range, which order_screen_loop checks before any draw.
  const int u = my_univ;
  clear_draw_screen();
  draw_string_to_handle(2, 20, title, text_grey(), font_24);
  draw_page_texts({{2, 60, "本日の天候 " + weather_pair_text()},
                   {2, 80, target_text(u, univ_table[u].target_place)},
                   {800, 60, "出場選手一覧を見る", button_green()},
                   {943, 2, "補足説明", button_green()},
                   {470, 120, "全て確定して進む", button_green()},
                   {2, 734, "※各区間の選手名の右の表示は、5千best,1万best,ハーフbestで、括弧内はその区間の走者中の順位です"}});
  // Sections stop at kukansuu or max_sections, whichever is lower; section 0 has no block here.
  for (int s = 1; s < kukansuu && s < max_sections; ++s) {
    draw_block_frame(s, text_grey());
    draw_page_texts(runner_line_texts(univ_section_runner[u][s], s, block_y(s), true));
  }
}

void draw_call_screen() {
  draw_order_layout("「漢」総監督に区間ラスト付近での愛溢れる声掛けを依頼しますか？");
  // Each block's second row is the switch that call_clicks toggles. Only the value 1 reads as
  // requested.
  for (int s = 1; s < kukansuu && s < max_sections; ++s)
    draw_string_to_handle(2, block_y(s) + 20, soukantoku_call_on[my_univ][s] == 1 ? "依頼する" : "依頼しない",
                          button_green(), font_main);
  screen_flip();
}

void draw_pace_screen() {
  draw_order_layout("2区以降の選手に指示をするかしないか");
  for (int s = 1; s < kukansuu && s < max_sections; ++s) {
    draw_page_texts(order_line_texts(my_univ, s, false, block_y(s) + 20, button_green()));
    draw_page_texts(order_line_texts(my_univ, s, true, block_y(s) + 40, button_green()));
  }
  screen_flip();
}

// The common buttons of both screens. 1 = leave the screen, 0 = nothing, -1 = redraw.
int layout_buttons(void (*help)()) {
  // The hit areas cover the button texts drawn by draw_order_layout: help at (943, 2), entry list
  // at (800, 60) and confirm at (470, 120).
  if (left_clicked(943, 2, 1023, 18)) {
    // Returns -1 because the help page and the entry list draw over the order screen, which then
    // has to be redrawn.
    help();
    return -1;
  }
  if (left_clicked(800, 60, 976, 76)) {
    entries_ekiden01_view(1);
    return -1;
  }
  if (left_clicked(470, 120, 614, 136)) return 1;
  return 0;
}

// Typing the place or the gap of an order over the shown screen.
void order_number_entry(int s, bool hold, order_part part) {
  const int y = block_y(s);
  const color_t red = get_color(255, 0, 0);
  // Two nested outlines make a 2-pixel red frame around the block being edited, and the filled box
  // holds the prompt.
  draw_box(0, y - 2, 1023, y + 59, red, false);
  draw_box(1, y - 1, 1023, y + 58, red, false);
  draw_box(200, 70, 800, 130, dark_green(), true);
  const bool place = part == order_part::place;
  draw_string_to_handle(210, 80,
                        place ? "ターゲットの順位を入力してください(1～20)ENTERで確定"
                              : "タイム差を秒数で入力してください(0～999)ENTERで確定",
                        text_grey(), font_main);
  screen_flip();
  // The bounds match the clamps in order_store_number. When no value comes back, the table is left
  // as it was.
  const std::optional<int> v = place ? ask_number(300, 100, 20, 1, false) : ask_number(300, 100, 999, 0, false);
  if (v) order_store_number(my_univ, s, hold, part, *v);
}

// One click on the order lines of the pace screen; true when something changed.
bool pace_clicks() {
  for (int s = 1; s < kukansuu && s < max_sections; ++s)
    for (int line = 0; line < 2; ++line) {
      const bool hold = line == 1;
      // Each hit box is 16 pixels high, starting at the row where order_line_texts drew that line.
      const int y = block_y(s) + 20 + 20 * line;
      for (const order_part_box& b : order_part_boxes) {
        if (!left_clicked(b.x1, y, b.x2, y + 16)) continue;
        if (b.part == order_part::place || b.part == order_part::gap)
          order_number_entry(s, hold, b.part);
        else
          order_toggle(my_univ, s, hold, b.part);
        // Returns after the first hit, so one click changes one setting.
        return true;
      }
    }
  return false;
}

bool call_clicks() {
  for (int s = 1; s < kukansuu && s < max_sections; ++s)
    if (left_clicked(2, block_y(s) + 20, 82, block_y(s) + 36)) {
      // Any value other than 1 becomes 1, and 1 becomes 0.
      soukantoku_call_on[my_univ][s] = soukantoku_call_on[my_univ][s] == 1 ? 0 : 1;
      return true;
    }
  return false;
}

// The poll loop of an order screen.
void order_screen_loop(void (*draw)(), bool (*clicks)(), void (*help)()) {
  if (my_univ < 0 || my_univ >= univ_count) return;
  // The map is rebuilt before the first draw because both layouts read the runner of each section
  // from it.
  univ_section_runner_fill(ekiden01_desc());
  draw();
  for (;;) {
    // A handled click skips the button test for that pass. game_mode 1 or -1 ends the screen
    // before any redraw.
    if (clicks()) {
      if (game_mode == 1 || game_mode == -1) return;
      draw();
      continue;
    }
    const int b = layout_buttons(help);
    if (game_mode == 1 || game_mode == -1) return;
    if (b == 1) return;
    if (b == -1) {
      draw();
      continue;
    }
    // A false idle_poll also leaves the screen, with the settings as they are.
    if (!idle_poll()) return;
  }
}

// Draws "戻る", shows the page and waits for a click on it.
void back_button_wait() {
  draw_string_to_handle(2, 2, "戻る", button_green(), font_main);
  screen_flip();
  for (;;) {
    // The hit box (2, 2) to (50, 18) covers the 戻る text drawn at (2, 2).
    if (left_clicked(2, 2, 50, 18)) return;
    if (game_mode == 1 || game_mode == -1) return;
    if (!idle_poll()) return;
  }
}

// A read-only page: drawn once, then waits for "戻る".
void read_only_page(const std::vector<page_text>& texts) {
  clear_draw_screen();
  draw_page_texts(texts);
  back_button_wait();
}

void draw_start_dash_dialog(int u) {
  // ri may be -1 or out of range. Then the name stays empty and runner_line_texts returns no
  // texts.
  const int ri = univ_section_runner[u][0];
  clear_draw_screen();
  draw_string_to_handle(2, 20, "1区の選手にスタート直後に飛び出すよう指示をするかしないか", text_grey(), font_24);
  std::string who;
  if (ri >= 0 && ri < univ_runner_count)
    who = format_text("%s(%d)", field_text(univ_runner_table[ri].name).c_str(), univ_runner_table[ri].grade);
  draw_page_texts({{2, 60, field_text(univ_table[u].name) + "の1区の走者＝" + who + "　　本日の天候 " + weather_pair_text()},
                   {2, 100, target_text(u, univ_table[u].target_place)},
                   {800, 60, "出場選手一覧を見る", button_green()},
                   {300, 250, "スタート直後に飛び出せ！！", button_green()},
                   {300, 300, "スタート直後は飛び出さない", button_green()},
                   {300, 350, "選手に任せる", button_green()},
                   {2, 500, format_text("スタート直後に飛び出すと、%d％の確率で陶酔状態に陥り後半のバテが小さめになります", 50)},
                   {2, 520, "後半のバテが小さめになったとしても、トータルでは若干タイムを得する程度です"},
                   {2, 540, "陶酔状態になれなかった場合、トータルでは大きくタイム損をします"},
                   {2, 560, "選手に任せた場合には、かなり低い確率でしか飛び出しません(コンピュータのチームと同じ)"},
                   {2, 580, "その場合、気の強い選手の方が高い確率で飛び出します"},
                   {2, 620, "集団走のペースが自分本来の単独走のペースよりも遅かった場合には、"},
                   {2, 640, format_text("スタート直後に飛び出して、%d％の確率を引き当てれば、結果的には成功となるのかなと", 50)},
                   {2, 660, "ただ、集団走のペースがどうなるかは今の時点ではわからないので、結構なギャンブルかなとも思います"},
                   {2, 700, "集団走のペースを作るのは集団の中でカリスマが一番高い選手です"},
                   {2, 740, "飛び出すのが1校だけなら単独走になるので、飛び出すなら単独走の能力がかなり重要になりそう"}});
  // Drawn at y 80, between the name line at 60 and the target line at 100.
  draw_page_texts(runner_line_texts(ri, 0, 80, false));
  screen_flip();
}

}  // namespace

// Both order screens share order_screen_loop; only the draw, click and help functions differ.
void ekiden01_call_screen() { order_screen_loop(draw_call_screen, call_clicks, soukantoku_call_help_view); }

void ekiden01_order_screens() { order_screen_loop(draw_pace_screen, pace_clicks, instruction_help_view); }

void ekiden01_start_dash_dialog(int u) {
  if (u < 0 || u >= univ_count) return;
  univ_section_runner_fill(ekiden01_desc());
  draw_start_dash_dialog(u);
  for (;;) {
    // Every choice writes both flags, so start_dash_ordered and start_dash_forbidden are never 1
    // together. Ordering also sets start_dash_on to 1, and forbidding sets it to 0.
    if (left_clicked(300, 250, 620, 266)) {
      start_dash_ordered[u] = 1;
      start_dash_forbidden[u] = 0;
      start_dash_on[u] = 1;
      return;
    }
    if (left_clicked(300, 300, 620, 316)) {
      start_dash_ordered[u] = 0;
      start_dash_forbidden[u] = 1;
      start_dash_on[u] = 0;
      return;
    }
    // Leaving the choice to the runner clears both flags but leaves start_dash_on as it was.
    if (left_clicked(300, 350, 620, 366)) {
      start_dash_ordered[u] = 0;
      start_dash_forbidden[u] = 0;
      return;
    }
    if (left_clicked(800, 60, 976, 76)) {
      // The entry list draws over the dialog, so the dialog is redrawn on return unless the window
      // closed.
      entries_ekiden01_view(1);
      if (game_mode == 1 || game_mode == -1) return;
      draw_start_dash_dialog(u);
      continue;
    }
    if (game_mode == 1 || game_mode == -1) return;
    if (!idle_poll()) return;
  }
}

void instruction_list_view(int u) {
  if (u < 0 || u >= univ_count) return;
  std::vector<page_text> t = {{400, 0, field_text(univ_table[u].name) + "の指示内容一覧"},
                              {200, 20, target_text(u, ekiden01_target_place[u])}};
  for (const page_text& p : start_dash_list_texts(u)) t.push_back(p);
  std::vector<int> covers;  // sections whose 粘/スパ letters are covered by an outcome
  std::vector<page_text> outcomes;
  for (int s = 1; s < kukansuu && s < max_sections; ++s) {
    const int y = block_y(s);
    for (const page_text& p : runner_line_texts(univ_section_runner[u][s], s, y, true)) t.push_back(p);
    for (int line = 0; line < 2; ++line) {
      const bool hold = line == 1;
      for (const page_text& p : order_line_texts(u, s, hold, y + 20 + 20 * line, text_grey())) t.push_back(p);
      // Outcomes are gathered only for known sections and kept apart from t, so they are drawn
      // last.
      if (!section_known(u, s)) continue;
      order_outcome o = order_outcome_texts(u, s, hold, y + 20 + 20 * line);
      if (o.cover_letters) covers.push_back(s);
      for (const page_text& p : o.texts) outcomes.push_back(p);
    }
  }
  clear_draw_screen();
  // The order matters: frames, then the base texts, then black boxes, then the outcomes, so an
  // outcome is never drawn under a box.
  for (int s = 1; s < kukansuu && s < max_sections; ++s) draw_block_frame(s, text_grey());
  draw_page_texts(t);
  // The box spans x 920 to 1020 of row y + 20, where runner_line_texts put the 粘/スパ pair.
  for (int s : covers) draw_box(920, block_y(s) + 20, 1020, block_y(s) + 36, get_color(0, 0, 0), true);
  draw_page_texts(outcomes);
  back_button_wait();
}

void instruction_help_view() {
  // The percentages and seconds are literal arguments to format_text here, not values read from
  // the race tables.
  read_only_page({{2, 20, "※発動条件判断は前の区間終了時点の確定チーム順位・確定チームタイムをもとにします"},
                  {2, 40, "　現実ではタスキをもらった時点ではわからないはずなのですが、ご了承ください"},
                  {2, 60, "※どちらかの指示が発動すれば、目標順位を下回っている場合の前半突込みは回避されます"},
                  {2, 80, "※両方の発動条件を満たす場合には前半突込のみ発動します"},
                  {2, 100, "※前半突込は突っ込んでいる間(区間の前半部分)は集団走に加わらなくなります"},
                  {2, 120, "※前半抑えは区間の全てで集団走に加わらなくなります"},
                  {2, 140, format_text("※前半突込は%d％の確率で波に乗り、後半のバテが少なくなります", 50)},
                  {2, 160, format_text("　60秒突っ込んだとしたら%d秒程度のバテで済みます", 30)},
                  {2, 180, format_text("　波に乗れなかった場合、60秒突っ込んだとしたら%d秒程度のバテになります", 120)},
                  {2, 200, format_text("※前半抑えは区間の前半部分において、ペースを普段より約%.2lf秒/km落とします", 3.0)},
                  {2, 220, format_text("　%d％の確率で無難にこなし、区間距離残り1/3で落としたペースの分を取り戻します", 85)},
                  {2, 240, format_text("　%d％の確率で抑えていたペースにハマってしまい、後半もペースを上げられません", 15)},
                  {2, 260, "※前半抑えのタイム分析画面上の表わし方は、前半抑えた分は「前半突込」の項目にプラスとして算入します"},
                  {2, 280, "　後半上げた分は「バテ突込」の項目にマイナスに、後半も上げられなかった分はプラスとして算入します"},
                  {2, 300, "※結局のところ、どう活用すればよいかですが、正直作者自身も整理しきれていないです"},
                  {2, 320, "　前半突込はギャンブル的な要素が強いので、たとえば、10区でシードラインからある程度以上差をつけられているときかな"},
                  {2, 340, "　前半抑えは、集団走に区間を通じて加わらないので、基本走力も単独走の能力も高い選手に向いているかもしれません"},
                  {2, 360, "　また、チームの目標順位を下回っている位置での前半突込みを防ぐことを目的に前半抑えを使用してもよいかもしれません"},
                  {2, 380, "　いずれにしましても皆様でいろいろ試していただければと思います"}});
}

void soukantoku_call_help_view() {
  // Static text drawn once; the page stays until 戻る is clicked or the window closes.
  read_only_page({{2, 20, "※選手は「漢」総監督がラスト付近で声掛けして下さるのを知っているので、区間中盤付近で力を貯めます"},
                  {2, 40, "　その貯めた分を総監督が見ているところでラストスパートとして解放するような感じです"},
                  {2, 60, "※効果には大中小の三種類ありランダムで選ばれ、トータルでのタイム損得は、"},
                  {2, 80, "　大だと少しタイム得、中だとプラマイゼロ位、小だと少しタイム損になります"},
                  {2, 100, "※タイム分析画面上では、スパートに備えて貯めた分は「前半突込」にプラスとして算入します"},
                  {2, 120, "　ラストスパートとして解放する分は「スパート」に算入します"},
                  {2, 140, "※平均するとトータルではプラマイゼロ位になればと作っていますが、"},
                  {2, 160, "　中盤で力を貯めるときに集団走から離脱してしまうと思われるので、"},
                  {2, 180, "　せっかく頑張って速い集団についていた場合にはトータルで少し損してしまうかなとも思います"},
                  {2, 200, "　結局のところエンタメ要素が強くてあまり戦略・戦術的な意味合いはないかと思います"},
                  {2, 220, "　(作者が想像できていないような何かしらのメリットが隠れている可能性もありますが)"}});
}

// The page on which the player lets the AI or the computer schools' rule place his runners.
#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "race/section_assign.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// Text drawn above the search count on every progress frame.
constexpr const char* thinking = "走り込みながら区間配置を検討中……";

// The running count of the search, drawn and the messages pumped; false when the window went.
bool show_progress(int n) {
  clear_draw_screen();
  draw_page_texts({{400, 245, thinking}, {400, 400, format_text("%d/%d", n, section_order_count)}});
  progress_page_flip("section search");
  // A nonzero return from the message pump sets game_mode to 1 and gives false back to the search
  // as this callback's result.
  if (process_message() != 0) {
    game_mode = 1;
    return false;
  }
  return true;
}

// Draws the texts, flips and blocks until a key, so both ways end on the same closing page.
void closing_page(const std::vector<page_text>& texts) {
  clear_draw_screen();
  draw_page_texts(texts);
  screen_flip();
  wait_key();
}

void ai_way() {
  // The waiting line is drawn and flipped before the search starts, so the screen shows something
  // before the first progress callback.
  clear_draw_screen();
  draw_page_texts({{400, 245, "走り込みながら区間配置を検討中…"}});
  screen_flip();
  section_order best{};
  // When the search reports failure, no closing page is drawn.
  if (!section_assign_ai(my_univ, show_progress, &best)) return;
  std::vector<page_text> texts{{100, 200, "区間配置完了しました！"}};
  // Ten labels 50 pixels apart at x 100 to 550, each 0-based section index shown 1-based: best[0]
  // = 4 prints " 5区" at x 100. The sentence at x 620 follows the tenth label.
  for (int i = 0; i < 10; ++i) texts.push_back({100 + 50 * i, 300, format_text("%2d区", best[i] + 1)});
  texts.push_back({620, 300, "の順で検討する配置が最速になりました"});
  texts.push_back({400, 500, "Hit Any Key"});
  closing_page(texts);
}

void fixed_way() {
  section_assign_fixed(my_univ);
  // Messages are pumped after the assignment, so a window closed meanwhile sets game_mode 1 and
  // skips the closing page.
  if (process_message() != 0) {
    game_mode = 1;
    return;
  }
  closing_page({{400, 300, "区間配置完了しました！"}, {400, 500, "Hit Any Key"}});
}

}  // namespace

void ai_section_assignment_view() {
  // An out-of-range my_univ returns before anything is drawn.
  if (my_univ < 0 || my_univ >= univ_count) return;
  clear_draw_screen();
  draw_page_texts({
      {0, 0, "＜＜戻る", button_green()},
      {300, 100, "AIに区間配置を任せる", button_green()},
      {50, 130, "正月駅伝だけは、走る区間、天候、各選手の能力と走破タイムをAIに機械学習させてみました"},
      {50, 150, "3,628,800通りの組み合わせの中で一番合計タイムが速い区間配置をします"},
      {50, 170, "ただ、作者がポンコツなので、AIもポンコツであまりあたらないかもしれません"},
      {50, 190, "例えば、チームの目標順位を下回った位置を走っている場合の前半突っ込みに伴うタイムロスも考慮できてないと思われます"},
      {300, 500, "他の学校と同じような区間配置をする", button_green()},
      {50, 530, format_text("コンピュータの学校が%d％の確率で選択する区間配置のやり方です", 100 - settei_ai_kakuritu)},
      {50, 550, "基本走力と距離適性と長距離粘りとスパート力だけのタイムを基に、"},
      {50, 570, "上位10人の中から登り適性が一番良い選手を5区、下り適性が一番良い選手を6区、"},
      {50, 590, "その後、2区→1区→3区→9区→4区→7区→8区→10区の順で決めてます。"},
      {50, 610, "ただ、天候や単独走、登り下りなどの能力が全く考慮されていません。(5区の登り適性と6区の下り適性を除く)"},
  });
  screen_flip();
  for (;;) {
    // The click boxes cover the two green button texts drawn at (300, 100) and (300, 500).
    // Returning the chosen way's call ends the view once it finishes.
    if (left_clicked(300, 100, 492, 116)) return ai_way();
    if (left_clicked(300, 500, 604, 516)) return fixed_way();
    if (!idle_poll()) return;
    // The back box is tested only after idle_poll, so a closed window leaves before this check.
    if (left_clicked(0, 0, 80, 16)) return;
  }
}

/*
 * Runs the easy-start high-school choice screen. koukou_select_screen draws one frame, then calls
 * koukou_select_pass on each idle poll. Each pass tests the clickable areas and keys in a fixed
 * order, acts on the first one hit and redraws. The screen's state is shared globals: shown_koukou
 * (the school shown and highlighted), koukou_list_page2 (the list page) and sel_koukou_runner.
 * Edits write straight into koukou_school_table and the runner tables. Fame edits and squad
 * exchanges recompute the rankings before the redraw, so the places shown stay current.
 */
#include "world/koukou_select.h"

#include <optional>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/model.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "shell/input.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/uniform_colors.h"
#include "world/koukou_list.h"
#include "world/select_edits.h"
#include "world/select_pages.h"
#include "world/world.h"

namespace {

// Wait applied after a step, so a key or button that is held moves one step per wait rather than
// one per poll.
constexpr int step_wait_ms = 200;

// The fame and best-seven places are recomputed, then the frame shows them.
void rankings_refresh() {
  running_page();
  koukou_rankings_update();
  koukou_select_draw();
}

// Exchanges the squads with school `other` (when there is one). False when the exchange did not
// add up (its message was shown; game_mode 1).
bool squad_exchange_with(int other) {
  // A negative index means no school holds that place, so there is nothing to exchange and the
  // screen is only redrawn.
  if (other < 0) {
    koukou_select_draw();
    return true;
  }
  if (auto failure = koukou_squads_exchange(shown_koukou, other)) {
    show_page({{0, 150, *failure}});
    wait_key();
    // game_mode 1 makes koukou_select_screen leave its loop after this pass.
    game_mode = 1;
    return false;
  }
  rankings_refresh();
  return true;
}

void national_exchange_dialogue() {
  const auto& t = koukou_school_table[shown_koukou];
  auto v = number_dialogue(
      "全国何位の高校と選手を総入れ替えしますか？",
      format_text("現在全国%d位ですが、1から1741までの範囲で入力願います(ESCでキャンセル)", t.best7_rank_zenkoku[0] + 1),
      1, koukou_count);
  // A window that went away leaves without drawing.
  if (game_mode == 1) return;
  if (!v) {
    koukou_select_draw();
    return;
  }
  // The player types a 1-based place, but best7 ranks are stored 0-based. For example, an answer
  // of 3 looks up place 2.
  squad_exchange_with(koukou_by_best7_place(*v - 1));
}

void prefectural_exchange_dialogue() {
  const auto& t = koukou_school_table[shown_koukou];
  const int pref = t.todoufuken;
  // n is the number of schools in the prefecture and is the dialogue's upper bound. An
  // out-of-range prefecture gives 0.
  const int n = pref >= 0 && pref < todoufuken_count ? koukou_count_by_pref[pref] : 0;
  auto v = number_dialogue("都道府県内 何位の高校と選手を総入れ替えしますか？",
                           format_text("現在都道府県内 %d位ですが、1から%dまでの範囲で入力願います(ESCでキャンセル)",
                                       t.best7_rank_todoufuken[0] + 1, n),
                           1, n);
  if (game_mode == 1) return;
  if (!v) {
    koukou_select_draw();
    return;
  }
  squad_exchange_with(koukou_by_best7_pref_place(pref, *v - 1));
}

void fame_dialogue() {
  auto& t = koukou_school_table[shown_koukou];
  auto v = number_dialogue("名声を変更できます",
                           format_text("現在 %d ですが、1から100000までの範囲で入力願います(ESCでキャンセル)", t.meisei),
                           1, 100000);
  if (game_mode == 1) return;
  // On ESC the old fame is kept, but the rankings are still refreshed and redrawn.
  if (v) t.meisei = *v;
  rankings_refresh();
}

void select_step(int k) {
  shown_koukou = k;
  // The list page follows the selection. For example, school 45 is on page 45 / 20 = 2.
  koukou_list_page2 = k / koukou_list_rows;
  koukou_select_draw();
  wait_timer(step_wait_ms);
}

// True when この高校で決定 was clicked.
bool koukou_select_pass() {
  // k holds the school shown when the pass began. The uniform, name and ↑↓ branches use it.
  const int k = shown_koukou;
  // The decision button is tested first, so a click there ends the screen before any other area is
  // looked at.
  if (left_clicked(890, 0, 1023, 16)) return true;
  if (left_clicked(150, 350, 310, 366)) {
    national_exchange_dialogue();
    return false;
  }
  if (left_clicked(400, 350, 592, 366)) {
    prefectural_exchange_dialogue();
    return false;
  }
  if (left_clicked(380, 60, 700, 76)) {
    fame_dialogue();
    return false;
  }
  // The upper-colour button is at x 300 and the lower-colour button at x 500, each 128 pixels
  // wide.
  for (bool upper : {true, false}) {
    const int x = upper ? 300 : 500;
    if (left_clicked(x, 708, x + 128, 724)) {
      koukou_uniform_pick(k, upper);
      koukou_select_draw();
      wait_timer(step_wait_ms);
      return false;
    }
  }
  if (left_clicked(0, 660, 80, 676)) {
    if (auto found = koukou_name_search()) {
      shown_koukou = *found;
      koukou_list_page2 = *found / koukou_list_rows;
      // A found school also moves the list page and resets the selected runner to that school's
      // first runner.
      sel_koukou_runner = koukou_first_runner_or_0(*found);
    }
    // The redraw clears the search prompt even when nothing was found, unless the window went
    // away.
    if (game_mode != 1) koukou_select_draw();
    return false;
  }
  if (key_down(KEY_UP) == 1) {
    // UP from school 0 wraps to the last school. DOWN from the last school wraps to 0.
    select_step(k - 1 < 0 ? koukou_count - 1 : k - 1);
    return false;
  }
  if (key_down(KEY_DOWN) == 1) {
    select_step(k + 1 >= koukou_count ? 0 : k + 1);
    return false;
  }
  if (koukou_list_page_turn(koukou_list_page2)) {
    koukou_select_draw();
    wait_timer(step_wait_ms);
    return false;
  }
  // Rows of this list are clickable 96 pixels wide.
  const int row = koukou_list_row_clicked(koukou_list_page2, 96);
  if (row >= 0) {
    // A row click changes only shown_koukou. The page and sel_koukou_runner stay as they were.
    shown_koukou = row;
    koukou_select_draw();
    wait_timer(step_wait_ms);
    return false;
  }
  if (left_clicked(300, 30, 492, 54)) {
    // The name is edited in place in the school table. The screen is redrawn only when
    // name_dialogue returns true.
    if (name_dialogue(koukou_school_table[k].name, "高校", "name_koukou.txt")) {
      koukou_select_draw();
      wait_timer(step_wait_ms);
    }
  }
  return false;
}

}  // namespace

void koukou_select_draw() {
  const int k = shown_koukou;
  const auto& t = koukou_school_table[k];
  const color_t green = button_green();
  // Each frame is drawn from scratch. The list is drawn with k highlighted, and screen_flip shows
  // the finished frame.
  clear_draw_screen();
  draw_page_texts({{890, 0, "この高校で決定", green},
                   {10, 0, "左のリストから高校を選んで、決まったら右上の決定をクリックしてください"},
                   {0, 70, "所属選手タイム一覧(工事中)", get_color(100, 100, 100)}});
  koukou_standing_model_draw(k);
  draw_page_texts({{300, 708, "上のユニ色変更", green}, {500, 708, "下のユニ色変更", green}});
  draw_string_to_handle(300, 30, field_text(t.name), green, font_24);
  draw_page_texts({
      {300, 60, format_text("ID %d", k)},
      {0, 660, "高校名検索", green},
      {300, 748, "↑↓キーで選択高校変更"},
  });
  koukou_list_draw(koukou_list_page2, k);
  draw_page_texts({
      {380, 60,
       format_text("名声 %d(全国%d位 都道府県内%d位)", t.meisei, t.meisei_place_zenkoku + 1,
                   t.meisei_place_todoufuken + 1),
       green},
      {150, 350, "全国順位で選手総入替", green},
      {400, 350, "都道府県順位で選手総入替", green},
      {150, 380, "1500m入学時上位7名平均"},
      {370, 380, format_text("%2d分%02d秒", t.best7_avg[0] / 60, t.best7_avg[0] % 60)},
      {450, 380, format_text("(全国%d位 都道府県内%d位)", t.best7_rank_zenkoku[0] + 1, t.best7_rank_todoufuken[0] + 1)},
  });
  screen_flip();
}

void koukou_select_screen() {
  koukou_select_draw();
  // If the first fresh input fails, game_mode 1 is set and the loop never runs.
  if (!wait_fresh_input()) game_mode = 1;
  while (game_mode != 1) {
    if (koukou_select_pass()) return;
    // The screen also ends when idle_poll reports false. game_mode is not changed here in that
    // case.
    if (game_mode == 1 || !idle_poll()) return;
  }
}

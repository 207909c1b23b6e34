/*
 * Runs the easy-start university choice as a poll loop. univ_select_draw paints the whole frame
 * from shown_univ and the tables, and univ_select_pass tests the click boxes in a fixed order,
 * runs the first one hit and redraws. The edits write straight into univ_table, shisetsu_table,
 * option_slots and the colour arrays, so a redraw is all they need. univ_list_page decides which
 * twenty names the list shows, and shown_univ decides which university the rest of the screen
 * edits. The boxes tested in the pass sit where the draw places the matching texts, so moving one
 * of them means moving the other.
 */
#include "world/univ_select.h"

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/model.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/uniform_colors.h"
#include "world/facilities.h"
#include "world/select_edits.h"
#include "world/select_pages.h"

namespace {

// Twenty rows on each of two pages; a list row maps to university page * 20 + row.
constexpr int list_rows = 20;
constexpr int list_top = 128;
constexpr int row_height = 24;
// Pause in milliseconds after a step that redraws and after each failed-check page.
constexpr int step_wait_ms = 200;

// The lines of the facilities: the catalogue record (or the first of a group), its line and
// whether the line has a 年変 button while owned.
struct facility_line {
  // Index into shisetsu_table.
  int rec;
  int y;
  bool year_button;
};
// Each line matches a toggle box from x 150 to 470 at the same y in univ_select_pass, plus a 年変
// box at x 530 where year_button is set.
constexpr facility_line single_lines[] = {{shisetsu::dietitian, 172, false},
                                          {shisetsu::trainer, 202, false},
                                          {shisetsu::scout, 232, false},
                                          {shisetsu::cross_country, 262, true},
                                          {shisetsu::camp_lodge, 292, true}};
// These two rows show whichever record of a group is owned, not one fixed record.
constexpr int dorm_y = 112;
constexpr int scheme_y = 142;

std::string shisetsu_name(int rec) { return field_text(shisetsu_table[rec].name); }

std::vector<page_text> facility_texts(int u) {
  std::vector<page_text> t;
  const color_t green = button_green();
  // Only the first owned dorm of eco_dorm..luxury_dorm is shown, so a university that owns two
  // shows only the lower index.
  const int dorm = shisetsu_first_owned(u, shisetsu::eco_dorm, shisetsu::luxury_dorm);
  if (dorm >= 0) {
    t.push_back({150, dorm_y,
                 format_text("%s(使用可能年数あと%d年)", shisetsu_name(dorm).c_str(), shisetsu_years_left(u, dorm)),
                 green});
    t.push_back({530, dorm_y, "年変", green});
  } else {
    t.push_back({150, dorm_y, "寮なし", green});
  }
  // The scheme line gets no 年変 button on this screen.
  const int scheme = shisetsu_first_owned(u, shisetsu::sports_admission, shisetsu::allowance);
  t.push_back({150, scheme_y,
               scheme >= 0 ? format_text("%s(あと%d年)", shisetsu_name(scheme).c_str(), shisetsu_years_left(u, scheme))
                           : std::string("スポーツ特待制度なし"),
               green});
  for (const auto& l : single_lines) {
    const bool owned = univ_owns(u, l.rec);
    t.push_back({150, l.y,
                 owned ? format_text("%s(あと%d年)", shisetsu_name(l.rec).c_str(), shisetsu_years_left(u, l.rec))
                       : shisetsu_name(l.rec) + "なし",
                 green});
    if (owned && l.year_button) t.push_back({530, l.y, "年変", green});
  }
  // The upkeep list puts two records on each row: record k goes to x 150 + 500 * (k % 2), y 352 +
  // 30 * (k / 2), so record 5 lands at (650, 412).
  t.push_back({150, 322, "年間維持費一覧(施設を変更した場合、おねだり可能額も変更した方がよいかも)"});
  for (int k = 0; k < shisetsu::used; ++k)
    t.push_back({150 + 500 * (k % 2), 352 + 30 * (k / 2),
                 format_text("%s %d", shisetsu_name(k).c_str(), shisetsu_table[k].upkeep)});
  return t;
}

// ---- the edits that ask a number ---------------------------------------------------------------

void acquired_year_dialogue(int rec) {
  const int u = shown_univ;
  if (rec < 0 || !univ_owns(u, rec)) return;
  auto& r = shisetsu_table[rec];
  const int min = 3 - r.valid_years, max = 0;
  auto v = number_dialogue("取得した年を変更できます",
                           format_text("現在 %d 年取得ですが、%dから%dまでの範囲で入力願います(ESCでキャンセル)",
                                       r.acquired_year[u], min, max),
                           min, max);
  if (v) r.acquired_year[u] = *v;
}

void begging_dialogue() {
  auto& t = univ_table[shown_univ];
  auto v = number_dialogue(
      "おねだり可能額を変更できます",
      format_text("現在各 %d ですが、1000から100000までの範囲で入力願います(ESCでキャンセル)", t.board_yearly), 1000,
      100000);
  // One entry sets both the board amount and the alumni amount; the page shows them as a single
  // figure 各.
  if (v) t.board_yearly = t.alumni_yearly = *v;
}

void fame_dialogue(int32_t& meisei) {
  auto v = number_dialogue("名声を変更できます",
                           format_text("現在 %d ですが、1から100000までの範囲で入力願います(ESCでキャンセル)", meisei),
                           1, 100000);
  if (v) meisei = *v;
}

// False when the exchange did not add up (its message was shown; game_mode 1).
bool squad_exchange_dialogue() {
  // The place shown comes from the ranking the last draw left, and the answer is mapped back
  // through univ_sort_idx, so the partner is whoever holds that place in that same ranking.
  // Choosing the shown university's own place makes the exchange a no-op.
  const int place = univ_half_time_place(shown_univ);
  auto v = number_dialogue("何位の大学と選手を総入れ替えしますか？",
                           format_text("現在%d位ですが、1から40までの範囲で入力願います(ESCでキャンセル)", place), 1,
                           univ_count);
  if (!v) return true;
  const int other = univ_sort_idx[*v - 1];
  // Skips a buffer slot that does not hold a valid university index.
  if (other < 0 || other >= univ_count) return true;
  // When the runner counts do not add up, the message is shown, a key is awaited and game_mode
  // becomes 1; the caller then skips the redraw.
  if (auto failure = univ_squads_exchange(shown_univ, other)) {
    show_page({{0, 150, *failure}});
    wait_key();
    game_mode = 1;
    return false;
  }
  return true;
}

void uniform_dialogue(int material) {
  const int u = shown_univ;
  const bool upper = material == uniform_material_upper;
  int32_t* r = upper ? &unicolor_univ_upper_r[u] : &unicolor_univ_lower_r[u];
  int32_t* g = upper ? &unicolor_univ_upper_g[u] : &unicolor_univ_lower_g[u];
  int32_t* b = upper ? &unicolor_univ_upper_b[u] : &unicolor_univ_lower_b[u];
  // The model is recoloured at once so that the next draw already shows the new colour.
  if (uniform_color_pick(r, g, b, settei_file::unicolor)) set_uniform_color(univ_runner_model[u], material, *r, *g, *b);
}

// True when every check passed; each failed check has shown its page.
bool choice_checks_pass() {
  // Every failure gets its own page, in order, and no failure stops the ones after it.
  const auto failures = univ_choice_failures();
  for (const auto& f : failures) {
    show_page({{100, 300, f}, {300, 500, "Hit any key"}});
    wait_key();
    wait_timer(step_wait_ms);
  }
  return failures.empty();
}

// Callers set univ_list_page first, so the list page shown matches u.
void select_step(int u) {
  shown_univ = u;
  univ_select_draw();
  wait_timer(step_wait_ms);
}

// nothing: no input matched in this poll; acted: an action ran and the frame is current; chosen:
// the choice passed its checks.
enum class pass_result { nothing, acted, chosen };

// A green text that edits the shown university when clicked; the frame is then redrawn.
struct edit_button {
  int x1, y1, x2, y2;
  void (*run)(int u);
};

// Tests the boxes in array order and runs only the first one clicked, then redraws; later boxes
// are not tested in that poll.
template <size_t N>
bool run_first_hit(const edit_button (&buttons)[N], int u) {
  for (const auto& b : buttons)
    if (left_clicked(b.x1, b.y1, b.x2, b.y2)) {
      b.run(u);
      univ_select_draw();
      return true;
    }
  return false;
}

// Each pass acts on at most one input, tested in this order: 決定, the edit boxes, the squad
// exchange, seeds, uniforms, roster, name, arrow keys, page buttons, list rows.
pass_result univ_select_pass() {
  const int u = shown_univ;
  auto& team = univ_table[u];
  if (left_clicked(890, 0, 1023, 16)) {
    // On success every university's funds are set afresh, and the choice is left in shown_univ.
    if (choice_checks_pass()) {
      univ_funds_reset();
      return pass_result::chosen;
    }
    univ_select_draw();
    return pass_result::acted;
  }
  static constexpr edit_button edits[] = {
      {200, 80, 328, 96, univ_division_next},
      {150, 172, 470, 188, [](int v) { shisetsu_toggle(v, shisetsu::dietitian); }},
      {150, 202, 470, 218, [](int v) { shisetsu_toggle(v, shisetsu::trainer); }},
      {150, 232, 470, 248, [](int v) { shisetsu_toggle(v, shisetsu::scout); }},
      {150, 262, 470, 278, [](int v) { shisetsu_toggle(v, shisetsu::cross_country); }},
      {530, 262, 578, 278, [](int) { acquired_year_dialogue(shisetsu::cross_country); }},
      {150, 292, 470, 308, [](int v) { shisetsu_toggle(v, shisetsu::camp_lodge); }},
      {530, 292, 578, 308, [](int) { acquired_year_dialogue(shisetsu::camp_lodge); }},
      {530, 112, 578, 128,
       [](int v) { acquired_year_dialogue(shisetsu_first_owned(v, shisetsu::eco_dorm, shisetsu::luxury_dorm)); }},
      {150, 112, 470, 128, univ_dorm_cycle},
      {150, 142, 470, 158, univ_scheme_cycle},
      {380, 60, 700, 76, [](int) { begging_dialogue(); }},
      {380, 80, 508, 96, [](int v) { fame_dialogue(univ_table[v].meisei); }},
  };
  if (run_first_hit(edits, u)) return pass_result::acted;
  if (left_clicked(970, 270, 1018, 286)) {
    // After a failed exchange game_mode is 1 and no redraw is made; the loop then sees game_mode
    // and leaves.
    if (squad_exchange_dialogue()) univ_select_draw();
    return pass_result::acted;
  }
  static constexpr edit_button seeds[] = {{600, 180, 840, 196, univ_seed_ekiden01_toggle},
                                          {600, 210, 840, 226, univ_seed_ekiden11_toggle}};
  if (run_first_hit(seeds, u)) return pass_result::acted;
  for (int material : {uniform_material_upper, uniform_material_lower}) {
    const int x = material == uniform_material_upper ? 300 : 500;
    if (left_clicked(x, 688, x + 192, 704)) {
      uniform_dialogue(material);
      univ_select_draw();
      wait_timer(step_wait_ms);
      return pass_result::acted;
    }
  }
  if (left_clicked(0, 70, 160, 86)) {
    // The flag is raised only while the roster view runs and is cleared once it returns.
    new_game_setup_active = 1;
    roster_view();
    new_game_setup_active = 0;
    univ_select_draw();
    return pass_result::acted;
  }
  if (left_clicked(300, 30, 492, 54)) {
    // A failed entry leaves game_mode at 1 and skips the redraw.
    if (name_dialogue(team.name, "大学", "name_univ.txt")) {
      univ_select_draw();
      wait_timer(step_wait_ms);
    }
    return pass_result::acted;
  }
  if (key_down(KEY_UP) == 1 || key_down(KEY_DOWN) == 1) {
    const bool up = key_down(KEY_UP) == 1;
    // Wraps at both ends: up from 0 goes to univ_count - 1, down from the last goes to 0. The list
    // page follows the new index, so 19 is on page 0 and 20 on page 1.
    int next = up ? (u - 1 < 0 ? univ_count - 1 : u - 1) : (u + 1 >= univ_count ? 0 : u + 1);
    univ_list_page = next >= list_rows ? 1 : 0;
    select_step(next);
    return pass_result::acted;
  }
  if (univ_list_page == 1 && left_clicked(0, 104, 32, 120)) {
    univ_list_page = 0;
    select_step(u);
    return pass_result::acted;
  }
  if (univ_list_page == 0 && left_clicked(70, 104, 102, 120)) {
    univ_list_page = 1;
    select_step(u);
    return pass_result::acted;
  }
  for (int r = 0; r < list_rows; ++r) {
    const int y = list_top + row_height * r;
    if (left_clicked(0, y, 96, y + 16)) {
      // Clicking row 3 while page 1 is shown selects university 23.
      select_step(univ_list_page * list_rows + r);
      return pass_result::acted;
    }
  }
  return pass_result::nothing;
}

}  // namespace

void univ_select_draw() {
  const int u = shown_univ;
  const auto& team = univ_table[u];
  const color_t green = button_green(), grey = text_grey();
  // Any value other than 1 is drawn as page 0.
  const int page = univ_list_page == 1 ? 1 : 0;
  clear_draw_screen();
  std::vector<page_text> t = {
      {890, 0, "この大学で決定", green},
      {10, 0, "左のリストから大学を選んで、決まったら右上の決定をクリックしてください"},
      {300, 60, format_text("ID %d", u)},
      {0, 70, "所属選手タイム一覧", green},
      {300, 708, "↑↓キーで選択大学変更"},
      {100, 728, "監督をする大学を決めたら右上の「この大学で決定」をクリックしてください"},
      {100, 748, "緑色の文字をクリックでいろいろ変更できる箇所があります"},
      {38, 104, format_text("%d/2", page + 1)},
      {0, 104, "前頁", page == 0 ? grey : green},
      {70, 104, "次頁", page == 0 ? green : grey},
  };
  for (int r = 0; r < list_rows; ++r) {
    const int v = page * list_rows + r;
    // The shown university is greyed in the list; the others stay green and clickable.
    t.push_back({0, list_top + row_height * r, field_text(univ_table[v].name), v == u ? grey : green});
  }
  draw_page_texts(t);
  // Drawn apart in the 24-point font, inside the rename box (300, 30)-(492, 54) that the pass
  // tests.
  draw_string_to_handle(300, 30, field_text(team.name), green, font_24);

  standing_model_draw(univ_runner_model[u], {320.0f, -70.0f, 600.0f});

  // Re-ranked on every draw, which refills the sort buffers; the squad exchange later reads
  // univ_sort_idx from this ranking.
  const int place = univ_half_time_rank(u);
  // The first batch has already been drawn, so t is reused for the texts that go over and around
  // the model.
  t = {
      {200, 80, format_text("対校戦 %d部所属", option_slots[slot::inkare_division + u]), green},
      {300, 688, "上のユニフォーム色変更", green},
      {500, 688, "下のユニフォーム色変更", green},
      {500, 668, "大きい字の大学名クリックで大学名変更"},
      {380, 60, format_text("理事会・OB会年間おねだり可能額 各%d", team.board_yearly), green},
      {380, 80, format_text("名声 %d", team.meisei), green},
      {580, 80, format_text("育成力 %lld", static_cast<long long>(univ_coaching_power(u)))},
  };
  if (team.seed_ekiden01 == 1) t.push_back({600, 120, "正月駅伝シード(10月駅伝出場権もあり)"});
  if (team.seed_ekiden11 == 1) t.push_back({600, 144, "11月駅伝シード"});
  // The button's label names the change a click would make, the opposite of the current seed
  // state.
  t.push_back({600, 180, team.seed_ekiden01 == 1 ? "正月駅伝シードなしに変更する" : "正月駅伝シードありに変更する", green});
  t.push_back({600, 210, team.seed_ekiden11 == 1 ? "11月駅伝シードなしに変更する" : "11月駅伝シードありに変更する", green});
  t.push_back({600, 250, "ハーフ机上計算タイム上位10名平均での順位"});
  t.push_back({970, 250, format_text("%d位", place)});
  t.push_back({970, 270, "変更", green});
  const auto facilities = facility_texts(u);
  t.insert(t.end(), facilities.begin(), facilities.end());
  draw_page_texts(t);
  screen_flip();
}

void univ_select_screen() {
  univ_select_draw();
  // If fresh input cannot be awaited, the loop never runs.
  if (!wait_fresh_input()) game_mode = 1;
  while (game_mode != 1) {
    if (univ_select_pass() == pass_result::chosen) return;
    // A pass that did not choose is followed by a message pump; a failing pump or game_mode 1 ends
    // the screen.
    if (game_mode == 1 || !idle_poll()) return;
  }
}

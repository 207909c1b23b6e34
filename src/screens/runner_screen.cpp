/*
 * Draws and runs the runner screen's two faces: the high-school face when runner_view is 0 and the
 * university face when it is 1. runner_screen draws a frame, waits for fresh input, then loops:
 * runner_screen_pass polls the header, the ability editor and the view switch, then hands over to
 * koukou_face_pass or univ_face_pass, and the frame is redrawn until a pass returns true,
 * game_mode becomes 1 or idle_poll fails. The faces share the globals sel_koukou_runner,
 * sel_univ_runner, shown_koukou, shown_univ and runner_screen_more, while list_position lives in
 * runner_screen and carries the arrow-key position from pass to pass. Drawing gathers page_text
 * items in a vector and draws them with draw_page_texts, next to direct string draws.
 */
#include "screens/runner_screen.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "screens/koukou_career.h"
#include "screens/runner_action_pages.h"
#include "screens/runner_actions.h"
#include "screens/runner_lists.h"
#include "screens/runner_records.h"
#include "screens/school_lists.h"
#include "screens/screen_state.h"
#include "season/season_state.h"
#include "season/univ_training.h"
#include "shell/header_bar.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

color_t dim_grey() { return get_color(100, 100, 100); }
color_t fatigue_yellow() { return get_color(255, 255, 0); }

bool univ_runner_valid(int r) { return r >= 0 && r < univ_runner_count; }
bool koukou_valid(int k) { return k >= 0 && k < koukou_count; }



// Heading form, e.g. grade 2 gives the name followed by " (2年)"; both faces draw it in 24 px at
// (300, 30).
template <typename Runner>
std::string name_with_grade(const Runner& r) {
  return field_text(r.name) + format_text(" (%d年)", r.grade);
}
// Returns an empty string for an invalid index, so history rows and target lines can call it
// unchecked; the short "(3)" form has no 年, unlike the heading.
std::string koukou_runner_label(int runner) {
  if (!koukou_runner_valid(runner)) return "";
  const koukou_runner& r = koukou_runner_table[runner];
  return field_text(r.name) + format_text("(%d)", r.grade);
}

// Shown at (0, 748) on both faces to explain the abbreviations of traits_line.
const char* const trait_legend =
    "単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力";

// Injury, fatigue and condition at (550, 60), (630, 60) and (710, 60).
template <typename Runner>
void state_line(std::vector<page_text>& t, const Runner& r) {
  // Any non-zero injury value shows 怪我あり in red; only 0 reads as no injury.
  if (r.injury == 0)
    t.push_back({550, 60, "怪我なし"});
  else
    t.push_back({550, 60, "怪我あり", warning_red()});
  // The threshold is inclusive: fatigue equal to settei_kega_a already turns yellow.
  t.push_back({630, 60, format_text("疲労%3d", r.fatigue), r.fatigue >= settei_kega_a ? fatigue_yellow() : text_grey()});
  t.push_back({710, 60, format_text("調子%3d", r.condition)});
}

// The middle column: rows from (112, 128), the selected runner grey.
void column_draw(const runner_column& c, int first, int rows, int selected) {
  // Stops at `rows` or at the column's end, whichever comes first; `first` is 0 on the high-school
  // face and univ_column_page_rows × runner_screen_more on the university face.
  for (int k = 0; k < rows && first + k < c.count; ++k) {
    const int runner = c.runner[first + k];
    // The face is chosen from runner_view, not by the caller; the university label repeats the
    // "(grade)" form of koukou_runner_label.
    const std::string text = runner_view == 0 ? koukou_runner_label(runner)
                                              : field_text(univ_runner_table[runner].name) +
                                                    format_text("(%d)", univ_runner_table[runner].grade);
    // Rows are 24 px apart from y 128, the same boxes row_clicks tests; only the selected runner
    // is grey, so he reads as not clickable.
    draw_string_to_handle(112, 128 + 24 * k, text, runner == selected ? text_grey() : button_green(), font_main);
  }
}

// ---- high-school face ------------------------------------------------------------------------

void koukou_actions_draw(std::vector<page_text>& t, const koukou_runner& r) {
  const bool automatic = option_slots[slot::auto_mode] == 1;
  // On the manager's own school, 一緒に練習 dims once train_together_done is set, but only in manual
  // mode; in auto mode it stays green.
  if (r.koukou == my_koukou) {
    t.push_back({300, 150, "一緒に練習", train_together_done != 0 && !automatic ? dim_grey() : button_green()});
    t.push_back({400, 150, format_text("一緒に練習努力数 %d(成長%d回)", r.train_together_effort, r.train_together_growth)});
  } else {
    // Elsewhere, 熱烈勧誘 dims after recruit_done in manual mode, and for a third-year runner in
    // either mode.
    const bool dim = (recruit_done != 0 && !automatic) || r.grade == 3;
    t.push_back({300, 150, "熱烈勧誘", dim ? dim_grey() : button_green()});
    t.push_back({380, 150, format_text("仲良し度 %d", r.friendship)});
  }

  t.push_back({830, 330, "練習履歴"});
  t.push_back({830, 470, "勧誘履歴"});
  // Five slots, 20 px apart from y 350 and 490, matching the hit boxes in koukou_face_pass; a slot
  // holding no valid runner shows データなし.
  for (int i = 0; i < 5; ++i) {
    const int p = train_together_history[i];
    const int c = recruit_history[i];
    if (koukou_runner_valid(p))
      t.push_back({830, 350 + 20 * i, koukou_runner_label(p), button_green()});
    else
      t.push_back({830, 350 + 20 * i, "データなし"});
    if (koukou_runner_valid(c))
      t.push_back({830, 490 + 20 * i, koukou_runner_label(c) + " " + koukou_name(koukou_runner_table[c].koukou),
                   button_green()});
    else
      t.push_back({830, 490 + 20 * i, "データなし"});
  }

  bool grey = false;
  // auto_mode_line reports through the pointer whether its line is grey.
  const char* mode = auto_mode_line(&grey);
  t.push_back({600, 672, mode, grey ? text_grey() : button_green()});
  if (!automatic) return;
  const int practice = option_slots[slot::train_together_target];
  const int courting = option_slots[slot::recruit_target];
  // A target line needs its no_* slot at 0 and a valid runner index; the same two lines are the
  // click targets in koukou_face_pass.
  if (option_slots[slot::no_train_together] == 0 && koukou_runner_valid(practice))
    t.push_back({610, 702, koukou_runner_label(practice) + " と一緒に練習中", button_green()});
  if (option_slots[slot::no_recruit] == 0 && koukou_runner_valid(courting))
    t.push_back({610, 732,
                 koukou_runner_label(courting) + koukou_name(koukou_runner_table[courting].koukou) + " を熱烈勧誘中",
                 button_green()});
}

void koukou_face_draw() {
  koukou_school_list_draw(koukou_list_page, shown_koukou);
  column_draw(koukou_runner_column(shown_koukou), 0, koukou_column_rows, sel_koukou_runner);
  draw_string_to_handle(550, 30, koukou_name(shown_koukou), button_green(), font_24);
  std::vector<page_text> t{{10, 688, "↑↓キーで選択選手変更"},
                           {0, 728, "大きい字の選手名クリックで選手名変更"},
                           {0, 748, trait_legend}};
  // With no valid selection only the help lines are drawn, without actions or the runner's page.
  if (!koukou_runner_valid(sel_koukou_runner)) {
    draw_page_texts(t);
    return;
  }
  // The page texts are drawn before koukou_runner_page_draw, which draws its own texts and tables.
  koukou_actions_draw(t, koukou_runner_table[sel_koukou_runner]);
  draw_page_texts(t);
  koukou_runner_page_draw(sel_koukou_runner, true);
}

// ---- university face -------------------------------------------------------------------------

std::string univ_abilities_text(const univ_runner& r) {
  const char* up = trait_letter(r.uphill);
  const char* down = trait_letter(r.downhill);
  // With settei_souryoku_hyouji 0 the speed and stamina letters are shown; otherwise the base
  // power rank and the aptitude distance, and a negative distance prints "err".
  if (settei_souryoku_hyouji == 0)
    return format_text("スピード%s スタミナ%s 登り%s 下り%s", rank_letter(r.speed), rank_letter(r.stamina), up, down);
  const char* base = rank_letter(univ_runner_base_power_rank(r));
  const int km = aptitude_distance_km(r.aptitude_distance);
  if (km < 0) return format_text("基本走力%s 適性距離err 登り%s 下り%s", base, up, down);
  return format_text("基本走力%s 適性距離%2dkm 登り%s 下り%s", base, km, up, down);
}

// The school of the runner's kept high-school record, or -1.
int career_school() {
  // The clamp keeps the index inside the table even for an invalid selection; a stored school
  // outside 0..koukou_count-1 gives -1.
  const int k = univ_runner_koukou_career[std::clamp(sel_univ_runner, 0, univ_runner_count - 1)].koukou;
  return koukou_valid(k) ? k : -1;
}

void univ_face_draw() {
  univ_school_list_draw(runner_list_page, shown_univ);
  // Prints "1/2" or "2/2"; 前頁 is green only on page 2 and 次頁 only on page 1, the same conditions
  // univ_face_pass checks before flipping.
  draw_format_string_to_handle(160, 104, text_grey(), font_main, "%d/2", runner_screen_more + 1);
  draw_string_to_handle(122, 104, "前頁", runner_screen_more == 1 ? button_green() : text_grey(), font_main);
  draw_string_to_handle(192, 104, "次頁", runner_screen_more == 0 ? button_green() : text_grey(), font_main);
  column_draw(univ_runner_column(shown_univ), univ_column_page_rows * runner_screen_more, univ_column_page_rows,
              sel_univ_runner);
  draw_string_to_handle(550, 30, univ_name(shown_univ), button_green(), font_24);

  std::vector<page_text> t{{0, 748, trait_legend}};
  // The two help lines depend on the new_rules slot.
  if (option_slots[slot::new_rules] == 1) {
    t.push_back({10, 688, "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更"});
    t.push_back({10, 708, "(練習目標を特訓にしている間は基本走力は上昇しません)"});
  } else {
    t.push_back({10, 688, "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更(トラック1万はうまく機能してないかも)"});
    t.push_back({10, 708, "(練習目標を特訓にしている間は基本走力は上昇しません。限界突破はトラック5千・1万だとしにくいみたい)"});
  }
  t.push_back({0, 728, settei_souryoku_hyouji == 0
                           ? "大きい字の選手名クリックで選手名変更"
                           : "大きい字の選手名クリックで選手名変更　※長距離粘りが低いと適性距離が15km以上でも15km以上のタイムは伸びないかも"});
  // With no valid selection only the help lines are drawn.
  if (!univ_runner_valid(sel_univ_runner)) {
    draw_page_texts(t);
    return;
  }
  const univ_runner& r = univ_runner_table[sel_univ_runner];
  const int tokkun = univ_runner_tokkun[sel_univ_runner];
  draw_string_to_handle(300, 30, name_with_grade(r), button_green(), font_24);
  t.push_back({710, 20, univ_abilities_text(r)});
  t.push_back(traits_line(r));
  t.push_back({780, 60, format_text("長距離粘り%s", trait_letter(r.nebari))});
  t.push_back({880, 60, format_text("スパート力%s", trait_letter(r.spurt))});
  t.push_back({300, 60, format_text("ID %d (通算ID %d)", sel_univ_runner, r.serial_id)});
  state_line(t, r);
  if (r.limit_break > 0) t.push_back({650, 180, format_text("限界突破回数%2d回", r.limit_break)});
  // Only on the manager's own university is the training target green and clickable, and the
  // all-runners button appears only while tokkun is 0, the same conditions univ_face_pass tests.
  if (r.univ == my_univ) {
    t.push_back({550, 84, training_target_text(tokkun, r.training_target), button_green()});
    if (tokkun == 0) t.push_back({760, 84, "全選手この練習にする", button_green()});
  } else {
    // Other schools show the target as if tokkun were 0, in the default colour.
    t.push_back({550, 84, training_target_text(0, r.training_target)});
  }
  t.push_back({300, 84, "入学時5千" + minutes_text(r.enrollment_5000)});
  t.push_back({300, 108, "直近5千" + dated_time_text(r.recent_5000, r.recent_5000_date)});
  t.push_back({300, 132, "直近1万" + dated_time_text(r.recent_10000, r.recent_10000_date)});
  t.push_back({300, 156, "直近ハーフ" + dated_time_text(r.recent_half, r.recent_half_date)});
  t.push_back({650, 108, "best5千" + dated_time_text(r.best_5000, r.best_5000_date)});
  t.push_back({650, 132, "best1万" + dated_time_text(r.best_10000, r.best_10000_date)});
  t.push_back({650, 156, "bestハーフ" + dated_time_text(r.best_half, r.best_half_date)});
  t.push_back({300, 204, "メモ：", button_green()});
  t.push_back({348, 204, field_text(r.memo)});
  const int kept = career_school();
  // With no known school the school line reads 不明 and the career button is dimmed; univ_face_pass
  // ignores both because it requires kept >= 0.
  if (kept < 0) {
    t.push_back({300, 224, "出身高校: 不明"});
    t.push_back({550, 224, "高校時代の成績を表示", dim_grey()});
  } else {
    t.push_back({300, 224, "出身高校: " + koukou_name(kept), button_green()});
    t.push_back({550, 224, "高校時代の成績を表示", button_green()});
  }
  // Texts go first, then the nine result tables.
  draw_page_texts(t);
  univ_result_tables_draw(r);
}

// ---- input -----------------------------------------------------------------------------------

// Opens the runner screen again on a high-school runner (a target line or a history row).
bool go_to_koukou_runner(int runner, bool set_view) {
  if (!koukou_runner_valid(runner)) return false;
  sel_koukou_runner = runner;
  shown_koukou = koukou_runner_table[runner].koukou;
  if (set_view) runner_view = 0;
  wait_timer(200);
  // current_screen 1 names this screen again, so the caller's true return ends this runner_screen
  // call and list_position starts again from 0.
  current_screen = 1;
  return true;
}

// ↑ or ↓ held: one step through the column from the selected runner's position (or the list
// position when he is not in it), then 200 ms.
void arrow_step(const runner_column& c, int selected, int& list_position, int (*step)(int, int), bool univ) {
  // Ignored input also empties the character buffer, so keys typed meanwhile are not read later.
  if (input_ignored()) {
    clear_input_char_buf();
    return;
  }
  // ↑ wins when both keys are held.
  const int dir = key_down(KEY_UP) ? -1 : key_down(KEY_DOWN) ? 1 : 0;
  if (dir == 0) return;
  int p = column_position(c, selected);
  // When the selected runner is not in the column, the step starts from the last stored list
  // position.
  if (p < 0) p = list_position;
  list_position = step(p, dir);
  // The new position is stored even past the column's end, but the selection changes only inside
  // it.
  if (list_position < c.count) {
    if (univ) {
      sel_univ_runner = c.runner[list_position];
      // Moving to or past univ_column_page_rows flips the column to its second page so the
      // selection stays visible.
      runner_screen_more = list_position >= univ_column_page_rows ? 1 : 0;
    } else {
      sel_koukou_runner = c.runner[list_position];
    }
  }
  // The 200 ms wait after each step sets the repeat rate of a held key.
  wait_timer(200);
}

// A click on a row of the middle column selects the runner at that position.
void row_clicks(const runner_column& c, int first, int rows, int32_t& selected, int& list_position) {
  // Only the first clicked row counts; a click on an empty row past c.count returns without
  // changing anything.
  for (int k = 0; k < rows; ++k) {
    if (!left_clicked(112, 128 + 24 * k, 256, 144 + 24 * k)) continue;
    if (first + k < c.count) {
      // `selected` is a reference, so the same code writes sel_koukou_runner or sel_univ_runner.
      selected = c.runner[first + k];
      list_position = first + k;
      wait_timer(200);
    }
    return;
  }
}

// The controls both faces share below the header: the name, the memo and the school name.
// True when the screen leaves.
bool page_links(bool univ) {
  const int runner = univ ? sel_univ_runner : sel_koukou_runner;
  const bool valid = univ ? univ_runner_valid(runner) : koukou_runner_valid(runner);
  // The school name leaves for the school screen (current_screen 2) even without a valid runner;
  // name and memo edits need one.
  if (left_clicked(550, 30, 694, 54)) {
    wait_timer(200);
    current_screen = 2;
    return true;
  }
  if (valid && left_clicked(300, 30, 492, 54)) runner_name_edit(runner, univ);
  if (valid && left_clicked(300, 204, 348, 220)) runner_memo_edit(runner, univ);
  return false;
}

bool koukou_face_pass(int& list_position) {
  // The search poll and a closed window end the pass before any other click is read.
  if (koukou_school_search_poll()) return true;
  if (game_mode == 1) return true;
  if (left_clicked(600, 672, 1023, 688)) auto_mode_switch();
  if (option_slots[slot::auto_mode] == 1) {
    if (left_clicked(610, 702, 1023, 718) && go_to_koukou_runner(option_slots[slot::train_together_target], true))
      return true;
    if (left_clicked(610, 732, 1023, 748) && go_to_koukou_runner(option_slots[slot::recruit_target], true))
      return true;
  }
  for (int i = 0; i < 5; ++i) {
    // Empty history slots (-1) are skipped before the hit test; any other invalid index makes
    // go_to_koukou_runner return false and the pass goes on.
    if (train_together_history[i] != -1 && left_clicked(830, 350 + 20 * i, 926, 366 + 20 * i) &&
        go_to_koukou_runner(train_together_history[i], false))
      return true;
    if (recruit_history[i] != -1 && left_clicked(830, 490 + 20 * i, 1023, 506 + 20 * i) &&
        go_to_koukou_runner(recruit_history[i], false))
      return true;
  }
  // The action button works only for a valid selection.
  if (koukou_runner_valid(sel_koukou_runner) && left_clicked(300, 150, 380, 166))
    runner_action_button(sel_koukou_runner);
  if (left_clicked(0, 70, 160, 86)) {
    koukou_roster_view();
    return true;
  }
  if (page_links(false)) return true;
  const runner_column c = koukou_runner_column(shown_koukou);
  arrow_step(c, sel_koukou_runner, list_position, koukou_column_step, false);
  // Arrow keys are handled before the list and row clicks, so a row click in the same pass
  // overrides an arrow step.
  koukou_school_list_poll(koukou_list_page, shown_koukou, sel_koukou_runner, runner_screen_list);
  row_clicks(c, 0, koukou_column_rows, sel_koukou_runner, list_position);
  return false;
}

bool univ_face_pass(int& list_position) {
  // kept is -1 for an invalid selection, which switches off both school-history controls.
  const int kept = univ_runner_valid(sel_univ_runner) ? career_school() : -1;
  // Opens the school screen on that high school in its high-school view (school_view 0).
  if (kept >= 0 && left_clicked(300, 224, 524, 240)) {
    shown_koukou = kept;
    current_screen = 2;
    school_view = 0;
    return true;
  }
  if (kept >= 0 && left_clicked(550, 224, 742, 240)) {
    // The career page is shown and waited on without leaving the screen.
    univ_runner_koukou_career_draw();
    koukou_career_wait();
  }
  if (left_clicked(0, 70, 160, 86)) {
    roster_view();
    return true;
  }
  // Training controls act only on the manager's own university runners.
  if (univ_runner_valid(sel_univ_runner) && univ_runner_table[sel_univ_runner].univ == my_univ) {
    univ_runner& r = univ_runner_table[sel_univ_runner];
    int32_t& tokkun = univ_runner_tokkun[sel_univ_runner];
    if (tokkun == 0 && left_clicked(760, 84, 936, 100)) training_target_squad_page(sel_univ_runner);
    if (const int b = mouse_down_in_rect(550, 84, 726, 100); b != 0) {
      wait_timer(200);
      // A non-zero button from mouse_down_in_rect steps the target; b == 1 sets one direction, any
      // other value the other.
      training_target_step(r.training_target, tokkun, b == 1);
    }
  }
  if (page_links(true)) return true;
  const runner_column c = univ_runner_column(shown_univ);
  arrow_step(c, sel_univ_runner, list_position, univ_column_step, true);
  univ_school_list_poll(runner_list_page, shown_univ, &sel_univ_runner);
  // Each page button acts only from the opposite page, as its colour shows.
  if (left_clicked(122, 104, 154, 120) && runner_screen_more == 1) {
    runner_screen_more = 0;
    wait_timer(200);
  }
  if (left_clicked(192, 104, 224, 120) && runner_screen_more == 0) {
    runner_screen_more = 1;
    wait_timer(200);
  }
  // Row clicks use the same offset as column_draw, so the clicked row maps to the drawn runner.
  row_clicks(c, univ_column_page_rows * runner_screen_more, univ_column_page_rows, sel_univ_runner, list_position);
  return false;
}

// One pass over the controls; true when the screen leaves.
bool runner_screen_pass(int& list_position) {
  // The header is polled first, so leaving through it skips all other controls.
  if (header_bar_poll(1) == header_action::leave) return true;
  // The ability editor opens only in edit mode, on the face that is shown.
  if (option_slots[slot::ability_edit_mode] == 1 && left_clicked(430, 0, 510, 16)) {
    if (runner_view == 0)
      koukou_runner_ability_edit_view();
    else
      univ_runner_ability_edit_view();
  }
  view_switch_poll();
  if (left_clicked(930, 180, 1010, 196))
    senshunenpyou_view(runner_view == 1 ? sel_univ_runner : sel_koukou_runner, runner_view == 1 ? 1 : 0);
  if (runner_view == 0) return koukou_face_pass(list_position);
  if (runner_view == 1) return univ_face_pass(list_position);
  // A runner_view other than 0 or 1 reads no face controls and keeps the screen.
  return false;
}

}  // namespace

void koukou_runner_page_draw(int runner, bool links) {
  // Draws nothing for an invalid index, so callers need not check.
  if (!koukou_runner_valid(runner)) return;
  const koukou_runner& r = koukou_runner_table[runner];
  draw_string_to_handle(300, 30, name_with_grade(r), links ? button_green() : text_grey(), font_24);
  std::vector<page_text> t{{710, 20,
                            format_text("スピード%s スタミナ%s 登り%s 下り%s", rank_letter(r.speed), rank_letter(r.stamina),
                                        trait_letter(r.uphill), trait_letter(r.downhill))},
                           traits_line(r),
                           {300, 60, format_text("ID %d", runner)}};
  state_line(t, r);
  // Limit breaks sit at (820, 60) here, beside the state line, while the university face puts them
  // at (650, 180).
  if (r.limit_break > 0) t.push_back({820, 60, format_text("限界突破回数%2d回", r.limit_break)});
  draw_page_texts(t);
  koukou_record_draw(r, links ? button_green() : text_grey());
}

void runner_screen_draw() {
  // The frame is built on a cleared screen and shown only by the flip at the end.
  clear_draw_screen();
  header_date_draw();
  header_bar_draw(1);
  view_switch_draw(runner_view);
  draw_string_to_handle(0, 70, "所属選手タイム一覧", button_green(), font_main);
  draw_string_to_handle(930, 180, "年表表示", button_green(), font_main);
  if (option_slots[slot::ability_edit_mode] == 1) draw_string_to_handle(430, 0, "能力編集", button_green(), font_main);
  if (runner_view == 0) koukou_face_draw();
  if (runner_view == 1) univ_face_draw();
  screen_flip();
}

void runner_screen() {
  runner_screen_draw();
  // If no fresh input arrives, game_mode 1 is set and the screen returns without entering the
  // loop.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  // Each entry starts the arrow position at 0; arrow_step then starts from the selected runner's
  // position when he is in the column.
  int list_position = 0;
  for (;;) {
    if (runner_screen_pass(list_position)) return;
    if (game_mode == 1) return;
    if (!idle_poll()) return;
    runner_screen_draw();
  }
}

/*
 * Wraps the rules of runner_actions with the pages the player sees. A refusal string from a rule
 * function goes straight into action_result_box. train_together_attempt receives series_round and
 * series_chance as display callbacks, so a hand-run series is shown chance by chance. The
 * automatic mode's news goes through manager_box. Renaming a runner and editing his memo share one
 * template that reads a text entry page and writes cp932 into the runner's fixed char field. Both
 * boxes draw over the current frame and block until a key.
 */
#include "screens/runner_action_pages.h"

#include <cstring>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "screens/runner_actions.h"
#include "season/season_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// For example, a second-year shows as "name(2)".
std::string runner_with_grade(const koukou_runner& r) { return field_text(r.name) + "(" + std::to_string(r.grade) + ")"; }

// A success series shown by hand: each round announces its chances in a result box, and each
// chance shows "u/n" (with the good news when he grew) for one second, whatever the player
// presses meanwhile.
void series_round(int64_t n) {
  // One box per round. Rounds double, so an effort of 3 announces 3, then 6, and so on, until a
  // round grows him.
  action_result_box(format_text("実を結ばせるため %lld回特訓します！", static_cast<long long>(n)));
}

void series_chance(int64_t u, int64_t n, bool grew) {
  const std::string message = format_text("%lld/%lld", static_cast<long long>(u), static_cast<long long>(n)) +
                              (grew ? " 練習の効果があったようです！" : "");
  // This is the result box without its key prompt. Each chance holds for a fixed 1000 ms, so a
  // round of 6 takes 6 seconds.
  draw_box(280, 170, 800, 240, get_color(0, 50, 0), true);
  draw_string_to_handle(300, 180, message, text_grey(), font_main);
  screen_flip();
  wait_timer(1000);
}

void manual_train_together(int runner) {
  // A refusal is shown without an attempt, so the turn's done flag stays as it was.
  if (const char* refusal = train_together_refusal(runner)) {
    action_result_box(refusal);
    return;
  }
  const train_together_outcome out = train_together_attempt(runner, {series_round, series_chance});
  if (out.success)
    action_result_box(format_text("%d回成長しました！！", out.growths));
  else
    action_result_box("今回は効果がなかったですが、地道な努力が実を結びます");
}

void manual_recruit(int runner) {
  if (const char* refusal = recruit_refusal(runner)) {
    action_result_box(refusal);
    return;
  }
  // The gain returned by the attempt picks one of the four messages.
  action_result_box(recruit_gain_text(recruit_attempt(runner)));
}

// The entry of a name or memo field of `bytes` bytes of text.
template <size_t N>
void field_edit(char (&field)[N], const char (&name)[16], int bytes, const char* title, const char* prompt) {
  std::string text;
  const int result =
      text_entry_page({{300, 150, field_text(name) + title}, {300, 180, prompt}}, field_text(field), bytes, text);
  if (result < 0) return;  // a failed entry (or a closed window) leaves the runner as he was
  // Result 1 stores the text. Any other non-negative result keeps the old text but still shows the
  // wait page.
  if (result == 1) {
    // The whole array is zeroed first so no bytes of a longer old text remain. The call writes
    // bytes + 1, which must fit in N; for example, a 12-byte name needs 13 bytes of a 16-byte
    // field.
    std::memset(field, 0, N);
    utf8_to_cp932_field(field, static_cast<size_t>(bytes) + 1, text);
  }
  show_page({{300, 180, "少々お待ちください…"}});
  wait_timer(1000);
}

}  // namespace

// box_top moves only the box; the message and prompt stay at y 180 and 200.
void action_result_box(const std::string& message, int box_top) {
  draw_box(280, box_top, 800, 240, get_color(0, 50, 0), true);
  draw_string_to_handle(300, 180, message, text_grey(), font_main);
  draw_string_to_handle(300, 200, "Hit any key or click", text_grey(), font_main);
  screen_flip();
  wait_key();
  wait_timer(400);
}

void manager_box(const std::vector<std::string>& lines) {
  draw_box(200, 350, 1000, 530, get_color(0, 50, 0), true);
  // Lines fall at y 360, 385 and onward. The sixth line (i 5) lands at 485, just above the prompt
  // at 500.
  for (size_t i = 0; i < lines.size(); ++i)
    draw_string_to_handle(210, 360 + 25 * static_cast<int>(i), lines[i], text_grey(), font_main);
  draw_string_to_handle(500, 500, "Hit any key or click", text_grey(), font_main);
  screen_flip();
  wait_key();
  wait_timer(400);
}

void runner_action_button(int runner) {
  // An invalid index returns silently, before the table is read.
  if (!koukou_runner_valid(runner)) return;
  const koukou_runner& r = koukou_runner_table[runner];
  // In the automatic mode, naming replaces acting: no attempt is made here.
  if (option_slots[slot::auto_mode] == 1) {
    switch (auto_target_name(runner)) {
      case target_naming::practice:
        action_result_box("一緒に練習する選手を " + runner_with_grade(r) + " に変更しました");
        break;
      case target_naming::courting:
        action_result_box("熱烈勧誘する選手を " + runner_with_grade(r) + " に変更しました");
        break;
      case target_naming::refused:
        action_result_box("2年生以下にしか熱烈勧誘できませんm(__)m");
        break;
    }
    return;
  }
  // The runner's school chooses the action: my_koukou practises, any other school courts.
  if (r.koukou == my_koukou)
    manual_train_together(runner);
  else
    manual_recruit(runner);
}

void auto_mode_switch() {
  // The slot is toggled first, so the text below describes the new mode.
  auto_mode_toggle();
  const bool automatic = option_slots[slot::auto_mode] == 1;
  manager_box({automatic ? "一緒に練習・熱烈勧誘をオートモードに切り替えました" : "一緒に練習・熱烈勧誘をマニュアルモードに切り替えました",
               automatic ? "毎ターン「一緒に練習」「熱烈勧誘」をクリックしなくても自動で勧誘・練習します。"
                         : "毎ターン「一緒に練習」「熱烈勧誘」をクリックする必要があります。",
               automatic ? "一緒に練習・熱烈勧誘する選手を変更するには、" : "一緒に練習・熱烈勧誘するには、",
               "練習・勧誘したい選手の選手画面で「一緒に練習」「熱烈勧誘」をクリックしてください。"});
}

void auto_practice_and_courting() {
  // auto_practice_due checks that the target is valid before the table is indexed with it.
  if (auto_practice_due()) {
    const int t = option_slots[slot::train_together_target];
    // No display callbacks are passed, so the series runs without pages.
    const train_together_outcome out = train_together_attempt(t);
    // Only the success message is held back during vacation_active 1; the attempt itself still
    // runs.
    if (out.success && vacation_active != 1)
      manager_box({"一緒に練習している " + runner_with_grade(koukou_runner_table[t]) + " が " +
                   std::to_string(out.growths) + "回 成長しました!"});
  }
  if (auto_recruit_due()) {
    const int c = option_slots[slot::recruit_target];
    const int gain = recruit_attempt(c);
    const koukou_runner& r = koukou_runner_table[c];
    // Only a gain of 20 or more is reported.
    if (gain >= 20 && vacation_active != 1)
      manager_box({"熱烈勧誘している" + koukou_name(r.koukou) + "高校 " + runner_with_grade(r) + " との仲良し度が",
                   std::to_string(gain) + " 上昇しました！"});
  }
}

void training_target_squad_page(int univ_runner) {
  if (univ_runner < 0 || univ_runner >= univ_runner_count) return;
  // Every runner of the squad gets this runner's target.
  training_target_to_squad(univ_runner_table[univ_runner].training_target);
  show_page({{400, 400, "所属選手全て同じ練習にしました(Hit Any Key)"}});
  wait_key();
  wait_timer(200);
}

namespace {

// A name is 12 bytes (6 full-width cp932 characters) and a memo 80 bytes (40). Both titles start
// with the runner's name.
template <typename Runner>
void runner_field_edit(Runner& r, bool memo) {
  if (memo)
    field_edit(r.memo, r.name, 80, "のメモ", "全角40文字以内で入力してください（ESCでキャンセル、ENTERで確定）");
  else
    field_edit(r.name, r.name, 12, "の名前変更", "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）");
}

// No range check on runner is made here; it indexes the chosen table directly.
void runner_field_edit(int runner, bool is_univ, bool memo) {
  if (is_univ)
    runner_field_edit(univ_runner_table[runner], memo);
  else
    runner_field_edit(koukou_runner_table[runner], memo);
}

}  // namespace

void runner_name_edit(int runner, bool is_univ) { runner_field_edit(runner, is_univ, false); }
void runner_memo_edit(int runner, bool is_univ) { runner_field_edit(runner, is_univ, true); }

/*
 * Lets the user hand-edit the selected runner's abilities on a page of green, clickable values,
 * for university and high-school runners alike. Templates share the drawing, the click handling
 * and the coefficient conversions, while overloads (default_limit, derived_update, trait_field)
 * supply the per-type parts. edit_loop draws once, then polls clicks until 戻る, a closed window
 * (game_mode 1) or a failing idle_poll, and redraws only after a poll has handled a click. Every
 * numeric edit goes through prompt_number, which gives nothing on ESC, so the field keeps its
 * value. Base power and aptitude edits rewrite the stored coefficients, then refresh the values
 * derived from them.
 */
#include "screens/ability_edit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_records.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// The runner argument serves only to pick the overload, and with it the type's limit constant.
double default_limit(const univ_runner&) { return univ_default_limit; }
double default_limit(const koukou_runner&) { return koukou_default_limit; }

// A university runner gets its theoretical times recomputed; a high-school runner gets its speed
// and stamina ranks recomputed from the new coefficients.
void derived_update(univ_runner& r) { univ_runner_theoretical_update(r); }
void derived_update(koukou_runner& r) {
  r.speed = koukou_runner_speed_rank(r);
  r.stamina = koukou_runner_stamina_rank(r);
}

// base_power is stored scaled by 1e-9, so it is multiplied back and truncated before the default
// limit curve is subtracted: a stored 0.0001 reads as 100000 before the subtraction.
template <typename Runner>
int shown_base_power(const Runner& r) {
  return static_cast<int>(r.base_power * 1e9) - limit_curve(aptitude_code(r.aptitude_distance), default_limit(r));
}

// Inverse of shown_base_power: it stores (v + n) x 1e-9, so the page reads v back, up to the
// rounding of the double. karijougen is capped at the type limit minus the settei_karijougen
// setting, and derived_update runs last because it reads the new base power.
template <typename Runner>
void set_base_power(Runner& r, int v) {
  const int b = aptitude_code(r.aptitude_distance);
  const double limit = default_limit(r);
  const int n = limit_curve(b, limit);
  r.base_power = (v + n) * 1e-9;
  const double bd = b;
  r.karijougen = std::min(v + n - 0.0333 * bd * bd + 114.25 * bd, limit - settei_karijougen);
  derived_update(r);
}

// The old code b and the old base power l are read before aptitude_distance is overwritten.
// Entering 100 gives code 1550 and a stored 0.155. The base power is shifted by the change of the
// curve under the runner's own karijougen, not the default limit the page measures against.
template <typename Runner>
void set_aptitude(Runner& r, int v) {
  const int c = v + 1450;
  const int b = aptitude_code(r.aptitude_distance);
  const double k = r.karijougen;
  const int l = static_cast<int>(r.base_power * 1e9);
  r.aptitude_distance = c * 0.0001;
  r.base_power = (limit_curve(c, k) - limit_curve(b, k) + l) * 1e-9;
  derived_update(r);
}

// ---- the page ---------------------------------------------------------------------------------

const char* const trait_labels[] = {"長距離粘り", "スパート力", "登り",     "下り",     "単独走", "気の強さ",
                                    "カリスマ",   "風耐性",     "暑さ耐性", "寒さ耐性", "安定感", "回復力"};
// Differs from trait_labels only at items 2 and 3 (登り適正 / 下り適正) and is used only for the prompt
// titles; the high-school prompt indexes it with item + 2.
const char* const trait_prompt_names[] = {"長距離粘り", "スパート力", "登り適正", "下り適正", "単独走", "気の強さ",
                                          "カリスマ",   "風耐性",     "暑さ耐性", "寒さ耐性", "安定感", "回復力"};

// The clamp maps an out-of-range item to the first or last field instead of reading past the
// array.
int32_t* trait_field(univ_runner& r, int item) {
  int32_t* const f[] = {&r.nebari,         &r.spurt,          &r.uphill,         &r.downhill,
                        &r.solo,           &r.toughness,      &r.charisma,       &r.wind_tolerance,
                        &r.heat_tolerance, &r.cold_tolerance, &r.stability,      &r.recovery};
  return f[std::clamp(item, 0, 11)];
}
// The high-school items are the university items 2-11.
int32_t* trait_field(koukou_runner& r, int item) {
  int32_t* const f[] = {&r.uphill,         &r.downhill,       &r.solo,      &r.toughness, &r.charisma,
                        &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance, &r.stability, &r.recovery};
  return f[std::clamp(item, 0, 9)];
}

// The prompt box over the page and a number; the value, or nothing on ESC or a closed window.
std::optional<int> prompt_number(const std::string& name, const char* range, int min, int max) {
  // The box is drawn over whatever page was last flipped, and the flip shows it before ask_number
  // takes input. ask_number is handed max before min.
  draw_box(200, 350, 1000, 530, get_color(0, 50, 0), true);
  draw_string_to_handle(210, 360, name + range + "(ENTERで確定、ESCでキャンセル)", text_grey(), font_main);
  screen_flip();
  return ask_number(300, 390, max, min, true);
}

// An empty optional (ESC or a closed window) leaves the field untouched.
void set_if(const std::optional<int>& v, int32_t& field) {
  if (v) field = *v;
}

// Seconds to minutes and seconds: 845 becomes " 14分05秒".
std::string minutes_seconds(int t) { return format_text("%3d分%02d秒", t / 60, t % 60); }

// University pages show 12 trait rows from y 290 starting at label 0; high-school pages show 10
// rows from y 350 starting at label 2, so 長距離粘り and スパート力 are skipped.
struct page_face {
  bool univ;
  int trait_rows;   // 12 or 10
  int trait_top;    // y of the first trait row
  int first_label;  // index into trait_labels of the first row
};

// Green texts are the clickable items, and their positions must match the hit boxes in
// common_items_poll. Growth is shown as 1680 - growth_power and aptitude as code - 1450, the
// inverses of what the poll stores. The function does not flip; the caller adds its own texts
// first.
template <typename Runner>
void common_draw(Runner& r, const page_face& face, const std::string& school, int growth_pattern) {
  clear_draw_screen();
  std::vector<page_text> t{{10, 10, "戻る", button_green()},
                           {200, 10, "緑色の文字をクリックで選手の能力を編集できます"},
                           {10, 50, field_text(r.name) + format_text(" (%d年)", r.grade)},
                           {300, 50, school},
                           {300, 100, "怪我"},
                           {350, 100, r.injury != 0 ? "あり" : "なし", button_green()},
                           {500, 100, "疲労"},
                           {550, 100, format_text("%3d", r.fatigue), button_green()},
                           {700, 100, "調子"},
                           {750, 100, format_text("%3d", r.condition), button_green()},
                           {10, 150, "基本走力"},
                           {130, 150, format_text("%d", shown_base_power(r)), button_green()},
                           {10, 200, "距離適性"},
                           {130, 200, format_text("%d", aptitude_code(r.aptitude_distance) - 1450), button_green()},
                           {10, 250, "成長力"},
                           {130, 250, format_text("%d", 1680 - r.growth_power), button_green()},
                           {300, 150, "スピード"},
                           {380, 150, rank_letter(r.speed)},
                           {500, 150, "スタミナ"},
                           {580, 150, rank_letter(r.stamina)},
                           {300, 200, "実力変化回数"},
                           {430, 200, format_text("%d回", r.ability_change)},
                           {300, 225, "限界直面回数"},
                           {430, 225, format_text("%d回", r.limit_reached)},
                           {300, 250, "限界突破回数"},
                           {430, 250, format_text("%d回", r.limit_break)}};
  if (face.univ) {
    t.push_back({10, 100, "成長パターン"});
    t.push_back({130, 100, format_text("%3d", growth_pattern), button_green()});
  }
  // Rows are 30 px apart from trait_top; the view loops test the same tops (290 and 350).
  for (int i = 0; i < face.trait_rows; ++i) {
    const int y = face.trait_top + 30 * i;
    const int v = *trait_field(r, i);
    t.push_back({10, y, trait_labels[face.first_label + i]});
    t.push_back({110, y, trait_letter(v)});
    t.push_back({130, y, format_text("%3d", v), button_green()});
  }
  t.push_back({0, 650, "※基本走力は小さいほうがタイムが良くなります。0付近が仮限界点です(仮限界点が初期設定の場合)。"});
  t.push_back({0, 670, "※理論値とは天候や疲労、調子などの影響を受けない計算の素のタイムのことです。"});
  t.push_back({0, 690, "※距離適性は小さいほうが短距離向き、大きいほうが長距離向きです。"});
  if (face.univ)
    t.push_back({0, 710, "　なお、練習目標が5千だと0～5、1万だと115±5、23kmだと200±1の範囲を目標に動いていきます。"});
  t.push_back({0, 730, "※成長力は大きいほうが実力変化1回あたりのタイムの伸び幅が大きくなります。0～130の間が多いです。"});
  t.push_back({0, 750, "※実力変化の機会は全ての選手平等です。"});
  draw_page_texts(t);
}

// The school name is left empty when the runner's univ index is out of range. The aptitude
// distance in km is added only when aptitude_distance_km gives a non-negative value.
void univ_page_draw(int runner) {
  univ_runner& r = univ_runner_table[runner];
  const int u = r.univ;
  common_draw(r, {true, 12, 290, 0}, u >= 0 && u < univ_count ? field_text(univ_table[u].name) : "",
              univ_runner_growth_pattern[runner]);
  std::vector<page_text> t{{300, 170, format_text("基本走力%s", rank_letter(univ_runner_base_power_rank(r)))},
                           {700, 150, "理論値5000 " + minutes_seconds(r.theoretical_5000)},
                           {700, 200, "理論値10000 " + minutes_seconds(r.theoretical_10000)},
                           {700, 250, "理論値ハーフ " + minutes_seconds(r.theoretical_half)},
                           {650, 300, "※この理論値には長距離粘りとスパート力の"},
                           {650, 320, "　影響も含んでいます"}};
  if (const int km = aptitude_distance_km(r.aptitude_distance); km >= 0)
    t.push_back({500, 170, format_text("適性距離%2dkm", km)});
  draw_page_texts(t);
  screen_flip();
}

// High-school theoretical times are computed here rather than stored. For each distance d,
// base_power x d² + aptitude_distance x d goes through koukou_time_curve and is truncated to whole
// seconds.
void koukou_page_draw(int runner) {
  koukou_runner& r = koukou_runner_table[runner];
  const int k = r.koukou;
  common_draw(r, {false, 10, 350, 2}, k >= 0 && k < koukou_count ? field_text(koukou_school_table[k].name) : "", 0);
  std::vector<page_text> t;
  const struct {
    int y;
    const char* label;
    double d;
  } times[] = {{150, "理論値1500 ", 1500}, {200, "理論値5000 ", 5000}, {250, "理論値10000 ", 10000}};
  for (const auto& x : times) {
    const int s = static_cast<int>(koukou_time_curve(r.base_power * x.d * x.d + r.aptitude_distance * x.d, x.d));
    t.push_back({700, x.y, x.label + minutes_seconds(s)});
  }
  draw_page_texts(t);
  screen_flip();
}

// The items both pages share, in their order; true when one was clicked (the page is then
// redrawn).
template <typename Runner>
bool common_items_poll(Runner& r, int32_t* growth_pattern) {
  // Each branch returns true even when the prompt was cancelled, so the caller redraws the page
  // that the prompt box covered.
  if (left_clicked(130, 150, 210, 166)) {
    if (const auto v = prompt_number("基本走力 の数値を", "-5千～5万の間で入力してください", -5000, 50000))
      set_base_power(r, *v);
    return true;
  }
  if (left_clicked(130, 200, 210, 216)) {
    if (const auto v = prompt_number("距離適性 の数値を", "0～249の間で入力してください", 0, 249)) set_aptitude(r, *v);
    return true;
  }
  if (left_clicked(130, 250, 210, 266)) {
    // Stored inverted: entering 100 stores 1580, which the page shows back as 100.
    if (const auto v = prompt_number("成長力 の数値を", "0～1500の間で入力してください", 0, 1500))
      r.growth_power = 1680 - *v;
    return true;
  }
  if (left_clicked(350, 100, 398, 116)) {
    // Any non-zero injury becomes 0; 0 becomes 1.
    r.injury = r.injury == 0 ? 1 : 0;
    return true;
  }
  if (left_clicked(550, 100, 598, 116)) {
    set_if(prompt_number("疲労 を", "0～99の間で入力してください", 0, 99), r.fatigue);
    return true;
  }
  if (left_clicked(750, 100, 798, 116)) {
    set_if(prompt_number("調子 を", "1～100の間で入力してください", 1, 100), r.condition);
    return true;
  }
  // High-school pages pass nullptr, so this item is skipped, just as common_draw does not draw it
  // for them.
  if (growth_pattern && left_clicked(130, 100, 178, 116)) {
    set_if(prompt_number("成長パターン を", "0～19の間で入力してください", 0, 19), *growth_pattern);
    return true;
  }
  return false;
}

// game_mode is checked again after a poll because the prompt may have seen the window close. The
// redraw after a handled click clears the prompt box.
template <typename Draw, typename Poll>
void edit_loop(Draw draw, Poll poll) {
  draw();
  for (;;) {
    if (game_mode == 1) return;
    if (left_clicked(10, 10, 58, 26)) return;
    if (poll()) {
      if (game_mode == 1) return;
      draw();
    }
    if (!idle_poll()) return;
  }
}

}  // namespace

// Non-template entry points that expose the conversions for each runner type.
int ability_shown_base_power(const univ_runner& r) { return shown_base_power(r); }
int ability_shown_base_power(const koukou_runner& r) { return shown_base_power(r); }
void ability_set_base_power(univ_runner& r, int shown) { set_base_power(r, shown); }
void ability_set_base_power(koukou_runner& r, int shown) { set_base_power(r, shown); }
void ability_set_aptitude(univ_runner& r, int shown) { set_aptitude(r, shown); }
void ability_set_aptitude(koukou_runner& r, int shown) { set_aptitude(r, shown); }

// The range checks come before the table and trait_labels are indexed.
void univ_runner_ability_edit_input(int runner, int item) {
  if (runner < 0 || runner >= univ_runner_count || item < 0 || item > 11) return;
  univ_runner& r = univ_runner_table[runner];
  set_if(prompt_number(std::string(trait_prompt_names[item]) + " の数値を", "1～99の間で入力してください", 1, 99),
         *trait_field(r, item));
}

// item + 2 lines the high-school item up with its name in the university list.
void koukou_runner_ability_edit_input(int runner, int item) {
  if (runner < 0 || runner >= koukou_runner_count || item < 0 || item > 9) return;
  koukou_runner& r = koukou_runner_table[runner];
  set_if(prompt_number(std::string(trait_prompt_names[item + 2]) + " の数値を", "1～99の間で入力してください", 1, 99),
         *trait_field(r, item));
}

void univ_runner_ability_edit_view() {
  const int n = sel_univ_runner;
  if (n < 0 || n >= univ_runner_count) return;
  univ_runner& r = univ_runner_table[n];
  edit_loop([n] { univ_page_draw(n); },
            [&r, n] {
              if (common_items_poll(r, &univ_runner_growth_pattern[n])) {
                // A new base power or aptitude has updated the theoretical times already.
                return true;
              }
              for (int i = 0; i < 12; ++i)
                if (left_clicked(130, 290 + 30 * i, 178, 306 + 30 * i)) {
                  univ_runner_ability_edit_input(n, i);
                  // Recomputed after any trait edit, even a cancelled one, because the page notes
                  // that the theoretical times include 長距離粘り and スパート力.
                  univ_runner_theoretical_update(r);
                  return true;
                }
              return false;
            });
}

void koukou_runner_ability_edit_view() {
  const int n = sel_koukou_runner;
  if (n < 0 || n >= koukou_runner_count) return;
  koukou_runner& r = koukou_runner_table[n];
  edit_loop([n] { koukou_page_draw(n); },
            [&r, n] {
              if (common_items_poll(r, static_cast<int32_t*>(nullptr))) return true;
              for (int i = 0; i < 10; ++i)
                if (left_clicked(130, 350 + 30 * i, 178, 366 + 30 * i)) {
                  // No derived values are refreshed here; the high-school page computes its times
                  // when it draws.
                  koukou_runner_ability_edit_input(n, i);
                  return true;
                }
              return false;
            });
}

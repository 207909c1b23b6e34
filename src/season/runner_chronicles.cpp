#include "season/runner_chronicles.h"

#include <algorithm>
#include <utility>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "season/univ_training.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "world/history.h"

namespace {

// The letter of a grade index 0-5 (a stored rank out of that range is shown as the nearest).
const char* letter(int rank) { return rank_letter_table[std::clamp(rank, 0, 5)]; }
const char* trait_letter(int32_t value) { return letter(ability_rank(value)); }

// The entries below are built by appending pieces, not by printf: with every runner's
// chronicle a turn makes some thirty thousand entries, and the formatting was most of their cost.

// v as printf's %<width>d (fill ' ') or %0<width>d (fill '0') writes it.
std::string number(int v, size_t width, char fill = ' ') {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(fill == '0' && v < 0 ? 1 : 0, width - s.size(), fill);
  return s;
}

// " 登り%s 下り%s 単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s" with the runner's ten trait letters.
template <typename Runner>
std::string trait_letters(const Runner& r) {
  const std::pair<const char*, int32_t> traits[] = {
      {" 登り", r.uphill},           {" 下り", r.downhill},        {" 単", r.solo},
      {" 気", r.toughness},          {" カリ", r.charisma},        {" 風", r.wind_tolerance},
      {" 暑", r.heat_tolerance},     {" 寒", r.cold_tolerance},    {" 安", r.stability},
      {" 回", r.recovery}};
  std::string s;
  for (const auto& [label, value] : traits) s.append(label).append(trait_letter(value));
  return s;
}

// "%3d分%02d秒" of whole seconds.
std::string minutes_seconds(int seconds) {
  return number(seconds / 60, 3) + "分" + number(seconds % 60, 2, '0') + "秒";
}

// "  限界突破回数%2d回" from the first break on.
std::string limit_break_text(int32_t limit_break) {
  return limit_break >= 1 ? "  限界突破回数" + number(limit_break, 2) + "回" : "";
}

}  // namespace

void runner_chronicles_progress(int written) {
  clear_draw_screen();
  draw_format_string_to_handle(400, 700, text_grey(), font_main, "選手用年表に書き込み中…超絶時間がかかりますm(__)m %d",
                               written);
  if (vacation_active == 1)
    draw_format_string_to_handle(140, 200, text_grey(), font_main, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                                 vacation_until_year, vacation_until_month);
  draw_format_string_to_handle(140, 240, text_grey(), font_main, "現在%d年%d月%d日", cur_year, cur_month, cur_day);
  progress_page_flip("chronicles");
}

std::vector<std::string> univ_chronicle_lines(int runner) {
  const univ_runner& r = univ_runner_table[runner];
  std::string head = univ_name(r.univ) + "大学 " + std::to_string(r.grade) + "年生";
  std::string line1 = r.injury != 0 ? head + "    【怪我あり】"
                                    : head + "  疲労" + number(r.fatigue, 3) + "  調子" + number(r.condition, 3) + "  " +
                                          training_target_text(univ_runner_tokkun[runner], r.training_target);

  const int km_value = aptitude_distance_km(r.aptitude_distance);
  std::string km = km_value >= 0 ? number(km_value, 2) + "km" : "err";
  std::string line2 = "基本走力" + std::string(letter(univ_runner_base_power_rank(r))) + " 適性距離" + km + trait_letters(r);

  std::string line3 = "長距離粘り" + std::string(trait_letter(r.nebari)) + "  スパート力" + trait_letter(r.spurt) +
                      limit_break_text(r.limit_break);
  std::string line4 = "best5千" + minutes_seconds(r.best_5000) + "  best1万" + minutes_seconds(r.best_10000) +
                      "  bestハーフ" + minutes_seconds(r.best_half);
  return {line1, line2, line3, line4};
}

std::vector<std::string> koukou_chronicle_lines(int runner) {
  const koukou_runner& r = koukou_runner_table[runner];
  std::string head = koukou_name(r.koukou) + "高校 " + std::to_string(r.grade) + "年生    ";
  std::string line1 = r.injury != 0 ? head + "【怪我あり】"
                                    : head + "疲労" + number(r.fatigue, 3) + "  調子" + number(r.condition, 3) +
                                          limit_break_text(r.limit_break);
  std::string line2 = "スピード" + std::string(letter(r.speed)) + " スタミナ" + letter(r.stamina) + trait_letters(r);
  std::string line3 = "best1500" + minutes_seconds(static_cast<int>(r.best_1500)) + "  best5千" +
                      minutes_seconds(static_cast<int>(r.best_5000)) + "  best1万" +
                      minutes_seconds(static_cast<int>(r.best_10000));
  return {line1, line2, line3};
}

void freshman_lists_write() {
  bool (*still_open)() = []() {
    if (process_message() == 0) return true;
    game_mode = 1;
    return false;
  };
  freshman_list_entries_write(still_open);
}

bool vacation_escape_check(vacation_break where) {
  // key_down ignores the keyboard (and empties the typed characters) in an inactive window.
  if (vacation_active != 1 || key_down(KEY_ESCAPE) != 1) return false;
  message_page({{140, 200, "ルンルン休暇を中断して復帰しました！"}, {140, 240, "Hit Any Key"}});
  if (where == vacation_break::to_news) current_screen = 3;
  vacation_active = 0;
  return true;
}

bool chronicle_pacer::after_file() {
  vacation_escape_check();
  if (written_ % 100 == 0) {
    const int now = get_now_count();
    if (written_ == 0 || now - shown_at_ >= progress_ms_) {
      runner_chronicles_progress(written_);
      shown_at_ = now;
    }
    if (process_message() != 0) {
      game_mode = 1;
      return false;
    }
  }
  ++written_;
  return true;
}

void runner_chronicles_write() {
  // The window is pumped every 100 files. The progress is shown with the first file and then at
  // most every 50 ms: each shown frame waits for the display, and a frame for every 100 of the
  // 27,715 files would keep the player waiting seconds for nothing but the counter.
  constexpr int progress_interval_ms = 50;
  chronicle_pacer pacer(progress_interval_ms);
  for (int i = 0; i < univ_runner_count; ++i) {
    if (settei_senshunenpyou != 1 && univ_runner_table[i].univ != my_univ) continue;
    nenpyou_append_entry_later(senshunenpyou_path(i, 1), cur_year, cur_month, cur_day, univ_chronicle_lines(i));
    if (!pacer.after_file()) return;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    if (settei_senshunenpyou != 1 && koukou_runner_table[i].koukou != my_koukou) continue;
    nenpyou_append_entry_later(senshunenpyou_path(i, 0), cur_year, cur_month, cur_day, koukou_chronicle_lines(i));
    if (!pacer.after_file()) return;
  }
}

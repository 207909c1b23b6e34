#include "season/runner_chronicles.h"

#include <algorithm>
#include <span>
#include <string_view>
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

// The entries below are built straight in cp932, piece by piece: with every runner's chronicle a
// turn makes some thirty thousand entries, and making and converting UTF-8 lines was most of
// their cost. The lines for the tests and screens are the stored ones read back.

// The lines of one runner's entry, kept from runner to runner so that their buffers are reused.
struct chronicle_entry {
  cp932_line lines[4];
  std::string_view texts[4];
  size_t count = 0;

  cp932_line& next() { return lines[count++].clear(); }
  std::span<const std::string_view> cp932_texts() {
    for (size_t i = 0; i < count; ++i) texts[i] = lines[i].text();
    return {texts, count};
  }
  std::vector<std::string> utf8_texts() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) out.push_back(cp932_to_utf8(lines[i].text()));
    return out;
  }
};

// " 登り%s 下り%s 単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s" with the runner's ten trait letters.
template <typename Runner>
void trait_letters(cp932_line& l, const Runner& r) {
  const std::pair<std::string_view, int32_t> traits[] = {
      {cp932_word<" 登り">(), r.uphill},         {cp932_word<" 下り">(), r.downhill},
      {cp932_word<" 単">(), r.solo},             {cp932_word<" 気">(), r.toughness},
      {cp932_word<" カリ">(), r.charisma},       {cp932_word<" 風">(), r.wind_tolerance},
      {cp932_word<" 暑">(), r.heat_tolerance},   {cp932_word<" 寒">(), r.cold_tolerance},
      {cp932_word<" 安">(), r.stability},        {cp932_word<" 回">(), r.recovery}};
  for (const auto& [label, value] : traits) l.cp932(label).cp932(trait_letter(value));
}

// "%3d分%02d秒" of whole seconds.
void minutes_seconds(cp932_line& l, int seconds) {
  l.number(seconds / 60, 3).word<"分">().number(seconds % 60, 2, '0').word<"秒">();
}

// "  限界突破回数%2d回" from the first break on.
void limit_break_text(cp932_line& l, int32_t limit_break) {
  if (limit_break >= 1) l.word<"  限界突破回数">().number(limit_break, 2).word<"回">();
}

void univ_entry(int runner, school_names_cp932& schools, chronicle_entry& e) {
  const univ_runner& r = univ_runner_table[runner];
  e.count = 0;
  cp932_line& line1 = e.next().cp932(schools(r.univ)).word<"大学 ">().number(r.grade).word<"年生">();
  if (r.injury != 0)
    line1.word<"    【怪我あり】">();
  else
    line1.word<"  疲労">().number(r.fatigue, 3).word<"  調子">().number(r.condition, 3).word<"  ">().utf8(
        training_target_text(univ_runner_tokkun[runner], r.training_target));

  cp932_line& line2 = e.next().word<"基本走力">().cp932(letter(univ_runner_base_power_rank(r))).word<" 適性距離">();
  const int km = aptitude_distance_km(r.aptitude_distance);
  if (km >= 0)
    line2.number(km, 2).word<"km">();
  else
    line2.word<"err">();
  trait_letters(line2, r);

  cp932_line& line3 = e.next().word<"長距離粘り">().cp932(trait_letter(r.nebari));
  line3.word<"  スパート力">().cp932(trait_letter(r.spurt));
  limit_break_text(line3, r.limit_break);

  cp932_line& line4 = e.next().word<"best5千">();
  minutes_seconds(line4, r.best_5000);
  minutes_seconds(line4.word<"  best1万">(), r.best_10000);
  minutes_seconds(line4.word<"  bestハーフ">(), r.best_half);
}

void koukou_entry(int runner, school_names_cp932& schools, chronicle_entry& e) {
  const koukou_runner& r = koukou_runner_table[runner];
  e.count = 0;
  cp932_line& line1 = e.next().cp932(schools(r.koukou)).word<"高校 ">().number(r.grade).word<"年生    ">();
  if (r.injury != 0) {
    line1.word<"【怪我あり】">();
  } else {
    line1.word<"疲労">().number(r.fatigue, 3).word<"  調子">().number(r.condition, 3);
    limit_break_text(line1, r.limit_break);
  }

  cp932_line& line2 = e.next().word<"スピード">().cp932(letter(r.speed)).word<" スタミナ">().cp932(letter(r.stamina));
  trait_letters(line2, r);

  cp932_line& line3 = e.next().word<"best1500">();
  minutes_seconds(line3, static_cast<int>(r.best_1500));
  minutes_seconds(line3.word<"  best5千">(), static_cast<int>(r.best_5000));
  minutes_seconds(line3.word<"  best1万">(), static_cast<int>(r.best_10000));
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
  school_names_cp932 schools(school_names_cp932::side::univ);
  chronicle_entry e;
  univ_entry(runner, schools, e);
  return e.utf8_texts();
}

std::vector<std::string> koukou_chronicle_lines(int runner) {
  school_names_cp932 schools(school_names_cp932::side::koukou);
  chronicle_entry e;
  koukou_entry(runner, schools, e);
  return e.utf8_texts();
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
  chronicle_entry e;
  school_names_cp932 univs(school_names_cp932::side::univ);
  for (int i = 0; i < univ_runner_count; ++i) {
    if (settei_senshunenpyou != 1 && univ_runner_table[i].univ != my_univ) continue;
    univ_entry(i, univs, e);
    nenpyou_append_cp932_entry_later(senshunenpyou_path(i, 1), cur_year, cur_month, cur_day, e.cp932_texts());
    if (!pacer.after_file()) return;
  }
  school_names_cp932 koukous(school_names_cp932::side::koukou);
  for (int i = 0; i < koukou_runner_count; ++i) {
    if (settei_senshunenpyou != 1 && koukou_runner_table[i].koukou != my_koukou) continue;
    koukou_entry(i, koukous, e);
    nenpyou_append_cp932_entry_later(senshunenpyou_path(i, 0), cur_year, cur_month, cur_day, e.cp932_texts());
    if (!pacer.after_file()) return;
  }
}

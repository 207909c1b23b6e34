#include "raceinfo/time_analysis.h"

#include <algorithm>
#include <cmath>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/speed_graph.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

constexpr double not_listed = 360001;

struct analysis_form {
  int race_id;
  bool last;
  univ_team* teams;
  const int32_t* kukansuu;
  const int32_t* kukan_len;
  int32_t univ_team::*field;
};

analysis_form form_of(int race_id, bool last) {
  int32_t univ_team::*field = race_id == 10   ? &univ_team::qualified_ekiden10
                              : race_id == 11 ? &univ_team::qualified_ekiden11
                                              : &univ_team::qualified_ekiden01;
  if (last) return {race_id, true, last_univ_table, &last_kukansuu, last_kukan_len, field};
  return {race_id, false, univ_table, &kukansuu, kukan_len, field};
}

const char* folder_of(int race_id) {
  return race_id == 10 ? "ekiden10" : race_id == 11 ? "ekiden11" : race_id == 1 ? "ekiden01" : nullptr;
}

int section_count(const analysis_form& f) { return std::clamp(*f.kukansuu, 1, max_sections); }

const char* const headers[20] = {"所属大学", "走破time", "素time", "登り",   "下り",     "怪我",     "疲労",
                                 "調子",     "風",       "暑さ",   "寒さ",   "経験",     "単独走",   "前半突込",
                                 "バテ突込", "集団走",   "バテ集団", "スパート", "長距粘り", "補正値計"};

double corrections(const eikyou_record& e, const eikyou2_record& e2) {
  return e.uphill + e.downhill + e.injury + e.fatigue + e.condition + e.wind + e.heat + e.cold + e.experience +
         e.solo + e.fast_start + e.fast_start_fade + e.pack + e.pack_fade + e.spurt + e2.nebari_loss;
}

std::string min_sec(double t) {
  const int s = static_cast<int>(t);
  return format_text("%2d分%02d秒", s / 60, s % 60);
}
std::string signed_sec(double t) { return format_text("%+d秒", static_cast<int>(t)); }

void grey_text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }

int team_count(const analysis_form& f) {
  int n = 0;
  for (int u = 0; u < univ_count; ++u) n += f.teams[u].*f.field == 1;
  return n;
}

void title(const analysis_form& f) {
  const int len = std::clamp(f.kukan_len[analysis_section], 0, max_steps);
  draw_string_to_handle(300, 2, format_text("%d区(%d.%dkm) タイム分析", analysis_section + 1, len / 10, len % 10),
                        text_grey(), font_24);
}

void draw(const analysis_form& f) {
  shown_team_count = team_count(f);
  std::fill(std::begin(analysis_rows), std::end(analysis_rows), -1);
  clear_draw_screen();
  if (!analysis_section_done(shown_team_count)) {
    title(f);
    draw_string_to_handle(2, 10, "戻る", button_green(), font_main);
    grey_text(0, 751, "←→で表示区間切り替え、Bキーで戻る");
    grey_text(2, 150, "分析画面は全員が走り終わった区間でないと表示できません");
    screen_flip();
    return;
  }
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    const eikyou_record& e = eikyou_table[i];
    return e.section == analysis_section ? analysis_value(e, eikyou2_table[i], analysis_sort_key) : not_listed;
  });
  for (int r = 0; r < 20 && sort_key[r] < not_listed; ++r) {
    const int slot = sort_idx[r], y = 150 + 25 * r;
    const eikyou_record& e = eikyou_table[slot];
    const eikyou2_record& e2 = eikyou2_table[slot];
    if (r % 2 == 0) draw_box(0, y - 2, 1023, y + 18, get_color(0, 50, 0), true);
    if (e.school == my_univ) {
      draw_box(0, y - 2, 1023, y + 18, warning_red(), false);
      draw_box(0, y - 3, 1023, y + 19, warning_red(), false);
    }
    grey_text(2, y, format_text("%s(%d)", field_text(e.name).c_str(), e.grade));
    if (e.school >= 0 && e.school < univ_count) grey_text(150, y, field_text(f.teams[e.school].name));
    draw_string_to_handle(260, y, min_sec(e.run_time), button_green(), font_main);
    auto cell = [&](int base, const std::string& s) {
      if (base + analysis_scroll >= 360) grey_text(base + analysis_scroll, y, s);
    };
    cell(analysis_column_x(2), min_sec(e.raw_time));
    for (int key = 3; key <= 18; ++key) cell(analysis_column_x(key), signed_sec(analysis_value(e, e2, key)));
    cell(analysis_check_x, min_sec(e.raw_time + corrections(e, e2)));
    cell(analysis_total_x, signed_sec(corrections(e, e2)));
    analysis_rows[r] = slot;
  }
  title(f);
  grey_text(2, 125, "氏名(学年)");
  auto header = [&](int key, int x) {
    if (x < 360 && key >= 2) return;
    draw_string_to_handle(x, 125, headers[key], key == analysis_sort_key ? text_grey() : button_green(), font_main);
  };
  header(0, 150);
  header(1, 260);
  for (int key = 2; key <= 18; ++key) header(key, analysis_column_x(key) + analysis_scroll);
  if (analysis_check_x + analysis_scroll >= 360) grey_text(analysis_check_x + analysis_scroll, 125, "計算test");
  header(19, analysis_total_x + analysis_scroll);
  const color_t green = button_green();
  draw_string_to_handle(2, 10, "戻る", green, font_main);
  draw_string_to_handle(2, 50, "用語説明", green, font_main);
  draw_string_to_handle(350, 70, "左スクロール", green, font_main);
  draw_string_to_handle(900, 70, "右スクロール", green, font_main);
  grey_text(0, 671, "");
  grey_text(0, 691, "");
  grey_text(0, 711, "マイナス表記→タイムが良くなる、プラス表記→タイムが悪くなる、各選手の走破タイムをクリックでグラフ表示");
  grey_text(0, 731, "グラフは左クリックで表示をするメインの選手、右クリックで比較用の選手");
  grey_text(0, 751, "←→で表示区間切り替え、、↑↓でページ切替、Bキーで戻る");
  screen_flip();
}

void message_then_back(const char* text, int x) {
  clear_draw_screen();
  grey_text(x, 372, text);
  screen_flip();
  wait_key();
}

// One pass of the loop; false when the view is left.
bool pass(const analysis_form& f) {
  if (!input_ignored() && key_pressed_released(KEY_B)) return false;
  if (left_clicked(2, 10, 82, 26)) return false;
  for (int r = 0; r < 20; ++r) {
    const int y = 150 + 25 * r;
    const int held = mouse_down_in_rect(260, y, 340, y + 16);
    if (held == 0 || analysis_rows[r] == -1) continue;
    if (held == 1) {
      graph_main_runner = analysis_rows[r];
      graph_compare_runner = -1;
      speed_graph_view(graph_main_runner, 1, f.last ? 1 : 0, f.race_id, -1);
    } else if (graph_main_runner >= 0 && graph_main_runner < koukou_runner_count &&
               eikyou_table[graph_main_runner].section == analysis_section) {
      graph_compare_runner = analysis_rows[r];
      speed_graph_view(graph_main_runner, 1, f.last ? 1 : 0, f.race_id, graph_compare_runner);
    } else {
      message_then_back("まずはグラフのメインの選手を左クリックで選択してください。Hit Any Key", 100);
      wait_timer(200);
    }
    draw(f);
    return true;
  }
  if (left_clicked(2, 50, 82, 66)) {
    time_analysis_term_help_view();
    draw(f);
  }
  if (left_clicked(350, 70, 462, 86)) {
    analysis_scroll = std::max(analysis_scroll - 200, -1600);
    draw(f);
  }
  if (left_clicked(900, 70, 1012, 86)) {
    analysis_scroll = std::min(analysis_scroll + 200, 0);
    draw(f);
  }
  if (section_step_keys(analysis_section, section_count(f))) draw(f);
  // Sort headers; a scrolled header out of view takes no click.
  auto sort_header = [&](int key, int x) {
    if (key >= 2 && x < 360) return false;
    if (!left_clicked(x, 125, x + 80, 141)) return false;
    analysis_sort_key = key;
    draw(f);
    return true;
  };
  if (sort_header(0, 150) || sort_header(1, 260)) return true;
  for (int key = 2; key <= 18; ++key)
    if (sort_header(key, analysis_column_x(key) + analysis_scroll)) return true;
  sort_header(19, analysis_total_x + analysis_scroll);
  return true;
}

void view(int race_id, bool last) {
  const analysis_form f = form_of(race_id, last);
  if (!analysis_files_load(race_id)) {
    message_then_back("データが見つかりません。Hit Any Key", 240);
    return;
  }
  if (analysis_section > section_count(f) - 1 || analysis_section < 0) analysis_section = 0;
  draw(f);
  while (game_mode != 1) {
    if (!pass(f)) return;
    if (!idle_poll()) return;
  }
}

}  // namespace

double analysis_value(const eikyou_record& e, const eikyou2_record& e2, int key) {
  switch (key) {
    case 0: return e.school;
    case 1: return e.run_time;
    case 2: return e.raw_time;
    case 3: return e.uphill;
    case 4: return e.downhill;
    case 5: return e.injury;
    case 6: return e.fatigue;
    case 7: return e.condition;
    case 8: return e.wind;
    case 9: return e.heat;
    case 10: return e.cold;
    case 11: return e.experience;
    case 12: return e.solo;
    case 13: return e.fast_start;
    case 14: return e.fast_start_fade;
    case 15: return e.pack;
    case 16: return e.pack_fade;
    case 17: return e.spurt;
    case 18: return e2.nebari_loss;
    default: return corrections(e, e2);
  }
}

bool analysis_files_load(int race_id) {
  const char* folder = folder_of(race_id);
  if (!folder) return false;
  const std::string dir = std::string("data/kako/") + folder + "/";
  // Both files or neither: the tables never mix two races.
  const bool whole = file_size(dir + "eikyou.dat") == sizeof eikyou_table &&
                     file_size(dir + "eikyou2.dat") == sizeof eikyou2_table;
  return whole && read_file_exact(dir + "eikyou.dat", eikyou_table, sizeof eikyou_table) &&
         read_file_exact(dir + "eikyou2.dat", eikyou2_table, sizeof eikyou2_table);
}

bool analysis_section_done(int count) {
  if (view_page >= count) return true;
  const int at = race_view_3d == 1 ? count - 1 : count - view_page - 1;
  if (at < 0 || at >= univ_count) return false;
  const int t = univ_sort_idx[at];
  return t >= 0 && t < univ_count && univ_cur_section[t] > analysis_section;
}

void time_analysis_univ_draw(int race_id) { draw(form_of(race_id, false)); }
void time_analysis_univ_view(int race_id) { view(race_id, false); }
void last_time_analysis_univ_draw(int race_id) { draw(form_of(race_id, true)); }
void last_time_analysis_univ_view(int race_id) { view(race_id, true); }

void time_analysis_term_help_view() {
  static const char* const lines[] = {
      "走破タイム　　この区間を完走するのに実際にかかった時間",
      "素タイム　　　基本走力と距離適性から換算した計算の素になるタイム",
      "登り　　　　　登りでのタイム損失分(+はタイムの悪化を表す)",
      "下り　　　　　下りでのタイムの良化分(-はタイムの良化を表す)",
      "怪我　　　　　怪我をしている場合のタイム損失",
      "疲労　　　　　疲労によるタイム損失",
      "調子　　　　　調子によるタイム損失",
      "風　　　　　　風によるタイム損失",
      "暑さ　　　　　暑さによるタイム損失",
      "寒さ　　　　　寒さによるタイム損失",
      "経験　　　　　過去同じ駅伝に出場してた場合の経験によるタイム良化、同じ区間だとさらに良化、回数増えるたびに良化",
      "単独走　　　　単独走の際のタイム損失",
      "前半突込　　　目標順位を下回っている場合に前半から突っ込んだ分のタイム。その分以上の「バテ」が蓄積される",
      "バテ突込　　　前半から突っ込んだ場合に、その無理がたたって終盤でバテた分のタイム",
      "集団走　　　　集団のペース-自分の本来のペース",
      "　　　　　　　遅い集団に付き合っていると+表記、自分本来のペースより速い集団についていっていると-表記になる",
      "　　　　　　　遅い集団の場合は「バテ」の蓄積減少、速い集団の場合は「バテ」の蓄積増加",
      "　　　　　　　ただ、複数回集団走をしている場合、相殺されたりするので、この数字から実態を把握するのは困難かも",
      "バテ集団　　　自分本来のペースより速い集団についていった場合に、その無理がたたって終盤でバテた分のタイム",
      "スパート　　　終盤でスパートした分のタイム",
      "計算test　　　素タイム～を全て足したもの。走破タイムになるはず(多分)",
      "補正値計　　　登り補正～の全ての補正値を合計したもの(補正値計+素タイムが走破タイムになるはず)",
      "※「前半突込」で得したタイムよりも「バテ突込」で損するタイムの方が大きくなるよう処理しています。(前半突っ込む",
      "　とトータルで損する処理)",
      "※「集団走」で速いペースの集団についていっていると「バテ」が蓄積されますが、その蓄積量は速いペースについていっ",
      "　て得した分よりも少ない量が蓄積される処理を行っています。(速い集団についていった方がトータルで得する処理)",
      "※集団走で遅い集団に付き合っていると、「バテ」の蓄積が少し減少(回復)していきます。",
      "※終盤に「バテ」る処理を行っていますが、選手が止まってしまわないようにリミッターを設けています。そのため、蓄積",
      "　されている「バテ」が残ったまま完走することもあり、その場合はその分タイムは得することになります。",
      "※回復やリミッターの関係で、すなわち、展開のあやによっては「前半突っ込むとトータルで損する」ことにはならない場",
      "　合や、速い集団走についていって大幅にタイムを得することもあります。",
      "",
  };
  clear_draw_screen();
  draw_string_to_handle(10, 10, "戻る", button_green(), font_main);
  grey_text(300, 10, "タイム分析画面の用語説明");
  for (int k = 0; k < 32; ++k) grey_text(2, 50 + 23 * k, lines[k]);
  screen_flip();
  while (game_mode != 1) {
    if (left_clicked(10, 10, 74, 26)) return;
    if (!idle_poll()) return;
  }
}

/*
 * Tabulates every runner of one section with the time terms that built his run, for the university
 * and high-school relays in their current or previous edition. Each entry point builds an
 * analysis_form for its relay, and the view entries first load that race's eikyou tables from
 * data/kako. draw ranks the field by analysis_sort_key and records the shown eikyou records in
 * analysis_rows; pass reads that array to open the speed graph for a clicked run time.
 * analysis_section, analysis_page, analysis_scroll and analysis_sort_key are globals read and
 * changed here. The table stays hidden until section_done reports that every team has run the
 * shown section.
 */
#include "raceinfo/time_analysis.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/names.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/speed_graph.h"
#include "shell/input.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// Sort key given to slots outside the shown section, so they rank after its runners and the row
// loop stops at the first of them.
constexpr double not_listed = 360001;
constexpr int page_rows = 20;

// What tells one relay's analysis from another's: the field and its records, the buffers of the
// sort, the school names, the columns, the paging and the guard.
struct analysis_form {
  int race_id;                     // the race of the speed graph (a high-school relay's type)
  bool last;                       // the replayed previous edition
  bool univ;                       // a university relay: eikyou2 and the tenacity column
  const int32_t* kukansuu;
  const int32_t* kukan_len;
  int teams;
  int slots;                       // field slots sorted
  const int32_t* records;          // eikyou record of each slot; nullptr: the slot itself
  double* keys;
  int32_t* order;
  const univ_team* univ_teams;     // school names of a university relay
  int my_school;
  int total_key;                   // key of 補正値計; the columns before it end with key total_key - 1
  bool paged;
  const koukou_analysis_progress* progress;  // the high-school view's guard; nullptr: the university view's
};

// Counts the universities whose qualification flag is exactly 1; that count drives the paging and
// the university finished check.
int team_count(const univ_team* teams, int32_t univ_team::*field) {
  int n = 0;
  for (int u = 0; u < univ_count; ++u) n += teams[u].*field == 1;
  return n;
}

// Races 10 and 11 use their own flag and any other id uses the ekiden01 flag. With records nullptr
// each slot is its own eikyou record, and every university runner slot is ranked without paging.
// total_key 19 makes keys 3 to 18 the term columns, with 18 being the tenacity loss.
analysis_form form_of(int race_id, bool last) {
  int32_t univ_team::*field = race_id == 10   ? &univ_team::qualified_ekiden10
                              : race_id == 11 ? &univ_team::qualified_ekiden11
                                              : &univ_team::qualified_ekiden01;
  const univ_team* teams = last ? last_univ_table : univ_table;
  return {race_id,  last,      true,    last ? &last_kukansuu : &kukansuu, last ? last_kukan_len : kukan_len,
          team_count(teams, field), univ_runner_count, nullptr, sort_key, sort_idx, teams, my_univ, 19, false, nullptr};
}

// Ranks 15 slots per team, capped at koukou_race_runner_max, and maps each to its eikyou record
// through the race's runner source table. total_key 18 removes the tenacity column, so key 18
// becomes 補正値計. The form keeps a pointer to at.
analysis_form koukou_form_of(int type, int index, bool last, const koukou_analysis_progress& at) {
  const int teams = analysis_koukou_teams(type, index);
  return {type,
          last,
          false,
          last ? &last_kukansuu : &kukansuu,
          last ? last_kukan_len : kukan_len,
          teams,
          std::min(teams * 15, koukou_race_runner_max),
          last ? last_koukou_runner_src : koukou_race_runner_src,
          koukou_runner_sort_key,
          koukou_runner_sort_idx,
          nullptr,
          my_koukou,
          18,
          true,
          &at};
}

// Only races 10, 11 and 1 have a folder. Any other id fails the load, and the view then shows
// データが見つかりません.
const char* folder_of(int race_id) {
  return race_id == 10 ? "ekiden10" : race_id == 11 ? "ekiden11" : race_id == 1 ? "ekiden01" : nullptr;
}

// Clamped so a count of 0 still leaves one section.
int section_count(const analysis_form& f) { return std::clamp(*f.kukansuu, 1, max_sections); }
// Returns the zero-based index of the last 20-row page: 58 teams give 57 / 20 = 2, which is three
// pages, and 0 teams give page 0.
int last_page(const analysis_form& f) { return std::max(f.teams - 1, 0) / page_rows; }

const char* const headers[20] = {"所属大学", "走破time", "素time", "登り",   "下り",     "怪我",     "疲労",
                                 "調子",     "風",       "暑さ",   "寒さ",   "経験",     "単独走",   "前半突込",
                                 "バテ突込", "集団走",   "バテ集団", "スパート", "長距粘り", "補正値計"};

// The total column always takes the last header, so the high-school key 18 shows 補正値計 rather than
// 長距粘り.
const char* header_text(const analysis_form& f, int key) {
  if (key == 0 && !f.univ) return "所属高校";
  return key == f.total_key ? headers[19] : headers[key];
}

// Sums the correction terms of keys 3 to 18; the 計算test and 補正値計 columns and analysis_value's
// default case all use it.
double corrections(const eikyou_record& e, const eikyou2_record& e2) {
  return e.uphill + e.downhill + e.injury + e.fatigue + e.condition + e.wind + e.heat + e.cold + e.experience +
         e.solo + e.fast_start + e.fast_start_fade + e.pack + e.pack_fade + e.spurt + e2.nebari_loss;
}

// The high-school files have no tenacity term.
const eikyou2_record no_tenacity{};
const eikyou2_record& tenacity_of(const analysis_form& f, int record) {
  return f.univ ? eikyou2_table[record] : no_tenacity;
}

// The eikyou record of a field slot, -1 when the slot holds nobody usable.
int record_of(const analysis_form& f, int slot) {
  // A negative or too-large record gives -1, and draw then keys the slot not_listed.
  const int r = f.records ? f.records[slot] : slot;
  return r >= 0 && r < koukou_runner_count ? r : -1;
}

// The value a column shows; a key the relay has no column for sorts nothing (field order).
double column_value(const analysis_form& f, int record, int key) {
  // Keys past total_key give 0 for everyone. The total key is read as 19 so that analysis_value
  // returns the sum instead of the tenacity term.
  if (key < 0 || key > f.total_key) return 0;
  const eikyou2_record& e2 = tenacity_of(f, record);
  return analysis_value(eikyou_table[record], e2, key == f.total_key ? 19 : key);
}

// Truncates to whole seconds: 3725.9 gives 62分05秒.
std::string min_sec(double t) {
  const int s = static_cast<int>(t);
  return format_text("%2d分%02d秒", s / 60, s % 60);
}
// Truncates toward zero, so -0.7 shows +0秒 and -1.9 shows -1秒.
std::string signed_sec(double t) { return format_text("%+d秒", static_cast<int>(t)); }

void grey_text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }

// x of 計算test and of 補正値計, after the relay's last term column.
int check_x(const analysis_form& f) { return analysis_column_x(f.total_key); }
int total_x(const analysis_form& f) { return check_x(f) + 100; }

void title(const analysis_form& f) {
  const int len = std::clamp(f.kukan_len[analysis_section], 0, max_steps);
  draw_string_to_handle(300, 2, format_text("%d区(%d.%dkm) タイム分析", analysis_section + 1, len / 10, len % 10),
                        text_grey(), font_24);
}

// The high-school guard: every team finished in the view, or the last of the running order
// already past the shown section.
bool koukou_section_done(const analysis_form& f) {
  const koukou_analysis_progress& at = *f.progress;
  if (at.finished >= f.teams) return true;
  if (f.teams <= 0 || !at.running_order || !at.cur_section) return false;
  // Checks the team last in running_order. Without the order or section arrays, or with that team
  // out of range, the section counts as not done.
  const int t = at.running_order[f.teams - 1];
  return t >= 0 && t < at.cur_section_count && at.cur_section[t] > analysis_section;
}

// University forms carry no progress record, so they use the standings check analysis_section_done
// instead.
bool section_done(const analysis_form& f) {
  return f.progress ? koukou_section_done(f) : analysis_section_done(f.teams);
}

std::string school_name(const analysis_form& f, int school) {
  if (!f.univ) return koukou_name(school);
  return school >= 0 && school < univ_count ? field_text(f.univ_teams[school].name) : std::string();
}

void draw(const analysis_form& f) {
  shown_team_count = f.teams;
  // Cleared first so that pass ignores clicks on rows left empty in this frame.
  std::fill(std::begin(analysis_rows), std::end(analysis_rows), -1);
  clear_draw_screen();
  if (!section_done(f)) {
    title(f);
    draw_string_to_handle(2, 10, "戻る", button_green(), font_main);
    grey_text(0, 751, f.univ ? "←→で表示区間切り替え、Bキーで戻る" : "←→で表示区間切り替えBキーで戻る");
    grey_text(2, 150, "分析画面は全員が走り終わった区間でないと表示できません");
    screen_flip();
    return;
  }
  // Ranks by slot, then rewrites each sorted slot as its eikyou record. From here order[pos] is a
  // record, while keys[pos] still holds the sort value that ends the row loop.
  rank_ascending(f.keys, f.order, f.slots, [&](int slot) {
    const int r = record_of(f, slot);
    return r >= 0 && eikyou_table[r].section == analysis_section ? column_value(f, r, analysis_sort_key) : not_listed;
  });
  for (int i = 0; i < f.slots; ++i) f.order[i] = f.records ? f.records[f.order[i]] : f.order[i];
  // A page's rows: the section's runners from its first place on, twenty at most.
  const int first = f.paged ? analysis_page * page_rows : 0;
  const int end = f.paged ? std::min(f.teams, f.slots) : f.slots;
  int r = 0;
  for (int pos = first; pos < end && r < page_rows; ++pos) {
    if (f.keys[pos] >= not_listed) break;  // the runners of other sections sort last
    const int slot = f.order[pos], y = 150 + 25 * r;
    const eikyou_record& e = eikyou_table[slot];
    const eikyou2_record& e2 = tenacity_of(f, slot);
    if (r % 2 == 0) draw_box(0, y - 2, 1023, y + 18, get_color(0, 50, 0), true);
    if (e.school == f.my_school) {
      draw_box(0, y - 2, 1023, y + 18, warning_red(), false);
      draw_box(0, y - 3, 1023, y + 19, warning_red(), false);
    }
    grey_text(2, y, format_text("%s(%d)", field_text(e.name).c_str(), e.grade));
    grey_text(150, y, school_name(f, e.school));
    draw_string_to_handle(260, y, min_sec(e.run_time), button_green(), font_main);
    // Skips a column scrolled left of x 360, where it would cover the name, school and run-time
    // columns; the headers follow the same rule.
    auto cell = [&](int base, const std::string& s) {
      if (base + analysis_scroll >= 360) grey_text(base + analysis_scroll, y, s);
    };
    cell(analysis_column_x(2), min_sec(e.raw_time));
    for (int key = 3; key < f.total_key; ++key) cell(analysis_column_x(key), signed_sec(analysis_value(e, e2, key)));
    cell(check_x(f), min_sec(e.raw_time + corrections(e, e2)));
    cell(total_x(f), signed_sec(corrections(e, e2)));
    // Stores the row's eikyou record, which pass passes on to the speed graph.
    analysis_rows[r++] = slot;
  }
  title(f);
  grey_text(2, 125, "氏名(学年)");
  auto header = [&](int key, int x) {
    if (x < 360 && key >= 2) return;
    // The header of the current sort key is drawn grey and the others green.
    draw_string_to_handle(x, 125, header_text(f, key), key == analysis_sort_key ? text_grey() : button_green(), font_main);
  };
  header(0, 150);
  header(1, 260);
  for (int key = 2; key < f.total_key; ++key) header(key, analysis_column_x(key) + analysis_scroll);
  if (check_x(f) + analysis_scroll >= 360) grey_text(check_x(f) + analysis_scroll, 125, "計算test");
  header(f.total_key, total_x(f) + analysis_scroll);
  const color_t green = button_green();
  draw_string_to_handle(2, 10, "戻る", green, font_main);
  draw_string_to_handle(2, 50, "用語説明", green, font_main);
  draw_string_to_handle(350, 70, "左スクロール", green, font_main);
  draw_string_to_handle(900, 70, "右スクロール", green, font_main);
  if (f.paged) grey_text(500, 651, format_text("%d/%d頁", analysis_page + 1, last_page(f) + 1));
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
  // B counts only while input is not ignored; the 戻る box always counts.
  if (!input_ignored() && key_pressed_released(KEY_B)) return false;
  if (left_clicked(2, 10, 82, 26)) return false;
  const int univ = f.univ ? 1 : 0, last = f.last ? 1 : 0;
  for (int r = 0; r < page_rows; ++r) {
    const int y = 150 + 25 * r;
    // Watches the run-time cell of each row. A result of 1 picks the main runner and clears the
    // comparison. Any other non-zero result picks a comparison runner, but only while the main
    // runner is in range and ran the shown section. Otherwise a message waits for a key. Every
    // case redraws and ends the pass, so no other input is handled in that frame.
    const int held = mouse_down_in_rect(260, y, 340, y + 16);
    if (held == 0 || analysis_rows[r] == -1) continue;
    if (held == 1) {
      graph_main_runner = analysis_rows[r];
      graph_compare_runner = -1;
      speed_graph_view(graph_main_runner, univ, last, f.race_id, -1);
    } else if (graph_main_runner >= 0 && graph_main_runner < koukou_runner_count &&
               eikyou_table[graph_main_runner].section == analysis_section) {
      graph_compare_runner = analysis_rows[r];
      speed_graph_view(graph_main_runner, univ, last, f.race_id, graph_compare_runner);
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
    // Scrolling moves 200 pixels at a time and stays between -1600 and 0.
    analysis_scroll = std::max(analysis_scroll - 200, -1600);
    draw(f);
  }
  if (left_clicked(900, 70, 1012, 86)) {
    analysis_scroll = std::min(analysis_scroll + 200, 0);
    draw(f);
  }
  // Up and down change the page only for paged forms; left and right step the section within
  // section_count.
  if (f.paged && wrap_step_keys(analysis_page, last_page(f) + 1, KEY_UP, KEY_DOWN)) draw(f);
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
  for (int key = 2; key < f.total_key; ++key)
    if (sort_header(key, analysis_column_x(key) + analysis_scroll)) return true;
  sort_header(f.total_key, total_x(f) + analysis_scroll);
  return true;
}

void view(const analysis_form& f, bool loaded) {
  // A failed load shows a message, waits for a key and returns without entering the loop.
  if (!loaded) {
    message_then_back("データが見つかりません。Hit Any Key", 240);
    return;
  }
  // Resets a section or page carried over from another relay to 0 when it is outside this relay's
  // range.
  if (analysis_section > section_count(f) - 1 || analysis_section < 0) analysis_section = 0;
  if (f.paged && (analysis_page > last_page(f) || analysis_page < 0)) analysis_page = 0;
  draw(f);
  while (game_mode != 1) {
    if (!pass(f)) return;
    if (!idle_poll()) return;
  }
}

}  // namespace

// Keys 0 to 18 follow the header order; 19 and any other key give the correction sum.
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

// The tenacity file is read into a buffer before eikyou.dat, so a failed read of either returns
// before eikyou2_table changes. When the file is absent, the value-initialised buffer is what
// overwrites eikyou2_table, so no earlier race's tenacity remains.
bool analysis_files_load(int race_id) {
  const char* folder = folder_of(race_id);
  if (!folder) return false;
  const std::string dir = std::string("data/kako/") + folder + "/";
  // A race without the tenacity file shows 長距粘り as +0 for everyone; a tenacity file of the
  // wrong size is refused with the analysis, so the tables never mix two races.
  const std::optional<uint64_t> tenacity_size = file_size(dir + "eikyou2.dat");
  if (file_size(dir + "eikyou.dat") != sizeof eikyou_table ||
      (tenacity_size && *tenacity_size != sizeof eikyou2_table))
    return false;
  std::vector<eikyou2_record> tenacity(std::size(eikyou2_table));
  if (tenacity_size && !read_file_exact(dir + "eikyou2.dat", tenacity.data(), sizeof eikyou2_table)) return false;
  if (!read_file_exact(dir + "eikyou.dat", eikyou_table, sizeof eikyou_table)) return false;
  std::copy(tenacity.begin(), tenacity.end(), eikyou2_table);
  return true;
}

// count is the team count, and view_page at or past it counts as done. Otherwise the sorted team
// at position count-1 (3D view) or count - view_page - 1 is checked. It is done once that team's
// current section lies past analysis_section; a position outside the tables is not done.
bool analysis_section_done(int count) {
  if (view_page >= count) return true;
  const int at = race_view_3d == 1 ? count - 1 : count - view_page - 1;
  if (at < 0 || at >= univ_count) return false;
  const int t = univ_sort_idx[at];
  return t >= 0 && t < univ_count && univ_cur_section[t] > analysis_section;
}

// Each entry builds its form afresh. The _draw entries only redraw and load nothing; the _view
// entries load the race's files first.
void time_analysis_univ_draw(int race_id) { draw(form_of(race_id, false)); }
void time_analysis_univ_view(int race_id) { view(form_of(race_id, false), analysis_files_load(race_id)); }
void last_time_analysis_univ_draw(int race_id) { draw(form_of(race_id, true)); }
void last_time_analysis_univ_view(int race_id) { view(form_of(race_id, true), analysis_files_load(race_id)); }

// Types 0 and 2 read their per-prefecture and per-district tables. Types 1 and 3 have a fixed size
// at index 0 only. Anything else gives 0, which leaves the table empty.
int analysis_koukou_teams(int type, int index) {
  switch (type) {
    case 0: return index >= 0 && index < todoufuken_count ? koukou_count_by_pref[index] : 0;
    case 1: return index == 0 ? 58 : 0;
    case 2: return index >= 0 && index < tiku_count ? tiku_field_size[index] : 0;
    case 3: return index == 0 ? 150 : 0;
    default: return 0;
  }
}

// Returns an empty path for any type or index out of range, which makes the load fail.
std::string analysis_koukou_path(int type, int index) {
  switch (type) {
    case 0: return index >= 0 && index < todoufuken_count ? format_text("data/kako/yosenkoukou/eikyou%d.dat", index) : "";
    case 1: return "data/kako/ekidenkoukou/eikyou.dat";
    case 2: return index >= 0 && index < tiku_count ? format_text("data/kako/tikutaikai/eikyou%d.dat", index) : "";
    case 3: return "data/kako/ekidenima/eikyou.dat";
    default: return "";
  }
}

// Reads only eikyou.dat and leaves eikyou2_table alone, since high-school forms never read it.
bool analysis_koukou_file_load(int type, int index) {
  const std::string path = analysis_koukou_path(type, index);
  return !path.empty() && file_size(path) == sizeof eikyou_table && read_file_exact(path, eikyou_table, sizeof eikyou_table);
}

void time_analysis_koukou_draw(int type, int index, const koukou_analysis_progress& at) {
  draw(koukou_form_of(type, index, false, at));
}
void time_analysis_koukou_view(int type, int index, const koukou_analysis_progress& at) {
  view(koukou_form_of(type, index, false, at), analysis_koukou_file_load(type, index));
}
void last_time_analysis_koukou_draw(int type, int index, const koukou_analysis_progress& at) {
  draw(koukou_form_of(type, index, true, at));
}
void last_time_analysis_koukou_view(int type, int index, const koukou_analysis_progress& at) {
  view(koukou_form_of(type, index, true, at), analysis_koukou_file_load(type, index));
}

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
  // The 32 matches the entries of lines, the last being empty; the rows run from y 50 to y 763.
  for (int k = 0; k < 32; ++k) grey_text(2, 50 + 23 * k, lines[k]);
  screen_flip();
  while (game_mode != 1) {
    if (left_clicked(10, 10, 74, 26)) return;
    if (!idle_poll()) return;
  }
}

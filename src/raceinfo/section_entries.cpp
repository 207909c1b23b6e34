/*
 * Lists the runners entered in the section held in entries_section, sorted by the key in
 * entries_page, one row each with bests, ability letters, trait letters, fatigue, condition and
 * limit break. An entries_form carries the source tables plus either a university section field
 * (view null) or a high-school live description with a page count. entries_rank picks the matching
 * ranking and fills the shared sort buffers that entries_draw reads right after, so ranking always
 * comes first. entries_view clamps the shared section and page, draws, and then hands the keys to
 * section_page_loop, redrawing after each change.
 */
#include "raceinfo/section_entries.h"

#include <algorithm>
#include <iterator>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_live_view.h"
#include "race/koukou_relay.h"
#include "race/race_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// Key for runners outside the shown section; since only the others are counted, the first n
// entries of the sort index are the section's runners.
constexpr double not_listed = 360001;

// Clamped to 1..max_sections, so a zero section count still shows one section.
int section_count(const entries_form& f) { return std::clamp(*f.src.kukansuu, 1, max_sections); }

// Indexes outside 0..5 take the nearest end letter.
const char* letter(int index) { return rank_letter_table[std::clamp(index, 0, 5)]; }
const char* trait(int value) { return letter(ability_rank(value)); }

std::string best_text(int seconds) { return format_text("%2d分%02d秒", seconds / 60, seconds % 60); }

// Each trait's header x and its cell x, which sits 4 pixels to the right, plus its runner field;
// draw_koukou_row reuses these x values in the same order.
struct column {
  const char* title;
  int title_x, cell_x;
  int32_t univ_runner::*trait;
};
const column trait_columns[] = {
    {"登", 596, 600, &univ_runner::uphill},          {"下", 616, 620, &univ_runner::downhill},
    {"単", 636, 640, &univ_runner::solo},            {"気", 656, 660, &univ_runner::toughness},
    {"カ", 676, 680, &univ_runner::charisma},        {"風", 696, 700, &univ_runner::wind_tolerance},
    {"暑", 716, 720, &univ_runner::heat_tolerance},  {"寒", 736, 740, &univ_runner::cold_tolerance},
    {"安", 756, 760, &univ_runner::stability},       {"回", 776, 780, &univ_runner::recovery},
};

struct sort_title {
  const char* title;
  int x;
};
const sort_title sort_titles[] = {{"所属大学", 150}, {"5千best", 260}, {"1万best", 360}, {"ハーフbest", 460}};

// A row's band (every other row) and the red double frame of the player's team.
void row_frame(int row, bool own) {
  // Even rows get a filled dark green band; the player's team gets two red frames one pixel apart.
  // Row 2 spans y 198..218.
  if (row % 2 == 0) draw_box(0, 148 + 25 * row, 1023, 168 + 25 * row, get_color(0, 50, 0), true);
  if (own) {
    draw_box(0, 148 + 25 * row, 1023, 168 + 25 * row, warning_red(), false);
    draw_box(0, 147 + 25 * row, 1023, 169 + 25 * row, warning_red(), false);
  }
}

void draw_row(const entries_form& f, const univ_runner& r, int row, int fatigue_offset) {
  const color_t grey = text_grey();
  const int y = 150 + 25 * row;
  row_frame(row, r.univ == my_univ);
  auto cell = [&](int x, const std::string& s) { draw_string_to_handle(x, y, s, grey, font_main); };
  cell(2, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
  if (r.univ >= 0 && r.univ < univ_count) cell(150, field_text(f.src.teams[r.univ].name));
  cell(260, best_text(r.best_5000));
  cell(360, best_text(r.best_10000));
  cell(460, best_text(r.best_half));
  // With setting 0 the cells show speed and stamina letters; otherwise they show the base-power
  // letter and the aptitude distance in km.
  if (settei_souryoku_hyouji == 0) {
    cell(560, letter(r.speed));
    cell(580, letter(r.stamina));
  } else {
    const int km = aptitude_distance_km(r.aptitude_distance);
    if (km >= 0) {  // an aptitude outside the table has no base-power letter
      cell(560, letter(univ_runner_base_power_rank(r)));
      cell(570, format_text("%2d", km));
    } else {
      cell(570, "err");
    }
  }
  for (const column& c : trait_columns) cell(c.cell_x, trait(r.*c.trait));
  // The offset removes fatigue the live race has already added.
  cell(820, format_text("%3d", r.fatigue - fatigue_offset));
  cell(860, format_text("%3d", r.condition));
  cell(900, format_text("%3d", r.limit_break));
  cell(952, trait(r.nebari));
  cell(992, trait(r.spurt));
}

// A high-school runner of the listed field (runner slot i), or nullptr.
const koukou_runner* koukou_runner_of(const entries_form& f, int i) {
  // Two lookups, from the slot through koukou_runner_src to the runner; nullptr when the slot, the
  // table or the source index is out of range.
  if (i < 0 || i >= koukou_live_runner_count || !f.src.koukou_runners) return nullptr;
  const int r = f.src.koukou_runner_src[i];
  return r >= 0 && r < koukou_runner_count ? &f.src.koukou_runners[r] : nullptr;
}

const sort_title koukou_sort_titles[] = {{"所属高校", 150}, {"1500best", 260}, {"5千best", 360}, {"1万best", 460}};

void draw_koukou_row(const entries_form& f, const koukou_runner& r, int row, int fatigue_offset) {
  const color_t grey = text_grey();
  const int y = 150 + 25 * row;
  row_frame(row, r.koukou == my_koukou);
  auto cell = [&](int x, const std::string& s) { draw_string_to_handle(x, y, s, grey, font_main); };
  cell(2, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
  if (r.koukou >= 0 && r.koukou < koukou_count) cell(150, field_text(f.src.koukou_teams[r.koukou].name));
  cell(260, best_text(static_cast<int>(r.best_1500)));
  cell(360, best_text(static_cast<int>(r.best_5000)));
  cell(460, best_text(static_cast<int>(r.best_10000)));
  cell(560, letter(r.speed));
  cell(580, letter(r.stamina));
  // In the order of the trait columns.
  const int traits[] = {r.uphill,         r.downhill,       r.solo,           r.toughness, r.charisma,
                        r.wind_tolerance, r.heat_tolerance, r.cold_tolerance, r.stability, r.recovery};
  for (size_t c = 0; c < std::size(traits); ++c) cell(trait_columns[c].cell_x, trait(traits[c]));
  cell(820, format_text("%3d", r.fatigue - fatigue_offset));
  cell(860, format_text("%3d", r.condition));
  cell(900, format_text("%3d", r.limit_break));
}

int koukou_rank(const entries_form& f) {
  int n = 0;
  const race_desc& race = *f.view->race;
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_live_runner_count, [&](int i) {
    const koukou_runner* r = koukou_runner_of(f, i);
    // As in entries_rank, n counts only this section's runners. Page 0 sorts by school index, so
    // teammates stand together.
    if (!r || koukou_runner_section(race, *r) != entries_section) return not_listed;
    ++n;
    switch (entries_page) {
      case 1: return r->best_1500;
      case 2: return r->best_5000;
      case 3: return r->best_10000;
      default: return static_cast<double>(r->koukou);
    }
  });
  return n;
}

}  // namespace

// The live race's tables, against the loaded previous race's tables below.
entries_form entries_live_form(int32_t (univ_runner::*section)[4]) {
  return {race_live_current_source(), section};
}
entries_form entries_last_form(int32_t (univ_runner::*section)[4]) {
  return {race_live_last_source(), section};
}

int entries_rank(const entries_form& f) {
  // A form with a view is a high-school field.
  if (f.view) return koukou_rank(f);
  int n = 0;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    const univ_runner& r = f.src.runners[i];
    if (runner_race_entry(r, f.section) != entries_section) return not_listed;
    ++n;
    switch (entries_page) {
      case 1: return static_cast<double>(r.best_5000);
      case 2: return static_cast<double>(r.best_10000);
      case 3: return static_cast<double>(r.best_half);
      default: return static_cast<double>(r.univ);
    }
  });
  return n;
}

void entries_section_clamp(const entries_form& f) {
  // Out of range falls back to section 1, not to the nearest section; for example, section index 8
  // carried into a 6-section race shows section 1.
  if (entries_section > section_count(f) - 1 || entries_section < 0) entries_section = 0;
}

void entries_draw(const entries_form& f, int fatigue_offset) {
  const color_t grey = text_grey(), green = button_green();
  const bool koukou = f.view != nullptr;
  // Ranks first so the sort buffers match the section and key shown.
  const int n = entries_rank(f);
  clear_draw_screen();
  if (koukou) {
    // 20 rows a page; the section's runners come first in the ranking.
    const int page = std::clamp(koukou_entries_page, 0, std::max(f.pages - 1, 0));
    // Page p shows ranking positions 20p..20p+19; for example, page 1 shows positions 20 to 39.
    for (int row = 0, q = 20 * page; row < 20 && q < n; ++row, ++q)
      if (const koukou_runner* r = koukou_runner_of(f, koukou_runner_sort_idx[q])) draw_koukou_row(f, *r, row, fatigue_offset);
  } else {
    // University lists have no paging and draw all n rows.
    for (int row = 0; row < n; ++row) draw_row(f, f.src.runners[sort_idx[row]], row, fatigue_offset);
  }
  const int len = std::clamp(f.src.kukan_len[entries_section], 0, max_steps);
  // The length prints with one decimal, so 213 reads 21.3km.
  draw_string_to_handle(300, 2, format_text("%d区(%d.%dkm)区間エントリー", entries_section + 1, len / 10, len % 10), grey,
                        font_24);
  draw_string_to_handle(2, 125, "氏名(学年)", grey, font_main);
  const sort_title* titles = koukou ? koukou_sort_titles : sort_titles;
  for (int k = 0; k < 4; ++k) draw_string_to_handle(titles[k].x, 125, titles[k].title, green, font_main);
  if (koukou) {  // the sort column stands in grey among the green ones
    const sort_title& t = titles[std::clamp(entries_page, 0, 3)];
    draw_string_to_handle(t.x, 125, t.title, grey, font_main);
  }
  const bool speed = koukou || settei_souryoku_hyouji == 0;
  draw_string_to_handle(556, 109, speed ? "ス" : "走", grey, font_main);
  draw_string_to_handle(556, 125, speed ? "ピ" : "力", grey, font_main);
  draw_string_to_handle(576, 109, speed ? "ス" : "距", grey, font_main);
  draw_string_to_handle(576, 125, speed ? "タ" : "離", grey, font_main);
  for (const column& c : trait_columns) draw_string_to_handle(c.title_x, 125, c.title, grey, font_main);
  const sort_title right[] = {{"疲労", 820}, {"調子", 860}, {"突破", 900}, {"粘り", 940}, {"スパ", 980}};
  // High-school rows draw no 粘り or スパ, so only three right-hand heads show.
  for (int k = 0; k < (koukou ? 3 : 5); ++k) draw_string_to_handle(right[k].x, 125, right[k].title, grey, font_main);
  if (koukou) {
    draw_string_to_handle(0, 728, "←→で表示区間切り替え、↑↓でページ切替、Eキーで戻る", grey, font_main);
    draw_string_to_handle(380, 80, format_text("%d/%d頁", koukou_entries_page + 1, f.pages), grey, font_main);
  } else {
    draw_string_to_handle(0, 728, "←→で表示区間切り替え、Eキーで戻る", grey, font_main);
  }
  draw_string_to_handle(0, 748,
                        "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力",
                        grey, font_main);
  draw_string_to_handle(2, 30, "戻る", green, font_main);
  screen_flip();
}

void entries_view(const entries_form& f, int fatigue_offset) {
  entries_section_clamp(f);
  // An out-of-range high-school page goes back to the first page; university forms have no pages
  // and skip this.
  if (f.pages > 0 && (koukou_entries_page > f.pages - 1 || koukou_entries_page < 0)) koukou_entries_page = 0;
  entries_draw(f, fatigue_offset);
  section_page_loop(KEY_E, entries_section, section_count(f), [&] { entries_draw(f, fatigue_offset); }, [&] {
    if (f.pages > 0 && page_step_keys(koukou_entries_page, f.pages)) entries_draw(f, fatigue_offset);
    for (int k = 0; k < 4; ++k)
      if (left_clicked(sort_titles[k].x, 125, sort_titles[k].x + 80, 141)) {
        entries_page = k;
        if (f.pages > 0) koukou_entries_page = 0;  // a new order starts on its first page
        entries_draw(f, fatigue_offset);
      }
  });
}

namespace {
const entries_form ekiden01_live() { return entries_live_form(&univ_runner::ekiden01_section); }
const entries_form ekiden11_live() { return entries_live_form(&univ_runner::ekiden11_section); }
const entries_form ekiden10_live() { return entries_live_form(&univ_runner::ekiden10_section); }
const entries_form ekiden01_last() { return entries_last_form(&univ_runner::ekiden01_section); }
const entries_form ekiden11_last() { return entries_last_form(&univ_runner::ekiden11_section); }
const entries_form ekiden10_last() { return entries_last_form(&univ_runner::ekiden10_section); }
// From the live view the race's fatigue has been added already: the list shows the start's.
int ekiden01_offset(int mode) { return mode == 1 ? 0 : 35; }
}  // namespace

void entries_ekiden01_draw(int mode) { entries_draw(ekiden01_live(), ekiden01_offset(mode)); }
void entries_ekiden01_view(int mode) { entries_view(ekiden01_live(), ekiden01_offset(mode)); }
void entries_ekiden11_draw() { entries_draw(ekiden11_live(), 0); }
void entries_ekiden11_view() { entries_view(ekiden11_live(), 0); }
void entries_ekiden10_draw() { entries_draw(ekiden10_live(), 0); }
void entries_ekiden10_view() { entries_view(ekiden10_live(), 0); }
void last_entries_ekiden01_draw() { entries_draw(ekiden01_last(), 0); }
void last_entries_ekiden01_view() { entries_view(ekiden01_last(), 0); }
void last_entries_ekiden11_draw() { entries_draw(ekiden11_last(), 0); }
void last_entries_ekiden11_view() { entries_view(ekiden11_last(), 0); }
void last_entries_ekiden10_draw() { entries_draw(ekiden10_last(), 0); }
void last_entries_ekiden10_view() { entries_view(ekiden10_last(), 0); }

entries_form entries_koukou_form(const race_live_desc& view, const race_live_source& src, int pages) {
  // No university section field; the high-school section comes through the race description.
  entries_form f{src, nullptr};
  f.view = &view;
  f.pages = pages;
  return f;
}

// From the live view the race's 15 points of fatigue have been added already: the list shows
// the fatigue the runners started with.
void entries_ekidenkoukou_draw() { entries_draw(entries_koukou_form(ekidenkoukou_live_desc(), koukou_live_current_source(), 3), 15); }
// 3 pages for this race and 8 for ekidenima, at 20 rows each, so at most 60 and 160 runners are
// listed.
void entries_ekidenkoukou_view() { entries_view(entries_koukou_form(ekidenkoukou_live_desc(), koukou_live_current_source(), 3), 15); }
void entries_ekidenima_draw() { entries_draw(entries_koukou_form(ekidenima_live_desc(), koukou_live_current_source(), 8), 15); }
void entries_ekidenima_view() { entries_view(entries_koukou_form(ekidenima_live_desc(), koukou_live_current_source(), 8), 15); }

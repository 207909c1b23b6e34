/*
 * Builds the text of each records page as a list of positioned strings, for two tabs chosen by
 * `tab`: high schools (0) and universities (1). A page code selects the kind of page, and
 * records_category_page passes it through univ_page or koukou_page to shared helpers. Those
 * helpers draw all-time top tens, current-runner rankings, relay records, squad averages, the last
 * twenty winners, the all-winners files and count rankings. Every ranking refills the shared sort
 * buffers through rank_ascending on each call. The pages read records_page and the grade filters,
 * and a page whose names are buttons writes its runners into records_row_runner.
 */
#include "univ_replays/records_pages.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "race/winners_file.h"

// Grade filters of the current-runner pages: 0 keeps every grade, any other value keeps only
// runners of that grade.
int32_t records_grade_filter_koukou;
int32_t records_grade_filter_univ;
// 0-based page of the all-winners list, twenty school years per page.
int32_t records_page;
// Runner indices of the ten rows of a ranking whose names are green buttons, written by
// runner_rows.
int32_t records_row_runner[10];

// NaN is the only value unequal to itself and gives 0. Other values are clamped to ±2e9 before
// truncation, keeping the conversion in int range: 1234.9 gives 1234.
int records_whole_seconds(double t) {
  if (!(t == t)) return 0;
  return static_cast<int>(std::clamp(t, -2e9, 2e9));
}

// 1234 s gives 20 minutes and 34 seconds, "20分34秒"; the minutes are padded with a space to two
// columns.
std::string records_min_sec(double t) {
  const int s = records_whole_seconds(t);
  return format_text("%2d分%02d秒", s / 60, s % 60);
}
// Zero-padded variant: 65 s gives "01分05秒".
std::string records_min_sec02(double t) {
  const int s = records_whole_seconds(t);
  return format_text("%02d分%02d秒", s / 60, s % 60);
}
// 3725 s gives h 1, m 2 and 3725 - 3600 - 120 = 5 seconds: "1時間02分05秒".
std::string records_hour_min_sec(double t) {
  const int s = records_whole_seconds(t);
  const int h = s / 3600, m = s % 3600 / 60;
  return format_text("%d時間%02d分%02d秒", h, m, s - 3600 * h - 60 * m);
}

namespace {

using texts = std::vector<page_text>;

// Key that sorts after every real time, given to runners excluded by the grade filter.
constexpr double no_time = 360001.0;
// Rows sit 30 px apart from y 100, so row 9 is at 370 and row 19 at 670.
constexpr int row_y(int i) { return 100 + 30 * i; }

std::string date_text(int y, int m, int d) { return format_text("%d年%d月%d日記録", y, m, d); }

// ---------------------------------------------------------------------------------------------
// Pages that both tabs draw alike, given where their data lies.

struct top10_row {
  // Time in seconds, shown through records_min_sec.
  double time;
  std::string runner;
  int grade;
  std::string school;
  int year, month, day;
};

// Row i of a top ten: place, time, runner(grade) in name_color, school, date.
void place_row(texts& t, int i, const top10_row& r, color_t name_color) {
  t.push_back({200, row_y(i), format_text("%2d位", i + 1)});
  t.push_back({250, row_y(i), records_min_sec(r.time)});
  t.push_back({350, row_y(i), format_text("%s(%d)", r.runner.c_str(), r.grade), name_color});
  t.push_back({510, row_y(i), r.school});
  t.push_back({650, row_y(i), date_text(r.year, r.month, r.day)});
}

// An all-time top ten in stored order.
template <typename RowOf>
void top10_rows(texts& t, const char* title, RowOf row_of) {
  // row_of is called with the stored places 0-9 in order.
  t.push_back({300, 60, title});
  for (int i = 0; i < 10; ++i) place_row(t, i, row_of(i), text_grey());
}

// The ten first of the ranked runners idx, the names green buttons when `buttons` (each row's
// runner then kept in records_row_runner).
template <typename RowOf>
void runner_rows(texts& t, const char* title, const int32_t* idx, bool buttons, RowOf row_of) {
  t.push_back({300, 60, title});
  for (int i = 0; i < 10; ++i) {
    // idx must hold at least ten indices. row_of receives the runner index, not the place.
    place_row(t, i, row_of(idx[i]), buttons ? button_green() : text_grey());
    if (buttons) records_row_runner[i] = idx[i];
  }
  t.push_back({300, 751, "※学年は今現在の学年です。記録時の学年ではありません。"});
}

// A relay's team record at y 100 and its section records from y 140, the times green buttons.
template <typename SectionOf>
void relay_rows(texts& t, const char* title, int team_time, int team_year, const std::string& team_name, int sections,
                int y0, bool buttons, SectionOf section_of) {
  // A null title skips the team line, so the first-year call draws section lines only.
  if (title) {
    t.push_back({300, 60, title});
    t.push_back({200, 100, "チーム記録 " + records_hour_min_sec(team_time)});
    t.push_back({440, 100, format_text("%d年", team_year)});
    t.push_back({500, 100, team_name});
  }
  // Section s goes at y0 + 30s. From 140, the ten 正月駅伝 sections end at 410; the first-year block
  // from 440 ends at 710.
  for (int s = 0; s < sections; ++s) {
    const section_top10_place r = section_of(s);
    const int y = y0 + 30 * s;
    t.push_back({200, y, format_text("%2d区", s + 1)});
    t.push_back({250, y, records_min_sec02(r.time), buttons ? button_green() : text_grey()});
    t.push_back({350, y, format_text("%s(%d) %s", r.runner.c_str(), r.grade, r.school.c_str())});
    t.push_back({700, y, format_text("%d年に記録", r.year)});
  }
}

// Two columns of twenty ranked schools: place, name, average.
template <typename NameOf, typename AverageOf>
void average_columns(texts& t, const char* title, const int32_t* order, NameOf name_of, AverageOf average_of) {
  t.push_back({300, 60, title});
  // Forty places in two columns: 1-20 at x 200 and 21-40 at x 600, on row p % 20. order must
  // therefore hold forty indices.
  for (int p = 0; p < 40; ++p) {
    const int x = p < 20 ? 200 : 600, y = row_y(p % 20);
    t.push_back({x, y, format_text("%2d位", p + 1)});
    t.push_back({x + 50, y, name_of(order[p])});
    t.push_back({x + 180, y, records_min_sec(average_of(order[p]))});
  }
}

// The winners of the last 20 editions: "%2d回前" and, for the school whose place k editions
// ago was first, its name and time.
template <typename PlaceOf, typename TimeOf, typename NameOf>
void last20_column(texts& t, int x, const char* header, int schools, PlaceOf place_of, TimeOf time_of,
                   NameOf name_of) {
  t.push_back({x, 60, header});
  // For each of the twenty editions, every school whose stored place k is 0 gets its name and
  // time. An edition without one shows only its label.
  for (int k = 0; k < 20; ++k) {
    t.push_back({x, row_y(k), format_text("%2d回前", k + 1)});
    for (int j = 0; j < schools; ++j) {
      if (place_of(j, k) != 0) continue;
      t.push_back({x + 54, row_y(k), name_of(j)});
      t.push_back({x + 160, row_y(k), records_hour_min_sec(time_of(j, k))});
    }
  }
}

// One column of the all-winners list: the winners' file of a relay, the school year of a record
// being its year less `year_back` (a race of the new calendar year belongs to the school year
// before), the year drawn at year_x when it is not -1.
struct winners_column {
  // Directory under data/kako/ holding this relay's rekidaiyuushou.dat.
  const char* code;
  const char* header;
  int header_x;
  // Subtracted from a record's year to give its school year: 1 for 正月駅伝 and 居間駅伝, 0 for the
  // others.
  int year_back;
  // year_x -1 draws no year; only the first column of each tab draws one.
  int year_x, name_x, time_x;
};
const winners_column univ_winners[] = {
    {"ekiden10", "10月駅伝優勝校", 250, 0, 180, 250, 356},
    {"ekiden11", "11月駅伝優勝校", 530, 0, -1, 530, 636},
    {"ekiden01", "正月駅伝優勝校", 794, 1, -1, 794, 900},
};
const winners_column koukou_winners[] = {
    {"ekidenkoukou", "年末駅伝優勝校", 250, 0, 180, 250, 356},
    {"ekidenima", "居間駅伝優勝校", 530, 1, -1, 530, 636},
};
// For ekiden10 this gives data/kako/ekiden10/rekidaiyuushou.dat.
std::string winners_path(const winners_column& c) { return std::string("data/kako/") + c.code + "/rekidaiyuushou.dat"; }

// The files are read from 1月中旬 of year 2 on (大学: the first 正月駅伝 is run) or from 3月下旬
// of year 2 (高校: the first 居間駅伝).
bool winners_open(int tab) {
  // Year 3 on is always open and year 1 never. In year 2 the university tab opens from 1月15日 and
  // the high-school tab from 3月25日.
  if (cur_year >= 3) return true;
  if (cur_year != 2) return false;
  return tab == 1 ? cur_month >= 2 || (cur_month == 1 && cur_day >= 15) : cur_month >= 4 || (cur_month == 3 && cur_day >= 25);
}

// Returns the tab's column table with its count in n: 3 for universities, 2 for high schools.
const winners_column* winners_of(int tab, int& n) {
  n = tab == 1 ? 3 : 2;
  return tab == 1 ? univ_winners : koukou_winners;
}

// Headers are drawn even while the files are closed. Page P shows school years 20P+1 to 20P+20
// from each column's file, in stored order, 30 px apart from y 100. A column stops when y reaches
// 700, after twenty lines.
void winners_page(texts& t, int tab) {
  t.push_back({460, 30, format_text("%d頁目(↑↓でページ変更)", records_page + 1)});
  int n = 0;
  const winners_column* cols = winners_of(tab, n);
  for (int c = 0; c < n; ++c) t.push_back({cols[c].header_x, 60, cols[c].header});
  if (!winners_open(tab)) return;
  // int64_t keeps 20 × records_page and the year comparisons clear of int overflow.
  const int64_t first = int64_t{20} * records_page;
  for (int c = 0; c < n; ++c) {
    int y = 100;
    for (const rekidaiyuushou_record& r : winners_file_read(winners_path(cols[c]))) {
      const int64_t school_year = int64_t{r.year} - cols[c].year_back;
      // Page 1 keeps school years 21-40. A 正月駅伝 record of year 22 has school year 21 and is shown.
      if (school_year <= first || school_year > first + 20) continue;
      if (cols[c].year_x >= 0) t.push_back({cols[c].year_x, y, format_text("%d年度", r.year)});
      t.push_back({cols[c].name_x, y, field_text(r.name)});
      t.push_back({cols[c].time_x, y, records_hour_min_sec(r.total_time)});
      y += 30;
      if (y >= 700) break;
    }
  }
}

// Orders the schools 0 .. n - 1 best-first by key_of (descending when `descending`); equal keys
// keep the lower index first.
template <typename KeyOf>
void rank_schools(double* key, int32_t* idx, int n, bool descending, KeyOf key_of) {
  // Descending order negates the key, so the largest count sorts first.
  rank_ascending(key, idx, n, [&](int i) { return descending ? -static_cast<double>(key_of(i)) : key_of(i); });
}

// A column of the first twenty of a descending count: header, place, name, count.
template <typename CountOf, typename NameOf>
void count_column(texts& t, int x, int y_header, const char* header, double* key, int32_t* idx, int n, CountOf count_of,
                  NameOf name_of, int rows = 20, int x_step = 0) {
  // Ranks the n schools afresh on each call, so key and idx hold the order of the last column
  // drawn. Up to `rows` places are shown, moving x_step right every twenty: 名声 uses 40 rows in two
  // columns 500 px apart.
  if (header) t.push_back({x, y_header, header});
  rank_schools(key, idx, n, true, count_of);
  for (int p = 0; p < rows && p < n; ++p) {
    const int cx = x + (p / 20) * x_step, y = row_y(p % 20);
    t.push_back({cx, y, format_text("%2d位", p + 1)});
    t.push_back({cx + 50, y, name_of(idx[p])});
    t.push_back({cx + 170, y, format_text("%d", static_cast<int>(count_of(idx[p])))});
  }
}

// ---------------------------------------------------------------------------------------------
// 大学

struct univ_track_book {
  // References into one event's record tables, so univ_track can choose the event by code.
  const char* title;
  const char* first_title;
  const int32_t (&time)[10];
  const char (&runner)[10][13];
  const int32_t (&grade)[10];
  const char (&univ)[10][13];
  const int32_t (&year)[10];
  const int32_t (&month)[10];
  const int32_t (&day)[10];
  const int32_t& fy_time;
  const char (&fy_runner)[13];
  const char (&fy_univ)[13];
  const int32_t& fy_year;
  const int32_t& fy_month;
  const int32_t& fy_day;
};

// Code 0 is 5000 m, 1 is 10000 m and any other code the half marathon.
univ_track_book univ_track(int code) {
  switch (code) {
    case 0:
      return {"大学歴代5000mトップ10", "1年生記録5000m", kiroku_5000_top10_time, kiroku_5000_top10_runner,
              kiroku_5000_top10_grade, kiroku_5000_top10_univ, kiroku_5000_top10_year, kiroku_5000_top10_month,
              kiroku_5000_top10_day, kiroku_5000_first_year_time, kiroku_5000_first_year_runner,
              kiroku_5000_first_year_univ, kiroku_5000_first_year_year, kiroku_5000_first_year_month,
              kiroku_5000_first_year_day};
    case 1:
      return {"大学歴代10000mトップ10", "1年生記録10000m", kiroku_10000_top10_time, kiroku_10000_top10_runner,
              kiroku_10000_top10_grade, kiroku_10000_top10_univ, kiroku_10000_top10_year, kiroku_10000_top10_month,
              kiroku_10000_top10_day, kiroku_10000_first_year_time, kiroku_10000_first_year_runner,
              kiroku_10000_first_year_univ, kiroku_10000_first_year_year, kiroku_10000_first_year_month,
              kiroku_10000_first_year_day};
    default:
      return {"大学歴代ハーフトップ10", "1年生記録ハーフ", kiroku_half_top10_time, kiroku_half_top10_runner,
              kiroku_half_top10_grade, kiroku_half_top10_univ, kiroku_half_top10_year, kiroku_half_top10_month,
              kiroku_half_top10_day, kiroku_half_first_year_time, kiroku_half_first_year_runner,
              kiroku_half_first_year_univ, kiroku_half_first_year_year, kiroku_half_first_year_month,
              kiroku_half_first_year_day};
  }
}

// The top ten in stored order, then the first-year record at y 500-530, with its grade always
// printed as 1.
void univ_track_page(texts& t, int code) {
  const univ_track_book b = univ_track(code);
  top10_rows(t, b.title, [&](int i) {
    return top10_row{static_cast<double>(b.time[i]), field_text(b.runner[i]), b.grade[i], field_text(b.univ[i]),
                     b.year[i], b.month[i], b.day[i]};
  });
  t.push_back({300, 500, b.first_title});
  t.push_back({250, 530, records_min_sec(b.fy_time)});
  t.push_back({350, 530, format_text("%s(%d)", field_text(b.fy_runner).c_str(), 1)});
  t.push_back({510, 530, field_text(b.fy_univ)});
  t.push_back({650, 530, date_text(b.fy_year, b.fy_month, b.fy_day)});
  t.push_back({300, 751, "※学年は記録時の学年です。"});
}

// The time of a university runner for codes 3-8 and 14-19 (5000 m, 10000 m, half; best, then
// most recent) and its date.
struct univ_time_field {
  // Member pointers let one ranking read any of six times: indices 0-2 are the best 5000 m, 10000
  // m and half, 3-5 the most recent in the same order.
  int32_t univ_runner::*time;
  int32_t (univ_runner::*date)[3];
};
univ_time_field univ_time_of(int which) {
  static const univ_time_field f[6] = {
      {&univ_runner::best_5000, &univ_runner::best_5000_date},     {&univ_runner::best_10000, &univ_runner::best_10000_date},
      {&univ_runner::best_half, &univ_runner::best_half_date},     {&univ_runner::recent_5000, &univ_runner::recent_5000_date},
      {&univ_runner::recent_10000, &univ_runner::recent_10000_date}, {&univ_runner::recent_half, &univ_runner::recent_half_date},
  };
  // which must lie in 0-5: codes 3-8 and 14-19 reach this minus 3 or minus 14.
  return f[which];
}

// Codes 3-8 rank every current runner by the chosen time, ascending. Only 3-5 (best times) apply
// the grade filter and draw name buttons that record their runners. Codes 6-8 rank every grade.
void univ_current_page(texts& t, int code) {
  static const char* titles[6] = {"大学現役5000mbestトップ10",  "大学現役10000mbestトップ10", "大学現役ハーフbestトップ10",
                                  "大学現役5000m直近トップ10",  "大学現役10000m直近トップ10", "大学現役ハーフ直近トップ10"};
  const univ_time_field f = univ_time_of(code - 3);
  const bool filtered = code <= 5;
  const int filter = records_grade_filter_univ;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    const univ_runner& r = univ_runner_table[i];
    return !filtered || filter == 0 || filter == r.grade ? static_cast<double>(r.*f.time) : no_time;
  });
  runner_rows(t, titles[code - 3], sort_idx, filtered, [&](int j) {
    const univ_runner& r = univ_runner_table[j];
    const int32_t(&d)[3] = r.*f.date;
    return top10_row{static_cast<double>(r.*f.time), field_text(r.name), r.grade, univ_name(r.univ), d[0], d[1], d[2]};
  });
}

// One university relay's team record, the top ten of each of up to 20 sections, and each section's
// first-year record.
struct univ_relay_book {
  const char* title;
  int sections;
  const int32_t& team_time;
  const int32_t& team_year;
  const char (&team_name)[13];
  const int32_t (&time)[20][10];
  const int32_t (&year)[20][10];
  const char (&runner)[20][10][13];
  const char (&univ)[20][10][13];
  const int32_t (&grade)[20][10];
  const int32_t (&fy_time)[20];
  const int32_t (&fy_year)[20];
  const char (&fy_runner)[20][13];
  const char (&fy_univ)[20][13];
};

// The record book of a university relay by its race code (10, 11 or 1), null for another.
const univ_relay_book* univ_relay(int race) {
  // Built on the first call. Codes 10 and 11 are the 10月 and 11月 relays and 1 is 正月駅伝, with 6, 8
  // and 10 sections.
  static const univ_relay_book ekiden10{"10月駅伝チーム記録・区間記録、下段は一年生記録", 6, kiroku_ekiden10_team_time,
                                        kiroku_ekiden10_team_year, kiroku_ekiden10_team_name,
                                        kiroku_ekiden10_section_top10_time, kiroku_ekiden10_section_top10_year,
                                        kiroku_ekiden10_section_top10_runner, kiroku_ekiden10_section_top10_univ,
                                        kiroku_ekiden10_section_top10_grade, kiroku_ekiden10_section_first_year_time,
                                        kiroku_ekiden10_section_first_year_year,
                                        kiroku_ekiden10_section_first_year_runner,
                                        kiroku_ekiden10_section_first_year_univ};
  static const univ_relay_book ekiden11{"11月駅伝チーム記録・区間記録、下段は一年生記録", 8, kiroku_ekiden11_team_time,
                                        kiroku_ekiden11_team_year, kiroku_ekiden11_team_name,
                                        kiroku_ekiden11_section_top10_time, kiroku_ekiden11_section_top10_year,
                                        kiroku_ekiden11_section_top10_runner, kiroku_ekiden11_section_top10_univ,
                                        kiroku_ekiden11_section_top10_grade, kiroku_ekiden11_section_first_year_time,
                                        kiroku_ekiden11_section_first_year_year,
                                        kiroku_ekiden11_section_first_year_runner,
                                        kiroku_ekiden11_section_first_year_univ};
  static const univ_relay_book ekiden01{"正月駅伝チーム記録・区間記録、下段は一年生記録", 10, kiroku_ekiden01_team_time,
                                        kiroku_ekiden01_team_year, kiroku_ekiden01_team_name,
                                        kiroku_ekiden01_section_top10_time, kiroku_ekiden01_section_top10_year,
                                        kiroku_ekiden01_section_top10_runner, kiroku_ekiden01_section_top10_univ,
                                        kiroku_ekiden01_section_top10_grade, kiroku_ekiden01_section_first_year_time,
                                        kiroku_ekiden01_section_first_year_year,
                                        kiroku_ekiden01_section_first_year_runner,
                                        kiroku_ekiden01_section_first_year_univ};
  switch (race) {
    case 10: return &ekiden10;
    case 11: return &ekiden11;
    case 1: return &ekiden01;
    default: return nullptr;
  }
}

// Codes 11, 12 and 13 map to races 10, 11 and 1. Section leaders come from univ_section_top10 at
// place 0 with green times. First-year rows from y 440 carry grade 1 and plain times.
void univ_relay_page(texts& t, int code) {
  static const int race_of_code[3] = {10, 11, 1};
  const int race = race_of_code[code - 11];
  const univ_relay_book& b = *univ_relay(race);
  relay_rows(t, b.title, b.team_time, b.team_year, field_text(b.team_name), b.sections, 140, true,
             [&](int s) { return univ_section_top10(race, s, 0); });
  relay_rows(t, nullptr, 0, 0, "", b.sections, 440, false, [&](int s) {
    return section_top10_place{b.fy_time[s], b.fy_year[s], 1, field_text(b.fy_runner[s]), field_text(b.fy_univ[s])};
  });
}

// Runners are sorted by the chosen time, and each university sums its first ten in that order,
// i.e. its ten best. Universities are ranked by that sum and shown with sum/10 as the average. Ten
// times summing to 14350 s show 1435 s, "23分55秒".
void univ_average_page(texts& t, int code) {
  static const char* titles[6] = {"大学best上位10人平均5千",  "大学best上位10人平均1万",  "大学best上位10人平均ハーフ",
                                  "大学直近上位10人平均5千", "大学直近上位10人平均1万", "大学直近上位10人平均ハーフ"};
  const univ_time_field f = univ_time_of(code - 14);
  rank_ascending(sort_key, sort_idx, univ_runner_count,
                 [&](int i) { return static_cast<double>(univ_runner_table[i].*f.time); });
  int64_t sum[univ_count] = {};
  int counted[univ_count] = {};
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[sort_idx[i]];
    // A university index outside the table is skipped; counted caps each university at ten
    // runners.
    if (r.univ < 0 || r.univ >= univ_count || counted[r.univ] >= 10) continue;
    sum[r.univ] += r.*f.time;
    ++counted[r.univ];
  }
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) { return static_cast<double>(sum[u]); });
  average_columns(t, titles[code - 14], univ_sort_idx, univ_name, [&](int u) { return static_cast<double>(sum[u] / 10); });
}

// Dispatch by code. Codes 9, 10 and any code outside the listed ranges leave the page empty.
void univ_page(texts& t, int code) {
  if (code >= 0 && code <= 2) return univ_track_page(t, code);
  if (code >= 3 && code <= 8) return univ_current_page(t, code);
  if (code >= 11 && code <= 13) return univ_relay_page(t, code);
  if (code >= 14 && code <= 19) return univ_average_page(t, code);
  // Code 20: the last twenty winners of each relay. race_history index 1 is 10月, 2 is 11月 and 0 is
  // 正月, matching the headers.
  if (code == 20) {
    static const struct { int x, r; const char* header; } cols[3] = {
        {180, 1, "10月駅伝優勝校"}, {460, 2, "11月駅伝優勝校"}, {740, 0, "正月駅伝優勝校"}};
    for (const auto& c : cols)
      last20_column(
          t, c.x, c.header, univ_count, [&](int u, int k) { return univ_table[u].race_history[c.r].place[k]; },
          [&](int u, int k) { return univ_table[u].race_history[c.r].total_time[k]; }, univ_name);
    return;
  }
  if (code == 21) return winners_page(t, 1);
  if (code == 22) {
    t.push_back({250, 60, "名声ランキング"});
    count_column(t, 180, 0, nullptr, univ_sort_key, univ_sort_idx, univ_count,
                 [](int u) { return univ_table[u].meisei; }, univ_name, 40, 500);
    return;
  }
  // Codes 23 and 24 rank race_counts[r][0] or [1] as 優勝回数 or 出場回数, in three columns of twenty.
  if (code == 23 || code == 24) {
    const int which = code - 23;
    t.push_back({490, 60, which == 0 ? "優勝回数ランキング" : "出場回数ランキング"});
    static const struct { int x, r; const char* header; } cols[3] = {
        {180, 1, "10月駅伝"}, {490, 2, "11月駅伝"}, {800, 0, "正月駅伝"}};
    for (const auto& c : cols)
      count_column(t, c.x, 80, c.header, univ_sort_key, univ_sort_idx, univ_count,
                   [&](int u) { return univ_table[u].race_counts[c.r][which]; }, univ_name);
  }
}

// ---------------------------------------------------------------------------------------------
// 高校

const koukou_section_top10* koukou_relay(int type, int& sections) {
  // Type 1 is 年末駅伝 with 7 sections and type 3 is 居間駅伝 with 6. Any other type gives 0 sections and
  // null.
  if (type == 1) {
    sections = 7;
    return &koukou_rekidai_top10.section_top10[0];
  }
  if (type == 3) {
    sections = 6;
    return &koukou_rekidai_top10.section_top10[1];
  }
  sections = 0;
  return nullptr;
}

void koukou_track_page(texts& t, int code) {
  static const char* titles[3] = {"高校歴代1500mトップ10", "高校歴代5000mトップ10", "高校歴代10000mトップ10"};
  // Page code 0 (1500 m) reads table 1, code 1 (5000 m) table 0 and code 2 (10000 m) table 2.
  static const int table_of_code[3] = {1, 0, 2};
  const koukou_track_top10_record& b = koukou_rekidai_top10.track_top10[table_of_code[code]];
  top10_rows(t, titles[code], [&](int i) {
    return top10_row{b.time[i], field_text(b.runner_name[i]), b.grade[i], field_text(b.koukou_name[i]),
                     b.year[i], b.month[i], b.day[i]};
  });
}

// The best time of a high-school runner at 1500 m, 5000 m or 10000 m and its date.
struct koukou_time_field {
  double koukou_runner::*time;
  int32_t (koukou_runner::*date)[3];
};
koukou_time_field koukou_time_of(int which) {
  static const koukou_time_field f[3] = {{&koukou_runner::best_1500, &koukou_runner::best_1500_date},
                                         {&koukou_runner::best_5000, &koukou_runner::best_5000_date},
                                         {&koukou_runner::best_10000, &koukou_runner::best_10000_date}};
  return f[which];
}

// High-school codes 3-5 always apply the grade filter and always draw name buttons.
void koukou_current_page(texts& t, int code) {
  static const char* titles[3] = {"高校現役1500mbestトップ10", "高校現役5000mbestトップ10", "高校現役10000mbestトップ10"};
  const koukou_time_field f = koukou_time_of(code - 3);
  const int filter = records_grade_filter_koukou;
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [&](int i) {
    const koukou_runner& r = koukou_runner_table[i];
    return filter == 0 || filter == r.grade ? r.*f.time : no_time;
  });
  runner_rows(t, titles[code - 3], koukou_runner_sort_idx, true, [&](int j) {
    const koukou_runner& r = koukou_runner_table[j];
    const int32_t(&d)[3] = r.*f.date;
    return top10_row{r.*f.time, field_text(r.name), r.grade, koukou_name(r.koukou), d[0], d[1], d[2]};
  });
}

// Codes 11 and 12. The section count comes from koukou_relay, each section shows its place 0, and
// there is no first-year block.
void koukou_relay_page(texts& t, int code) {
  const int which = code - 11;  // 0 年末駅伝, 1 居間駅伝
  const int type = which == 0 ? 1 : 3;
  int sections = 0;
  koukou_relay(type, sections);
  const koukou_team_record& team = koukou_rekidai_top10.team_record[which];
  relay_rows(t, which == 0 ? "年末駅伝チーム記録・区間記録" : "居間駅伝チーム記録・区間記録", team.time, team.year,
             field_text(team.koukou_name), sections, 140, true,
             [&](int s) { return koukou_section_top10_place(type, s, 0); });
}

// Same scheme as the university averages, but with each school's seven best. The sums are doubles
// divided by 7.0, and the static arrays are zeroed on every call.
void koukou_average_page(texts& t, int code) {
  static const char* titles[3] = {"高校best上位7人平均1500", "高校best上位7人平均5000", "高校best上位7人平均1万"};
  const koukou_time_field f = koukou_time_of(code - 14);
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count,
                 [&](int i) { return koukou_runner_table[i].*f.time; });
  static double sum[koukou_count];
  static int counted[koukou_count];
  std::fill(std::begin(sum), std::end(sum), 0.0);
  std::fill(std::begin(counted), std::end(counted), 0);
  for (int i = 0; i < koukou_runner_count; ++i) {
    const koukou_runner& r = koukou_runner_table[koukou_runner_sort_idx[i]];
    if (r.koukou < 0 || r.koukou >= koukou_count || counted[r.koukou] >= 7) continue;
    sum[r.koukou] += r.*f.time;
    ++counted[r.koukou];
  }
  // The school order lands in team_sort_key / team_finish_order, which the high-school count pages
  // also overwrite.
  rank_ascending(team_sort_key, team_finish_order, koukou_count, [&](int k) { return sum[k]; });
  average_columns(t, titles[code - 14], team_finish_order, koukou_name, [&](int k) { return sum[k] / 7.0; });
}

void koukou_page(texts& t, int code) {
  if (code >= 0 && code <= 2) return koukou_track_page(t, code);
  if (code >= 3 && code <= 5) return koukou_current_page(t, code);
  if (code == 11 || code == 12) return koukou_relay_page(t, code);
  if (code >= 14 && code <= 16) return koukou_average_page(t, code);
  if (code == 20) {
    static const struct { int x, r; const char* header; } cols[2] = {{180, 0, "年末駅伝優勝校"}, {460, 1, "居間駅伝優勝校"}};
    for (const auto& c : cols)
      last20_column(
          t, c.x, c.header, koukou_count, [&](int k, int e) { return koukou_school_table[k].race_history[c.r].place[e]; },
          [&](int k, int e) { return koukou_school_table[k].race_history[c.r].time[e]; }, koukou_name);
    return;
  }
  if (code == 21) return winners_page(t, 0);
  if (code == 22) {
    t.push_back({250, 60, "名声ランキング"});
    count_column(t, 180, 0, nullptr, team_sort_key, team_finish_order, koukou_count,
                 [](int k) { return koukou_school_table[k].meisei; }, koukou_name);
    return;
  }
  if (code == 23 || code == 24) {
    const int which = code - 23;
    t.push_back({490, 60, which == 0 ? "優勝回数ランキング" : "出場回数ランキング"});
    static const struct { int x, r; const char* header; } cols[2] = {{180, 0, "全国高校駅伝"}, {490, 1, "居間駅伝"}};
    for (const auto& c : cols)
      count_column(t, c.x, 80, c.header, team_sort_key, team_finish_order, koukou_count,
                   [&](int k) { return koukou_school_table[k].race_counts[c.r][which]; }, koukou_name);
  }
}

}  // namespace

// 0 for any race code other than 10, 11 or 1.
int univ_relay_sections(int race) {
  const univ_relay_book* b = univ_relay(race);
  return b ? b->sections : 0;
}

// An unknown race, or a section or place out of range, returns a value-initialised record.
section_top10_place univ_section_top10(int race, int section, int place) {
  const univ_relay_book* b = univ_relay(race);
  if (!b || section < 0 || section >= b->sections || place < 0 || place >= 10) return {};
  return {b->time[section][place], b->year[section][place], b->grade[section][place],
          field_text(b->runner[section][place]), field_text(b->univ[section][place])};
}

int koukou_relay_sections(int type) {
  int sections = 0;
  koukou_relay(type, sections);
  return sections;
}

section_top10_place koukou_section_top10_place(int type, int section, int place) {
  int sections = 0;
  const koukou_section_top10* b = koukou_relay(type, sections);
  if (!b || section < 0 || section >= sections || place < 0 || place >= 10) return {};
  return {b->time[section][place], b->year[section][place], b->grade[section][place],
          field_text(b->runner_name[section][place]), field_text(b->koukou_name[section][place])};
}

// tab 1 builds a university page; any other tab builds a high-school page.
std::vector<page_text> records_category_page(int tab, int code) {
  texts t;
  if (tab == 1)
    univ_page(t, code);
  else
    koukou_page(t, code);
  return t;
}

// Highest 0-based page of the all-winners list: the largest (school year - 1) / 20 over records
// with a school year of 1 or more. School years 1-20 give 0 and 21 gives 1, and the result is 0
// while the files are closed. It is capped at 2^20 before narrowing to int.
int records_last_page(int tab) {
  if (!winners_open(tab)) return 0;
  int n = 0;
  const winners_column* cols = winners_of(tab, n);
  int64_t last = 0;
  for (int c = 0; c < n; ++c)
    for (const rekidaiyuushou_record& r : winners_file_read(winners_path(cols[c]))) {
      const int64_t school_year = int64_t{r.year} - cols[c].year_back;
      if (school_year >= 1) last = std::max(last, (school_year - 1) / 20);
    }
  return static_cast<int>(std::min<int64_t>(last, 1 << 20));
}

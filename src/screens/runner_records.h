// The record parts of a runner's page, drawn the same wherever a runner is shown: times with
// their dates, and the result tables of the relays and meets by school year (upper years on top).
// Values are shown as stored: a race not run shows section 0, place 0 and 6000分01秒.
#pragma once
#include <string>

#include "core/records.h"
#include "platform/platform.h"
#include "shell/page.h"

// The letter "S" ... "E" of a letter index (held to 0-5) and of an ability value 1-99.
const char* rank_letter(int rank);
const char* trait_letter(int value);

// The traits line at (710, 40): "単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s", the same for a
// high-school runner, a university runner and a graduate.
template <typename Runner>
page_text traits_line(const Runner& r) {
  return {710, 40,
          format_text("単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s", trait_letter(r.solo), trait_letter(r.toughness),
                      trait_letter(r.charisma), trait_letter(r.wind_tolerance), trait_letter(r.heat_tolerance),
                      trait_letter(r.cold_tolerance), trait_letter(r.stability), trait_letter(r.recovery))};
}

// "%3d分%02d秒" with minutes int(t / 60) and seconds int(t) - 60 x minutes.
std::string minutes_text(double t);
// "%3d分%02d秒(%d年%d月%d日)" of a best or recent time and its date.
std::string dated_time_text(double t, const int32_t (&date)[3]);
// "%02d分%02d秒" with int(t) / 60 and int(t) % 60, as the result tables show run times.
std::string run_time_text(double t);

// One result table: the title at (x, y) and a row per school year from `years` down to 1, 24
// pixels apart. A row shows the year, then (when given) the section "%2d区" at x + 32, the place
// in `place_format` at x + place_dx and the run time at x + time_dx. Per-year arrays are indexed
// by year - 1.
struct result_table {
  int x, y;
  std::string title;
  int years;
  const int32_t* section;   // nullptr: no section column
  const int32_t* place;
  const char* place_format;  // "%2d位", "%3d位", "%5d位"; nullptr: 対校戦 "%d部 %d位"
  int place_dx;
  const double* time;
  int time_dx;
};
void result_table_draw(const result_table& table);

// A high-school runner's entry and best times, his memo ("メモ：" in `memo_label`) and his six
// result tables; the regional table is titled with the region of his school.
void koukou_record_draw(const koukou_runner& r, color_t memo_label);
// A university runner's nine result tables.
void univ_result_tables_draw(const univ_runner& r);

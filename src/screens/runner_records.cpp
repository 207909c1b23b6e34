/*
 * Formats a runner's times and race results into page texts. The time helpers turn stored seconds
 * into minutes-and-seconds text. result_table_draw lays out one race's rows, one per school year
 * with the newest at the top. koukou_record_draw and univ_result_tables_draw declare their tables
 * as literal rows fed to that same drawer: three years for a high-school runner and four for a
 * university runner.
 */
#include "screens/runner_records.h"

#include <algorithm>
#include <cmath>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// The whole seconds of a stored time, held to the range of an int (a damaged record stays
// drawable).
int whole_seconds(double t) {
  // NaN is handled first because a clamp would pass it through to the cast.
  if (std::isnan(t)) return 0;
  return static_cast<int>(std::clamp(t, -2147483000.0, 2147483000.0));
}

std::string region_name_of(int koukou) {
  // Every lookup is range-checked; a failure gives an empty name, so the title reads just 地区大会.
  if (koukou < 0 || koukou >= koukou_count) return "";
  const int pref = koukou_school_table[koukou].todoufuken;
  if (pref < 0 || pref >= todoufuken_count) return "";
  const int tiku = todoufuken_table[pref].tiku;
  if (tiku < 0 || tiku >= tiku_count) return "";
  return field_text(tiku_table[tiku].name);
}

}  // namespace

// Out-of-range ranks are held to 0-5. For example, 9 gives 5 and -1 gives 0.
const char* rank_letter(int rank) { return rank_letter_table[std::clamp(rank, 0, 5)]; }
const char* trait_letter(int value) { return rank_letter(ability_rank(value)); }

std::string minutes_text(double t) {
  // For t 275.6, m is 4 and the seconds are 275 - 240 = 35, giving "  4分35秒".
  const int m = whole_seconds(t / 60);
  return format_text("%3d分%02d秒", m, whole_seconds(t) - 60 * m);
}

std::string dated_time_text(double t, const int32_t (&date)[3]) {
  return minutes_text(t) + format_text("(%d年%d月%d日)", date[0], date[1], date[2]);
}

std::string run_time_text(double t) {
  const int s = whole_seconds(t);
  // For example, 605 seconds gives "10分05秒".
  return format_text("%02d分%02d秒", s / 60, s % 60);
}

void result_table_draw(const result_table& t) {
  std::vector<page_text> texts{{t.x, t.y, t.title}};
  for (int i = 0; i < t.years; ++i) {
    // Row i shows year years - i. With three years the rows read 3, 2, 1 downwards, 24 pixels
    // below the title and apart. e indexes the arrays from 0.
    const int year = t.years - i;
    const int e = year - 1;
    const int y = t.y + 24 * (i + 1);
    texts.push_back({t.x, y, format_text("%d年", year)});
    // Sections and placings are stored from 0 and shown from 1.
    if (t.section) texts.push_back({t.x + 32, y, format_text("%2d区", t.section[e] + 1)});
    const std::string place = t.place_format
                                  ? format_text(t.place_format, t.place[e] + 1)
                                  : format_text("%d部 %d位", t.place[e] / 10000, t.place[e] % 10000 + 1);
    texts.push_back({t.x + t.place_dx, y, place});
    texts.push_back({t.x + t.time_dx, y, run_time_text(t.time[e])});
  }
  draw_page_texts(texts);
}

void koukou_record_draw(const koukou_runner& r, color_t memo_label) {
  draw_page_texts({
      {300, 84, "入学時1500" + minutes_text(r.enrollment_1500)},
      {300, 108, "best1500" + dated_time_text(r.best_1500, r.best_1500_date)},
      {650, 108, "best5千" + dated_time_text(r.best_5000, r.best_5000_date)},
      {650, 132, "best1万" + dated_time_text(r.best_10000, r.best_10000_date)},
      {300, 204, "メモ：", memo_label},
      {348, 204, field_text(r.memo)},
  });
  // Each row gives x, y, title, years, sections, places, place format, the place's x offset, times
  // and the time's x offset. The 全体 rows have no sections.
  const result_table tables[] = {
      {300, 250, "年末駅伝予選", 3, r.yosenkoukou_section, r.yosenkoukou_section_place, "%3d位", 72,
       r.yosenkoukou_run_time, 130},
      {559, 250, "年末駅伝", 3, r.ekidenkoukou_section, r.ekidenkoukou_section_place, "%2d位", 72,
       r.ekidenkoukou_run_time, 114},
      {300, 400, region_name_of(r.koukou) + "地区大会", 3, r.tikutaikai_section, r.tikutaikai_section_place, "%3d位",
       72, r.tikutaikai_run_time, 130},
      {559, 400, "居間駅伝", 3, r.ekidenima_section, r.ekidenima_section_place, "%3d位", 72, r.ekidenima_run_time,
       130},
      {300, 550, "全体1500", 3, nullptr, r.zentai1500_place, "%5d位", 56, r.zentai1500_time, 130},
      {559, 550, "全体5000", 3, nullptr, r.zentai5000_place, "%5d位", 56, r.zentai5000_time, 130},
  };
  for (const result_table& t : tables) result_table_draw(t);
}

void univ_result_tables_draw(const univ_runner& r) {
  // The three 対校戦 rows pass no format, so their places are read as division and place.
  const result_table tables[] = {
      {300, 250, "10月駅伝", 4, r.ekiden10_section, r.ekiden10_section_place, "%2d位", 72, r.ekiden10_run_time, 114},
      {559, 250, "11月駅伝", 4, r.ekiden11_section, r.ekiden11_section_place, "%2d位", 72, r.ekiden11_run_time, 114},
      {818, 250, "正月駅伝", 4, r.ekiden01_section, r.ekiden01_section_place, "%2d位", 72, r.ekiden01_run_time, 114},
      {300, 400, "11月駅伝予選", 4, nullptr, r.yosen11_place, "%2d位", 72, r.yosen11_run_time, 130},
      {559, 400, "正月駅伝予選", 4, nullptr, r.yosen01_place, "%2d位", 72, r.yosen01_run_time, 130},
      {818, 400, "学生ハーフ", 4, nullptr, r.half03_place, "%2d位", 72, r.half03_run_time, 130},
      {300, 550, "対校戦5000", 4, nullptr, r.inkare5000_place, nullptr, 30, r.inkare5000_time, 130},
      {559, 550, "対校戦10000", 4, nullptr, r.inkare10000_place, nullptr, 30, r.inkare10000_time, 130},
      {818, 550, "対校戦ハーフ", 4, nullptr, r.inkarehalf_place, nullptr, 30, r.inkarehalf_time, 130},
  };
  for (const result_table& t : tables) result_table_draw(t);
}

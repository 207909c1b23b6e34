/*
 * Advances the calendar by one turn, rolls the new date's weather from per-month temperature bands
 * and one wind table, and appends to or searches the weather log. season_next_turn_and_tenki
 * updates cur_day, cur_month, cur_year, temperature_class and wind_class. tenki_log_append writes
 * those same globals, so it records the new date only when called after the turn step. Lookups
 * read fixed 20-byte records one by one from the start of the file.
 */
#include "season/calendar.h"

#include <cstdio>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"

namespace {

const char* const temperature_texts[5] = {"適温", "小暑", "中暑", "酷暑", "極寒"};
const char* const wind_texts[5] = {"無風", "弱風", "中風", "強風", "暴風"};

// The class of a draw c (0-99): that of the first band whose limit exceeds c.
struct band {
  int limit;
  int value;
};
// One row per month, with the comment columns giving the percentages of classes 0-4. For example,
// a January draw of 25 is below 30 and gives class 4, while a draw of 30 fails 30, passes 90 and
// gives class 0.
const band temperature_bands[12][3] = {
    {{30, 4}, {90, 0}, {100, 1}},  // January   60/10/-/-/30
    {{10, 4}, {80, 0}, {100, 1}},  // February  70/20/-/-/10
    {{5, 4}, {50, 0}, {100, 1}},   // March     45/50/-/-/5
    {{10, 0}, {80, 1}, {100, 2}},  // April     10/70/20
    {{3, 0}, {70, 1}, {100, 2}},   // May       3/67/30
    {{30, 1}, {90, 2}, {100, 3}},  // June      -/30/60/10
    {{10, 1}, {70, 2}, {100, 3}},  // July      -/10/60/30
    {{10, 1}, {70, 2}, {100, 3}},  // August
    {{30, 1}, {90, 2}, {100, 3}},  // September
    {{70, 1}, {95, 2}, {100, 3}},  // October   -/70/25/5
    {{30, 0}, {95, 1}, {100, 2}},  // November  30/65/5
    {{10, 4}, {90, 0}, {100, 1}},  // December  80/10/-/-/10
};
// Wind draws 0-9 give class 0, 10-69 class 1, 70-84 class 2, 85-96 class 3 and 97-99 class 4.
const band wind_bands[5] = {{10, 0}, {70, 1}, {85, 2}, {97, 3}, {100, 4}};

template <size_t N>
int band_of(const band (&bands)[N], int c) {
  for (const band& b : bands)
    if (c < b.limit) return b.value;
  // Reached only when c is at least the last limit; the last band's class is returned instead of
  // an error.
  return bands[N - 1].value;
}

}  // namespace

std::string turn_date_text(int year, int month, int day) {
  // Any day other than 5 or 15 shows as 下旬.
  const char* third = day == 5 ? "上旬" : day == 15 ? "中旬" : "下旬";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d年%d月%s", year, month, third);
  return buf;
}

const char* temperature_text(int temperature) {
  return temperature_texts[temperature >= 0 && temperature < 5 ? temperature : 0];
}

const char* wind_text(int wind) { return wind_texts[wind >= 0 && wind < 5 ? wind : 0]; }

void season_next_turn_and_tenki() {
  // Days run 5, 15, 25; from 25 the step gives 35, which wraps to the 5th of the next month, and
  // month 13 wraps to January of the next year.
  cur_day += 10;
  if (cur_day > 25) {
    cur_day = 5;
    cur_month += 1;
  }
  if (cur_month > 12) {
    cur_year += 1;
    cur_month = 1;
  }

  int c = get_rand(99);
  // An out-of-range month uses January's row, so the table index stays within 0-11.
  int month = cur_month >= 1 && cur_month <= 12 ? cur_month : 1;
  temperature_class = band_of(temperature_bands[month - 1], c);
  int w = get_rand(99);
  wind_class = band_of(wind_bands, w);
  // The 避暑地 meets are run in perfect weather; both draws are still made.
  bool cool_resort = (cur_month == 8 && (cur_day == 15 || cur_day == 25)) || (cur_month == 9 && cur_day == 5);
  if (cool_resort) {
    temperature_class = 0;
    wind_class = 0;
  }
}

void tenki_log_append() {
  const tenki_record r{cur_year, cur_month, cur_day, temperature_class, wind_class};
  append_file_later(tenki_log_path, &r, sizeof r);
}

tenki_scan tenki_log_scan(int year, int month, int day, tenki_record* found,
                          const std::function<bool()>& before_next) {
  if (!wait_for_file(tenki_log_path)) return tenki_scan::not_found;
  std::FILE* f = std::fopen(tenki_log_path, "rb");
  if (!f) return tenki_scan::not_found;
  tenki_record r;
  tenki_scan result = tenki_scan::not_found;
  // before_next runs between records and never before the first, so at least one record is always
  // read.
  for (bool first = true;; first = false) {
    if (!first && before_next && !before_next()) {
      result = tenki_scan::stopped;
      break;
    }
    // A short read, at end of file or on a truncated last record, ends the scan as not_found.
    if (std::fread(&r, sizeof r, 1, f) != 1) break;
    if (r.year == year && r.month == month && r.day == day) {
      result = tenki_scan::found;
      break;
    }
  }
  std::fclose(f);
  // *found is written only on a match, after the file is closed.
  if (result == tenki_scan::found && found) *found = r;
  return result;
}

bool tenki_log_find(int year, int month, int day, tenki_record* found) {
  return tenki_log_scan(year, month, day, found, {}) == tenki_scan::found;
}

// The calendar: three turns a month (the 5th 上旬, the 15th 中旬, the 25th 下旬), the weather of
// each turn, and the weather log "data/tenki/tenki.dat" with one record per completed turn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// One record of the weather log: the date and weather of one completed turn, little-endian.
struct tenki_record {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t temperature_class;
  int32_t wind_class;
};
static_assert(sizeof(tenki_record) == 20);

inline constexpr const char* tenki_log_path = "data/tenki/tenki.dat";

// "%d年%d月上旬", "%d年%d月中旬" or "%d年%d月下旬" for day 5, 15 or 25.
std::string turn_date_text(int year, int month, int day);
// Names of the weather classes; a value outside 0-4 shows as class 0 (適温, 無風).
const char* temperature_text(int temperature);
const char* wind_text(int wind);

// Moves the date one turn on and rolls the weather of the new date.
void season_next_turn_and_tenki();

// Appends the current date and weather to the weather log through the background writer.
void tenki_log_append();
// Finds the first record of a date in the weather log, reading record by record from the start;
// false when the log is missing or holds no record of that date. A record cut short at the end
// is not read.
bool tenki_log_find(int year, int month, int day, tenki_record* found);
// The same scan for a screen that keeps its window alive: `before_next` runs before every record
// after the first, and when it returns false the scan stops there (stopped; *found untouched).
enum class tenki_scan { found, not_found, stopped };
tenki_scan tenki_log_scan(int year, int month, int day, tenki_record* found,
                          const std::function<bool()>& before_next);

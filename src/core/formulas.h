// Shared formulas of the runners' time model, their letter grades, and the small constant
// tables built at start-up.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

// Letters of every grade: "S" "A" "B" "C" "D" "E", each with its terminator (12 bytes, saved
// in the settings head of the saved game). Index 0 is the best.
extern char rank_letter_table[6][2];
// Aptitude distance in km by aptitude code - 1450 (code = int(aptitude_distance x 10000)).
constexpr int aptitude_table_size = 251;
extern int32_t aptitude_distance_table[aptitude_table_size];
// Schools in each region's regional relay.
extern int32_t tiku_field_size[tiku_count];
// cp932 names of the temperature and wind classes (two full-width characters each).
extern char temperature_names[5][5];
extern char wind_names[5][5];
// The race day's temperature and wind names (a class outside 0..4 reads as the nearest), and the
// two as "<temperature> <wind>".
std::string temperature_text();
std::string wind_text();
std::string weather_pair_text();
// The word of a stored temperature or wind class ("適温" / "無風" for a class outside 1..4).
const char* temperature_word(int32_t c);
const char* wind_word(int32_t c);

// The aptitude distance in km of an aptitude coefficient, through the table; -1 when its index
// int(aptitude_distance x 10000) - 1450 is outside 0..250 (shown as "err").
int aptitude_distance_km(double aptitude_distance);
// Fills aptitude_distance_table.
void aptitude_distance_table_build();
// Fills tiku_field_size, rank_letter_table, temperature_names and wind_names.
void constant_tables_build();

// ---- time model ------------------------------------------------------------------------------
// A runner's raw time over d metres is base_power x d² + aptitude_distance x d.

// The raw time over d metres: (base_power x d) x d + aptitude_distance x d.
double raw_time(double base_power, double aptitude_distance, double d);
// The limit curve: int(0.0333 x x² - 114.25 x x + k) with x² an integer product, x an aptitude
// code. A runner's power value int(base_power x 1e9) does not fall below it through growth; k is
// his own 仮限界点, or 98470 for the standard curve.
constexpr double standard_karijougen = 98470;
int limit_curve(int x, double k);
// The high-school effective time of a raw time `base` over d metres.
double koukou_time_curve(double base, double d);
// The distance term in seconds added to a raw university time over d metres.
double distance_time_offset(double d);
// The aptitude code of an aptitude coefficient: int(aptitude_distance x 10000).
int aptitude_code(double aptitude_distance);
// The shown base power: int(base_power x 1e9) minus the reference of the aptitude code; below 0
// is better than the reference curve.
int base_power_difference(double base_power, double aptitude_distance);
// Letter index 0-5 of an ability 1-99 (>= 97 S ... < 20 E).
int ability_rank(int value);
// Letter index 0-5 of a base-power difference.
int base_power_rank(int difference);
// Letter indices 0-5 of a high-school runner's speed and stamina (his curve at 1500 m and
// 10000 m through the high-school curve).
int koukou_speed_rank(double base_power, double aptitude_distance);
int koukou_stamina_rank(double base_power, double aptitude_distance);
// Letter indices 0-5 of a university runner's theoretical 1500 m and marathon times.
int univ_speed_rank(int theoretical_1500);
int univ_stamina_rank(int theoretical_marathon);
// Seconds a university runner of the given 長距離粘り loses at d metres (0 below 15 km).
double nebari_time_loss(double d, int nebari);
// Seconds a university runner's スパート力 adds at any distance (never positive).
double spurt_time_gain(int spurt);

// ---- the same over runner records ------------------------------------------------------------
// Letter index of a university runner's base power (a live or a previous-race record alike).
int univ_runner_base_power_rank(const univ_runner& r);
int koukou_runner_speed_rank(const koukou_runner& r);
int koukou_runner_stamina_rank(const koukou_runner& r);
double nebari_time_loss(double d, const univ_runner& r);
double spurt_time_gain(const univ_runner& r);
int univ_runner_speed_rank(const univ_runner& r);
int univ_runner_stamina_rank(const univ_runner& r);
// A university runner's theoretical time over d metres in whole seconds:
// int(A d² + B d + nebari loss + spurt gain + distance term), summed left to right.
int univ_runner_theoretical_time(const univ_runner& r, double d);
// Stores the five theoretical times (5000 m, 10000 m, half, 1500 m, marathon) and the speed
// and stamina letters derived from them.
void univ_runner_theoretical_update(univ_runner& r);

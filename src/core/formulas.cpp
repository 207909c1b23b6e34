/*
 * Fills the constant tables at start-up and computes the runners' time model and letter grades
 * from it. aptitude_distance_table_build and constant_tables_build must run before
 * aptitude_distance_km, temperature_text or wind_text read the tables they fill. Each grade
 * function compares one value against five thresholds, so it yields an index from 0 to 5 into
 * rank_letter_table. univ_runner_theoretical_update computes a runner's five theoretical times and
 * then takes his speed and stamina grades from two of them.
 */
#include "core/formulas.h"

#include <cmath>
#include <cstring>

#include "core/cp932.h"
#include "core/game_state.h"

char rank_letter_table[6][2];
int32_t aptitude_distance_table[aptitude_table_size];
int32_t tiku_field_size[tiku_count];
char temperature_names[5][5];
char wind_names[5][5];

namespace {

// Runs of the aptitude table: the last index of each run and its distance in km.
struct aptitude_run {
  int last_index;
  int km;
};
// Each run fills the indices after the previous run's last index, up to and including its own. So
// indices 0..8 get 5 and 9..34 get 6. The last run ends at 250, which is aptitude_table_size - 1,
// so every slot of the table is filled.
constexpr aptitude_run aptitude_runs[] = {
    {8, 5},     {34, 6},    {64, 7},    {87, 8},    {106, 9},   {120, 10},  {133, 11},
    {145, 12},  {153, 13},  {162, 14},  {169, 15},  {175, 16},  {183, 17},  {190, 19},
    {194, 21},  {198, 22},  {201, 23},  {205, 24},  {209, 26},  {213, 27},  {250, 29},
};

constexpr int32_t tiku_field_sizes[tiku_count] = {6, 36, 24, 24, 30, 24, 36, 30, 24, 24, 24};

constexpr const char* temperature_texts[5] = {"適温", "小暑", "中暑", "酷暑", "極寒"};
constexpr const char* wind_texts[5] = {"無風", "弱風", "中風", "強風", "暴風"};

}  // namespace

void aptitude_distance_table_build() {
  // index carries over from one run to the next, so the runs must be listed with ascending
  // last_index.
  int index = 0;
  for (const auto& run : aptitude_runs)
    for (; index <= run.last_index; ++index) aptitude_distance_table[index] = run.km;
}

void constant_tables_build() {
  std::memcpy(tiku_field_size, tiku_field_sizes, sizeof tiku_field_size);
  // Six letters plus the terminator; index 0 is S, the best grade.
  const char letters[] = "SABCDE";
  for (int i = 0; i < 6; ++i) {
    rank_letter_table[i][0] = letters[i];
    rank_letter_table[i][1] = '\0';
  }
  for (int i = 0; i < 5; ++i) {
    set_field_text(temperature_names[i], temperature_texts[i]);
    set_field_text(wind_names[i], wind_texts[i]);
  }
}

double raw_time(double base_power, double aptitude_distance, double d) {
  return (base_power * d) * d + aptitude_distance * d;
}

int limit_curve(int x, double k) {
  // The square is an int32_t product. For limit_curve(1500, 98470): 0.0333 x 2250000 = 74925,
  // 114.25 x 1500 = 171375, and 74925 - 171375 + 98470 = 2020. The cast then truncates toward
  // zero.
  int32_t xx = x * x;
  return static_cast<int>(0.0333 * xx - 114.25 * x + k);
}

double koukou_time_curve(double base, double d) {
  double c = 0.0812 * std::pow(d, 1.0837);
  // A raw time below c comes back unchanged. Above it, a quadratic in the excess over c is added
  // to c.
  if (base < c) return base;
  double x = base - c;
  return (0.21 - 0.00002 * d) * x * x + (0.0004 * d - 0.5913) * x + c;
}

double distance_time_offset(double d) {
  double p = 0.0008155 * std::pow(d, 1.141421356);
  // Below 10 km a linear term is added as well. For d = 1500 that is 8500 x 0.005 = 42.5 s.
  if (d < 10000) p += (10000 - d) * 0.005;
  return p;
}

int aptitude_code(double aptitude_distance) { return static_cast<int>(aptitude_distance * 10000); }

int aptitude_distance_km(double aptitude_distance) {
  const double index = aptitude_distance * 10000 - 1450;  // NaN and huge values fail both tests
  if (!(index >= 0 && index < aptitude_table_size)) return -1;
  return aptitude_distance_table[aptitude_code(aptitude_distance) - 1450];
}

int base_power_difference(double base_power, double aptitude_distance) {
  return static_cast<int>(base_power * 1e9) - limit_curve(aptitude_code(aptitude_distance), standard_karijougen);
}

namespace {

// Index of the first threshold the value lies below; the last index when none.
template <size_t N>
int first_below(int value, const int (&thresholds)[N]) {
  // The thresholds ascend, so a lower time gets a better grade. univ_speed_rank(240) is not below
  // 227 or 237 but is below 245, giving 2 (B). A value at or above every threshold returns N,
  // which is 5 (E) for these arrays.
  for (size_t i = 0; i < N; ++i)
    if (value < thresholds[i]) return static_cast<int>(i);
  return static_cast<int>(N);
}

}  // namespace

int ability_rank(int value) {
  // These thresholds descend because a higher ability is better. A value of 85 gives 1 (A).
  static constexpr int thresholds[] = {97, 80, 60, 40, 20};
  for (int i = 0; i < 5; ++i)
    if (value >= thresholds[i]) return i;
  return 5;
}

int base_power_rank(int difference) {
  // A difference of -200 is not below -246 but is below -130, so it gets 1 (A).
  static constexpr int thresholds[] = {-246, -130, 0, 191, 699};
  return first_below(difference, thresholds);
}

int koukou_speed_rank(double base_power, double aptitude_distance) {
  double raw = raw_time(base_power, aptitude_distance, 1500);
  static constexpr int thresholds[] = {263, 292, 305, 334, 363};
  return first_below(static_cast<int>(koukou_time_curve(raw, 1500)), thresholds);
}

int koukou_stamina_rank(double base_power, double aptitude_distance) {
  double raw = raw_time(base_power, aptitude_distance, 10000);
  static constexpr int thresholds[] = {2030, 2226, 2311, 2505, 2689};
  return first_below(static_cast<int>(koukou_time_curve(raw, 10000)), thresholds);
}

int univ_speed_rank(int theoretical_1500) {
  static constexpr int thresholds[] = {227, 237, 245, 250, 253};
  return first_below(theoretical_1500, thresholds);
}

int univ_stamina_rank(int theoretical_marathon) {
  static constexpr int thresholds[] = {7764, 8654, 9854, 10675, 10885};
  return first_below(theoretical_marathon, thresholds);
}

double nebari_time_loss(double d, int nebari) {
  // x is the distance past 15 km in hundreds of metres. The 14999.999 keeps exactly 15000 m just
  // above zero. For the marathon with nebari 50: x ≈ 271.95, and the loss is 49 x 271.95 x 3/98 ≈
  // 407.9 s.
  double x = (d - 14999.999) / 100;
  if (x <= 0) return 0;
  return static_cast<double>(99 - nebari) * (x * (3.0 / 98.0));
}

// With spurt 49 the gain is -16 s.
double spurt_time_gain(int spurt) { return spurt * (-16.0 / 49.0); }

int univ_runner_base_power_rank(const univ_runner& r) {
  return base_power_rank(base_power_difference(r.base_power, r.aptitude_distance));
}
int koukou_runner_speed_rank(const koukou_runner& r) { return koukou_speed_rank(r.base_power, r.aptitude_distance); }
int koukou_runner_stamina_rank(const koukou_runner& r) {
  return koukou_stamina_rank(r.base_power, r.aptitude_distance);
}
double nebari_time_loss(double d, const univ_runner& r) { return nebari_time_loss(d, r.nebari); }
double spurt_time_gain(const univ_runner& r) { return spurt_time_gain(r.spurt); }
int univ_runner_speed_rank(const univ_runner& r) { return univ_speed_rank(r.theoretical_1500); }
int univ_runner_stamina_rank(const univ_runner& r) { return univ_stamina_rank(r.theoretical_marathon); }

int univ_runner_theoretical_time(const univ_runner& r, double d) {
  // The terms are summed left to right, and the cast truncates the total toward zero.
  double t = raw_time(r.base_power, r.aptitude_distance, d) + nebari_time_loss(d, r) + spurt_time_gain(r) +
             distance_time_offset(d);
  return static_cast<int>(t);
}

void univ_runner_theoretical_update(univ_runner& r) {
  // theoretical_1500 and theoretical_marathon must be stored before the speed and stamina grades
  // are read from them.
  r.theoretical_5000 = univ_runner_theoretical_time(r, 5000);
  r.theoretical_10000 = univ_runner_theoretical_time(r, 10000);
  r.theoretical_half = univ_runner_theoretical_time(r, 21097.5);
  r.theoretical_1500 = univ_runner_theoretical_time(r, 1500);
  r.theoretical_marathon = univ_runner_theoretical_time(r, 42195);
  r.speed = univ_runner_speed_rank(r);
  r.stamina = univ_runner_stamina_rank(r);
}

namespace {
std::string class_name(const char (&names)[5][5], int32_t c) {
  // The class is clamped to 0..4, and the field length passed is 5 bytes, the size of one name.
  return cp932_field_to_utf8(names[c < 0 ? 0 : c > 4 ? 4 : c], sizeof names[0]);
}
}  // namespace

std::string temperature_text() { return class_name(temperature_names, temperature_class); }
std::string wind_text() { return class_name(wind_names, wind_class); }
std::string weather_pair_text() { return temperature_text() + " " + wind_text(); }
// Any class outside 0..4 reads as index 0.
const char* temperature_word(int32_t c) { return temperature_texts[c >= 0 && c < 5 ? c : 0]; }
const char* wind_word(int32_t c) { return wind_texts[c >= 0 && c < 5 ? c : 0]; }

#include "core/formulas.h"

#include <cstring>

#include "core/cp932.h"

char rank_letter_table[6][2];
int32_t aptitude_distance_table[aptitude_table_size];
int32_t tiku_field_size[11];
char temperature_names[5][5];
char wind_names[5][5];

namespace {

// Runs of the aptitude table: the last index of each run and its distance in km.
struct aptitude_run {
  int last_index;
  int km;
};
constexpr aptitude_run aptitude_runs[] = {
    {8, 5},     {34, 6},    {64, 7},    {87, 8},    {106, 9},   {120, 10},  {133, 11},
    {145, 12},  {153, 13},  {162, 14},  {169, 15},  {175, 16},  {183, 17},  {190, 19},
    {194, 21},  {198, 22},  {201, 23},  {205, 24},  {209, 26},  {213, 27},  {250, 29},
};

constexpr int32_t tiku_field_sizes[11] = {6, 36, 24, 24, 30, 24, 36, 30, 24, 24, 24};

constexpr const char* temperature_texts[5] = {"適温", "小暑", "中暑", "酷暑", "極寒"};
constexpr const char* wind_texts[5] = {"無風", "弱風", "中風", "強風", "暴風"};

}  // namespace

void aptitude_distance_table_build() {
  int index = 0;
  for (const auto& run : aptitude_runs)
    for (; index <= run.last_index; ++index) aptitude_distance_table[index] = run.km;
}

void constant_tables_build() {
  std::memcpy(tiku_field_size, tiku_field_sizes, sizeof tiku_field_size);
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

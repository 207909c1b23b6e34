// The history files of the high-school relays, written by every high-school race day into
// "data/kako/<code>/": a result summary per school that ran, the summary of the whole field, the
// top ten of every section and the last state of the race (for the previous-race screens and the
// replay). Raw little-endian images, no header; the layouts below are the file formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/records.h"
#include "race/race_desc.h"

// One school's result in the latest edition it ran ("last_gaiyou_koukougoto%d.dat").
#pragma pack(push, 4)
struct gaiyou_koukou_record {
  int32_t year;
  int32_t place;                         // finishing place, from 0
  double total_time;
  int32_t passage_place[20];             // place by elapsed team time at the end of each section
  char runner_name[20][13];
  int32_t grade[20];
  int32_t section_place[20];             // the runner's place within the section
  double section_time[20];
};
#pragma pack(pop)
static_assert(sizeof(gaiyou_koukou_record) == 676);
static_assert(offsetof(gaiyou_koukou_record, total_time) == 8);
static_assert(offsetof(gaiyou_koukou_record, passage_place) == 16);
static_assert(offsetof(gaiyou_koukou_record, runner_name) == 96);
static_assert(offsetof(gaiyou_koukou_record, grade) == 356);
static_assert(offsetof(gaiyou_koukou_record, section_place) == 436);
static_assert(offsetof(gaiyou_koukou_record, section_time) == 516);

// The whole field's result ("last_gaiyou_zenkoku.dat" and the area files), indexed by school.
#pragma pack(push, 4)
struct gaiyou_all_record {
  int32_t year;
  int32_t place_by_school[koukou_count];  // -1 = not in the race
  double time_by_school[koukou_count];    // 360001 = not in the race
  char award_runner[20][13];              // 区間賞 of each section
  int32_t award_grade[20];
  char award_school[20][13];
  double award_time[20];
  int32_t meet_record_new;
  int32_t section_record_new[20];
};
#pragma pack(pop)
static_assert(sizeof(gaiyou_all_record) == 21740);
static_assert(offsetof(gaiyou_all_record, time_by_school) == 6968);
static_assert(offsetof(gaiyou_all_record, award_runner) == 20896);
static_assert(offsetof(gaiyou_all_record, award_grade) == 21156);
static_assert(offsetof(gaiyou_all_record, award_school) == 21236);
static_assert(offsetof(gaiyou_all_record, award_time) == 21496);
static_assert(offsetof(gaiyou_all_record, meet_record_new) == 21656);
static_assert(offsetof(gaiyou_all_record, section_record_new) == 21660);

// The top ten of every section: element [s * 10 + p] is place p of section s.
#pragma pack(push, 4)
struct kukantop10_record {
  int32_t year;
  char runner_name[200][13];
  int32_t grade[200];
  char school_name[200][13];
  double time[200];
};
#pragma pack(pop)
static_assert(sizeof(kukantop10_record) == 7604);
static_assert(offsetof(kukantop10_record, grade) == 2604);
static_assert(offsetof(kukantop10_record, school_name) == 3404);
static_assert(offsetof(kukantop10_record, time) == 6004);

// The last state of a high-school relay ("last.dat" / "last%d.dat"): twelve blocks in this order.
namespace last_dat_koukou {
constexpr size_t year = 0;
constexpr size_t kukansuu = 4;
constexpr size_t course_profile = 8;             // double[20][300]
constexpr size_t kukan_len = 48008;              // int32[20]
constexpr size_t temperature_class = 48088;
constexpr size_t wind_class = 48092;
constexpr size_t runners = 48096;                // koukou_runner[2685]
constexpr size_t teams = 50311296;               // koukou_team[179]
constexpr size_t runner_src = 60183504;          // int32[2685]
constexpr size_t team_src = 60194244;            // int32[179]
constexpr size_t meet_record_new = 60194960;
constexpr size_t section_record_new = 60194964;  // int32[20]
constexpr size_t bytes = 60195044;
static_assert(runners + sizeof(koukou_runner) * koukou_race_runner_max == teams);
static_assert(teams + sizeof(koukou_team) * koukou_race_team_max == runner_src);
static_assert(runner_src + sizeof(int32_t) * koukou_race_runner_max == team_src);
static_assert(team_src + sizeof(int32_t) * koukou_race_team_max == meet_record_new);
static_assert(section_record_new + sizeof(int32_t) * max_sections == bytes);
static_assert(course_profile + sizeof(double) * max_sections * max_steps == kukan_len);
}  // namespace last_dat_koukou

// The summaries as the writers fill them and the readers load them.
extern gaiyou_koukou_record koukou_gaiyou_table[koukou_count];
extern gaiyou_all_record koukou_gaiyou_all;
extern kukantop10_record koukou_kukantop10;

// File names of a high-school relay; `area` is the prefecture or region of the area races and
// ignored by the national and the spring relay.
std::string koukou_gaiyou_path(const race_desc& d, int school);
std::string koukou_gaiyou_all_path(const race_desc& d, int area);
std::string koukou_kukantop10_path(const race_desc& d, int area);
std::string koukou_last_path(const race_desc& d, int area);

// The writers, run after the race has been ranked (places, section places, history entry 0 and
// the record flags final). Each fills its table from the field and hands its file(s) to the
// background writer (core/file_writer.h), which reports a failure.
void koukou_gaiyou_write(const race_desc& d);
void koukou_gaiyou_all_write(const race_desc& d, int area);
void koukou_kukantop10_write(const race_desc& d, int area);
// Copies the field into koukou_race_runners / koukou_race_teams and writes the last state.
void koukou_last_write(const race_desc& d, int area);
// Reads a school's summary back into koukou_gaiyou_table[school] (false: missing or wrong size;
// the table keeps what it held). Every name read ends in NUL within its field.
bool koukou_gaiyou_read(const race_desc& d, int school);
// Reads the whole field's summary into koukou_gaiyou_all, on the same terms.
bool koukou_gaiyou_all_read(const race_desc& d, int area);

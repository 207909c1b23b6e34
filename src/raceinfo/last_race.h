// The previous-race loader: a university race's last.dat read back into the previous-race tables
// (last_univ_runner_table, last_univ_table and the course, weather and record-flag tables of
// raceinfo_state.h), in either form of the runner block: the compact form (only the runners who
// ran, in slot order, through the race's staging buffer) or the whole table. The form is told by
// the file's size; the two sizes never coincide.
#pragma once
#include <cstdint>
#include <string>

#include "core/records.h"

// What differs between the races that leave a last.dat.
struct last_race_form {
  int code;                                   // 1, 10, 11, 101, 111, 3 (the half marathon)
  const char* folder;                         // under data/kako/
  int compact_runners;                        // runner records of the compact form (its buffer's size); 0 = none
  univ_runner* staging;                       // the compact form's buffer
  int32_t (univ_runner::*section)[4];         // per school year, -1 = not entered
  int32_t (univ_runner::*place)[4];           // per school year, -1 = not placed
  // A track race loads no course: its file holds whatever course was loaded before, none at all
  // (0 sections) early in a new game.
  bool courseless = false;
};

// The form of a race code, null for a code that names no race.
const last_race_form* last_race_form_of(int code);
// "data/kako/<folder>/last.dat".
std::string last_race_path(const last_race_form& f);

// Layout of the file.
constexpr uint64_t last_dat_head_bytes = 48096;
constexpr uint64_t last_dat_univ_bytes = sizeof(univ_team) * univ_count + 4 + 4 * max_sections;
uint64_t last_dat_bytes(const last_race_form& f, bool compact);

// Staging buffers of the compact form, one per race, of one record per runner the race's field
// enters: 20 teams x 10 sections, 10 x 6, 15 x 8, 30 schools x 12 runners, 32 x 8. A race
// entering more is refused before it starts (race_compact_fits, race/race_after.h).
extern univ_runner last_compact_ekiden01[200];
extern univ_runner last_compact_ekiden10[60];
extern univ_runner last_compact_ekiden11[120];
extern univ_runner last_compact_yosen01[360];
extern univ_runner last_compact_yosen11[256];
// An all-zero runner: what an empty slot of the compact form starts from.
extern const univ_runner empty_univ_runner;

// A runner record that stands for no runner of the race: empty, with the race's section and place
// of every school year -1.
void last_race_blank_runner(const last_race_form& f, univ_runner& r);

// A runner's entry of the race for his school year; -1 when he has none or his grade names no
// school year (an empty slot of the compact form has grade 0). Every reader of a runner's race
// entries goes through these.
int32_t runner_race_entry(const univ_runner& r, int32_t (univ_runner::*entry)[4]);
inline int32_t last_runner_section(const last_race_form& f, const univ_runner& r) {
  return runner_race_entry(r, f.section);
}
inline int32_t last_runner_place(const last_race_form& f, const univ_runner& r) {
  return runner_race_entry(r, f.place);
}

// Fills the previous-race tables from the race's last.dat. A file that cannot be read, has
// neither form's size or holds a course out of range leaves every table as it was: the message
// "<path>の読み込みに失敗" is shown until a key (nothing for an unknown code) and false is
// returned; the caller goes back to where it came from.
bool last_race_load(int code);
// The same read without the message: on a failure the tables stay as they were and *failed_path
// (when given) names the file, empty for an unknown code.
bool last_race_read(int code, std::string* failed_path);
// The failure message of a read: "<path>の読み込みに失敗" (nothing for an empty path) until a key.
void last_race_failure_page(const std::string& path);
// A high-school relay's last state at `path`, for a race of `teams` team slots: the runner and
// school records into the working copies of the field (koukou_race_runners, koukou_race_teams),
// the slots' sources into last_koukou_runner_src / last_koukou_team_src, and the course, weather
// and record flags as above. A file that cannot be read, is not of the layout's size, holds a
// course out of range or a source of the race's slots outside the tables leaves every table as
// it was and gives false.
bool last_koukou_read(const std::string& path, int teams);
// The same, showing "<path>の読み込みに失敗" until a key on a failure; the caller goes back.
bool last_koukou_load(const std::string& path, int teams);
// How many reads have filled the previous-race tables so far: a reader that keeps what it
// computed from them knows by this whether another race has been read in since.
uint64_t last_race_reads();

// The course of the loaded race, clamped to the tables: its sections and the steps of section s
// (0 outside the course).
int last_sections_loaded();
int last_section_steps(int s);
// The elapsed time of a team's step grid from the start to `point` steps into `section`.
double last_elapsed_at(const double (&split)[max_sections][max_steps], int section, int point);

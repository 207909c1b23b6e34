// The four history files of the high-school relays (see koukou_files.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_results.h"
#include "race/race_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

// The writers fill these tables before handing them to the background writer, and the readers load
// into them. The race day's school chronicle also reads a school's summary back through
// koukou_gaiyou_table.
gaiyou_koukou_record koukou_gaiyou_table[koukou_count];
gaiyou_all_record koukou_gaiyou_all;
kukantop10_record koukou_kukantop10;

namespace {

// The time stored for a school that did not run, as the record layout notes.
constexpr double no_time = 360001.0;

int teams_of(const race_desc& d) { return koukou_field_teams(d); }
// Clamped so a bad section count never walks past the 20 section slots.
int sections_of() { return std::clamp(kukansuu, 0, max_sections); }

std::string kako(const race_desc& d) { return std::string("data/kako/") + d.code + "/"; }

// A name read from a file ends within its field, whatever the file holds.
template <size_t N>
void terminate_names(char (&names)[N][13]) {
  // Overwrites byte 12, so a name that fills all 13 bytes loses its last byte, but every name
  // stays terminated.
  for (char(&n)[13] : names) n[12] = '\0';
}

bool school_ok(int c) { return c >= 0 && c < koukou_count; }
bool runner_ok(int r) { return r >= 0 && r < koukou_runner_count; }

// Each relay keeps its own history in the slot its descriptor names. Callers pass a school index
// already checked by school_ok.
const koukou_race_history& history_of(const race_desc& d, int c) {
  return koukou_school_table[c].race_history[d.koukou->slot];
}

// Calls f(runner index, section, section place) for every entered runner of the field, in slot order.
template <typename F>
void for_field_entries(const race_desc& d, F f) {
  for (int i = 0; i < koukou_field_runners(d); ++i) {
    const int ri = koukou_race_runner_src[i];
    if (!runner_ok(ri)) continue;
    const koukou_runner& r = koukou_runner_table[ri];
    const int s = koukou_runner_section(d, r);
    if (s < 0) continue;
    // The place and time arrays hold one entry per school year, indexed by grade - 1, so grade
    // must be 1-3.
    f(ri, s, (r.*d.koukou->section_place)[r.grade - 1]);
  }
}

double section_time_of(const race_desc& d, const koukou_runner& r) { return (r.*d.koukou->run_time)[r.grade - 1]; }

}  // namespace

std::string koukou_gaiyou_path(const race_desc& d, int school) {
  return kako(d) + format_text("last_gaiyou_koukougoto%d.dat", school);
}
std::string koukou_gaiyou_all_path(const race_desc& d, int area) {
  return kako(d) + format_text(d.koukou->gaiyou_all_file, area);
}
std::string koukou_kukantop10_path(const race_desc& d, int area) {
  return kako(d) + format_text(d.koukou->kukantop10_file, area);
}
std::string koukou_last_path(const race_desc& d, int area) { return kako(d) + format_text(d.koukou->last_file, area); }

void koukou_gaiyou_write(const race_desc& d) {
  const int teams = teams_of(d);
  // Static: the elapsed team time accumulates over the section loop below and is reset only for
  // the field's schools.
  static double elapsed[koukou_count];
  for (int j = 0; j < teams; ++j) {
    const int c = koukou_race_team_src[j];
    if (!school_ok(c)) continue;
    koukou_gaiyou_table[c].place = history_of(d, c).place[0];
    koukou_gaiyou_table[c].total_time = history_of(d, c).time[0];
    elapsed[c] = 0.0;
  }
  for (int s = 0; s < sections_of(); ++s) {
    // The school's first runner of the section in slot order.
    static bool found[koukou_count];
    std::fill(std::begin(found), std::end(found), false);
    for_field_entries(d, [&](int ri, int rs, int place) {
      const koukou_runner& r = koukou_runner_table[ri];
      // Only the first runner of a school in a section is recorded. Rows of sections not run keep
      // what the table held.
      if (rs != s || found[r.koukou]) return;
      found[r.koukou] = true;
      gaiyou_koukou_record& g = koukou_gaiyou_table[r.koukou];
      record_name_copy(g.runner_name[s], r.name, sizeof r.name);
      g.grade[s] = r.grade;
      g.section_place[s] = place;
      g.section_time[s] = section_time_of(d, r);
    });
    // Own buffers: the race day reads the finishing order after the files are written.
    static double key[koukou_race_team_max];
    static int32_t order[koukou_race_team_max];
    for (int j = 0; j < teams; ++j) {
      const int c = koukou_race_team_src[j];
      key[j] = 0.0;
      order[j] = j;
      if (!school_ok(c)) continue;
      // Adds section s's step splits, so after this loop elapsed is the team time at the end of
      // section s. For example, a team at 3600 after section 0 whose section-1 splits sum to 1500
      // stands at 5100.
      for (int k = 0; k < kukan_len[s]; ++k) elapsed[c] += koukou_school_table[c].split[s][k];
      key[j] = elapsed[c];
    }
    // Passage places: equal elapsed times keep slot order (school-index order).
    stable_sort_by_key(key, order, teams);
    for (int p = 0; p < teams; ++p) {
      const int c = koukou_race_team_src[order[p]];
      // Place 0 is the team first at the end of the section.
      if (school_ok(c)) koukou_gaiyou_table[c].passage_place[s] = p;
    }
  }
  for (int j = 0; j < teams; ++j) {
    const int c = koukou_race_team_src[j];
    if (!school_ok(c)) continue;
    koukou_gaiyou_table[c].year = cur_year;
    // Each school gets its own file, named by its school index.
    write_file_later(koukou_gaiyou_path(d, c), &koukou_gaiyou_table[c], sizeof(gaiyou_koukou_record));
  }
}

void koukou_gaiyou_all_write(const race_desc& d, int area) {
  gaiyou_all_record& g = koukou_gaiyou_all;
  g.year = cur_year;
  // Schools not in the field keep -1 and 360001, so readers can tell who ran.
  std::fill(std::begin(g.place_by_school), std::end(g.place_by_school), -1);
  std::fill(std::begin(g.time_by_school), std::end(g.time_by_school), no_time);
  for (int j = 0; j < teams_of(d); ++j) {
    const int c = koukou_race_team_src[j];
    if (!school_ok(c)) continue;
    g.place_by_school[c] = history_of(d, c).place[0];
    g.time_by_school[c] = history_of(d, c).time[0];
  }
  for (int s = 0; s < sections_of(); ++s) {
    bool found = false;
    for_field_entries(d, [&](int ri, int rs, int place) {
      // The award goes to the section's place 0, and only to the first such runner in slot order.
      if (found || rs != s || place != 0) return;
      found = true;
      const koukou_runner& r = koukou_runner_table[ri];
      const koukou_team& school = koukou_school_table[r.koukou];
      record_name_copy(g.award_runner[s], r.name, sizeof r.name);
      g.award_grade[s] = r.grade;
      record_name_copy(g.award_school[s], school.name, sizeof school.name);
      g.award_time[s] = section_time_of(d, r);
    });
    g.section_record_new[s] = section_record_new[s];
  }
  g.meet_record_new = meet_record_new;
  write_file_later(koukou_gaiyou_all_path(d, area), &g, sizeof g);
}

void koukou_kukantop10_write(const race_desc& d, int area) {
  kukantop10_record& t = koukou_kukantop10;
  t.year = cur_year;
  for (int s = 0; s < sections_of(); ++s) {
    bool found[10] = {};
    for_field_entries(d, [&](int ri, int rs, int place) {
      // Places outside the top ten are skipped. Entries that no runner fills in this race keep the
      // table's old contents.
      if (rs != s || place < 0 || place > 9 || found[place]) return;
      found[place] = true;
      const koukou_runner& r = koukou_runner_table[ri];
      const koukou_team& school = koukou_school_table[r.koukou];
      // For example, section 2, place 4 goes to entry 24.
      const int e = s * 10 + place;
      record_name_copy(t.runner_name[e], r.name, sizeof r.name);
      t.grade[e] = r.grade;
      record_name_copy(t.school_name[e], school.name, sizeof school.name);
      t.time[e] = section_time_of(d, r);
    });
  }
  write_file_later(koukou_kukantop10_path(d, area), &t, sizeof t);
}

void koukou_last_write(const race_desc& d, int area) {
  for (int i = 0; i < koukou_field_runners(d); ++i) {
    const int ri = koukou_race_runner_src[i];
    // Runners and teams are copied slot by slot, so the stored slots match koukou_race_runner_src
    // and koukou_race_team_src, which are written in the same file.
    if (runner_ok(ri)) koukou_race_runners[i] = koukou_runner_table[ri];
  }
  for (int j = 0; j < teams_of(d); ++j) {
    const int c = koukou_race_team_src[j];
    if (school_ok(c)) koukou_race_teams[j] = koukou_school_table[c];
  }
  // The block order and sizes must match the offsets in last_dat_koukou; the static_asserts there
  // tie those offsets to the table sizes.
  const std::vector<const_file_block> blocks = {
      {&cur_year, sizeof cur_year},
      {&kukansuu, sizeof kukansuu},
      {course_profile, sizeof course_profile},
      {kukan_len, sizeof kukan_len},
      {&temperature_class, sizeof temperature_class},
      {&wind_class, sizeof wind_class},
      {koukou_race_runners, sizeof koukou_race_runners},
      {koukou_race_teams, sizeof koukou_race_teams},
      {koukou_race_runner_src, sizeof koukou_race_runner_src},
      {koukou_race_team_src, sizeof koukou_race_team_src},
      {&meet_record_new, sizeof meet_record_new},
      {section_record_new, sizeof section_record_new},
  };
  write_file_later(koukou_last_path(d, area), blocks);
}

bool koukou_gaiyou_read(const race_desc& d, int school) {
  if (!school_ok(school)) return false;
  gaiyou_koukou_record g;
  // A missing or short file leaves the table untouched. The name fields are terminated before the
  // record replaces the table entry.
  if (!read_file_exact(koukou_gaiyou_path(d, school), &g, sizeof g)) return false;
  terminate_names(g.runner_name);
  koukou_gaiyou_table[school] = g;
  return true;
}

bool koukou_gaiyou_all_read(const race_desc& d, int area) {
  static gaiyou_all_record g;  // 21 KB: kept off the stack
  if (!read_file_exact(koukou_gaiyou_all_path(d, area), &g, sizeof g)) return false;
  // Both name columns are terminated before the record replaces the shared summary.
  terminate_names(g.award_runner);
  terminate_names(g.award_school);
  koukou_gaiyou_all = g;
  return true;
}

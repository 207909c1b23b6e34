/*
 * Reads a race's last.dat back into the previous-race tables. Each race code maps to one entry of
 * forms, and the file's exact size decides whether the runner block is compact or the whole table.
 * The head, team table and record flags are read aside and checked; only then is any global table
 * written, with the runner block read last. last_koukou_read does the same for high-school relays
 * at fixed offsets and also checks the source indices. reads_done counts the reads that filled the
 * tables.
 */
#include "raceinfo/last_race.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "race/koukou_files.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/page.h"

univ_runner last_compact_ekiden01[200];
univ_runner last_compact_ekiden10[60];
univ_runner last_compact_ekiden11[120];
univ_runner last_compact_yosen01[360];
univ_runner last_compact_yosen11[256];
const univ_runner empty_univ_runner{};

namespace {

// A race with a compact form: as many runners as its buffer holds.
template <size_t N>
constexpr last_race_form compact_form(int code, const char* folder, univ_runner (&staging)[N],
                                      int32_t (univ_runner::*section)[4], int32_t (univ_runner::*place)[4],
                                      bool courseless = false) {
  // N comes from the buffer's own type, so compact_runners always equals the staging buffer's
  // size.
  return {code, folder, static_cast<int>(N), staging, section, place, courseless};
}

// Looked up linearly by last_race_form_of.
const last_race_form forms[] = {
    compact_form(1, "ekiden01", last_compact_ekiden01, &univ_runner::ekiden01_section,
                 &univ_runner::ekiden01_section_place),
    compact_form(10, "ekiden10", last_compact_ekiden10, &univ_runner::ekiden10_section,
                 &univ_runner::ekiden10_section_place),
    compact_form(11, "ekiden11", last_compact_ekiden11, &univ_runner::ekiden11_section,
                 &univ_runner::ekiden11_section_place),
    compact_form(101, "yosen01", last_compact_yosen01, &univ_runner::yosen01_section, &univ_runner::yosen01_place),
    compact_form(111, "yosen11", last_compact_yosen11, &univ_runner::yosen11_section, &univ_runner::yosen11_place,
                 true),
    // The half marathon's race day always writes the whole runner table.
    {3, "half03", 0, nullptr, &univ_runner::half03_section, &univ_runner::half03_place},
};

// The fixed fields before the runner block, as the file holds them.
struct last_head {
  // The static_assert below makes this packed head exactly the offset at which the runner block
  // starts.
  int32_t year;
  int32_t kukansuu;
  double course_profile[max_sections][max_steps];
  int32_t kukan_len[max_sections];
  int32_t temperature_class;
  int32_t wind_class;
};
static_assert(sizeof(last_head) == last_dat_head_bytes);

// A course that the readers can index safely.
bool head_usable(const last_head& h, bool courseless) {
  // A courseless race may have 0 sections; the others need at least 1. All max_sections lengths
  // are checked, including those past kukansuu, and both weather classes must lie in 0 to 4.
  if (h.kukansuu < (courseless ? 0 : 1) || h.kukansuu > max_sections) return false;
  for (int32_t len : h.kukan_len)
    if (len < 0 || len > max_steps) return false;
  return h.temperature_class >= 0 && h.temperature_class <= 4 && h.wind_class >= 0 && h.wind_class <= 4;
}

void head_apply(const last_head& h) {
  last_year = h.year;
  last_kukansuu = h.kukansuu;
  // Whole arrays are copied, so steps past the loaded course come from the file as well.
  std::memcpy(last_course_profile, h.course_profile, sizeof last_course_profile);
  std::memcpy(last_kukan_len, h.kukan_len, sizeof last_kukan_len);
  last_temperature_class = h.temperature_class;
  last_wind_class = h.wind_class;
}

uint64_t reads_done = 0;

}  // namespace

void last_race_failure_page(const std::string& path) {
  // An empty path (an unknown code) shows an empty line.
  message_page({{100, 100, path.empty() ? "" : path + "の読み込みに失敗"}});
}

const last_race_form* last_race_form_of(int code) {
  for (const last_race_form& f : forms)
    if (f.code == code) return &f;
  return nullptr;
}

std::string last_race_path(const last_race_form& f) { return std::string("data/kako/") + f.folder + "/last.dat"; }

uint64_t last_dat_bytes(const last_race_form& f, bool compact) {
  // For example, the compact ekiden10 file is the head plus 60 runner records plus the team table,
  // meet flag and section flags.
  const uint64_t runners = compact ? static_cast<uint64_t>(f.compact_runners) : univ_runner_count;
  return last_dat_head_bytes + runners * sizeof(univ_runner) + last_dat_univ_bytes;
}

void last_race_blank_runner(const last_race_form& f, univ_runner& r) {
  // The record is reset first, then all four school years' section and place are set to -1, so
  // runner_race_entry gives -1 for every year.
  r = empty_univ_runner;
  for (int y = 0; y < 4; ++y) {
    (r.*f.section)[y] = -1;
    (r.*f.place)[y] = -1;
  }
}

int32_t runner_race_entry(const univ_runner& r, int32_t (univ_runner::*entry)[4]) {
  // Grades 1 to 4 index years 0 to 3. Grade 0, an empty compact slot, or any other grade gives -1.
  if (r.grade < 1 || r.grade > 4) return -1;
  return (r.*entry)[r.grade - 1];
}

bool last_race_read(int code, std::string* failed_path) {
  const last_race_form* f = last_race_form_of(code);
  // An unknown code leaves the path empty, which the failure page shows as nothing.
  const std::string path = f ? last_race_path(*f) : "";
  auto fail = [&] {
    if (failed_path) *failed_path = path;
    return false;
  };
  if (!f) return fail();
  const file_reader in(path);  // the file just written is read from the writer's copy
  if (!in.is_open()) return fail();
  const uint64_t size = in.size();
  // The compact form is taken only when the race has one and the size matches it exactly;
  // otherwise the size must equal the whole-table size.
  const bool compact = f->compact_runners > 0 && size == last_dat_bytes(*f, true);
  if (!compact && size != last_dat_bytes(*f, false)) return fail();

  // Everything but the runner block is read aside and checked before any table changes. The
  // runner block is read last, straight into its table (the whole form) or the staging buffer:
  // after the size check only a failing disk can stop it midway, and then the runner table may
  // hold part of the file (as with the saved game's large tables).
  std::vector<last_head> head(1);
  // The head and team table are held on the heap.
  std::vector<univ_team> univs(univ_count);
  int32_t meet = 0;
  int32_t sections[max_sections];
  univ_runner* runners = compact ? f->staging : last_univ_runner_table;
  const size_t runner_bytes = (compact ? f->compact_runners : univ_runner_count) * sizeof(univ_runner);
  // The layout is: head, runners, teams, a 4-byte meet flag, then 4 bytes per section flag. This
  // matches last_dat_univ_bytes.
  const uint64_t after_runners = last_dat_head_bytes + runner_bytes;
  const uint64_t after_univs = after_runners + sizeof(univ_team) * univ_count;
  // The && chain stops at the first failure. The head is checked before anything else is read, and
  // the runner block, the only read into a live or staging table, comes last.
  bool ok = in.read_at(0, head.data(), sizeof(last_head)) && head_usable(head[0], f->courseless) &&
            in.read_at(after_runners, univs.data(), sizeof(univ_team) * univ_count) &&
            in.read_at(after_univs, &meet, sizeof meet) && in.read_at(after_univs + sizeof meet, sections, sizeof sections) &&
            in.read_at(last_dat_head_bytes, runners, runner_bytes);
  if (!ok) return fail();

  head_apply(head[0]);
  if (compact) {
    // The compact runners fill the first slots, and every slot after them is blanked: for
    // ekiden10, slots 60 onwards.
    std::memcpy(last_univ_runner_table, f->staging, runner_bytes);
    for (int i = f->compact_runners; i < univ_runner_count; ++i) last_race_blank_runner(*f, last_univ_runner_table[i]);
  }
  std::memcpy(last_univ_table, univs.data(), sizeof last_univ_table);
  last_meet_record_new = meet;
  std::memcpy(last_section_record_new, sections, sizeof last_section_record_new);
  // The counter rises only after every table has been replaced.
  ++reads_done;
  return true;
}

uint64_t last_race_reads() { return reads_done; }

bool last_race_load(int code) {
  std::string path;
  if (last_race_read(code, &path)) return true;
  last_race_failure_page(path);
  return false;
}

bool last_koukou_read(const std::string& path, int teams) {
  // The team count bounds the source checks below.
  if (teams < 0 || teams > koukou_race_team_max) return false;
  const file_reader in(path);  // the file just written is read from the writer's copy
  if (!in.is_open() || in.size() != last_dat_koukou::bytes) return false;
  // The course, the maps and the flags are read aside and checked first; the two big blocks go
  // straight into the working copies once nothing else can refuse the file.
  std::vector<last_head> head(1);
  std::vector<int32_t> runner_src(koukou_race_runner_max), team_src(koukou_race_team_max);
  int32_t meet = 0;
  int32_t sections[max_sections];
  namespace at = last_dat_koukou;
  bool ok = in.read_at(0, head.data(), sizeof(last_head)) && head_usable(head[0], false) &&
            in.read_at(at::runner_src, runner_src.data(), runner_src.size() * sizeof(int32_t)) &&
            in.read_at(at::team_src, team_src.data(), team_src.size() * sizeof(int32_t)) &&
            in.read_at(at::meet_record_new, &meet, sizeof meet) &&
            in.read_at(at::section_record_new, sections, sizeof sections);
  // Only the first `teams` slots are checked: team sources must name a school and runner sources a
  // runner, 15 per team, so 40 teams check 600 runner sources.
  for (int j = 0; ok && j < teams; ++j) ok = team_src[j] >= 0 && team_src[j] < koukou_count;
  for (int i = 0; ok && i < teams * 15; ++i) ok = runner_src[i] >= 0 && runner_src[i] < koukou_runner_count;
  ok = ok && in.read_at(last_dat_koukou::teams, koukou_race_teams, sizeof koukou_race_teams) &&
       in.read_at(last_dat_koukou::runners, koukou_race_runners, sizeof koukou_race_runners);
  if (!ok) return false;
  head_apply(head[0]);
  std::memcpy(last_koukou_runner_src, runner_src.data(), sizeof last_koukou_runner_src);
  std::memcpy(last_koukou_team_src, team_src.data(), sizeof last_koukou_team_src);
  last_meet_record_new = meet;
  std::memcpy(last_section_record_new, sections, sizeof last_section_record_new);
  ++reads_done;
  return true;
}

bool last_koukou_load(const std::string& path, int teams) {
  if (last_koukou_read(path, teams)) return true;
  last_race_failure_page(path);
  return false;
}

int last_sections_loaded() { return std::clamp(last_kukansuu, 0, max_sections); }

int last_section_steps(int s) {
  // Sections outside the loaded course give 0 steps.
  return s >= 0 && s < last_sections_loaded() ? std::clamp(last_kukan_len[s], 0, max_steps) : 0;
}

// Sums every step of the sections before `section`, plus the first `point` steps of `section`. For
// section 1 and point 5, that is all of section 0 and split[1][0..4]. Sections past the loaded
// course add nothing.
double last_elapsed_at(const double (&split)[max_sections][max_steps], int section, int point) {
  double t = 0;
  for (int s = 0; s <= section && s < last_sections_loaded(); ++s) {
    // point is capped at max_steps; a negative point adds no steps of that section.
    const int until = s < section ? last_section_steps(s) : std::min(point, max_steps);
    for (int k = 0; k < until; ++k) t += split[s][k];
  }
  return t;
}

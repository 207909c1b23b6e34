/*
 * Turns a relay's runner and university tables into results. Section places go into each runner's
 * grade-indexed place field. Records and all-time top tens go into the race's record book. The
 * finishing order goes into univ_sort_idx, and the history, count, seed and target-place steps
 * read it by position. The comparison record is one set of hikaku_* blocks handled as a whole
 * file. A new record re-reads the file, patches its own part and writes it back.
 * race_comparison_start copies the file to the _last path, so race_comparison_restore can bring
 * back the pre-race state. Progress pages pump messages and set game_mode to 1 when the window
 * closes.
 */
#include "race/race_results.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

constexpr double no_time = 360001.0;

// This list fixes the file layout; reading, clearing and writing all walk it, so the three stay in
// step.
std::vector<file_block> hikaku_blocks() {
  return {{hikaku_section_elapsed, sizeof hikaku_section_elapsed}, {hikaku_section_year, sizeof hikaku_section_year},
          {hikaku_section_runner, sizeof hikaku_section_runner},   {hikaku_section_school, sizeof hikaku_section_school},
          {hikaku_section_grade, sizeof hikaku_section_grade},     {hikaku_meet_elapsed, sizeof hikaku_meet_elapsed},
          {&hikaku_meet_year, sizeof hikaku_meet_year},            {hikaku_meet_team, sizeof hikaku_meet_team}};
}

// Whole seconds of a race time, truncated toward zero.
int32_t whole_seconds(double t) { return static_cast<int32_t>(t); }

// The runner slots of section s in place order (valid after the section places).
template <typename F>
void for_section_runners(F f) {
  // Walks sort_idx in place order, so it is valid only while sort_idx still holds the order
  // race_section_places built.
  for (int p = 0; p < univ_runner_count; ++p) {
    const int i = sort_idx[p];
    if (univ_runner_table[i].in_current_section == 1) f(i);
  }
}

// Stable, so equal keys keep index order.
void stable_order(double* key, int32_t* idx, int n) { stable_sort_by_key(key, idx, n); }

// The universities by time into univ_sort_idx / univ_sort_key, with the teams of the field that
// ran every section so far first, then those that missed one (their sum lacks a section: it
// cannot put them ahead of a full team), then the universities outside the field.
template <typename TimeOf>
void rank_field(const race_desc& d, const bool* missed, TimeOf time_of) {
  // After the time sort, two stable partitions keep time order inside each group. For example, A
  // (full, 40000), B (missed a section, 39000) and C (outside the field) end as A, B, C.
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, time_of);
  int32_t* const end = univ_sort_idx + univ_count;
  int32_t* const rest = std::stable_partition(univ_sort_idx, end, [&](int32_t u) {
    return !missed[u] && (univ_table[u].*d.qualified) == 1;
  });
  std::stable_partition(rest, end, [&](int32_t u) { return missed[u]; });
  // The partitions moved only the indices, so each key is recomputed to match its position.
  for (int p = 0; p < univ_count; ++p) univ_sort_key[p] = time_of(univ_sort_idx[p]);
}

}  // namespace

// The source length is bounded by src_size, and the cut to record_name_bytes - 1 keeps a
// terminating zero; memset zero-fills the bytes after the name.
void record_name_store(char* dst, const char* src, size_t src_size) {
  const size_t len = cp932_strnlen(src, src_size);
  const size_t n = cp932_cut_length(std::string_view(src, len), record_name_bytes - 1);
  std::memset(dst, 0, record_name_bytes);
  std::memcpy(dst, src, n);
}

void record_name_copy(char (&dst)[record_name_bytes], const char* src, size_t src_size) {
  record_name_store(dst, src, src_size);
}

std::string hikaku_path(const race_desc& d) { return std::string("data/kako/") + d.code + "/hikakukiroku.dat"; }
std::string hikaku_last_path(const race_desc& d) { return std::string("data/kako/") + d.code + "/hikakukiroku_last.dat"; }

bool hikaku_read(const std::string& path) { return read_file_blocks(path, hikaku_blocks()); }

void hikaku_clear() {
  for (const file_block& b : hikaku_blocks()) std::memset(b.data, 0, b.size);
}

void hikaku_write(const std::string& path) {
  std::vector<const_file_block> blocks;
  for (const file_block& b : hikaku_blocks()) blocks.push_back({b.data, b.size});
  write_file_later(path, blocks);
}

void race_comparison_start(const race_desc& d, const std::string& path, const std::string& last_path) {
  // On a failed read, a race flagged fresh-when-missing starts from an empty record; any other
  // race keeps what is in memory.
  if (!hikaku_read(path) && d.comparison_fresh_when_missing) hikaku_clear();
  // Written even when the read failed, so the _last copy always matches the record the race starts
  // from.
  hikaku_write(last_path);
  meet_record_new = 0;
  std::fill(std::begin(section_record_new), std::end(section_record_new), 0);
}

void race_comparison_start(const race_desc& d) { race_comparison_start(d, hikaku_path(d), hikaku_last_path(d)); }

bool race_progress_banner(int section_no, int count) {
  return race_progress_page(format_text("%d区の走路を準備中です…  %d", section_no, count));
}

bool race_progress_page(const std::string& line) {
  clear_draw_screen();
  draw_string_to_handle(300, 200, line.c_str(), text_grey(), font_main);
  if (vacation_active == 1) {
    draw_format_string_to_handle(300, 400, text_grey(), font_main, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                                 vacation_until_year, vacation_until_month);
    draw_format_string_to_handle(300, 440, text_grey(), font_main, "現在%d年%d月", cur_year, cur_month);
  }
  progress_page_flip("section");
  // A nonzero result means the window went away; game_mode 1 tells the callers to stop.
  if (process_message() != 0) {
    game_mode = 1;
    return false;
  }
  return true;
}

bool race_section_end(const race_desc& d, int s) {
  // The banner shows the section's full step count before the places and records are computed.
  if (!race_progress_banner(s + 1, kukan_len[s])) return false;
  race_section_places(d, s);
  race_section_records(d, s);
  return true;
}

void race_section_places(const race_desc& d, int s) {
  (void)s;
  // Runners outside the section get no_time and sort last; for_section_runners then skips them, so
  // p counts section runners only, from 0.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&d](int i) {
    const univ_runner& r = univ_runner_table[i];
    return r.in_current_section == 1 ? (r.*d.run_time)[r.grade - 1] : no_time;
  });
  int p = 0;
  for_section_runners([&](int i) {
    univ_runner& r = univ_runner_table[i];
    (r.*d.section_place)[r.grade - 1] = p++;
  });
}

bool record_improve(const record_fields& r, const record_holder& h) {
  // Strict comparison: equalling a record leaves the old holder in place.
  if (!(h.time < *r.time)) return false;
  *r.time = h.time;
  *r.year = cur_year;
  if (r.grade) *r.grade = h.grade;
  if (r.name) record_name_store(r.name, h.name, h.name_size);
  if (r.school) record_name_store(r.school, h.school, h.school_size);
  return true;
}

int section_top10_enter(const section_top10_tables& b, int s, const record_holder& h) {
  int rank = 0;
  while (rank < 10 && !(h.time < b.time[s][rank])) ++rank;
  if (rank == 10) return -1;
  // Shifts ranks down from the bottom, so the old tenth entry is dropped.
  for (int j = 9; j > rank; --j) {
    b.time[s][j] = b.time[s][j - 1];
    b.year[s][j] = b.year[s][j - 1];
    b.grade[s][j] = b.grade[s][j - 1];
    std::memcpy(b.runner[s][j], b.runner[s][j - 1], record_name_bytes);
    std::memcpy(b.school[s][j], b.school[s][j - 1], record_name_bytes);
  }
  b.time[s][rank] = h.time;
  b.year[s][rank] = cur_year;
  b.grade[s][rank] = h.grade;
  record_name_copy(b.runner[s][rank], h.name, h.name_size);
  record_name_copy(b.school[s][rank], h.school, h.school_size);
  return rank;
}

void section_record_taken(const std::string& comparison_path, int s, const record_holder& h, const double* steps) {
  section_record_new[s] = 1;
  // Re-reading first keeps the other sections and the meet profile as they are on disk; only
  // section s is replaced.
  hikaku_read(comparison_path);
  // Steps beyond the section keep what the record held.
  for (int k = 0; k < kukan_len[s]; ++k) hikaku_section_elapsed[s][k] = steps[k];
  hikaku_section_year[s] = cur_year;
  record_name_copy(hikaku_section_runner[s], h.name, h.name_size);
  record_name_copy(hikaku_section_school[s], h.school, h.school_size);
  hikaku_section_grade[s] = h.grade;
  hikaku_write(comparison_path);
}

bool meet_record_enter(const record_fields& meet, const std::string& comparison_path, const record_holder& winner,
                       const double (*split)[max_steps]) {
  // The comparison file is touched only when the meet record falls.
  if (!record_improve(meet, winner)) return false;
  meet_record_new = 1;
  hikaku_read(comparison_path);
  for (int s = 0; s < kukansuu && s < max_sections; ++s)
    for (int k = 0; k < kukan_len[s]; ++k) hikaku_meet_elapsed[s][k] = split[s][k];
  hikaku_meet_year = cur_year;
  record_name_copy(hikaku_meet_team, winner.name, winner.name_size);
  hikaku_write(comparison_path);
  return true;
}

// memmove because source and destination overlap; each edition moves one slot back and the oldest
// is dropped.
void race_history_open(int32_t (&place)[history_editions], double (&time)[history_editions]) {
  std::memmove(&place[1], &place[0], sizeof(int32_t) * (history_editions - 1));
  std::memmove(&time[1], &time[0], sizeof(double) * (history_editions - 1));
  place[0] = -1;
  time[0] = no_time;
}

// counts[1] is entries and counts[2] the best 0-based place; counts[0], wins, is raised by
// race_counts.
void race_entry_count(int32_t (&counts)[3], int place) {
  counts[1] += 1;
  if (place < counts[2]) counts[2] = place;
}

void race_section_records(const race_desc& d, int s) {
  const relay_record_book& b = *d.records;
  // Holders carry whole seconds and the runner's current grade.
  auto holder = [&d](const univ_runner& r) {
    const univ_team& u = univ_table[r.univ];
    return record_holder{whole_seconds((r.*d.run_time)[r.grade - 1]), r.grade, r.name, sizeof r.name, u.name,
                         sizeof u.name};
  };
  // All-time top ten; a new first place is the section record and its comparison profile.
  const section_top10_tables top10{b.top10_time, b.top10_year, b.top10_grade, b.top10_runner, b.top10_univ};
  // Rank 0 from the top ten is a new section record, which also stores his steps of this grade.
  for_section_runners([&](int i) {
    const univ_runner& r = univ_runner_table[i];
    if (section_top10_enter(top10, s, holder(r)) == 0)
      section_record_taken(hikaku_path(d), s, holder(r), r.split[r.grade - 1]);
  });
  // First-year record of all universities: at most one replacement.
  bool replaced = false;
  // In place order, so the fastest first-year gets the first try; once one has improved the
  // record, the rest are skipped.
  for_section_runners([&](int i) {
    const univ_runner& r = univ_runner_table[i];
    if (replaced || r.grade != 1) return;
    replaced = record_improve({&b.first_year_time[s], &b.first_year_year[s], nullptr, b.first_year_runner[s],
                               b.first_year_univ[s]},
                              holder(r));
  });
  // The schools' first-year records, then the schools' section records.
  for_section_runners([&](int i) {
    const univ_runner& r = univ_runner_table[i];
    if (r.grade != 1) return;
    // Each school keeps its own records per record_slot; within a school, a slower runner later in
    // place order cannot beat a faster one stored just before.
    univ_first_year_section_records& rec = univ_table[r.univ].first_year_section_records[d.record_slot];
    record_improve({&rec.time[s], &rec.year[s], nullptr, rec.name[s]}, holder(r));
  });
  for_section_runners([&](int i) {
    const univ_runner& r = univ_runner_table[i];
    univ_section_records& rec = univ_table[r.univ].section_records[d.record_slot];
    record_improve({&rec.time[s], &rec.year[s], &rec.grade[s], rec.name[s]}, holder(r));
  });
}

void race_history_shift(const race_desc& d) {
  for (univ_team& t : univ_table) {
    univ_race_history& h = t.race_history[d.record_slot];
    race_history_open(h.place, h.total_time);
  }
}

bool race_team_short(const race_desc& d, int u) {
  if (u < 0 || u >= univ_count || (univ_table[u].*d.qualified) != 1) return false;
  // Bit s is set when a runner of u runs section s.
  uint32_t ran = 0;
  for (const univ_runner& r : univ_runner_table) {
    const int s = r.univ == u ? race_runner_section(d, r) : -1;
    if (s >= 0) ran |= 1u << s;
  }
  // Sections of length 0 are not on the course, so they cannot make a team short.
  for (int s = 0; s < kukansuu && s < max_sections; ++s)
    if (kukan_len[s] > 0 && !(ran & (1u << s))) return true;
  return false;
}

void race_finishing_order(const race_desc& d) {
  bool short_team[univ_count];
  for (int u = 0; u < univ_count; ++u) short_team[u] = race_team_short(d, u);
  rank_field(d, short_team, [](int u) { return univ_table[u].race_total_time; });
}

// Needs race_history_shift and race_finishing_order first, since it fills slot 0 from
// univ_sort_idx positions.
void race_newest_history(const race_desc& d) {
  for (int p = 0; p < univ_count; ++p) {
    univ_team& t = univ_table[univ_sort_idx[p]];
    const bool ran = (t.*d.qualified) == 1;
    t.race_history[d.record_slot].place[0] = ran ? p : -1;
    t.race_history[d.record_slot].total_time[0] = ran ? t.race_total_time : no_time;
  }
}

void race_meet_record(const race_desc& d) {
  const relay_record_book& b = *d.records;
  // Position 0 of the finishing order is the winner; his total is truncated to whole seconds and
  // no grade is kept.
  const univ_team& w = univ_table[univ_sort_idx[0]];
  meet_record_enter({b.team_time, b.team_year, nullptr, b.team_name}, hikaku_path(d),
                    {whole_seconds(w.race_total_time), 0, w.name, sizeof w.name}, w.split);
}

void race_best_totals(const race_desc& d) {
  for (univ_team& t : univ_table) {
    if ((t.*d.qualified) != 1) continue;
    const int32_t total = whole_seconds(t.race_total_time);
    if (total < t.best_total_time[d.record_slot]) {
      t.best_total_time[d.record_slot] = total;
      t.best_total_year[d.record_slot] = cur_year;
    }
  }
}

void race_counts(const race_desc& d) {
  // The winner's win count is raised without checking that it qualified.
  univ_table[univ_sort_idx[0]].race_counts[d.record_slot][0] += 1;
  for (int p = 0; p < univ_count; ++p) {
    univ_team& t = univ_table[univ_sort_idx[p]];
    if ((t.*d.qualified) == 1) race_entry_count(t.race_counts[d.record_slot], p);
  }
}

void race_fatigue(const race_desc& d) {
  for (univ_runner& r : univ_runner_table) {
    const int s = race_runner_section(d, r);
    // Only runners placed in a section of the loaded course gain fatigue.
    if (s >= 0 && s < kukansuu) r.fatigue += d.fatigue_added;
  }
}

void race_seeds(const race_desc& d) {
  for (int p = 0; p < univ_count; ++p) {
    univ_team& t = univ_table[univ_sort_idx[p]];
    // The first seed_count of the finishing order get 1, all others 0; a null member pointer
    // leaves that field untouched.
    const int32_t v = p < d.seed_count ? 1 : 0;
    if (d.seed) t.*d.seed = v;
    if (d.next_field) t.*d.next_field = v;
  }
}

void race_target_places(const race_desc& d) {
  if (!d.target_places) return;
  for (int p = 0; p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    univ_team& t = univ_table[u];
    // The previous target is saved before it is overwritten.
    ekiden01_target_place[u] = t.target_place;
    if (p >= d.seed_count) {
      t.target_place = 9;
    } else {
      // A seed aims at or above its own place, clamped at 0. For example, p = 3 with get_rand
      // returning 1 gives target 1.
      const int target = p - 1 - get_rand(4);
      t.target_place = target < 0 ? 0 : target;
    }
  }
}

void race_comparison_restore(const race_desc& d) { hikaku_read(hikaku_last_path(d)); }

bool race_place_graph_banner() {
  clear_draw_screen();
  draw_string_to_handle(200, 372, "順位推移グラフ用の変数に代入しながら走り込み中です…", text_grey(), font_main);
  progress_page_flip("place graph");
  if (process_message() != 0) {
    game_mode = 1;
    return false;
  }
  return true;
}

bool race_place_graph(const race_desc& d) {
  if (!race_place_graph_banner()) return false;
  race_place_graph_tables(d);
  return true;
}

void race_team_elapsed(const race_desc& d, const univ_team* teams, int sections, const int32_t* lens) {
  for (int u = 0; u < univ_count; ++u) {
    const univ_team& t = teams[u];
    const bool ran = (t.*d.qualified) == 1;
    double x = 0.0;
    for (int s = 0; s < sections && s < max_sections; ++s)
      for (int k = 0; k < lens[s] && k < max_steps; ++k) {
        // Cumulative per step; a university outside the field adds 1001 s a step, giving 1001,
        // 2002, 3003 over three steps.
        x += ran ? t.split[s][k] : 1001.0;
        team_elapsed[u][s][k] = x;
      }
  }
}

void race_place_graph_tables(const race_desc& d) {
  race_team_elapsed(d, univ_table, kukansuu, kukan_len);
  // The places follow the finishing order's rule at every point: a team of the field counts the
  // steps it ran, and once it has missed a section it ranks behind the teams that have not.
  double ran[univ_count] = {};
  bool missed[univ_count] = {};
  // ran adds only the steps actually run, and the first no_time step sets missed for every later
  // point.
  for (int s = 0; s < kukansuu && s < max_sections; ++s)
    for (int k = 0; k < kukan_len[s]; ++k) {
      for (int u = 0; u < univ_count; ++u) {
        if ((univ_table[u].*d.qualified) != 1) continue;
        const double t = univ_table[u].split[s][k];
        if (t == no_time)
          missed[u] = true;
        else
          ran[u] += t;
      }
      // Field teams are keyed by the time they actually ran, the others by their 1001-a-step
      // elapsed time, which keeps them in index order behind.
      rank_field(d, missed, [&](int u) { return (univ_table[u].*d.qualified) == 1 ? ran[u] : team_elapsed[u][s][k]; });
      // Stored per point, indexed [university][section][step].
      for (int p = 0; p < univ_count; ++p) team_point_place[univ_sort_idx[p]][s][k] = p;
    }
}

void race_entry_ranks(const race_desc& d) { race_entry_ranks_of(d, univ_runner_table, kukansuu); }

void race_entry_ranks_of(const race_desc& d, const univ_runner* runners, int sections) {
  // Rounds 0, 1 and 2 rank by best 5000 m, 10000 m and half-marathon times.
  int32_t (*ranks[3])[max_sections] = {entry_place_best1, entry_place_best2, entry_place_best3};
  for (int s = 0; s < sections && s < max_sections; ++s)
    for (int round = 0; round < 3; ++round) {
      // Each round resets every key to no_time and the order to identity, so a team with no runner
      // in the section ranks behind those with one.
      for (int t = 0; t < race_team_max; ++t) {
        team_sort_key[t] = no_time;
        team_finish_order[t] = t;
      }
      // The first runner in slot order of each university in section s.
      bool seen[univ_count] = {};
      for (int j = 0; j < univ_runner_count; ++j) {
        const univ_runner& r = runners[j];
        if (race_runner_section(d, r) != s || seen[r.univ]) continue;
        seen[r.univ] = true;
        team_sort_key[r.univ] = round == 0 ? r.best_5000 : round == 1 ? r.best_10000 : r.best_half;
      }
      // Stable, so teams with equal keys keep index order.
      stable_order(team_sort_key, team_finish_order, race_team_max);
      for (int p = 0; p < race_team_max; ++p) ranks[round][team_finish_order[p]][s] = p;
    }
}

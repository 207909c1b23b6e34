/*
 * Runs one university meet at 5000 m, 10000 m or the half, chosen through a meet_fields table,
 * from the runners' times to the result screen. meet_run is the driver and the order of calls
 * matters. meet_results computes the times and leaves sort_idx in finishing order, and every later
 * step rebuilds the order of runners from that sort_idx with finishers. On the inter-college date,
 * the place codes it writes per grade feed the diaries, the points and the chronicles. After the
 * half, the standings close and the season chronicles follow. race_done keeps all of this from
 * running twice, so a second call only shows the result screen again.
 */
#include "univ_meets/univ_meets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/inkare_standings.h"
#include "core/names.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_logs.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "univ_meets/track_meet.h"

// Reset to -1 and refilled by each meet_records_update call. At most 40 slots are listed, and
// further personal bests in the same race go unlisted.
int32_t meet_pb_list[40];

namespace {

// The sort key for slots that did not run. It is larger than the meet times it is ranked with, so
// non-runners fall behind every finisher in sort_idx.
constexpr double no_time = 360001;
// Divisions are numbered 1..4, and the per-division counters are sized divisions + 1 so they can
// be indexed by the division number itself.
constexpr int divisions = 4;
// The first eight of each division score points and appear in the inter-college chronicles.
constexpr int scoring_places = 8;

// clang-format off
const meet_fields fields_5000 = {
    5000, &univ_runner::entry_5000, &univ_runner::inkare5000_place, &univ_runner::inkare5000_time,
    &univ_runner::recent_5000, &univ_runner::recent_5000_date, &univ_runner::best_5000, &univ_runner::best_5000_date,
    kiroku_5000_top10_time, kiroku_5000_top10_year, kiroku_5000_top10_month, kiroku_5000_top10_day,
    kiroku_5000_top10_runner, kiroku_5000_top10_univ, kiroku_5000_top10_grade,
    &kiroku_5000_first_year_time, &kiroku_5000_first_year_year, &kiroku_5000_first_year_month,
    &kiroku_5000_first_year_day, kiroku_5000_first_year_runner, kiroku_5000_first_year_univ,
    0, 10, 1, false,
    {"対校戦5千ｍ", "避暑地5千ｍ", "5000m記録会"},
    {"対校戦%d部 5000m %d位 %3d分%02d秒 (%s %s)", "避暑地5000m %d位 %3d分%02d秒 (%s %s)",
     "5000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    "5000m"};
// The four values after the record pointers are the school-record index, the meet fatigue, the
// summer-meet fatigue and the tenacity flag. Here they are 1, 15, 2 and false, and only the half
// sets tenacity.
const meet_fields fields_10000 = {
    10000, &univ_runner::entry_10000, &univ_runner::inkare10000_place, &univ_runner::inkare10000_time,
    &univ_runner::recent_10000, &univ_runner::recent_10000_date, &univ_runner::best_10000, &univ_runner::best_10000_date,
    kiroku_10000_top10_time, kiroku_10000_top10_year, kiroku_10000_top10_month, kiroku_10000_top10_day,
    kiroku_10000_top10_runner, kiroku_10000_top10_univ, kiroku_10000_top10_grade,
    &kiroku_10000_first_year_time, &kiroku_10000_first_year_year, &kiroku_10000_first_year_month,
    &kiroku_10000_first_year_day, kiroku_10000_first_year_runner, kiroku_10000_first_year_univ,
    1, 15, 2, false,
    {"対校戦1万ｍ", "避暑地1万ｍ", "10000m記録会"},
    {"対校戦%d部 10000m %d位 %3d分%02d秒 (%s %s)", "避暑地10000m %d位 %3d分%02d秒 (%s %s)",
     "10000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    "10000m"};
// The half uses school-record index 2, fatigue 15, summer fatigue 3 and tenacity on, so only its
// time gets the tenacity term in meet_time_of.
const meet_fields fields_half = {
    21097.5, &univ_runner::entry_half, &univ_runner::inkarehalf_place, &univ_runner::inkarehalf_time,
    &univ_runner::recent_half, &univ_runner::recent_half_date, &univ_runner::best_half, &univ_runner::best_half_date,
    kiroku_half_top10_time, kiroku_half_top10_year, kiroku_half_top10_month, kiroku_half_top10_day,
    kiroku_half_top10_runner, kiroku_half_top10_univ, kiroku_half_top10_grade,
    &kiroku_half_first_year_time, &kiroku_half_first_year_year, &kiroku_half_first_year_month,
    &kiroku_half_first_year_day, kiroku_half_first_year_runner, kiroku_half_first_year_univ,
    2, 15, 3, true,
    {"対校戦ハーフ", "避暑地ハーフ", "市民ハーフ"},
    {"対校戦%d部 ハーフ %d位 %3d分%02d秒 (%s %s)", "避暑地ハーフ %d位 %3d分%02d秒 (%s %s)",
     "市民ハーフ %d位 %3d分%02d秒 (%s %s)"},
    "ハーフ"};
// clang-format on

int32_t& slot_of(int base, int u) { return option_slots[base + u]; }

// The grade check is needed because per-grade arrays are indexed with grade - 1. The university
// check is needed because univ indexes univ_table and the option slots.
bool runs(const univ_runner& r, const meet_fields& f) {
  return r.*f.entry == 1 && r.grade >= 1 && r.grade <= 4 && r.univ >= 0 && r.univ < univ_count;
}

// Truncates toward zero, so 845.9 s becomes 845. All records, diaries and log lines use whole
// seconds.
int whole_seconds(double t) { return static_cast<int>(t); }


void set_today(int32_t (&date)[3]) {
  date[0] = cur_year;
  date[1] = cur_month;
  date[2] = cur_day;
}

// A nonzero process_message result ends the meet. game_mode is set to 1, and each caller that sees
// false returns at once.
bool window_still_open() {
  if (process_message() == 0) return true;
  game_mode = 1;
  return false;
}

// The division the university is in now, which is not the one it held last season.
int division_of(int u) { return slot_of(slot::inkare_division, u); }

// ---- records ---------------------------------------------------------------------------------

void top10_insert(const meet_fields& f, const univ_runner& r, int t) {
  // Finds the first entry the new time strictly beats, so a tie goes after the older holders. With
  // times 800, 810, 815 at the top, t = 810 gives k = 2.
  int k = 0;
  while (k < 10 && !(t < f.top10_time[k])) ++k;
  // The time beats none of the ten, so the list is unchanged.
  if (k == 10) return;
  // Shifts entries k..8 down by one from the bottom up, dropping entry 9 so that the new entry can
  // take place k.
  for (int j = 9; j > k; --j) {
    f.top10_time[j] = f.top10_time[j - 1];
    f.top10_year[j] = f.top10_year[j - 1];
    f.top10_month[j] = f.top10_month[j - 1];
    f.top10_day[j] = f.top10_day[j - 1];
    std::copy_n(f.top10_runner[j - 1], record_name_bytes, f.top10_runner[j]);
    std::copy_n(f.top10_univ[j - 1], record_name_bytes, f.top10_univ[j]);
    f.top10_grade[j] = f.top10_grade[j - 1];
  }
  f.top10_time[k] = t;
  f.top10_year[k] = cur_year;
  f.top10_month[k] = cur_month;
  f.top10_day[k] = cur_day;
  set_field_text(f.top10_runner[k], field_text(r.name));
  set_field_text(f.top10_univ[k], univ_name(r.univ));
  f.top10_grade[k] = r.grade;
}

// Both records need a strictly faster time, so an equal time leaves the older holder in place.
void school_records_update(const meet_fields& f, const univ_runner& r, int t) {
  univ_team& team = univ_table[r.univ];
  univ_school_record& s = team.school_records[f.record];
  if (t < s.time) {
    s.time = t;
    s.year = cur_year;
    s.month = cur_month;
    s.day = cur_day;
    std::copy(std::begin(r.name), std::end(r.name), s.name);
    s.grade = r.grade;
  }
  // Only a first-year runner can set this record. It is checked independently of the school
  // record, so one run can set both.
  univ_first_year_record& y = team.first_year_records[f.record];
  if (r.grade == 1 && t < y.time) {
    y.time = t;
    y.year = cur_year;
    y.month = cur_month;
    y.day = cur_day;
    std::copy(std::begin(r.name), std::end(r.name), y.name);
  }
}

// The finishing positions (slots) of the runners of the meet, in order.
std::vector<int> finishers(const meet_fields& f) {
  // Filters sort_idx through runs, so the result is only right after meet_results has ranked the
  // current meet.
  std::vector<int> out;
  for (int p = 0; p < univ_runner_count; ++p)
    if (runs(univ_runner_table[sort_idx[p]], f)) out.push_back(sort_idx[p]);
  return out;
}

// Strips the division from the place code and keeps the 0-based place. For example, 20003 gives 3,
// the fourth place in division 2.
int place_in_division(const meet_fields& f, const univ_runner& r) { return (r.*f.inkare_place)[r.grade - 1] % 10000; }

// ---- 対校戦 chronicles -------------------------------------------------------------------------


std::string inkare_heading(const meet_fields& f, int division) {
  return format_text("大学 対校戦%d部%s  (", division, f.division_label) + weather_pair_text() + ")";
}

// The place is shown 1-based, and the time as minutes and seconds, so 1805 s prints as 30分05秒.
std::string inkare_runner_line(const meet_fields& f, const univ_runner& r) {
  const int t = whole_seconds(r.meet_time);
  return format_text("%d位 %s大学 %s(%d) %d分%02d秒", place_in_division(f, r) + 1, univ_name(r.univ).c_str(),
                     field_text(r.name).c_str(), r.grade, t / 60, t % 60);
}

// The lines of university u: its runners among the first eight of its division.
void inkare_univ_lines(const meet_fields& f, const std::vector<int>& order, int u, race_log& e) {
  // The heading uses the university's current division.
  const int d = division_of(u);
  e.dated(inkare_heading(f, d));
  // scored counts every runner of the division, not just this university's, so a runner is shown
  // only if he finished within the division's first eight.
  int shown = 0, scored = 0;
  for (int i : order) {
    const univ_runner& r = univ_runner_table[i];
    if (division_of(r.univ) != d || scored >= scoring_places) continue;
    ++scored;
    if (r.univ != u) continue;
    e.more(inkare_runner_line(f, r));
    ++shown;
  }
  // Written when no runner of the university placed in the first eight.
  if (shown == 0) e.more(univ_name(u) + "大学は8位以内なし");
}

// ---- season close ----------------------------------------------------------------------------

std::string season_heading(int division) { return format_text("大学 対校戦%d部総合成績", division); }

// Lists places 1 to 10 of the closed season from the last-division, last-place and last-points
// slots. A division with more universities lists only its first ten.
void season_table_lines(int division, race_log& e) {
  for (int p = 1; p <= 10; ++p)
    for (int u = 0; u < univ_count; ++u)
      if (slot_of(slot::inkare_last_division, u) == division && slot_of(slot::inkare_last_place, u) == p)
        e.more(format_text("%d位 %s大学 %d点", p, univ_name(u).c_str(), slot_of(slot::inkare_last_points, u)));
}

// The heading and the table use the division of the season just closed. The new division sets the
// verdict: a smaller number is a promotion, so going from 3 to 2 prints 昇格.
void season_univ_lines(int u, race_log& e) {
  const int old_d = slot_of(slot::inkare_last_division, u);
  const int new_d = division_of(u);
  e.dated(season_heading(old_d));
  season_table_lines(old_d, e);
  const char* move = new_d == old_d ? "%s大学は%d部残留" : new_d < old_d ? "%s大学は%d部へ昇格" : "%s大学は%d部へ降格";
  e.more(format_text(move, univ_name(u).c_str(), new_d));
}

}  // namespace

// The half, or any value the switch does not name, returns the half's fields.
const meet_fields& meet_fields_of(meet_event e) {
  switch (e) {
    case meet_event::m5000:
      return fields_5000;
    case meet_event::m10000:
      return fields_10000;
    case meet_event::half:
      break;
  }
  return fields_half;
}

// For example, the 10000 m meet on 8/25 is the summer meet, and on 5/15 it is the inter-college
// meet.
meet_kind meet_kind_on(meet_event e, int month, int day) {
  struct dates {
    int inkare_month, inkare_day, summer_month, summer_day;
  };
  const dates d = e == meet_event::m5000 ? dates{5, 5, 9, 5} : e == meet_event::m10000 ? dates{5, 15, 8, 25} : dates{5, 25, 8, 15};
  if (month == d.inkare_month && day == d.inkare_day) return meet_kind::inkare;
  if (month == d.summer_month && day == d.summer_day) return meet_kind::summer;
  return meet_kind::open;
}

// v = d / raw_time, so t0 = d / v gives raw_time back, and race_speed keeps v. The result is t0 ×
// (1 + w): t0 = 900 s with w = 0.05 gives 945 s.
double meet_curve_time(univ_runner& r, double d) {
  const double v = d / raw_time(r.base_power, r.aptitude_distance, d);
  r.race_speed = v;
  const double t0 = d / v;
  const double w = meet_state_fraction(r);
  return t0 * w + t0;
}

double meet_time_of(univ_runner& r, const meet_fields& f) {
  const double curve = meet_curve_time(r, f.distance);
  // Zero at nebari 99, and it grows linearly as nebari falls. It is only applied when f.tenacity
  // is set.
  const double tenacity = f.tenacity ? (99 - r.nebari) * 1.8665819387755103 : 0.0;
  return distance_time_offset(f.distance) + (curve + tenacity + spurt_time_gain(r.spurt));
}

void meet_results(const meet_fields& f, meet_kind k) {
  for (univ_runner& r : univ_runner_table)
    if (runs(r, f)) r.meet_time = meet_time_of(r, f);

  // Leaves sort_key and sort_idx in finishing order over all slots, with non-runners last, and the
  // later steps read this order.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&f](int i) {
    const univ_runner& r = univ_runner_table[i];
    return runs(r, f) ? r.meet_time : no_time;
  });
  const std::vector<int> order = finishers(f);

  // The place codes are only written on the inter-college date, into the element for the runner's
  // current grade, so the codes from other years stay as they were.
  if (k == meet_kind::inkare) {
    int counted[divisions + 1] = {};
    for (int i : order) {
      univ_runner& r = univ_runner_table[i];
      const int dv = division_of(r.univ);
      // A runner of a university with a division outside 1..4 gets no place code.
      if (dv < 1 || dv > divisions) continue;
      (r.*f.inkare_place)[r.grade - 1] = dv * 10000 + counted[dv]++;
      (r.*f.inkare_time)[r.grade - 1] = r.meet_time;
    }
  }
  // meet_place is set for every slot, including non-runners, who rank after all finishers.
  for (int p = 0; p < univ_runner_count; ++p) univ_runner_table[sort_idx[p]].meet_place = p;

  // The summer meet uses its own fatigue. Only runners who ran receive it.
  const int fatigue = k == meet_kind::summer ? f.summer_fatigue : f.fatigue;
  for (int i : order) univ_runner_table[i].fatigue += fatigue;

  meet_records_update(f, order, [](int i) { return univ_runner_table[i].meet_time; });
}

void meet_records_update(const meet_fields& f, const std::vector<int>& order, const std::function<double(int)>& time_of) {
  // The list is cleared up front so that stale slots from an earlier race are never shown as
  // personal bests.
  std::fill(std::begin(meet_pb_list), std::end(meet_pb_list), -1);
  int pbs = 0;
  // Personal bests are processed in slot order, so meet_pb_list is in slot order, and when the cap
  // of 40 is reached the lowest slots are kept.
  std::vector<int> by_slot = order;
  std::sort(by_slot.begin(), by_slot.end());
  for (int i : by_slot) {
    univ_runner& r = univ_runner_table[i];
    const int t = whole_seconds(time_of(i));
    r.*f.recent = t;
    set_today(r.*f.recent_date);
    // Strictly faster only. The stability bonus is 1 plus get_rand(3), capped at 99.
    if (t < r.*f.best) {
      r.*f.best = t;
      set_today(r.*f.best_date);
      r.stability = std::min(99, r.stability + 1 + get_rand(3));
      if (r.univ == my_univ && pbs < 40) meet_pb_list[pbs++] = i;
    }
  }
  // Insertion follows finishing order, so runners with equal whole-second times keep their
  // finishing order in the top ten.
  for (int i : order) top10_insert(f, univ_runner_table[i], univ_runner_table[i].*f.recent);

  for (int i : order) {
    const univ_runner& r = univ_runner_table[i];
    // Only the first first-year runner in `order` who beats the record sets it, and the loop stops
    // there. With finishing order, that is the fastest first-year runner.
    if (r.grade == 1 && r.*f.recent < *f.first_year_time) {
      *f.first_year_time = r.*f.recent;
      *f.first_year_year = cur_year;
      *f.first_year_month = cur_month;
      *f.first_year_day = cur_day;
      utf8_to_cp932_field(f.first_year_runner, record_name_bytes, field_text(r.name));
      utf8_to_cp932_field(f.first_year_univ, record_name_bytes, univ_name(r.univ));
      break;
    }
  }

  // Done in finishing order, so within each university the fastest runner sets the record first
  // and slower teammates cannot displace him.
  for (int i : order) school_records_update(f, univ_runner_table[i], univ_runner_table[i].*f.recent);
}

bool meet_diaries(const meet_fields& f, meet_kind k) {
  const std::string temperature = temperature_text();
  const std::string wind = wind_text();
  // The diary format is chosen by the meet_kind value: inkare 0, summer 1, open 2.
  const char* format = f.diary[static_cast<int>(k)];
  return race_diaries_write([&f](int i) { return runs(univ_runner_table[i], f); },
                            [&](int i) {
                              const univ_runner& r = univ_runner_table[i];
                              const int t = whole_seconds(r.meet_time);
                              if (k != meet_kind::inkare)
                                return format_text(format, r.meet_place + 1, t / 60, t % 60, temperature.c_str(),
                                                   wind.c_str());
                              // The inter-college format takes the division and the 1-based place
                              // within it, both taken from the place code.
                              const int code = (r.*f.inkare_place)[r.grade - 1];
                              return format_text(format, code / 10000, code % 10000 + 1, t / 60, t % 60,
                                                 temperature.c_str(), wind.c_str());
                            },
                            std::string(47, '*'));
}

void meet_inkare_points(const meet_fields& f, bool clears_points) {
  // The 5000 m meet opens the inter-college season, so it starts the season's points from zero.
  // The later two meets add to them.
  if (clears_points)
    for (int u = 0; u < univ_count; ++u) slot_of(slot::inkare_points, u) = 0;
  int counted[divisions + 1] = {};
  for (int i : finishers(f)) {
    const int u = univ_runner_table[i].univ;
    const int dv = division_of(u);
    if (dv < 1 || dv > divisions || counted[dv] >= scoring_places) continue;
    // The first finisher of a division scores 8, and the eighth scores 1. The same points are also
    // added to the university's fame.
    const int points = scoring_places - counted[dv]++;
    slot_of(slot::inkare_points, u) += points;
    univ_table[u].meisei += points;
  }
}

bool meet_inkare_chronicles(const meet_fields& f) {
  const std::vector<int> order = finishers(f);
  // Writes each university's log first and returns false as soon as the window goes away.
  if (!race_univ_logs_write([&](int u, race_log& e) { inkare_univ_lines(f, order, u, e); })) return false;
  race_log e;
  // Writes the first eight of every division, in finishing order, to the inter-college chronicle.
  for (int d = 1; d <= divisions; ++d) {
    e.dated(inkare_heading(f, d));
    int scored = 0;
    for (int i : order) {
      const univ_runner& r = univ_runner_table[i];
      if (division_of(r.univ) != d) continue;
      e.more(inkare_runner_line(f, r));
      if (++scored == scoring_places) break;
    }
  }
  e.append_to(nenpyou_inkare_path());
  return window_still_open();
}

// Ranks each division by the season's points. The first eight of division 1 then get the extra
// fame, and every ranked university gets its 1-based place.
void inkare_standings_close() {
  static constexpr int fame[scoring_places] = {150, 100, 80, 50, 40, 30, 20, 10};
  int32_t key[univ_count];
  for (int d = 1; d <= divisions; ++d) {
    for (int u = 0; u < univ_count; ++u) {
      // Universities of other divisions get key -1. Points are never negative, so they sink below
      // every university of the division.
      key[u] = division_of(u) == d ? slot_of(slot::inkare_points, u) : -1;
      univ_sort_idx[u] = u;
    }
    // The one ranking of the game with a random tie-break: equal points are ordered by a fresh
    // even draw for every equal pair met, so no stable sort can stand in for this pass.
    for (int pass = 0; pass < univ_count - 1; ++pass)
      for (int j = 0; j < univ_count - 1; ++j)
        if (key[j + 1] > key[j] || (key[j + 1] == key[j] && get_rand(99) < 50)) {
          std::swap(key[j], key[j + 1]);
          std::swap(univ_sort_idx[j], univ_sort_idx[j + 1]);
        }
    for (int p = 0; p < 10; ++p) {
      const int u = univ_sort_idx[p];
      // A division short of ten universities leaves its later places to nobody.
      if (division_of(u) != d) break;
      if (d == 1 && p < scoring_places) univ_table[u].meisei += fame[p];
      slot_of(slot::inkare_place, u) = p + 1;
    }
  }
  // Called after all four divisions have their places written.
  inkare_season_end(option_slots);
}

bool inkare_season_chronicles() {
  // The manager's history is only written when the player's university index is valid.
  if (my_univ >= 0 && my_univ < univ_count) {
    race_log e;
    season_univ_lines(my_univ, e);
    e.append_to(kantokukeireki_path());
  }
  for (int u = 0; u < univ_count; ++u) {
    race_log e;
    season_univ_lines(u, e);
    e.append_to(nenpyou_univ_path(u));
    // Stops partway through if the window closes, leaving the later chronicles unwritten.
    if (!window_still_open()) return false;
  }
  race_log e;
  for (int d = 1; d <= divisions; ++d) {
    e.dated(season_heading(d));
    season_table_lines(d, e);
  }
  e.append_to(nenpyou_inkare_path());
  return window_still_open();
}

// race_done is set only after every step succeeds. An early return on a closed window skips both
// the flag and the result screen.
void meet_run(meet_event ev) {
  if (race_done == 0) {
    const meet_fields& f = meet_fields_of(ev);
    const meet_kind k = meet_kind_on(ev, cur_month, cur_day);
    meet_results(f, k);
    if (!meet_diaries(f, k)) return;
    if (k == meet_kind::inkare) {
      meet_inkare_points(f, ev == meet_event::m5000);
      if (!meet_inkare_chronicles(f)) return;
      // Only the inter-college half closes the season.
      if (ev == meet_event::half) {
        inkare_standings_close();
        if (!inkare_season_chronicles()) return;
      }
    }
    race_done = 1;
  }
  meet_results_screen(ev);
}

void race_track5000_run() { meet_run(meet_event::m5000); }
void race_track10000_run() { meet_run(meet_event::m10000); }
void race_half_run() { meet_run(meet_event::half); }

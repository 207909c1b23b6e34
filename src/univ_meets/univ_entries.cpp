// Who runs the university races: the computer's rule of each race for every university, and the
// rules the player's entries must meet before the race.
#include "univ_meets/univ_entries.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_state.h"
#include "race/section_assign.h"
#include "shell/settings.h"
#include "univ_meets/univ_meets.h"

int32_t entry_ai_view;
int32_t entry_ai_sort_key;
int32_t entry_sort_by_ai;
int32_t entry_sort_by_ability;

namespace {

using year_field = int32_t (univ_runner::*)[4];

// Only the qualifiers, the student half and the relays keep one entry per school year; the meets
// get nullptr and use meet_fields_of instead, and every accessor below branches on this.
year_field year_field_of(entry_race race) {
  switch (race) {
    case entry_race::yosen01: return &univ_runner::yosen01_section;
    case entry_race::half03: return &univ_runner::half03_section;
    case entry_race::yosen11: return &univ_runner::yosen11_section;
    case entry_race::ekiden01: return &univ_runner::ekiden01_section;
    case entry_race::ekiden10: return &univ_runner::ekiden10_section;
    case entry_race::ekiden11: return &univ_runner::ekiden11_section;
    default: return nullptr;
  }
}

meet_event meet_of(entry_race race) {
  // Every race other than the two track races maps to the half, so the result is meaningful only
  // for track5000, track10000 and half.
  return race == entry_race::track5000 ? meet_event::m5000 : race == entry_race::track10000 ? meet_event::m10000 : meet_event::half;
}

// A valid grade of 1-4 is also what lets grade - 1 index the per-year arrays.
bool valid_runner(const univ_runner& r) { return r.univ >= 0 && r.univ < univ_count && r.grade >= 1 && r.grade <= 4; }

// Days since a runner's latest race at one distance (year, month, day).
int days_since(const int32_t (&date)[3]) {
  // Years count as 365 days and months as 30, so the value ranks recency rather than giving an
  // exact count; a race on 3/20 seen on 5/5 of the same year gives 2 × 30 − 15 = 45.
  return (cur_year - date[0]) * 365 + (cur_month - date[1]) * 30 + (cur_day - date[2]);
}

// The meets' rule: the 対校戦 takes the runners training for its distance, the 避暑地 meet the
// runners not too tired, the open meet the fresh runners (the 5000 m and the half only when it is
// their least recent distance; ties count as least recent).
bool meet_takes(const univ_runner& r, meet_event e, meet_kind k) {
  // The summer meet looks only at fatigue, with a limit of 48, 47 or 46 by distance; every other
  // kind requires fatigue of at most 15.
  if (r.injury == 1) return false;
  static constexpr int summer_fatigue[3] = {48, 47, 46};
  static constexpr int target[3] = {1500, 1565, 1650};
  const int i = static_cast<int>(e);
  if (k == meet_kind::summer) return r.fatigue <= summer_fatigue[i];
  if (r.fatigue > 15) return false;
  // target is indexed by the meet_event value, so the event order must stay m5000, m10000, half.
  if (k == meet_kind::inkare) return r.training_target == target[i];
  const int d5 = days_since(r.recent_5000_date), d10 = days_since(r.recent_10000_date),
            dh = days_since(r.recent_half_date);
  switch (e) {
    // Ties count for both sides: with d5 = 100, d10 = 40 and dh = 100, the runner is taken by both
    // the 5000 m and the half, and the 10000 m takes every fresh runner.
    case meet_event::m5000: return d5 >= d10 && d5 >= dh;
    case meet_event::m10000: return true;
    case meet_event::half: break;
  }
  return dh >= d5 && dh >= d10;
}

void rank_by_model_time(double d) {
  // sort_key and sort_idx are shared buffers, so each call replaces the previous ranking; callers
  // then walk sort_idx from the fastest runner.
  rank_ascending(sort_key, sort_idx, univ_runner_count,
                 [d](int i) { return entry_model_time(univ_runner_table[i], d); });
}

// The qualifiers: every university without a seed enters its `count` fastest.
void qualifier_entries(entry_race race, int32_t univ_team::*seed, int32_t univ_team::*entered, double d, int count) {
  rank_by_model_time(d);
  int taken[univ_count] = {};
  // Seeded universities get entered 0 and are skipped below; every other university is marked
  // entered 1.
  for (int u = 0; u < univ_count; ++u) univ_table[u].*entered = univ_table[u].*seed == 1 ? 0 : 1;
  for (int p = 0; p < univ_runner_count; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    // Walking in rank order fills each university's count with its fastest valid runners; injured
    // runners rank last because of their 360001 time.
    if (!valid_runner(r) || univ_table[r.univ].*entered != 1 || taken[r.univ] >= count) continue;
    entry_value_set(r, race, 0);
    ++taken[r.univ];
  }
}

// The student half: grades 1-3, fit and fresh, at most 30 a university.
void half03_entries() {
  rank_by_model_time(21097.5);
  int taken[univ_count] = {};
  for (int p = 0; p < univ_runner_count; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    if (!valid_runner(r) || r.grade > 3 || r.injury == 1 || r.fatigue > 24 || taken[r.univ] >= 30) continue;
    // The student half's slot for the runner's own school year is set to 0, which entry_is_entered
    // reads as entered.
    r.half03_section[r.grade - 1] = 0;
    ++taken[r.univ];
    // Each computer university pays 1 per entered runner at once, with no check on its funds.
    if (r.univ != my_univ) univ_table[r.univ].funds -= 1;
  }
}

void meet_entries(entry_race race) {
  const meet_event e = meet_of(race);
  const meet_kind k = meet_kind_on(e, cur_month, cur_day);
  for (univ_runner& r : univ_runner_table) {
    if (!valid_runner(r) || !meet_takes(r, e, k)) continue;
    entry_value_set(r, race, 1);
    // The computer universities pay their fee at once; the player's pays when he confirms.
    if (r.univ != my_univ) univ_table[r.univ].funds -= 1;
  }
}

// One stage of an autumn relay's placement: at distance d, each qualified university gives the
// sections in turn to its fastest runners without a section.
struct relay_stage {
  double distance;
  int sections[6];
  int count;
};
// Stages run in the listed order, so the stage at each earlier distance takes its university's
// fastest runners that still have no section; the values are 0-based, so {2} is shown as 3区.
const relay_stage ekiden10_stages[] = {
    {8500, {2}, 1}, {10200, {5}, 1}, {8000, {0}, 1}, {5800, {1}, 1}, {6300, {3, 4}, 2},
};
const relay_stage ekiden11_stages[] = {{18000, {6, 7}, 2}, {10000, {2, 1, 0, 3, 4, 5}, 6}};

template <size_t N>
void relay_entries(entry_race race, int32_t univ_team::*qualified, const relay_stage (&stages)[N]) {
  for (const relay_stage& s : stages) {
    rank_by_model_time(s.distance);
    for (int u = 0; u < univ_count; ++u) {
      if (univ_table[u].*qualified != 1) continue;
      int next = 0;
      for (int p = 0; p < univ_runner_count && next < s.count; ++p) {
        univ_runner& r = univ_runner_table[sort_idx[p]];
        // A runner who already holds a section is skipped; this relies on univ_computer_entries
        // having cleared every entry to -1 first.
        if (r.univ != u || !valid_runner(r) || entry_value(r, race) != -1) continue;
        entry_value_set(r, race, s.sections[next++]);
      }
    }
  }
}

}  // namespace

// The injured time of 360001 sorts behind any running time.
double entry_model_time(const univ_runner& r, double d) { return r.injury == 1 ? 360001.0 : road_model_time(r, d); }

int entry_value(const univ_runner& r, entry_race race) {
  // A grade outside 1-4 reads as -1, and entry_value_set writes nothing for it.
  if (const year_field f = year_field_of(race)) return r.grade >= 1 && r.grade <= 4 ? (r.*f)[r.grade - 1] : -1;
  return r.*meet_fields_of(meet_of(race)).entry;
}

void entry_value_set(univ_runner& r, entry_race race, int value) {
  if (const year_field f = year_field_of(race)) {
    if (r.grade >= 1 && r.grade <= 4) (r.*f)[r.grade - 1] = value;  // only the school year's own element
    return;
  }
  r.*meet_fields_of(meet_of(race)).entry = value;
}

bool entry_race_has_fee(entry_race race) {
  return race == entry_race::half03 || race == entry_race::track5000 || race == entry_race::track10000 ||
         race == entry_race::half;
}

bool entry_race_is_relay(entry_race race) { return entry_race_sections(race) > 0; }

int entry_race_sections(entry_race race) {
  return race == entry_race::ekiden01 ? 10 : race == entry_race::ekiden11 ? 8 : race == entry_race::ekiden10 ? 6 : 0;
}

int entry_course_sections(entry_race race) {
  if (!entry_race_is_relay(race)) return 0;
  // The clamp to max_sections keeps the section values used to index entry_confirm's count array
  // within its size.
  return std::clamp(static_cast<int>(kukansuu), 0, max_sections);
}

bool entry_is_entered(const univ_runner& r, entry_race race) {
  const int v = entry_value(r, race);
  if (entry_race_is_relay(race)) return v >= 0;
  // For a non-relay race, entered means 0 where the race keeps one entry per year and 1 for the
  // meets.
  return v == (year_field_of(race) ? 0 : 1);
}

void univ_computer_entries(entry_race race) {
  // The cleared value is -1 for the per-year races and 0 for the meets, matching what
  // entry_is_entered reads as not entered.
  const int cleared = year_field_of(race) ? -1 : 0;
  for (univ_runner& r : univ_runner_table) entry_value_set(r, race, cleared);
  switch (race) {
    case entry_race::yosen01:
      qualifier_entries(race, &univ_team::seed_ekiden01, &univ_team::entered_yosen01, 21097.5, 12);
      break;
    case entry_race::yosen11:
      qualifier_entries(race, &univ_team::seed_ekiden11, &univ_team::entered_yosen11, 10000, 8);
      break;
    case entry_race::half03: half03_entries(); break;
    case entry_race::track5000:
    case entry_race::track10000:
    case entry_race::half: meet_entries(race); break;
    case entry_race::ekiden10: relay_entries(race, &univ_team::qualified_ekiden10, ekiden10_stages); break;
    case entry_race::ekiden11: relay_entries(race, &univ_team::qualified_ekiden11, ekiden11_stages); break;
    case entry_race::ekiden01:
      for (int u = 0; u < univ_count; ++u)
        if (univ_table[u].qualified_ekiden01 == 1) section_assign_fixed(u);
      break;
  }
}

bool ekiden01_ai_placement(const std::function<bool(int, int, int)>& progress) {
  int chosen = 0;
  for (int u = 0; u < univ_count; ++u) {
    // Each university takes its 0-99 draw before the qualification check, so the number of draws
    // does not depend on which universities qualified.
    const int r = get_rand(99);
    if (r >= settei_ai_kakuritu || univ_table[u].qualified_ekiden01 != 1) continue;
    ++chosen;
    if (!progress(chosen, u, -1)) return false;
    // The search reports how many orders are settled through progress, and a false from progress
    // stops the whole placement.
    if (!section_assign_ai(u, [&](int settled) { return progress(chosen, u, settled); })) return false;
  }
  return true;
}

bool entry_player_takes_part(entry_race race) {
  if (my_univ < 0 || my_univ >= univ_count) return false;
  const univ_team& t = univ_table[my_univ];
  switch (race) {
    case entry_race::yosen01: return t.seed_ekiden01 != 1;
    case entry_race::yosen11: return t.seed_ekiden11 != 1;
    case entry_race::ekiden01: return t.qualified_ekiden01 == 1;
    case entry_race::ekiden10: return t.qualified_ekiden10 == 1;
    case entry_race::ekiden11: return t.qualified_ekiden11 == 1;
    default: return true;
  }
}

entry_confirm_result entry_confirm(entry_race race) {
  // Without a valid player university there is nothing to check, so the confirm succeeds at once.
  if (my_univ < 0 || my_univ >= univ_count) return {true, {}};
  const int sections = entry_course_sections(race);
  int count[max_sections] = {};
  int entered = 0;
  for (const univ_runner& r : univ_runner_table) {
    if (r.univ != my_univ || !valid_runner(r) || !entry_is_entered(r, race)) continue;
    ++entered;
    const int s = entry_value(r, race);
    // Only values below the course's section count are counted, so an entry beyond the loaded
    // course leaves every count unchanged.
    if (sections > 0 && s < sections) ++count[s];
  }
  const page_text hit{200, 400, "Hit Any Key"};
  if (race == entry_race::yosen01 || race == entry_race::yosen11) {
    const int need = race == entry_race::yosen01 ? 12 : 8;
    // The qualifiers need exactly 12 or 8 entered runners; any other count is refused with the
    // current count shown.
    if (entered == need) return {true, {}};
    return {false,
            {{200, 200, race == entry_race::yosen01 ? "出場選手は12名にしてください(タイム上位10名で計算されますが)" : "出場選手は8名にしてください"},
             {200, 300, format_text("現在%d名の選手が選択されています", entered)},
             hit}};
  }
  if (entry_race_is_relay(race)) {
    // Every section of the loaded course needs its one runner; a course without sections has none.
    for (int s = 0; s < sections; ++s)
      if (count[s] != 1) return {false, {{200, 300, format_text("%d区の選手が現在%d名選択されています", s + 1, count[s])}, hit}};
    return {true, {}};
  }
  univ_team& t = univ_table[my_univ];
  // Only the fee races reach this point; the whole fee of 1 per entered runner is taken only when
  // the funds cover it, and otherwise nothing is taken.
  if (t.funds >= entered) {
    t.funds -= entered;
    return {true, {}};
  }
  const char* format = race == entry_race::half03 ? "資金残高%dに対して%d人(1人当たり1費用)の登録です。"
                                                  : "資金残高%dに対して%d人(1人1万円)の登録です。";
  return {false, {{200, 200, "資金残高不足です。"}, {200, 300, format_text(format, t.funds, entered)}, hit}};
}

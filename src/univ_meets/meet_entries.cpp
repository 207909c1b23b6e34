// Who runs the university meets. Every university enters by the computer universities' rules;
// the entry screens of the player's university will take his choices for his own runners.
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/section_assign.h"
#include "season/turn_calls.h"
#include "univ_meets/univ_meets.h"

namespace {

// Days since a runner's latest race at one distance (year, month, day).
int days_since(const int32_t (&date)[3]) {
  return (cur_year - date[0]) * 365 + (cur_month - date[1]) * 30 + (cur_day - date[2]);
}

bool takes(const univ_runner& r, meet_event e, meet_kind k) {
  if (r.injury == 1) return false;
  static constexpr int summer_fatigue[3] = {48, 47, 46};
  static constexpr int target[3] = {1500, 1565, 1650};
  const int i = static_cast<int>(e);
  if (k == meet_kind::summer) return r.fatigue <= summer_fatigue[i];
  if (r.fatigue > 15) return false;
  if (k == meet_kind::inkare) return r.training_target == target[i];
  const int d5 = days_since(r.recent_5000_date), d10 = days_since(r.recent_10000_date),
            dh = days_since(r.recent_half_date);
  switch (e) {
    case meet_event::m5000:
      return d5 >= d10 && d5 >= dh;
    case meet_event::m10000:
      return true;
    case meet_event::half:
      break;
  }
  return dh >= d5 && dh >= d10;
}

// Stand-in until issue 35's entry screens: every university, the player's included, enters by the computer rules.
void meet_entries_standin(meet_event e) {
  if (entry_screen_active == 1) return;
  entry_screen_active = 1;
  const meet_fields& f = meet_fields_of(e);
  const meet_kind k = meet_kind_on(e, cur_month, cur_day);
  for (univ_runner& r : univ_runner_table) {
    r.*f.entry = 0;
    if (r.univ < 0 || r.univ >= univ_count || r.grade < 1 || r.grade > 4 || !takes(r, e, k)) continue;
    r.*f.entry = 1;
    // The computer universities pay their fee at once; the player's pays when he confirms.
    if (r.univ != my_univ) univ_table[r.univ].funds -= 1;
  }
}

}  // namespace

void entry_track5000_screen() { meet_entries_standin(meet_event::m5000); }
void entry_track10000_screen() { meet_entries_standin(meet_event::m10000); }
void entry_half_screen() { meet_entries_standin(meet_event::half); }

// Stand-in until issue 35's entry screens: every university enters its 30 fastest fit runners of grades 1-3.
void entry_half03_screen() {
  if (entry_screen_active == 1) return;
  entry_screen_active = 1;
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) {
    const univ_runner& r = univ_runner_table[i];
    return r.injury == 1 ? 360001.0 : half_marathon_model_time(r);
  });
  int entered[univ_count] = {};
  for (univ_runner& r : univ_runner_table)
    if (r.grade >= 1 && r.grade <= 4) r.half03_section[r.grade - 1] = -1;
  for (int p = 0; p < univ_runner_count; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    if (r.univ < 0 || r.univ >= univ_count || r.grade < 1 || r.grade > 3) continue;
    if (r.injury == 1 || r.fatigue > 24 || entered[r.univ] >= 30) continue;
    r.half03_section[r.grade - 1] = 0;
    ++entered[r.univ];
    if (r.univ != my_univ) univ_table[r.univ].funds -= 1;
  }
}

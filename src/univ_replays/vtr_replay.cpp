/*
 * Builds the replay descriptions of the three university relays and runs and draws them on the
 * source that race_live_last_source returns. Each description copies the relay's live description
 * and overrides the fields a replay changes. It is built once, on first use, and kept in a
 * function-local static, so every later call returns the same object. vtr_relay_run restarts the
 * view only while vtr_view_ready is 0. It sets the flag, so later openings continue until
 * something clears it.
 */
#include "univ_replays/vtr_replay.h"

#include "core/game_state.h"
#include "race/race_live_frame.h"
#include "race/race_live_view.h"
#include "race/race_view_state.h"
#include "raceinfo/course_intro.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/section_entries.h"
#include "raceinfo/time_analysis.h"
#include "univ_replays/replay_state.h"

race_live_desc vtr_replay_of(const race_live_desc& live, void (*entries)(int), void (*passage)()) {
  race_live_desc d = live;
  d.entries_view = entries;
  d.passage_view = passage;
  d.course_view = last_course_intro_view;
  d.confirm_leave = false;
  d.record_lines = false;
  d.manager_calls = false;
  d.elevation_sign = true;
  d.graph_source = 1;
  d.absent_follow = 0;
  d.fixed_point_whole = true;
  return d;
}

namespace {

// Adds three settings on top of the common replay changes: the university time-analysis view, the
// 戻る label and the title format. The %d in the title takes the year.
race_live_desc replay_of(const race_live_desc& live, const char* title, void (*entries)(int), void (*passage)()) {
  race_live_desc d = vtr_replay_of(live, entries, passage);
  d.analysis_view = last_time_analysis_univ_view;
  d.leave_label = "戻る　　　　＞＞";
  d.title_format = title;
  return d;
}

}  // namespace

const race_live_desc& vtr_ekiden01_desc() {
  // The entries hook receives an int, so the lambda takes one and drops it, because the
  // last-entries viewers take no argument.
  static const race_live_desc d =
      replay_of(ekiden01_live_desc(), "%d年正月駅伝", [](int) { last_entries_ekiden01_view(); }, last_passage_ekiden01_view);
  return d;
}
const race_live_desc& vtr_ekiden10_desc() {
  static const race_live_desc d =
      replay_of(ekiden10_live_desc(), "%d年10月駅伝", [](int) { last_entries_ekiden10_view(); }, last_passage_ekiden10_view);
  return d;
}
const race_live_desc& vtr_ekiden11_desc() {
  static const race_live_desc d =
      replay_of(ekiden11_live_desc(), "%d年11月駅伝", [](int) { last_entries_ekiden11_view(); }, last_passage_ekiden11_view);
  return d;
}

void vtr_relay_run(const race_live_desc& desc) {
  const race_live_source src = race_live_last_source();
  if (vtr_view_ready == 0) {
    // Centres the camera on the player's university when it ran in the loaded race, and otherwise
    // passes -1.
    race_view_start(race_live_in_race(desc, src, my_univ) ? my_univ : -1);
    // Once the flag is set, a later opening skips race_view_start and resumes the clock, camera
    // and fixed point as they were left.
    vtr_view_ready = 1;
  }
  race_live_play(desc, src);
}

void vtr_ekiden01_run() { vtr_relay_run(vtr_ekiden01_desc()); }
void vtr_ekiden10_run() { vtr_relay_run(vtr_ekiden10_desc()); }
void vtr_ekiden11_run() { vtr_relay_run(vtr_ekiden11_desc()); }
void vtr_ekiden01_draw() { race_live_draw(vtr_ekiden01_desc(), race_live_last_source()); }
void vtr_ekiden10_draw() { race_live_draw(vtr_ekiden10_desc(), race_live_last_source()); }
void vtr_ekiden11_draw() { race_live_draw(vtr_ekiden11_desc(), race_live_last_source()); }

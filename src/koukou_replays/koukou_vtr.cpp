/*
 * Maps each of the four high-school relays to its race description and drives one shared race view
 * over the previous race that a viewer loaded. Every public entry first calls show(), which
 * rebuilds the file-scope `shown` state (field size, title and view description) for that relay
 * and area. Then run, draw, entries or passage feed that view from koukou_live_last_source(). The
 * sub-view callbacks and the analysis view read `shown` when they are called, so show() must have
 * run before them. A replay starts afresh only while vtr_view_ready is 0; run then sets it to 1,
 * and later runs continue the same view.
 */
#include "koukou_replays/koukou_vtr.h"

#include <algorithm>
#include <string>

#include "core/game_state.h"
#include "race/koukou_live_view.h"
#include "race/koukou_relay.h"
#include "race/race_live_view.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/section_entries.h"
#include "raceinfo/time_analysis.h"
#include "univ_replays/replay_state.h"
#include "univ_replays/vtr_replay.h"

namespace {

// The four relays.
enum class relay { qualifier, regional, national, spring };

// Any value past national falls through to the spring relay's description by the default case.
const race_desc& race_of(relay r) {
  switch (r) {
    case relay::qualifier: return yosenkoukou_desc();
    case relay::regional: return tikutaikai_desc();
    case relay::national: return ekidenkoukou_desc();
    default: return ekidenima_desc();
  }
}

// The replay on screen: its relay, area and view; the sub-views it opens read it.
struct shown_replay {
  // Written by each show() call and read by the sub-views and by the analysis lambda.
  relay kind = relay::national;
  int area = 0;
  int teams = 0;
  std::string title;
  race_live_desc desc{};
};
shown_replay shown;

// The field counted in pages of 20 schools, never fewer than one: 0 teams gives (1 - 1) / 20 + 1 =
// 1, 58 gives 57 / 20 + 1 = 3, and 150 gives 149 / 20 + 1 = 8.
int pages() { return (std::max(shown.teams, 1) - 1) / 20 + 1; }

// Built each time from the current shown.desc, so it follows whichever relay show() set last.
entries_form entries_of_shown() { return entries_koukou_form(shown.desc, koukou_live_last_source(), pages()); }
// No record lines in a stored race's passage orders.
passage_form passage_of_shown() { return passage_koukou_form(shown.desc, koukou_live_last_source(), -1, pages()); }

// The loaded runners' fatigue is as they started the race.
void entries_sub_view(int) { entries_view(entries_of_shown(), 0); }
void passage_sub_view() { passage_view(passage_of_shown()); }

// Makes the view of a relay's loaded race the shown one: its field of `teams` slots (the loaded
// count of the relay and area), its title, and finished teams 10 m x (N + 1 - final place) past
// the line. False when the area holds no race.
bool show(relay kind, int area) {
  const race_desc& race = race_of(kind);
  // Only a relay whose koukou data names an area counts as an area race, so the national and
  // spring relays always keep area 0 and their fixed titles.
  const bool area_race = race.koukou && race.koukou->area != koukou_area::none;
  shown.kind = kind;
  shown.area = area_race ? area : 0;
  // The loaded count is clamped into [0, koukou_race_team_max]. A negative count becomes 0, which
  // makes show() return false.
  shown.teams = std::clamp(koukou_area_field_size(race, area), 0, koukou_race_team_max);
  // The field holds 15 runner slots per school.
  koukou_live_field_set(shown.teams, 15 * shown.teams, last_koukou_team_src);
  shown.title = area_race ? koukou_area_view_title(race, area)
                          : kind == relay::national ? "%d年全国高校駅伝" : "%d年春の高校居間駅伝";
  race_live_desc live =
      koukou_live_view_desc(race, shown.title.c_str(), shown.teams + 1, entries_sub_view, passage_sub_view);
  shown.desc = vtr_replay_of(live, entries_sub_view, passage_sub_view);
  // The lambda captures nothing and reads shown.area when it is called, so it uses the area of the
  // latest show().
  shown.desc.analysis_view = [](int k) { last_time_analysis_koukou_view(k, shown.area, koukou_live_progress()); };
  // shown is updated even when this returns false; callers then skip drawing.
  return shown.teams > 0;
}

void run(relay kind, int area) {
  if (!show(kind, area)) return;
  const race_live_source src = koukou_live_last_source();
  // Only the first run after vtr_view_ready was cleared starts the view and applies the uniforms.
  // Setting the flag to 1 afterwards makes every later run resume the same clock and camera.
  if (vtr_view_ready == 0) {
    race_live_view_start(shown.desc, src);
    // The uniforms are applied after the view start.
    koukou_live_uniforms(last_koukou_team_src);
    vtr_view_ready = 1;
  }
  race_live_play(shown.desc, src);
}

void draw(relay kind, int area) {
  if (show(kind, area)) race_live_draw(shown.desc, koukou_live_last_source());
}

// loop picks the page's own loop (the _view entries); otherwise one frame is drawn.
void entries(relay kind, int area, bool loop) {
  if (!show(kind, area)) return;
  if (loop)
    entries_sub_view(0);
  else
    entries_draw(entries_of_shown(), 0);
}

void passage(relay kind, int area, bool loop) {
  if (!show(kind, area)) return;
  if (loop)
    passage_sub_view();
  else
    passage_draw(passage_of_shown());
}

}  // namespace

// National and spring pass area 0; show() would force 0 for them anyway.
void vtr_yosenkoukou_run(int prefecture) { run(relay::qualifier, prefecture); }
void vtr_tikutaikai_run(int region) { run(relay::regional, region); }
void vtr_ekidenkoukou_run() { run(relay::national, 0); }
void vtr_ekidenima_run() { run(relay::spring, 0); }
void vtr_yosenkoukou_draw(int prefecture) { draw(relay::qualifier, prefecture); }
void vtr_tikutaikai_draw(int region) { draw(relay::regional, region); }
void vtr_ekidenkoukou_draw() { draw(relay::national, 0); }
void vtr_ekidenima_draw() { draw(relay::spring, 0); }

void last_entries_yosenkoukou_draw(int prefecture) { entries(relay::qualifier, prefecture, false); }
void last_entries_yosenkoukou_view(int prefecture) { entries(relay::qualifier, prefecture, true); }
void last_entries_tikutaikai_draw(int region) { entries(relay::regional, region, false); }
void last_entries_tikutaikai_view(int region) { entries(relay::regional, region, true); }
void last_entries_ekidenkoukou_draw() { entries(relay::national, 0, false); }
void last_entries_ekidenkoukou_view() { entries(relay::national, 0, true); }
void last_entries_ekidenima_draw() { entries(relay::spring, 0, false); }
void last_entries_ekidenima_view() { entries(relay::spring, 0, true); }
void last_passage_yosenkoukou_draw(int prefecture) { passage(relay::qualifier, prefecture, false); }
void last_passage_yosenkoukou_view(int prefecture) { passage(relay::qualifier, prefecture, true); }
void last_passage_tikutaikai_draw(int region) { passage(relay::regional, region, false); }
void last_passage_tikutaikai_view(int region) { passage(relay::regional, region, true); }
void last_passage_ekidenkoukou_draw() { passage(relay::national, 0, false); }
void last_passage_ekidenkoukou_view() { passage(relay::national, 0, true); }
void last_passage_ekidenima_draw() { passage(relay::spring, 0, false); }
void last_passage_ekidenima_view() { passage(relay::spring, 0, true); }

// The high-school relays' live view: the one race view over the team slots of the running
// field. This is the view state every high-school screen reads (the time analysis, the entries
// and passage screens, the replays): the shown team count, the field lists and the per-frame
// tables of the last frame drawn.
#pragma once
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "race/race_live_view.h"
#include "race/race_view_state.h"

// The field shown: team slot t is school koukou_race_team_src[t] (t < koukou_live_team_count),
// runner slot i is runner koukou_race_runner_src[i] (i < koukou_live_runner_count).
extern int32_t koukou_live_team_count;
extern int32_t koukou_live_runner_count;

// Per team slot at the clock of the last frame. The order at the clock is team_finish_order /
// team_sort_key of core/sort_buffers.h: its first koukou_live_team_count entries are the field's
// slots, finished teams first in final order, then the running ones by distance, so entry
// koukou_live_team_count - 1 is the last team on the course while any runs.
extern double koukou_team_distance[koukou_race_team_max];   // 3D: finished teams past the line
extern int32_t koukou_team_cur_section[koukou_race_team_max];  // -1 = finished
extern double koukou_team_height[koukou_race_team_max];
extern double koukou_team_step_rise[koukou_race_team_max];
extern int32_t koukou_team_finished[koukou_race_team_max];
extern int32_t koukou_team_place[koukou_race_team_max];       // 0-based
// The number of teams finished at the clock: view_page of race/race_view_state.h, which every
// race view fills.
inline int32_t& finished_team_count = view_page;
// Time of each slot's running motion; advances once per unpaused frame.
extern float koukou_anim_time[koukou_race_team_max];

// Sets the shown field from the relay's field lists (the race day's field build).
void koukou_live_field_set(const race_desc& race);
// Sets the shown field: `teams` team slots whose schools team_src names, `runners` runner slots
// (a stored race: its loaded counts and last_koukou_team_src).
void koukou_live_field_set(int teams, int runners, const int32_t* team_src);
// Every shown slot's model in the uniform of its school in team_src.
void koukou_live_uniforms(const int32_t* team_src);
// The team slot of school c in the shown field, -1 when it does not run.
int koukou_live_slot_of_school(int c);

// The tables of the running high-school relay: the school and runner tables through the field
// lists.
race_live_source koukou_live_current_source();
// The school of team slot t by its present name (a stored race keeps the name it ran under).
std::string koukou_live_present_name(const race_live_source& src, int t);
// The tables of the stored race a previous-race viewer loaded: the working copies
// koukou_race_teams / koukou_race_runners slot by slot, last_koukou_team_src, the last_* course.
race_live_source koukou_live_last_source();

// A high-school relay's view of the field: the title at (0, 0) with the year, finished teams
// 10 m x (spacing - final place) past the line, the sub-views, and the time analysis of the
// relay's race type.
race_live_desc koukou_live_view_desc(const race_desc& race, const char* title, int spacing, void (*entries)(int),
                                     void (*passage)());
// The title format of an area race's view: "%d年高校駅伝<prefecture>予選" or
// "%d年高校駅伝<region>地区大会".
std::string koukou_area_view_title(const race_desc& race, int area);
// Where the shown view stands, for the time analysis.
struct koukou_analysis_progress;
koukou_analysis_progress koukou_live_progress();

// The national relay (58 teams) and the spring relay (150 teams).
const race_live_desc& ekidenkoukou_live_desc();
const race_live_desc& ekidenima_live_desc();

// A high-school race day, before its race and after its field lists are built: the shown field,
// every slot's model in its school's uniform, every running motion back to its start and the
// cameras on the leader.
void koukou_live_race_day_reset(const race_desc& race);

// Each relay's frame and view (the view: the field set, two frames and the loop).
void race_ekidenkoukou_live_draw();
void race_ekidenkoukou_live_view();
void race_ekidenima_live_draw();
void race_ekidenima_live_view();
// The view of the area race the field lists hold (koukou_field_area()): a prefecture's
// qualifier or a region's relay.
void race_yosenkoukou_live_view();
void race_tikutaikai_live_view();

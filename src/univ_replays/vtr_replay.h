// The replays (VTR再生) of the university relays: the one race view fed by the tables a
// previous-race viewer loaded, with what a replay changes given as data.
#pragma once

struct race_live_desc;

// What every replay of a stored race changes in a live view: its sub-views, the previous
// course's page, leaving without a question, no record gaps and no manager's calls, a height
// between 0 and -1 m with its sign, the place graph over the stored race, Y following the
// first team when the player's is not in the field, and a cancelled fixed point that changes
// nothing.
race_live_desc vtr_replay_of(const race_live_desc& live, void (*entries)(int), void (*passage)());

// The replay of each relay and its frame.
const race_live_desc& vtr_ekiden01_desc();
const race_live_desc& vtr_ekiden10_desc();
const race_live_desc& vtr_ekiden11_desc();

// The replay loop on the loaded race: the first opening after a viewer was entered starts afresh
// (clock 0, paused, camera on the player's university or the leader, no fixed point); a later
// one in the same visit continues where it was left.
void vtr_relay_run(const race_live_desc& desc);

void vtr_ekiden01_run();
void vtr_ekiden10_run();
void vtr_ekiden11_run();
void vtr_ekiden01_draw();
void vtr_ekiden10_draw();
void vtr_ekiden11_draw();

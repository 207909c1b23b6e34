// The replays (VTR再生) of the high-school relays and the entries and passage views of the loaded
// race: the one race view fed by the working copies of the field a previous-race viewer loaded
// (koukou_race_teams, koukou_race_runners, last_koukou_team_src and the last_* course tables).
#pragma once

// The replay loop of each relay on the loaded race (prefecture 0-46, region 0-10).
void vtr_yosenkoukou_run(int prefecture);
void vtr_tikutaikai_run(int region);
void vtr_ekidenkoukou_run();
void vtr_ekidenima_run();

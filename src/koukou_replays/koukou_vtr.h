// The replays (VTR再生) of the high-school relays and the entries and passage views of the loaded
// race: the one race view fed by the working copies of the field a previous-race viewer loaded
// (koukou_race_teams, koukou_race_runners, last_koukou_team_src and the last_* course tables).
#pragma once

// The replay loop of each relay on the loaded race (prefecture 0-46, region 0-10). The first
// opening after a viewer was entered starts afresh (clock 0, paused, the camera on the player's
// school or the leader, no fixed point, every model in its school's uniform); a later one in the
// same visit continues where it was left.
void vtr_yosenkoukou_run(int prefecture);
void vtr_tikutaikai_run(int region);
void vtr_ekidenkoukou_run();
void vtr_ekidenima_run();
// One frame of each replay at race_view_clock.
void vtr_yosenkoukou_draw(int prefecture);
void vtr_tikutaikai_draw(int region);
void vtr_ekidenkoukou_draw();
void vtr_ekidenima_draw();

// The section entries (E) and the passage orders (R) of the loaded race: one frame (_draw) or the
// page until the player leaves it (_view). The passage orders read the replay's last frame.
void last_entries_yosenkoukou_draw(int prefecture);
void last_entries_yosenkoukou_view(int prefecture);
void last_entries_tikutaikai_draw(int region);
void last_entries_tikutaikai_view(int region);
void last_entries_ekidenkoukou_draw();
void last_entries_ekidenkoukou_view();
void last_entries_ekidenima_draw();
void last_entries_ekidenima_view();
void last_passage_yosenkoukou_draw(int prefecture);
void last_passage_yosenkoukou_view(int prefecture);
void last_passage_tikutaikai_draw(int region);
void last_passage_tikutaikai_view(int region);
void last_passage_ekidenkoukou_draw();
void last_passage_ekidenkoukou_view();
void last_passage_ekidenima_draw();
void last_passage_ekidenima_view();

// Stand-ins for the entry points of subsystems that are not in the game yet. Each does
// nothing: the event it stands for has nothing to do, no race is simulated (race_done stays
// as it was) and nothing is saved.
#include "core/game_state.h"
#include "season/school_year.h"
#include "season/turn_calls.h"

// placeholder until its subsystem lands
void entry_track5000_screen() {}
// placeholder until its subsystem lands
void entry_track10000_screen() {}
// placeholder until its subsystem lands
void entry_half_screen() {}
// placeholder until its subsystem lands
void entry_yosen11_screen() {}
// placeholder until its subsystem lands
void entry_ekiden10_screen() {}
// placeholder until its subsystem lands
void entry_yosen01_screen() {}
// placeholder until its subsystem lands
void entry_ekiden11_screen() {}
// placeholder until its subsystem lands
void entry_ekiden01_screen() {}
// placeholder until its subsystem lands
void entry_half03_screen() {}
// placeholder until its subsystem lands
void race_track5000_run() {}
// placeholder until its subsystem lands
void race_track10000_run() {}
// placeholder until its subsystem lands
void race_half_run() {}
// placeholder until its subsystem lands
void race_yosen11_run() {}
// placeholder until its subsystem lands
void race_yosen01_run() {}
// placeholder until its subsystem lands
void race_half03_run() {}
// placeholder until its subsystem lands
void race_ekiden10_run() {}
// placeholder until its subsystem lands
void race_ekiden11_run() {}
// placeholder until its subsystem lands
void race_ekiden01_run() {}
// placeholder until its subsystem lands
void prediction_yosen11_view() {}
// placeholder until its subsystem lands
void prediction_ekiden10_view() {}
// placeholder until its subsystem lands
void prediction_yosen01_view() {}
// placeholder until its subsystem lands
void prediction_ekiden11_view() {}
// placeholder until its subsystem lands
void prediction_ekiden01_view() {}
// placeholder until its subsystem lands
void entry_koukou_track1500_screen() {}
// placeholder until its subsystem lands
void entry_koukou_track5000_screen() {}
// placeholder until its subsystem lands
void entry_koukou_track10000_screen() {}
// placeholder until its subsystem lands
void race_koukou_track1500_run() {}
// placeholder until its subsystem lands
void race_koukou_track5000_run() {}
// placeholder until its subsystem lands
void race_koukou_track10000_run() {}
// placeholder until its subsystem lands
void entry_yosenkoukou_screen() {}
// placeholder until its subsystem lands
void entry_tikutaikai_screen() {}
// placeholder until its subsystem lands
void entry_ekidenkoukou_screen() {}
// placeholder until its subsystem lands
void race_ekidenkoukou_run() {}
// placeholder until its subsystem lands
void entry_ekidenima_screen() {}
// placeholder until its subsystem lands
void race_ekidenima_run() {}
// placeholder until its subsystem lands: the player's university negotiations
void kakutoku_univ_negotiations() {}
// placeholder until its subsystem lands: the player's high-school recruiting
void kakutoku_koukou_recruiting() {}
// placeholder until its subsystem lands
void race_yosenkoukou_run(int) {}
// placeholder until its subsystem lands
void race_tikutaikai_run(int) {}

// Stand-ins for the entry points of subsystems that are not in the game yet. Each does
// nothing (the event it stands for has nothing to do, no race is simulated, race_done stays as
// it was, nothing is saved).
#include <algorithm>

#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_desc.h"
#include "race/koukou_relay.h"
#include "race/section_assign.h"
#include "season/school_year.h"
#include "season/scouting.h"
#include "season/turn_calls.h"

// placeholder until its subsystem lands
void entry_yosenkoukou_screen() {}
// placeholder until its subsystem lands
void entry_tikutaikai_screen() {}
// placeholder until the high-school entry steps land: the computer placement of the field
void entry_ekidenkoukou_screen() { koukou_entry_standin(ekidenkoukou_desc()); }
// placeholder until the high-school entry steps land: the field by fame and its placement
void entry_ekidenima_screen() { koukou_entry_standin(ekidenima_desc()); }
// placeholder until its subsystem lands
void race_yosenkoukou_run(int) {}
// placeholder until its subsystem lands
void race_tikutaikai_run(int) {}

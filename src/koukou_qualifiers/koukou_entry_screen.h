// The entry step of the four high-school relays and the player's entry screen: the course, the
// computer placement of every school, then the player's own school section by section. One
// step and one screen, given the race; the named entry points of the turn driver pick it.
#pragma once
#include "race/race_desc.h"

// The step. Leaves game_mode 55 when the race day can run, 10 when the player left through a
// header tab or a runner's name (the choices stay; the next call goes straight to the screen),
// 1 when the window closed or the course could not be read.
void koukou_entry_screen(const race_desc& d);
// One frame of the entry screen of the player's school (fills list_runner_idx).
void koukou_entry_draw(const race_desc& d);
// The first section (0-based) of the player's school that does not hold exactly one runner and
// its count, or -1 when every section does.
int koukou_entry_check(const race_desc& d, int* count);

void entry_yosenkoukou_draw();
void entry_tikutaikai_draw();
void entry_ekidenkoukou_draw();
void entry_ekidenima_draw();

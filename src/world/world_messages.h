// The pages of the world generation that the player sees: a failure that ends the new game.
#pragma once

#include "world/generation.h"

// Shows the failure alone on a cleared screen in grey, waits for any key and sets game_mode to
// 1 (the main loop then ends the program).
void world_failure_show(const world_failure& failure);

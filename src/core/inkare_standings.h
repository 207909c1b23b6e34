// The close of the inter-college (対校戦) season over the option slots.
#pragma once
#include <cstdint>
#include <span>

#include "core/game_state.h"

// Runs after the last meet of the season has stored every university's final place (1-10) in
// its division. In this order: each university's season count of its division rises by one;
// the divisions, places and points become the last season's and are cleared; every university
// moves up one division for place 1-2 (not from division 1) or down one for place 9-10 (not
// from division 4); the first university (lowest index) placed 1st in division 1 gains a title;
// each university's best season is updated. A university without a division 1-4 (an old save
// not yet set up) only has its slots copied and cleared.
void inkare_season_end(std::span<int32_t, option_slot_count> slots);

// The drawing parts of a race view frame shared between its files.
#pragma once

#include "race/race_live_view.h"

// The information panels around the 3D scene (after the runners' labels).
void race_live_draw_panels(const race_live_desc& desc, const race_live_source& src);

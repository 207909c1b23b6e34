// A high-school relay field for the race tests and benchmarks: `schools` schools (0 ..) in the
// field of the relay `d` with 15 runners each (five per school year), abilities spread by a fixed
// formula (no random draws), empty records, and the runners placed by the stand-in entry.
#pragma once
#include "race/race_desc.h"

// Clears the high-school tables (the runners beyond the field in no school year) and fills the
// field of `d` with schools 0 .. schools - 1.
void koukou_world_setup(const race_desc& d, int schools);
// Empties the tables koukou_world_setup filled.
void koukou_world_clear();

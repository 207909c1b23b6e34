// Checks over the whole game state after a run of turns: a digest of the tables a save holds
// and the records found outside their limits (at most ten, described), for the school-year
// scenario and the soak driver.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A digest of the runner, career and school tables and the serial counter.
size_t tables_digest();
// Runner records within their limits, ten runners a university and grade and five a high school
// and grade, serial ids unique and issued, names of cp932 within 12 bytes, and every index a
// record holds (school, career, race entry, race place) in range.
std::vector<std::string> limits_broken();

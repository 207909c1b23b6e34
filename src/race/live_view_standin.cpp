#include "race/race_day.h"

// placeholder until the live view lands: the race is over when the view would be left
void race_ekiden01_live_view() {}

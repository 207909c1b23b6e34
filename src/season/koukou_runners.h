// High-school runners: their creation in a slot, their growth chance of each turn, and their
// speed and stamina rated on the university scale (for the university scouts).
#pragma once

// Fills slot 0-26114 with a new runner; keeps name, koukou, grade, speed and stamina, which the
// caller sets.
void koukou_runner_create(int slot);

// One growth chance (60 in 1000) of runner 0-26114. Shows the limit-break message only for the
// player's own school outside the vacation and the new-game generation; a window closed during
// it sets game_mode to 1 and leaves the limit unbroken.
void koukou_runner_growth(int runner);

// Letter index 0-5 of the runner's raw 1500 m and marathon times on the university thresholds.
int koukou_runner_univ_speed_rank(int runner);
int koukou_runner_univ_stamina_rank(int runner);

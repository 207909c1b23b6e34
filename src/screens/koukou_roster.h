// The high-school roster (所属選手タイム一覧 of a high school): the school's fifteen runners on one
// page, sorted by the order shared with the university lists; a name leads to the runner screen.
#pragma once

// Draws the roster of high school k, fills list_runner_idx and flips.
void koukou_roster_draw(int koukou);
// The roster of shown_koukou until 戻る; a runner's name sets sel_koukou_runner, shown_koukou,
// runner_view 0, current_screen 1 and game_mode 10 and returns. A closed window: game_mode 1.
void koukou_roster_view();

// The high-school choice of a new game with the easy start: the 1,741 schools 20 a page, the
// search by name, the school shown (shown_koukou) with a runner model in its colours, its fame
// and its 1500 m standing, and its edits in place (name, uniform colours, fame, the whole squad
// exchanged with the school of a national or prefectural place).
#pragma once

// Draws one frame from the state and shows it.
void koukou_select_draw();
// The screen's loop. Returns as soon as この高校で決定 is clicked (the choice in shown_koukou),
// or with game_mode 1 when the window went away, a text entry failed or a squad exchange did not
// add up.
void koukou_select_screen();

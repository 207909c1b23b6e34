// The university choice of a new game with the easy start: the list of the 40 universities, the
// one shown (shown_univ) with its runner model and figures, and its edits in place (name,
// uniform colours, seeds, division, facilities, begging amount, fame, the whole squad). Edits go
// straight into the tables and stay when another university is chosen.
#pragma once

// Draws one frame from the state and shows it; leaves the half-marathon ranking of the
// universities in the ranking buffers.
void univ_select_draw();
// The screen's loop. Returns once この大学で決定 passes its checks (the choice in shown_univ, every
// university's money set afresh from its facilities), or with game_mode 1 when the window went
// away, a text entry failed or a squad exchange did not add up.
void univ_select_screen();

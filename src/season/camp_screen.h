// The summer camp as the player sees it: the days prompt and the participant list (camp_run
// itself is declared with the other calls of the turn in season/turn_calls.h).
#pragma once

// Draws the participant list of the player's university and shows it; no input. Refills
// list_runner_idx with the runners shown.
void camp_entry_draw();

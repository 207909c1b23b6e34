// The year end of 1月中旬 as the player sees it: the notices, the statement of his university
// and the finance screen with begging, the salary and the facilities (finance_year_end itself is
// declared with the other calls of the turn in season/turn_calls.h).
#pragma once

// Draws the finance screen and shows it; no input.
void finance_menu_draw();
// The purchase page of catalogue record k (0-11) for the player's university.
void facility_purchase_dialog(int k);
// The release page of a facility k the player's university owns.
void facility_release_dialog(int k);

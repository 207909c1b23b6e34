// The one-line messages of the season that wait for the player: the screen is cleared, the line
// is drawn in grey in the 16-pixel font and shown; then any key, then ENTER pressed and released.
#pragma once
#include <string_view>

// False when the window closed during the wait: game_mode is then 1.
bool show_enter_message(int x, int y, std::string_view text);
// The wait alone, for a message already shown: any key, then ENTER pressed and released.
bool wait_key_then_enter();

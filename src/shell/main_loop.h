// The one main loop of the game: each pass runs one screen loop, one turn of the season or one
// frame of the vacation banner, chosen by game_mode and current_screen.
#pragma once

// Runs until game_mode becomes 1 or the window is gone.
void game_main_root();
// One frame of the vacation banner (current_screen 999); always leaves game_mode at 55.
void vacation_banner_frame();

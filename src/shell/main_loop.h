// The one main loop of the game: each pass runs one screen loop, one turn of the season or one
// frame of the vacation banner, chosen by game_mode and current_screen.
#pragma once

// Runs until game_mode becomes 1 or the window is gone.
void game_main_root();
// One frame of the vacation banner (current_screen 999); always leaves game_mode at 55.
void vacation_banner_frame();
// A write of the game failed: stops the vacation and shows the failure page until the player has
// made room and the held writes are written again (any key), or has given them up (ESC, with the
// list of the files not written). False when the window went away (game_mode is then 1).
bool write_failure_resolve();
// The line of a failure page that stopped the vacation.
inline constexpr const char* vacation_stopped_text = "ルンルン休暇を中断しました。ここまでの内容はゲームの中に残っています。";
// Test hook: called each time the failure page is shown, before it waits for the player.
extern void (*write_failure_page_observer)();

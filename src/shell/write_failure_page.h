// The page of a failed write: what the player sees when the background writer holds writes behind
// a failure, and how he makes it write them again or gives them up. The main loop shows it when
// it finds a failure (and as the writer's prompt while it runs); the save shows it for a failure
// of the year's files before it writes the save.
#pragma once

// A write of the game failed: stops the vacation and shows the failure page until the player has
// made room and the held writes are written again (any key), or has given them up (ESC, with the
// list of the files not written). False when the window went away (game_mode is then 1).
bool write_failure_resolve();
// The line of a failure page that stopped the vacation.
inline constexpr const char* vacation_stopped_text = "ルンルン休暇を中断しました。ここまでの内容はゲームの中に残っています。";
// Test hook: called each time the failure page is shown, before it waits for the player.
extern void (*write_failure_page_observer)();

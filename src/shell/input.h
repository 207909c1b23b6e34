// The input helpers every screen polls: a click released inside a button, one key stroke, a
// mouse button held over an area, a key held. Input is ignored while the game runs in a window
// that is not the active one. Rectangles are inclusive on all four sides.
#pragma once
#include <cstdint>

#include "shell/shell_state.h"  // mouse_buttons, mouse_x, mouse_y: the last polled mouse state

// 1 after a left click pressed and released inside the rectangle, 2 for the right button, else
// 0. Waits for the release when a button is down inside; a window that goes away meanwhile sets
// game_mode to -1 and gives 0.
int click_in_rect(int x1, int y1, int x2, int y2);
// click_in_rect(...) == 1: a left click.
bool left_clicked(int x1, int y1, int x2, int y2);
// 1 after the key was down and has been released (waits for the release), else 0. A press
// released again before this poll (a short tap between two polls) counts once too.
int key_pressed_released(int key);
// 1 once for each press of the key, as soon as the press is seen (held or already released),
// never again while it stays held. Never waits.
int key_struck(int key);
// 1 while the left button is held inside the rectangle, 2 the right one, else 0. Never waits.
int mouse_down_in_rect(int x1, int y1, int x2, int y2);
// 1 while the key is held, and once for a press released again since the last poll. Never
// waits.
int key_down(int key);
// True while either SHIFT key is held. Never waits.
bool shift_held();
// True while input is ignored (window mode, window not active).
bool input_ignored();

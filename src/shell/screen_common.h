// Small pieces every screen of the shell shares: the colours of its texts, the wait that
// starts most input loops, and the acknowledged message page.
#pragma once
#include <string_view>

#include "platform/platform.h"

inline color_t color_grey() { return get_color(200, 200, 200); }
inline color_t color_green() { return get_color(0, 200, 0); }
inline color_t color_red() { return get_color(255, 0, 0); }
inline color_t color_dark_grey() { return get_color(100, 100, 100); }
inline color_t color_dark_green() { return get_color(0, 50, 0); }
inline color_t color_black() { return get_color(0, 0, 0); }

// Waits until no key or mouse button is held. False when the window went away.
bool wait_all_released();
// Waits until no key or mouse button is held, then until one is pressed; the press is still
// held when it returns, so the screen's buttons see it. False when the window went away.
bool wait_release_then_press();

// A message that must be acknowledged: a cleared frame with the text in grey (16 px) at
// (x, y), "Hit Any Key" at (hit_x, hit_y) unless hit_x is negative, then a wait for any key.
void message_page(std::string_view text, int x, int y, int hit_x = -1, int hit_y = -1);

// A mouse button held on a point for two pumps and released, with the left SHIFT held around it
// when asked: what the controls that act while held see.
#pragma once
#include <vector>

#include "platform/test_mode.h"

inline std::vector<script_step> hold_button(int x, int y, int button, bool shift = false) {
  std::vector<script_step> v;
  if (shift) v.push_back(script::key_press(KEY_LSHIFT));
  v.push_back(script::move(x, y));
  v.push_back(script::button_down(button));
  v.push_back(script::idle(2));
  v.push_back(script::button_up(button));
  if (shift) v.push_back(script::key_release(KEY_LSHIFT));
  return v;
}

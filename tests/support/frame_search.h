// Looking through the frames a scripted screen showed.
#pragma once
#include <string_view>

#include "platform/test_mode.h"

// The first frame shown since the test began that contains the text, or nullptr.
inline const frame_record* first_frame_with(std::string_view text) {
  for (const frame_record& f : test_frames())
    if (f.has(text)) return &f;
  return nullptr;
}
// How many frames shown contain the text.
inline int frames_with(std::string_view text) {
  int n = 0;
  for (const frame_record& f : test_frames()) n += f.has(text);
  return n;
}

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
// Whether the frame drew the box (corners inclusive, as draw_box takes them).
inline bool frame_has_box(const frame_record& f, int x1, int y1, int x2, int y2, color_t color, bool filled) {
  for (const drawn_box& b : f.boxes)
    if (b.x1 == x1 && b.y1 == y1 && b.x2 == x2 && b.y2 == y2 && b.color == color && b.filled == filled) return true;
  return false;
}

// Test mode: the same code paths as a real window, with scripted input, virtual time and a log
// of what every shown frame drew. Set up by the tests, never by players.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// One step of scripted input; the message pump consumes one step per call.
struct script_step {
  enum kind_t {
    key_down, key_up, key_tap, mouse_move, button_down, button_up, wheel, text, idle, close_window,
    set_active
  } kind;
  int a = 0, b = 0;  // key code / x, y / button mask / pumps / notches / flag
  std::string s;     // typed text
  script_step(kind_t k, int a_ = 0, int b_ = 0) : kind(k), a(a_), b(b_) {}
};

// Builders. A key stroke and a click are several steps (down, then up on the next pump).
namespace script {
std::vector<script_step> key_stroke(int key);
script_step key_press(int key);
script_step key_release(int key);
// The key pressed and released again within one pump: a short tap between two polls.
script_step key_tap(int key);
script_step move(int x, int y);
std::vector<script_step> click(int x, int y, int button = mouse_left);
script_step button_down(int button);
script_step button_up(int button);
script_step wheel(int notches);
script_step text(std::string utf8);
// Typed digits and ENTER.
std::vector<script_step> number(int value);
script_step idle(int pumps);
script_step close();
script_step active(bool on);
}  // namespace script

struct drawn_text {
  std::string text;  // UTF-8
  int x, y;
  color_t color;
  int size;  // font size in pixels
};
struct drawn_box {
  int x1, y1, x2, y2;
  color_t color;
  bool filled;
};
struct frame_record {
  std::vector<drawn_text> texts;
  std::vector<drawn_box> boxes;

  // The first text containing `part`, or nullptr.
  const drawn_text* find(std::string_view part) const;
  bool has(std::string_view part) const { return find(part) != nullptr; }
  bool has_at(std::string_view text, int x, int y) const;
  bool has_in_color(std::string_view part, color_t color) const;
  // Every text of the frame, one a line (for failure messages).
  std::string dump() const;
};

// Starts a fresh test: empties the script, the frame log, the input state and the clock, and
// makes the window exist again.
void test_reset();
// Appends steps to the script.
void test_push(const script_step& step);
void test_push(const std::vector<script_step>& steps);
template <typename... T>
void test_script(const T&... steps) { (test_push(steps), ...); }
// Steps not consumed yet.
size_t test_steps_left();
// Drops the steps not consumed yet, an idle step under way too (a test that answers a page when
// it comes up).
void test_script_clear();
// SIGTERM and SIGINT taken as the game outside test mode takes them (on: once, as there), or
// back to their default action with a signal not yet reported forgotten (off). A test program
// starts with the default action.
void test_end_signals(bool on);

// Frames shown since test_reset.
const std::vector<frame_record>& test_frames();
// The last frame shown (an empty record when none was).
const frame_record& test_last_frame();
// Texts drawn since the last flip (not shown yet).
const frame_record& test_pending_frame();
// True when any shown frame contains the text.
bool test_any_frame_has(std::string_view part);

// Keep the pixels of every shown frame (off by default: reading back costs time).
void test_capture_pixels(bool on);
// RGB of a pixel of the last captured frame.
uint32_t test_pixel(int x, int y);
// Saves the last captured frame as PNG.
bool test_save_png(const std::string& path);
// The virtual clock in milliseconds.
int test_clock();

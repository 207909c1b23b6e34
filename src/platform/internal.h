// State shared by the platform's modules; not for game code.
#pragma once
#include <SDL.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_mode.h"

// One pump number per key, none set.
constexpr std::array<long long, 256> no_key_pumps() {
  std::array<long long, 256> a{};
  a.fill(-1);
  return a;
}

struct platform_state {
  platform_config config;
  bool ready = false;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool gone = false;      // the window went away: the pump reports -1 for ever
  bool active = true;     // input focus
  bool close_enabled = true;

  // Input as kept from events.
  std::array<unsigned char, 256> keys{};
  // Message pumps counted; per key the pump in which the game last asked about it, and the pump
  // of a press it has not taken yet (-1 none). Presses of keys and buttons counted, for the
  // waits on any input.
  long long pumps = 0;
  std::array<long long, 256> key_asked_pump = no_key_pumps();
  std::array<long long, 256> key_press_pump = no_key_pumps();
  unsigned press_count = 0;
  int mouse_mask = 0;
  int mouse_x = 0, mouse_y = 0;
  int wheel = 0;
  std::deque<std::string> typed;   // typed characters, one UTF-8 character each
  std::string composing;           // input method text being composed

  // Time.
  uint64_t start_ticks = 0;
  int virtual_ms = 0;
  uint64_t last_flip_ticks = 0;
  // Progress pages: when the last frame was shown (get_now_count), and a page held back since
  // then by progress_flip, with the count of drawing operations at that moment.
  bool shown_once = false;
  int shown_at = 0;
  std::string progress_page;  // the progress page shown last; empty after an ordinary frame
  bool progress_held = false;
  uint64_t held_at_ops = 0;

  // Test mode.
  std::deque<script_step> script;
  int idle_left = 0;
  std::vector<frame_record> frames;
  frame_record pending;
  bool capture = false;
  std::vector<uint8_t> pixels;  // RGBA of the last captured frame, top row first
};

platform_state& pstate();

// Text-entry hooks: a key press or typed text goes to the active entry first.
bool entry_take_key(int key);
// True while the active entry is being typed into.
bool entry_typing();
bool entry_take_text(const std::string& utf8);
void entry_reset();

// Drawing module hooks.
bool draw2d_init();
void draw2d_end();
void draw2d_present(bool capture);  // copies the picture to the window (and reads it back)
void draw2d_reset_frame();
// Drawing operations so far (clears, quads, triangles): tells whether the picture changed.
uint64_t draw2d_ops();
// Maps window pixels to game pixels (letter-boxing in full screen).
void window_to_game(int wx, int wy, int* gx, int* gy);
// Records a drawn text in the frame log (test mode).
void log_text(std::string_view text, int x, int y, color_t color, int size);
void log_box(int x1, int y1, int x2, int y2, color_t color, bool filled);
// Scan code of an SDL scancode (0 when the game has none).
int key_from_sdl(SDL_Scancode sc);

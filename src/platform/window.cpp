// Window, events, frame pacing, time, random numbers and the test-mode script.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>

#include "platform/gl_internal.h"
#include "platform/internal.h"

namespace {
platform_state g_state;
std::mt19937 g_rng{12345u};

// SIGTERM or SIGINT (a desktop logout, `timeout`, Ctrl+C) asks the game to end as a closed window
// does: the next pump reports the window gone, whatever the close box does. While a save is
// written the request waits: the save ends whole and the first pump after it reports the window
// gone. A second signal meets the default action and ends the program at once, in a save too
// (which then leaves the previous save or the new one whole, as a kill does).
volatile std::sig_atomic_t g_end_requested = 0;
int g_end_held = 0;

extern "C" void end_signal_handler(int) { g_end_requested = 1; }

void end_signals_install() {
  struct sigaction sa {};
  sa.sa_handler = end_signal_handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

void end_signals_default() {
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  g_end_requested = 0;
}

struct key_map_entry {
  SDL_Scancode sc;
  int key;
};
const key_map_entry key_map[] = {
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3}, {SDL_SCANCODE_4, KEY_4}, {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6}, {SDL_SCANCODE_7, KEY_7}, {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9}, {SDL_SCANCODE_0, KEY_0}, {SDL_SCANCODE_BACKSPACE, KEY_BACK},
    {SDL_SCANCODE_TAB, KEY_TAB}, {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_W, KEY_W},
    {SDL_SCANCODE_E, KEY_E}, {SDL_SCANCODE_R, KEY_R}, {SDL_SCANCODE_T, KEY_T},
    {SDL_SCANCODE_Y, KEY_Y}, {SDL_SCANCODE_U, KEY_U}, {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_O, KEY_O}, {SDL_SCANCODE_P, KEY_P}, {SDL_SCANCODE_RETURN, KEY_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_LCONTROL}, {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_S, KEY_S},
    {SDL_SCANCODE_D, KEY_D}, {SDL_SCANCODE_F, KEY_F}, {SDL_SCANCODE_G, KEY_G},
    {SDL_SCANCODE_H, KEY_H}, {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L}, {SDL_SCANCODE_LSHIFT, KEY_LSHIFT}, {SDL_SCANCODE_Z, KEY_Z},
    {SDL_SCANCODE_X, KEY_X}, {SDL_SCANCODE_C, KEY_C}, {SDL_SCANCODE_V, KEY_V},
    {SDL_SCANCODE_B, KEY_B}, {SDL_SCANCODE_N, KEY_N}, {SDL_SCANCODE_M, KEY_M},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT}, {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_KP_7, KEY_NUMPAD7}, {SDL_SCANCODE_KP_8, KEY_NUMPAD8},
    {SDL_SCANCODE_KP_9, KEY_NUMPAD9}, {SDL_SCANCODE_KP_4, KEY_NUMPAD4},
    {SDL_SCANCODE_KP_5, KEY_NUMPAD5}, {SDL_SCANCODE_KP_6, KEY_NUMPAD6},
    {SDL_SCANCODE_KP_1, KEY_NUMPAD1}, {SDL_SCANCODE_KP_2, KEY_NUMPAD2},
    {SDL_SCANCODE_KP_3, KEY_NUMPAD3}, {SDL_SCANCODE_KP_0, KEY_NUMPAD0},
    {SDL_SCANCODE_KP_ENTER, KEY_NUMPADENTER}, {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_HOME, KEY_HOME}, {SDL_SCANCODE_UP, KEY_UP}, {SDL_SCANCODE_PAGEUP, KEY_PGUP},
    {SDL_SCANCODE_LEFT, KEY_LEFT}, {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_DOWN, KEY_DOWN}, {SDL_SCANCODE_PAGEDOWN, KEY_PGDN},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
};

SDL_Scancode sdl_from_key(int key) {
  for (const auto& e : key_map)
    if (e.key == key) return e.sc;
  return SDL_SCANCODE_UNKNOWN;
}

int sdl_button_bit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return mouse_left;
    case SDL_BUTTON_RIGHT: return mouse_right;
    case SDL_BUTTON_MIDDLE: return mouse_middle;
    default: return 0;
  }
}

uint8_t sdl_button_of(int bit) {
  return bit == mouse_right ? SDL_BUTTON_RIGHT : bit == mouse_middle ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

// Turns one script step into window events (so scripted input takes the same path as a player's).
void play_step(const script_step& st) {
  auto& s = g_state;
  SDL_Event ev{};
  uint32_t wid = s.window ? SDL_GetWindowID(s.window) : 0;
  switch (st.kind) {
    case script_step::key_down:
    case script_step::key_up:
    case script_step::key_tap:
      ev.key.windowID = wid;
      ev.key.keysym.scancode = sdl_from_key(st.a);
      ev.key.keysym.sym = SDL_GetKeyFromScancode(ev.key.keysym.scancode);
      if (st.kind != script_step::key_up) {
        ev.type = SDL_KEYDOWN;
        ev.key.state = SDL_PRESSED;
        SDL_PushEvent(&ev);
      }
      if (st.kind != script_step::key_down) {
        ev.type = SDL_KEYUP;
        ev.key.state = SDL_RELEASED;
        SDL_PushEvent(&ev);
      }
      break;
    case script_step::mouse_move:
      ev.type = SDL_MOUSEMOTION;
      ev.motion.windowID = wid;
      ev.motion.x = st.a;
      ev.motion.y = st.b;
      SDL_PushEvent(&ev);
      break;
    case script_step::button_down:
    case script_step::button_up:
      ev.type = st.kind == script_step::button_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.windowID = wid;
      ev.button.button = sdl_button_of(st.a);
      ev.button.state = st.kind == script_step::button_down ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = s.mouse_x;
      ev.button.y = s.mouse_y;
      SDL_PushEvent(&ev);
      break;
    case script_step::wheel:
      ev.type = SDL_MOUSEWHEEL;
      ev.wheel.windowID = wid;
      ev.wheel.y = st.a;
      SDL_PushEvent(&ev);
      break;
    case script_step::text: {
      // One event per character, as an input method commits them.
      size_t i = 0;
      while (i < st.s.size()) {
        size_t start = i++;
        while (i < st.s.size() && (static_cast<uint8_t>(st.s[i]) & 0xC0) == 0x80) ++i;
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = wid;
        std::string ch = st.s.substr(start, i - start);
        SDL_strlcpy(t.text.text, ch.c_str(), sizeof t.text.text);
        SDL_PushEvent(&t);
      }
      break;
    }
    case script_step::idle:
      s.idle_left = st.a > 0 ? st.a - 1 : 0;
      break;
    case script_step::close_window:
      s.gone = true;
      break;
    case script_step::set_active:
      s.active = st.a != 0;  // held keys and buttons stay held, to show they are ignored
      break;
  }
}

// A key went down. `typing`: a text entry was being typed into; it keeps the key, unless the key
// ended it: the entry was then watching that key for the game.
void key_pressed_now(int k, bool typing) {
  auto& s = g_state;
  ++s.press_count;
  if (typing && entry_typing()) {
    s.key_press_pump[k] = -1;
    return;
  }
  if (typing) s.key_asked_pump[k] = s.pumps;
  s.key_press_pump[k] = s.pumps;
}

void handle_event(const SDL_Event& ev) {
  auto& s = g_state;
  switch (ev.type) {
    case SDL_QUIT:
      if (s.close_enabled) s.gone = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (s.close_enabled) s.gone = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!s.config.test_mode) s.active = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!s.config.test_mode) {
            s.active = false;
            s.keys.fill(0);
            s.key_press_pump.fill(-1);
            s.mouse_mask = 0;
          }
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      int k = key_from_sdl(ev.key.keysym.scancode);
      if (k) {
        s.keys[k] = 1;
        const bool typing = entry_typing();
        if (!ev.key.repeat || k == KEY_BACK) entry_take_key(k);
        if (!ev.key.repeat) key_pressed_now(k, typing);
      }
      break;
    }
    case SDL_KEYUP: {
      int k = key_from_sdl(ev.key.keysym.scancode);
      if (k) s.keys[k] = 0;
      break;
    }
    case SDL_TEXTINPUT:
      s.composing.clear();
      if (!entry_take_text(ev.text.text)) {
        std::string_view t(ev.text.text);
        size_t i = 0;
        while (i < t.size()) {
          size_t start = i++;
          while (i < t.size() && (static_cast<uint8_t>(t[i]) & 0xC0) == 0x80) ++i;
          s.typed.emplace_back(t.substr(start, i - start));
        }
        while (s.typed.size() > 256) s.typed.pop_front();
      }
      break;
    case SDL_TEXTEDITING:
      s.composing = ev.edit.text;
      break;
    case SDL_MOUSEMOTION:
      window_to_game(ev.motion.x, ev.motion.y, &s.mouse_x, &s.mouse_y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      window_to_game(ev.button.x, ev.button.y, &s.mouse_x, &s.mouse_y);
      s.mouse_mask |= sdl_button_bit(ev.button.button);
      ++s.press_count;
      break;
    case SDL_MOUSEBUTTONUP:
      window_to_game(ev.button.x, ev.button.y, &s.mouse_x, &s.mouse_y);
      s.mouse_mask &= ~sdl_button_bit(ev.button.button);
      break;
    case SDL_MOUSEWHEEL:
      s.wheel += ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
      break;
    default: break;
  }
}

}  // namespace

platform_state& pstate() { return g_state; }

int key_from_sdl(SDL_Scancode sc) {
  for (const auto& e : key_map)
    if (e.sc == sc) return e.key;
  return 0;
}

int platform_init(const platform_config& config) {
  auto& s = g_state;
  if (s.ready) return 0;
  s.config = config;
  s.close_enabled = config.close_box_enabled;
  // The game's own handlers, not the library's: its quit event would be dropped while the close
  // box is disabled. Test programs keep the default action, so an interrupted test run stops.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!config.test_mode) end_signals_install();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return -1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
    return -1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  uint32_t flags = SDL_WINDOW_OPENGL;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (!config.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow("PEBBLEyardDASH2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screen_width, screen_height, flags);
  if (!s.window) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return -1;
  }
  s.gl = SDL_GL_CreateContext(s.window);
  if (!s.gl) {
    std::fprintf(stderr, "SDL_GL_CreateContext: %s\n", SDL_GetError());
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    return -1;
  }
  SDL_GL_SetSwapInterval(0);
  if (!draw2d_init()) return -1;
  s.start_ticks = SDL_GetTicks64();
  s.active = config.test_mode || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_INPUT_FOCUS) || !config.windowed;
  if (!config.test_mode) g_rng.seed(static_cast<uint32_t>(SDL_GetPerformanceCounter()));
  SDL_StartTextInput();
  s.ready = true;
  s.gone = false;
  return 0;
}

void platform_end() {
  auto& s = g_state;
  if (!s.ready) return;
  draw2d_end();
  SDL_GL_DeleteContext(s.gl);
  SDL_DestroyWindow(s.window);
  s.gl = nullptr;
  s.window = nullptr;
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  s.ready = false;
}

bool platform_ready() { return g_state.ready; }

static void show_held_progress_page();

int process_message() {
  auto& s = g_state;
  ++s.pumps;
  if (g_end_requested && g_end_held == 0) s.gone = true;
  if (s.gone || !s.ready) return -1;
  show_held_progress_page();
  if (s.config.test_mode) {
    if (s.idle_left > 0) {
      --s.idle_left;
    } else if (s.script.empty()) {
      s.gone = true;  // the script has run out: the window is gone
      return -1;
    } else {
      script_step st = s.script.front();
      s.script.pop_front();
      play_step(st);
      if (s.gone) return -1;
    }
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle_event(ev);
  return s.gone ? -1 : 0;
}

void hold_end_signals(bool held) { g_end_held += held ? 1 : -1; }

int get_active_flag() { return g_state.active ? 1 : 0; }
int get_window_mode_flag() { return g_state.config.windowed ? 1 : 0; }
void set_window_user_close_enable(bool enabled) { g_state.close_enabled = enabled; }
void set_mouse_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// Shows the picture drawn so far (a real window at most 60 times a second).
static void present_frame() {
  auto& s = g_state;
  s.shown_once = true;
  s.shown_at = get_now_count();
  s.progress_held = false;
  gl_flush_2d();
  draw2d_present(s.config.test_mode && s.capture);
  if (s.config.test_mode) {
    s.frames.push_back(std::move(s.pending));
    if (s.frames.size() > 5000) s.frames.erase(s.frames.begin(), s.frames.begin() + 1000);
    s.pending = frame_record{};
    return;
  }
  // A real window shows at most 60 frames a second.
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t frame = freq / 60;
  if (s.last_flip_ticks && now - s.last_flip_ticks < frame) {
    uint64_t left_ms = (frame - (now - s.last_flip_ticks)) * 1000 / freq;
    if (left_ms > 0) SDL_Delay(static_cast<uint32_t>(left_ms));
    while (SDL_GetPerformanceCounter() - s.last_flip_ticks < frame) {
    }
  }
  s.last_flip_ticks = SDL_GetPerformanceCounter();
}

void screen_flip() {
  auto& s = g_state;
  if (!s.ready) return;
  s.progress_page.clear();
  present_frame();
}

void progress_flip(std::string_view page) {
  auto& s = g_state;
  if (!s.ready) return;
  if (s.shown_once && page == s.progress_page && get_now_count() - s.shown_at < progress_page_ms) {
    s.progress_held = true;
    s.held_at_ops = draw2d_ops();
    return;
  }
  s.progress_page = page;
  present_frame();
}

// The page progress_flip held, once its interval is over, if the picture is still that page.
static void show_held_progress_page() {
  auto& s = g_state;
  if (!s.progress_held) return;
  if (draw2d_ops() != s.held_at_ops) {
    s.progress_held = false;  // replaced by another page
    return;
  }
  if (get_now_count() - s.shown_at >= progress_page_ms) present_frame();
}

// ---- input ---------------------------------------------------------------------------------

int check_hit_key(int key) {
  if (key < 0 || key > 255) return 0;
  g_state.key_asked_pump[key] = g_state.pumps;
  return g_state.keys[key] ? 1 : 0;
}

int take_key_press(int key) {
  if (key < 0 || key > 255) return 0;
  auto& s = g_state;
  const long long at = s.key_press_pump[key], asked = s.key_asked_pump[key];
  s.key_press_pump[key] = -1;
  s.key_asked_pump[key] = s.pumps;
  if (at < 0) return 0;
  // Still held, the press is new. Released again, it is a tap between two polls: it counts when
  // the game polled the key right up to the pump that brought the tap and polls it again before
  // the next pump (not when it was made on a page that ignores the key).
  return s.keys[key] || (asked >= at - 1 && s.pumps == at) ? 1 : 0;
}

unsigned input_press_count() { return g_state.press_count; }

int check_hit_key_all() {
  for (unsigned char k : g_state.keys)
    if (k) return 1;
  return g_state.mouse_mask ? 1 : 0;
}

int get_mouse_input() { return g_state.mouse_mask; }

void get_mouse_point(int* x, int* y) {
  if (x) *x = g_state.mouse_x;
  if (y) *y = g_state.mouse_y;
}

int get_mouse_wheel_rot_vol() {
  int w = g_state.wheel;
  g_state.wheel = 0;
  return w;
}

std::string get_input_char() {
  if (g_state.typed.empty()) return "";
  std::string c = g_state.typed.front();
  g_state.typed.pop_front();
  return c;
}

void clear_input_char_buf() { g_state.typed.clear(); }

// ---- time and random -----------------------------------------------------------------------

int get_now_count() {
  if (g_state.config.test_mode) return g_state.virtual_ms;
  return static_cast<int>(SDL_GetTicks64() - g_state.start_ticks);
}

void sleep_ms(int ms) {
  if (ms <= 0) return;
  if (g_state.config.test_mode) {
    g_state.virtual_ms += ms;
    return;
  }
  SDL_Delay(static_cast<uint32_t>(ms));
}

void wait_timer(int ms) {
  if (g_state.config.test_mode) {  // virtual time passes at once
    sleep_ms(ms);
    return;
  }
  int until = get_now_count() + ms;
  while (get_now_count() < until) {
    if (process_message() != 0) return;
    sleep_ms(1);
  }
}

void wait_key() { wait_key_escape(); }

int wait_key_escape() {
  // In test mode a page that no step left in the script can answer (nothing but idle pumps
  // remain: a benchmark, a run without input) would only wait: the window goes at once, as when
  // the script runs out.
  auto& s = g_state;
  if (s.config.test_mode && s.ready &&
      std::none_of(s.script.begin(), s.script.end(),
                   [](const script_step& st) { return st.kind != script_step::idle; })) {
    s.idle_left = 0;
    s.script.clear();
    s.gone = true;
    return -1;
  }
  // First let go of whatever is held, then wait for a press and its release, so the key that
  // answers a page never reaches the screen after it.
  while (check_hit_key_all()) {
    if (process_message() != 0) return -1;
    sleep_ms(1);
  }
  // A press released again within one pump still ends the wait.
  const unsigned presses = s.press_count;
  while (!check_hit_key_all() && s.press_count == presses) {
    if (process_message() != 0) return -1;
    sleep_ms(1);
  }
  bool escape = check_hit_key(KEY_ESCAPE) != 0;
  while (check_hit_key_all()) {
    escape = escape || check_hit_key(KEY_ESCAPE) != 0;
    if (process_message() != 0) return -1;
    sleep_ms(1);
  }
  s.key_press_pump = no_key_pumps();  // the press that answered the page is spent
  return escape ? 1 : 0;
}

int get_rand(int n) {
  if (n <= 0) return 0;
  // Uniform without modulo bias.
  uint64_t range = static_cast<uint64_t>(n) + 1;
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
  uint64_t r;
  do {
    r = g_rng();
  } while (r >= limit);
  return static_cast<int>(r % range);
}

void seed_rand(uint32_t seed) { g_rng.seed(seed); }

// ---- test mode -----------------------------------------------------------------------------

namespace script {
std::vector<script_step> key_stroke(int key) { return {key_press(key), key_release(key)}; }
script_step key_press(int key) { return {script_step::key_down, key}; }
script_step key_release(int key) { return {script_step::key_up, key}; }
script_step key_tap(int key) { return {script_step::key_tap, key}; }
script_step move(int x, int y) { return {script_step::mouse_move, x, y}; }
std::vector<script_step> click(int x, int y, int button) {
  return {move(x, y), button_down(button), button_up(button)};
}
script_step button_down(int button) { return {script_step::button_down, button}; }
script_step button_up(int button) { return {script_step::button_up, button}; }
script_step wheel(int notches) { return {script_step::wheel, notches}; }
script_step text(std::string utf8) {
  script_step s{script_step::text};
  s.s = std::move(utf8);
  return s;
}
std::vector<script_step> number(int value) {
  std::vector<script_step> v{text(std::to_string(value))};
  for (auto& s : key_stroke(KEY_RETURN)) v.push_back(s);
  return v;
}
script_step idle(int pumps) { return {script_step::idle, pumps}; }
script_step close() { return {script_step::close_window}; }
script_step active(bool on) { return {script_step::set_active, on ? 1 : 0}; }
}  // namespace script

void test_reset() {
  auto& s = g_state;
  s.script.clear();
  s.idle_left = 0;
  s.frames.clear();
  s.pending = frame_record{};
  s.keys.fill(0);
  s.pumps = 0;
  s.key_asked_pump = s.key_press_pump = no_key_pumps();
  s.press_count = 0;
  s.mouse_mask = 0;
  s.mouse_x = s.mouse_y = 0;
  s.wheel = 0;
  s.typed.clear();
  s.composing.clear();
  s.virtual_ms = 0;
  s.shown_once = false;
  s.progress_held = false;
  s.progress_page.clear();
  s.gone = false;
  g_end_requested = 0;
  g_end_held = 0;
  s.active = true;
  s.close_enabled = s.config.close_box_enabled;
  s.pixels.clear();
  entry_reset();
  draw2d_reset_frame();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
  }
  g_rng.seed(12345u);
}

void test_push(const script_step& step) { g_state.script.push_back(step); }
void test_push(const std::vector<script_step>& steps) {
  for (const auto& s : steps) g_state.script.push_back(s);
}
size_t test_steps_left() { return g_state.script.size(); }
void test_script_clear() {
  g_state.script.clear();
  g_state.idle_left = 0;
}

void test_end_signals(bool on) {
  if (on)
    end_signals_install();
  else
    end_signals_default();
}

const std::vector<frame_record>& test_frames() { return g_state.frames; }
const frame_record& test_last_frame() {
  static const frame_record empty;
  return g_state.frames.empty() ? empty : g_state.frames.back();
}
const frame_record& test_pending_frame() { return g_state.pending; }
bool test_any_frame_has(std::string_view part) {
  for (const auto& f : g_state.frames)
    if (f.has(part)) return true;
  return false;
}
void test_capture_pixels(bool on) { g_state.capture = on; }
int test_clock() { return g_state.virtual_ms; }

uint32_t test_pixel(int x, int y) {
  const auto& px = g_state.pixels;
  if (px.empty() || x < 0 || y < 0 || x >= screen_width || y >= screen_height) return 0;
  const uint8_t* p = &px[(static_cast<size_t>(y) * screen_width + x) * 4];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

bool test_save_png(const std::string& path) {
  auto& px = g_state.pixels;
  if (px.empty()) return false;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), screen_width, screen_height, 32,
                                                         screen_width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surf) return false;
  bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
  SDL_FreeSurface(surf);
  return ok;
}

const drawn_text* frame_record::find(std::string_view part) const {
  for (const auto& t : texts)
    if (t.text.find(part) != std::string::npos) return &t;
  return nullptr;
}

bool frame_record::has_at(std::string_view text, int x, int y) const {
  for (const auto& t : texts)
    if (t.text == text && t.x == x && t.y == y) return true;
  return false;
}

bool frame_record::has_in_color(std::string_view part, color_t color) const {
  for (const auto& t : texts)
    if (t.color == color && t.text.find(part) != std::string::npos) return true;
  return false;
}

std::string frame_record::dump() const {
  std::string out;
  char buf[64];
  for (const auto& t : texts) {
    std::snprintf(buf, sizeof buf, "(%d,%d #%06x %dpx) ", t.x, t.y, t.color, t.size);
    out += buf;
    out += t.text;
    out += '\n';
  }
  return out;
}

// The platform layer: window, frame, 2D drawing, fonts, pictures, input, text and number entry,
// time and random numbers. Every screen of the game talks to the machine through these calls.
// Screen coordinates are game pixels of the 1024 x 768 picture, origin top-left.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int screen_width = 1024;
constexpr int screen_height = 768;

// ---- window ------------------------------------------------------------------------------

struct platform_config {
  bool windowed = true;         // false: desktop full screen, picture scaled and letter-boxed
  bool test_mode = false;       // scripted input, virtual time, frame log
  bool close_box_enabled = true;  // false: the window's close box does nothing
  bool always_run = true;       // keep running while the window is inactive
  bool hidden = false;          // no visible window (tests)
};

// Opens the window and the drawing context. Returns 0, or -1 on failure.
int platform_init(const platform_config& config);
// Releases everything platform_init created.
void platform_end();
bool platform_ready();

// Handles pending window events. Returns 0 while the window exists; -1 once it is gone, and -1
// for ever after. Outside test mode SIGTERM and SIGINT count as the window closing (even while
// the close box is disabled), except while they are held.
int process_message();
// Held (true) around a save: a SIGTERM or SIGINT that comes meanwhile waits, so the save is
// finished; once released (false, once per hold) the next pump reports the window gone. A window
// that is really gone is reported at once as ever.
void hold_end_signals(bool held);
// 1 while the window has the input focus.
int get_active_flag();
// Non-zero in window mode, 0 in full screen.
int get_window_mode_flag();
void set_window_user_close_enable(bool enabled);
void set_mouse_visible(bool visible);

// ---- frame and 2D drawing ------------------------------------------------------------------

using color_t = uint32_t;  // 0x00RRGGBB
color_t get_color(int r, int g, int b);

// Clears the whole picture to black.
void clear_draw_screen();
// Shows the picture drawn so far. A real window shows at most 60 frames a second; test mode
// never waits. The picture stays as drawn until it is cleared.
void screen_flip();
// Shows a progress page of a long computation (the pages the vacation's race days and turns show
// again and again while they run, `page` naming which one): as screen_flip, but a page shown
// again comes at most once every progress_page_ms. When the last frame shown was the same page
// and is younger than that, the new one is held instead: the first message pump once the
// interval is over shows it, unless the picture has been cleared or drawn on since (the page that
// replaced it shows in its turn). A repeat of the page shown thus costs nothing, a changed count
// is seen at the latest an interval later, and another page (or an ordinary frame) shows at once.
void progress_flip(std::string_view page);
constexpr int progress_page_ms = 100;

// Box with both corners inclusive: pixels x1..x2 and y1..y2.
void draw_box(int x1, int y1, int x2, int y2, color_t color, bool filled);
void draw_line(int x1, int y1, int x2, int y2, color_t color, int thickness = 1);
void draw_pixel(int x, int y, color_t color);
void draw_oval(int x, int y, int rx, int ry, color_t color, bool filled);
void draw_circle(int x, int y, int r, color_t color, bool filled);

// ---- pictures ------------------------------------------------------------------------------

// Loads a PNG or JPEG picture; returns a handle, or -1 when the file cannot be loaded.
int load_graph(const std::string& path);
void delete_graph(int handle);
bool get_graph_size(int handle, int* w, int* h);
// Draws a picture with its top-left at (x, y); `transparent` honours its alpha channel.
void draw_graph(int x, int y, int handle, bool transparent);
// The same, mirrored left to right.
void draw_turn_graph(int x, int y, int handle, bool transparent);
// Loads a picture and draws it at once; 0, or -1 when it cannot be loaded.
int load_graph_screen(int x, int y, const std::string& path, bool transparent);

// ---- text --------------------------------------------------------------------------------

// Creates a font of `size` pixels (a full-width character is `size` pixels wide, a half-width
// one size/2, a line `size` high). Returns a handle, or -1.
int create_font(int size, int thickness = -1);
void delete_font(int handle);
int font_size(int handle);
// The font used by draw_string (16 pixels).
int default_font();

// Text in UTF-8 with its top-left at (x, y).
void draw_string_to_handle(int x, int y, std::string_view text, color_t color, int font);
void draw_string(int x, int y, std::string_view text, color_t color);
// printf-style variants.
void draw_format_string_to_handle(int x, int y, color_t color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void draw_format_string(int x, int y, color_t color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Text scaled by (ex, ey).
void draw_extend_string_to_handle(int x, int y, double ex, double ey, std::string_view text,
                                  color_t color, int font);
// Width in pixels the text takes in the font.
int get_draw_string_width(std::string_view text, int font);

// ---- keyboard and mouse ------------------------------------------------------------------

// The keys the game reads, numbered by their keyboard scan codes.
enum key_code : int {
  KEY_ESCAPE = 0x01, KEY_1 = 0x02, KEY_2 = 0x03, KEY_3 = 0x04, KEY_4 = 0x05, KEY_5 = 0x06,
  KEY_6 = 0x07, KEY_7 = 0x08, KEY_8 = 0x09, KEY_9 = 0x0A, KEY_0 = 0x0B, KEY_BACK = 0x0E,
  KEY_TAB = 0x0F, KEY_Q = 0x10, KEY_W = 0x11, KEY_E = 0x12, KEY_R = 0x13, KEY_T = 0x14,
  KEY_Y = 0x15, KEY_U = 0x16, KEY_I = 0x17, KEY_O = 0x18, KEY_P = 0x19, KEY_RETURN = 0x1C,
  KEY_LCONTROL = 0x1D, KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20, KEY_F = 0x21, KEY_G = 0x22,
  KEY_H = 0x23, KEY_J = 0x24, KEY_K = 0x25, KEY_L = 0x26, KEY_LSHIFT = 0x2A, KEY_Z = 0x2C,
  KEY_X = 0x2D, KEY_C = 0x2E, KEY_V = 0x2F, KEY_B = 0x30, KEY_N = 0x31, KEY_M = 0x32,
  KEY_RSHIFT = 0x36, KEY_SPACE = 0x39, KEY_NUMPAD7 = 0x47, KEY_NUMPAD8 = 0x48,
  KEY_NUMPAD9 = 0x49, KEY_NUMPAD4 = 0x4B, KEY_NUMPAD5 = 0x4C, KEY_NUMPAD6 = 0x4D,
  KEY_NUMPAD1 = 0x4F, KEY_NUMPAD2 = 0x50, KEY_NUMPAD3 = 0x51, KEY_NUMPAD0 = 0x52,
  KEY_NUMPADENTER = 0x9C, KEY_RCONTROL = 0x9D, KEY_HOME = 0xC7, KEY_UP = 0xC8,
  KEY_PGUP = 0xC9, KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD, KEY_END = 0xCF, KEY_DOWN = 0xD0,
  KEY_PGDN = 0xD1, KEY_DELETE = 0xD3,
};

// 1 while the key is held.
int check_hit_key(int key);
// 1 once for a press of the key that the game has not taken yet (the press is then taken): while
// the key is still held, or for a tap released again within the message pump that brought it,
// when the game polled that key up to that pump and again before the next one (a tap between two
// polls). A tap on a page that does not read the key does not count on the next one. The keys
// typed into a text entry, and presses before one, do not count; the key that ends it does.
int take_key_press(int key);
// Non-zero while any key or mouse button is held.
int check_hit_key_all();
// Counts every press of a key or mouse button; a change tells a wait that input came, even when
// it was released again before the wait looked.
unsigned input_press_count();
// Button mask: bit 0 left, bit 1 right, bit 2 middle.
constexpr int mouse_left = 1;
constexpr int mouse_right = 2;
constexpr int mouse_middle = 4;
int get_mouse_input();
void get_mouse_point(int* x, int* y);
// Wheel notches turned since the last call (away from the user positive); the counter resets.
int get_mouse_wheel_rot_vol();
// Typed characters (UTF-8, one character per call), or "" when none is waiting.
std::string get_input_char();
void clear_input_char_buf();

// ---- time and random ---------------------------------------------------------------------

// Milliseconds since start (virtual in test mode).
int get_now_count();
// Sleeps without handling events.
void sleep_ms(int ms);
// Waits ms milliseconds while keeping the window alive.
void wait_timer(int ms);
// Waits until nothing is held, then until a key or mouse button is pressed and released (the
// press is spent: no helper counts it afterwards). Returns at once
// when the window is gone, and in test mode when nothing left in the script can answer it (the
// window then goes, as when the script runs out).
void wait_key();
// wait_key, telling what answered: 1 when ESC was among the keys, 0 for another key or a button,
// -1 when the window went away.
int wait_key_escape();

// A uniform integer in 0..n (0 when n <= 0), from one seedable generator.
int get_rand(int n);
void seed_rand(uint32_t seed);

// ---- number and text entry ---------------------------------------------------------------

// Number entry drawn at (x, y) over the current picture: digits and BACKSPACE as typed, ENTER
// confirms, a value outside [min, max] asks again. ESC (when cancel_ok) gives max + 1; a
// window that goes away gives min - 1.
int key_input_number(int x, int y, int max, int min, bool cancel_ok);
// Text entry drawn at (x, y): at most max_bytes bytes of cp932. Returns 1 with the text,
// 0 when cancelled with ESC (only when cancel_ok), -1 when the window went away.
int key_input_string(int x, int y, int max_bytes, std::string& out_utf8, bool cancel_ok);

// An entry that stays open while the screen redraws around it.
int make_key_input(int max_bytes, bool cancel_ok, bool half_width_only = false, bool numbers_only = false);
void delete_key_input(int handle);
void set_active_key_input(int handle);  // -1: none
void set_key_input_string(int handle, std::string_view utf8);
std::string get_key_input_string(int handle);
// 0 while typing, 1 after ENTER, 2 after ESC, -1 for a bad handle.
int check_key_input(int handle);
// Draws the entry's text (with the input method's text being composed and a cursor).
void draw_key_input_string(int x, int y, int handle);
// Draws the input method's mode.
void draw_key_input_mode_string(int x, int y);

// Number and text entry. An entry keeps its text while the screen redraws around it; the
// blocking forms draw it over a copy of the current picture until ENTER or ESC.
#include <cstdlib>
#include <cerrno>
#include <vector>

#include "core/cp932.h"
#include "platform/internal.h"

int capture_screen_graph();

namespace {

// One text entry; a slot with used false is free and is handed out again by make_key_input, and
// state holds the value check_key_input reports.
struct entry {
  bool used = false;
  // The cap counts the text's length as CP932 bytes, measured by utf8_cp932_bytes, not its UTF-8
  // length.
  int max_bytes = 0;
  bool cancel_ok = true;
  bool half_only = false;
  bool numbers_only = false;
  std::string text;
  int state = 0;  // 0 typing, 1 confirmed, 2 cancelled
};

// Handles are indexes into this vector, and g_active is -1 while no entry receives keys or text.
std::vector<entry> g_entries;
int g_active = -1;

// Returns null for a handle out of range or for a freed slot; the pointer no longer holds once
// make_key_input grows the vector.
entry* entry_of(int h) {
  if (h < 0 || h >= static_cast<int>(g_entries.size()) || !g_entries[h].used) return nullptr;
  return &g_entries[h];
}

// Pops continuation bytes (10xxxxxx) until it has popped a lead byte, so one whole UTF-8 character
// goes: for "aé" (61 C3 A9) it pops A9, then C3, and stops at "a".
void erase_last_char(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

// Control characters and DEL are always refused; with numbers_only a minus sign is taken only as
// the first character, and with half_only only characters one cell wide.
bool accepts(const entry& e, uint32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return false;
  if (e.numbers_only) {
    if (cp == '-') return e.text.empty();
    return cp >= '0' && cp <= '9';
  }
  if (e.half_only && codepoint_cells(cp) != 1) return false;
  return true;
}

}  // namespace

// Returns true when the entry used the key. ESC on an entry that may not be cancelled is still
// used up but changes nothing.
bool entry_take_key(int key) {
  entry* e = entry_of(g_active);
  if (!e || e->state != 0) return false;
  switch (key) {
    case KEY_BACK:
      erase_last_char(e->text);
      return true;
    case KEY_RETURN:
    case KEY_NUMPADENTER:
      if (!pstate().composing.empty()) return false;  // the input method is still composing
      e->state = 1;
      return true;
    case KEY_ESCAPE:
      if (!pstate().composing.empty()) return false;
      if (e->cancel_ok) e->state = 2;
      return true;
    default:
      return false;
  }
}

bool entry_typing() {
  const entry* e = entry_of(g_active);
  return e && e->state == 0;
}

// A refused character is skipped and the rest still go in, but the first character that would pass
// the byte cap ends the whole input. Returns true even when nothing was added.
bool entry_take_text(const std::string& utf8) {
  entry* e = entry_of(g_active);
  if (!e || e->state != 0) return false;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    uint32_t cp = utf8_next(utf8, i);
    if (!accepts(*e, cp)) continue;
    std::string next = e->text + utf8.substr(start, i - start);
    if (utf8_cp932_bytes(next) > static_cast<size_t>(e->max_bytes)) break;  // the byte cap
    e->text = std::move(next);
  }
  return true;
}

void entry_reset() {
  g_entries.clear();
  g_active = -1;
}

// Takes the lowest freed slot before growing the vector; a negative cap becomes 0, which takes no
// text at all.
int make_key_input(int max_bytes, bool cancel_ok, bool half_width_only, bool numbers_only) {
  entry e;
  e.used = true;
  e.max_bytes = max_bytes < 0 ? 0 : max_bytes;
  e.cancel_ok = cancel_ok;
  e.half_only = half_width_only;
  e.numbers_only = numbers_only;
  for (size_t i = 0; i < g_entries.size(); ++i)
    if (!g_entries[i].used) {
      g_entries[i] = e;
      return static_cast<int>(i);
    }
  g_entries.push_back(e);
  return static_cast<int>(g_entries.size() - 1);
}

// Resetting the slot frees it, so a later make_key_input may hand out the same handle.
void delete_key_input(int handle) {
  if (entry* e = entry_of(handle)) {
    *e = entry{};
    if (g_active == handle) g_active = -1;
  }
}

// Setting state to 0 lets a confirmed or cancelled entry be typed into again; -1 or a bad handle
// leaves no entry active.
void set_active_key_input(int handle) {
  g_active = entry_of(handle) ? handle : -1;
  if (entry* e = entry_of(g_active)) {
    e->state = 0;
    pstate().key_press_pump = no_key_pumps();  // the entry has the keyboard from here on
  }
  pstate().composing.clear();
}

// Makes the entry briefly active and typing so that the text passes the same filters and byte cap
// as typed text, then puts back the state and the active handle.
void set_key_input_string(int handle, std::string_view utf8) {
  entry* e = entry_of(handle);
  if (!e) return;
  e->text.clear();
  int saved = g_active;
  g_active = handle;
  int state = e->state;
  e->state = 0;
  entry_take_text(std::string(utf8));
  e->state = state;
  g_active = saved;
}

std::string get_key_input_string(int handle) {
  entry* e = entry_of(handle);
  return e ? e->text : std::string();
}

int check_key_input(int handle) {
  entry* e = entry_of(handle);
  return e ? e->state : -1;
}

// Text being composed follows the typed text in yellow with an underline. The caret blinks with a
// 500 ms period and shows while the count divided by 500 is even. The rectangle tells the input
// method where the entry sits.
void draw_key_input_string(int x, int y, int handle) {
  entry* e = entry_of(handle);
  if (!e) return;
  int font = default_font();
  color_t white = get_color(255, 255, 255);
  draw_string_to_handle(x, y, e->text, white, font);
  int w = get_draw_string_width(e->text, font);
  const std::string& comp = pstate().composing;
  if (handle == g_active && !comp.empty()) {
    int cw = get_draw_string_width(comp, font);
    draw_string_to_handle(x + w, y, comp, get_color(255, 255, 0), font);
    draw_line(x + w, y + 16, x + w + cw, y + 16, get_color(255, 255, 0));
    w += cw;
  }
  if (handle == g_active && e->state == 0 && (get_now_count() / 500) % 2 == 0)
    draw_box(x + w, y, x + w + 1, y + 15, white, true);
  if (pstate().window) {
    SDL_Rect r{x, y, 16 * 20, 16};
    SDL_SetTextInputRect(&r);
  }
}

void draw_key_input_mode_string(int x, int y) {
  if (!pstate().composing.empty()) draw_string(x, y, "変換中", get_color(255, 255, 0));
}

namespace {

// Runs an entry over a copy of the current picture until it ends. Returns the entry's state,
// or -1 when the window went away.
int run_entry(int handle, int x, int y) {
  // The picture is taken before the entry is drawn, so it is redrawn under the text on each frame
  // and left as it was afterwards.
  int background = capture_screen_graph();
  set_active_key_input(handle);
  int result = -1;
  for (;;) {
    // A nonzero result means the window went away, and result stays -1.
    if (process_message() != 0) break;
    int st = check_key_input(handle);
    if (st != 0) {
      result = st;
      break;
    }
    clear_draw_screen();
    draw_graph(0, 0, background, false);
    draw_key_input_string(x, y, handle);
    screen_flip();
    sleep_ms(1);
  }
  set_active_key_input(-1);
  // Leave the picture as it was before the entry.
  clear_draw_screen();
  draw_graph(0, 0, background, false);
  delete_graph(background);
  return result;
}

}  // namespace

// Returns min - 1 when the window went away and max + 1 on cancel; otherwise it keeps asking until
// a value in [min, max] is given.
int key_input_number(int x, int y, int max, int min, bool cancel_ok) {
  // Room for any int: a value out of range is typed in full and then refused.
  int h = make_key_input(11, cancel_ok, true, true);
  int value = min - 1;
  for (;;) {
    set_key_input_string(h, "");
    int st = run_entry(h, x, y);
    if (st < 0) break;  // the window went away: min - 1
    if (st == 2) {
      value = max + 1;
      break;
    }
    std::string text = get_key_input_string(h);
    // An empty entry or a lone minus sign is asked for again.
    if (text.empty() || text == "-") continue;
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    // A value beyond long long is asked for again rather than clamped.
    if (errno == ERANGE) continue;
    if (v >= min && v <= max) {
      value = static_cast<int>(v);
      break;
    }
    // Out of range: ask again.
  }
  delete_key_input(h);
  return value;
}

// Returns 1 and fills out_utf8 on ENTER, 0 on cancel and -1 when the window went away; out_utf8 is
// left alone unless the result is 1.
int key_input_string(int x, int y, int max_bytes, std::string& out_utf8, bool cancel_ok) {
  int h = make_key_input(max_bytes, cancel_ok);
  int st = run_entry(h, x, y);
  int result = st == 1 ? 1 : st == 2 ? 0 : -1;
  if (result == 1) out_utf8 = get_key_input_string(h);
  delete_key_input(h);
  return result;
}

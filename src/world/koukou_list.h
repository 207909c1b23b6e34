// The high-school list of the new game's school choices: 1,741 schools, 20 a page on 88 pages,
// paged with 前頁 / 次頁 held down (wrapping round at either end), and the search by part of a
// school's name.
#pragma once
#include <cstdint>
#include <optional>

constexpr int koukou_list_rows = 20;
constexpr int koukou_list_pages = 88;

// The last text searched for (cp932, at most 12 bytes and a terminator).
extern char school_search_text[16];

// The first place school_search_text occurs in the cp932 name, byte for byte, or nullptr. An
// empty search text matches every name.
const char* search_name_match(const char* name);
// The lowest-numbered school whose name contains school_search_text, or -1.
int koukou_search_first();

// Draws 前頁, 次頁, "page/88" and the names of the page's schools (green; `highlight` grey).
void koukou_list_draw(int page, int highlight);
// While 前頁 or 次頁 is held, turns `page` one page back or on. True when it turned: the caller
// redraws and waits 200 ms.
bool koukou_list_page_turn(int32_t& page);
// The school of the row clicked on the page (rows (0, y)-(`width`, y + 16)), or -1; rows without
// a school do nothing.
int koukou_list_row_clicked(int page, int width);

// The entry of a search: a prompt over the bottom of the screen and a text entry of at most 12
// bytes at (10, 680) into school_search_text, then the wait for ENTER to be let go. False when
// the entry was cancelled (ESC) or the window went away (game_mode 1).
bool koukou_search_entry();
// The search: a prompt over the bottom of the screen and a text entry of at most 12 bytes (ESC
// cancels). After ENTER, the school found first, or nothing when none matches, the entry was
// cancelled or the window went away (game_mode 1).
std::optional<int> koukou_name_search();

// The left column of the runner screen and the school screen: the 高校 / 大学 switch, the list of
// the 1,741 high schools (88 pages of 20, wrapping, with 自分の高校 and the name search) and the
// list of the 40 universities (two pages of 20).
#pragma once
#include <cstdint>

// "高校" at (0, 50) and "大学" at (40, 50), the one of `view` (0 high school, 1 university) grey.
void view_switch_draw(int view);
// A click on 高校 or 大学 sets runner_view and school_view together; true when one was clicked.
bool view_switch_poll();

// The high-school list of page `page` (`shown` grey) with 前頁, 次頁, 自分の高校 and 高校名検索.
void koukou_school_list_draw(int page, int shown);
// Polls the list: 前頁 / 次頁 held turn the page (wrapping; 200 ms a step); a school row shows the
// school and selects its first runner (200 ms); 自分の高校 shows my_koukou on its page. True when
// something changed.
bool koukou_school_list_poll(int32_t& page, int32_t& shown, int32_t& selected);
// 高校名検索 of the runner screen: the first runner whose school's name holds the text becomes
// the selection on the high-school face, with his school shown on its page, and current_screen 1
// (the screen is entered again). True on a hit; a cancel or a miss changes nothing.
bool koukou_school_search_poll();

// The university list of page `page` (`shown` grey) with its page number, 前頁 and 次頁.
void univ_school_list_draw(int page, int shown);
// Polls the list: 前頁 / 次頁 clicks (no wrap; 200 ms); a row shows the university and selects its
// first runner (200 ms). True when something changed.
bool univ_school_list_poll(int32_t& page, int32_t& shown, int32_t& selected);

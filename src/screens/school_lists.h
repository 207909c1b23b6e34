// The left column of the runner screen and the school screen: the 高校 / 大学 switch, the list of
// the 1,741 high schools (88 pages of 20, wrapping, with 自分の高校 and the name search) and the
// list of the 40 universities (two pages of 20).
#pragma once
#include <cstdint>

// "高校" at (0, 50) and "大学" at (40, 50), the one of `view` (0 high school, 1 university) grey.
void view_switch_draw(int view);
// A click on 高校 or 大学 sets runner_view and school_view together; true when one was clicked.
bool view_switch_poll();

// How a list's clicks act on the screen that shows it. The runner screen shows the runners of
// the school picked, so a school row also selects its first runner and 自分の高校 goes on at
// once; the school screen keeps the runner chosen for the runner screen when a row only moves
// the list, and pauses after 自分の高校.
struct school_list_clicks {
  bool row_selects_runner;
  int own_school_pause_ms;
};
inline constexpr school_list_clicks runner_screen_list{true, 0};
inline constexpr school_list_clicks school_screen_list{false, 200};

// The high-school list of page `page` (`shown` grey) with 前頁, 次頁, 自分の高校 and 高校名検索.
void koukou_school_list_draw(int page, int shown);
// Polls the list: 前頁 / 次頁 held turn the page (wrapping; 200 ms a step); a school row shows the
// school (200 ms), selecting its first runner when the screen's clicks say so; 自分の高校 shows
// my_koukou on its page and selects its first runner. True when something changed.
bool koukou_school_list_poll(int32_t& page, int32_t& shown, int32_t& selected, const school_list_clicks& clicks);
// 高校名検索 of the runner screen: the first runner whose school's name holds the text becomes
// the selection on the high-school face, with his school shown on its page, and current_screen 1
// (the screen is entered again). True on a hit; a cancel or a miss changes nothing.
bool koukou_school_search_poll();

// The university list of page `page` (`shown` grey) with its page number, 前頁 and 次頁.
void univ_school_list_draw(int page, int shown);
// Polls the list: 前頁 / 次頁 clicks (no wrap; 200 ms); a row shows the university (200 ms), and
// selects its first runner into `selected` when that is given. True when something changed.
bool univ_school_list_poll(int32_t& page, int32_t& shown, int32_t* selected);

// The previous-race menu (前回大会, current_screen 4): the result viewers of the latest edition of
// every university and high-school race, each link active from the turn after the race's first
// edition, and the three race chronicles. The school screen's race links share its date gates.
#pragma once
#include "core/records.h"

// A turn of the calendar (day 5, 15 or 25).
struct turn_date {
  int year, month, day;
};
// True when the current date (cur_year, cur_month, cur_day) is `d` or a later turn.
bool date_reached(turn_date d);

// The first turn at which each race's saved last state exists: the turn after its first edition.
namespace first_result {
constexpr turn_date half03{2, 3, 15};
constexpr turn_date ekiden10{1, 10, 15};
constexpr turn_date yosen11{1, 6, 25};
constexpr turn_date ekiden11{1, 11, 15};
constexpr turn_date yosen01{1, 10, 25};
constexpr turn_date ekiden01{2, 1, 15};
constexpr turn_date yosenkoukou{1, 11, 5};
constexpr turn_date tikutaikai{1, 12, 5};
constexpr turn_date ekidenkoukou{2, 1, 5};
constexpr turn_date ekidenima{2, 3, 25};
}  // namespace first_result

// The turn from which the saved result of a university race (loader code 1, 10, 11, 101, 111)
// or of a high-school race type (0 予選, 1 全国, 2 地区大会, 3 居間駅伝; `koukou` true) exists.
turn_date univ_race_first_result(int code);
turn_date koukou_race_first_result(int type);

// Picks one name from a cleared screen: the title at (0, 0), the names in green in columns of 25
// from (200, 30), 25 pixels apart, the next column at x + 200. Polls until a name is clicked (no
// way back); the index, or -1 when the window went away (game_mode is then 1).
int area_picker(const char* title, const area_rec* areas, int count);

// Draws one frame of the menu and flips.
void last_race_screen_draw();
// The menu's loop: returns when the header changes current_screen or game_mode, when
// "選手獲得画面に戻る" is clicked during the school-year change, or when the window went away.
void last_race_screen();

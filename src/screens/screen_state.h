// View and selection state of the runner and school screens, the runner lists shared with the
// entry screens, and the graduates browser. All of it keeps its value between visits and is
// saved with the game.
#pragma once
#include <cstdint>

#include "core/records.h"

extern int32_t runner_view;         // runner screen: 0 high-school, 1 university runners
extern int32_t school_view;         // school screen: 0 high school, 1 university
extern int32_t koukou_list_page;    // runner screen's high-school list, 0-87
extern int32_t runner_list_page;    // runner screen's university list, 0-1
extern int32_t runner_screen_more;  // page of the shown university's runner list, 0-1
extern int32_t koukou_list_page2;   // school screen's high-school list, 0-87
extern int32_t univ_list_page;      // school screen's university list, 0-1
extern int32_t school_screen_sel;   // page of the school screen's runner list, 0-1
extern int32_t school_screen_page;  // university page: 0 results, 1 facilities

// Runner lists (also the entry screens').
extern int32_t list_runner_idx[40];  // runner of each row, -1 = empty row
extern int32_t entry_sort_column;    // 0-20
extern int32_t entry_show_recent;    // 0 best, 1 recent times
// The row layout and page of the lists (not saved: a loaded game starts with 40 rows).
extern int32_t entry_list_40;        // 0 one page of 40 rows, 1 two pages of 20 rows
extern int32_t entry_list_page;      // 0-1, the page shown with 20 rows a page

// Graduates browser: the chosen university, year and row, the page of ten graduates and the
// record buffer of one.
extern int32_t r_sel_univ;
extern int32_t r_sel_year;           // 2 until a game is loaded
extern int32_t r_sel_row;
extern univ_runner r_page_univ[10];
extern univ_runner r_read_univ;
extern koukou_runner r_page_koukou[10];
extern koukou_runner r_read_koukou;

/*
 * Defines the view, list and graduates-browser state declared in the header; every value starts at
 * zero except r_sel_year, which starts at 2.
 */
#include "screens/screen_state.h"

int32_t runner_view;
int32_t school_view;
int32_t koukou_list_page;
int32_t runner_list_page;
int32_t runner_screen_more;
int32_t koukou_list_page2;
int32_t univ_list_page;
int32_t school_screen_sel;
int32_t school_screen_page;

int32_t list_runner_idx[40];
int32_t entry_sort_column;
int32_t entry_show_recent;
int32_t entry_list_40;
int32_t entry_list_page;

int32_t r_sel_univ;
int32_t r_sel_year = 2;
int32_t r_sel_row;
univ_runner r_page_univ[10];
univ_runner r_read_univ;
koukou_runner r_page_koukou[10];
koukou_runner r_read_koukou;

// View state of the previous-race viewers and of the records screen, kept between visits and
// saved with the game.
#pragma once
#include <cstdint>

// Shared by every previous-race viewer (university and high school):
extern int32_t last_view_state_1;  // shown section, 0-based
extern int32_t last_view_state_2;  // shown point, 100 m steps from the section's start
extern int32_t last_view_state_3;  // page of the team order view
extern int32_t last_view_state_4;  // page of the individual order view, 0-159
extern int32_t last_view_state_5;  // page of the one-university list, 0-159
extern int32_t last_view_state_6;  // page of the between-fixed-points view, 0-159
extern int32_t last_view_state_7;  // view: 0 teams, 1 individuals, 2 between fixed points
extern int32_t last_view_state_8;  // start fixed point
extern int32_t last_view_state_9;  // end fixed point

// 0 = the next replay opened resets its clock, camera and fixed point; set back to 0 whenever the
// player leaves a previous-race viewer. Not saved.
extern int32_t vtr_view_ready;

// University drawn in each row of the team order view (rows 0-9 used), -1 = empty row.
extern int32_t last_univ_shown[40];
// One-university list: first and last position in the overall order of every page.
extern int32_t last_sel_a[160];
extern int32_t last_sel_b[160];

// Qualifier and half-marathon viewers: 1 = list every runner, 0 = one university (view_b).
extern int32_t yosen01_view_a;
extern int32_t yosen01_view_b;
extern int32_t half03_view_a;
extern int32_t half03_view_b;

// Records screen: the tab (0 高校, 1 大学) and the category code 0-24.
extern int32_t records_screen_state_a;
extern int32_t records_screen_state_b;
// Eight bytes kept with the records screen's state; nothing reads them.
extern uint8_t records_screen_val[8];

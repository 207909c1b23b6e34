/*
 * Defines the view state declared in the header: the qualifier and half-marathon viewers start in
 * the every-runner list (1), and the records screen starts on tab 1. Everything else starts at
 * zero.
 */
#include "univ_replays/replay_state.h"

int32_t last_view_state_1;
int32_t last_view_state_2;
int32_t last_view_state_3;
int32_t last_view_state_4;
int32_t last_view_state_5;
int32_t last_view_state_6;
int32_t last_view_state_7;
int32_t last_view_state_8;
int32_t last_view_state_9;
int32_t vtr_view_ready;
int32_t last_univ_shown[40];
int32_t last_sel_a[160];
int32_t last_sel_b[160];
int32_t yosen01_view_a = 1;
int32_t yosen01_view_b;
int32_t half03_view_a = 1;
int32_t half03_view_b;
int32_t records_screen_state_a = 1;
int32_t records_screen_state_b;
uint8_t records_screen_val[8];

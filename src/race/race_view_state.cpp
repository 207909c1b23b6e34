#include "race/race_view_state.h"

double race_view_clock;
int32_t race_view_paused;
int32_t race_view_speed;
int32_t race_view_px_per_step = 5;
int32_t race_view_km_x[max_sections][30];
int32_t race_view_relay_x[max_sections];
int32_t race_view_univ_x[univ_count];
double univ_distance[univ_count];
int32_t race_view_univ_place[univ_count];
int32_t race_view_univ_finished[univ_count];
int32_t univ_cur_section[univ_count];
int32_t view_page;

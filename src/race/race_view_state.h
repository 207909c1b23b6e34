// State of the live race views and the 3D replays, shared by all of them and kept between
// views. The per-university tables are recomputed by every frame for the shown time.
#pragma once
#include <cstdint>

#include "core/records.h"

extern double race_view_clock;        // shown race time, 0 .. 360000 s
extern int32_t race_view_paused;      // 1 = the clock stands still
extern int32_t race_view_speed;       // speed adjustment -9 .. +9
extern int32_t race_view_px_per_step; // 2D chart pixels per 100 m step (5)

// 2D chart: x of every whole km of every section, and of every section end.
extern int32_t race_view_km_x[max_sections][30];
extern int32_t race_view_relay_x[max_sections];

// Per university at the shown time.
extern int32_t race_view_univ_x[univ_count];        // 2D chart x of its step
extern double univ_distance[univ_count];            // metres covered
extern int32_t race_view_univ_place[univ_count];    // 0-based, -1 = not in the race
extern int32_t race_view_univ_finished[univ_count]; // 1 = finished
extern int32_t univ_cur_section[univ_count];        // -1 = not running

// Number of teams that have finished at the shown time.
extern int32_t view_page;

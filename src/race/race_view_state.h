// State of the live race views and the 3D replays, shared by all of them and kept between
// views. The per-university tables are recomputed by every frame for the shown time.
#pragma once
#include <cstdint>

#include "core/records.h"

extern double race_view_clock;        // shown race time, 0 .. 360000 s
extern int32_t race_view_paused;      // 1 = the clock stands still
extern int32_t race_view_speed;       // speed adjustment -9 .. +9
extern int32_t race_view_px_per_step; // 2D chart pixels per 100 m step (5)

// Kept between views (program-start values in the definitions).
extern double race_view_step;         // base clock advance per pass, s (1.0)
extern int32_t race_view_3d;          // 1 = 3D scene, 0 = 2D chart
extern int32_t race_view_topdown;     // 1 = top-down camera
extern int32_t race_view_cam_team;    // followed university when cam_place is -1; -1 = none
extern int32_t race_view_cam_place;   // followed place 0-19, -1 = follow cam_team
extern int32_t race_view_cam_flip;    // 0 = camera ahead of the runner, 1 = behind; panels' side
extern int32_t race_view_cam_dir;     // direction of the top-down camera and its W/S moves
extern float race_view_cam_pos;       // top-down camera offset along the course (world units)
extern float race_view_cam_height;    // top-down camera height, 0 .. 9500
extern float race_view_cam_side;      // top-down camera lateral offset
extern double race_view_zoom;         // world units per metre: 10 or 30
extern double race_view_zoom_ratio;   // model scale: 1 or 3
extern int32_t race_view_fixed_on;    // 1 = camera at the fixed point
extern int32_t race_view_fixed_section;  // 0-based section of the fixed point
extern int32_t race_view_fixed_point;    // 100 m step of the fixed point in its section
extern double race_view_fixed_metres;    // the fixed point in metres from the start
extern int32_t race_view_fixed_order;    // 0 = teams' passage order, 1 = runners' order
extern int32_t race_view_panel;          // 0 = section panel, 1 = lap panel

// 2D chart: x of every whole km of every section, and of every section end.
extern int32_t race_view_km_x[max_sections][30];
extern int32_t race_view_relay_x[max_sections];

// Per university at the shown time.
extern int32_t race_view_univ_x[univ_count];        // 2D chart x of its step
extern double univ_distance[univ_count];            // metres covered
extern double univ_height[univ_count];              // elevation relative to the start, m
extern double univ_step_rise[univ_count];           // height change over its current step, m
extern int32_t race_view_univ_place[univ_count];    // 0-based, -1 = not in the race
extern int32_t race_view_univ_finished[univ_count]; // 1 = finished
extern int32_t univ_cur_section[univ_count];        // -1 = not running

// The view of a race just run: clock 0 and paused, the camera following `followed_team` (-1: the
// leader), no fixed point.
void race_view_start(int followed_team);

// A university relay's race day, before its sections: every running motion back to its start and
// the cameras on the leader.
void race_view_race_day_reset();

// Number of teams that have finished at the shown time.
extern int32_t view_page;

// Time of each university's running motion; advances once per unpaused 3D frame.
extern float univ_anim_time[univ_count];

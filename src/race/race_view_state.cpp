/*
 * Defines the shared view state with its program-start values (5 px per step, camera height 2500,
 * zoom 10, 3D on, no followed team), plus the two resets the views call before showing a race.
 */
#include "race/race_view_state.h"

#include <algorithm>
#include <iterator>

double race_view_clock;
int32_t race_view_paused;
int32_t race_view_speed;
int32_t race_view_px_per_step = 5;
double race_view_step = 1.0;
int32_t race_view_3d = 1;
int32_t race_view_topdown;
int32_t race_view_cam_team = -1;
int32_t race_view_cam_place;
int32_t race_view_cam_flip;
int32_t race_view_cam_dir = 1;
float race_view_cam_pos;
float race_view_cam_height = 2500.0f;
float race_view_cam_side;
double race_view_zoom = 10.0;
double race_view_zoom_ratio = 1.0;
int32_t race_view_fixed_on;
int32_t race_view_fixed_section;
int32_t race_view_fixed_point;
double race_view_fixed_metres;
int32_t race_view_fixed_order;
int32_t race_view_panel;
int32_t race_view_km_x[max_sections][30];
int32_t race_view_relay_x[max_sections];
int32_t race_view_univ_x[univ_count];
double univ_distance[univ_count];
double univ_height[univ_count];
double univ_step_rise[univ_count];
int32_t race_view_univ_place[univ_count];
int32_t race_view_univ_finished[univ_count];
int32_t univ_cur_section[univ_count];
int32_t view_page;
float univ_anim_time[univ_count];

// Resets only the running-motion clocks and the camera target; zoom, 3D and fixed-point settings
// carry over.
void race_view_race_day_reset() {
  std::fill(std::begin(univ_anim_time), std::end(univ_anim_time), 0.0f);
  race_view_cam_team = -1;
  race_view_cam_place = 0;
}

void race_view_start(int followed_team) {
  race_view_clock = 0;
  race_view_paused = 1;
  race_view_topdown = 0;
  race_view_cam_team = followed_team;
  // Following a team needs cam_place -1; with no team (-1) the camera follows place 0, the leader.
  race_view_cam_place = followed_team >= 0 ? -1 : 0;
  // The top-down camera returns to its start offset and height; cam_dir and zoom are kept.
  race_view_cam_pos = 0;
  race_view_cam_height = 2500;
  race_view_cam_side = 0;
  race_view_fixed_on = 0;
  race_view_fixed_section = 0;
  race_view_fixed_point = 0;
  race_view_fixed_metres = 0;
}

// Drawing of one race view frame: the header, the 2D course chart, and the 3D scene with its
// runners, road, cameras and labels. The panels around the 3D scene are in race_live_panels.cpp.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/model.h"
#include "race/race_live_draw.h"
#include "race/race_live_frame.h"
#include "race/race_view_state.h"
#include "raceinfo/info_page.h"
#include "shell/page.h"
#include "shell/runner_models.h"
#include "shell/shell_state.h"

namespace {


color_t grey100() { return get_color(100, 100, 100); }
color_t yellow() { return get_color(255, 255, 0); }
color_t black() { return get_color(0, 0, 0); }


// Lays out the fixed text of the header. Qualifier views show their note instead of the key help
// and the 2D/3D switch hint. The title comes from the first that is set, in this order: view_title
// (drawn at the top row with the year), title_format, or year, month and race or qualifier title.
void draw_header(const race_live_desc& desc, const race_live_source& src, double clock) {
  const color_t grey = text_grey();
  draw_string_to_handle(890, 0, desc.leave_label, button_green(), font_main);
  draw_string_to_handle(800, 30, "コース紹介", button_green(), font_main);
  const race_live_qualifier_look* q = desc.qualifier;
  if (!q) draw_string_to_handle(550, 30, desc.key_help, grey, font_main);
  if (desc.view_title)
    draw_format_string_to_handle(0, 0, grey, font_main, desc.view_title, *src.year);
  else if (desc.title_format)
    draw_format_string_to_handle(0, 30, grey, font_main, desc.title_format, *src.year);
  else
    draw_format_string_to_handle(0, 30, grey, font_main, "%d年%d月%s", *src.year, *src.month, q ? q->title : desc.race->title);
  draw_string_to_handle(150, 30, temperature_word(*src.temperature_class), grey, font_main);
  draw_string_to_handle(200, 30, wind_word(*src.wind_class), grey, font_main);
  draw_string_to_handle(10, 751,
                        "スペースキーで一時停止/再開、←→キーで経過時間1分ずつ変更、SHIFTキー同時押しで10分、CTRLキ"
                        "ー同時押しで1時間",
                        grey, font_main);
  if (q)
    draw_string_to_handle(0, 80, q->note, grey, font_main);
  else if (!desc.view_title)
    draw_string_to_handle(770, 50, "BackSpaceキーで2D/3D切替", grey, font_main);
  // Splits the race clock in seconds into hours, minutes and seconds by truncation; for example
  // 3725.4 gives h 1, m (125.4 / 60 → 2) and s 5.4 → 5.
  const int h = static_cast<int>(clock / 3600);
  const int m = static_cast<int>((clock - 3600.0 * h) / 60);
  const int s = static_cast<int>(clock - 3600.0 * h - 60.0 * m);
  draw_format_string_to_handle(300, 30, grey, font_main, "経過時間：%02d時間%02d分%02d秒", h, m, s);
  // The pause or speed line moves down to y 100 only in the 3D view of a non-qualifier race, where
  // the header has an extra line; otherwise it sits at 65.
  const int y = race_view_3d && !q ? 100 : 65;
  if (race_view_paused == 1)
    draw_string_to_handle(500, y, q ? "一時停止中" : "一時停止中(SPACEキーで再開)", yellow(), font_main);
  else
    draw_format_string_to_handle(500, y, grey, font_main, "↑↓で再生速度調整(%+d)", race_view_speed);
}

std::string runner_name(const univ_runner& r) { return field_text(r.name); }
std::string team_name(const race_live_desc& desc, const race_live_source& src, int u) {
  return race_live_side_of(desc).team_name(src, u);
}

// The colour of a shown place: the first three red, a qualifier's qualifying places yellow.
color_t place_colour(const race_live_desc& desc, int place) {
  // Places are zero-based, so 0 to 2 are the shown 1st to 3rd; the qualifier test only ever
  // colours places from 3 up to qualifying_places - 1.
  if (place < 3) return warning_red();
  if (desc.qualifier && place < desc.qualifier->qualifying_places) return yellow();
  return text_grey();
}

// Draws the 2D chart: one row per team in the race, in slot order, then a km grid and section
// ends, then each team's marker and labels. As a side effect it stores the unscrolled pixel x of
// every km mark and section end in race_view_km_x and race_view_relay_x for the other drawing
// code.
void draw_chart(const race_live_desc& desc, const race_live_source& src, double clock) {
  const race_live_qualifier_look* look = desc.qualifier;
  const int row_h = look ? 20 : 32;
  const int scroll = race_live_chart_scroll(desc, src);
  const int sections = race_live_sections(src);
  int row = 0;
  for (int u = 0; u < univ_count; ++u) {
    if (!race_live_in_race(desc, src, u)) continue;
    const int y = 100 + row_h * row;
    // Only even rows get the dark stripe, so rows alternate. The row counter skips teams not in
    // the race with the same test and order as the marker loop below, so stripes and markers line
    // up.
    if (row % 2 == 0) draw_box(0, y, 1023, y + row_h, get_color(0, 50, 0), true);
    ++row;
  }
  int before = 0;
  for (int s = 0; s < sections; ++s) {
    const int steps = race_live_section_steps(src, s);
    // A km line every 10 steps of 100 m; for example a 213-step section gets lines j = 1 to 21.
    for (int j = 1; 10 * j <= steps; ++j) {
      const int q = race_view_px_per_step * (before + 10 * j);
      // race_view_km_x keeps at most 30 marks per section; later marks are still drawn but not
      // stored.
      if (j - 1 < 30) race_view_km_x[s][j - 1] = q;
      const int X = q + scroll + 274;
      // Grid lines at x 250 or less are skipped, which keeps them out of the place and team-name
      // column on the left.
      if (X > 250) {
        draw_box(X, 100, X + 2, 733, grey100(), true);
        draw_format_string_to_handle(X - 16, 735, text_grey(), font_main, "%dkm", j);
      }
    }
    before += steps;
    const int q = race_view_px_per_step * before;
    race_view_relay_x[s] = q;
    const int X = q + scroll + 274;
    if (X > 250) {
      draw_box(X, 100, X + 2, 733, yellow(), true);
      if (look)
        draw_string_to_handle(X - 32, 80, "ゴール", text_grey(), font_main);
      else
        draw_format_string_to_handle(X - 32, 80, text_grey(), font_main, "%d区終点", s + 1);
    }
  }
  row = 0;
  for (int u = 0; u < univ_count; ++u) {
    if (!race_live_in_race(desc, src, u)) continue;
    const int y = 100 + row_h * row++;
    const int X = race_view_univ_x[u] + 250 + scroll;
    const bool finished = race_view_univ_finished[u] != 0;
    if (look) {
      if (clock > 0.1 && !finished) {
        // The name box is sized 8 px per byte of the name (cp932_strnlen, at most 13) plus
        // padding, and ends at the marker; a 6-byte name gives a box from X - 64 to X.
        const int L = static_cast<int>(cp932_strnlen(src.teams[u].name, 13));
        draw_box(X - (8 * L + 16), y, X, y + 18, black(), true);
        draw_string_to_handle(X - (8 * L + 16), y, team_name(desc, src, u), text_grey(), font_main);
      }
      draw_turn_graph(X, y, image_hito16, true);
      draw_box(40, y, 136, y + 16, black(), true);
      draw_string_to_handle(40, y, team_name(desc, src, u), text_grey(), font_main);
    } else if (clock > 0.1 && !finished) {
      // Shows the runner of the team's current section with their grade in brackets; a team with
      // no runner found for that section gets no label.
      const int r = race_live_section_runner(desc, src, u, univ_cur_section[u]);
      if (r >= 0) {
        const univ_runner& run = src.runners[r];
        const int L = static_cast<int>(cp932_strnlen(run.name, 13));
        draw_box(X - 8 * L - 32, y, X, y + 18, black(), true);
        draw_format_string_to_handle(X - 8 * L - 32, y, text_grey(), font_main, "%s(%d)", runner_name(run).c_str(),
                                     run.grade);
      }
    }
    if (!look) {
      draw_turn_graph(X, y, image_hito, true);
      draw_box(40, y, 184, y + 24, black(), true);
      draw_string_to_handle(40, y, team_name(desc, src, u), text_grey(), font_24);
    }
    draw_box(0, y, 32, y + 16, black(), true);
    // Places and times appear only once the clock has passed 0.1 s. A finished team shows its
    // recorded final place and total time, a running one the live place from race_live_positions.
    if (clock > 0.1) {
      const int place = finished ? race_live_final_place(desc, src, u) : race_view_univ_place[u];
      draw_format_string_to_handle(0, y, place_colour(desc, place), font_main, "%2d位", place + 1);
      if (finished) {
        draw_box(280, y, 392, y + 16, black(), true);
        draw_string_to_handle(280, y, race_time_text("%02d時間%02d分%02d秒", race_live_total_time(desc, src, u)),
                              text_grey(), font_main);
      }
    }
  }
}

// The scene is drawn relative to an origin at the camera's target, so that positions 200 km
// (millions of world units) from the start keep their precision and nothing jitters.
double scene_origin_x = 0;
// Only x is shifted by the origin, and the shift is done in double before the conversion to float.
vec3f v3(double x, double y, double z) {
  return {static_cast<float>(x - scene_origin_x), static_cast<float>(y), static_cast<float>(z)};
}

// x of the camera's target in world units.
double camera_target_x(const race_live_desc& desc, const double x[], double zoom) {
  // Must give the same target as set_camera for each camera mode, since draw_scene sets
  // scene_origin_x from it before any position is converted.
  const int f = race_live_follow_team(desc);
  if (race_view_topdown == 1) return race_view_cam_pos + x[f];
  if (race_view_fixed_on == 1) return race_view_fixed_metres * zoom;
  return x[f];
}

// Sets the camera of the frame; gives the eye's x.
double set_camera(const race_live_desc& desc, const double x[], const double z[], double zoom) {
  // The eye is always 150 units along x from the target: ahead when the direction or flip flag is
  // 0, behind otherwise. The returned eye x lets draw_road limit its ticks.
  const int f = race_live_follow_team(desc);
  if (race_view_topdown == 1) {
    const double tx = race_view_cam_pos + x[f];
    const double tz = race_view_cam_side - 50;
    const double ex = race_view_cam_dir == 0 ? tx + 150 : tx - 150;
    set_camera_position_and_target(v3(ex, race_view_cam_height + 50, race_view_cam_side + 50), v3(tx, 0, tz));
    return ex;
  }
  if (race_view_fixed_on == 1) {
    const double xf = race_view_fixed_metres * zoom;
    const double ex = race_view_cam_flip == 0 ? xf + 150 : xf - 150;
    set_camera_position_and_target(v3(ex, 50, 50), v3(xf, 0, -50));
    return ex;
  }
  const double ex = race_view_cam_flip == 0 ? x[f] + 150 : x[f] - 150;
  set_camera_position_and_target(v3(ex, 50, z[f] + 100), v3(x[f], 0, z[f]));
  return ex;
}

// Puts one label per 100 m step at the road centre line. A label is skipped when the point is
// behind the camera (z < 0) or its screen x is outside 100 to 924. The label reads section and km
// to one decimal; step 37 gives "3.7km".
void draw_topdown_labels(const race_live_source& src, double zoom) {
  const color_t blue = get_color(0, 100, 255);
  double x = 0;
  for (int s = 0; s < race_live_sections(src); ++s)
    for (int k = 0; k < race_live_section_steps(src, s); ++k, x += 100 * zoom) {
      const vec3f p = conv_world_pos_to_screen_pos(v3(x, 0, 0));
      if (p.z < 0 || !(p.x - 100 > 0 && p.x < 924)) continue;
      const int sx = static_cast<int>(p.x), sy = static_cast<int>(p.y);
      // Labels sit to the right of the point when the camera faces one way and are shifted 100 px
      // left when it faces the other.
      draw_format_string_to_handle(race_view_cam_dir == 0 ? sx : sx - 100, sy, blue, font_main, "%d区%d.%dkm", s + 1,
                                   k / 10, k % 10);
    }
  draw_string(260, 704, "WとSで前後、FとVで高度、AとDでカメラ向き、Zで初期位置", text_grey());
  draw_format_string_to_handle(260, 724, text_grey(), font_main, "SHIFT+WS、CTRL+WSで高速前後  (x=%.0f y=%.0f)",
                               race_view_cam_pos / 100, race_view_cam_height / 100);
}

// Road ticks every 100 m and the two edges. Ticks beyond the far plane cannot show, so only
// those within reach of the camera are drawn.
void draw_road(const race_live_source& src, double zoom, double eye_x) {
  const double total = 100.0 * race_live_total_steps(src) * zoom;
  const double tick = 100 * zoom;
  const double reach = 12000;
  // The first tick is rounded down to a whole tick and never below 0; with zoom 1 and eye_x 30050,
  // ticks run from 18000 to 42000.
  const double first = std::max(0.0, std::floor((eye_x - reach) / tick) * tick);
  for (double x = first; x < total && x <= eye_x + reach; x += tick) {
    draw_line_3d(v3(x, 0, -500), v3(x, 0, -450), grey100());
    // The two tick rows mark the road edges at z -500 and 0, which the lines below draw in full.
    draw_line_3d(v3(x, 0, -50), v3(x, 0, 0), grey100());
  }
  // The edges reach 5000 units before the start and 2500 * zoom past the finish, so the road does
  // not end at either line.
  const double end = 2500 * zoom + total;
  draw_line_3d(v3(-5000, 0, -500), v3(end, 0, -500), grey100());
  draw_line_3d(v3(-5000, 0, 0), v3(end, 0, 0), grey100());
  draw_string(260, 684, "Pキー見下ろしカメラモードONOFF、SPACE一時停止再開", text_grey());
}

void draw_scene(const race_live_desc& desc, const race_live_source& src, double clock) {
  race_live_finish_line_3d(desc, src);
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const int n = F.slots;
  const double zoom = race_view_zoom;
  // The arrays are static and sized for both kinds of field, so either side's slots fit. z places
  // each team at -50 minus its lateral offset, which spreads out teams that are close together.
  static double x[koukou_race_team_max + univ_count], z[std::size(x)], offset[std::size(x)];
  race_live_lateral_offsets(desc, src, offset);
  for (int u = 0; u < n; ++u) {
    x[u] = zoom * F.distance[u];
    z[u] = -50 - offset[u];
  }
  // Set before any v3 call of the frame, so every model, line and label uses the same origin.
  scene_origin_x = camera_target_x(desc, x, zoom);
  for (int u = 0; u < n; ++u) {
    if (!side.in_race(desc, src, u)) continue;
    model_set_position(F.models[u], v3(x[u], 0, z[u]));
    // Finished teams keep their last animation pose.
    if (!F.finished[u]) model_set_anim_time(F.models[u], F.anim_attach[u], F.anim_time[u]);
  }
  // F.order here is the one re-sorted by race_live_finish_line_3d, so the light follows the front
  // team, counting finished teams placed beyond the line.
  const int leader = F.order[0];
  set_light_position(v3(x[leader] + 100, 1000, z[leader]));
  set_light_direction({-0.3f, -0.58f, 0.58f});

  // The camera is placed before anything is drawn, so the road and labels of a frame use the
  // frame's own camera.
  const double eye_x = set_camera(desc, x, z, zoom);
  if (race_view_topdown == 1) draw_topdown_labels(src, zoom);
  draw_road(src, zoom, eye_x);

  int steps = 0;
  for (int s = 0; s < race_live_sections(src); ++s) {
    steps += race_live_section_steps(src, s);
    const double xe = zoom * 100 * steps;
    draw_line_3d(v3(xe - 1, 0, 0), v3(xe - 1, 0, -500), yellow());
    draw_line_3d(v3(xe + 1, 0, -500), v3(xe + 1, 0, 0), yellow());
  }

  const float r = static_cast<float>(race_view_zoom_ratio);
  for (int m = 0; m < n; ++m) {
    // With flip 0 the eye is ahead of the followed team, and models are drawn from the back of the
    // order to the leader. With the flip set they are drawn from the leader back.
    const int u = F.order[race_view_cam_flip == 0 ? n - 1 - m : m];
    if (!side.in_race(desc, src, u)) continue;
    model_set_scale(F.models[u], {r, r, r});
    draw_model(F.models[u]);
  }

  int b = 0;
  for (int i = 0; i < n; ++i) {
    const int u = F.order[i];
    if (!side.in_race(desc, src, u)) continue;
    const vec3f p = model_get_position(F.models[u]);
    // Teams outside the view get no label, but b is still worked out against the team before them
    // in order.
    if (check_camera_view_clip(p)) continue;
    const vec3f sp = conv_world_pos_to_screen_pos(p);
    const int sx = static_cast<int>(sp.x), sy = static_cast<int>(sp.y);
    // Stacks labels of close teams: each team less than 1.5 m behind the previous one in order
    // raises its label 16 px more, and a gap resets the stack. Only the zoomed-out labels use it.
    if (i > 0) b = F.distance[F.order[i - 1]] < F.distance[u] + 1.5 ? b + 16 : 0;
    const bool finished = F.finished[u] != 0;
    const int place = F.place[u] + 1;
    const std::string name = team_name(desc, src, u);
    // Below zoom ratio 1.1 a short label sits beside the model. Larger models get their label 140
    // px above, with the current runner's name and grade while running.
    if (race_view_zoom_ratio < 1.1) {
      if (finished)
        draw_format_string(sx + 25, sy, text_grey(), "%d位でGOAL %s", place, name.c_str());
      else
        draw_format_string(sx + 25, sy - b, text_grey(), "%d位 %s", place, name.c_str());
    } else if (clock > 0.1 && !finished) {
      const int rn = side.section_runner(desc, src, u, F.cur_section[u]);
      // With no runner for the section, an empty race_live_runner gives a blank name.
      const race_live_runner who = rn >= 0 ? side.runner(desc, src, rn) : race_live_runner{};
      draw_format_string(sx - 50, sy - 140, text_grey(), "%d位 %s %s(%d)", place, name.c_str(), who.name.c_str(),
                         who.grade);
    } else if (finished) {
      draw_format_string(sx - 50, sy - 140, text_grey(), "%d位でGOAL %s", place, name.c_str());
    } else {
      draw_format_string(sx - 50, sy - 140, text_grey(), "%d位 %s", place, name.c_str());
    }
  }
}

}  // namespace

void race_live_draw(const race_live_desc& desc, const race_live_source& src) {
  // Forces the 3D flag for views with a view title.
  if (desc.view_title) race_view_3d = 1;  // views without a chart are always 3D
  clear_draw_screen();
  const double clock = race_view_clock;
  draw_header(desc, src, clock);
  // Positions are worked out for each frame before the chart or scene reads them.
  race_live_positions(desc, src, clock);
  if (race_view_3d == 0 || desc.qualifier) {
    draw_chart(desc, src, clock);
  } else {
    draw_scene(desc, src, clock);
    race_live_draw_panels(desc, src);
  }
  // Animation time moves 2 per frame and wraps to 0 when it reaches the clip length, but only in
  // the unpaused 3D view of a non-qualifier race. When paused at a zero clock the start prompt is
  // drawn instead.
  if (race_view_3d != 0 && !desc.qualifier && race_view_paused == 0) {
    const race_live_field& F = race_live_field_of(desc);
    for (int u = 0; u < F.slots; ++u) {
      F.anim_time[u] += 2.0f;
      if (F.anim_total[u] <= F.anim_time[u]) F.anim_time[u] = 0;
    }
  } else if (race_view_paused == 1 && clock < 0.00001) {
    draw_box(300, 300, 700, 340, black(), true);
    draw_string_to_handle(300, 300, "SPACEキーでスタート", yellow(), font_title);
  }
  screen_flip();
}

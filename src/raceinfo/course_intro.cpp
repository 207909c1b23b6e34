/*
 * Draws the course introduction pages. course_intro_profile_build first sums each step's gradient
 * into the shared course_intro_profile table, carrying the elevation across sections.
 * course_section_range_of then takes each section's top and bottom from that table, and
 * course_profile_segment turns step pairs into short lines scaled into the section's 60-pixel
 * band. course_intro_frame must rebuild the table before the ranges and segments read it. The view
 * functions draw a frame and wait on the back button; the draw functions only draw, and the track
 * pages show one line with no course.
 */
#include "raceinfo/course_intro.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "race/race_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

const char* const yosen01_rules =
    "およそハーフマラソンの距離(21.1km)を走り、各チーム上位10名の合計タイムで競います(ハーフの記録として残ります)";
const char* const half03_rules =
    "学生ハーフマラソン大会です。およそハーフマラソンの距離(21.1km)を走ります(ハーフの記録として残ります)";

// The counts are clamped so that a bad section count or step count in the tables never indexes
// past the arrays.
int sections_of(const course_tables& c) { return std::clamp(*c.kukansuu, 0, max_sections); }
int steps_of(const course_tables& c, int i) { return std::clamp(c.kukan_len[i], 0, max_steps); }

color_t dark_grey() { return get_color(100, 100, 100); }

}  // namespace

course_tables current_course() { return {&kukansuu, kukan_len, course_profile}; }
course_tables previous_course() { return {&last_kukansuu, last_kukan_len, last_course_profile}; }

void course_intro_profile_build(const course_tables& c) {
  // e carries over from section to section, so each section starts at the height where the
  // previous one ended. Each 100 m step adds 100 × its gradient: a gradient of 0.02 raises e by 2.
  double e = 0;
  for (int i = 0; i < sections_of(c); ++i)
    for (int k = 0; k < steps_of(c, i); ++k) {
      e += 100 * c.profile[i][k];
      course_intro_profile[i][k] = e;
    }
}

course_section_range course_section_range_of(const course_tables& c, int section) {
  // Any step replaces these start values. A section of 0 steps returns a negative height, which
  // the frame prints as 0 because it checks len > 0.
  double top = -999999999, bottom = 999999999;
  for (int k = 0; k < steps_of(c, section); ++k) {
    top = std::max(top, course_intro_profile[section][k]);
    bottom = std::min(bottom, course_intro_profile[section][k]);
  }
  return {top, bottom, top - bottom};
}

profile_segment course_profile_segment(const course_section_range& r, int section, int k, int band_y) {
  // The height difference is scaled to 45 pixels: a 90 m section gives s = 0.5, so a step 90 below
  // the top sits 45 pixels down. Sections flatter than 0.1 use a fixed scale of 450.
  const double s = std::abs(r.height) < 0.1 ? 450 : 45 / r.height;
  const double* p = course_intro_profile[section];
  // Each step is 2 pixels wide from x 300, so the 50 steps of 5 km span 100 pixels, matching the
  // km grid.
  const int x = 300 + 2 * (k - 1);
  return {x, band_y + 7 + static_cast<int>((r.top - p[k - 1]) * s), x + 3,
          band_y + 8 + static_cast<int>((r.top - p[k]) * s)};
}

void course_intro_frame(const course_tables& c, const char* extra) {
  const color_t grey = text_grey(), green = button_green();
  const int n = sections_of(c);
  int total = 0;
  // The total is counted in 100 m steps; the /10 and %10 split shows km with one decimal, so 217
  // steps print "21.7km".
  for (int i = 0; i < n; ++i) total += steps_of(c, i);
  course_intro_profile_build(c);
  clear_draw_screen();
  draw_string_to_handle(0, 18, "戻る", green, font_main);
  draw_string_to_handle(10, 40, format_text("全%d区間　合計%d.%dkm", n, total / 10, total % 10), grey, font_main);
  if (extra) draw_string_to_handle(10, 60, extra, grey, font_main);
  // Seven grid lines mark 0 to 30 km, 100 pixels apart, drawn through every section's band and
  // labelled above and below.
  for (int g = 0; g <= 6; ++g) {
    const int x = 300 + 100 * g;
    draw_line(x, 100, x, 100 + 60 * n, dark_grey());
    draw_string_to_handle(x - 8, 85, format_text("%dkm", 5 * g), grey, font_12);
    draw_string_to_handle(x - 8, 103 + 60 * n, format_text("%dkm", 5 * g), grey, font_12);
  }
  for (int i = 0; i < n; ++i) {
    const int y = 100 + 60 * i, len = steps_of(c, i);
    const course_section_range r = course_section_range_of(c, i);
    draw_string_to_handle(2, y, format_text("%2d区", i + 1), grey, font_main);
    draw_string_to_handle(50, y, format_text("距離%d.%dkm", len / 10, len % 10), grey, font_main);
    draw_string_to_handle(50, y + 20, format_text("高低差%dm", len > 0 ? static_cast<int>(r.height) : 0), grey,
                          font_main);
    // k starts at 1 because each segment joins step k-1 to step k.
    for (int k = 1; k < len; ++k) {
      const profile_segment s = course_profile_segment(r, i, k, y);
      draw_line(s.x1, s.y1, s.x2, s.y2, button_green());
    }
    // A grey frame around the section's 60-pixel band.
    draw_box(0, y - 1, 1024, y + 59, dark_grey(), false);
  }
  screen_flip();
}

namespace {
// One course page: the frame, then the wait for 戻る.
void course_page(const course_tables& c, const char* extra) {
  course_intro_frame(c, extra);
  info_page_wait_back();
}
}  // namespace

void course_intro_draw() { course_intro_frame(current_course(), nullptr); }
void course_intro_view() { course_page(current_course(), nullptr); }
void course_intro_yosen01_draw() { course_intro_frame(current_course(), yosen01_rules); }
void course_intro_yosen01_view() { course_page(current_course(), yosen01_rules); }
void course_intro_half03_draw() { course_intro_frame(current_course(), half03_rules); }
void course_intro_half03_view() { course_page(current_course(), half03_rules); }
void last_course_intro_draw() { course_intro_frame(previous_course(), nullptr); }
void last_course_intro_view() { course_page(previous_course(), nullptr); }
void last_course_intro_yosen01_draw() { course_intro_frame(previous_course(), yosen01_rules); }
void last_course_intro_half03_draw() { course_intro_frame(previous_course(), half03_rules); }

namespace {
// A track page has no profile: one text line, then the same wait for 戻る.
void track_page(const char* text) {
  clear_draw_screen();
  draw_string_to_handle(0, 18, "戻る", button_green(), font_main);
  draw_string_to_handle(400, 100, text, text_grey(), font_main);
  screen_flip();
  info_page_wait_back();
}
}  // namespace

void course_intro_track1500_view() { track_page("トラック1500mです"); }
void course_intro_track5000_view() { track_page("トラック5000mです"); }
void course_intro_track10000_view() { track_page("トラック10000mです"); }

/*
 * Reads one team's place at each 100 m point up to a distance and plots it as a thick line. Points
 * are spread evenly on x, and y is scaled so the best place is at the top and the worst at the
 * bottom. place_graph_read collects the points, the current, best and worst place, and where each
 * section ended. place_graph_x and place_graph_y map these to the screen, and place_graph_draw
 * adds labels, section dividers and a five-place grid. place_graph_view draws once and then only
 * waits for the exit.
 */
#include "raceinfo/place_graph.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

place_graph_data place_graph_read(int team, int is_last, double distance_m) {
  // best starts high and worst low so the first point sets both; with no point they stay crossed,
  // which the geometry treats as a flat range.
  place_graph_data d{0, 0, 10000, -10000, {}, {}, {}};
  if (team < 0 || team >= race_team_max) return d;
  const int sections = std::clamp(is_last ? last_kukansuu : kukansuu, 0, max_sections);
  const int32_t* len = is_last ? last_kukan_len : kukan_len;
  double h = 0;
  for (int s = 0; s < sections; ++s) {
    const int steps = std::clamp(len[s], 0, max_steps);
    for (int k = 0; k < steps; ++k) {
      h += 100;
      // h is the distance at the end of point k; a point beyond distance_m is not reached yet, so
      // reading stops there. Example: 250 m reads the points at 100 and 200 m.
      if (h > distance_m) return d;
      const int p = team_point_place[team][s][k];
      d.current = p;
      d.best = std::min(d.best, p);
      d.worst = std::max(d.worst, p);
      d.place.push_back(p);
      ++d.points;
      // At a section's last step, the section and the point count are recorded for the divider
      // lines.
      if (k == steps - 1) {
        d.section_of_end[d.section_end_point.size()] = s;
        d.section_end_point.push_back(d.points);
      }
    }
  }
  return d;
}

namespace {
// Spreads 600 pixels over the range of places, putting best at y 100 and worst at y 700; e.g. best
// 2 and worst 14 give scale 50 and place 8 at y 400.
double y_scale(const place_graph_data& d) { return d.worst - d.best < 0.01 ? 0 : 600.0 / (d.worst - d.best); }
}  // namespace

int place_graph_x(const place_graph_data& d, int n) {
  return d.points == 0 ? 100 + 900 * n : static_cast<int>(100 + n * 900.0 / d.points);  // the last point at 1000
}
int place_graph_y(const place_graph_data& d, int q) {
  if (d.worst - d.best < 0.01) return 400;  // a place that never changed: the middle
  return static_cast<int>(100 + (q - d.best) * y_scale(d));
}

void place_graph_draw(int team, int is_univ, int is_last, double distance_m) {
  const place_graph_data d = place_graph_read(team, is_last, distance_m);
  const color_t grey = text_grey(), green = button_green(), dark = get_color(100, 100, 100);
  clear_draw_screen();
  draw_string_to_handle(0, 5, "戻る(Gキー)", green, font_main);
  draw_string_to_handle(100, 748, "※100mごとの観測結果なので瞬間的な順位変動は捉えきれてない可能性があります", grey,
                        font_main);
  std::string name;
  if (team >= 0 && team < race_team_max) {
    if (is_univ) {
      if (team < univ_count) name = field_text((is_last ? last_univ_table : univ_table)[team].name) + "大学";
    } else if (is_last) {
      name = field_text(koukou_race_teams[team].name) + "高校";
    } else {
      const int k = koukou_race_team_src[team];
      if (k >= 0 && k < koukou_count) name = field_text(koukou_school_table[k].name) + "高校";
    }
  }
  draw_string_to_handle(100, 20, "順位推移グラフ　" + name, grey, font_24);
  if (d.points > 0) {  // under 100 m nothing has been observed yet
    draw_string_to_handle(
        100, 50, format_text("現在順位 %d位　最高順位 %d位  最低順位 %d位", d.current + 1, d.best + 1, d.worst + 1), grey,
        font_24);
    draw_string_to_handle(2, 92, format_text("%d位", d.best + 1), grey, font_main);
    draw_string_to_handle(2, 692, format_text("%d位", d.worst + 1), grey, font_main);
  }
  const int right = place_graph_x(d, d.points);
  draw_line(100, 700, right, 700, grey);
  draw_line(100, 100, 100, 700, grey);
  for (size_t i = 0; i < d.section_end_point.size(); ++i) {
    const int x = place_graph_x(d, d.section_end_point[i]);
    draw_line(x, 100, x, 700, dark);
    draw_string_to_handle(x - 8, 718, format_text("%d区", d.section_of_end[i] + 1), grey, font_main);
  }
  if (d.points > 0) {
    // Grid lines fall at places 5, 10 … 175, and lines off the plot are skipped, which drops them
    // all when the scale is 0. Every line is labelled when the spread is under 30 places;
    // otherwise only every tenth place is.
    for (int q = 4; q <= 174; q += 5) {
      const int y = static_cast<int>(100 + (q - d.best) * y_scale(d));
      if (y < 101 || y > 699) continue;
      draw_line(100, y, right, y, dark);
      if (d.worst - d.best < 30 || (q + 1) % 10 == 0) draw_string_to_handle(50, y - 8, format_text("%d位", q + 1), grey, font_main);
    }
  }
  // Each segment joins point n-1 to point n; drawing it five times, shifted by one pixel, thickens
  // it.
  for (int n = 2; n <= d.points; ++n) {
    const int x1 = place_graph_x(d, n - 1), y1 = place_graph_y(d, d.place[n - 2]);
    const int x2 = place_graph_x(d, n), y2 = place_graph_y(d, d.place[n - 1]);
    const int shift[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : shift) draw_line(x1 + s[0], y1 + s[1], x2 + s[0], y2 + s[1], green);
  }
  screen_flip();
}

void place_graph_view(int team, int is_univ, int is_last, double distance_m) {
  place_graph_draw(team, is_univ, is_last, distance_m);
  // The graph is not redrawn here; the loop only waits for the click, the G key, idle_poll
  // returning false or game_mode becoming 1.
  while (game_mode != 1) {
    if (left_clicked(0, 5, 50, 21)) return;
    if (!input_ignored() && key_pressed_released(KEY_G)) return;
    if (!idle_poll()) return;
  }
}

/*
 * Plots a runner's speed over each 100 m step of the analysed section, with an optional second
 * runner for comparison. speed_graph_runner_of turns an eikyou slot into a runner of the current
 * or previous race and returns pointers into that runner's per-grade split and pack logs.
 * speed_graph_stats and the x/y mapping turn those step times into m/s and pixels. draw lays out
 * the headings, axes and grid, then runs runner_line for each runner found. speed_graph_view draws
 * once and afterwards only polls, so nothing is redrawn while it is open.
 */
#include "raceinfo/speed_graph.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "platform/platform.h"
#include "race/race_state.h"
#include "race/race_tables.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// The title prints this count as steps/10 "." steps%10 km, so 213 steps reads 21.3km. A section
// index outside the table gives 0, which leaves no grid and no line.
int section_steps(int last) {
  if (analysis_section < 0 || analysis_section >= max_sections) return 0;
  return std::clamp((last ? last_kukan_len : kukan_len)[analysis_section], 0, max_steps);
}

// Guards the index grade - 1 into the per-grade logs. Universities pass 4 years and high schools
// 3; a grade of 0 or beyond that count finds no runner.
template <typename Runner>
bool grade_ok(const Runner& r, int years) {
  return r.grade >= 1 && r.grade <= years;
}


}  // namespace

speed_graph_runner speed_graph_runner_of(int slot, int univ, int last, int race_id) {
  speed_graph_runner out{false, nullptr, nullptr, "", "", 0};
  if (slot < 0 || slot >= koukou_runner_count) return out;
  const eikyou_record& e = eikyou_table[slot];
  if (univ) {
    const univ_runner* r = nullptr;
    if (!last) {
      if (slot < univ_runner_count) r = &univ_runner_table[slot];
    } else if (const last_race_form* f = last_race_form_of(race_id)) {
      for (const univ_runner& c : last_univ_runner_table)
        if (c.univ == e.school && last_runner_section(*f, c) == analysis_section) {
          r = &c;
          break;
        }
    }
    if (!r || !grade_ok(*r, 4)) return out;  // nobody of the race behind the slot
    return {true, r->split[r->grade - 1], r->pack_hist[r->grade - 1], field_text(r->name), univ_name(r->univ), r->grade};
  }
  const koukou_runner* r = nullptr;
  if (!last) {
    r = &koukou_runner_table[slot];
  } else {
    // A previous high-school race maps race position k back to the slot, and position k picks
    // koukou_race_runners[k]; the name and school then come from the eikyou record.
    for (int k = 0; k < koukou_race_runner_max; ++k)
      if (last_koukou_runner_src[k] == slot) {
        r = &koukou_race_runners[k];
        break;
      }
  }
  if (!r || !grade_ok(*r, 3)) return out;
  return {true, r->split[r->grade - 1], r->pack_hist[r->grade - 1], field_text(e.name), koukou_name(e.school), e.grade};
}

// Speeds are 100 m divided by a step's seconds, and the average is total distance over total time.
// Steps of 20 s and 25 s give highest 5.00, lowest 4.00 and average 200/45 = 4.44 m/s. With no
// positive time all three are 0, so the ±10000 seeds never show.
speed_stats speed_graph_stats(const double* t, int steps) {
  speed_stats s{0, -10000, 10000};
  double total = 0;
  int counted = 0;
  for (int i = 0; i < steps; ++i) {
    if (t[i] <= 0) continue;  // no time logged for the step
    total += t[i];
    ++counted;
    s.highest = std::max(s.highest, 100 / t[i]);
    s.lowest = std::min(s.lowest, 100 / t[i]);
  }
  if (counted == 0) return {0, 0, 0};
  s.average = counted * 100 / total;
  return s;
}

// Spreads 900 pixels over the section from x 100. With 200 steps, step 100 lands at 550 and step
// 200 at 1000; a step count of 0 divides by 1.
int speed_graph_x(int steps, int i) { return static_cast<int>(100 + i * 900.0 / std::max(steps, 1)); }
// Puts 3 m/s on the baseline y 700 and raises each further m/s by 120 pixels, so 8 m/s reaches y
// 100.
int speed_graph_y(double v) { return static_cast<int>(700 - (v - 3) * 120); }

namespace {

// Segment j joins steps j-1 and j, drawn at the x of j and j+1, so the last step ends on the right
// edge. A segment with either time unlogged is skipped, and the pack flag of its first step picks
// the colour.
void runner_line(const speed_graph_runner& r, int steps, bool thick) {
  for (int j = 1; j < steps; ++j) {
    if (r.step_time[j - 1] <= 0 || r.step_time[j] <= 0) continue;
    const color_t c = r.pack[j - 1] == 0 ? get_color(0, 100, 255) : get_color(255, 0, 0);
    const int x1 = speed_graph_x(steps, j), y1 = speed_graph_y(100 / r.step_time[j - 1]);
    const int x2 = speed_graph_x(steps, j + 1), y2 = speed_graph_y(100 / r.step_time[j]);
    const int shift[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int k = 0; k < (thick ? 5 : 1); ++k)
      draw_line(x1 + shift[k][0], y1 + shift[k][1], x2 + shift[k][0], y2 + shift[k][1], c);
  }
}

void draw(int runner, int univ, int last, int race_id, int compare) {
  const color_t grey = text_grey(), dark = get_color(100, 100, 100);
  const int steps = section_steps(last);
  const speed_graph_runner main = speed_graph_runner_of(runner, univ, last, race_id);
  clear_draw_screen();
  draw_string_to_handle(0, 5, "戻る", button_green(), font_main);
  draw_string_to_handle(100, 80, "青色の線→単独走", get_color(0, 100, 255), font_main);
  draw_string_to_handle(270, 80, "赤色の線→集団走", get_color(255, 0, 0), font_main);
  draw_string_to_handle(510, 80, "太い線→メインの選手  細い線→比較の選手", grey, font_main);
  // Value-initialised, so found stays false when no comparison is asked for.
  speed_graph_runner other{};
  if (compare != -1) {
    other = speed_graph_runner_of(compare, univ, last, race_id);
    draw_string_to_handle(102, 100,
                          other.found ? format_text("比較選手 %s(%d年) %s", other.name.c_str(), other.grade,
                                                    other.school.c_str())
                                      : std::string("比較選手 該当する選手がいません"),
                          grey, font_main);
  }
  const int sec = analysis_section + 1;
  if (!main.found) {
    draw_string_to_handle(100, 20, format_text("%d区(%d.%dkm) スピード推移グラフ　該当する選手がいません", sec,
                                               steps / 10, steps % 10),
                          grey, font_24);
  } else {
    draw_string_to_handle(100, 20,
                          format_text("%d区(%d.%dkm) スピード推移グラフ　%s(%d年) %s ", sec, steps / 10, steps % 10,
                                      main.name.c_str(), main.grade, main.school.c_str()),
                          grey, font_24);
    const speed_stats s = speed_graph_stats(main.step_time, steps);
    draw_string_to_handle(100, 50,
                          format_text("平均速度 %.2lfm/s  最大速度 %.2lfm/s  最小速度 %.2lfm/s", s.average, s.highest,
                                      s.lowest),
                          grey, font_24);
  }
  // Labels sit 8 pixels above their rules, each matching speed_graph_y, for example 4.0 at 580.
  draw_string_to_handle(2, 92, format_text("%.1lfm/s", 8.0), grey, font_main);
  draw_string_to_handle(2, 692, format_text("%.1lfm/s", 3.0), grey, font_main);
  const int right = speed_graph_x(steps, steps);
  draw_line(100, 700, right, 700, grey);
  draw_line(100, 100, 100, 700, grey);
  // Draws a vertical line every 10 steps (1 km) and a km label every 50 steps.
  for (int i = 10; i <= steps; i += 10) {
    draw_line(speed_graph_x(steps, i), 100, speed_graph_x(steps, i), 700, dark);
    if (i % 50 == 0) draw_string_to_handle(speed_graph_x(steps, i) - 8, 718, format_text("%dkm", i / 10), grey, font_main);
  }
  const struct {
    int y;
    double v;
  } rules[] = {{580, 4.0}, {460, 5.0}, {340, 6.0}, {220, 7.0}};
  for (const auto& r : rules) {
    draw_line(100, r.y, right, r.y, dark);
    draw_string_to_handle(2, r.y - 8, format_text("%.1lfm/s", r.v), grey, font_main);
  }
  if (main.found) runner_line(main, steps, true);
  if (other.found) runner_line(other, steps, false);
  screen_flip();
}

}  // namespace

// Draws once. The loop then only watches the 戻る box and idle_poll, and it also ends once game_mode
// is 1.
void speed_graph_view(int runner, int univ, int last, int race_id, int compare) {
  draw(runner, univ, last, race_id, compare);
  while (game_mode != 1) {
    if (left_clicked(0, 5, 50, 21)) return;
    if (!idle_poll()) return;
  }
}

// The information around the 3D scene: camera line, position, speed, record and distance gaps,
// key help, standings column, section or lap panel, instruction-list link and the manager's
// call overlay. Everything comes from the per-frame tables and the recorded race.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "race/race_live_draw.h"
#include "race/race_live_frame.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// Fill colour of the runner boxes, the section panel and the lap rows.
color_t dark_green() { return get_color(0, 50, 0); }

std::string team_name(const race_live_desc& desc, const race_live_source& src, int u) {
  return race_live_side_of(desc).team_name(src, u);
}
// Clamps the index to 0..5 before reading the table, so -1 gives the first letter and 9 gives the
// last.
const char* letter_of_index(int i) { return rank_letter_table[std::clamp(i, 0, 5)]; }
const char* letter_of_value(int v) { return rank_letter_table[ability_rank(v)]; }

// "標高<metres>.<tenths>m": the height truncated toward zero to a tenth.
std::string elevation_text(const race_live_desc& desc, double e) {
  const race_live_elevation v = race_live_split_elevation(e);
  // The minus is written by hand only when the metres part is 0, because %d prints 0 without a
  // sign. For other negative heights the metres value carries the sign itself, and
  // desc.elevation_sign can turn this off altogether.
  const bool minus = desc.elevation_sign && e < 0 && v.metres == 0;
  return format_text("標高%s%d.%dm", minus ? "-" : "", v.metres, v.tenths);
}

// Draws one of three camera lines: the fixed point (section and km point with its height),
// following by id (race_view_cam_place -1), or following by place.
void camera_line(const race_live_desc& desc, const race_live_source& src, int f) {
  const race_live_field& F = race_live_field_of(desc);
  const color_t grey = text_grey();
  if (race_view_fixed_on == 1) {
    // Both values index the course tables, so they are clamped first. The point counts tenths of a
    // km, so point 57 is shown as "5.7km地点".
    const int sec = std::clamp(race_view_fixed_section, 0, max_sections - 1);
    const int point = std::clamp(race_view_fixed_point, 0, max_steps);
    draw_format_string(10, 55, grey, "カメラ＝定点（%d区%d.%dkm地点）", sec + 1, point / 10, point % 10);
    // At a section's end the rise of the next step is not in this section's row.
    const double rise = point < race_live_section_steps(src, sec) ? src.course_profile[sec][point] * 100 : 0.0;
    draw_string_to_handle(500, 55, elevation_text(desc, race_live_point_elevation(src, sec, point)) + format_text("(%+.1f)", rise),
                          grey, font_main);
  } else if (race_view_cam_place == -1) {
    // F.place is 0-based; the +1 shows the leader as 1位.
    draw_format_string(10, 55, grey, "カメラ＝id%d %s(%d位)", f, team_name(desc, src, f).c_str(), F.place[f] + 1);
  } else {
    draw_format_string(10, 55, grey, "カメラ＝%d位(%s)", F.place[f] + 1, team_name(desc, src, f).c_str());
  }
}

// "+1分5秒" style gap texts: the sign, then minutes when there are any.
std::string gap_text(int g) {
  // Uses the absolute value so that minutes and seconds stay positive and the sign is printed
  // once. For example, -65 gives "-1分5秒", 42 gives "+42秒" and 0 gives "+0秒".
  const int a = std::abs(g);
  const char sign = g >= 0 ? '+' : '-';
  return a / 60 > 0 ? format_text("%c%d分%d秒", sign, a / 60, a % 60) : format_text("%c%d秒", sign, a % 60);
}

// Shows the followed team's section and km inside it, its height and step rise, its speed, and,
// when enabled, its gaps to the meet record and to the section record.
void position_lines(const race_live_desc& desc, const race_live_source& src, int f) {
  const color_t grey = text_grey();
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  const race_live_where w = race_live_locate(src, F.distance[f]);
  // Metres within the section become km and tenths. For example, 5730 m gives km 5 and 57 - 50 =
  // 7, shown as "5.7km". The section length is in steps and is shown as steps/10 km, so 215 steps
  // reads 21.5km.
  const int km = static_cast<int>(w.metres / 1000);
  const int len = race_live_section_steps(src, w.section);
  draw_format_string(300, 55, grey, "%d区 %d.%dkm/%d.%dkm", w.section + 1, km, static_cast<int>(w.metres / 100) - 10 * km,
                     len / 10, len % 10);
  draw_string_to_handle(500, 55, elevation_text(desc, F.height[f]) + format_text("(%+.2lf)", F.step_rise[f]), grey,
                        font_main);
  // Speed is 100 divided by the team's time for the current step. It is drawn only once the team
  // has covered more than 0.1 m.
  if (F.distance[f] > 0.1)
    draw_format_string_to_handle(0, 80, grey, font_main, "%.3lfm/s", 100 / side.split(src, f)[w.section][w.step]);
  // Record gaps are left out when the view disables them or when the year is not past the first
  // edition. With first_edition_year 2, years 1 and 2 show no gaps.
  if (!desc.record_lines || *src.year <= desc.first_edition_year) return;
  const std::string name = team_name(desc, src, f);
  draw_string_to_handle(0, 100,
                        gap_text(race_live_meet_record_gap(desc, src, f, w)) + "=" + name + format_text("と大会記録(%d年に記録 ", hikaku_meet_year) +
                            field_text(hikaku_meet_team) + ")との差",
                        grey, font_main);
  const int r = race_live_section_runner(desc, src, f, w.section);
  // If no runner is known for this section, the section-record line is skipped; the meet-record
  // line above is still drawn.
  if (r < 0) return;
  const race_live_runner run = side.runner(desc, src, r);
  const int s = w.section;
  draw_string_to_handle(0, 120,
                        gap_text(race_live_section_record_gap(desc, src, r, w)) + "=" + run.name +
                            format_text("(%d)", run.grade) + name +
                            format_text("と区間記録(%d年に記録 ", hikaku_section_year[s]) + field_text(hikaku_section_runner[s]) +
                            format_text("(%d)", hikaku_section_grade[s]) + field_text(hikaku_section_school[s]) + ")との差",
                        grey, font_main);
}

// Distance gaps from the followed position in the running order: to the team ahead, the team
// behind, the leader and the seed line. Each is truncated to whole metres.
void distance_gaps(const race_live_desc& desc, const race_live_source& src) {
  const color_t grey = text_grey();
  const race_live_field& F = race_live_field_of(desc);
  const int n = race_live_field_size(desc, src);
  const int p = race_live_follow_position(desc);
  const int self = F.order[p];
  // Checks the bounds as well as the finish flag, so a neighbour or seed index outside the field
  // is simply not drawn.
  auto running = [&](int i) { return i >= 0 && i < n && !F.finished[F.order[i]]; };
  auto dist = [&](int i) { return F.distance[F.order[i]]; };
  if (!running(p)) return;
  if (p > 0 && running(p - 1)) draw_format_string(400, 75, grey, "前%dm", static_cast<int>(dist(p - 1) - dist(p)));
  if (p < n - 1 && running(p + 1)) draw_format_string(500, 75, grey, "後%dm", static_cast<int>(dist(p) - dist(p + 1)));
  if (running(0)) draw_format_string(600, 75, grey, "トップから%dm", static_cast<int>(dist(0) - F.distance[self]));
  const int seed = desc.race->seed_count;
  // The comparison target is the seed boundary. A team inside the seeds (0-based p ≤ seed-1) is
  // compared with the first team outside them, and any other team with the last seeded place. With
  // 10 seeds, p=3 compares with index 10 ("11位から") and p=12 compares with index 9 ("10位から").
  const int other = p <= seed - 1 ? seed : seed - 1;
  if (running(other))
    draw_format_string(770, 75, grey, "%d位から%dm", other + 1, static_cast<int>(dist(other) - F.distance[self]));
}

void key_help() {
  const color_t grey = text_grey();
  draw_string(260, 584, "8と2でカメラターゲット変更、4と6でカメラ向き変更", grey);
  draw_string(260, 604, "7で定点追従切替、9で定点位置設定、Qで大きな速度調整", grey);
  draw_string(260, 624, "0で拡大縮小、5で定点表示時個人順総合順表示切替", grey);
  draw_string(260, 644, "Tで1位追従、Yで自分の学校追従、Gで順位推移グラフ", grey);
  draw_string(260, 664, "Eキー出場選手、Rキー途中経過、Bキー分析画面", grey);
}

// Rows of the standings column that fit above the bottom of the screen.
constexpr int standings_rows = (screen_height - 320) / 20;

// Draws the standings column: the current order, the team order at the fixed point, or the runner
// order at the fixed point (chosen by race_view_fixed_order). Each list is cut at standings_rows.
void standings(const race_live_desc& desc, const race_live_source& src) {
  const color_t grey = text_grey();
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  int x = race_view_cam_flip == 0 ? 880 : 0;
  int line = 0;
  if (race_view_fixed_on != 1) {
    draw_string(x, 300, "現在順位", grey);
    // line counts only drawn rows, separately from i, so teams not in the race leave no gaps and
    // the place numbers stay consecutive.
    for (int i = 0; i < F.slots && line < standings_rows; ++i) {
      const int u = F.order[i];
      if (!side.in_race(desc, src, u)) continue;
      draw_format_string(x, 320 + 20 * line, grey, "%2d位 %s", line + 1, team_name(desc, src, u).c_str());
      ++line;
    }
  } else if (race_view_fixed_order == 0) {
    draw_string(x, 300, "定点通過順位", grey);
    for (int u : race_live_fixed_team_order(desc, src)) {
      if (line >= standings_rows) break;
      draw_format_string(x, 320 + 20 * line, grey, "%2d位 %s", line + 1, team_name(desc, src, u).c_str());
      ++line;
    }
  } else {
    // The runner list is wider, so on the unflipped side it starts further left.
    if (race_view_cam_flip == 0) x = 720;
    draw_string(x, 300, "定点個人順位", grey);
    for (int r : race_live_fixed_runner_order(desc, src)) {
      if (line >= standings_rows) break;
      const race_live_runner run = side.runner(desc, src, r);
      draw_format_string(x, 320 + 20 * line, grey, "%2d位 %s(%d)%s", line + 1, run.name.c_str(), run.grade,
                         team_name(desc, src, run.team).c_str());
      ++line;
    }
  }
}

// Each best time is in seconds and printed as minutes then two-digit seconds with no separator,
// followed by the 0-based entry place +1. For example, 845 s with place index 2 gives "1405-3".
std::string best_times_line(const univ_runner& r, int team, int v) {
  // Clamps the section because it indexes the entry_place tables.
  const int s = std::clamp(v, 0, max_sections - 1);
  return format_text("%d%02d-%d %d%02d-%d %d%02d-%d", r.best_5000 / 60, r.best_5000 % 60, entry_place_best1[team][s] + 1,
                     r.best_10000 / 60, r.best_10000 % 60, entry_place_best2[team][s] + 1, r.best_half / 60,
                     r.best_half % 60, entry_place_best3[team][s] + 1);
}

}  // namespace

// Adapts best_times_line to the side's best_times signature; the description is not needed.
std::string race_live_univ_best_times(const race_live_desc&, const race_live_source& src, int rn, int team, int v) {
  return best_times_line(src.runners[rn], team, v);
}

// The followed university runner's box; y0 is its top.
void race_live_draw_univ_runner_block(const race_live_desc& desc, const race_live_source& src, int x0, int top, int f,
                                      int c) {
  const color_t grey = text_grey();
  // y0 = top - 200, so every y0 + 200 offset lands on top. The box runs from top to top + 160.
  const int y0 = top - 200;
  const int rn = race_live_section_runner(desc, src, f, c);
  if (rn < 0) return;
  const univ_runner& r = src.runners[rn];
  draw_box(x0, y0 + 200, x0 + 240, y0 + 280, dark_green(), true);
  draw_format_string_to_handle(x0 + 2, y0 + 200, grey, font_main, "走者=%d区 %s(%d)", c + 1, field_text(r.name).c_str(),
                               r.grade);
  // An injured runner shows only fatigue and condition. Otherwise the fatigue is shown as it was
  // at the race start, and limit break, nebari and spurt are added.
  if (r.injury != 0)
    draw_format_string_to_handle(x0 + 2, y0 + 220, grey, font_main, "怪我有 疲労%d 調子%d", r.fatigue, r.condition);
  else
    draw_format_string_to_handle(x0 + 2, y0 + 220, grey, font_main, "疲労%d調子%d 突破%d粘%sスパ%s",
                                 race_live_start_fatigue(desc, src, r.fatigue), r.condition, r.limit_break, letter_of_value(r.nebari),
                                 letter_of_value(r.spurt));
  const char* up = letter_of_value(r.uphill);
  const char* down = letter_of_value(r.downhill);
  const char* solo = letter_of_value(r.solo);
  // With this setting at 1, the line shows the combined power rank and the aptitude distance in km
  // instead of speed and stamina; a negative km prints as "err".
  if (settei_souryoku_hyouji == 1) {
    const char* power = letter_of_index(univ_runner_base_power_rank(r));
    const int km = aptitude_distance_km(r.aptitude_distance);
    if (km >= 0)
      draw_format_string_to_handle(x0 + 2, y0 + 240, grey, font_main, "走力%s 距離%2d 登%s 下%s 単%s", power, km, up, down, solo);
    else
      draw_format_string_to_handle(x0 + 2, y0 + 240, grey, font_main, "走力%s 距離err 登%s 下%s 単%s", power, up, down, solo);
  } else {
    draw_format_string_to_handle(x0 + 2, y0 + 240, grey, font_main, "スピ%s スタ%s 登%s 下%s 単%s", letter_of_index(r.speed),
                                 letter_of_index(r.stamina), up, down, solo);
  }
  draw_format_string_to_handle(x0 + 2, y0 + 260, grey, font_main, "気%s カリ%s 風%s 暑%s 寒%s", letter_of_value(r.toughness),
                               letter_of_value(r.charisma), letter_of_value(r.wind_tolerance),
                               letter_of_value(r.heat_tolerance), letter_of_value(r.cold_tolerance));
  draw_box(x0, y0 + 280, x0 + 240, y0 + 360, dark_green(), true);
  // The team f and section c pick the row of the entry-place tables.
  draw_string_to_handle(x0 + 2, y0 + 280, best_times_line(r, f, c), grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 300, "※未走破選手は距離ごとの", grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 320, "　持ちタイムと同じ区間の", grey, font_main);
  draw_string_to_handle(x0 + 2, y0 + 340, "　出場選手中の順位を表示", grey, font_main);
}

namespace {

void section_panel(const race_live_desc& desc, const race_live_source& src, int f) {
  const color_t grey = text_grey();
  const race_live_side& side = race_live_side_of(desc);
  const race_live_field& F = *side.field;
  // The panel sits at the left, or at x 783 when the camera is flipped. Its height grows by 40 per
  // section.
  const int x0 = race_view_cam_flip == 0 ? 0 : 783;
  const int K = race_live_sections(src);
  draw_box(x0, 158, x0 + 240, 40 * K + 220, dark_green(), true);
  draw_string_to_handle(x0 + 2, 160, team_name(desc, src, f), grey, font_main);
  const bool finished = F.finished[f] != 0;
  const int cur = F.cur_section[f];
  const int last = race_live_last_team(desc, src);
  // Each section row chooses its second line. Settled sections show their section place. Sections
  // already passed, or any section once the team has finished, show time with "？". The current
  // section shows the individual place. Later sections show best times.
  for (int v = 0; v < K; ++v) {
    const int y = 178 + 40 * v;
    draw_line(x0, y, x0 + 240, y, get_color(100, 100, 100));
    const int rn = race_live_section_runner(desc, src, f, v);
    if (rn < 0) {
      draw_format_string_to_handle(x0 + 2, y + 2, grey, font_main, "%2d区", v + 1);
      continue;
    }
    const race_live_runner r = side.runner(desc, src, rn);
    draw_format_string_to_handle(x0 + 2, y + 2, grey, font_main, "%2d区 %s(%d)", v + 1, r.name.c_str(), r.grade);
    const int t = static_cast<int>(r.run_time);
    std::string second;
    if (race_live_section_settled(desc, src, v)) {
      second = format_text("区間%d位 %d分%02d秒 総合%d位", r.section_place + 1, t / 60, t % 60,
                           race_live_overall_place(desc, src, f, v));
    } else if (cur - 1 >= v || finished) {
      second = format_text("区間？位 %d分%02d秒 総合%d位", t / 60, t % 60, race_live_overall_place(desc, src, f, v));
    } else if (v == cur) {
      // The individual place is computed only once the team given by race_live_last_team is in
      // this section too; until then it is shown as unknown.
      if (F.cur_section[last] == v) {
        const race_live_individual ind = race_live_individual_place(desc, src, f, v);
        const int km = static_cast<int>(ind.metres / 1000);
        second = format_text("個人%d位(全員通過%d.%dkm地点)", ind.place, km, static_cast<int>(ind.metres / 100) - 10 * km);
      } else {
        second = "個人？位(最後尾未到達区間)";
      }
    } else {
      second = side.best_times(desc, src, rn, f, v);
    }
    draw_string_to_handle(x0 + 2, y + 22, second, grey, font_main);
    // Marks the current section with a red frame and a second frame reaching the screen edge (x
    // 241, or 1024 when flipped).
    if (v == cur) {
      draw_box(x0, y, x0 + 240, y + 42, warning_red(), false);
      draw_box(x0 - 1, y - 1, race_view_cam_flip == 0 ? 241 : 1024, y + 41, warning_red(), false);
    }
  }
  if (finished) {
    // The total time is split into hours, minutes and seconds. For example, 39665 s gives 11,
    // 39665/60%60 = 1 and 5, shown as "11時間01分05秒".
    const int t = static_cast<int>(race_live_total_time(desc, src, f));
    draw_format_string_to_handle(x0 + 2, 40 * K + 200, grey, font_main, "総合%d位 %d時間%02d分%02d秒",
                                 race_live_final_place(desc, src, f) + 1, t / 3600, t / 60 % 60, t % 60);
  } else if (cur >= 0) {
    // Shown only while the team is running (cur ≥ 0), below the last section row.
    side.runner_block(desc, src, x0, 40 * K + 200, f, cur);
  }
}

void lap_panel(const race_live_desc& desc, const race_live_source& src, int f) {
  const color_t grey = text_grey();
  const int xa = race_view_cam_flip == 0 ? 0 : 888;
  const int xb = xa + 135;
  draw_box(xa, 158, xb, 180, dark_green(), true);
  const race_live_laps laps = race_live_lap_times(desc, src, f);
  // When there is no section to show laps for, only the empty header box is drawn.
  if (laps.section < 0) return;
  draw_format_string_to_handle(xa + 2, 160, grey, font_main, "%s %d区", team_name(desc, src, f).c_str(), laps.section + 1);
  int y = 180, j = 0;
  // One row per whole km, numbered from 0: the first row reads " 0~ 1km".
  for (double km : laps.km) {
    const int t = static_cast<int>(km);
    draw_box(xa, y, xb, y + 20, dark_green(), true);
    draw_format_string_to_handle(xa + 2, y, grey, font_main, "%2d~%2dkm %d分%02d秒", j, j + 1, t / 60, t % 60);
    y += 20;
    ++j;
  }
  // The part after the last whole km is shown as "~last".
  if (laps.has_rest) {
    const int t = static_cast<int>(laps.rest);
    draw_format_string_to_handle(xa + 2, y, grey, font_main, "%2d~last %d分%02d秒", j, t / 60, t % 60);
  }
}

void call_overlay(const race_live_source& src, int f) {
  // Nothing is drawn while the call size is 0. The size also scales the text (z/40) and shifts it
  // left by 3z and up by z/2, so z = 40 draws at scale 1.0 from (392, 656).
  const int z = race_live_call_size(src, f);
  if (z == 0) return;
  // A new random ring colour is drawn each frame, so the ring flickers.
  const int r = get_rand(255), g = get_rand(255), b = get_rand(255);
  draw_oval(512, 676, 255, 55, get_color(r, g, b), true);
  draw_oval(512, 676, 250, 50, get_color(0, 0, 0), true);
  draw_extend_string_to_handle(512 - 3 * z, 676 - z / 2, z / 40.0, z / 40.0, "漢を魅せろ！", text_grey(), font_title);
}

}  // namespace

// Draw order matters: the panels, links and boxes drawn later sit on top of those drawn earlier.
// In fixed-point mode the position lines, gaps, section or lap panel and call overlay are all
// skipped.
void race_live_draw_panels(const race_live_desc& desc, const race_live_source& src) {
  const int f = race_live_follow_team(desc);
  const bool fixed = race_view_fixed_on == 1;
  camera_line(desc, src, f);
  // Position lines need a running team, so a finished team or one not in the race gets none.
  if (!fixed && !race_live_field_of(desc).finished[f] && race_live_in_race(desc, src, f)) position_lines(desc, src, f);
  if (!fixed) distance_gaps(desc, src);
  key_help();
  standings(desc, src);
  const int link_x = race_view_cam_flip == 0 ? 2 : 888;
  // The link names the other panel: "LapTime表示へ" while the section panel shows, and "区間順位表示へ"
  // while the lap panel shows.
  draw_string_to_handle(link_x, 140, race_view_panel == 0 ? "LapTime表示へ" : "区間順位表示へ", button_green(), font_main);
  if (!fixed) {
    if (race_view_panel == 0)
      section_panel(desc, src, f);
    else
      lap_panel(desc, src, f);
  }
  if (!desc.race->orders || !desc.manager_calls) return;  // no orders, no manager's call
  const int ix = race_view_cam_flip == 0 ? 130 : 888;
  // A black box is drawn behind the instruction-list link so the scene does not show through it.
  draw_box(ix, 160, ix + 112, 176, get_color(0, 0, 0), true);
  draw_string_to_handle(ix, 160, "指示内容確認へ", button_green(), font_main);
  // The call overlay appears only when not at a fixed point.
  if (!fixed) call_overlay(src, f);
}

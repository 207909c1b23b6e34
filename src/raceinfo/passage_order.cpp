/*
 * Draws the passage-order page for one relay section. The left column lists the teams ranked by
 * elapsed time to a point. The right column lists the section's runners by place, with record
 * lines above when the form's year rule allows. passage_choose reads the race view's field and
 * chooses a section-end page, the 100 m point the last running team has reached, or a notice;
 * passage_draw ranks and paints from that choice. A passage_form carries either a high-school race
 * view or university member pointers that view_of turns into a static race description. The
 * globals passage_section and koukou_passage_page pick the section and page; passage_view clamps
 * them before its first draw, and its key loop changes them and redraws.
 */
#include "raceinfo/passage_order.h"

#include <algorithm>
#include <iterator>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_live_view.h"
#include "race/race_live_frame.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

// Key given to teams and runners that are not in the race, so they rank after every timed entry;
// the point view skips rows whose key reaches it.
constexpr double not_ranked = 360001;

// Section and step counts are clamped to the tables' bounds, so a bad value in the source reads as
// zero or as the maximum instead of indexing out of range.
int sections_of(const passage_form& f) { return std::clamp(*f.src.kukansuu, 0, max_sections); }
int steps_of(const passage_form& f, int s) { return std::clamp(f.src.kukan_len[s], 0, max_steps); }
// The race view the page reads: the form's own (high-school relays) or a university relay's,
// described by the form's fields.
const race_live_desc& view_of(const passage_form& f) {
  if (f.view) return *f.view;
  // For a university relay the description is rebuilt in static storage on each call, from the
  // form's member pointers, so the returned reference stays valid only until the next call of
  // view_of.
  static race_desc race;
  static race_live_desc desc;
  race = {};
  race.qualified = f.field;
  race.section = f.section;
  race.run_time = f.run_time;
  race.section_place = f.section_place;
  desc = {};
  desc.race = &race;
  return desc;
}
int field_size(const passage_form& f) { return race_live_field_size(view_of(f), f.src); }
// Rows of a page: every row of the field on one page unless the form has pages.
int page_rows(const passage_form& f) { return f.pages > 0 ? 20 : race_team_max; }
// The page comes from the global koukou_passage_page, clamped to the form's pages; a form without
// pages always shows page 0.
int page_of(const passage_form& f) { return f.pages > 0 ? std::clamp(koukou_passage_page, 0, f.pages - 1) : 0; }

// Sum of a step table over the sections before s and the first m steps of s.
template <typename Steps>
double elapsed_to(const passage_form& f, int s, int m, Steps steps) {
  // Example: with three steps in section 0, s = 1 and m = 2 add steps(0,0..2) and steps(1,0..1),
  // five terms; steps_of bounds each section.
  double t = 0;
  for (int j = 0; j < s; ++j)
    for (int k = 0; k < steps_of(f, j); ++k) t += steps(j, k);
  for (int k = 0; k < m; ++k) t += steps(s, k);
  return t;
}

// Team totals print in hours, minutes and seconds, runner times in minutes and seconds: 754.9 s
// gives 12分34秒, with runner_time padding the minutes by a space and record_time by a zero.
std::string team_time(double t) { return race_time_text("%2d時間%02d分%02d秒", t); }
std::string runner_time(double t) {
  const int s = static_cast<int>(t);
  return format_text("%2d分%02d秒", s / 60, s % 60);
}
std::string record_time(double t) {
  const int s = static_cast<int>(t);
  return format_text("%02d分%02d秒", s / 60, s % 60);
}

void grey_text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }
// Two unfilled boxes one pixel apart make a two-pixel red frame around a 20-pixel row from x1 to
// x2.
void outline(int x1, int y, int x2) {
  draw_box(x1, y, x2, y + 20, warning_red(), false);
  draw_box(x1, y - 1, x2, y + 21, warning_red(), false);
}

}  // namespace

passage_choice passage_choose(const passage_form& f) {
  const race_live_field& F = race_live_field_of(view_of(f));
  // Starts as a section-end page with steps set to the whole section; only the point case replaces
  // steps with the part reached.
  passage_choice c{passage_page_kind::section_end, field_size(f), 0, 0, 0};
  const int s = passage_section;
  c.steps = steps_of(f, s);
  // Once every team of the field has finished, every section shows its end.
  if (*F.finished_count >= c.field) return c;
  // Index into the field's order of the team to test: the last slot of the field in the 3D view,
  // otherwise field − finished − 1; e.g. a field of 20 with 5 finished, not 3D, gives index 14.
  const int at = race_view_3d == 1 ? c.field - 1 : c.field - *F.finished_count - 1;
  const int last = F.order[std::clamp(at, 0, F.slots - 1)];
  // An index outside the slots reads as section -1, which leads to the notice page.
  const int cur = last >= 0 && last < F.slots ? F.cur_section[last] : -1;
  // If that team is already past section s the whole section is over; if it has not reached s the
  // page shows only a notice.
  if (cur > s) return c;
  if (cur < s) {
    c.kind = passage_page_kind::notice;
    return c;
  }
  c.kind = passage_page_kind::point;
  const double d = F.distance[last];
  double o = 0, start = 0;
  // Walks the sections' 100 m lengths to find the one holding distance d and takes the offset into
  // it; a distance past the course leaves the offset 0. Example: lengths of 3 and 5 steps and d =
  // 450 m give start 300 and offset 150, so km 0, tenths 1, steps 1.
  for (int j = 0; j < sections_of(f); ++j) {
    const double end = start + 100.0 * steps_of(f, j);
    if (end > d) {
      o = d - start;
      break;
    }
    start = end;
  }
  // tenths is the hundreds of metres after the whole kilometres, e.g. 1350 m gives km 1 and tenths
  // 3.
  c.km = static_cast<int>(o / 1000);
  c.tenths = static_cast<int>(o / 100) - 10 * c.km;
  c.steps = std::clamp(static_cast<int>(o / 100), 0, max_steps);
  return c;
}

void passage_draw(const passage_form& f) {
  const race_live_desc& desc = view_of(f);
  const race_live_side& side = race_live_side_of(desc);
  const passage_choice c = passage_choose(f);
  // len counts 100 m steps, so len / 10 and len % 10 print kilometres with one decimal: 215 steps
  // read 21.5km.
  const int s = passage_section, len = steps_of(f, s), m = c.steps;
  // Only high-school forms carry a view, and that switches the column headings to schools.
  const bool koukou = f.view != nullptr;
  clear_draw_screen();
  if (c.kind == passage_page_kind::point)
    draw_string_to_handle(2, 2,
                          format_text("%d区(%d.%dkm) %d.%dkm地点(最後尾通過の地点)　チーム通過順位・個人区間順位", s + 1,
                                      len / 10, len % 10, c.km, c.tenths),
                          text_grey(), font_24);
  else
    draw_string_to_handle(
        2, 2, format_text("%d区(%d.%dkm)終了時点　チーム通過順位・個人区間順位", s + 1, len / 10, len % 10), text_grey(),
        font_24);
  draw_string_to_handle(2, 30, "戻る", button_green(), font_main);
  grey_text(50, 125, koukou ? "高校名" : "大学名");
  grey_text(160, 125, "走破タイム");
  grey_text(550, 125, "氏名(学年)");
  grey_text(700, 125, koukou ? "所属高校" : "所属大学");
  grey_text(810, 125, "走破タイム");
  if (f.pages > 0) {
    grey_text(0, 748, "←→で表示区間切り替え、↑↓でページ切替、Rキーで戻る");
    grey_text(380, 80, format_text("%d/%d頁", page_of(f) + 1, f.pages));
  } else {
    grey_text(0, 748, "←→で表示区間切り替え、Rキーで戻る");
  }
  // The notice page keeps the headings and the key help but draws no records or rows.
  if (c.kind == passage_page_kind::notice) {
    grey_text(2, 150, "まだ最後尾がたどり着いていない区間です");
    screen_flip();
    return;
  }
  // Record lines need a record year other than -1 and a current year after it. The meet record
  // shows its full time and its time to this point; the section record shows its whole section and
  // its first m steps, which on a section-end page are equal.
  if (f.record_after_year >= 0 && cur_year > f.record_after_year) {
    grey_text(0, 60, format_text("大会記録 %s(%d年に記録)", field_text(hikaku_meet_team).c_str(), hikaku_meet_year));
    grey_text(50, 80, "記録タイム");
    grey_text(160, 80, team_time(elapsed_to(f, sections_of(f), 0, [](int j, int k) { return hikaku_meet_elapsed[j][k]; })));
    grey_text(50, 100, "この地点");
    grey_text(160, 100, team_time(elapsed_to(f, s, m, [](int j, int k) { return hikaku_meet_elapsed[j][k]; })));
    grey_text(550, 60,
              format_text("区間記録 %s(%d)%s(%d年に記録)", field_text(hikaku_section_runner[s]).c_str(),
                          hikaku_section_grade[s], field_text(hikaku_section_school[s]).c_str(), hikaku_section_year[s]));
    double whole = 0, part = 0;
    for (int k = 0; k < len; ++k) whole += hikaku_section_elapsed[s][k];
    for (int k = 0; k < m; ++k) part += hikaku_section_elapsed[s][k];
    grey_text(700, 80, "記録タイム");
    grey_text(810, 80, record_time(whole));
    grey_text(700, 100, "この地点");
    grey_text(810, 100, record_time(part));
  }
  const int slots = side.field->slots;
  const int own = side.own_team(desc, f.src);
  // Example: page 2 of 20-row pages in a field of 50 gives first 40 and rows 10; an unpaged form
  // shows the whole field from row 0.
  const int first = page_of(f) * page_rows(f);
  const int rows = std::clamp(c.field - first, 0, page_rows(f));
  // Teams, ranked into an order of their own: the race view keeps its order in the field's.
  static double team_key[race_team_max];
  static int32_t order[race_team_max];
  const int ranked = std::min(slots, race_team_max);
  // team_key and order are read by place q below, so they hold the teams in ascending elapsed time
  // to the point; a team out of the race keys as not_ranked.
  rank_ascending(team_key, order, ranked, [&](int u) {
    if (!side.in_race(desc, f.src, u)) return not_ranked;
    const race_live_grid split = side.split(f.src, u);
    return elapsed_to(f, s, m, [&](int j, int k) { return split[j][k]; });
  });
  // Even rows get a dark green band; rows are 25 pixels apart from y 148, e.g. row 3 at y 223.
  for (int r = 0; r < rows; ++r) {
    const int y = 148 + 25 * r;
    if (r % 2 == 0) draw_box(0, y, 1023, y + 20, get_color(0, 50, 0), true);
  }
  for (int r = 0; r < rows; ++r) {
    // The team at place q, its elapsed time to the point, and a red frame when it is the player's
    // own team.
    const int y = 148 + 25 * r, q = first + r, u = order[q];
    grey_text(2, y + 2, format_text("%2d位", q + 1));
    grey_text(50, y + 2, side.team_name(f.src, u));
    grey_text(160, y + 2, team_time(team_key[q]));
    if (u == own) outline(0, y, 300);
  }
  // The section's runners.
  const int runner_slots = side.runner_slots(desc, f.src);
  auto show_runner = [&](int r, const race_live_runner& w, double t) {
    const int y = 148 + 25 * r;
    grey_text(550, y + 2, format_text("%s(%d)", w.name.c_str(), w.grade));
    // A high-school runner's school by its present name, the team rows by the name it ran under.
    if (w.team >= 0 && w.team < slots)
      grey_text(700, y + 2, koukou ? koukou_live_present_name(f.src, w.team) : side.team_name(f.src, w.team));
    grey_text(810, y + 2, runner_time(t));
    if (w.team >= 0 && w.team == own) outline(500, y, 1023);
  };
  // At a section end each place row scans the runner slots for the runner of section s holding
  // that section place; a place nobody holds shows only its number.
  if (c.kind == passage_page_kind::section_end) {
    for (int r = 0; r < rows; ++r) {
      const int q = first + r;
      grey_text(502, 148 + 25 * r + 2, format_text("%2d位", q + 1));
      for (int i = 0; i < runner_slots; ++i) {
        const race_live_runner w = side.runner(desc, f.src, i);
        if (w.section != s || w.section_place != q) continue;
        show_runner(r, w, w.run_time);
        break;
      }
    }
  } else {
    // At a point each team's time is the sum of its section-s runners' first m splits, starting
    // from 0 for teams in the race; with m = 0 every racing team stays at 0.
    static double p[race_team_max];
    for (int u = 0; u < ranked; ++u) p[u] = side.in_race(desc, f.src, u) ? 0 : not_ranked;
    static double key[koukou_race_runner_max > univ_runner_count ? koukou_race_runner_max : univ_runner_count];
    static int32_t idx[std::size(key)];
    const int n = std::min<int>(runner_slots, std::size(key));
    for (int i = 0; i < n && m > 0; ++i) {
      const race_live_runner w = side.runner(desc, f.src, i);
      if (w.section != s || w.team < 0 || w.team >= ranked || !w.split) continue;
      for (int k = 0; k < m; ++k) p[w.team] += w.split[k];
    }
    // Runners are ranked by their team's sum. Runners of other sections key as not_ranked, and
    // their rows keep only the place number.
    rank_ascending(key, idx, n, [&](int i) {
      const race_live_runner w = side.runner(desc, f.src, i);
      return w.section == s && w.team >= 0 && w.team < ranked ? p[w.team] : not_ranked;
    });
    for (int r = 0; r < rows; ++r) {
      const int q = first + r;
      grey_text(502, 148 + 25 * r + 2, format_text("%2d位", q + 1));
      if (q >= n || key[q] >= not_ranked) continue;
      const race_live_runner w = side.runner(desc, f.src, idx[q]);
      show_runner(r, w, p[w.team]);
    }
  }
  screen_flip();
}

void passage_view(const passage_form& f) {
  // count is at least 1, so an empty course still has section 0 to show; out-of-range globals are
  // reset to 0 before the first draw.
  const int count = std::max(sections_of(f), 1);
  if (passage_section > count - 1 || passage_section < 0) passage_section = 0;
  if (f.pages > 0 && (koukou_passage_page > f.pages - 1 || koukou_passage_page < 0)) koukou_passage_page = 0;
  passage_draw(f);
  // The first callback redraws after a section change; the second steps the page on paged forms
  // and redraws only when page_step_keys returns true.
  section_page_loop(KEY_R, passage_section, count, [&] { passage_draw(f); }, [&] {
    if (f.pages > 0 && page_step_keys(koukou_passage_page, f.pages)) passage_draw(f);
  });
}

namespace {
passage_form relay(race_live_source src, int code, int record_after_year) {
  // Codes 11 and 10 pick their relays' member pointers; any other code falls back to the ekiden01
  // fields.
  switch (code) {
    case 11:
      return {src, &univ_team::qualified_ekiden11, &univ_runner::ekiden11_section, &univ_runner::ekiden11_section_place,
              &univ_runner::ekiden11_run_time, record_after_year};
    case 10:
      return {src, &univ_team::qualified_ekiden10, &univ_runner::ekiden10_section, &univ_runner::ekiden10_section_place,
              &univ_runner::ekiden10_run_time, record_after_year};
    default:
      return {src, &univ_team::qualified_ekiden01, &univ_runner::ekiden01_section, &univ_runner::ekiden01_section_place,
              &univ_runner::ekiden01_run_time, record_after_year};
  }
}
// Live pages of code 1 show records after year 2 and the others after year 1; pages of a previous
// race pass -1 and show none.
passage_form live(int code) { return relay(race_live_current_source(), code, code == 1 ? 2 : 1); }
passage_form last(int code) { return relay(race_live_last_source(), code, -1); }
}  // namespace

void passage_ekiden01_draw() { passage_draw(live(1)); }
void passage_ekiden01_view() { passage_view(live(1)); }
void passage_ekiden11_draw() { passage_draw(live(11)); }
void passage_ekiden11_view() { passage_view(live(11)); }
void passage_ekiden10_draw() { passage_draw(live(10)); }
void passage_ekiden10_view() { passage_view(live(10)); }
void last_passage_ekiden01_draw() { passage_draw(last(1)); }
void last_passage_ekiden01_view() { passage_view(last(1)); }
void last_passage_ekiden11_draw() { passage_draw(last(11)); }
void last_passage_ekiden11_view() { passage_view(last(11)); }
void last_passage_ekiden10_draw() { passage_draw(last(10)); }
void last_passage_ekiden10_view() { passage_view(last(10)); }

passage_form passage_koukou_form(const race_live_desc& view, const race_live_source& src, int record_after_year,
                                 int pages) {
  // The member pointers stay null because view_of returns the given view instead of reading them.
  passage_form f{src, nullptr, nullptr, nullptr, nullptr, record_after_year};
  f.view = &view;
  f.pages = pages;
  return f;
}

// The national relay has record lines from its second edition, the spring relay (first run in
// March of year 2) from its third year.
void passage_ekidenkoukou_draw() { passage_draw(passage_koukou_form(ekidenkoukou_live_desc(), koukou_live_current_source(), 1, 3)); }
void passage_ekidenkoukou_view() { passage_view(passage_koukou_form(ekidenkoukou_live_desc(), koukou_live_current_source(), 1, 3)); }
void passage_ekidenima_draw() { passage_draw(passage_koukou_form(ekidenima_live_desc(), koukou_live_current_source(), 2, 8)); }
void passage_ekidenima_view() { passage_view(passage_koukou_form(ekidenima_live_desc(), koukou_live_current_source(), 2, 8)); }

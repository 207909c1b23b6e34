#include "raceinfo/passage_order.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_tables.h"
#include "race/race_view_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

constexpr double not_ranked = 360001;

int sections_of(const passage_form& f) { return std::clamp(*f.src.kukansuu, 0, max_sections); }
int steps_of(const passage_form& f, int s) { return std::clamp(f.src.kukan_len[s], 0, max_steps); }
int field_size(const passage_form& f) {
  int n = 0;
  for (int u = 0; u < univ_count; ++u) n += f.src.teams[u].*f.field == 1;
  return n;
}

// Sum of a step table over the sections before s and the first m steps of s.
template <typename Steps>
double elapsed_to(const passage_form& f, int s, int m, Steps steps) {
  double t = 0;
  for (int j = 0; j < s; ++j)
    for (int k = 0; k < steps_of(f, j); ++k) t += steps(j, k);
  for (int k = 0; k < m; ++k) t += steps(s, k);
  return t;
}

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
void outline(int x1, int y, int x2) {
  draw_box(x1, y, x2, y + 20, warning_red(), false);
  draw_box(x1, y - 1, x2, y + 21, warning_red(), false);
}

}  // namespace

passage_choice passage_choose(const passage_form& f) {
  passage_choice c{passage_page_kind::section_end, field_size(f), 0, 0, 0};
  const int s = passage_section;
  c.steps = steps_of(f, s);
  if (view_page >= c.field) return c;
  const int at = race_view_3d == 1 ? c.field - 1 : c.field - view_page - 1;
  const int last = univ_sort_idx[std::clamp(at, 0, univ_count - 1)];
  const int cur = last >= 0 && last < univ_count ? univ_cur_section[last] : -1;
  if (cur > s) return c;
  if (cur < s) {
    c.kind = passage_page_kind::notice;
    return c;
  }
  c.kind = passage_page_kind::point;
  const double d = univ_distance[last];
  double o = 0, start = 0;
  for (int j = 0; j < sections_of(f); ++j) {
    const double end = start + 100.0 * steps_of(f, j);
    if (end > d) {
      o = d - start;
      break;
    }
    start = end;
  }
  c.km = static_cast<int>(o / 1000);
  c.tenths = static_cast<int>(o / 100) - 10 * c.km;
  c.steps = std::clamp(static_cast<int>(o / 100), 0, max_steps);
  return c;
}

void passage_draw(const passage_form& f) {
  const passage_choice c = passage_choose(f);
  const int s = passage_section, len = steps_of(f, s), m = c.steps;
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
  grey_text(50, 125, "大学名");
  grey_text(160, 125, "走破タイム");
  grey_text(550, 125, "氏名(学年)");
  grey_text(700, 125, "所属大学");
  grey_text(810, 125, "走破タイム");
  grey_text(0, 748, "←→で表示区間切り替え、Rキーで戻る");
  if (c.kind == passage_page_kind::notice) {
    grey_text(2, 150, "まだ最後尾がたどり着いていない区間です");
    screen_flip();
    return;
  }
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
  // Teams, ranked into an order of their own: univ_sort_idx is the race view's order.
  int32_t order[univ_count];
  rank_ascending(univ_sort_key, order, univ_count, [&](int u) {
    const univ_team& t = f.src.teams[u];
    if (t.*f.field != 1) return not_ranked;
    return elapsed_to(f, s, m, [&](int j, int k) { return t.split[j][k]; });
  });
  for (int r = 0; r < c.field; ++r) {
    const int y = 148 + 25 * r;
    if (r % 2 == 0) draw_box(0, y, 1023, y + 20, get_color(0, 50, 0), true);
  }
  for (int r = 0; r < c.field && r < univ_count; ++r) {
    const int y = 148 + 25 * r, u = order[r];
    grey_text(2, y + 2, format_text("%2d位", r + 1));
    grey_text(50, y + 2, field_text(f.src.teams[u].name));
    grey_text(160, y + 2, team_time(univ_sort_key[r]));
    if (u == my_univ) outline(0, y, 300);
  }
  // The section's runners.
  auto show_runner = [&](int r, const univ_runner& w, double t) {
    const int y = 148 + 25 * r;
    grey_text(550, y + 2, format_text("%s(%d)", field_text(w.name).c_str(), w.grade));
    if (w.univ >= 0 && w.univ < univ_count) grey_text(700, y + 2, field_text(f.src.teams[w.univ].name));
    grey_text(810, y + 2, runner_time(t));
    if (w.univ == my_univ) outline(500, y, 1023);
  };
  if (c.kind == passage_page_kind::section_end) {
    for (int r = 0; r < c.field; ++r) {
      grey_text(502, 148 + 25 * r + 2, format_text("%2d位", r + 1));
      for (int i = 0; i < univ_runner_count; ++i) {
        const univ_runner& w = f.src.runners[i];
        if (runner_race_entry(w, f.section) != s || runner_race_entry(w, f.section_place) != r) continue;
        show_runner(r, w, (w.*f.run_time)[w.grade - 1]);
        break;
      }
    }
  } else {
    double p[univ_count];
    for (int u = 0; u < univ_count; ++u) p[u] = f.src.teams[u].*f.field == 1 ? 0 : not_ranked;
    for (int i = 0; i < univ_runner_count && m > 0; ++i) {
      const univ_runner& w = f.src.runners[i];
      if (runner_race_entry(w, f.section) != s || w.univ < 0 || w.univ >= univ_count) continue;
      for (int k = 0; k < m; ++k) p[w.univ] += w.split[w.grade - 1][k];
    }
    rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
      const univ_runner& w = f.src.runners[i];
      return runner_race_entry(w, f.section) == s && w.univ >= 0 && w.univ < univ_count ? p[w.univ] : not_ranked;
    });
    for (int r = 0; r < c.field; ++r) {
      grey_text(502, 148 + 25 * r + 2, format_text("%2d位", r + 1));
      if (sort_key[r] >= not_ranked) continue;
      const univ_runner& w = f.src.runners[sort_idx[r]];
      show_runner(r, w, p[w.univ]);
    }
  }
  screen_flip();
}

void passage_view(const passage_form& f) {
  const int count = std::max(sections_of(f), 1);
  if (passage_section > count - 1 || passage_section < 0) passage_section = 0;
  passage_draw(f);
  section_page_loop(KEY_R, passage_section, count, [&] { passage_draw(f); });
}

namespace {
passage_form relay(race_live_source src, int code, int record_after_year) {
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

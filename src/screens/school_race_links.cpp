// The school screen's race links, a university's relay records and the relays' meet records.
#include <iterator>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "platform/platform.h"
#include "race/race_desc.h"
#include "raceinfo/info_page.h"
#include "screens/last_race_screen.h"
#include "screens/runner_action_pages.h"
#include "screens/school_screen.h"
#include "screens/screen_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "univ_replays/section_top10_view.h"
#include "shell/shell_state.h"

namespace {

// The pause after an opened page closes, so a button still held is not taken as a new click at
// once.
constexpr int step_ms = 200;

// ---- the links --------------------------------------------------------------------------------

// The button held on the name: 1 left, 2 right, 0 none.
int held_on(int x, int x2) { return mouse_down_in_rect(x, 112, x2, 128); }

void not_run_yet() { action_result_box("前回大会は出場していません"); }

void univ_school_result(int code) {
  // Before the race's first result date, a message box is shown instead of the shown_univ summary.
  if (!date_reached(univ_race_first_result(code))) {
    not_run_yet();
    return;
  }
  school_race_summary_open(shown_univ, code);
}

void univ_summary(int code) {
  // Unlike univ_school_result, this shows nothing at all before the first result date.
  if (date_reached(univ_race_first_result(code))) race_summary_open(code);
}

struct univ_link {
  int code;
  int x, x2;
  bool qualifier;  // the school's result on either button's left click; right does nothing
};
// The five columns sit at x 150 to 750, the same x as the race columns the school screen draws.
// The two qualifier codes only answer a left click.
const univ_link univ_links[] = {
    {10, 150, 246, false}, {111, 300, 396, true}, {11, 450, 546, false}, {101, 600, 680, true}, {1, 750, 846, false},
};

// True when a page was opened.
bool univ_link_poll(const univ_link& l) {
  // button is 1 for left and 2 for right. For ordinary races, left opens the school's last result
  // (with shift, the overall summary). Right opens the school's relay records (with shift, the
  // meet records).
  const int button = held_on(l.x, l.x2);
  if (button == 0) return false;
  const bool shift = shift_held();
  if (l.qualifier) {
    if (button != 1) return false;
    univ_school_result(l.code);
  } else if (button == 1) {
    if (shift)
      univ_summary(l.code);
    else
      univ_school_result(l.code);
  } else if (shift) {
    univ_meet_records_view(l.code);
  } else {
    univ_school_records_view(l.code);
  }
  return true;
}

struct koukou_link {
  int type;
  int x;
};
// Four 96-px columns from x 150. type is passed unchanged to every high-school view as the race to
// show.
const koukou_link koukou_links[] = {{0, 150}, {2, 300}, {1, 450}, {3, 600}};

bool koukou_link_poll(const koukou_link& l) {
  const int button = held_on(l.x, l.x + 96);
  if (button == 0) return false;
  const int s = shown_koukou;
  // Same scheme as the university links: left for the last result, right for records, and shift
  // widens either to the whole meet.
  if (button == 1 && shift_held())
    koukou_last_gaiyou_view(s, l.type);
  else if (button == 2 && shift_held())
    koukou_meet_records_view(s, l.type);
  else if (button == 1)  // a school with no place in the race's last edition is told so there
    koukou_last_school_gaiyou_view(s, l.type);
  else
    koukou_school_records_view(s, l.type);
  return true;
}

}  // namespace

bool school_race_links_poll() {
  if (input_ignored()) return false;
  bool opened = false;
  if (school_view == 0) {
    // The || short-circuits, so once one link opens a page the remaining links are not polled in
    // this pass.
    for (const koukou_link& l : koukou_links) opened = opened || koukou_link_poll(l);
  } else if (school_screen_page == 0) {
    for (const univ_link& l : univ_links) opened = opened || univ_link_poll(l);
  }
  if (!opened) return false;
  // In game_mode 1 the caller gets true and nothing is redrawn. Otherwise the screen is redrawn,
  // the code pauses step_ms, and false is returned.
  if (game_mode == 1) return true;
  school_screen_draw();
  wait_timer(step_ms);
  return false;
}

// ---- a university's relay records -------------------------------------------------------------

void univ_school_records_draw(int univ, int code) {
  clear_draw_screen();
  std::vector<page_text> t{{0, 18, "戻る", button_green()}};
  // Null when the code names no relay or the university index is out of range; then only 戻る is
  // drawn.
  const race_desc* d = relay_of_code(code);
  if (d && univ >= 0 && univ < univ_count) {
    const univ_team& team = univ_table[univ];
    // record_slot picks this relay's entry in each of the team's per-relay record arrays.
    const int i = d->record_slot;
    t.push_back({300, 50, std::string(d->title) + "　" + field_text(team.name) + "の大学記録"});
    t.push_back({200, 80, format_text("総合タイム %d年 ", team.best_total_year[i]) + race_time_text("%d時間%02d分%02d秒", team.best_total_time[i])});
    t.push_back({200, 110, "記録年　選手名(学年)　区間走破タイム、右は一年生大学記録"});
    const univ_section_records& rec = team.section_records[i];
    const univ_first_year_section_records& first = team.first_year_section_records[i];
    // One row per section at 30-px steps. The team's section record is on the left and its
    // first-year record starts at x 600.
    for (int k = 0; k < d->sections; ++k) {
      const int y = 140 + 30 * k;
      t.push_back({100, y, format_text("%2d区", k + 1)});
      t.push_back({150, y, format_text("%2d年", rec.year[k])});
      t.push_back({250, y, field_text(rec.name[k]) + format_text("(%d)", rec.grade[k])});
      t.push_back({450, y, race_time_text("%d時間%02d分%02d秒", rec.time[k])});
      t.push_back({600, y, format_text("%2d年", first.year[k])});
      t.push_back({700, y, field_text(first.name[k]) + "(1)"});
      t.push_back({900, y, race_time_text("%d時間%02d分%02d秒", first.time[k])});
    }
  }
  draw_page_texts(t);
  screen_flip();
}

void univ_school_records_view(int code) {
  if (game_mode == 1) return;
  univ_school_records_draw(shown_univ, code);
  // Blocks until 戻る at (0, 18) is clicked.
  wait_back_click(0, 18, 50, 34);
}

// ---- meet records -----------------------------------------------------------------------------

void univ_meet_records_draw(int code) {
  clear_draw_screen();
  std::vector<page_text> t{{10, 30, "戻る", button_green()}};
  if (const race_desc* d = relay_of_code(code)) {
    const relay_record_book* b = d->records;
    t.push_back({300, 60, std::string(d->title) + "チーム記録・区間記録、下段は一年生記録"});
    const int team = *b->team_time;
    // team_time is whole seconds split into hours, minutes and seconds: 41130 shows as 11時間25分30秒.
    t.push_back({200, 100, format_text("チーム記録 %d時間%02d分%02d秒", team / 3600, team % 3600 / 60, team % 60)});
    t.push_back({440, 100, format_text("%d年", *b->team_year)});
    t.push_back({500, 100, cp932_field_to_utf8(b->team_name, record_name_bytes)});
    for (int i = 0; i < d->sections; ++i) {
      const int y = 140 + 30 * i, y2 = 440 + 30 * i;
      // Column 0 of the top-10 tables is the all-time best. Section times are seconds, and minutes
      // are not capped at 60: 3725 shows 62分05秒.
      const int best = b->top10_time[i][0], first = b->first_year_time[i];
      t.push_back({200, y, format_text("%2d区", i + 1)});
      // Green because clicking this time opens that section's top-10 view in
      // univ_meet_records_view.
      t.push_back({250, y, format_text("%02d分%02d秒", best / 60, best % 60), button_green()});
      t.push_back({350, y, field_text(b->top10_runner[i][0]) + format_text("(%d) ", b->top10_grade[i][0]) +
                               field_text(b->top10_univ[i][0])});
      t.push_back({700, y, format_text("%d年に記録", b->top10_year[i][0])});
      t.push_back({200, y2, format_text("%2d区", i + 1)});
      t.push_back({250, y2, format_text("%02d分%02d秒", first / 60, first % 60)});
      t.push_back({350, y2, field_text(b->first_year_runner[i]) + "(1) " + field_text(b->first_year_univ[i])});
      t.push_back({700, y2, format_text("%d年に記録", b->first_year_year[i])});
    }
  }
  draw_page_texts(t);
  screen_flip();
}

void univ_meet_records_view(int code) {
  const race_desc* d = relay_of_code(code);
  if (game_mode == 1 || !d) return;
  // The outer loop redraws the page after a sub-view returns. The inner loop polls 戻る and the
  // section times.
  for (;;) {
    univ_meet_records_draw(code);
    for (;;) {
      if (left_clicked(10, 30, 58, 46)) return;
      int opened = -1;
      for (int i = 0; i < d->sections && opened < 0; ++i)
        if (left_clicked(250, 140 + 30 * i, 378, 156 + 30 * i)) opened = i;
      if (opened >= 0) {
        section_all_time_top10_view(code, opened);
        if (game_mode == 1) return;
        // break leaves only the inner loop, so the page is drawn again over the closed sub-view.
        break;
      }
      // A false idle_poll ends the view just as 戻る does.
      if (!idle_poll()) return;
    }
  }
}

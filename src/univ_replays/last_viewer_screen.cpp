// The previous-race viewers' screen: the standings of the loaded race at the shown point in the
// three views, the arrow keys, the fixed points and the links to the replay, the summaries and
// the course introduction.
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "koukou_replays/koukou_history_views.h"
#include "koukou_replays/koukou_last_viewer.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "raceinfo/result_summary.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_replays/last_viewer.h"
#include "univ_replays/replay_state.h"
#include "univ_replays/vtr_replay.h"

namespace {

// Milliseconds waited after each redraw in last_viewer_screen before the next input pass.
constexpr int step_ms = 200;
// Labels of the view buttons, indexed by last_view_state_7: 0 orders the teams, 1 orders the
// runners from the section start, 2 orders the runners between the fixed points. The high-school
// set differs only in its first label.
const char* const view_names[3] = {"大学順表示", "個人順表示", "定点間個人"};
const char* const koukou_view_names[3] = {"高校順表示", "個人順表示", "定点間個人"};

// Length in 100 m steps of the shown section (last_view_state_1), or 0 when that index lies
// outside the section table, so no out-of-range element is read.
int section_len() {
  const int s = last_view_state_1;
  return s >= 0 && s < max_sections ? last_kukan_len[s] : 0;
}

// Each view keeps its own page, so switching views returns to where that view was left. View 0
// pages with state 3. View 1 uses state 4 for every runner and state 5 for the one-university
// list. View 2 uses state 6. The ↑↓ keys in handle_input write through this reference.
int32_t& page_of_view(const last_viewer_desc& v) {
  switch (last_view_state_7) {
    case 0: return last_view_state_3;
    case 1: return v.choice_all && *v.choice_all == 0 ? last_view_state_5 : last_view_state_4;
    default: return last_view_state_6;
  }
}

// True only in view 1 of a viewer that offers the university choice while its single-university
// list is selected (choice_all 0). The runner list is then paged by last_choice_pages instead of
// by tens.
bool shows_choice(const last_viewer_desc& v) { return v.choice_all && last_view_state_7 == 1 && *v.choice_all == 0; }

// Formats the gap to the row ahead, truncated to whole seconds. For 75.4, m is 1 and s is 15,
// giving "+1分15秒". Under a minute only the seconds show, as "+42秒".
std::string gap_text(double gap) {
  const int g = static_cast<int>(gap);
  const int m = g / 60, s = g - 60 * m;
  return m == 0 ? format_text("%+02d秒", s) : format_text("%+d分%02d秒", m, s);
}

// Draws hours, minutes and seconds at x 590 and the thousandths at x 772. For 3725.125 s, whole is
// 3725 and 3725125 - 3725000 gives ".125".
void draw_time(int y, double t) {
  draw_string_to_handle(590, y, race_time_text("%2d時間%02d分%02d秒", t), text_grey(), font_24);
  const int whole = static_cast<int>(t);
  draw_format_string_to_handle(772, y, text_grey(), font_main, ".%03d", static_cast<int>(t * 1000) - whole * 1000);
}

// Runner label as the name with the school year in brackets, as used by both the team and runner
// lists.
std::string runner_text(const univ_runner& r) { return field_text(r.name) + format_text("(%d)", r.grade); }

// The pack flags of a university runner at the step before the point into a row.
void pack_flags_of(const univ_runner& r, last_row& row) {
  const int point = last_view_state_2;
  if (point < 1 || point > max_steps || r.grade < 1 || r.grade > 4) return;
  const int g = r.grade - 1, k = point - 1;
  row.flags = true;
  row.pack = r.pack_hist[g][k];
  row.broke_away = r.broke_away_hist[g][k];
  row.dropped = r.dropped_hist[g][k];
}

// All three marks are drawn at the same position (x 0, four pixels below the row top), in the
// order pack number with 集, 出, 落.
void draw_pack_flags(const last_row& r) {
  if (!r.flags) return;
  if (r.pack > 0) draw_format_string_to_handle(0, r.y + 4, text_grey(), font_main, "%d集", r.pack);
  if (r.broke_away > 0) draw_string_to_handle(0, r.y + 4, "出", text_grey(), font_main);
  if (r.dropped > 0) draw_string_to_handle(0, r.y + 4, "落", text_grey(), font_main);
}

// Two rectangles one pixel apart make the red double frame around the whole row width. The place
// is shown 1-based, so pos 0 prints as " 1位".
void draw_row_start(const last_row& r) {
  if (r.framed) {
    draw_box(0, r.y - 2, 1023, r.y + 26, warning_red(), false);
    draw_box(0, r.y - 3, 1023, r.y + 27, warning_red(), false);
  }
  draw_format_string_to_handle(40, r.y, text_grey(), font_24, "%2d位", r.pos + 1);
}

// No gap on the first row. gap_x is 476 for runner rows and for relay team rows, where a runner
// column is shown, and 440 for other team rows.
void draw_row_end(const last_row& r, int gap_x) {
  if (r.gap) draw_string_to_handle(gap_x, r.y, gap_text(r.gap_time), text_grey(), font_24);
  draw_time(r.y, r.time);
}

// Sums the course profile over every step of the sections before the shown one, then over the
// first last_view_state_2 steps of the shown section. draw_point_line scales the sum by 100 to
// print whole metres.
double elevation_to_point() {
  double e = 0;
  for (int s = 0; s < last_view_state_1 && s < max_sections; ++s)
    for (int k = 0; k < last_kukan_len[s] && k < max_steps; ++k) e += last_course_profile[s][k];
  for (int k = 0; k < last_view_state_2 && k < max_steps; ++k) e += last_course_profile[last_view_state_1][k];
  return e;
}

// In view 2 the line shows the two fixed points in tenths of a km and the distance between them: a
// 107 and b 150 print 10.7km～15.0km and 距離4.3km. The other views show the shown point, the section
// length, the elevation so far and the rise of the last step, scaled by 100 like the elevation.
void draw_point_line() {
  const int s = last_view_state_1, p = last_view_state_2, len = section_len();
  if (last_view_state_7 == 2) {
    const int a = last_view_state_8, b = last_view_state_9;
    draw_format_string_to_handle(250, 30, text_grey(), font_24, "%2d区 %2d.%dkm地点～%2d.%dkm地点 距離%d.%dkm", s + 1, a / 10,
                                 a % 10, b / 10, b % 10, (b - a) / 10, (b - a) % 10);
    return;
  }
  // At point 0 no step has been run, so the rise is 0 rather than a read at index -1.
  const double rise = p >= 1 ? last_course_profile[s][p - 1] * 100 : 0.0;
  draw_format_string_to_handle(250, 30, text_grey(), font_24, "%2d区 %2d.%dkm地点(%2d.%dkm)   標高%dm(%+.1f)", s + 1,
                               p / 10, p % 10, len / 10, len % 10, static_cast<int>(elevation_to_point() * 100), rise);
}

// Draws one page of ten team places. High-school viewers hand the rows to the koukou viewer. For
// universities the order is rebuilt from the shown point on every draw. last_univ_shown collects
// the relay universities drawn, for the summary clicks in handle_input.
void draw_team_view(const last_viewer_desc& v, int page) {
  if (v.koukou) {
    draw_string_to_handle(10, 719, "高校名をクリックで概要表示", text_grey(), font_main);
    koukou_viewer_team_rows(*v.koukou, page);
    return;
  }
  if (v.relay) draw_string_to_handle(10, 719, "大学名をクリックで概要表示", text_grey(), font_main);
  last_team_order(v);
  // Cleared first, so slots not filled on this page read -1 and the click test in handle_input
  // skips them.
  for (int32_t& u : last_univ_shown) u = -1;
  int shown = 0;
  // Page p covers places 10p to 10p+9, each at y 200 + 48 × row. A university that did not run is
  // skipped, but its place keeps its row position, leaving that row empty.
  for (int p = 10 * page; p < 10 * page + 10 && p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    const univ_team& t = last_univ_table[u];
    if ((t.*v.ran) != 1) continue;
    last_row row;
    row.pos = p;
    row.y = 200 + 48 * (p - 10 * page);
    row.name = field_text(t.name);
    row.name_button = v.relay != nullptr;
    if (v.relay) {
      last_univ_shown[shown++] = u;
      // Only relays carry a runner per section. j is -1 when the university had none here, which
      // leaves the second column empty and draws no pack marks.
      const int j = last_section_runner(v, u, last_view_state_1);
      if (j >= 0) {
        row.second = runner_text(last_univ_runner_table[j]);
        pack_flags_of(last_univ_runner_table[j], row);
      }
    }
    // Difference to the previous place in the sorted order: 3725 s behind 3700 s draws "+25秒".
    row.gap = p >= 1;
    if (row.gap) row.gap_time = t.race_total_time - last_univ_table[univ_sort_idx[p - 1]].race_total_time;
    row.time = t.race_total_time;
    last_team_row_draw(row, v.relay ? 476 : 440);
  }
}

// Draws the runner at sorted position pos with his university. Pack marks appear only in the view
// named by pack_flags_view.
void draw_runner_row(const last_viewer_desc& v, int pos, int y) {
  const univ_runner& r = last_univ_runner_table[sort_idx[pos]];
  last_row row;
  row.pos = pos;
  row.y = y;
  if (last_view_state_7 == v.pack_flags_view) pack_flags_of(r, row);
  row.name = runner_text(r);
  row.second = field_text(last_univ_table[r.univ].name);
  row.gap = pos >= 1;
  if (row.gap) row.gap_time = r.run_time - last_univ_runner_table[sort_idx[pos - 1]].run_time;
  row.time = r.run_time;
  last_runner_row_draw(row);
}

// View 1 orders runners by their time over steps 0 to the shown point. View 2 orders them over the
// fixed points, from state 8 to state 9.
void draw_runner_view(const last_viewer_desc& v, int page) {
  if (v.koukou) {
    koukou_viewer_runner_rows(*v.koukou, page);
    return;
  }
  if (last_view_state_7 == 1)
    last_runner_order(v, 0, last_view_state_2);
  else
    last_runner_order(v, last_view_state_8, last_view_state_9);
  // The one-university list walks the page's span of overall positions, so each runner keeps his
  // overall place. It stacks only the chosen university's runners who ran, 48 px apart from y 200.
  if (shows_choice(v)) {
    last_choice_pages(v);
    int y = 200;
    // A negative start position draws nothing for that page.
    for (int pos = last_sel_a[page]; pos >= 0 && pos <= last_sel_b[page]; ++pos) {
      const int j = sort_idx[pos];
      if (last_univ_runner_table[j].univ != *v.choice_univ || !last_runner_ran(v, j, last_view_state_1)) continue;
      draw_runner_row(v, pos, y);
      y += 48;
    }
    return;
  }
  // The full list takes ten positions a page. A slot that did not run the section leaves its row
  // empty.
  for (int pos = 10 * page; pos < 10 * page + 10 && pos < univ_runner_count; ++pos)
    if (last_runner_ran(v, sort_idx[pos], last_view_state_1)) draw_runner_row(v, pos, 200 + 48 * (pos - 10 * page));
}

// The number prompt of a fixed point: nothing when cancelled.
std::optional<int> fixed_point_prompt(const char* text, int from, int to) {
  clear_draw_screen();
  draw_string_to_handle(200, 150, text, text_grey(), font_main);
  draw_format_string_to_handle(200, 170, text_grey(), font_main, "%dから%dまでの範囲で入力願います(ESCでキャンセル)", from, to);
  return ask_number(200, 200, to, from, true);
}

// Asks for the start in 0 to len-1, then the end in start+1 to len. In a 21.3 km section, a start
// of 107 allows ends from 108 to 213. Cancelling either prompt leaves both fixed points as they
// were, because they are written only after both answers.
void change_fixed_points() {
  const int len = section_len();
  const std::optional<int> a = fixed_point_prompt("始点を100m単位で入力してください（例:10.7km地点なら107）", 0, len - 1);
  if (!a) return;
  const std::optional<int> b = fixed_point_prompt("終点を100m単位で入力してください（例:15.0km地点なら150）", *a + 1, len);
  if (!b) return;
  last_view_state_8 = *a;
  last_view_state_9 = *b;
}

// 表示大学設定: no way out but a choice (or a closed window).
void choose_university(const last_viewer_desc& v) {
  // Lists "全ての出場大学" and then each university that ran, choice_offer_gap pixels apart from y 100.
  // When the viewer has no ran member, every university is listed. rows maps each list line back
  // to its university index.
  clear_draw_screen();
  draw_string_to_handle(400, 60, "全ての出場大学", button_green(), font_main);
  int rows[univ_count];
  int n = 0;
  for (int u = 0; u < univ_count; ++u) {
    if (v.ran && last_univ_table[u].*v.ran != 1) continue;
    rows[n] = u;
    draw_string_to_handle(400, 100 + v.choice_offer_gap * n, field_text(last_univ_table[u].name), button_green(), font_main);
    ++n;
  }
  draw_string_to_handle(200, 10, "表示する大学を選択してください", text_grey(), font_main);
  screen_flip();
  // Polls until a click. The top line sets choice_all to 1. A university line sets choice_all to 0
  // and choice_univ to that university. Each click box is 128 × 16 px at the drawn text. When
  // idle_poll fails, the choice stays unchanged.
  for (;;) {
    if (left_clicked(400, 60, 528, 76)) {
      *v.choice_all = 1;
      return;
    }
    for (int i = 0; i < n; ++i) {
      const int y = 100 + v.choice_offer_gap * i;
      if (left_clicked(400, y, 528, y + 16)) {
        *v.choice_all = 0;
        *v.choice_univ = rows[i];
        return;
      }
    }
    if (!idle_poll()) return;
  }
}

// none keeps polling, redraw draws again and pauses step_ms, and leave returns from
// last_viewer_screen.
enum class act { none, redraw, leave };

// One pass of the input: what the screen does next.
act handle_input(const last_viewer_desc& v) {
  if (left_clicked(210, 0, 274, 16)) {
    // Leaving a relay or high-school viewer clears vtr_view_ready before returning.
    if (v.relay || v.koukou) vtr_view_ready = 0;
    return act::leave;
  }
  // Replay and whole-race summary exist only for university relays and high-school relays,
  // matching the buttons drawn by last_viewer_draw.
  if (v.relay || v.koukou) {
    if (left_clicked(600, 0, 728, 16)) {
      if (v.koukou)
        v.koukou->replay(v.koukou->area);
      else
        v.replay();
      return act::redraw;
    }
    if (left_clicked(400, 0, 528, 16)) {
      if (v.koukou)
        koukou_last_gaiyou_view(last_koukou_team_src[0], v.koukou->race->koukou->race_type);
      else
        last_gaiyou_view(v.code);
      return act::redraw;
    }
  }
  if (left_clicked(800, 30, 896, 46)) {
    v.course_intro_draw();
    info_page_wait_back();
    return act::redraw;
  }
  // In the team view, a school name opens that school's summary. The boxes match the rows drawn at
  // y 200 + 48i.
  if (v.koukou && last_view_state_7 == 0)
    for (int i = 0; i < 10; ++i)
      if (last_row_koukou[i] != -1 && left_clicked(100, 200 + 48 * i, 244, 224 + 48 * i)) {
        koukou_last_school_gaiyou_view(last_row_koukou[i], v.koukou->race->koukou->race_type);
        return act::redraw;
      }
  if (v.relay && last_view_state_7 == 0)
    for (int i = 0; i < 10; ++i)
      if (last_univ_shown[i] != -1 && left_clicked(100, 200 + 48 * i, 244, 224 + 48 * i)) {
        last_school_gaiyou_view(last_univ_shown[i], v.code);
        return act::redraw;
      }
  const bool shift = shift_held(), ctrl = key_down(KEY_LCONTROL) || key_down(KEY_RCONTROL);
  const bool right = key_down(KEY_RIGHT), left = key_down(KEY_LEFT);
  if (right || left) {
    // 100 m without a modifier; with SHIFT 1 km, then with CTRL 10 km in the same pass.
    auto move = [&](int steps) {
      if (right) last_view_move(1, steps);
      if (left) last_view_move(-1, steps);
    };
    // A bare arrow moves one step. SHIFT and CTRL together give 10 + 100 = 110 steps in one pass.
    // If both arrows are held, the forward move is applied before the backward one.
    if (!shift && !ctrl) move(1);
    if (shift) move(10);
    if (ctrl) move(100);
    return act::redraw;
  }
  // The page of the current view. University lists end at page 3 for teams (places 1-40) and page
  // 159 for runners.
  int32_t& page = page_of_view(v);
  // The high-school pages wrap around; the university ones stop at either end.
  const int last_page = v.koukou ? koukou_viewer_last_page(*v.koukou) : last_view_state_7 == 0 ? 3 : 159;
  if (key_down(KEY_UP)) {
    if (page > 0)
      --page;
    else if (v.koukou)
      page = last_page;
    return act::redraw;
  }
  if (key_down(KEY_DOWN)) {
    if (page < last_page)
      ++page;
    else if (v.koukou)
      page = 0;
    return act::redraw;
  }
  // View buttons run from first_view on, 100 px apart from x 10, so a viewer whose first_view is 1
  // offers no university order.
  for (int view = v.first_view; view < 3; ++view)
    if (left_clicked(10 + 100 * view, 170, 90 + 100 * view, 186)) {
      last_view_state_7 = view;
      return act::redraw;
    }
  // The button at x 310 is 表示定点変更 in view 2 and 表示大学設定 in view 1, matching what last_viewer_draw
  // puts there.
  if (last_view_state_7 == 2 && left_clicked(310, 170, 406, 186)) {
    change_fixed_points();
    return act::redraw;
  }
  if (v.choice_all && last_view_state_7 == 1 && left_clicked(310, 170, 406, 186)) {
    choose_university(v);
    return act::redraw;
  }
  return act::none;
}

}  // namespace

// Team row: place, name (green when it opens the summary), the section runner at x 270 when there
// is one, the pack marks, then gap and time.
void last_team_row_draw(const last_row& r, int gap_x) {
  draw_row_start(r);
  draw_string_to_handle(100, r.y, r.name, r.name_button ? button_green() : text_grey(), font_24);
  if (!r.second.empty()) draw_string_to_handle(270, r.y, r.second, text_grey(), font_24);
  draw_pack_flags(r);
  draw_row_end(r, gap_x);
}

// Runner row: the marks come before the name, the runner is drawn at x 112 and his university at x
// 306, and the gap column is fixed at 476.
void last_runner_row_draw(const last_row& r) {
  draw_row_start(r);
  draw_pack_flags(r);
  draw_string_to_handle(112, r.y, r.name, text_grey(), font_24);
  draw_string_to_handle(306, r.y, r.second, text_grey(), font_24);
  draw_row_end(r, 476);
}

// Redraws the whole screen from the shared view state: header buttons, title, weather words, key
// help, the point line, view buttons and the current page's list. The title's %d receives
// last_year plus title_year_offset.
void last_viewer_draw(const last_viewer_desc& v) {
  clear_draw_screen();
  draw_string_to_handle(210, 0, " 戻る ", button_green(), font_main);
  if (v.relay || v.koukou) {
    draw_string_to_handle(400, 0, "全体概要表示", button_green(), font_main);
    draw_string_to_handle(600, 0, "VTR再生", button_green(), font_main);
  }
  draw_string_to_handle(800, 30, "コース紹介", button_green(), font_main);
  if (v.koukou)
    draw_string_to_handle(0, 0, koukou_viewer_title(*v.koukou), text_grey(), font_main);
  else
    draw_format_string_to_handle(0, 30, text_grey(), font_main, v.title, last_year + v.title_year_offset);
  draw_string_to_handle(128, 30, temperature_word(last_temperature_class), text_grey(), font_main);
  draw_string_to_handle(180, 30, wind_word(last_wind_class), text_grey(), font_main);
  draw_string_to_handle(10, 735, "↑↓キーでページ切り替え", text_grey(), font_main);
  draw_string_to_handle(10, 751, "←→キーで表示地点100mずつ変更、SHIFTキー同時押しで1kmずつ、CTRLキー同時押しで10kmずつ",
                        text_grey(), font_main);
  draw_point_line();
  for (int view = v.first_view; view < 3; ++view)
    draw_string_to_handle(10 + 100 * view, 170, (v.koukou ? koukou_view_names : view_names)[view],
                          view == last_view_state_7 ? text_grey() : button_green(), font_main);
  if (last_view_state_7 == 2) draw_string_to_handle(310, 170, "表示定点変更", button_green(), font_main);
  if (last_view_state_7 == 1 && v.choice_all) draw_string_to_handle(310, 170, "表示大学設定", button_green(), font_main);
  // The page is stored 0-based and shown 1-based.
  const int page = page_of_view(v);
  draw_format_string_to_handle(900, 170, text_grey(), font_main, "%d頁目", page + 1);
  // A view left by another viewer that this one lacks shows no list until a view is chosen.
  if (last_view_state_7 == 0 && v.first_view == 0)
    draw_team_view(v, page);
  else if (last_view_state_7 > 0)
    draw_runner_view(v, page);
  screen_flip();
}

// Loads the race, checks the view state against it and fills the standings. Relays first show a
// waiting message, because this pass runs the whole race. Then it draws once and polls input until
// leaving. game_mode 1 ends the loop.
void last_viewer_screen(const last_viewer_desc& v) {
  // A file that cannot be read shows the loader's message; back to the menu.
  if (!(v.koukou ? koukou_viewer_load(*v.koukou) : last_race_load(v.code))) return;
  last_view_check(v);
  if (v.relay || v.koukou) {
    clear_draw_screen();
    draw_string_to_handle(200, 372, "順位推移グラフ用の変数に代入しながら走り込み中です…", text_grey(), font_main);
    screen_flip();
    if (v.koukou)
      koukou_viewer_standings(*v.koukou);
    else
      last_relay_standings(*v.relay);
  }
  last_viewer_draw(v);
  // When no fresh input arrives, game_mode becomes 1 and the screen returns without polling.
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  while (game_mode != 1) {
    const act a = handle_input(v);
    if (a == act::leave) return;
    // A mode of -1 or 1 set while handling input is turned into 1 and ends the screen, even when
    // that pass asked for a redraw.
    if (game_mode == -1 || game_mode == 1) {
      game_mode = 1;
      return;
    }
    // Only a change redraws, followed by the step_ms pause; a quiet pass only polls.
    if (a == act::redraw) {
      last_viewer_draw(v);
      wait_timer(step_ms);
    }
    if (!idle_poll()) return;
  }
}

// Draw entry points, one per university viewer, each passing its descriptor to last_viewer_draw.
void last_ekiden01_draw() { last_viewer_draw(last_ekiden01_viewer()); }
void last_ekiden10_draw() { last_viewer_draw(last_ekiden10_viewer()); }
void last_ekiden11_draw() { last_viewer_draw(last_ekiden11_viewer()); }
void last_yosen01_draw() { last_viewer_draw(last_yosen01_viewer()); }
void last_half03_draw() { last_viewer_draw(last_half03_viewer()); }

// Screen entry points; their int argument is not used.
void last_ekiden01_screen(int) { last_viewer_screen(last_ekiden01_viewer()); }
void last_ekiden10_screen(int) { last_viewer_screen(last_ekiden10_viewer()); }
void last_ekiden11_screen(int) { last_viewer_screen(last_ekiden11_viewer()); }
void last_yosen01_screen(int) { last_viewer_screen(last_yosen01_viewer()); }
void last_half03_screen(int) { last_viewer_screen(last_half03_viewer()); }

// The student half marathon (学生ハーフ): an individual road race on the one engine, with the
// half-marathon records of the meets, fame for the first eight, the whole last state, the logs
// and its result screen.
#include <algorithm>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/course_files.h"
#include "race/race_after.h"
#include "race/race_day.h"
#include "race/race_engine.h"
#include "race/race_logs.h"
#include "race/race_qualifiers.h"
#include "race/race_state.h"
#include "race/race_view_state.h"
#include "raceinfo/course_intro.h"
#include "shell/input.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/univ_meets.h"

namespace {

// Bounds both the fame awards and the overall result list; univ_meisei_gain is read at indices 0
// to 7 under this bound.
constexpr int fame_places = 8;

// Lets a failing step end the race day with a single `return end_race_day();`, matching the
// engine's rule that false means game_mode is 1.
bool end_race_day() {
  game_mode = 1;
  return false;
}

// The half has one section, so a runner takes part exactly when his entered section is 0; -1 (none
// or a bad record) counts as not entered.
bool entered(const univ_runner& r) { return race_runner_section(half03_desc(), r) == 0; }
// The time and place arrays keep one entry per school year, read at grade - 1.
double race_time(const univ_runner& r) { return r.half03_run_time[r.grade - 1]; }
int place_of(const univ_runner& r) { return r.half03_place[r.grade - 1]; }

// The finishing order of the runners who ran, slots; sort_idx holds all 1600.
std::vector<int> finishing_order() {
  // Runners not entered get the key 360001.0, so the ascending ranking puts them after every
  // entered runner whose time is below that key.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [](int i) {
    const univ_runner& r = univ_runner_table[i];
    return entered(r) ? race_time(r) : 360001.0;
  });
  std::vector<int> order;
  for (int p = 0; p < univ_runner_count; ++p) {
    univ_runner& r = univ_runner_table[sort_idx[p]];
    // Because the unentered runners sort last, the first one reached ends the list. The places
    // stored are 0-based, so the third-fastest runner gets 2.
    if (!entered(r)) break;
    r.half03_place[r.grade - 1] = p;
    order.push_back(sort_idx[p]);
  }
  return order;
}

bool fame_table_read() {
  // On a failed read, a message is shown and the race day ends, so fame is never awarded from an
  // unread table.
  const std::string path = "data/meisei/half03.txt";
  const auto text = read_whole_file(path, 1 << 20);
  if (!text) {
    message_page({{100, 100, "half03.txtの読み込みに失敗"}});
    return end_race_day();
  }
  // Fills univ_meisei_gain, which is indexed by 0-based finishing place.
  meisei_table_parse(reinterpret_cast<const char*>(text->data()), text->size(), univ_meisei_gain);
  return true;
}

// The university's lines: its runners among the first eight, or none.
void univ_lines(const std::vector<int>& order, int u, race_log& e) {
  e.dated("大学 学生ハーフ  (" + weather_pair_text() + ")");
  int shown = 0;
  // Walks only the first eight overall places and shows the overall place, not the place within
  // the university. For example, t = 3725 prints as 62分05秒.
  for (size_t n = 0; n < order.size() && n < fame_places; ++n) {
    const univ_runner& r = univ_runner_table[order[n]];
    if (r.univ != u) continue;
    const int t = static_cast<int>(race_time(r));
    e.more(format_text("%d位 %s(%d) %d分%02d秒", static_cast<int>(n) + 1, field_text(r.name).c_str(), r.grade, t / 60,
                       t % 60));
    ++shown;
  }
  if (shown == 0) e.more(univ_name(u) + "大学は8位以内なし");
}

bool half03_simulate() {
  const race_desc& d = half03_desc();
  std::string message;
  if (!course_load(d.code, &message)) {
    message_page({{100, 100, message}});
    return end_race_day();
  }
  // Clears the break, drop and pack marks of every runner before any section runs, so values from
  // an earlier race are not read as this one's.
  for (univ_runner& r : univ_runner_table) {
    r.broke_away = 0;
    r.dropped = 0;
    r.pack_leader = 0;
  }
  // A false result from a section has already set game_mode to 1, so the simulation stops without
  // ranking or writing anything.
  for (int s = 0; s < kukansuu && s < max_sections; ++s)
    if (!individual_race_run_section(d, s)) return false;

  // Only the first section has runners: its order is the race's.
  const std::vector<int> order = finishing_order();
  meet_records_update(meet_fields_of(meet_event::half), order,
                      [](int i) { return race_time(univ_runner_table[i]); });

  // The whole runner table is saved before the fatigue below is added, so the saved state does not
  // include this race's fatigue.
  race_last_state_write("data/kako/half03/last.dat", univ_runner_table, sizeof univ_runner_table);
  for (univ_runner& r : univ_runner_table)
    if (entered(r)) r.fatigue += d.fatigue_added;

  const std::string weather = weather_pair_text();
  // Only entered runners get a diary line. It shows the 1-based place and the time in minutes and
  // seconds, followed by the weather.
  if (!race_diaries_write([](int i) { return entered(univ_runner_table[i]); },
                          [&weather](int i) {
                            const univ_runner& r = univ_runner_table[i];
                            const int t = static_cast<int>(race_time(r));
                            return format_text("学生ハーフ %d位 %3d分%02d秒 (", place_of(r) + 1, t / 60, t % 60) +
                                   weather + ")";
                          },
                          std::string(47, '*')))
    return false;

  if (!fame_table_read()) return false;
  // Place p earns univ_meisei_gain[p] for the runner's university, and only places 0 to 7 are
  // awarded.
  for (size_t p = 0; p < order.size() && p < fame_places; ++p) {
    const univ_runner& r = univ_runner_table[order[p]];
    // A fourth-year runner's place brings no fame to anyone.
    if (r.grade >= 1 && r.grade <= 3) univ_table[r.univ].meisei += univ_meisei_gain[p];
  }

  if (!race_univ_logs_write([&order](int u, race_log& e) { univ_lines(order, u, e); })) return false;
  // race_done is set last, so race_half03_run skips the simulation when the screen is entered
  // again.
  race_view_clock = 0;
  race_view_paused = 1;
  race_done = 1;
  return true;
}

}  // namespace

void race_own_runners_draw(const race_desc& d) {
  // Nothing is drawn when my_univ is not a valid university index.
  if (my_univ < 0 || my_univ >= univ_count) return;
  auto text = [](int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); };
  // Place and time are read through the race_desc member pointers, so the same list serves any
  // race whose field is section 0.
  auto place = [&d](int i) { return (univ_runner_table[i].*d.section_place)[univ_runner_table[i].grade - 1]; };
  text(100, 50, "あなたの大学　" + univ_name(my_univ) + "の選手の結果");
  std::vector<int> mine;
  for (int i = 0; i < univ_runner_count; ++i)
    if (univ_runner_table[i].univ == my_univ && race_runner_section(d, univ_runner_table[i]) == 0) mine.push_back(i);
  // The stable sort keeps table order among equal places.
  std::stable_sort(mine.begin(), mine.end(), [&place](int a, int b) { return place(a) < place(b); });
  for (size_t n = 0; n < mine.size(); ++n) {
    const univ_runner& r = univ_runner_table[mine[n]];
    // Runners are shown in two columns of 20. For example, n = 23 is drawn at x0 = 510 and y = 80
    // + 24·3 = 152.
    const int x0 = n < 20 ? 0 : 510;
    const int y = 80 + 24 * static_cast<int>(n < 20 ? n : n - 20);
    const int t = static_cast<int>((r.*d.run_time)[r.grade - 1]);
    text(x0, y, format_text("%4d位", place(mine[n]) + 1));
    text(x0 + 70, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
    text(x0 + 200, y, format_text("%02d分%02d秒", t / 60, t % 60));
    if (std::find(std::begin(meet_pb_list), std::end(meet_pb_list), mine[n]) != std::end(meet_pb_list))
      text(x0 + 280, y, "※PB");
  }
}

void race_half03_results_draw() {
  auto text = [](int x, int y, const std::string& s, int font = font_main) {
    draw_string_to_handle(x, y, s, text_grey(), font);
  };
  clear_draw_screen();
  draw_string_to_handle(890, 0, "イベント終了＞＞", button_green(), font_main);
  draw_string_to_handle(800, 30, "コース紹介", button_green(), font_main);
  text(0, 30, format_text("%d年%d月学生ハーフ", cur_year, cur_month));
  text(150, 30, temperature_text());
  text(200, 30, wind_text());
  if (option_slots[slot::meet_view_own] == 1) {
    race_own_runners_draw(half03_desc());
  } else {
    // For each of the first eight places, the whole table is scanned for the entered runner
    // holding that place.
    for (int p = 0; p < fame_places; ++p)
      for (const univ_runner& r : univ_runner_table) {
        if (!entered(r) || place_of(r) != p) continue;
        const int y = 80 + 40 * p;
        const double t = race_time(r);
        // The time is split into hours, minutes and seconds. For example, 3905.4 s gives h = 1, m
        // = 5 and s = 5.
        const int h = static_cast<int>(t / 3600);
        const int m = static_cast<int>((t - 3600 * h) / 60);
        const int s = static_cast<int>(t - 3600 * h - 60 * m);
        text(10, y, format_text("%2d位", p + 1), font_24);
        text(100, y, format_text("%s(%d) ", field_text(r.name).c_str(), r.grade) + univ_name(r.univ), font_24);
        text(500, y, format_text("%d時間%02d分%02d秒", h, m, s), font_24);
        // The fame note follows the same grade 1 to 3 rule used when fame is awarded.
        if (r.grade >= 1 && r.grade <= 3)
          text(700, y, univ_name(r.univ) + format_text("に+%d名声", univ_meisei_gain[p]), font_24);
      }
  }
  text(100, 701, "↑↓で全体表示とあなたの大学の結果表示を切替");
  text(2, 748, "※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m");
  screen_flip();
}

void race_half03_run() {
  // The race is simulated only once; if the simulation fails, the screen is never shown.
  if (race_done == 0 && !half03_simulate()) return;
  if (vacation_active == 1) return;
  race_half03_results_draw();
  if (!wait_fresh_input()) return;
  int32_t& view = option_slots[slot::meet_view_own];
  while (game_mode != 1 && game_mode != -1) {
    race_half03_results_draw();
    if (click_in_rect(890, 0, 1023, 16) == 1 || key_pressed_released(KEY_RETURN)) {
      wait_timer(200);
      return;
    }
    if (click_in_rect(800, 30, 896, 46) == 1) {
      course_intro_half03_view();
      wait_timer(200);
    }
    // The view has only the values 0 and 1, so either key flips it. Up from 0 wraps to 1, and down
    // from 1 wraps to 0.
    if (key_pressed_released(KEY_UP)) view = view - 1 < 0 ? 1 : view - 1;
    if (key_pressed_released(KEY_DOWN)) view = view + 1 > 1 ? 0 : view + 1;
    // Returns when idle polling reports that the loop should stop.
    if (!idle_poll()) return;
  }
}

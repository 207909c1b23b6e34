/*
 * Runs the high-school track meets at 5000m, 1500m and 10000m, each described by a fields table of
 * member pointers. The first call of the day times every starter and ranks them into meet_order
 * and meet_starters. It then updates bests, the top ten, and school, prefecture and region
 * records, and writes chronicles; fame points and logs follow only on the nationwide date.
 * race_done keeps this from repeating, so later calls only show the results screen. The order and
 * starter accessors hold meaningful values only after koukou_meet_results.
 */
#include "koukou_qualifiers/koukou_meets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/record_books.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "race/race_after.h"
#include "race/race_logs.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/track_meet.h"

// Indexes of the player's runners who set a personal best at the last meet, up to 15; unused slots
// are -1.
int32_t koukou_meet_pb_list[15];

namespace {

// Key given to non-starters so they rank after every starter whose time is below it.
constexpr double no_time = 360001;
// Only the first 100 places go into the school logs.
constexpr int nationwide_logged = 100;

// clang-format off
const koukou_meet_fields fields_5000 = {
    5000, &koukou_runner::entry_5000, 8, 5, 10, &koukou_runner::best_5000, &koukou_runner::best_5000_date, 0,
    &koukou_runner::zentai5000_place, &koukou_runner::zentai5000_time,
    {"5000m記録会 %d位 %3d分%02d秒 (%s %s)", "高校 全体5000m %d位 %3d分%02d秒 (%s %s)"},
    "data/meisei/zentai5000.txt", "高校 全体5000m  (%s %s)",
    {"高校　5000m記録会", "高校　全体5000m"}, {"5000m記録会", "全体5000m"}};
const koukou_meet_fields fields_1500 = {
    1500, &koukou_runner::entry_1500, 7, 25, 5, &koukou_runner::best_1500, &koukou_runner::best_1500_date, 1,
    &koukou_runner::zentai1500_place, &koukou_runner::zentai1500_time,
    {"1500m記録会 %d位 %3d分%02d秒 (%s %s)", "高校 全体1500m %d位 %3d分%02d秒 (%s %s)"},
    "data/meisei/zentai1500.txt", "高校 全体1500m  (%s %s)",
    {"高校　1500m記録会", "高校　全体1500m"}, {"1500m記録会", "全体1500m"}};
// The 10000m has no nationwide place, time or fame file, so koukou_meet_nationwide must stay false
// for it; the results and fame paths use those members on the nationwide date.
const koukou_meet_fields fields_10000 = {
    10000, &koukou_runner::entry_10000, 0, 0, 15, &koukou_runner::best_10000, &koukou_runner::best_10000_date, 2,
    nullptr, nullptr,
    {"10000m記録会 %d位 %3d分%02d秒 (%s %s)", "10000m記録会 %d位 %3d分%02d秒 (%s %s)"},
    "", "",
    {"高校　10000m記録会", "高校　10000m記録会"}, {"10000m記録会", "10000m記録会"}};
// clang-format on

// The meet's own final order, apart from the shared buffers.
int32_t meet_order[koukou_runner_count];
// Starter count of the last results; the first meet_starters entries of meet_order are the
// finishers in place order.
int meet_starters = 0;

bool starts(const koukou_runner& r, const koukou_meet_fields& f) { return r.*f.entry == 1; }

// A record usable by the meet: a school in the table and a grade of 1-3.
bool usable(const koukou_runner& r) { return r.koukou >= 0 && r.koukou < koukou_count && r.grade >= 1 && r.grade <= 3; }

void set_today(int32_t (&date)[3]) {
  date[0] = cur_year;
  date[1] = cur_month;
  date[2] = cur_day;
}

template <class record>
void record_take(record& rec, const koukou_runner& r) {
  rec.time = r.meet_time;
  rec.year = cur_year;
  rec.month = cur_month;
  rec.day = cur_day;
  set_field_text(rec.runner_name, field_text(r.name));
  rec.grade = r.grade;
}

void top10_insert(koukou_track_top10_record& t, const koukou_runner& r) {
  int j = 0;
  while (j < 10 && !(t.time[j] > r.meet_time)) ++j;
  if (j == 10) return;
  // Shifts slots j to 8 down one, dropping the tenth, and copies the 13-byte name fields whole.
  for (int m = 9; m > j; --m) {
    t.time[m] = t.time[m - 1];
    t.year[m] = t.year[m - 1];
    t.month[m] = t.month[m - 1];
    t.day[m] = t.day[m - 1];
    std::copy_n(t.runner_name[m - 1], 13, t.runner_name[m]);
    std::copy_n(t.koukou_name[m - 1], 13, t.koukou_name[m]);
    t.grade[m] = t.grade[m - 1];
  }
  t.time[j] = r.meet_time;
  t.year[j] = cur_year;
  t.month[j] = cur_month;
  t.day[j] = cur_day;
  set_field_text(t.runner_name[j], field_text(r.name));
  set_field_text(t.koukou_name[j], koukou_name(r.koukou));
  t.grade[j] = r.grade;
}

area_rec* prefecture_of(int school) {
  const int p = koukou_school_table[school].todoufuken;
  return p >= 0 && p < todoufuken_count ? &todoufuken_table[p] : nullptr;
}

area_rec* region_of(int school) {
  const area_rec* p = prefecture_of(school);
  return p && p->tiku >= 0 && p->tiku < tiku_count ? &tiku_table[p->tiku] : nullptr;
}

void area_record_offer(area_rec* a, int k, const koukou_runner& r) {
  // A null area (school or prefecture outside the tables) or a time that is not strictly better is
  // ignored.
  if (!a || !(a->track_records[k].time > r.meet_time)) return;
  record_take(a->track_records[k], r);
  set_field_text(a->track_records[k].koukou_name, koukou_name(r.koukou));
}

bool window_still_open() {
  if (process_message() == 0) return true;
  game_mode = 1;
  return false;
}

}  // namespace

// Any value other than 5000 or 1500 falls through to the 10000m fields.
const koukou_meet_fields& koukou_meet_fields_of(koukou_meet m) {
  switch (m) {
    case koukou_meet::m5000:
      return fields_5000;
    case koukou_meet::m1500:
      return fields_1500;
    case koukou_meet::m10000:
      break;
  }
  return fields_10000;
}

bool koukou_meet_nationwide(const koukou_meet_fields& f, int month, int day) {
  // A zero month never matches, so a meet without a nationwide date is never treated as one.
  return f.nation_month != 0 && month == f.nation_month && day == f.nation_day;
}

double koukou_meet_time_of(koukou_runner& r, const koukou_meet_fields& f) {
  const double d = f.distance;
  // The curve's time sets race_speed on the runner, and dividing back returns that time; the meet
  // time then adds a fraction from the runner's state, e.g. 900 s with fraction 0.02 gives 918 s.
  const double t0 = koukou_time_curve(raw_time(r.base_power, r.aptitude_distance, d), d);
  r.race_speed = d / t0;
  const double t = d / r.race_speed;
  return t + t * meet_state_fraction(r);
}

void koukou_meet_results(const koukou_meet_fields& f) {
  for (koukou_runner& r : koukou_runner_table)
    if (starts(r, f)) r.meet_time = koukou_meet_time_of(r, f);

  // Every runner is ranked, starters by time and the rest after them with no_time, with ties kept
  // in table order. The order is copied because the sort buffers are shared.
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [&f](int i) {
    const koukou_runner& r = koukou_runner_table[i];
    return starts(r, f) ? r.meet_time : no_time;
  });
  std::copy(std::begin(koukou_runner_sort_idx), std::end(koukou_runner_sort_idx), meet_order);
  meet_starters = 0;
  for (const koukou_runner& r : koukou_runner_table) meet_starters += starts(r, f) ? 1 : 0;

  if (koukou_meet_nationwide(f, cur_month, cur_day))
    for (int p = 0; p < meet_starters; ++p) {
      koukou_runner& r = koukou_runner_table[meet_order[p]];
      if (r.grade < 1 || r.grade > 3) continue;
      (r.*f.nation_place)[r.grade - 1] = p;
      (r.*f.nation_time)[r.grade - 1] = r.meet_time;
    }
  // Non-starters also get places, from meet_starters on; the chronicles read only starters'
  // places.
  for (int p = 0; p < koukou_runner_count; ++p) koukou_runner_table[meet_order[p]].meet_place = p;

  for (koukou_runner& r : koukou_runner_table)
    if (starts(r, f)) r.fatigue += f.fatigue;

  std::fill(std::begin(koukou_meet_pb_list), std::end(koukou_meet_pb_list), -1);
  int pbs = 0;
  for (int i = 0; i < koukou_runner_count; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    // Only a strictly faster time by a starter sets a best; it also raises stability by 3 plus
    // get_rand(3), capped at 99.
    if (!starts(r, f) || !(r.meet_time < r.*f.best)) continue;
    r.*f.best = r.meet_time;
    set_today(r.*f.best_date);
    r.stability = std::min(99, r.stability + 3 + get_rand(3));
    // Personal bests of the player's school beyond the fifteenth are not listed.
    if (r.koukou == my_koukou && pbs < 15) koukou_meet_pb_list[pbs++] = i;
  }

  koukou_track_top10_record& top10 = koukou_rekidai_top10.track_top10[f.k];
  // Finishers go in by place, so among equal times the earlier place keeps the higher slot.
  for (int p = 0; p < meet_starters; ++p) top10_insert(top10, koukou_runner_table[meet_order[p]]);

  for (int p = 0; p < meet_starters; ++p) {
    const koukou_runner& r = koukou_runner_table[meet_order[p]];
    if (!usable(r)) continue;
    koukou_track_record& rec = koukou_school_table[r.koukou].track_records[f.k];
    // The school record is taken only when strictly faster; record_take also stores the name,
    // grade and today's date.
    if (rec.time > r.meet_time) record_take(rec, r);
  }
  for (int p = 0; p < meet_starters; ++p) {
    const koukou_runner& r = koukou_runner_table[meet_order[p]];
    // Prefecture and region get separate passes, and area_record_offer skips a school whose
    // prefecture or region is out of range.
    if (usable(r)) area_record_offer(prefecture_of(r.koukou), f.k, r);
  }
  for (int p = 0; p < meet_starters; ++p) {
    const koukou_runner& r = koukou_runner_table[meet_order[p]];
    if (usable(r)) area_record_offer(region_of(r.koukou), f.k, r);
  }
}

// Reads the order from the last results; p must lie in 0 .. koukou_runner_count - 1.
int32_t koukou_meet_order_at(int p) { return meet_order[p]; }
int koukou_meet_starters() { return meet_starters; }

bool koukou_meet_chronicles(const koukou_meet_fields& f) {
  // The nationwide date picks the second chronicle format.
  const char* format = f.chronicle[koukou_meet_nationwide(f, cur_month, cur_day) ? 1 : 0];
  const std::string temperature = temperature_text(), wind = wind_text();  // the same for every line
  return runner_diaries_write(
      0, [&f](int i) { return starts(koukou_runner_table[i], f); },
      [&](int i) {
        const koukou_runner& r = koukou_runner_table[i];
        const int t = static_cast<int>(r.meet_time);
        // The time is truncated to whole seconds and the place shown 1-based; e.g. 905.7 gives
        // 15分05秒.
        return format_text(format, r.meet_place + 1, t / 60, t % 60, temperature.c_str(), wind.c_str());
      },
      std::string(47, '*'), 50);
}

bool koukou_meet_fame(const koukou_meet_fields& f) {
  const auto text = read_whole_file(f.fame_file, 1 << 20);
  // A missing file shows an error and sets game_mode 1, so the run returns before race_done is
  // set.
  if (!text) {
    message_page({{100, 100, std::string(f.fame_file) + "の読み込みに失敗"}});
    game_mode = 1;
    return false;
  }
  static int32_t gain[koukou_runner_count];
  // Parses one gain per place, as many as both tables allow.
  const int lines = std::min(koukou_count, koukou_runner_count);
  meisei_table_parse(reinterpret_cast<const char*>(text->data()), text->size(), lines, true, gain);
  // Only places that were run bring points: a field of fewer starters leaves the rest unpaid.
  for (int p = 0; p < lines && p < meet_starters; ++p) {
    const koukou_runner& r = koukou_runner_table[meet_order[p]];
    if (gain[p] != 0 && r.koukou >= 0 && r.koukou < koukou_count) koukou_school_table[r.koukou].meisei += gain[p];
  }
  return true;
}

std::vector<std::string> koukou_meet_school_lines(const koukou_meet_fields& f, int s) {
  std::vector<std::string> lines;
  // Lists the school's runners in the first 100 places who hold a nationwide place for their
  // grade; a school with none gets a single not-within-100 line.
  for (int p = 0; p < nationwide_logged && p < meet_starters; ++p) {
    const koukou_runner& r = koukou_runner_table[meet_order[p]];
    if (r.koukou != s || r.grade < 1 || r.grade > 3 || (r.*f.nation_place)[r.grade - 1] < 0) continue;
    const int t = static_cast<int>((r.*f.nation_time)[r.grade - 1]);
    lines.push_back(format_text("%d位 %s高校 %s(%d) %d分%02d秒", p + 1, koukou_name(s).c_str(), field_text(r.name).c_str(),
                                r.grade, t / 60, t % 60));
  }
  if (lines.empty()) lines.push_back(koukou_name(s) + "高校は100位以内なし");
  return lines;
}

bool koukou_meet_logs(const koukou_meet_fields& f) {
  const std::string heading = format_text(f.log_heading, temperature_text().c_str(), wind_text().c_str());
  // Each block appends the dated heading and the school's lines to one log path.
  auto block = [&](int s, const std::string& path) {
    race_log e;
    e.dated(heading);
    for (const std::string& line : koukou_meet_school_lines(f, s)) e.more(line);
    e.append_to(path);
  };
  // The player's school is written twice: once to the career log and once to its own school log.
  if (my_koukou >= 0 && my_koukou < koukou_count) block(my_koukou, kantokukeireki_path());
  for (int s = 0; s < koukou_count; ++s) {
    block(s, nenpyou_koukou_path(s));
    // The window is checked after each school; closing it returns false with game_mode 1 and
    // race_done unset.
    if (!window_still_open()) return false;
  }
  return true;
}

void koukou_meet_run(koukou_meet m) {
  // race_done guards the whole computation so that returning to the results screen does not run
  // the meet again; any failure returns before it is set.
  if (race_done == 0) {
    const koukou_meet_fields& f = koukou_meet_fields_of(m);
    clear_draw_screen();
    draw_string_to_handle(240, 372, "走り込み中です…", text_grey(), font_main);
    screen_flip();
    koukou_meet_results(f);
    if (!koukou_meet_chronicles(f)) return;
    if (koukou_meet_nationwide(f, cur_month, cur_day)) {
      if (!koukou_meet_fame(f) || !koukou_meet_logs(f)) return;
    }
    race_done = 1;
  }
  koukou_meet_results_screen(m);
}

// One entry point per distance, each passing its meet to the shared run.
void race_koukou_track5000_run() { koukou_meet_run(koukou_meet::m5000); }
void race_koukou_track1500_run() { koukou_meet_run(koukou_meet::m1500); }
void race_koukou_track10000_run() { koukou_meet_run(koukou_meet::m10000); }

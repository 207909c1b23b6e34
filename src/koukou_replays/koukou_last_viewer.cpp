// The high-school previous-race viewers: the four relays as descriptions of the one viewer, the
// loading and standings of the loaded field, the orders of the three views and their rows.
#include "koukou_replays/koukou_last_viewer.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "koukou_replays/koukou_vtr.h"
#include "race/koukou_files.h"
#include "race/koukou_relay.h"
#include "race/race_tables.h"
#include "raceinfo/course_intro.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/page.h"
#include "univ_replays/last_viewer.h"
#include "univ_replays/replay_state.h"

// Holds the school index behind each of the ten team rows drawn last, with -1 for empty rows.
// koukou_viewer_team_rows resets and fills it.
int32_t last_row_koukou[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// Key given to team slots past the field and to runners outside the viewed section, so the
// ascending ranking puts them after any smaller time.
constexpr double no_key = 360001.0;

bool school_ok(int c) { return c >= 0 && c < koukou_count; }

// The loaded field by slot: every slot of the race holds its school and runners.
koukou_field_slots loaded_slots(const koukou_viewer& k) {
  const int n = koukou_viewer_teams(k);
  return {n, n * 15, [](int j) -> const koukou_team* { return &koukou_race_teams[j]; },
          [](int i) -> const koukou_runner* { return &koukou_race_runners[i]; }, last_koukou_team_src};
}

// The time of runner slot i over steps [from, to) of his section.
double runner_time(const koukou_runner& r, int from, int to) {
  double t = 0;
  for (int s = std::max(from, 0); s < std::min(to, max_steps); ++s) t += r.split[r.grade - 1][s];
  return t;
}

std::string runner_text(const koukou_runner& r) { return field_text(r.name) + format_text("(%d)", r.grade); }

}  // namespace

// Each viewer bundles the race description, area, title format, area table for the name, and
// replay runner. The nationwide ones use area 0 and no table.
koukou_viewer koukou_yosenkoukou_viewer(int prefecture) {
  return {&yosenkoukou_desc(), prefecture, "%d年%s予選", todoufuken_table, vtr_yosenkoukou_run};
}
koukou_viewer koukou_tikutaikai_viewer(int region) {
  return {&tikutaikai_desc(), region, "%d年%s地区大会", tiku_table, vtr_tikutaikai_run};
}
koukou_viewer koukou_ekidenkoukou_viewer() {
  return {&ekidenkoukou_desc(), 0, "%d年全国高校駅伝", nullptr, [](int) { vtr_ekidenkoukou_run(); }};
}
koukou_viewer koukou_ekidenima_viewer() {
  return {&ekidenima_desc(), 0, "%d年春の高校居間駅伝", nullptr, [](int) { vtr_ekidenima_run(); }};
}

// Sets only the title, the course drawing and a pointer to k, so k must outlive the descriptor.
// draw_of and screen_of meet this because their temporary viewers last to the end of the call.
last_viewer_desc koukou_last_viewer(const koukou_viewer& k) {
  return {-1, nullptr, k.title, 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, last_course_intro_draw, 0, &k};
}

int koukou_viewer_teams(const koukou_viewer& k) { return koukou_area_field_size(*k.race, k.area); }

bool koukou_viewer_load(const koukou_viewer& k) {
  return last_koukou_load(koukou_last_path(*k.race, k.area), koukou_viewer_teams(k));
}

// Builds the place tables first, then the entry ranks, both over the sections loaded from the
// file.
void koukou_viewer_standings(const koukou_viewer& k) {
  const koukou_field_slots f = loaded_slots(k);
  koukou_place_tables(f, last_sections_loaded(), last_kukan_len);
  koukou_entry_ranks(*k.race, f, last_sections_loaded());
}

int koukou_viewer_runner_section(const koukou_viewer& k, int i) {
  return koukou_runner_section(*k.race, koukou_race_runners[i]);
}

// Scans every runner slot for the team's school in the given section, costing 15 × teams checks
// per call. Gives -1 when the team has no runner there.
int koukou_viewer_section_runner(const koukou_viewer& k, int j, int section) {
  const int school = last_koukou_team_src[j];
  for (int i = 0; i < koukou_viewer_teams(k) * 15; ++i)
    if (koukou_race_runners[i].koukou == school && koukou_viewer_runner_section(k, i) == section) return i;
  return -1;
}

// Keys each team by its elapsed time at the viewed section and point. Slots past the field get
// no_key, and rank_ascending is given only the field size n.
void koukou_viewer_team_order(const koukou_viewer& k) {
  const int n = koukou_viewer_teams(k), section = last_view_state_1, point = last_view_state_2;
  for (int j = 0; j < koukou_race_team_max; ++j) {
    koukou_team& t = koukou_race_teams[j];
    if (j >= n) {
      t.race_total_time = no_key;
      continue;
    }
    t.race_total_time = last_elapsed_at(t.split, section, point);
  }
  rank_ascending(team_sort_key, team_finish_order, n, [](int j) { return koukou_race_teams[j].race_total_time; });
}

void koukou_viewer_runner_order(const koukou_viewer& k, int from, int to) {
  const int runners = koukou_viewer_teams(k) * 15, section = last_view_state_1;
  for (int i = 0; i < koukou_race_runner_max; ++i) {
    koukou_runner& r = koukou_race_runners[i];
    // Runners of other sections keep no_key, so they rank after those of the viewed section.
    r.run_time = i < runners && koukou_viewer_runner_section(k, i) == section ? runner_time(r, from, to) : no_key;
  }
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, runners,
                 [](int i) { return koukou_race_runners[i].run_time; });
}

// Ten teams per page: 23 teams give (23-1)/10 = 2, so pages 0–2. An empty field still has page 0.
int koukou_viewer_last_page(const koukou_viewer& k) { return std::max(koukou_viewer_teams(k) - 1, 0) / 10; }

std::string koukou_viewer_title(const koukou_viewer& k) {
  if (k.areas == nullptr) return format_text(k.title, last_year);
  // The table pointer tells prefectures from regions. An area outside the table gives an empty
  // name instead of a lookup.
  const int areas = k.areas == todoufuken_table ? todoufuken_count : tiku_count;
  const std::string name = k.area >= 0 && k.area < areas ? field_text(k.areas[k.area].name) : "";
  return format_text(k.title, last_year, name.c_str());
}

void koukou_viewer_team_rows(const koukou_viewer& k, int page) {
  koukou_viewer_team_order(k);
  std::fill(std::begin(last_row_koukou), std::end(last_row_koukou), -1);
  const int n = koukou_viewer_teams(k), point = last_view_state_2;
  // Covers places 10·page to 10·page+9, stopping at the field's end.
  for (int q = 10 * page; q < 10 * page + 10 && q < n; ++q) {
    const int j = team_finish_order[q];
    const koukou_team& t = koukou_race_teams[j];
    last_row row;
    row.pos = q;
    row.y = 200 + 48 * (q - 10 * page);
    row.framed = last_koukou_team_src[j] == my_koukou;
    row.name = field_text(t.name);
    row.name_button = true;
    last_row_koukou[q - 10 * page] = last_koukou_team_src[j];
    const int i = koukou_viewer_section_runner(k, j, last_view_state_1);
    if (i >= 0) {
      const koukou_runner& r = koukou_race_runners[i];
      row.second = runner_text(r);
      // The pack, break-away and dropped flags exist only for points 1..max_steps and are read
      // from element point-1.
      if (point >= 1 && point <= max_steps) {
        row.flags = true;
        row.pack = r.pack_hist[r.grade - 1][point - 1];
        row.broke_away = r.broke_away_hist[r.grade - 1][point - 1];
        row.dropped = r.dropped_hist[r.grade - 1][point - 1];
      }
    }
    // The first place has no gap; later rows show the time behind the team one place above.
    row.gap = q >= 1;
    if (row.gap) row.gap_time = t.race_total_time - koukou_race_teams[team_finish_order[q - 1]].race_total_time;
    row.time = t.race_total_time;
    last_team_row_draw(row, 476);
  }
}

void koukou_viewer_runner_rows(const koukou_viewer& k, int page) {
  // Mode 1 ranks the time from the start to the viewed point; other modes rank steps
  // [last_view_state_8, last_view_state_9).
  if (last_view_state_7 == 1)
    koukou_viewer_runner_order(k, 0, last_view_state_2);
  else
    koukou_viewer_runner_order(k, last_view_state_8, last_view_state_9);
  const int n = koukou_viewer_teams(k);
  // At most the ten rows of the page: a skipped position never pushes a row below them.
  int rows = 0;
  for (int q = 10 * page; q < n && q < 10 * page + 10 && rows < 10; ++q) {
    const int i = koukou_runner_sort_idx[q];
    const koukou_runner& r = koukou_race_runners[i];
    // Skipped positions still keep their place on screen, since y follows q, not rows.
    if (koukou_viewer_runner_section(k, i) != last_view_state_1) continue;
    ++rows;
    last_row row;
    row.pos = q;
    row.y = 200 + 48 * (q - 10 * page);
    row.framed = r.koukou == my_koukou;
    row.name = runner_text(r);
    if (school_ok(r.koukou)) row.second = field_text(koukou_school_table[r.koukou].name);
    row.gap = q >= 1;
    if (row.gap) row.gap_time = r.run_time - koukou_race_runners[koukou_runner_sort_idx[q - 1]].run_time;
    row.time = r.run_time;
    last_runner_row_draw(row);
  }
}

namespace {
void draw_of(const koukou_viewer& k) { last_viewer_draw(koukou_last_viewer(k)); }
void screen_of(const koukou_viewer& k) { last_viewer_screen(koukou_last_viewer(k)); }
}  // namespace

void last_yosenkoukou_draw(int prefecture) { draw_of(koukou_yosenkoukou_viewer(prefecture)); }
void last_tikutaikai_draw(int region) { draw_of(koukou_tikutaikai_viewer(region)); }
void last_ekidenkoukou_draw() { draw_of(koukou_ekidenkoukou_viewer()); }
void last_ekidenima_draw() { draw_of(koukou_ekidenima_viewer()); }

void last_yosenkoukou_screen(int prefecture) { screen_of(koukou_yosenkoukou_viewer(prefecture)); }
void last_tikutaikai_screen(int region) { screen_of(koukou_tikutaikai_viewer(region)); }
void last_ekidenkoukou_screen() { screen_of(koukou_ekidenkoukou_viewer()); }
void last_ekidenima_screen() { screen_of(koukou_ekidenima_viewer()); }

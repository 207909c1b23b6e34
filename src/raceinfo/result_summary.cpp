/*
 * Draws the result summaries of a previous university race, from the tables that last_race_load
 * fills; the open functions at the end load the race before they draw. summary_forms maps each
 * loader code to the race_history element, the qualifying flag, the run-time field and the titles
 * to use. A relay_field bundles either the previous-race or the live tables, so the overview and
 * halves pages also serve the news pages. Ranking writes into the shared buffers
 * univ_sort_key/univ_sort_idx and sort_key/sort_idx, and the school summary also overwrites each
 * runner's run_time, so every draw ranks just before it reads.
 */
#include "raceinfo/result_summary.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_after.h"
#include "race/race_desc.h"
#include "race/race_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "season/news_screen.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_replays/records_pages.h"

// A reference, not a copy: this page and the news screen step one shared value, which is why
// last_gaiyou_view resets anything outside 0..1.
int32_t& ekiden01_result_page = ekiden01_result_view;

namespace {

// Sort key above any real time in seconds (100 hours is 360000), so runners who do not count sort
// after everyone, and the row loops stop at the first key that is not below it.
constexpr double not_ranked = 360001;

// One row per previous-race loader code; the relays carry a qualifying flag and a field title,
// while the qualifiers 101 and 111 have neither, which is what is_relay tests.
struct summary_form {
  int code;
  int history;                               // element of univ_team.race_history
  int32_t univ_team::*qualified;             // relays: in the field
  double (univ_runner::*run_time)[4];
  const char* field_title;                   // the field's summary
  const char* school_title;                  // one university's
};
const summary_form summary_forms[] = {
    {1, 0, &univ_team::qualified_ekiden01, &univ_runner::ekiden01_run_time, "%d年正月駅伝 結果概要",
     "%d年正月駅伝　%s 結果概要"},
    {10, 1, &univ_team::qualified_ekiden10, &univ_runner::ekiden10_run_time, "%d年10月駅伝 結果概要",
     "%d年10月駅伝　%s 結果概要"},
    {11, 2, &univ_team::qualified_ekiden11, &univ_runner::ekiden11_run_time, "%d年11月駅伝 結果概要",
     "%d年11月駅伝　%s 結果概要"},
    {101, 3, nullptr, &univ_runner::yosen01_run_time, nullptr, "%d年に行われた%d年正月駅伝予選　%s 結果概要"},
    {111, 4, nullptr, &univ_runner::yosen11_run_time, nullptr, "%d年11月駅伝予選　%s 結果概要"},
};
// Linear search; an unknown code gives nullptr, and every caller then draws nothing of the race.
const summary_form* summary_form_of(int code) {
  for (const summary_form& f : summary_forms)
    if (f.code == code) return &f;
  return nullptr;
}
bool is_relay(const summary_form& f) { return f.qualified != nullptr; }

void grey_text(int x, int y, const std::string& s) { draw_string_to_handle(x, y, s, text_grey(), font_main); }
void back_button() { draw_string_to_handle(0, 18, "戻る", button_green(), font_main); }

// An index outside 0..univ_count-1 (such as a runner with no university) gives an empty name
// instead of reading outside the table.
std::string team_name(const univ_team* teams, int u) {
  return u >= 0 && u < univ_count ? field_text(teams[u].name) : "";
}
const univ_race_history& last_history(int u, const summary_form& f) { return last_univ_table[u].race_history[f.history]; }

std::string time_text(double t) { return race_time_text("%2d時間%02d分%02d秒", t); }

}  // namespace

const race_desc* relay_of_code(int code) {
  switch (code) {
    case 1: return &ekiden01_desc();
    case 10: return &ekiden10_desc();
    case 11: return &ekiden11_desc();
    default: return nullptr;
  }
}

// Sections come from the loaded course, and fame stays nullptr, so the summary pages show no fame
// notes.
std::optional<relay_field> last_relay_field(int code) {
  const race_desc* d = relay_of_code(code);
  if (!d) return std::nullopt;
  return relay_field{d, last_univ_table, last_univ_runner_table, last_kukan_len, last_sections_loaded(),
                     last_meet_record_new, last_section_record_new, nullptr};
}

// Sections come from the relay's own description, clamped to 0..max_sections, and fame points at
// univ_meisei_gain so the news pages add it.
std::optional<relay_field> live_relay_field(int code) {
  const race_desc* d = relay_of_code(code);
  if (!d) return std::nullopt;
  return relay_field{d, univ_table, univ_runner_table, kukan_len, std::clamp(d->sections, 0, max_sections),
                     meet_record_new, section_record_new, univ_meisei_gain};
}

// place[0] is the newest edition's place; when two universities share a place, the lower index
// wins.
int univ_at_place(const univ_team* teams, int history, int place) {
  for (int u = 0; u < univ_count; ++u)
    if (teams[u].race_history[history].place[0] == place) return u;
  return -1;
}

namespace {
double newest_total(const relay_field& f, int u) { return f.teams[u].race_history[f.race->record_slot].total_time[0]; }
int field_univ_at(const relay_field& f, int place) { return univ_at_place(f.teams, f.race->record_slot, place); }
}  // namespace

// Teams whose newest place is negative get 3600001; the others sum every step split of sections
// first..first+4, capped at f.sections, with each section's step count clamped to 0..max_steps.
// For example, with first = 5 and only 7 sections, only sections 5 and 6 are summed.
void relay_rank_half(const relay_field& f, int first) {
  rank_ascending(univ_sort_key, univ_sort_idx, univ_count, [&](int u) {
    if (f.teams[u].race_history[f.race->record_slot].place[0] < 0) return 3600001.0;
    double t = 0;
    for (int s = first; s < first + 5 && s < f.sections; ++s)
      for (int k = 0; k < std::clamp(f.kukan_len[s], 0, max_steps); ++k) t += f.teams[u].split[s][k];
    return t;
  });
}

void relay_overview_draw(const relay_field& f) {
  const race_desc& d = *f.race;
  // Places run 0..field_size-1; a place no university holds is skipped and leaves a gap in the
  // column.
  for (int p = 0; p < d.field_size; ++p) {
    const int u = field_univ_at(f, p);
    if (u < 0) continue;
    std::string row = summary_place_row(p, team_name(f.teams, u), newest_total(f, u));
    if (f.fame) row += format_text(" +%d名声", f.fame[p]);
    // ※大会新 can only go on the winner's row.
    if (p == 0 && f.meet_record_new == 1) row += " ※大会新";
    grey_text(2, 150 + 24 * p, row);
  }
  grey_text(600, 130, "区間賞");
  // For each section, the first runner in slot order who was entered there with section place 0 is
  // its prize winner; the break stops a second winner from being drawn on the same row.
  for (int s = 0; s < f.sections; ++s)
    for (int i = 0; i < univ_runner_count; ++i) {
      const univ_runner& r = f.runners[i];
      if (runner_race_entry(r, d.section) != s || runner_race_entry(r, d.section_place) != 0) continue;
      std::string row =
          summary_prize_row(s, field_text(r.name), r.grade, team_name(f.teams, r.univ), (r.*d.run_time)[r.grade - 1]);
      if (f.fame) row += format_text(" +%d名声", f.fame[7]);
      if (f.section_record_new[s] == 1) row += " ※区間新";
      grey_text(500, 150 + 24 * s, row);
      break;
    }
}

// Ranks one half, draws it, then ranks the next; each relay_rank_half overwrites
// univ_sort_key/univ_sort_idx, so that order must hold.
void relay_halves_draw(const relay_field& f) {
  for (int p = 0; p < f.race->field_size; ++p) {
    const int u = field_univ_at(f, p);
    if (u >= 0)
      grey_text(2, 150 + 24 * p, format_text("%2d位 %s ", p + 1, team_name(f.teams, u).c_str()) + time_text(newest_total(f, u)));
  }
  const struct {
    int x, first;
    const char* title;
  } parts[] = {{370, 0, "前半区間(1～5区)成績"}, {700, 5, "後半区間(6～10区)成績"}};
  for (const auto& h : parts) {
    relay_rank_half(f, h.first);
    grey_text(h.x, 130, h.title);
    // At most 20 rows, and the list ends at the first team that did not run.
    for (int k = 0; k < 20 && univ_sort_key[k] < 3600001.0; ++k)
      grey_text(h.x, 150 + 24 * k,
                format_text("%2d位 %s ", k + 1, team_name(f.teams, univ_sort_idx[k]).c_str()) + time_text(univ_sort_key[k]));
  }
}

namespace {

// The title and the name come from the live univ_table, while the team's place and time come from
// last_univ_table. Code 101 spans two years, so its title takes last_year and last_year + 1.
void qualifier_page(const summary_form& f, const last_race_form& lf, int u) {
  const std::string name = team_name(univ_table, u);
  if (f.code == 101)
    grey_text(200, 50, format_text(f.school_title, last_year, last_year + 1, name.c_str()));
  else
    grey_text(200, 50, format_text(f.school_title, last_year, name.c_str()));
  const univ_race_history& h = last_history(u, f);
  grey_text(200, 80, format_text(f.code == 101 ? "上位10人合計%2d位 " : "8人合計%2d位 ", h.place[0] + 1) +
                         race_time_text("%d時間%02d分%02d秒", h.total_time[0]));
  // Only u's runners entered in section 0 with a place of 0 or more get their 0-based place as the
  // key; everyone else sorts last.
  rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
    const univ_runner& r = last_univ_runner_table[i];
    const int place = last_runner_place(lf, r);
    return r.univ == u && last_runner_section(lf, r) == 0 && place >= 0 ? static_cast<double>(place) : not_ranked;
  });
  const int rows = f.code == 101 ? 12 : 8;
  for (int k = 0; k < rows && sort_key[k] < not_ranked; ++k) {  // only runners who ran
    const univ_runner& r = last_univ_runner_table[sort_idx[k]];
    const int y = 140 + 30 * k;
    grey_text(200, y, format_text("%3d位", static_cast<int>(sort_key[k]) + 1));
    grey_text(300, y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade));
    grey_text(500, y, race_time_text("%d時間%02d分%02d秒", (r.*f.run_time)[r.grade - 1]));
  }
}

}  // namespace

// The running total is written into time by each last_passage_place call, so after the loop it
// holds the total up to the last section.
bool school_relay_summary(int code, int u, school_summary& out) {
  const summary_form* f = summary_form_of(code);
  const last_race_form* lf = last_race_form_of(code);
  if (!f || !lf || !is_relay(*f)) return false;
  out = {};
  out.sections = last_sections_loaded();
  double time = not_ranked;
  for (int j = 0; j < out.sections; ++j) {
    school_summary_row& row = out.rows[j];
    row.passing_place = last_passage_place(f->qualified, u, 0, j, &time);
    const int steps = last_section_steps(j);
    // The ranking covers every runner of section j across all teams; each runner's run_time is
    // written with this section's value, or with not_ranked, which is what the row reads back
    // below.
    rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int i) {
      univ_runner& x = last_univ_runner_table[i];
      double t = not_ranked;
      if (last_runner_section(*lf, x) == j) {  // a valid grade, checked by the entry
        t = 0;
        for (int k = 0; k < steps; ++k) t += x.split[x.grade - 1][k];
      }
      x.run_time = t;
      return t;
    });
    for (int first = 0; first < univ_runner_count; ++first) {  // the first in slot order
      const univ_runner& w = last_univ_runner_table[first];
      if (w.univ != u || last_runner_section(*lf, w) != j) continue;
      std::memcpy(row.name, w.name, sizeof row.name);
      row.name[sizeof row.name - 1] = '\0';
      row.grade = w.grade;
      row.section_time = w.run_time;
      // His position in sort_idx is his 0-based section place among all runners of section j.
      row.section_place = static_cast<int>(std::find(sort_idx, sort_idx + univ_runner_count, first) - sort_idx);
      break;
    }
  }
  // With zero sections, place and total_time keep the zeroed values from out = {}.
  if (out.sections > 0) {
    out.place = out.rows[out.sections - 1].passing_place;
    out.total_time = time;
  }
  return true;
}

// When the code is not a relay, nothing is drawn.
void school_relay_summary_draw(int code, int u, int dy) {
  school_summary s;
  if (!school_relay_summary(code, u, s)) return;
  grey_text(300, 50 + dy, format_text(summary_form_of(code)->school_title, last_year, team_name(univ_table, u).c_str()));
  draw_page_texts(school_summary_texts(s, 200, 80 + dy));
}

std::string summary_place_row(int place, const std::string& team, double total_time) {
  // Negative times print as zero. For example, t = 38049 gives 10時間34分09秒 (38049 / 3600 = 10,
  // remainder 2049 is 34 minutes and 9 seconds).
  const int t = std::max(0, records_whole_seconds(total_time));
  return format_text("%2d位　%s　%2d時間%02d分%02d秒", place + 1, team.c_str(), t / 3600, t % 3600 / 60, t % 60);
}

std::string summary_prize_row(int section, const std::string& runner, int grade, const std::string& team,
                              double section_time) {
  return format_text("%2d区　%s(%d)%s　", section + 1, runner.c_str(), grade, team.c_str()) +
         records_min_sec02(section_time);
}

// Columns sit at x, x+50, x+100, x+250 and x+300. With y = 80, section rows start at 140 and step
// by 30; the section count is clamped to 0..max_sections.
std::vector<page_text> school_summary_texts(const school_summary& s, int x, int y) {
  std::vector<page_text> t;
  t.push_back({x, y, format_text("総合%2d位 ", s.place + 1) + records_hour_min_sec(s.total_time)});
  t.push_back({x, y + 30, "通過順位　選手名(学年)　区間順位　区間走破タイム"});
  for (int j = 0; j < std::clamp(s.sections, 0, max_sections); ++j) {
    const school_summary_row& r = s.rows[j];
    const int row_y = y + 60 + 30 * j;
    t.push_back({x, row_y, format_text("%2d区", j + 1)});
    t.push_back({x + 50, row_y, format_text("%2d位", r.passing_place + 1)});
    t.push_back({x + 100, row_y, format_text("%s(%d)", field_text(r.name).c_str(), r.grade)});
    t.push_back({x + 250, row_y, format_text("%2d位", r.section_place + 1)});
    t.push_back({x + 300, row_y, records_hour_min_sec(r.section_time)});
  }
  return t;
}

void last_gaiyou_draw(int code) {
  const summary_form* f = summary_form_of(code);
  const last_race_form* lf = last_race_form_of(code);
  clear_draw_screen();
  back_button();
  if (f && lf && is_relay(*f)) {
    grey_text(300, 50, format_text(f->field_title, last_year));
    // is_relay holds only for codes 1, 10 and 11, which relay_of_code knows, so the optional
    // always has a value here.
    const relay_field field = *last_relay_field(code);
    // Code 1 shows the overview on page 0 and the halves on page 1; the other relays always show
    // the overview.
    if (code != 1 || ekiden01_result_page == 0) relay_overview_draw(field);
    if (code == 1) {
      if (ekiden01_result_page == 1) relay_halves_draw(field);
      grey_text(2, 668, "↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替");
    }
  }
  screen_flip();
}

// If wait_fresh_input fails, game_mode becomes 1 at once. Otherwise the loop runs until 戻る is
// clicked, idle_poll fails or game_mode becomes 1.
void last_gaiyou_view(int code) {
  // The news screen leaves its own page numbers here (2 = the player's university).
  if (code == 1 && (ekiden01_result_page < 0 || ekiden01_result_page > 1)) ekiden01_result_page = 0;
  last_gaiyou_draw(code);
  if (!wait_fresh_input()) {
    game_mode = 1;
    return;
  }
  while (game_mode != 1) {
    if (left_clicked(0, 18, 50, 34)) return;
    if (code == 1 && !input_ignored()) {
      if (key_pressed_released(KEY_UP)) {
        // With two pages, ↑ and ↓ both flip the page: 0 goes to 1 and 1 goes to 0.
        ekiden01_result_page = ekiden01_result_page <= 0 ? 1 : ekiden01_result_page - 1;
        last_gaiyou_draw(code);
      }
      if (key_pressed_released(KEY_DOWN)) {
        ekiden01_result_page = ekiden01_result_page >= 1 ? 0 : ekiden01_result_page + 1;
        last_gaiyou_draw(code);
      }
    }
    if (!idle_poll()) return;
  }
}

void last_school_gaiyou_draw(int u, int code) {
  const summary_form* f = summary_form_of(code);
  const last_race_form* lf = last_race_form_of(code);
  clear_draw_screen();
  back_button();
  if (f && lf && u >= 0 && u < univ_count) {
    // Relays get the per-section table; the qualifiers 101 and 111 get their ranked runner list.
    if (is_relay(*f))
      school_relay_summary_draw(code, u, 0);
    else
      qualifier_page(*f, *lf, u);
  }
  screen_flip();
}

namespace {
// Reads the live univ_table, not the loaded one; place[0] of -1 means u did not run the newest
// edition.
bool ran_latest(int u, const summary_form& f) {
  return u >= 0 && u < univ_count && univ_table[u].race_history[f.history].place[0] != -1;
}
// True when u may be shown the race (code known, u ran its latest edition); otherwise the
// notice is shown until any key.
bool ran_or_notice(int u, int code) {
  const summary_form* f = summary_form_of(code);
  if (!f) return false;
  if (ran_latest(u, *f)) return true;
  clear_draw_screen();
  grey_text(400, 300, "前回大会は出場していません");
  grey_text(400, 500, "Hit Any Key");
  screen_flip();
  wait_key();
  return false;
}
}  // namespace

void last_school_gaiyou_view(int u, int code) {
  if (!ran_or_notice(u, code)) return;
  last_school_gaiyou_draw(u, code);
  info_page_wait_back();
}

// A failed load shows nothing more here.
void school_race_summary_open(int u, int code) {
  if (last_race_load(code)) last_school_gaiyou_view(u, code);
}

void race_summary_open(int code) {
  // Only the relay codes 1, 10 and 11 open this page.
  if (!relay_of_code(code) || !last_race_load(code)) return;
  last_gaiyou_view(code);
}

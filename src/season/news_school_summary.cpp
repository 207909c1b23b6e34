/*
 * Builds and draws the summary of the player's university in a relay from the previous-race
 * tables. relay_form ties a relay code to its team qualification flag and title format.
 * news_school_summary walks each section, ranks every runner by his section time in the shared
 * sort buffers and picks the player's runner. news_school_gaiyou_draw prints that summary.
 * news_own_race_ready remembers which race, date and read count the tables were loaded for, and a
 * failed read leaves its file for news_own_race_failure_take to hand over once.
 */
#include "season/news_school_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_after.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "shell/page.h"
#include "shell/shell_state.h"

namespace {

struct relay_form {
  int code;
  // Member pointer to the team's flag for this relay's field, handed to last_passage_place.
  int32_t univ_team::*qualified;
  const char* title;
};
const relay_form relay_forms[] = {
    {10, &univ_team::qualified_ekiden10, "%d年10月駅伝　%s 結果概要"},
    {11, &univ_team::qualified_ekiden11, "%d年11月駅伝　%s 結果概要"},
    {1, &univ_team::qualified_ekiden01, "%d年正月駅伝　%s 結果概要"},
};

const relay_form* relay_form_of(int code) {
  for (const relay_form& f : relay_forms)
    if (f.code == code) return &f;
  return nullptr;
}

// Truncates t to whole seconds and splits it: 3725.9 gives s 3725, h 1, m 2 and 5 seconds left,
// printed as 1時間02分05秒.
std::string hms(const char* format, double t) {
  const int s = static_cast<int>(t);
  const int h = s / 3600, m = (s - 3600 * h) / 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, format, h, m, s - 60 * (60 * h + m));
  return buf;
}

// The race the previous-race tables hold for the own view, and when it was read.
struct own_race_key {
  int code = 0, year = 0, month = 0, day = 0;
  // The previous-race read count when loading, so reading another race in between breaks the
  // match.
  uint64_t reads = 0;
  bool operator==(const own_race_key&) const = default;
};
std::optional<own_race_key> own_race_loaded;
std::optional<std::string> own_race_failure;

}  // namespace

bool news_own_race_ready(int code) {
  const own_race_key wanted{code, cur_year, cur_month, cur_day, last_race_reads()};
  if (own_race_loaded == wanted) return true;
  // Cleared before reading so a failed read leaves no stale match and the next call reads again.
  own_race_loaded.reset();
  std::string path;
  if (!last_race_read(code, &path)) {
    own_race_failure = path;
    return false;
  }
  // The read count is taken again after the read, not reused from wanted, so the next comparison
  // sees the count as this read left it.
  own_race_loaded = own_race_key{code, cur_year, cur_month, cur_day, last_race_reads()};
  return true;
}

std::optional<std::string> news_own_race_failure_take() { return std::exchange(own_race_failure, std::nullopt); }

bool news_school_summary(int code, school_summary& out) {
  const relay_form* f = relay_form_of(code);
  const last_race_form* lf = last_race_form_of(code);
  if (!f || !lf) return false;
  out = {};
  // The file's counts are checked before they index anything.
  out.sections = std::clamp(last_kukansuu, 0, max_sections);
  // Passed by pointer to last_passage_place for each section; after the loop its value becomes the
  // overall time.
  double time = 360001;
  for (int j = 0; j < out.sections; ++j) {
    school_summary_row& row = out.rows[j];
    row.passing_place = last_passage_place(f->qualified, my_univ, 0, j, &time);
    const int steps = std::clamp(last_kukan_len[j], 0, max_steps);
    // Each runner is keyed by his splits summed over the section's steps, or 360001 when he did
    // not run section j, so sort_idx lists section j's runners fastest first; run_time keeps the
    // sum for the row.
    rank_ascending(sort_key, sort_idx, univ_runner_count, [&](int r) {
      univ_runner& x = last_univ_runner_table[r];
      double t = 360001;
      if (last_runner_section(*lf, x) == j) {  // a valid grade, checked by the entry
        t = 0;
        for (int k = 0; k < steps; ++k) t += x.split[x.grade - 1][k];
      }
      x.run_time = t;
      return t;
    });
    for (int first = 0; first < univ_runner_count; ++first) {  // the first in slot order
      const univ_runner& w = last_univ_runner_table[first];
      if (w.univ != my_univ || last_runner_section(*lf, w) != j) continue;
      std::memcpy(row.name, w.name, sizeof row.name);
      row.name[sizeof row.name - 1] = '\0';
      row.grade = w.grade;
      row.section_time = w.run_time;
      // His index in sort_idx is his section place: with sort_idx starting 7, 3 and first 3, the
      // place is 1, shown as 2位.
      row.section_place = static_cast<int>(std::find(sort_idx, sort_idx + univ_runner_count, first) - sort_idx);
      break;
    }
  }
  // With no sections, place and time stay 0 from out = {}; a section without the player's runner
  // keeps its zeroed row.
  if (out.sections > 0) {
    out.place = out.rows[out.sections - 1].passing_place;
    out.total_time = time;
  }
  return true;
}

void news_school_gaiyou_draw(int code) {
  school_summary s;
  if (!news_school_summary(code, s)) return;
  const relay_form* f = relay_form_of(code);
  // An out-of-range my_univ prints an empty name instead of indexing univ_table.
  const std::string name = my_univ >= 0 && my_univ < univ_count ? field_text(univ_table[my_univ].name) : "";
  const color_t grey = text_grey();
  char buf[256];
  std::snprintf(buf, sizeof buf, f->title, last_year, name.c_str());
  draw_string_to_handle(300, 170, buf, grey, font_main);
  std::snprintf(buf, sizeof buf, "総合%2d位 ", s.place + 1);
  draw_string_to_handle(200, 200, buf + hms("%d時間%02d分%02d秒", s.total_time), grey, font_main);
  draw_string_to_handle(200, 230, "通過順位　選手名(学年)　区間順位　区間走破タイム", grey, font_main);
  for (int j = 0; j < s.sections; ++j) {
    const school_summary_row& r = s.rows[j];
    // Rows are 30 apart from y 260, so section 3 (j 2) is at y 320.
    const int y = 260 + 30 * j;
    std::snprintf(buf, sizeof buf, "%2d区", j + 1);
    draw_string_to_handle(200, y, buf, grey, font_main);
    std::snprintf(buf, sizeof buf, "%2d位", r.passing_place + 1);
    draw_string_to_handle(250, y, buf, grey, font_main);
    std::snprintf(buf, sizeof buf, "%s(%d)", field_text(r.name).c_str(), r.grade);
    draw_string_to_handle(300, y, buf, grey, font_main);
    std::snprintf(buf, sizeof buf, "%2d位", r.section_place + 1);
    draw_string_to_handle(450, y, buf, grey, font_main);
    draw_string_to_handle(500, y, hms("%d時間%02d分%02d秒", r.section_time), grey, font_main);
  }
}

// After the race: the runner chronicles, the fame of the places and the section winners, the relay
// chronicle, the manager's career log and the chronicle of every university.
#include "race/race_after.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "race/race_engine.h"
#include "race/race_logs.h"
#include "race/race_state.h"
#include "raceinfo/info_page.h"
#include "raceinfo/last_race.h"
#include "raceinfo/raceinfo_state.h"
#include "season/runner_chronicles.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// The fame table read before the race, given at the fame step.
int32_t pending_gain[univ_count];

std::string fame_path(const race_desc& d) { return std::string("data/meisei/") + d.code + ".txt"; }

bool failure_page(const std::string& message) {
  message_page({{100, 100, message}});
  game_mode = 1;
  return false;
}

bool window_still_open() {
  if (process_message() == 0) return true;
  game_mode = 1;
  return false;
}

const univ_race_history& history_of(const race_desc& d, int u) { return univ_table[u].race_history[d.record_slot]; }

// "(適温 無風)": the race day's temperature and wind.
std::string weather_text() { return "(" + weather_pair_text() + ")"; }

std::string team_time_text(double seconds) { return race_time_text("%d時間%02d分%02d秒", seconds); }

// The records of one log entry, dated with the race day.
struct log_entry {
  std::vector<nenpyou_record> records;
  void line(int32_t year, const std::string& text) { records.push_back(nenpyou_line(year, cur_month, cur_day, text)); }
  void more(const std::string& text) { line(nenpyou_continuation, text); }
  void append_to(const std::string& path) {
    line(nenpyou_empty, "");
    append_file_later(path, records.data(), records.size() * sizeof(nenpyou_record));
  }
};

// The first runner in slot order who won section s.
int section_winner(const race_desc& d, int s) {
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    if (race_runner_section(d, r) == s && (r.*d.section_place)[r.grade - 1] == 0) return i;
  }
  return -1;
}

int sections_run() { return std::clamp(kukansuu, 0, max_sections); }

// ---- runner chronicles -----------------------------------------------------------------------

bool runner_chronicles(const race_desc& d) {
  std::string star_line;
  for (int i = 0; i < 43; ++i) star_line += "★";
  return race_diaries_write([&d](int i) { return race_runner_section(d, univ_runner_table[i]) >= 0; },
                            [&d](int i) {
                              const univ_runner& r = univ_runner_table[i];
                              const int y = r.grade - 1;
                              const int t = static_cast<int>((r.*d.run_time)[y]);
                              return format_text("%s %d区 %d位 %3d分%02d秒 ", d.title, race_runner_section(d, r) + 1,
                                                 (r.*d.section_place)[y] + 1, t / 60, t % 60) +
                                     weather_text() +
                                     format_text(" チームは%d位", history_of(d, r.univ).place[0] + 1);
                            },
                            star_line);
}

// ---- university lines ------------------------------------------------------------------------

int passage_place(const race_desc& d, int u, int first, int last, double* time) {
  return last_passage_place(d.qualified, u, first, last, time);
}

// The lines of a university that ran; the previous-race tables hold this race.
void univ_lines(const race_desc& d, int u, log_entry& e) {
  const univ_race_history& h = history_of(d, u);
  e.more(format_text("総合%d位 %s大学 ", h.place[0] + 1, univ_name(u).c_str()) + team_time_text(h.total_time[0]));
  double time = 0;
  if (d.half_lines) {
    // The halves are 1-5区 and 6-10区 whatever the course's length, as on the results page.
    int q = passage_place(d, u, 0, 4, &time);
    e.more(format_text("前半区間 %d位  ", q + 1) + team_time_text(time));
    q = passage_place(d, u, 5, 9, &time);
    e.more(format_text("後半区間 %d位  ", q + 1) + team_time_text(time));
  }
  for (int c = 0; c < sections_run(); ++c) {
    const int q = passage_place(d, u, 0, c, &time);
    for (const univ_runner& r : univ_runner_table) {
      if (r.univ != u || race_runner_section(d, r) != c) continue;
      const int y = r.grade - 1;
      const int t = static_cast<int>((r.*d.run_time)[y]);
      e.more(format_text("%d区 通過順位 %d位  個人区間 %d位  %s(%d) %d分%02d秒", c + 1, q + 1,
                         (r.*d.section_place)[y] + 1, field_text(r.name).c_str(), r.grade, t / 60, t % 60));
      break;
    }
  }
}

}  // namespace

int last_passage_place(int32_t univ_team::*qualified, int u, int first, int last, double* time) {
  double key[univ_count];
  int32_t idx[univ_count];
  const int sections = std::clamp(last_kukansuu, 0, max_sections);
  for (int v = 0; v < univ_count; ++v) {
    univ_team& t = last_univ_table[v];
    double x = 360001;
    if ((t.*qualified) == 1) {
      x = 0;
      for (int s = std::max(first, 0); s <= last && s < sections; ++s) {
        const int steps = std::clamp(last_kukan_len[s], 0, max_steps);
        for (int k = 0; k < steps; ++k) x += t.split[s][k];
      }
    }
    t.race_total_time = x;
    key[v] = x;
    idx[v] = v;
  }
  stable_sort_by_key(key, idx, univ_count);
  *time = u >= 0 && u < univ_count ? last_univ_table[u].race_total_time : 360001;
  return static_cast<int>(std::find(idx, idx + univ_count, u) - idx);
}

void meisei_table_parse(const char* text, size_t size, int places, bool fields_add, int32_t* gain) {
  std::fill(gain, gain + places, 0);
  int entry = 0;
  std::string field;
  int counted = 0;
  bool digit = false;
  auto end_field = [&]() {
    if (digit && entry < places) {
      const auto v = static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
      gain[entry] = fields_add ? gain[entry] + v : v;
    }
    field.clear();
    counted = 0;
    digit = false;
  };
  if (places <= 0) return;
  for (size_t i = 0;; ++i) {
    if (i == size) {
      end_field();
      return;
    }
    const char c = text[i];
    if (c == '\n' || c == ',') {
      end_field();
      if (c == '\n' && ++entry == places) return;
      continue;
    }
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) field += c;
    digit = digit || (c >= '0' && c <= '9');
    if (++counted == 100) end_field();
  }
}

void meisei_table_parse(const char* text, size_t size, int32_t (&gain)[univ_count]) {
  meisei_table_parse(text, size, univ_count, false, gain);
}

bool race_after_prepare(const race_desc& d) {
  // The fame file first, so that a missing one ends the race day before any file is written.
  std::string error;
  const auto text = read_whole_file(fame_path(d), 1 << 20, &error);
  if (!text) return failure_page(std::string(d.code) + ".txtの読み込みに失敗");
  meisei_table_parse(reinterpret_cast<const char*>(text->data()), text->size(), std::min(d.fame_places, univ_count),
                     d.fame_fields_add, pending_gain);

  return race_compact_fits(d);
}

bool race_compact_fits(const race_desc& d) {
  const last_race_form* f = last_race_form_of(d.last_code);
  if (f && option_slots[slot::last_compact] == 1) {
    int entered = 0;
    for (const univ_runner& r : univ_runner_table) entered += race_runner_section(d, r) >= 0 ? 1 : 0;
    if (entered > f->compact_runners)
      return failure_page(format_text("%sの出場選手%d人は記録できる%d人を超えています", d.title, entered,
                                      f->compact_runners));
  }
  return true;
}

bool race_after_fame(const race_desc& d) {
  if (!runner_chronicles(d)) return false;
  std::copy(std::begin(pending_gain), std::end(pending_gain), univ_meisei_gain);
  for (int p = 0; p < univ_count; ++p) {
    const int u = univ_sort_idx[p];
    if (u >= 0 && u < univ_count) univ_table[u].meisei += univ_meisei_gain[p];
  }
  for (int s = 0; s < sections_run(); ++s) {
    const int w = section_winner(d, s);
    if (w >= 0) univ_table[univ_runner_table[w].univ].meisei += univ_meisei_gain[7];
  }
  return true;
}

bool race_after_logs(const race_desc& d) {
  const std::string heading = std::string("大学 ") + d.title + "  " + weather_text();

  // The relay chronicle.
  {
    log_entry e;
    e.line(cur_year, heading);
    for (int p = 0; p < d.field_size && p < univ_count; ++p) {
      for (int u = 0; u < univ_count; ++u) {
        const univ_race_history& h = history_of(d, u);
        if (h.place[0] != p) continue;
        e.more(format_text("総合%2d位 %s大学 ", p + 1, univ_name(u).c_str()) + team_time_text(h.total_time[0]) +
               (p == 0 && meet_record_new == 1 ? " ※大会新" : ""));
        break;
      }
    }
    for (int s = 0; s < sections_run(); ++s) {
      const int w = section_winner(d, s);
      if (w < 0) continue;
      const univ_runner& r = univ_runner_table[w];
      const int t = static_cast<int>((r.*d.run_time)[r.grade - 1]);
      e.more(format_text("%2d区区間賞 %s(%d) %s %2d分%02d秒", s + 1, field_text(r.name).c_str(), r.grade,
                         univ_name(r.univ).c_str(), t / 60, t % 60) +
             (section_record_new[s] == 1 ? " ※区間新" : ""));
    }
    e.append_to(nenpyou_ekiden_path(1));
  }

  // The last state is read back once, for the first university that ran; the passage places
  // of every later one are computed from the same tables. It was handed to the writer just
  // before: when it could not be written (the writer tells the player) or not be read back (the
  // loader's page tells him), the logs of this race stop there and the race day goes on.
  bool loaded = false;
  auto entry_of = [&](int u, log_entry& e) {
    e.line(cur_year, heading);
    if (history_of(d, u).place[0] == -1) {
      e.more(univ_name(u) + "大学は出場できず");
      return true;
    }
    if (!loaded) {
      // Read back once it is on the disk, so that a failed write stops the logs right here.
      const last_race_form* form = last_race_form_of(d.last_code);
      std::string path;
      if ((form && !wait_for_file(last_race_path(*form))) || !last_race_read(d.last_code, &path)) {
        if (!writer_failure()) last_race_failure_page(path);
        return false;
      }
      loaded = true;
    }
    univ_lines(d, u, e);
    return true;
  };

  if (my_univ >= 0 && my_univ < univ_count) {
    log_entry e;
    if (!entry_of(my_univ, e)) return window_still_open();
    e.append_to(kantokukeireki_path());
  }
  for (int u = 0; u < univ_count; ++u) {
    log_entry e;
    if (!entry_of(u, e)) return window_still_open();
    e.append_to(nenpyou_univ_path(u));
    if (!window_still_open()) return false;
  }
  return true;
}

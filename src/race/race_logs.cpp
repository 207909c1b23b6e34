/*
 * Turns race results into chronicle records that are queued for appending to log files. race_log
 * gathers one entry: a dated record, continuation records and a closing empty record. runner_diary
 * keeps a four-record block, built once, whose middle record changes for each runner. Both write
 * loops check the message pump or the pacer after each file and return false to stop early.
 */
#include "race/race_logs.h"

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/runner_chronicles.h"
#include "shell/settings.h"

// Only the first record of an entry carries cur_year; more() puts the continuation marker in that
// slot instead.
void race_log::dated(const std::string& text) { records.push_back(nenpyou_line(cur_year, cur_month, cur_day, text)); }
void race_log::more(const std::string& text) {
  records.push_back(nenpyou_line(nenpyou_continuation, cur_month, cur_day, text));
}
void race_log::append_to(const std::string& path) {
  records.push_back(nenpyou_line(nenpyou_empty, cur_month, cur_day, ""));
  append_file_later(path, records.data(), records.size() * sizeof(nenpyou_record));
}

runner_diary::runner_diary(std::string_view border)
    : records_{nenpyou_line(nenpyou_continuation, cur_month, cur_day, border), {},
               nenpyou_line(nenpyou_continuation, cur_month, cur_day, border),
               nenpyou_cp932_line(nenpyou_empty, cur_month, cur_day, "")} {}

void runner_diary::append_to(const std::string& path, std::string_view line) {
  // Slots 0, 2 and 3 stay as the constructor built them, so each call writes all four records with
  // a new slot 1.
  records_[1] = nenpyou_line(nenpyou_continuation, cur_month, cur_day, line);
  append_file_later(path, records_, sizeof records_);
}

bool race_univ_logs_write(const std::function<void(int, race_log&)>& lines) {
  // lines runs for my_univ once here and again in the loop below, once for each of the two files.
  if (my_univ >= 0 && my_univ < univ_count) {
    race_log e;
    lines(my_univ, e);
    e.append_to(kantokukeireki_path());
  }
  for (int u = 0; u < univ_count; ++u) {
    race_log e;
    lines(u, e);
    e.append_to(nenpyou_univ_path(u));
    if (process_message() != 0) {
      game_mode = 1;
      return false;
    }
  }
  return true;
}

bool race_diaries_write(const std::function<bool(int)>& ran, const std::function<std::string(int)>& line,
                        const std::string& border) {
  return runner_diaries_write(1, ran, line, border, 0);
}

bool runner_diaries_write(int is_univ, const std::function<bool(int)>& ran,
                          const std::function<std::string(int)>& line, const std::string& border,
                          int progress_ms) {
  const int count = is_univ == 1 ? univ_runner_count : koukou_runner_count;
  chronicle_pacer pacer(progress_ms);
  runner_diary diary(border);
  for (int i = 0; i < count; ++i) {
    const bool own = is_univ == 1 ? univ_runner_table[i].univ == my_univ : koukou_runner_table[i].koukou == my_koukou;
    // Other teams' runners are written only when settei_senshunenpyou is exactly 1.
    if (!ran(i) || (settei_senshunenpyou != 1 && !own)) continue;
    diary.append_to(senshunenpyou_path(i, is_univ), line(i));

    if (!pacer.after_file()) return false;
  }
  return true;
}

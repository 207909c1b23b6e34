#include "race/race_logs.h"

#include "core/binfile.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/runner_chronicles.h"
#include "shell/settings.h"

void race_log::dated(const std::string& text) { records.push_back(nenpyou_line(cur_year, cur_month, cur_day, text)); }
void race_log::more(const std::string& text) {
  records.push_back(nenpyou_line(nenpyou_continuation, cur_month, cur_day, text));
}
void race_log::append_to(const std::string& path) {
  records.push_back(nenpyou_line(nenpyou_empty, cur_month, cur_day, ""));
  append_file(path, records.data(), records.size() * sizeof(nenpyou_record));
}

bool race_univ_logs_write(const std::function<void(int, race_log&)>& lines) {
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
  int written = 0;
  for (int i = 0; i < univ_runner_count; ++i) {
    const univ_runner& r = univ_runner_table[i];
    if (!ran(i) || (settei_senshunenpyou != 1 && r.univ != my_univ)) continue;
    race_log e;
    e.more(border);
    e.more(line(i));
    e.more(border);
    e.append_to(senshunenpyou_path(i, 1));

    vacation_escape_check();
    if (written % 100 == 0) {
      runner_chronicles_progress(written);
      if (process_message() != 0) {
        game_mode = 1;
        return false;
      }
    }
    ++written;
  }
  return true;
}

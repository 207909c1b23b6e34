// What every university race writes into the logs: dated entries and the runners' diaries.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/nenpyou.h"

// A log entry dated with the race day: a dated line, continuation lines, the empty line.
struct race_log {
  std::vector<nenpyou_record> records;
  void dated(const std::string& text);
  void more(const std::string& text);
  // Adds the empty line and hands the entry to the background writer, which reports a failure.
  void append_to(const std::string& path);
};

// A runner's race diary: the result line between two border rows, then the empty row, dated with
// the race day. Made once for a race's runners: only the result line changes from one to the next.
class runner_diary {
 public:
  explicit runner_diary(std::string_view border);
  // Hands the diary with this result line to the background writer.
  void append_to(const std::string& path, std::string_view line);

 private:
  nenpyou_record records_[4];
};

// The manager's career log (an entry for the player's university) and every university's
// chronicle, each entry filled by lines(u, entry); the messages are pumped after each chronicle.
// False when the window went away (game_mode 1).
bool race_univ_logs_write(const std::function<void(int, race_log&)>& lines);

// The diaries of the runners for whom ran(slot) holds (the player's only, unless every runner's
// diary is kept): the result line line(slot) between two `border` rows, with the progress page
// every 100 diaries and the vacation's ESC. False when the window went away (game_mode 1).
bool race_diaries_write(const std::function<bool(int)>& ran, const std::function<std::string(int)>& line,
                        const std::string& border);
// The same for either side: is_univ 1 the university runners, 0 the high-school runners (the
// player's school is my_univ or my_koukou; the diaries are n_s_univ%d.dat or n_s_koukou%d.dat).
// The window is pumped every 100 diaries; the progress page is shown with the first and then
// with every 100th, or at most every progress_ms milliseconds when that is above 0 (each shown
// page waits for the display: with every runner's diary a page per 100 would triple the time).
bool runner_diaries_write(int is_univ, const std::function<bool(int)>& ran,
                          const std::function<std::string(int)>& line, const std::string& border,
                          int progress_ms);

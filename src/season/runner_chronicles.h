// The runners' chronicles (選手年表): after every turn each chronicled runner's file
// "data/tenki/n_s_univ%d.dat" / "data/tenki/n_s_koukou%d.dat" (%d = his slot) gets one entry
// describing him after the turn's updates, dated with the new date: five records for a
// university runner (four lines and the empty line), four for a high-school runner.
#pragma once
#include <string>
#include <vector>

// The lines of one runner's chronicle entry, as the chronicle stores them (read back as UTF-8).
std::vector<std::string> univ_chronicle_lines(int runner);
std::vector<std::string> koukou_chronicle_lines(int runner);

// Appends the entries of every runner (settei_senshunenpyou 1) or of the runners of my_univ and
// my_koukou only, university runners first. Every 100 files the window is pumped (a window gone
// sets game_mode to 1 and stops) and, at most every 50 ms, the progress shown. During the
// vacation, holding ESC ends it.
void runner_chronicles_write();

// The turn that reaches 4月上旬: the freshman lists of the new school year, written by the same
// writer as the new game's (into the manager's log and every school's chronicle). The window is
// pumped after every school's file; a window gone sets game_mode to 1 and stops the lists.
void freshman_lists_write();

// The progress page of the runner chronicles, shown after `written` runners: the count, the
// vacation line while the vacation lasts and the date.
void runner_chronicles_progress(int written);
// Paces a long run of chronicle files. After each file ESC may end the vacation; every 100th file
// pumps the window and shows the progress (with the first file, then at most every progress_ms).
// after_file() is false once the window has gone (game_mode is then 1).
class chronicle_pacer {
 public:
  explicit chronicle_pacer(int progress_ms) : progress_ms_(progress_ms) {}
  bool after_file();

 private:
  int progress_ms_;
  int written_ = 0;
  int shown_at_ = 0;
};

// During the vacation, while ESC is held: tells the player that the vacation is over, waits for
// a key and ends it (vacation_active 0). Where the vacation is broken decides what follows: from
// the chronicles, the diaries and the vacation's own screen the player goes back to the news
// screen (current_screen 3); a race's steps only end the vacation, and the race goes on with its
// view and screens. True when it ended the vacation.
enum class vacation_break { to_news, race_goes_on };
bool vacation_escape_check(vacation_break where = vacation_break::to_news);

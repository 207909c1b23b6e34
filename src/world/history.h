// The game's histories at the start of a game: the files a new game empties, the appointment
// entry of the manager's career log, and the freshman lists (the entry times of the first-year
// runners) that the new game and every school-year change write into the manager's log and into
// every school's chronicle.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Every history file a new game empties, in the order it empties them (29,566 paths): the
// chronicles, the runner chronicles, the manager's log, the graduates files, the weather log and
// every past-winners list. The races' last states, comparison records, time analyses and
// summaries are not among them.
std::vector<std::string> history_file_paths();
// The folders those files live in. The game creates files, never folders.
std::vector<std::string> history_folders();
// The first folder of history_folders() that does not exist, or "" when all do.
std::string history_folder_missing();
// Checks, changing nothing, that every file of history_file_paths() can be opened for writing
// (a missing one created). False at the first that cannot, with `error`.
bool history_files_writable(std::string* error = nullptr);
// Empties (or creates empty) every file of history_file_paths(); `after_each` (optional) runs
// after every file. False at the first file that cannot be written, with `error`.
bool history_files_empty(std::string* error = nullptr, const std::function<void()>& after_each = {});

// The manager's appointment to his two schools (my_univ, my_koukou), dated with the calendar.
bool appointment_entry_write(std::string* error = nullptr);

// One line of a freshman list: a high-school runner's 1500 m entry time and name, or a university
// runner's 5000 m entry time, name and high school ("出身高校不明" without one).
std::string koukou_freshman_line(int runner);
std::string univ_freshman_line(int runner);

// The freshman lists, dated with the calendar: ranks both runner tables by entry time (into the
// shared ranking buffers), appends one entry to the manager's log with the first-years of
// my_koukou and my_univ, then one entry to every high school's and every university's
// chronicle, through the background writer. `still_open` (optional) is asked after every
// chronicle; when it says no, writing stops there. With `error` the writes are waited for and a
// failure is given there (false); without, the writer reports it. False also when stopped.
bool freshman_list_entries_write(const std::function<bool()>& still_open = {}, std::string* error = nullptr);

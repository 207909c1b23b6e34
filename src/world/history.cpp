/*
 * Lists every history and data file and folder the game keeps, and checks that the folders exist
 * and the files can be written. It also empties the files for a new game and appends the
 * appointment entry and the first-year lists. history_file_paths is the single list that both the
 * writability check and the emptying walk, so a path added there is covered by both.
 * freshman_list_entries_write runs the two rankings itself, then queues one entry per school on
 * the background writer. It waits for the writes only when the caller passes an error pointer.
 */
#include "world/history.h"

#include <cmath>
#include <filesystem>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "world/generation.h"

namespace {

// Folder names under data/kako for the three university relays. Their order sets the order of
// their files in the path list.
constexpr const char* past_winners_relays[] = {"ekiden01", "ekiden11", "ekiden10"};

std::string school_name(const char (&name)[name_field_bytes]) { return field_text(name); }

// First-years of every school in the order of a ranking.
template <typename SchoolOf>
std::vector<std::vector<int>> by_school(const int32_t* order, int n, int schools, SchoolOf school_of) {
  // Runners are appended as the ranking is walked, so each school's list keeps the ranking order.
  // A school_of result outside 0..schools-1 drops the runner.
  std::vector<std::vector<int>> lists(static_cast<size_t>(schools));
  for (int k = 0; k < n; ++k) {
    int s = school_of(order[k]);
    if (s >= 0 && s < schools) lists[static_cast<size_t>(s)].push_back(order[k]);
  }
  return lists;
}

bool append_entry(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  return nenpyou_append_entry(path, cur_year, cur_month, cur_day, lines, error);
}

}  // namespace

std::vector<std::string> history_file_paths() {
  std::vector<std::string> paths;
  // reserve is only a capacity hint, so a count that differs from the real number of paths changes
  // nothing in the result.
  paths.reserve(29566);
  paths.push_back(nenpyou_inkare_path());
  paths.push_back(nenpyou_ekiden_path(0));
  paths.push_back(nenpyou_ekiden_path(1));
  for (int u = 0; u < univ_count; ++u) paths.push_back(nenpyou_univ_path(u));
  for (int k = 0; k < koukou_count; ++k) paths.push_back(nenpyou_koukou_path(k));
  for (int r = 0; r < univ_runner_count; ++r) paths.push_back(senshunenpyou_path(r, 1));
  for (int r = 0; r < koukou_runner_count; ++r) paths.push_back(senshunenpyou_path(r, 0));
  paths.push_back(kantokukeireki_path());
  paths.push_back("data/r/r.dat");
  paths.push_back("data/tenki/tenki.dat");
  for (const char* relay : past_winners_relays) paths.push_back(std::string("data/kako/") + relay + "/rekidaiyuushou.dat");
  paths.push_back("data/r/r2.dat");
  for (int p = 0; p < todoufuken_count; ++p)
    paths.push_back("data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto" + std::to_string(p) + ".dat");
  for (int t = 0; t < tiku_count; ++t)
    paths.push_back("data/kako/tikutaikai/rekidaiyuushou_tikugoto" + std::to_string(t) + ".dat");
  paths.push_back("data/kako/ekidenkoukou/rekidaiyuushou.dat");
  paths.push_back("data/kako/ekidenima/rekidaiyuushou.dat");
  return paths;
}

std::vector<std::string> history_folders() {
  return {"data",
          "data/kako",
          "data/tenki",
          "data/r",
          "data/kako/ekiden01",
          "data/kako/ekiden11",
          "data/kako/ekiden10",
          "data/kako/yosenkoukou",
          "data/kako/tikutaikai",
          "data/kako/ekidenkoukou",
          "data/kako/ekidenima"};
}

// Returns the first folder that is not a directory, or an empty string when all exist. The
// error_code overload keeps is_directory from throwing, and an error counts as missing.
std::string history_folder_missing() {
  std::error_code ec;
  for (const auto& f : history_folders())
    if (!std::filesystem::is_directory(f, ec)) return f;
  return "";
}

// Stops at the first path file_writable rejects and returns false, leaving the remaining files
// unchecked.
bool history_files_writable(std::string* error) {
  for (const auto& path : history_file_paths())
    if (!file_writable(path, error)) return false;
  return true;
}

// after_each runs after every emptied file. The first failure stops the walk, and the files before
// it stay emptied.
bool history_files_empty(std::string* error, const std::function<void()>& after_each) {
  for (const auto& path : history_file_paths()) {
    if (!empty_file(path, error)) return false;
    if (after_each) after_each();
  }
  return true;
}

bool appointment_entry_write(std::string* error) {
  // Both schools must be in range before their tables are indexed. Otherwise only the error text
  // is set and nothing is appended.
  if (my_univ < 0 || my_univ >= univ_count || my_koukou < 0 || my_koukou >= koukou_count) {
    if (error) *error = "no school of the player's";
    return false;
  }
  std::string text = "あなたは" + school_name(univ_table[my_univ].name) + "大学と" +
                     school_name(koukou_school_table[my_koukou].name) + "高校の陸上長距離チームの監督に就任しました";
  return append_entry(kantokukeireki_path(), {text}, error);
}

// The 1500 m time is a double in seconds, truncated to whole minutes and seconds. For example,
// 245.7 gives m 4 and s 245 - 240 = 5, printed as " 4分05秒".
std::string koukou_freshman_line(int runner) {
  const auto& r = koukou_runner_table[runner];
  double t = r.enrollment_1500;
  int m = static_cast<int>(std::trunc(t / 60));
  int s = static_cast<int>(std::trunc(t)) - 60 * m;
  return format_text("%2d分%02d秒　", m, s) + school_name(r.name);
}

std::string univ_freshman_line(int runner) {
  const auto& r = univ_runner_table[runner];
  int32_t t = r.enrollment_5000;
  // The 5000 m time is whole seconds, split by integer division, so 842 prints as 14分02秒.
  std::string line = format_text("%2d分%02d秒　", t / 60, t % 60) + school_name(r.name);
  int32_t k = univ_runner_koukou_career[runner].koukou;
  // A high-school index outside the table prints 出身高校不明 instead of a school name.
  if (k >= 0 && k < koukou_count) return line + " " + school_name(koukou_school_table[k].name);
  return line + " 出身高校不明";
}

bool freshman_list_entries_write(const std::function<bool()>& still_open, std::string* error) {
  // Both rankings run before by_school reads sort_idx and koukou_runner_sort_idx, so every list
  // follows the order they leave.
  univ_freshmen_rank();
  koukou_freshmen_rank();
  // Only grade-1 runners map to their school. The rest return -1 and by_school skips them.
  auto koukou_lists = by_school(koukou_runner_sort_idx, koukou_runner_count, koukou_count, [](int r) {
    const auto& x = koukou_runner_table[r];
    return x.grade == 1 ? x.koukou : -1;
  });
  auto univ_lists = by_school(sort_idx, univ_runner_count, univ_count, [](int r) {
    const auto& x = univ_runner_table[r];
    return x.grade == 1 ? x.univ : -1;
  });

  auto koukou_entry = [&](int k) {
    std::vector<std::string> lines{school_name(koukou_school_table[k].name) + "高校新入生1500m持ちタイム"};
    for (int r : koukou_lists[static_cast<size_t>(k)]) lines.push_back(koukou_freshman_line(r));
    return lines;
  };
  auto univ_entry = [&](int u) {
    std::vector<std::string> lines{school_name(univ_table[u].name) + "大学新入生5000m持ちタイム"};
    for (int r : univ_lists[static_cast<size_t>(u)]) lines.push_back(univ_freshman_line(r));
    return lines;
  };

  // Through the background writer: the turn of April goes on while they are written.
  auto append_later = [](const std::string& path, const std::vector<std::string>& lines) {
    nenpyou_append_entry_later(path, cur_year, cur_month, cur_day, lines);
  };
  // The player's own log gets one entry: the high-school list followed by the university list. It
  // is written only when both schools are in range.
  if (my_koukou >= 0 && my_koukou < koukou_count && my_univ >= 0 && my_univ < univ_count) {
    std::vector<std::string> lines = koukou_entry(my_koukou);
    std::vector<std::string> more = univ_entry(my_univ);
    lines.insert(lines.end(), more.begin(), more.end());
    append_later(kantokukeireki_path(), lines);
  }
  for (int k = 0; k < koukou_count; ++k) {
    append_later(nenpyou_koukou_path(k), koukou_entry(k));
    // still_open is checked after each school, so a false from it stops queuing at once. The
    // function then returns false, and the entries already queued stay queued.
    if (still_open && !still_open()) return false;
  }
  for (int u = 0; u < univ_count; ++u) {
    append_later(nenpyou_univ_path(u), univ_entry(u));
    if (still_open && !still_open()) return false;
  }
  if (!error) return true;  // a failure is reported by the writer
  // The caller wants the outcome now (the new game): the lists are waited for.
  if (wait_for_all_files()) return true;
  // The writer's failing path and reason go into *error. The writer is then told to give up before
  // false is returned.
  if (auto f = writer_failure()) *error = f->path + ": " + f->reason;
  writer_give_up();
  return false;
}

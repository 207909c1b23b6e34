// The display names of a university and a high school from the world tables.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// A university's name (empty for an index outside the table).
std::string univ_name(int u);
// A high school's name (empty for an index outside the table).
std::string koukou_name(int c);

// The schools' names as a record's cp932 text holds them (utf8_to_cp932 of univ_name or
// koukou_name), each converted the first time it is asked for: for a pass that names thousands
// of runners' schools. Make one for each pass, so that a school renamed since is named anew.
class school_names_cp932 {
 public:
  enum class side { univ, koukou };
  explicit school_names_cp932(side s);
  std::string_view operator()(int school);

 private:
  side side_;
  std::vector<std::string> names_;
  std::vector<bool> made_;
};

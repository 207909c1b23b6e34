/*
 * Reads school names from the world tables, empty for an out-of-range index; each cp932 cache
 * object converts a name at most once.
 */
#include "core/names.h"

#include "core/cp932.h"
#include "core/game_state.h"

std::string univ_name(int u) { return u >= 0 && u < univ_count ? field_text(univ_table[u].name) : std::string(); }

std::string koukou_name(int c) {
  return c >= 0 && c < koukou_count ? field_text(koukou_school_table[c].name) : std::string();
}

school_names_cp932::school_names_cp932(side s)
    : side_(s), names_(s == side::univ ? univ_count : koukou_count), made_(names_.size()) {}

std::string_view school_names_cp932::operator()(int school) {
  if (school < 0 || school >= static_cast<int>(names_.size())) return {};
  // A separate made_ flag marks conversion, so an empty result still counts as done.
  if (!made_[school]) {
    names_[school] = utf8_to_cp932(side_ == side::univ ? univ_name(school) : koukou_name(school));
    made_[school] = true;
  }
  return names_[school];
}

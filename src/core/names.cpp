#include "core/names.h"

#include "core/cp932.h"
#include "core/game_state.h"

std::string univ_name(int u) { return u >= 0 && u < univ_count ? field_text(univ_table[u].name) : std::string(); }

std::string koukou_name(int c) {
  return c >= 0 && c < koukou_count ? field_text(koukou_school_table[c].name) : std::string();
}

#include "season/news_school_summary.h"

#include <optional>
#include <string>
#include <utility>

#include "core/game_state.h"
#include "raceinfo/last_race.h"

namespace {

// The race the previous-race tables hold for the own view, and when it was read.
struct own_race_key {
  int code = 0, year = 0, month = 0, day = 0;
  uint64_t reads = 0;
  bool operator==(const own_race_key&) const = default;
};
std::optional<own_race_key> own_race_loaded;
std::optional<std::string> own_race_failure;

}  // namespace

bool news_own_race_ready(int code) {
  const own_race_key wanted{code, cur_year, cur_month, cur_day, last_race_reads()};
  if (own_race_loaded == wanted) return true;
  own_race_loaded.reset();
  std::string path;
  if (!last_race_read(code, &path)) {
    own_race_failure = path;
    return false;
  }
  own_race_loaded = own_race_key{code, cur_year, cur_month, cur_day, last_race_reads()};
  return true;
}

std::optional<std::string> news_own_race_failure_take() { return std::exchange(own_race_failure, std::nullopt); }

bool news_school_summary(int code, school_summary& out) { return school_relay_summary(code, my_univ, out); }

void news_school_gaiyou_draw(int code) { school_relay_summary_draw(code, my_univ, 120); }

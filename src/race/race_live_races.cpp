// The sources a race view reads and the descriptions of the races it shows.
#include "core/game_state.h"
#include "race/race_live_subviews.h"
#include "race/race_live_view.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"

race_live_source race_live_current_source() {
  return {univ_table, univ_runner_table, &kukansuu, kukan_len, course_profile,
          &cur_year, &cur_month, &temperature_class, &wind_class};
}

race_live_source race_live_last_source() {
  return {last_univ_table, last_univ_runner_table, &last_kukansuu, last_kukan_len, last_course_profile,
          &last_year, &cur_month, &last_temperature_class, &last_wind_class};
}

const race_live_desc& ekiden01_live_desc() {
  static const race_live_desc desc = {
      .race = &ekiden01_desc(),
      .key_help = "EでEntries,Rで順位表示",
      .first_edition_year = 2,
      .entries_view = entries_ekiden01_view,
      .passage_view = passage_ekiden01_view,
      .analysis_race = 1,
      .course_view = course_intro_view,
  };
  return desc;
}

// The autumn relays: record lines from the second year on.
const race_live_desc& ekiden10_live_desc() {
  static const race_live_desc desc = {
      .race = &ekiden10_desc(),
      .key_help = "EでEntries,Rで順位表示",
      .first_edition_year = 1,
      .entries_view = entries_ekiden10_view,
      .passage_view = passage_ekiden10_view,
      .analysis_race = 10,
      .course_view = course_intro_view,
  };
  return desc;
}

const race_live_desc& ekiden11_live_desc() {
  static const race_live_desc desc = {
      .race = &ekiden11_desc(),
      .key_help = "EでEntries,Rで順位表示",
      .first_edition_year = 1,
      .entries_view = entries_ekiden11_view,
      .passage_view = passage_ekiden11_view,
      .analysis_race = 11,
      .course_view = course_intro_view,
  };
  return desc;
}

// The sources a race view reads and the descriptions of the races it shows.
#include "core/game_state.h"
#include "race/race_live_subviews.h"
#include "race/race_live_view.h"
#include "race/race_state.h"
#include "raceinfo/raceinfo_state.h"

race_live_source race_live_current_source() {
  race_live_source src{univ_table, univ_runner_table, &kukansuu, kukan_len, course_profile,
                       &cur_year, &cur_month, &temperature_class, &wind_class};
  src.fatigue_booked = true;
  return src;
}

int race_live_start_fatigue(const race_live_desc& desc, const race_live_source& src, int fatigue) {
  return src.fatigue_booked ? fatigue - desc.race->fatigue_added : fatigue;
}

race_live_source race_live_last_source() {
  return {last_univ_table, last_univ_runner_table, &last_kukansuu, last_kukan_len, last_course_profile,
          &last_year, &cur_month, &last_temperature_class, &last_wind_class};
}

namespace {

// A university relay's view: its sub-views, the race of the time analysis, and the year of its
// first edition (no record gaps up to it).
race_live_desc relay_view(const race_desc& race, int first_edition_year, void (*entries)(int), void (*passage)(),
                          int analysis) {
  return {&race, "EでEntries,Rで順位表示", first_edition_year, entries, passage, analysis, course_intro_view};
}

}  // namespace

// The New Year qualifier: the figures run at the average of the ten scorers.
const race_live_desc& yosen01_live_desc() {
  static const race_live_qualifier_look look = {
      10.0, 10, "正月予選", "※順位は速報値に基づく暫定です　上位10人の平均タイムで疑似表示しています "};
  static const race_live_desc desc = [] {
    race_live_desc d{&yosen01_desc(), "", 0, nullptr, nullptr, 0, course_intro_yosen01_view};
    d.qualifier = &look;
    return d;
  }();
  return desc;
}

const race_live_desc& ekiden01_live_desc() {
  static const race_live_desc desc = relay_view(ekiden01_desc(), 2, entries_ekiden01_view, passage_ekiden01_view, 1);
  return desc;
}

// The autumn relays: record lines from the second year on.
const race_live_desc& ekiden10_live_desc() {
  static const race_live_desc desc = relay_view(ekiden10_desc(), 1, [](int) { entries_ekiden10_view(); }, passage_ekiden10_view, 10);
  return desc;
}

const race_live_desc& ekiden11_live_desc() {
  static const race_live_desc desc = relay_view(ekiden11_desc(), 1, [](int) { entries_ekiden11_view(); }, passage_ekiden11_view, 11);
  return desc;
}

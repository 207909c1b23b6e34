// The graduates file "data/r/r.dat": every university runner who has graduated, one record each,
// appended year by year in slot order at the school-year change and read by the graduates
// browser of the MENU. No header, no count: a plain run of r_dat_records, emptied by a new game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records.h"

// One graduate: his runner record as it stood at graduation, the high-school career record kept
// for his slot, and the growth pattern of his slot, back to back with no padding.
#pragma pack(push, 4)
struct r_dat_record {
  univ_runner runner;
  koukou_runner career;
  int32_t growth_pattern;
};
#pragma pack(pop)

constexpr const char* r_dat_path = "data/r/r.dat";

// Appends a record for every university runner of grade 4, in slot order. Records of cur_year
// or later already at the end of the file (a school-year change played again from a game saved
// before it) are dropped first, so the file holds each year once, as the saved game knows it;
// the file is then replaced whole. A write that fails leaves the file as it was (a torn record
// would shift every later one) and gives false with the reason in `error`.
bool r_dat_append_graduates(std::string* error = nullptr);

// The graduates of university `univ` with graduation year `year`, in file order, at most `max`
// of them into `out`: the count found, or -1 when the file cannot be opened or read. Only the
// two fields that pick a record are read of the others; a record cut short at the end of the
// file is not counted (out[count] may then hold a part of it).
int r_dat_find_graduates(const std::string& path, int univ, int year, r_dat_record* out, int max);

// ---- layout -------------------------------------------------------------------------------------
static_assert(sizeof(r_dat_record) == 72540);
static_assert(offsetof(r_dat_record, career) == 53816);
static_assert(offsetof(r_dat_record, growth_pattern) == 72536);
#define PYD_R(part, field, offset) \
  static_assert(offsetof(r_dat_record, part) + offsetof(decltype(r_dat_record::part), field) == (offset), #field)
PYD_R(runner, serial_id, 0);
PYD_R(runner, name, 4);
PYD_R(runner, univ, 20);
PYD_R(runner, graduation_year, 24);
PYD_R(runner, grade, 28);
PYD_R(runner, memo, 32);
PYD_R(runner, base_power, 120);
PYD_R(runner, aptitude_distance, 128);
PYD_R(runner, training_target, 136);
PYD_R(runner, in_current_section, 140);
PYD_R(runner, race_speed, 144);
PYD_R(runner, step_time, 152);
PYD_R(runner, run_time, 160);
PYD_R(runner, pack_id, 168);
PYD_R(runner, broke_away, 172);
PYD_R(runner, dropped, 176);
PYD_R(runner, breakaway_step, 180);
PYD_R(runner, drop_step, 184);
PYD_R(runner, pack_leader, 188);
PYD_R(runner, muri, 192);
PYD_R(runner, ekiden01_section_place, 200);
PYD_R(runner, ekiden01_run_time, 216);
PYD_R(runner, ekiden01_section, 248);
PYD_R(runner, ekiden10_section_place, 264);
PYD_R(runner, ekiden10_run_time, 280);
PYD_R(runner, ekiden10_section, 312);
PYD_R(runner, ekiden11_section_place, 328);
PYD_R(runner, ekiden11_run_time, 344);
PYD_R(runner, ekiden11_section, 376);
PYD_R(runner, yosen01_place, 392);
PYD_R(runner, yosen01_run_time, 408);
PYD_R(runner, yosen01_section, 440);
PYD_R(runner, yosen11_place, 456);
PYD_R(runner, yosen11_run_time, 472);
PYD_R(runner, yosen11_section, 504);
PYD_R(runner, half03_place, 520);
PYD_R(runner, half03_run_time, 536);
PYD_R(runner, half03_section, 568);
PYD_R(runner, inkare5000_place, 584);
PYD_R(runner, inkare5000_time, 600);
PYD_R(runner, inkare10000_place, 632);
PYD_R(runner, inkare10000_time, 648);
PYD_R(runner, inkarehalf_place, 680);
PYD_R(runner, inkarehalf_time, 696);
PYD_R(runner, camp_entry, 728);
PYD_R(runner, entry_half, 732);
PYD_R(runner, entry_5000, 736);
PYD_R(runner, entry_10000, 740);
PYD_R(runner, meet_time, 752);
PYD_R(runner, meet_place, 760);
PYD_R(runner, split, 768);
PYD_R(runner, wind_hist, 10368);
PYD_R(runner, heat_hist, 19968);
PYD_R(runner, cold_hist, 29568);
PYD_R(runner, pack_hist, 39168);
PYD_R(runner, broke_away_hist, 43968);
PYD_R(runner, dropped_hist, 48768);
PYD_R(runner, speed, 53568);
PYD_R(runner, stamina, 53572);
PYD_R(runner, growth_power, 53576);
PYD_R(runner, best_5000, 53580);
PYD_R(runner, best_10000, 53584);
PYD_R(runner, best_half, 53588);
PYD_R(runner, recent_5000, 53592);
PYD_R(runner, recent_10000, 53596);
PYD_R(runner, recent_half, 53600);
PYD_R(runner, nebari, 53604);
PYD_R(runner, spurt, 53608);
PYD_R(runner, theoretical_5000, 53612);
PYD_R(runner, theoretical_10000, 53616);
PYD_R(runner, theoretical_half, 53620);
PYD_R(runner, theoretical_1500, 53624);
PYD_R(runner, theoretical_marathon, 53628);
PYD_R(runner, best_5000_date, 53632);
PYD_R(runner, best_10000_date, 53644);
PYD_R(runner, best_half_date, 53656);
PYD_R(runner, recent_5000_date, 53668);
PYD_R(runner, recent_10000_date, 53680);
PYD_R(runner, recent_half_date, 53692);
PYD_R(runner, enrollment_5000, 53728);
PYD_R(runner, karijougen, 53736);
PYD_R(runner, limit_break, 53744);
PYD_R(runner, limit_reached, 53748);
PYD_R(runner, ability_change, 53752);
PYD_R(runner, injury, 53756);
PYD_R(runner, fatigue, 53760);
PYD_R(runner, recovery, 53764);
PYD_R(runner, stability, 53768);
PYD_R(runner, condition, 53772);
PYD_R(runner, condition_rising, 53776);
PYD_R(runner, toughness, 53780);
PYD_R(runner, charisma, 53784);
PYD_R(runner, wind_tolerance, 53788);
PYD_R(runner, heat_tolerance, 53792);
PYD_R(runner, cold_tolerance, 53796);
PYD_R(runner, uphill, 53800);
PYD_R(runner, downhill, 53804);
PYD_R(runner, solo, 53808);
PYD_R(career, id, 53844);
PYD_R(career, naitei_univ, 53848);
PYD_R(career, naitei_slot, 53852);
PYD_R(career, name, 53856);
PYD_R(career, koukou, 53872);
PYD_R(career, graduation_year, 53876);
PYD_R(career, grade, 53880);
PYD_R(career, memo, 53884);
PYD_R(career, base_power, 53968);
PYD_R(career, aptitude_distance, 53976);
PYD_R(career, aptitude_target, 53984);
PYD_R(career, train_together_effort, 53988);
PYD_R(career, train_together_growth, 53992);
PYD_R(career, friendship, 53996);
PYD_R(career, in_current_section, 54000);
PYD_R(career, race_speed, 54008);
PYD_R(career, step_time, 54016);
PYD_R(career, run_time, 54024);
PYD_R(career, pack_id, 54032);
PYD_R(career, broke_away, 54036);
PYD_R(career, dropped, 54040);
PYD_R(career, breakaway_step, 54044);
PYD_R(career, drop_step, 54048);
PYD_R(career, pack_leader, 54052);
PYD_R(career, muri, 54056);
PYD_R(career, ekidenkoukou_section_place, 54064);
PYD_R(career, ekidenkoukou_run_time, 54080);
PYD_R(career, ekidenkoukou_section, 54104);
PYD_R(career, ekidenima_section_place, 54116);
PYD_R(career, ekidenima_run_time, 54128);
PYD_R(career, ekidenima_section, 54152);
PYD_R(career, yosenkoukou_section_place, 54164);
PYD_R(career, yosenkoukou_run_time, 54176);
PYD_R(career, yosenkoukou_section, 54200);
PYD_R(career, tikutaikai_section_place, 54212);
PYD_R(career, tikutaikai_run_time, 54224);
PYD_R(career, tikutaikai_section, 54248);
PYD_R(career, zentai5000_place, 54260);
PYD_R(career, zentai5000_time, 54272);
PYD_R(career, zentai1500_place, 54296);
PYD_R(career, zentai1500_time, 54312);
PYD_R(career, entry_10000, 54336);
PYD_R(career, entry_5000, 54340);
PYD_R(career, entry_1500, 54344);
PYD_R(career, meet_time, 54352);
PYD_R(career, meet_place, 54360);
PYD_R(career, split, 54368);
PYD_R(career, pack_hist, 61568);
PYD_R(career, broke_away_hist, 65168);
PYD_R(career, dropped_hist, 68768);
PYD_R(career, speed, 72368);
PYD_R(career, stamina, 72372);
PYD_R(career, growth_power, 72376);
PYD_R(career, enrollment_1500, 72384);
PYD_R(career, best_5000, 72392);
PYD_R(career, best_1500, 72400);
PYD_R(career, best_10000, 72408);
PYD_R(career, best_5000_date, 72416);
PYD_R(career, best_1500_date, 72428);
PYD_R(career, best_10000_date, 72440);
PYD_R(career, karijougen, 72456);
PYD_R(career, limit_break, 72464);
PYD_R(career, limit_reached, 72468);
PYD_R(career, ability_change, 72472);
PYD_R(career, injury, 72476);
PYD_R(career, fatigue, 72480);
PYD_R(career, recovery, 72484);
PYD_R(career, stability, 72488);
PYD_R(career, condition, 72492);
PYD_R(career, condition_rising, 72496);
PYD_R(career, toughness, 72500);
PYD_R(career, charisma, 72504);
PYD_R(career, wind_tolerance, 72508);
PYD_R(career, heat_tolerance, 72512);
PYD_R(career, cold_tolerance, 72516);
PYD_R(career, uphill, 72520);
PYD_R(career, downhill, 72524);
PYD_R(career, solo, 72528);
#undef PYD_R

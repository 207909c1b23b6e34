/*
 * Builds the history pages of the high-school relays and shows them. Each page is a list of
 * page_text items that begins with the 戻る button at (0,18), and show_until_back and the summary
 * loop wait for a click in (0,18)-(50,34). A race type 0–3 picks three things: the race
 * description behind the file paths, the element of the school's per-relay arrays through slot_of,
 * and, for types 0 and 2, the school's prefecture or region, whose file and record are used. Page
 * builders give a bare 戻る page, or nullopt, on a bad school or type or on a missing file. The
 * views turn nullopt into the データがありません notice.
 */
#include "koukou_replays/koukou_history_views.h"

#include <algorithm>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "core/names.h"
#include "core/record_books.h"
#include "platform/platform.h"
#include "race/koukou_relay.h"
#include "raceinfo/koukou_result_summary.h"
#include "screens/last_race_screen.h"
#include "shell/input.h"
#include "univ_replays/records_pages.h"

namespace {

using texts = std::vector<page_text>;

bool type_ok(int type) { return type >= 0 && type <= 3; }
bool school_ok(int c) { return c >= 0 && c < koukou_count; }

// Element of the school's per-relay arrays.
int slot_of(int type) {
  // Type 0 reads element 2, type 1 element 0, type 2 element 3 and type 3 element 1. The type must
  // already have passed type_ok.
  static constexpr int slots[4] = {2, 0, 3, 1};
  return slots[type];
}

// Both lookups clamp, so a school whose prefecture is out of range reads the nearest row (-1
// becomes 0) instead of indexing outside the tables.
int prefecture_of(int school) { return std::clamp(koukou_school_table[school].todoufuken, 0, todoufuken_count - 1); }
int region_of(int school) { return std::clamp(todoufuken_table[prefecture_of(school)].tiku, 0, tiku_count - 1); }
// The area whose race type 0 or 2 the school runs; 0 for the national relays.
int area_of(int school, int type) { return type == 0 ? prefecture_of(school) : type == 2 ? region_of(school) : 0; }
// Type 0 gives the prefecture's record and every other type the region's, so the callers here pass
// only types 0 and 2.
const area_rec& area_rec_of(int school, int type) {
  return type == 0 ? todoufuken_table[prefecture_of(school)] : tiku_table[region_of(school)];
}
std::string area_name(int school, int type) { return field_text(area_rec_of(school, type).name); }

// The race of a race type, whose description names its history files.
const race_desc& desc_of(int type) {
  switch (type) {
    case 0: return yosenkoukou_desc();
    case 1: return ekidenkoukou_desc();
    case 2: return tikutaikai_desc();
    default: return ekidenima_desc();
  }
}
// The nationwide relays use area 0, so each of them has a single top-ten file.
std::string kukantop10_path(int school, int type) {
  return koukou_kukantop10_path(desc_of(type), area_of(school, type));
}

texts back_only() { return {{0, 18, "戻る", button_green()}}; }

// The centred notice of a screen with nothing to show, left on any input.
void notice_page(const char* text) {
  message_page({{400, 300, text}, {400, 500, "Hit Any Key"}});
}
void no_data_page() { notice_page("データがありません"); }

// Shows a page and waits for 戻る.
void show_until_back(const texts& t) {
  show_page(t);
  if (game_mode != 1 && !wait_back_click(0, 18, 50, 34)) game_mode = 1;
}

// Summary rows of the race: the first ten places among the schools of the race (of the school's
// area for types 0 and 2), then the section awards.
bool in_area(int c, int school, int type) {
  if (type == 0) return prefecture_of(c) == prefecture_of(school);
  if (type == 2) return region_of(c) == region_of(school);
  return true;
}

// Places shown on a section's top-ten page: the regional relay of region 0 has six places.
int top10_places(int school, int type) { return type == 2 && region_of(school) == 0 ? 6 : 10; }

}  // namespace

int koukou_history_sections(int type) { return type == 3 ? 6 : 7; }

bool koukou_history_open(int type) { return date_reached(koukou_race_first_result(type)); }

// A bad school or type yields the bare 戻る page. The rows are the school's own best total and
// section bests, taken from the element slot_of picks.
texts koukou_school_records_page(int school, int type) {
  texts t = back_only();
  if (!school_ok(school) || !type_ok(type)) return t;
  const koukou_team& k = koukou_school_table[school];
  const int e = slot_of(type);
  const std::string name = koukou_name(school);
  static constexpr const char* titles[4] = {"高校駅伝%s予選　%sの高校記録", "全国高校駅伝　%sの高校記録",
                                            "高校駅伝%s地区大会　%sの高校記録", "居間駅伝　%sの高校記録"};
  // Types 0 and 2 fill two %s (area, then school). The nationwide titles take only the school.
  t.push_back({200, 50, type == 0 || type == 2 ? format_text(titles[type], area_name(school, type).c_str(), name.c_str())
                                               : format_text(titles[type], name.c_str())});
  t.push_back({200, 80, format_text("総合タイム %d年 ", k.best_total_year[e]) + records_hour_min_sec(k.best_total_time[e])});
  t.push_back({200, 110, "記録年　選手名(学年)　区間走破タイム"});
  const koukou_section_records& r = k.section_records[e];
  for (int s = 0; s < koukou_history_sections(type); ++s) {
    const int y = 140 + 30 * s;
    t.push_back({100, y, format_text("%2d区", s + 1)});
    t.push_back({150, y, format_text("%2d年", r.year[s])});
    t.push_back({250, y, format_text("%s(%d)", field_text(r.runner_name[s]).c_str(), r.grade[s])});
    t.push_back({450, y, records_hour_min_sec(r.time[s])});
  }
  return t;
}

texts koukou_meet_records_page(int school, int type) {
  texts t = back_only();
  if (!school_ok(school) || !type_ok(type)) return t;
  static constexpr const char* titles[4] = {"高校駅伝%s予選　記録", "全国高校駅伝　記録", "高校駅伝%s地区大会　記録",
                                            "居間駅伝　記録"};
  // Area relays read element 2 of the prefecture's or region's own record. 全国高校駅伝 reads all-time
  // team record 0 and 居間駅伝 record 1, with place 0 of each section's top ten.
  const bool area = type == 0 || type == 2;
  t.push_back({200, 50, area ? format_text(titles[type], area_name(school, type).c_str()) : std::string(titles[type])});
  int team_time = 0, team_year = 0;
  std::string team_school;
  if (area) {
    const area_rec& a = area_rec_of(school, type);
    team_time = a.best_total_time[2], team_year = a.best_total_year[2], team_school = field_text(a.best_total_koukou[2]);
  } else {
    const koukou_team_record& r = koukou_rekidai_top10.team_record[type == 1 ? 0 : 1];
    team_time = r.time, team_year = r.year, team_school = field_text(r.koukou_name);
  }
  t.push_back({200, 80, format_text("総合タイム %d年 %s ", team_year, team_school.c_str()) + records_hour_min_sec(team_time)});
  t.push_back({200, 110, "記録年　選手名(学年)　所属高校　区間走破タイム"});
  for (int s = 0; s < koukou_history_sections(type); ++s) {
    section_top10_place p;
    if (area) {
      const area_section_records& r = area_rec_of(school, type).section_records[2];
      p = {r.time[s], r.year[s], r.grade[s], field_text(r.runner_name[s]), field_text(r.koukou_name[s])};
    } else {
      p = koukou_section_top10_place(type, s, 0);
    }
    const int y = 140 + 30 * s;
    t.push_back({100, y, format_text("%2d区", s + 1)});
    t.push_back({150, y, format_text("%2d年", p.year)});
    t.push_back({250, y, format_text("%s(%d)", p.runner.c_str(), p.grade)});
    t.push_back({400, y, p.school});
    t.push_back({550, y, records_hour_min_sec(p.time)});
  }
  return t;
}

// Needs the school's summary file for this race and gives nullopt when it is absent. The 全国 title
// sits at x 300, the others at 200.
std::optional<texts> koukou_last_school_gaiyou_page(int school, int type) {
  if (!school_ok(school) || !type_ok(type)) return std::nullopt;
  const gaiyou_koukou_record* g = koukou_school_summary_load(desc_of(type), school);
  if (!g) return std::nullopt;
  texts t = back_only();
  const std::string area = type == 0 || type == 2 ? area_name(school, type) : std::string();
  t.push_back({type == 1 ? 300 : 200, 50, koukou_school_summary_title(type, g->year, area, koukou_name(school), "　")});
  const texts rows = koukou_school_summary_texts(*g, koukou_history_sections(type), 200, 80);
  t.insert(t.end(), rows.begin(), rows.end());
  return t;
}

// Loads the field summary of the area (0 for the nationwide relays) and keeps only the rows that
// in_area accepts.
std::optional<texts> koukou_last_gaiyou_page(int school, int type) {
  if (!school_ok(school) || !type_ok(type)) return std::nullopt;
  const gaiyou_all_record* g = koukou_field_summary_load(desc_of(type), area_of(school, type));
  if (!g) return std::nullopt;
  texts t = back_only();
  switch (type) {
    case 0: t.push_back({300, 50, format_text("%d年高校駅伝%s予選 結果概要", g->year, area_name(school, type).c_str())}); break;
    case 1: t.push_back({300, 50, format_text("%d年全国高校駅伝 結果概要", g->year)}); break;
    case 2:
      t.push_back({300, 50, format_text("%d年高校駅伝%s地区大会 結果概要", g->year, area_name(school, type).c_str())});
      break;
    default: t.push_back({300, 50, format_text("%d年居間駅伝 結果概要", g->year)});
  }
  const texts rows =
      koukou_field_summary_texts(*g, koukou_history_sections(type), [&](int c) { return in_area(c, school, type); });
  t.insert(t.end(), rows.begin(), rows.end());
  return t;
}

std::optional<kukantop10_record> koukou_kukantop10_load(int school, int type) {
  if (!school_ok(school) || !type_ok(type)) return std::nullopt;
  kukantop10_record r;
  // A missing or short file gives nullopt rather than a partly filled record.
  if (!read_file_exact(kukantop10_path(school, type), &r, sizeof r)) return std::nullopt;
  return r;
}

// Entry e = section*10 + place index, so the 3区 (section 2) at 4th place reads entry 23. A section
// outside 0..max_sections-1 gives only the heading.
texts koukou_top10_page(const kukantop10_record& r, int school, int type, int section) {
  texts t = back_only();
  t.push_back({300, 50, format_text("%d区上位10人", section + 1)});
  if (section < 0 || section >= max_sections || !school_ok(school)) return t;
  for (int j = 0; j < top10_places(school, type); ++j) {
    const int e = section * 10 + j;
    t.push_back({500, 150 + 24 * j, format_text("%2d位　%s(%d)%s　", j + 1, field_text(r.runner_name[e]).c_str(), r.grade[e],
                                                field_text(r.school_name[e]).c_str()) +
                                        records_min_sec02(r.time[e])});
  }
  return t;
}

// The first argument is unused; the page is always for shown_koukou.
void koukou_school_records_view(int, int type) { show_until_back(koukou_school_records_page(shown_koukou, type)); }

void koukou_meet_records_view(int, int type) { show_until_back(koukou_meet_records_page(shown_koukou, type)); }

void koukou_last_school_gaiyou_view(int school, int type) {
  if (!school_ok(school) || !type_ok(type)) return;
  // A first place of -1 in the school's history for this relay means it did not run the last
  // edition. That case gets its own notice instead of the データがありません page.
  if (koukou_school_table[school].race_history[slot_of(type)].place[0] == -1) {
    notice_page("前回大会は出場していません");
    return;
  }
  const std::optional<texts> t = koukou_last_school_gaiyou_page(school, type);
  if (!t) return no_data_page();
  show_until_back(*t);
}

void koukou_last_gaiyou_view(int school, int type) {
  if (!school_ok(school) || !type_ok(type)) return;
  // The summary is built only when the race has been held and its top-ten file has loaded, so
  // every prize-row click below has a record to show.
  const std::optional<kukantop10_record> top10 = koukou_history_open(type) ? koukou_kukantop10_load(school, type) : std::nullopt;
  std::optional<texts> summary = top10 ? koukou_last_gaiyou_page(school, type) : std::nullopt;
  if (!summary) return no_data_page();
  show_page(*summary);
  // A failed wait sets game_mode 1, which skips the loop.
  if (!wait_fresh_input()) game_mode = 1;
  while (game_mode != 1) {
    if (left_clicked(0, 18, 50, 34)) return;
    for (int d = 0; d < koukou_history_sections(type) && game_mode != 1; ++d) {
      // Section d's prize row spans x 500–1023 at koukou_field_prize_y(d). A click opens that
      // section's top ten from the file loaded once above.
      if (!left_clicked(500, koukou_field_prize_y(d), 1023, koukou_field_prize_y(d) + 16)) continue;
      show_until_back(koukou_top10_page(*top10, school, type, d));
      if (game_mode == 1) return;
      summary = koukou_last_gaiyou_page(school, type);  // read afresh, as on the first draw
      if (!summary) return no_data_page();
      show_page(*summary);
    }
    // Besides 戻る and game_mode 1, the loop also ends when idle_poll returns false.
    if (!idle_poll()) return;
  }
}

/*
 * Loads a high-school relay's summary files into their shared tables and turns them into page
 * texts. The field summary looks up, for each place 0 to 9, the first admitted school holding it,
 * then lists one prize line per section. The school summary copies its record into a
 * school_summary and hands it to school_summary_texts. The title picks its wording by race type.
 */
#include "raceinfo/koukou_result_summary.h"

#include <algorithm>
#include <cstring>

#include "core/cp932.h"
#include "core/names.h"
#include "raceinfo/result_summary.h"

const gaiyou_all_record* koukou_field_summary_load(const race_desc& d, int area) {
  // The pointer is to the shared koukou_gaiyou_all, so a later load replaces what an earlier
  // caller holds.
  return koukou_gaiyou_all_read(d, area) ? &koukou_gaiyou_all : nullptr;
}

const gaiyou_koukou_record* koukou_school_summary_load(const race_desc& d, int c) {
  return koukou_gaiyou_read(d, c) ? &koukou_gaiyou_table[c] : nullptr;
}

namespace {

// A linear scan in index order; -1 when no admitted school holds the place.
int field_school_at(const gaiyou_all_record& g, int place, const std::function<bool(int)>& in_field) {
  for (int c = 0; c < koukou_count; ++c)
    if (g.place_by_school[c] == place && in_field(c)) return c;
  return -1;
}

}  // namespace

int koukou_field_prize_y(int section) { return 150 + 24 * section; }

std::vector<page_text> koukou_field_summary_texts(const gaiyou_all_record& g, int sections,
                                                  const std::function<bool(int)>& in_field) {
  std::vector<page_text> t;
  for (int k = 0; k < 10; ++k) {
    const int c = field_school_at(g, k, in_field);
    // A place nobody holds adds no text, leaving its line empty.
    if (c < 0) continue;
    std::string line = summary_place_row(k, koukou_name(c), g.time_by_school[c]);
    // The meet-record mark is added only to the winner's line.
    if (k == 0 && g.meet_record_new == 1) line += " ※大会新";
    t.push_back({2, 150 + 24 * k, line});
  }
  t.push_back({600, 130, "区間賞"});
  // The count is capped at max_sections so the award arrays are never read past their end.
  for (int d = 0; d < std::min(sections, max_sections); ++d) {
    std::string line = summary_prize_row(d, field_text(g.award_runner[d]), g.award_grade[d], field_text(g.award_school[d]),
                                         g.award_time[d]);
    if (g.section_record_new[d] == 1) line += " ※区間新";
    t.push_back({500, koukou_field_prize_y(d), line});
  }
  return t;
}

std::vector<page_text> koukou_school_summary_texts(const gaiyou_koukou_record& g, int sections, int x, int y) {
  school_summary s{};
  // Negative counts become 0 and large ones max_sections, bounding the row loop to the arrays.
  s.sections = std::clamp(sections, 0, max_sections);
  s.place = g.place;
  s.total_time = g.total_time;
  for (int i = 0; i < s.sections; ++i) {
    school_summary_row& r = s.rows[i];
    r.passing_place = g.passage_place[i];
    // Ensures the fixed-size copy of the name fits the row's buffer.
    static_assert(sizeof r.name >= sizeof g.runner_name[i]);
    std::memcpy(r.name, g.runner_name[i], sizeof g.runner_name[i]);
    r.grade = g.grade[i];
    r.section_place = g.section_place[i];
    r.section_time = g.section_time[i];
  }
  return school_summary_texts(s, x, y);
}

std::string koukou_school_summary_title(int type, int year, const std::string& area, const std::string& school,
                                        const char* national_gap) {
  switch (type) {
    case 0: return format_text("%d年高校駅伝%s予選  %s 結果概要", year, area.c_str(), school.c_str());
    case 1: return format_text("%d年全国高校駅伝%s%s 結果概要", year, national_gap, school.c_str());
    case 2: return format_text("%d年高校駅伝%s地区大会  %s 結果概要", year, area.c_str(), school.c_str());
    // Any type other than 0 to 2 gets the 居間駅伝 title.
    default: return format_text("%d年春の高校居間駅伝%s%s 結果概要", year, national_gap, school.c_str());
  }
}

#include "raceinfo/koukou_result_summary.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/names.h"
#include "univ_replays/records_pages.h"

const gaiyou_all_record* koukou_field_summary_load(const race_desc& d, int area) {
  return koukou_gaiyou_all_read(d, area) ? &koukou_gaiyou_all : nullptr;
}

const gaiyou_koukou_record* koukou_school_summary_load(const race_desc& d, int c) {
  return koukou_gaiyou_read(d, c) ? &koukou_gaiyou_table[c] : nullptr;
}

namespace {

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
    if (c < 0) continue;
    const int s = std::max(0, records_whole_seconds(g.time_by_school[c]));
    std::string line = format_text("%2d位　%s　%2d時間%02d分%02d秒", k + 1, koukou_name(c).c_str(), s / 3600,
                                   s % 3600 / 60, s % 60);
    if (k == 0 && g.meet_record_new == 1) line += " ※大会新";
    t.push_back({2, 150 + 24 * k, line});
  }
  t.push_back({600, 130, "区間賞"});
  for (int d = 0; d < std::min(sections, max_sections); ++d) {
    std::string line = format_text("%2d区　%s(%d)%s　", d + 1, field_text(g.award_runner[d]).c_str(), g.award_grade[d],
                                   field_text(g.award_school[d]).c_str()) +
                       records_min_sec02(g.award_time[d]);
    if (g.section_record_new[d] == 1) line += " ※区間新";
    t.push_back({500, koukou_field_prize_y(d), line});
  }
  return t;
}

std::vector<page_text> koukou_school_summary_texts(const gaiyou_koukou_record& g, int sections, int x, int y) {
  std::vector<page_text> t;
  t.push_back({x, y, format_text("総合%2d位 ", g.place + 1) + records_hour_min_sec(g.total_time)});
  t.push_back({x, y + 30, "通過順位　選手名(学年)　区間順位　区間走破タイム"});
  for (int s = 0; s < std::min(sections, max_sections); ++s) {
    const int row_y = y + 60 + 30 * s;
    t.push_back({x, row_y, format_text("%2d区", s + 1)});
    t.push_back({x + 50, row_y, format_text("%2d位", g.passage_place[s] + 1)});
    t.push_back({x + 100, row_y, format_text("%s(%d)", field_text(g.runner_name[s]).c_str(), g.grade[s])});
    t.push_back({x + 250, row_y, format_text("%2d位", g.section_place[s] + 1)});
    t.push_back({x + 300, row_y, records_hour_min_sec(g.section_time[s])});
  }
  return t;
}

std::string koukou_school_summary_title(int type, int year, const std::string& area, const std::string& school,
                                        const char* national_gap) {
  switch (type) {
    case 0: return format_text("%d年高校駅伝%s予選  %s 結果概要", year, area.c_str(), school.c_str());
    case 1: return format_text("%d年全国高校駅伝%s%s 結果概要", year, national_gap, school.c_str());
    case 2: return format_text("%d年高校駅伝%s地区大会  %s 結果概要", year, area.c_str(), school.c_str());
    default: return format_text("%d年春の高校居間駅伝%s%s 結果概要", year, national_gap, school.c_str());
  }
}

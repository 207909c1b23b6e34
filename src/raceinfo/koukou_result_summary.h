// Result summaries (結果概要) of a high-school relay, from the summary files its race day writes:
// the whole field (the first ten places and the section prizes) and one school's result. The news
// pages and the school's history views read the same files and show the same rows; each places
// them and titles them its own way.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "race/koukou_files.h"
#include "shell/page.h"

struct race_desc;

// The relay's whole-field summary of an area (the prefecture or region of an area race, ignored
// by the national relays) read into koukou_gaiyou_all, or nullptr when the file is missing or not
// whole.
const gaiyou_all_record* koukou_field_summary_load(const race_desc& d, int area);
// School c's summary of the relay read into koukou_gaiyou_table[c], or nullptr likewise.
const gaiyou_koukou_record* koukou_school_summary_load(const race_desc& d, int c);

// The whole field's rows: places 1-10 at (2, 150 + 24 k), each the first school in index order
// that `in_field` admits with that place, a place nobody holds leaving its line empty; "区間賞"
// at (600, 130) and the prize of every section at (500, 150 + 24 s).
std::vector<page_text> koukou_field_summary_texts(const gaiyou_all_record& g, int sections,
                                                  const std::function<bool(int)>& in_field);
// The y of section s's prize line (0-based), the line the history view's clicks open.
int koukou_field_prize_y(int section);

// One school's rows: its place and total time at (x, y), the column heads at (x, y + 30) and a
// row a section from y + 60, 30 pixels apart.
std::vector<page_text> koukou_school_summary_texts(const gaiyou_koukou_record& g, int sections, int x, int y);

// The title of a school's result in a relay of race type `type` (0 予選, 1 全国, 2 地区大会,
// 3 居間駅伝): `area` names the prefecture or region of types 0 and 2; `national_gap` stands
// between the race and the school in the titles of types 1 and 3.
std::string koukou_school_summary_title(int type, int year, const std::string& area, const std::string& school,
                                        const char* national_gap);

// The category pages of the records screen (記録画面): the 大学 and 高校 tabs' record books,
// rankings of the live runner and school tables, and the past winners. Pure logic: each page is
// a list of texts computed from the tables and the winners' files, drawn by the screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/page.h"

// Grade filters of the current-runner best lists (codes 3-5): 0 = every grade, else that grade.
extern int32_t records_grade_filter_koukou;
extern int32_t records_grade_filter_univ;
// Page of the all-winners list (code 21), from 0; one value for both tabs.
extern int32_t records_page;
// The runner drawn in each row of a current-runner best list (codes 3-5), -1 = none: an index
// into koukou_runner_table on the 高校 tab, univ_runner_table on the 大学 tab.
extern int32_t records_row_runner[10];

// The texts of category `code` (0-24) of tab `tab` (0 高校, 1 大学), from the record books, the
// live tables and the winners' files, with the filters and page above. Codes 3-5 also fill
// records_row_runner. A slot the tab leaves empty gives no texts.
std::vector<page_text> records_category_page(int tab, int code);

// The last page of the all-winners list of the tab that still shows a winner (0 when there is
// none or the list is not open yet on this date).
int records_last_page(int tab);

// A time truncated to whole seconds; a value beyond any time (a damaged file) is held within int
// instead of overflowing the conversion.
int records_whole_seconds(double t);
// "%2d分%02d秒", "%02d分%02d秒" and "%d時間%02d分%02d秒" of a time truncated to whole seconds.
std::string records_min_sec(double t);
std::string records_min_sec02(double t);
std::string records_hour_min_sec(double t);

// One place of a relay section's all-time top ten (times in whole seconds, the grade when run).
struct section_top10_place {
  int time = 0, year = 0, grade = 0;
  std::string runner, school;
};
// The university relays by race code: 10 (10月駅伝), 11 (11月駅伝), 1 (正月駅伝). Their number
// of sections, 0 for another code; a place outside the book is blank.
int univ_relay_sections(int race);
section_top10_place univ_section_top10(int race, int section, int place);
// The national high-school relays by race type: 1 (年末駅伝), 3 (居間駅伝); as above.
int koukou_relay_sections(int type);
section_top10_place koukou_section_top10_place(int type, int section, int place);

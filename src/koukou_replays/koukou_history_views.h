// The history of a high school or of a high-school relay: the school's records in a relay, its
// result in the latest edition, the summary of the latest edition with the top ten of every
// section, and the relay's records. `type` is the high-school race type: 0 prefectural
// qualifier, 1 全国高校駅伝, 2 regional relay, 3 居間駅伝.
#pragma once
#include <optional>
#include <vector>

#include "race/koukou_files.h"
#include "shell/page.h"

// The views, each shown until 戻る (the "Hit Any Key" pages until any input).
void koukou_school_records_view(int ignored, int type);     // for shown_koukou
void koukou_last_school_gaiyou_view(int school, int type);
void koukou_last_gaiyou_view(int school, int type);          // school picks the area of types 0 and 2
void koukou_meet_records_view(int ignored, int type);       // for shown_koukou

// Sections the screens of a race type show: 6 for 居間駅伝, else 7.
int koukou_history_sections(int type);
// False before the first edition of the race type in this game (the "データがありません" page).
bool koukou_history_open(int type);

// The pages as drawn (戻る first). The file pages are empty when their file is missing or not
// whole; the caller then shows the "データがありません" page.
std::vector<page_text> koukou_school_records_page(int school, int type);
std::vector<page_text> koukou_meet_records_page(int school, int type);
std::optional<std::vector<page_text>> koukou_last_school_gaiyou_page(int school, int type);
std::optional<std::vector<page_text>> koukou_last_gaiyou_page(int school, int type);
std::optional<kukantop10_record> koukou_kukantop10_load(int school, int type);
// The top-ten page of a section (0-based) from a loaded top-ten file.
std::vector<page_text> koukou_top10_page(const kukantop10_record& r, int school, int type, int section);

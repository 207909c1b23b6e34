// The school screen (学校画面, current_screen 2): one school at a time, a high school on the
// high-school view (school_view 0) or a university on the university view (1) with its results
// page (school_screen_page 0) and facilities page (1), and the manager's decisions on a school.
#pragma once
#include <cstdint>
#include <string>

#include <vector>

#include "core/records.h"
#include "shell/page.h"

// The university standings the results page shows, ranked from the runner and university tables:
// the fame place of every university and, for best and recent 5000 m, 10000 m and half marathon
// (distance d, recent r at [2 d + r]), the average of each university's ten fastest runners in
// whole seconds and its place. Ranked with the shared stable sort (equal keys keep the lower
// index first) into sort_idx / univ_sort_idx.
struct univ_standings {
  int32_t fame_place[univ_count];
  int32_t average[6][univ_count];
  int32_t place[6][univ_count];
};
univ_standings univ_standings_compute();

// The standings the page draws are ranked once per visit of the screen, not once per frame:
// the screen marks them stale on entry and the next frame ranks them again.
void school_standings_invalidate();

// Draws one frame from the game state and flips.
void school_screen_draw();
// The screen's input loop, called by the main loop; returns after writing current_screen or
// game_mode, or when the window went away (game_mode 1).
void school_screen();

// Whether the entry of the player's university that is open on the current date is complete
// enough to leave it to another manager, and the lines that explain a refusal. With no entry
// open (no entry screen, another date, a race the university is not in, or no university
// managed) the check passes.
struct entry_check {
  bool complete = true;
  std::vector<page_text> lines;  // the counts at (200, 200) and (200, 300)
  int wait_ms = 200;             // the pause after the refusal
};
entry_check univ_entry_check();

// Appends the two records of a change of manager to the career log: "<from>の監督を辞任し、
// <to>の監督に就任しました" and an empty line (226 bytes). False when the log could not be written.
bool manager_change_log(const std::string& from, const std::string& to, std::string* error = nullptr);

// ---- race links -------------------------------------------------------------------------------
// The green race names act while a mouse button is held on them, with or without SHIFT: the
// shown school's last result (left), its records in the race (right), the field's result summary
// (SHIFT + left) and the meet records (SHIFT + right). The high-school links work on the
// high-school view, the university links on the results page. A school's last result before the
// race's first edition says "前回大会は出場していません". True when the screen must leave.
bool school_race_links_poll();

// A university's own records in a relay (code 10, 11 or 1): its best total and, per section, its
// best time and its best first-year time. Any other code draws 戻る only.
void univ_school_records_draw(int univ, int code);
// The page for shown_univ, until 戻る at (0, 18)-(50, 34) or a closed window (game_mode 1).
void univ_school_records_view(int code);

// The meet records of a relay (code 10, 11 or 1): the team record, each section's record (its
// time a link to the section's all-time top ten) and each section's first-year record.
void univ_meet_records_draw(int code);
// The page until 戻る at (10, 30)-(58, 46) or a closed window (game_mode 1).
void univ_meet_records_view(int code);

// The part of a high school's page that the school screen and the scouting school page share:
// the name (24 px) at (300, 30), marked when it is the player's school, the school's runners from
// (890, 128), ID, fame and its places, target place, coaching power `coaching`, the four race
// columns with their last five editions, the track records and best-seven means, and
// "名声順位・TOP7順位再計算" at (150, 600). With `links` the name and the runners are green (the
// school screen's links), else grey. Nothing for an invalid school.
void koukou_school_page_draw(int koukou, int coaching, bool links);
// What the green race names of a high school's page open.
inline constexpr const char* koukou_race_links_legend =
    "緑の「年末駅伝予選」「年末駅伝」を左クリック前回結果概要、右クリック校内記録、SHIFT+左で全体概要、SHIFT+右で大会記録";

// Course introductions (コース紹介): the sections of a road race with their distances, height
// differences and elevation profiles on one horizontal scale, for the course of the race being
// entered or run and for the course of a previous race. Every page is the one frame below, handed
// the course tables and an optional line of race rules.
#pragma once
#include <cstdint>

#include "core/game_state.h"

struct course_tables {
  const int32_t* kukansuu;
  const int32_t* kukan_len;                 // 100 m steps per section
  const double (*profile)[max_steps];       // gradient of every step
};
course_tables current_course();             // kukansuu, kukan_len, course_profile
course_tables previous_course();            // the previous-race tables

// The highest and lowest elevation of a section's steps, and its height difference.
struct course_section_range {
  double top, bottom, height;
};
// Rebuilds course_intro_profile (elevation at the end of every step, carried over the sections)
// and returns the range of section i. Counts out of range are clamped to the tables.
void course_intro_profile_build(const course_tables& c);
course_section_range course_section_range_of(const course_tables& c, int section);
// Line k (1 .. steps - 1) of the profile of a section whose band starts at y, from the rebuilt
// course_intro_profile.
struct profile_segment {
  int x1, y1, x2, y2;
};
profile_segment course_profile_segment(const course_section_range& r, int section, int k, int band_y);

// One frame of a course page and its flip; extra (may be null) is the rules line at (10, 60).
void course_intro_frame(const course_tables& c, const char* extra);

// The pages of the current course: the relays, the 正月駅伝予選 and the 学生ハーフ.
void course_intro_draw();
void course_intro_view();
void course_intro_yosen01_draw();
void course_intro_yosen01_view();
void course_intro_half03_draw();
void course_intro_half03_view();
// The pages of the previous race's course (the previous-race viewers of the qualifier and the
// half marathon draw theirs and then wait with info_page_wait_back themselves).
void last_course_intro_draw();
void last_course_intro_view();
void last_course_intro_yosen01_draw();
void last_course_intro_half03_draw();
// The track meets, which have no course.
void course_intro_track1500_view();
void course_intro_track5000_view();
void course_intro_track10000_view();

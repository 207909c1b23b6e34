// Section entry lists (区間エントリー): the runners entered in one section of a university relay,
// with university, best times and abilities; ← → step through the sections, the green titles
// sort. One list serves the running relays (live tables) and their previous editions (the
// previous-race tables), handed the race as data.
#pragma once
#include "core/records.h"
#include "race/race_live_view.h"

struct entries_form {
  race_live_source src;                   // the live tables or the previous race's
  int32_t (univ_runner::*section)[4];     // the race's entry per school year
  // A high-school relay: the view whose field the list shows (section above unused) and its
  // pages of 20 rows.
  const race_live_desc* view = nullptr;
  int pages = 0;
};
entries_form entries_koukou_form(const race_live_desc& view, const race_live_source& src, int pages);
entries_form entries_live_form(int32_t (univ_runner::*section)[4]);
entries_form entries_last_form(int32_t (univ_runner::*section)[4]);

// Ranks the runner slots into sort_idx / sort_key for entries_section and entries_page: the
// runners of the section first (by university, 5000 m, 10000 m or half best; equal keys in slot
// order), everyone else keyed 360001. Returns how many are in the section.
int entries_rank(const entries_form& f);
// entries_section as a view opens: back to the first section when it lies beyond the race's.
void entries_section_clamp(const entries_form& f);

// One frame of the list and its flip; fatigue_offset is subtracted from the stored fatigue.
void entries_draw(const entries_form& f, int fatigue_offset);
// The list until 戻る or E; a closed window sets game_mode to 1.
void entries_view(const entries_form& f, int fatigue_offset);

// The members: the running relays (mode 1 of the 正月駅伝 shows the fatigue as stored, any other
// value 35 less) and the previous editions.
void entries_ekiden01_draw(int mode);
void entries_ekiden01_view(int mode);
void entries_ekiden11_draw();
void entries_ekiden11_view();
void entries_ekiden10_draw();
void entries_ekiden10_view();
void last_entries_ekiden01_draw();
void last_entries_ekiden01_view();
void last_entries_ekiden11_draw();
void last_entries_ekiden11_view();
void last_entries_ekiden10_draw();
void last_entries_ekiden10_view();
// The high-school relays (the fatigue as the runners started the race).
void entries_ekidenkoukou_draw();
void entries_ekidenkoukou_view();
void entries_ekidenima_draw();
void entries_ekidenima_view();

// The school-year change (選手獲得イベント) of 3月下旬: the graduates leave and are recorded, every
// runner moves up a grade, the fastest high-school seniors become the university freshmen, new
// high-school first-years are born, both intakes are drawn onto the schools, and the newcomers'
// chronicles start afresh. The player's negotiation phases run inside it outside the vacation.
#pragma once
#include <cstdint>

// University and school of the runners selected on the runner screen when the change began.
extern int32_t kakutoku_saved_univ;
extern int32_t kakutoku_saved_koukou;

// The whole change, in one call (the turn driver calls it once in the turn of 3月下旬). Returns
// with game_mode 1 when the program is to end: a failed freshman check, a missing name-part file
// or the window gone during a wait; otherwise game_mode is unchanged.
void kakutoku_event_run();

// ---- its steps, in the order the change runs them -------------------------------------------------
// The fame the player's high school gains from his university's rise since the last change
// ((rise) / 10 + 1, nothing when the fame did not rise or the high school is not his
// university's affiliate); gakki_univ_pick takes the current fame in any case. The gain is
// added, capped at the fame limit, and returned.
int32_t affiliated_fame_gain();
// Grade 4 -> graduated, 3 -> 4, 2 -> 3, 1 -> 2, then the graduated slots become the first-years:
// new serial ids in slot order and a fresh runner each.
void univ_grades_shift();
// The 400 best high-school seniors by their 5000 m are laid over the first-year slots in order.
void seniors_into_freshmen();
// Grade 3 -> graduated, 2 -> 3, 1 -> 2, the graduated become first-years, each created anew.
void koukou_grades_shift();
// A name for every high-school first-year from the two name-part lists.
struct name_parts;
void koukou_freshman_names(const name_parts& parts);
// The selected runners who graduated give way to the lowest new 4th-year (3rd-year) of the
// school they were at.
void kakutoku_selection_repair();
// Every first-year's chronicle file starts empty, a university freshman's with a copy of his
// high-school chronicle; their viewer positions go back to the top. False when the window went
// away (game_mode is then 1).
bool freshman_chronicles_reset();

// ---- the player's negotiation phases (skipped during the vacation) ---------------------------------
// University recruits among the seniors holding offers, then junior-high pupils for his school.
void kakutoku_univ_negotiations();
void kakutoku_koukou_recruiting();

// The entries of the university races: who every university sends (the computer's rule of each
// race, the player's university included), the player's entry screens and their confirm rules.
// One design serves the nine races; each race's step and draw below only names its race.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "shell/page.h"

enum class entry_race { yosen01, half03, ekiden01, track5000, track10000, yosen11, ekiden11, ekiden10, half };

// Screen state of the New Year relay's entry screen (not saved): 1 = the predicted-time view;
// its sort column (0-9 a section's predicted time, 16 and 17 the two ability heads); and which
// of the two columns the list sorts by (written together: a head of the predicted-time view sets
// 1 / 0, an ordinary head 0 / 1).
extern int32_t entry_ai_view;
extern int32_t entry_ai_sort_key;
extern int32_t entry_sort_by_ai;
extern int32_t entry_sort_by_ability;

// ---- the computer's rules ---------------------------------------------------------------------

// The closed-form time of a runner at d metres: A d² + B d, the spurt gain, the distance term and,
// at 21097.5 m and 18000 m, the tenacity loss. 360001 for an injured runner.
double entry_model_time(const univ_runner& r, double d);

// The entry value of runner r in the race (per school year where the race keeps one): 0 / -1 in
// the qualifiers and the student half, 1 / 0 in the meets, the section or -1 in the relays.
int entry_value(const univ_runner& r, entry_race race);
void entry_value_set(univ_runner& r, entry_race race, int value);
bool entry_is_entered(const univ_runner& r, entry_race race);
// The student half and the meets cost 1 a runner entered.
bool entry_race_has_fee(entry_race race);
bool entry_race_is_relay(entry_race race);
// The relays' section count (10, 8 or 6), else 0.
int entry_race_sections(entry_race race);
// The sections a relay's entries run through: those of the course loaded for it (kukansuu, at
// most 20), else 0. The status cell steps through them and the confirm wants one runner in each.
int entry_course_sections(entry_race race);

// Clears the race's entry of every runner of every university and enters all of them by the
// race's rule: the qualifiers (also entered_yosen01 / entered_yosen11 of every university), the
// student half and the meets (the computer universities pay 1 a runner at once), the relays in
// their fixed orders. The New Year relay's AI placement is ekiden01_ai_placement.
void univ_computer_entries(entry_race race);

// The New Year relay's AI draw: for every university in order a draw of 0-99, and a qualified
// university drawn below settei_ai_kakuritu is placed again the AI way. progress(chosen, u,
// settled) is called before each such university (settled -1) and during its search; false from
// it stops the draw (false is returned).
bool ekiden01_ai_placement(const std::function<bool(int chosen, int u, int settled)>& progress);

// Whether the player's university runs the race (seeds skip the qualifiers; the relays need the
// qualification).
bool entry_player_takes_part(entry_race race);

// The player's confirm: the race's rule over my_univ's entries. On success the fee is taken; on
// failure the texts of the refusal page.
struct entry_confirm_result {
  bool ok;
  std::vector<page_text> page;
};
entry_confirm_result entry_confirm(entry_race race);

// ---- the screens --------------------------------------------------------------------------------

// One race's entry step: preparation (banner, course, entries) once per turn, then the player's
// screen when his university runs and he manages it. game_mode 10 when he left by a tab or a
// runner's name (the next call resumes the screen), 1 when the window went away.
void entry_screen_run(entry_race race);
// One frame of the race's entry screen (fills list_runner_idx).
void entry_draw(entry_race race);

void entry_yosen01_draw();
void entry_half03_draw();
void entry_ekiden01_draw();
void entry_track5000_draw();
void entry_track10000_draw();
void entry_yosen11_draw();
void entry_ekiden11_draw();
void entry_ekiden10_draw();
void entry_half_draw();

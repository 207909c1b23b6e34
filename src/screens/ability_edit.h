// Ability editing (能力編集) in 砂盤モード: the runner screen's runner with every ability, his
// time-curve coefficients in their shown units, growth, fatigue, condition and injury set by
// hand, and the values derived from them kept consistent.
#pragma once
#include "core/records.h"

// The default limit of the shown base power: 98470 for a university runner, 99470 for a
// high-school runner.
constexpr double univ_default_limit = 98470;
constexpr double koukou_default_limit = 99470;

// 基本走力 as shown: int(A x 1e9) minus the default limit curve at the runner's aptitude code.
int ability_shown_base_power(const univ_runner& r);
int ability_shown_base_power(const koukou_runner& r);
// A new shown 基本走力: the base power that shows it, the runner's own limit constant moved to
// pass through it (or back to the default limit minus the 仮限界 setting when that is lower),
// then the derived values (theoretical times and letters of a university runner; the letters
// of a high-school runner).
void ability_set_base_power(univ_runner& r, int shown);
void ability_set_base_power(koukou_runner& r, int shown);
// A new 距離適性 0-249 (aptitude code - 1450), keeping the runner's distance to his own limit
// curve; then the derived values as above.
void ability_set_aptitude(univ_runner& r, int shown);
void ability_set_aptitude(koukou_runner& r, int shown);

// The pages of the selected runner (sel_univ_runner / sel_koukou_runner), until 戻る or a closed
// window (game_mode 1).
void univ_runner_ability_edit_view();
void koukou_runner_ability_edit_view();
// One of the small abilities of a runner (university items 0-11: nebari, spurt, then the ten
// traits uphill ... recovery; high-school items 0-9: the ten traits): the prompt over the page and
// a number 1-99; ESC keeps the value.
void univ_runner_ability_edit_input(int runner, int item);
void koukou_runner_ability_edit_input(int runner, int item);

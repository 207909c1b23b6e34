// Rules shared by the university and the high-school runners: the starting time curve of a new
// runner, his random abilities, the odds of breaking through the limit curve and its message.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/platform.h"

// get_rand over a 64-bit bound: 0 for a bound of 0 or less, capped at the largest int.
int get_rand_wide(int64_t n);

// The starting curve of a runner created by the current rules. Draws, in this order: the band
// (1 in 100 the rare band d 1550-1600 with c 100-800 above the limit curve, else d 1601-1680 with
// c 800-1800), d, c, and for d above 1600 the limit-facing roll (GetRand(99) below
// settei_genkai_chokumen), which lowers the stored growth power to int((8145 - c) / 4.5) when
// that is smaller. base_power = (L(d, k) + c) x 1e-9; aptitude code and growth power d.
struct new_curve {
  int d;             // aptitude code
  int c;             // start above the limit curve
  double base_power;
  int growth_power;  // stored form: 1680 - shown value
};
new_curve draw_new_curve(double k);

// The twelve abilities from recovery to solo of a new runner (university or high school):
// recovery and stability 1-99, condition stability..100, condition_rising 0/1, then toughness,
// charisma, the three tolerances, uphill, downhill and solo 1-99 each, drawn in this order.
template <typename Runner>
void draw_abilities(Runner& r) {
  r.recovery = get_rand(98) + 1;
  r.stability = get_rand(98) + 1;
  r.condition = r.stability + get_rand(100 - r.stability);
  r.condition_rising = get_rand(1);
  for (int32_t* trait : {&r.toughness, &r.charisma, &r.wind_tolerance, &r.heat_tolerance, &r.cold_tolerance,
                         &r.uphill, &r.downhill, &r.solo})
    *trait = get_rand(98) + 1;
}

// One limit hit: the limit breaks with GetRand(99) < 33 for the first three breaks, < 10 after.
bool limit_break_roll(int32_t limit_break);

// "%s<kind>の%s(%d)が走力の限界を突破(%d回目)しました！！(Hit Enter Key)" at (10, 300), with kind
// 大学 or 高校. False when the window closed meanwhile.
bool limit_break_message(std::string_view school_kind, const char* school_name_cp932,
                         const char* runner_name_cp932, int grade, int break_count);

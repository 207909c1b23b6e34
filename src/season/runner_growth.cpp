/*
 * Implements the shared growth rules: a clamped wrapper over get_rand, the random starting curve
 * of a new runner, the limit-break odds and the break message, each standing alone and reading
 * only its arguments, settei_genkai_chokumen and the random generator.
 */
#include "season/runner_growth.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/cp932.h"
#include "core/formulas.h"
#include "platform/platform.h"
#include "season/enter_message.h"
#include "shell/settings.h"

// Clamping before the narrowing cast keeps a bound above INT_MAX from wrapping to a negative int,
// and turns any negative bound into get_rand(0).
int get_rand_wide(int64_t n) { return get_rand(static_cast<int>(std::clamp<int64_t>(n, 0, INT_MAX))); }

new_curve draw_new_curve(double k) {
  new_curve v{};
  // Only a draw of 0 picks the rare band.
  if (get_rand(99) < 1) {
    v.d = get_rand(50) + 1550;
    v.c = get_rand(700) + 100;
  } else {
    v.d = get_rand(79) + 1601;
    v.c = get_rand(1000) + 800;
  }
  v.base_power = (limit_curve(v.d, k) + v.c) * 1e-9;
  v.growth_power = v.d;
  // The limit-facing roll is drawn only when d is above 1600, so a rare-band runner consumes one
  // draw fewer. Worked: c 900 gives int(7245 / 4.5) = 1610, so d 1650 stores 1610 while d 1605
  // keeps 1605.
  if (v.d > 1600 && get_rand(99) < settei_genkai_chokumen)
    v.growth_power = std::min(v.d, static_cast<int>((8145 - v.c) / 4.5));
  return v;
}

// Worked: with 2 breaks so far the roll needs a draw below 33; with 3 it needs one below 10.
bool limit_break_roll(int32_t limit_break) { return get_rand(99) < (limit_break < 3 ? 33 : 10); }

bool limit_break_message(std::string_view school_kind, const char* school_name, const char* runner_name,
                         int grade, int break_count) {
  std::string text = cp932_field_to_utf8(school_name, name_field_bytes) + std::string(school_kind) + "の" +
                     cp932_field_to_utf8(runner_name, name_field_bytes) + "(" + std::to_string(grade) +
                     ")が走力の限界を突破(" + std::to_string(break_count) + "回目)しました！！(Hit Enter Key)";
  return show_enter_message(10, 300, text);
}

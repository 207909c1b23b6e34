// The result screen of the university meets: the whole field (by division on the 対校戦 date)
// or the player's university, switched with ↑ and ↓.
#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "univ_meets/track_meet.h"
#include "univ_meets/univ_meets.h"

namespace {

// The four divisions are drawn in a 2 × 2 grid, with division d at index d - 1.
constexpr int block_x[4] = {10, 510, 10, 510};
constexpr int block_y[4] = {100, 100, 370, 370};

// The same entry filter as in the meet logic, so the screen shows exactly the runners who were
// timed.
bool ran(const univ_runner& r, const meet_fields& f) {
  return r.*f.entry == 1 && r.grade >= 1 && r.grade <= 4 && r.univ >= 0 && r.univ < univ_count;
}

// The division a university ran the meet in: after the 対校戦ハーフ the close has already
// moved every university, so the season just closed tells it.
int meet_division(meet_event e, int u) {
  const int base = e == meet_event::half ? slot::inkare_last_division : slot::inkare_division;
  return option_slots[base + u];
}

std::string name_of(const univ_runner& r) { return field_text(r.name); }
std::string univ_of(const univ_runner& r) { return field_text(univ_table[r.univ].name); }

void text(int x, int y, const std::string& s, int font = font_main) {
  draw_string_to_handle(x, y, s, text_grey(), font);
}

// Lays out each division's first eight from the per-grade place codes.
void division_blocks(meet_event e, const meet_fields& f) {
  for (int d = 1; d <= 4; ++d) {
    const int x = block_x[d - 1], y0 = block_y[d - 1];
    text(x, y0 - 20, format_text("対校戦%d部", d));
    for (const univ_runner& r : univ_runner_table) {
      if (!ran(r, f) || meet_division(e, r.univ) != d) continue;
      const int code = (r.*f.inkare_place)[r.grade - 1];
      const int p = code % 10000;
      // Skips codes whose division differs from the block being drawn, and places from the ninth
      // on.
      if (code / 10000 != d || p >= 8) continue;
      // Rows are placed by the 0-based place, 20 pixels apart.
      const int y = y0 + 20 * p;
      const double t = r.meet_time;
      // 1805.37 s splits into 30 minutes and 5 seconds.
      const int m = static_cast<int>(t / 60);
      const int s = static_cast<int>(t - 60 * m);
      text(x, y, format_text("%2d位", p + 1));
      text(x + 40, y, format_text("%s(%d) ", name_of(r).c_str(), r.grade) + univ_of(r));
      text(x + 300, y, format_text("%02d分%02d秒", m, s));
      // The thousandths of a second: 1805.37 gives 1805370 - 1805000, printed as 370 in the
      // smaller font.
      text(x + 374, y, format_text("%03d", static_cast<int>(1000 * t) - 1000 * static_cast<int>(t)), font_12);
    }
  }
  text(100, 711, "※各部8位までの入賞者の所属大学は名声を獲得(1位8名声…8位1名声)");
}

// Scans the table once per place and relies on each meet_place being held by a single slot.
void first_eight(const meet_fields& f) {
  for (int p = 0; p < 8; ++p)
    for (const univ_runner& r : univ_runner_table)
      if (ran(r, f) && r.meet_place == p)
        meet_top_row_draw(p, format_text("%s(%d) ", name_of(r).c_str(), r.grade) + univ_of(r), r.meet_time);
}

void own_runners(meet_event e, const meet_fields& f, bool inkare) {
  if (my_univ < 0 || my_univ >= univ_count) return;
  const std::string own = field_text(univ_table[my_univ].name);
  text(100, 50, inkare ? format_text("あなたの大学　%sの選手の結果(対校戦%d部)", own.c_str(), meet_division(e, my_univ))
                       : format_text("あなたの大学　%sの選手の結果", own.c_str()));
  std::vector<int> mine;
  for (int i = 0; i < univ_runner_count; ++i)
    if (univ_runner_table[i].univ == my_univ && ran(univ_runner_table[i], f)) mine.push_back(i);
  // Orders the player's runners by their overall meet place, with a stable sort so equal places
  // keep slot order.
  std::stable_sort(mine.begin(), mine.end(),
                   [](int a, int b) { return univ_runner_table[a].meet_place < univ_runner_table[b].meet_place; });
  for (size_t n = 0; n < mine.size(); ++n) {
    const univ_runner& r = univ_runner_table[mine[n]];
    // Rows get the 0-based place within the division on the inter-college date, and the overall
    // place otherwise.
    const int place = inkare ? (r.*f.inkare_place)[r.grade - 1] % 10000 : r.meet_place;
    meet_own_row_draw(static_cast<int>(n), place, format_text("%s(%d)", name_of(r).c_str(), r.grade), r.meet_time,
                      std::find(std::begin(meet_pb_list), std::end(meet_pb_list), mine[n]) != std::end(meet_pb_list));
  }
}

}  // namespace

void meet_results_draw(meet_event e) {
  const meet_fields& f = meet_fields_of(e);
  const meet_kind k = meet_kind_on(e, cur_month, cur_day);
  meet_result_head_draw(f.title[static_cast<int>(k)]);
  // A value of 1 in meet_view_own shows the player's runners. Any other value shows the whole
  // field.
  if (option_slots[slot::meet_view_own] == 1)
    own_runners(e, f, k == meet_kind::inkare);
  else if (k == meet_kind::inkare)
    division_blocks(e, f);
  else
    first_eight(f);
  meet_result_switch_draw("大学");
  screen_flip();
}

void meet_results_screen(meet_event e) {
  meet_results_loop([e] { meet_results_draw(e); });
}

void meet_results_loop(const std::function<void()>& draw) {
  if (vacation_active == 1) return;
  meet_result_loop(draw);
}

void race_track5000_results_draw() { meet_results_draw(meet_event::m5000); }
void race_track10000_results_draw() { meet_results_draw(meet_event::m10000); }
void race_half_results_draw() { meet_results_draw(meet_event::half); }

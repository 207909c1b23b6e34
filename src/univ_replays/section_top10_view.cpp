/*
 * Builds the all-time top-ten (歴代10傑) page of one relay section and waits for 戻る. The university
 * and high-school entry points differ only in the relay name and in the callable that supplies
 * each place, and both hand these to one shared page builder.
 */
#include "univ_replays/section_top10_view.h"

#include <functional>

#include "core/game_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "univ_replays/records_pages.h"

namespace {

// The page of a relay named `relay` (null for an unknown race: only 戻る), its ten places from
// place_of, then the wait for 戻る.
void top10_view(const char* relay, int section, const std::function<section_top10_place(int)>& place_of) {
  std::vector<page_text> t{{0, 18, "戻る", button_green()}};
  if (relay) {
    t.push_back({200, 100, format_text("%s　%d区歴代10傑", relay, section + 1)});
    for (int p = 0; p < 10; ++p) {
      const section_top10_place r = place_of(p);
      // Rows are 30 px apart from y 140, so place 1 sits at 140 and place 10 at 410.
      const int y = 140 + 30 * p;
      t.push_back({200, y, format_text("%2d位", p + 1)});
      t.push_back({250, y, records_min_sec02(r.time)});
      t.push_back({350, y, format_text("%s(%d) %s", r.runner.c_str(), r.grade, r.school.c_str())});
      t.push_back({700, y, format_text("%d年に記録", r.year)});
    }
  }
  show_page(t);
  // A failed wait sets game_mode 1, and the next check then leaves the page without polling.
  if (!wait_fresh_input()) game_mode = 1;
  if (game_mode == 1) return;
  // The loop body is empty: the condition polls until a left click lands in 戻る's box
  // (0,18)-(50,34), idle_poll returns false or game_mode turns 1.
  while (!left_clicked(0, 18, 50, 34) && idle_poll() && game_mode != 1) {
  }
}

}  // namespace

void section_all_time_top10_view(int race, int section) {
  const char* relay = race == 10 ? "10月駅伝" : race == 11 ? "11月駅伝" : race == 1 ? "正月駅伝" : nullptr;
  top10_view(relay, section, [&](int p) { return univ_section_top10(race, section, p); });
}

void koukou_section_all_time_top10_view(int type, int section) {
  const char* relay = type == 1 ? "年末駅伝" : type == 3 ? "居間駅伝" : nullptr;
  top10_view(relay, section, [&](int p) { return koukou_section_top10_place(type, section, p); });
}

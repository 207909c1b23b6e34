// The runner page and the school page that the university negotiation list opens: the same
// pages the runner and school screens draw, without their lists and the manager's actions.
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_actions.h"
#include "screens/runner_screen.h"
#include "screens/school_screen.h"
#include "season/koukou_rankings.h"
#include "season/scouting.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/game_screens.h"
#include "shell/shell_state.h"

namespace {

constexpr int step_ms = 200;

bool koukou_valid(int k) { return k >= 0 && k < koukou_count; }

bool back_clicked() { return left_clicked(10, 30, 90, 46); }

// The four green race names: x of the name and the race type it opens.
constexpr struct {
  int x, race_type;
} race_links[] = {{150, 0}, {300, 2}, {450, 1}, {600, 3}};

// A race name held down opens its viewer; true when one was opened.
bool race_link_poll(int school) {
  for (const auto& l : race_links) {
    const int button = mouse_down_in_rect(l.x, 112, l.x + 96, 128);
    if (button == 0) continue;
    const bool shift = shift_held();
    if (button == 1)
      shift ? koukou_last_gaiyou_view(school, l.race_type) : koukou_last_school_gaiyou_view(school, l.race_type);
    else
      shift ? koukou_meet_records_view(school, l.race_type) : koukou_school_records_view(school, l.race_type);
    return true;
  }
  return false;
}

}  // namespace

void kakutoku_koukou_runner_draw() {
  clear_draw_screen();
  draw_string_to_handle(10, 30, "戻る", button_green(), font_main);
  if (koukou_runner_valid(sel_koukou_runner)) {
    const koukou_runner& r = koukou_runner_table[sel_koukou_runner];
    koukou_runner_page_draw(sel_koukou_runner, false);
    if (koukou_valid(r.koukou))
      draw_string_to_handle(550, 30, field_text(koukou_school_table[r.koukou].name), text_grey(), font_24);
    if (r.koukou == my_koukou)
      draw_page_texts({{400, 150, format_text("一緒に練習成長回数%d回", r.train_together_growth)}});
    else
      draw_page_texts({{380, 150, format_text("仲良し度 %d", r.friendship)}});
  }
  draw_page_texts({{0, 728, "※スピードとスタミナのランクは大学基準で表示しています。"},
                   {0, 748, "単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力"}});
  screen_flip();
}

void kakutoku_koukou_runner_view() {
  kakutoku_koukou_runner_draw();
  while (!back_clicked())
    if (!idle_poll()) return;
}

void kakutoku_koukou_school_draw() {
  clear_draw_screen();
  draw_string_to_handle(10, 30, "戻る", button_green(), font_main);
  if (koukou_valid(shown_koukou)) {
    const koukou_team& k = koukou_school_table[shown_koukou];
    koukou_school_page_draw(shown_koukou, k.ikuseiryoku + (shown_koukou == my_koukou ? option_slots[slot::meishou_bonus] : 0), false);
  }
  draw_page_texts({{0, 688, koukou_race_links_legend}});
  screen_flip();
}

void kakutoku_koukou_school_view() {
  kakutoku_koukou_school_draw();
  while (!back_clicked()) {
    if (race_link_poll(shown_koukou)) {
      if (game_mode == 1) return;
      kakutoku_koukou_school_draw();
      wait_timer(step_ms);
    }
    if (left_clicked(150, 600, 358, 616)) {
      koukou_rankings_update();
      kakutoku_koukou_school_draw();
    }
    if (!idle_poll()) return;
  }
}

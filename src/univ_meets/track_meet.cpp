/*
 * Computes the fraction that a runner's state and the day's weather add to a closed-form meet
 * time, and draws the shared meet result screen. A caller builds one frame from
 * meet_result_head_draw, then rows from meet_top_row_draw or meet_own_row_draw, then
 * meet_result_switch_draw, and hands that frame function to meet_result_loop. The loop redraws
 * through it on every pass and flips option_slots[meet_view_own], which a frame can read to choose
 * which set of rows it shows.
 */
#include "univ_meets/track_meet.h"

#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "shell/settings.h"

double meet_state_fraction(int condition, int fatigue, int injury, int wind_tolerance, int heat_tolerance) {
  // Condition below 100 and fatigue each add 0.0003 a point, scaled by a settei_bl ratio, and
  // injury 1 adds a flat 0.2; for example condition 90, fatigue 0 and ratios of 1 give 10 × 0.0003
  // = 0.003.
  double w = (100 - static_cast<double>(condition)) * 0.0003 * static_cast<double>(settei_bl[0]) /
                 static_cast<double>(settei_bl[1]) +
             static_cast<double>(fatigue) * 0.0003 * static_cast<double>(settei_bl[2]) /
                 static_cast<double>(settei_bl[3]) +
             (injury == 1 ? 0.2 : 0.0);
  const double wind = 100 - wind_tolerance;
  // Each higher wind class adds a steeper slope and a larger constant; class 2 with tolerance 60
  // adds 40 × 0.00015 + 0.005 = 0.011, and classes outside 1-4 add nothing.
  switch (wind_class) {
    case 1: w += wind * 0.00005; break;
    case 2: w += wind * 0.00015 + 0.005; break;
    case 3: w += wind * 0.0003 + 0.015; break;
    case 4: w += wind * 0.0005 + 0.03; break;
    default: break;
  }
  // 極寒 adds nothing here: the cold term belongs to courses that climb.
  const double heat = 100 - heat_tolerance;
  // Heat works like wind but has only three classes, so a temperature_class of 4 or more adds
  // nothing.
  switch (temperature_class) {
    case 1: w += heat * 0.00005; break;
    case 2: w += heat * 0.00015 + 0.005; break;
    case 3: w += heat * 0.0003 + 0.015; break;
    default: break;
  }
  return w;
}

namespace {
void text(int x, int y, const std::string& s, int font = font_main) { draw_string_to_handle(x, y, s, text_grey(), font); }
}  // namespace

void meet_result_head_draw(const std::string& title) {
  clear_draw_screen();
  draw_string_to_handle(890, 0, "イベント終了＞＞", button_green(), font_main);
  text(0, 30, title);
  text(150, 30, temperature_text());
  text(200, 30, wind_text());
}

void meet_top_row_draw(int p, const std::string& who, double seconds) {
  const int y = 80 + 40 * p;
  // The time is truncated to whole seconds before it is split into minutes and seconds, so 125.9 s
  // is shown as 02分05秒.
  const int t = static_cast<int>(seconds);
  text(10, y, format_text("%2d位", p + 1), font_24);
  text(100, y, who, font_24);
  text(500, y, format_text("%02d分%02d秒", t / 60, t % 60), font_24);
}

void meet_own_row_draw(int n, int place, const std::string& who, double seconds, bool pb) {
  const int x = n < 20 ? 100 : 600;
  // Rows 0-19 fill a left column at x 100 and rows from 20 on restart at the top of a right column
  // at x 600, 24 pixels apart; n = 23 lands at x 600, y 152.
  const int y = 80 + 24 * (n < 20 ? n : n - 20);
  const int t = static_cast<int>(seconds);
  text(x, y, format_text("%4d位", place + 1));
  text(x + 70, y, who);
  text(x + 200, y, format_text("%02d分%02d秒", t / 60, t % 60));
  if (pb) text(x + 280, y, "※PB");
}

void meet_result_switch_draw(const char* school) {
  text(100, 751, format_text("↑↓で全体上位表示とあなたの%sの結果表示を切替", school));
}

void meet_result_loop(const std::function<void()>& draw) {
  draw();
  // When no fresh input arrives, the screen is left after its first draw.
  if (!wait_fresh_input()) return;
  draw();
  int32_t& view = option_slots[slot::meet_view_own];
  while (game_mode != 1 && game_mode != -1) {
    if (click_in_rect(890, 0, 1023, 16) == 1 || key_pressed_released(KEY_RETURN)) {
      wait_timer(200);
      return;
    }
    // Both keys wrap within 0 and 1, so either key simply toggles the view.
    if (key_pressed_released(KEY_UP)) view = view - 1 < 0 ? 1 : view - 1;
    if (key_pressed_released(KEY_DOWN)) view = view + 1 > 1 ? 0 : view + 1;
    if (!idle_poll()) return;
    draw();
  }
}

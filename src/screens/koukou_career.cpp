/*
 * Shows one runner's high-school record on a page of its own and waits for 戻る. The record comes
 * from univ_runner_koukou_career for the selected university runner, or from r_page_koukou for the
 * graduates browser's selected row, with both indices clamped. The school name appears only when
 * its index is in range.
 */
#include "screens/koukou_career.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "screens/runner_records.h"
#include "screens/screen_state.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/shell_state.h"

void koukou_career_frame_draw(const koukou_runner& record) {
  clear_draw_screen();
  draw_string_to_handle(10, 30, "戻る", button_green(), font_main);
  draw_string_to_handle(300, 30, field_text(record.name), text_grey(), font_24);
  if (record.koukou >= 0 && record.koukou < koukou_count)
    draw_string_to_handle(550, 30, field_text(koukou_school_table[record.koukou].name), text_grey(), font_24);
  koukou_record_draw(record, text_grey());
  screen_flip();
}

void univ_runner_koukou_career_draw() {
  koukou_career_frame_draw(univ_runner_koukou_career[std::clamp(sel_univ_runner, 0, univ_runner_count - 1)]);
}

void graduate_koukou_career_draw() { koukou_career_frame_draw(r_page_koukou[std::clamp(r_sel_row, 0, 9)]); }

// Returns on a click in the career_back box, a closed window or a failing idle_poll; callers check
// game_mode afterwards.
void koukou_career_wait() {
  while (game_mode != 1) {
    if (left_clicked(career_back_x1, career_back_y1, career_back_x2, career_back_y2)) return;
    if (!idle_poll()) return;
  }
}

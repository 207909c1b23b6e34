// The high-school career page (高校時代): what a university runner achieved in high school, read
// from the high-school record kept of him when he entered university. One frame serves the
// runner screen and the graduates browser; each draws it once and waits for its 戻る.
#pragma once
#include "core/records.h"

// 戻る at (10, 30)-(90, 46).
inline constexpr int career_back_x1 = 10, career_back_y1 = 30, career_back_x2 = 90, career_back_y2 = 46;

// Clears the screen, draws the page of the record (whose koukou must be a school) and flips.
void koukou_career_frame_draw(const koukou_runner& record);
// The page of univ_runner_koukou_career[sel_univ_runner].
void univ_runner_koukou_career_draw();
// The page of the graduate on the graduates browser's row r_sel_row.
void graduate_koukou_career_draw();
// Waits for a left click on 戻る; a closed window sets game_mode to 1 and ends the wait.
void koukou_career_wait();

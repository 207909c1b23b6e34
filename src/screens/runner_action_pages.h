// The manager's actions on a runner as the player meets them: the messages of 一緒に練習 and
// 熱烈勧誘 by hand, the automatic mode's switch and the season turn's automatic actions, the
// training target for the whole squad, and renaming a runner or writing his memo. The rules
// themselves are in runner_actions.h.
#pragma once
#include <string>
#include <vector>

// The result box over the current frame: (280, 170)-(800, 240) filled with (0, 50, 0), the
// message at (300, 180) and "Hit any key or click" at (300, 200); any input, then 400 ms. The
// news screen's reminders use the same box from y 160.
void action_result_box(const std::string& message, int box_top = 170);
// The larger box (200, 350)-(1000, 530) with lines from (210, 360) 25 pixels apart and "Hit any
// key or click" at (500, 500); any input, then 400 ms.
void manager_box(const std::vector<std::string>& lines);

// The action button of the high-school face for runner r: in the automatic mode it names him
// as a target; by hand it practises with a runner of my_koukou and courts any other.
void runner_action_button(int runner);
// The mode switch: toggles auto_mode and explains the new mode.
void auto_mode_switch();
// The season turn's automatic 一緒に練習 and 熱烈勧誘 with the two named runners (auto_mode 1).
void auto_practice_and_courting();
// 全選手この練習にする: the squad of my_univ gets the training target; a page says so.
void training_target_squad_page(int univ_runner);

// Renames the runner or edits his memo (is_univ 0 high school, 1 university). ENTER stores the
// text (at most 12 / 80 bytes), ESC keeps the old one; either way a short wait page follows. An
// entry that fails changes nothing and returns to the screen; a closed window sets game_mode 1.
void runner_name_edit(int runner, bool is_univ);
void runner_memo_edit(int runner, bool is_univ);

// The runner screen (選手画面, current_screen 1): one runner at a time, a high-school runner on
// the high-school face (runner_view 0) or a university runner on the university face (1), with
// the school list on the left, the shown school's runners in the middle and the runner's page on
// the right, and the manager's actions on him.
#pragma once

// Draws one frame from the game state and flips.
void runner_screen_draw();
// The screen's input loop, called by the main loop; returns after writing current_screen or
// game_mode, or when the window went away (game_mode 1).
void runner_screen();
// The page of high-school runner `runner` that the runner screen and the scouting runner page
// share: name and grade (24 px) at (300, 30), the ability and trait lines, ID, injury, fatigue,
// condition and limit breaks, the times, the memo and the result tables. With `links` the name
// and "メモ：" are green (the runner screen's links), else grey. Nothing for an invalid runner.
void koukou_runner_page_draw(int runner, bool links);

// The records screen (記録画面, current_screen 5): the 高校 and 大学 tabs, the grade filter, the
// column of 25 categories and the page of the chosen one (univ_replays/records_pages.h).
#pragma once

// Draws the frame with the current tab and category and shows it. The category's lists are
// computed when the tab, category, filter or page changed since the last draw, or when the
// screen was (re)entered.
void records_screen_draw();
// The screen's loop: returns after a link or 進む changed current_screen or game_mode, or when
// the window went away (game_mode 1).
void records_screen();

// The pages of the news screen, one for each of the 36 dates of the year: what happens today
// (the footer), the results of earlier events, and now and then a ranking or a rule of the game.
#pragma once

// The view variable that ↑ and ↓ switch on a date's page.
enum class page_toggle { none, meet_view_own, ekiden01_result_view };
page_toggle news_toggle_of(int month, int day);

// Draws the page of the current date inside the news screen's frame: its body, the weather of
// the race it reports, and its three footer lines. The ranking pages leave their order in the
// shared ranking buffers. False when the window was closed while the race day's weather was
// looked up: the page is then left unfinished.
bool news_page_draw();

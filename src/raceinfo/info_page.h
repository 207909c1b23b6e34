// What the race information pages share: the 戻る button of the pages that only inform, their
// wait, and the time texts.
#pragma once
#include <string>

// Waits until no key or button is held, then until one is pressed, then polls the 戻る button
// (0, 18)-(50, 34) every millisecond until a left click leaves. Keys and right clicks do
// nothing. A closed window sets game_mode to 1 and leaves; so does game_mode 1 on entry.
void info_page_wait_back();

// "%d時間%02d分%02d秒" (or any format of hours, minutes, seconds) of the whole seconds of t.
std::string race_time_text(const char* format, double t);

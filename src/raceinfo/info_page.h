// What the race information pages share: the 戻る button of the pages that only inform, their
// wait, and the time texts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Waits until no key or button is held, then until one is pressed, then polls the 戻る button
// (0, 18)-(50, 34) every millisecond until a left click leaves. Keys and right clicks do
// nothing. A closed window sets game_mode to 1 and leaves; so does game_mode 1 on entry.
void info_page_wait_back();

// "%d時間%02d分%02d秒" (or any format of hours, minutes, seconds) of the whole seconds of t.
std::string race_time_text(const char* format, double t);

// Steps an index down with `back_key` and up with `on_key` (each once released), wrapping over
// count values. True when it moved. Keys are not read while the window is inactive.
bool wrap_step_keys(int32_t& index, int count, int back_key, int on_key);
// The sections with ← and →.
bool section_step_keys(int32_t& section, int count);
// The same for a page index with ↑ and ↓.
bool page_step_keys(int32_t& page, int count);

// The loop of a page of one section opened from a race view by a letter key: 戻る (0, 30)-(64, 46)
// or that key leaves, ← → step the section and redraw, `extra` polls the page's own controls.
// A closed window sets game_mode to 1 and leaves.
void section_page_loop(int leave_key, int32_t& section, int count, const std::function<void()>& redraw,
                       const std::function<void()>& extra = {});

// What the university and the high-school track meets share: the fraction of the closed-form
// time that the runner's state and the day's weather add, and the result screen (the first
// eight of the whole field or the player's own runners, switched with ↑ and ↓).
#pragma once
#include <functional>
#include <string>


// Condition, fatigue, injury, wind and heat as a fraction of the model time, summed in that
// order. No cold term: a track (and the half's course) lies at height 0.
double meet_state_fraction(int condition, int fatigue, int injury, int wind_tolerance, int heat_tolerance);
template <class runner>
double meet_state_fraction(const runner& r) {
  return meet_state_fraction(r.condition, r.fatigue, r.injury, r.wind_tolerance, r.heat_tolerance);
}

// "イベント終了＞＞" and the meet's title, temperature and wind on a cleared screen.
void meet_result_head_draw(const std::string& title);
// Row p (0-7) of the whole field's first eight in the 24-pixel font.
void meet_top_row_draw(int p, const std::string& who, double seconds);
// Row n of the player's runners: place, name, time and "※PB" (a second column after 20 rows).
void meet_own_row_draw(int n, int place, const std::string& who, double seconds, bool pb);
// The switch line at (100, 751), "↑↓で全体上位表示とあなたの<school>の結果表示を切替".
void meet_result_switch_draw(const char* school);
// The result screen's loop over `draw`: fresh input, then イベント終了＞＞ or ENTER leave, ↑ and ↓
// switch meet_view_own; redrawn every pass. Returns when the player leaves or the window goes.
void meet_result_loop(const std::function<void()>& draw);

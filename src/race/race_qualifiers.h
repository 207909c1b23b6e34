// What the two university qualifiers share: the New Year qualifier (正月駅伝予選, a road race on
// the one engine) and the November qualifier (11月駅伝予選, a closed-form 10,000 m). A school is
// scored by a fixed number of its runners; the best schools of the order join the seeds of the
// relay; both keep a result history, a last state, the runners' diaries and the chronicles.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "race/race_desc.h"

// Scorers per school and the schools that qualify.
constexpr int yosen01_scorers = 10;
constexpr int yosen01_qualifiers = 10;
constexpr int yosen11_scorers = 8;
constexpr int yosen11_qualifiers = 7;
// Added to the team time of a school with fewer runners than it needs: it ranks behind every
// school with a full score and can qualify only where those leave room.
constexpr double qualifier_short_offset = 1e7;

// Whether a runner ran the qualifier, and his time.
bool qualifier_runs(const race_desc& d, const univ_runner& r);
double qualifier_time(const race_desc& d, const univ_runner& r);
// The runners who ran by their time (equal times in slot order), each given his 0-based place;
// sort_idx holds all 1600 slots in that order.
std::vector<int> qualifier_finishing_order(const race_desc& d);
// The school order from univ_team.race_total_time: the history shifted, univ_sort_idx the full
// scores by team time, then the short schools, then the universities outside the field (equal
// keys in index order); the newest edition of every history (place -1 and 360001 outside).
void qualifier_close(const race_desc& d, int scorers);
// The first `places` schools of univ_sort_idx that ran get `qualified`, every other university
// loses it; then every seed gets it.
void qualifier_qualify(const race_desc& d, int places, int32_t univ_team::*qualified, int32_t univ_team::*seed);
// The runners' diaries (false when the window went away: game_mode 1).
bool qualifier_diaries(const race_desc& d);
// The relay chronicle, the manager's career log and every university's chronicle; false as above.
bool qualifier_logs(const race_desc& d, const std::vector<int>& order);
// Section s of an individual road race (the New Year qualifier, the student half marathon): the
// set-up, then every 100 m step followed by `after_step`(k) when given and by the progress banner
// ("%d区の走路を準備中です…  %d" with s + 1 and k) with the message pump, so the window stays
// alive for the whole simulation. False when the window was closed (game_mode is then 1).
bool individual_race_run_section(const race_desc& d, int s, const std::function<void(int k)>& after_step = {});

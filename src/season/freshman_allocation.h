// The lottery that gives every first-year his school, shared by the new game and the school-year
// change: the first-years are ranked fastest first and drawn one after another onto the schools,
// each draw weighted (universities by fame and scouting, high schools by fame) among the schools
// that still have room, until every school holds its first-years.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

constexpr int univ_freshmen_per_school = 10;
constexpr int koukou_freshmen_per_school = 5;
constexpr int univ_freshmen_total = 400;
constexpr int koukou_freshmen_total = 8705;

// The weighted draw: for each of `draws` first-years in turn, r = GetRand(T - 1) over the total
// T of the schools with fewer than `cap` first-years, and the school is the lowest whose running
// weight exceeds r. Weights below zero count as zero. The result holds the school of each draw,
// or -1 when the total was 0 (nothing is drawn then). Totals are summed in 64 bits.
std::vector<int32_t> weighted_draw_places(const std::vector<int64_t>& weight, int cap, int draws);

// Ranks the university runners into sort_key / sort_idx: first-years by enrollment_5000, fastest
// first, everybody else behind with 360001; equal keys in slot order.
void univ_freshmen_rank();
// The same for the high-school runners by enrollment_1500 into koukou_runner_sort_key / _idx.
void koukou_freshmen_rank();
// Draw weight of university u: its fame plus trunc((0.1 x scouting + 1) x highest fame / 20).
int64_t univ_alloc_weight(int u, int32_t max_fame);
// Draws the ranked first-years (the rankings above) onto the schools; a first-year for whom the
// draw finds no school keeps the one he has.
void univ_freshmen_allocate();
void koukou_freshmen_allocate();

// The check of the first-years per school: the failure text (UTF-8) when their total is not 400
// (8,705), else when the first school in index order does not hold exactly 10 (5); nothing when
// all add up.
std::optional<std::string> univ_freshman_check_text();
std::optional<std::string> koukou_freshman_check_text();

// ---- the school-year change ---------------------------------------------------------------------
// Fame of every school as it stood at the draw of this school year's change (the negotiation odds
// are taken from these).
extern int32_t kakutoku_univ_fame[univ_count];
extern int32_t kakutoku_koukou_fame[koukou_count];

// Copies the universities' fame, ranks the first-years and draws them (univ_runner.univ).
void univ_freshman_allocate();
// Copies the high schools' fame, ranks the first-years and draws them (koukou_runner.koukou).
void koukou_freshman_allocate();
// When the player's university adopts his high school (kantoku_affiliated 0): every freshman from
// my_koukou among the ranked 400 who was drawn elsewhere swaps universities with the slowest
// freshman of my_univ who is not from my_koukou. Expects the ranking of univ_freshman_allocate.
void affiliated_exchange();
// Every high-school runner loses his offer; then each of the 400 ranked freshmen's high-school
// record receives the offer of the freshman's university and slot.
void freshman_offers_set();
// Shows a failed check (cleared screen, the text at (0, 150) in grey, any key) and sets game_mode
// to 1. False after a failure; true when the check passed.
bool univ_freshman_check();
bool koukou_freshman_check();

// The generation of the schools and runners of a new game: the fixed layout of the runner slots,
// the reset of every school's, area's and record book's histories, the first season's seeds, the
// creation of every runner and the allocation of the first-year runners to the schools.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/records.h"

// A generation step that did not add up: the text to show and where.
struct world_failure {
  std::string message;  // UTF-8
  int x = 0;
  int y = 0;
};

constexpr int univ_freshmen_per_school = 10;
constexpr int koukou_freshmen_per_school = 5;
constexpr int univ_target_place = 9;
constexpr int koukou_target_place = 7;

// ---- slot layout ---------------------------------------------------------------------------
// Slots 0-399 grade 4, 400-799 grade 3, 800-1199 grade 2, 1200-1599 grade 1, university
// slot mod 40, serial number = slot; serial_id_next 1600; every target place 9.
void univ_slots_layout();
// Slots 0-8704 grade 3, 8705-17409 grade 2, 17410-26114 grade 1, school slot mod 1741; every
// target place 7.
void koukou_slots_layout();

// ---- resets ---------------------------------------------------------------------------------
// Every university's histories, counts and records, the university record book and the seeds of
// the first season (正月駅伝 and 10月駅伝 qualification for 0-9; 11月駅伝 for 0, 1, 2, 4, 7, 9,
// 12, 23).
void univ_records_reset();
// Every high school's histories and records, every prefecture's and region's records and the
// high-school record book.
void koukou_records_reset();
// The rules of a game started by this version: compact previous-race files and the newer
// runner creation.
void rule_flags_set();

// ---- freshmen ---------------------------------------------------------------------------------
// Ranks the university runners into sort_key / sort_idx: first-years by enrollment_5000, fastest
// first, everybody else behind with 360001; equal keys in slot order.
void univ_freshmen_rank();
// The same for the high-school runners by enrollment_1500 into koukou_runner_sort_key / _idx.
void koukou_freshmen_rank();
// Draw weight of university u: its fame plus trunc((0.1 x scouting + 1) x highest fame / 20).
int64_t univ_alloc_weight(int u, int32_t max_fame);
// Draws the ranked first-years one by one onto the schools by weight (a school leaves the draw
// with 10, resp. 5, first-years); a first-year who finds no school keeps the one of his slot.
// Expects the ranking above.
void univ_freshmen_allocate();
void koukou_freshmen_allocate();
// The first school in index order without exactly 10 (resp. 5) first-years, as the failure to
// show; nothing when all add up.
std::optional<world_failure> univ_freshmen_check();
std::optional<world_failure> koukou_freshmen_check();

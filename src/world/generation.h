// The generation of the schools and runners of a new game: the fixed layout of the runner slots,
// the reset of every school's, area's and record book's histories, the first season's seeds, the
// creation of every runner and the allocation of the first-year runners to the schools.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/records.h"
#include "season/freshman_allocation.h"

// A generation step that did not add up: the text to show and where.
struct world_failure {
  std::string message;  // UTF-8
  int x = 0;
  int y = 0;
};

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
// The ranking and the draw of the first-years: season/freshman_allocation.h.
// The failure of the check of the first-years per school, as the page to show.
std::optional<world_failure> univ_freshmen_check();
std::optional<world_failure> koukou_freshmen_check();

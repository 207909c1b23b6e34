// The road-race step engine: every runner of every team over the course in 100 m steps, section
// by section, with packs, pushes, the team orders and the start dash, recorded into the step
// grids of the teams and runners and into the time analysis. The race is described by a
// race_desc; the random draws come in a fixed order, so one generator state gives one race.
#pragma once
#include "race/race_desc.h"
#include "race/race_tables.h"

// Race start: team totals and step grids, the runners' flags, and the time-analysis records with
// each entered runner's identity and raw section time.
void race_start_reset(const race_desc& d);
// The manager's call: cleared, its steps set and its sizes drawn for every university.
void race_call_setup(const race_desc& d);
// The orders of every university cleared (before the order screens).
void race_orders_clear();
// The wave of a fast start and the success of a hold-back drawn for every university and section.
void race_order_draws(const race_desc& d);

// Section set-up: the runners' speed for the section and their work fields.
void race_section_setup(const race_desc& d, int s);
// One 100 m step of every runner in the section. False when the race day has to end at once (the
// window was closed: game_mode is then 1).
bool race_step(const race_desc& d, int s, int k);
// Set-up and every step of section s; false as race_step.
bool race_run_section(const race_desc& d, int s);

// A runner's own time for step k of section s, before the packs (he must be in the section).
double race_runner_own_step_time(const race_desc& d, int r, int s, int k);

// The gap within which a runner joins the head's pack, and the bound of the break draws.
double race_pack_gap(const race_desc& d, int s, int k, int len);
int race_break_bound(int k, int len, int first_half = 99999, int middle = 9999);
// Packs from the arrival times of the section's runners in step order: each runner gets the pack
// number of his head (the head's 1-based position), 0 when alone; skipped runners (出 or 落) join
// nothing but keep their position. A runner joins when he arrives less than `gap` after the head.
void pack_form(const double* arrival, const bool* skip, int n, double gap, int32_t* pack);
// Start dash chance in 10000 of a runner of the given toughness.
int start_dash_chance(int toughness);
// Whether an order with the given condition fires for a university handing over at 0-based
// place `own_place`, `gap` seconds from the university at the order's place.
bool order_fires(int own_place, int place, int place_kind, double gap, int gap_limit, int gap_kind);
// The checked school-year index (grade - 1) of a runner, -1 when his record is not usable.
int race_runner_year(const univ_runner& r);
// The section a runner is entered in for this race, -1 none (or a bad record).
int race_runner_section(const race_desc& d, const univ_runner& r);

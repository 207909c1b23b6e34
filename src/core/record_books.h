// The record books saved with the game. The university book is a set of plain globals (times in
// whole seconds, 59940 = empty place, names 13-byte cp932 fields, dates year/month/day); the
// high-school book is one block (core/records.h). A new game fills both with their empty values.
#pragma once
#include <cstdint>

#include "core/records.h"

// First-year records of the track and half distances: one entry each.
extern int32_t kiroku_5000_first_year_time;
extern int32_t kiroku_5000_first_year_year;
extern int32_t kiroku_5000_first_year_month;
extern int32_t kiroku_5000_first_year_day;
extern char kiroku_5000_first_year_runner[13];
extern char kiroku_5000_first_year_univ[13];
extern int32_t kiroku_10000_first_year_time;
extern int32_t kiroku_10000_first_year_year;
extern int32_t kiroku_10000_first_year_month;
extern int32_t kiroku_10000_first_year_day;
extern char kiroku_10000_first_year_runner[13];
extern char kiroku_10000_first_year_univ[13];
extern int32_t kiroku_half_first_year_time;
extern int32_t kiroku_half_first_year_year;
extern int32_t kiroku_half_first_year_month;
extern int32_t kiroku_half_first_year_day;
extern char kiroku_half_first_year_runner[13];
extern char kiroku_half_first_year_univ[13];

// First-year section records of the three relays, by section.
extern int32_t kiroku_ekiden01_section_first_year_time[20];
extern int32_t kiroku_ekiden01_section_first_year_year[20];
extern char kiroku_ekiden01_section_first_year_runner[20][13];
extern char kiroku_ekiden01_section_first_year_univ[20][13];
extern int32_t kiroku_ekiden10_section_first_year_time[20];
extern int32_t kiroku_ekiden10_section_first_year_year[20];
extern char kiroku_ekiden10_section_first_year_runner[20][13];
extern char kiroku_ekiden10_section_first_year_univ[20][13];
extern int32_t kiroku_ekiden11_section_first_year_time[20];
extern int32_t kiroku_ekiden11_section_first_year_year[20];
extern char kiroku_ekiden11_section_first_year_runner[20][13];
extern char kiroku_ekiden11_section_first_year_univ[20][13];

// All-time top tens of the track and half distances, best first.
extern int32_t kiroku_5000_top10_time[10];
extern int32_t kiroku_5000_top10_year[10];
extern int32_t kiroku_5000_top10_month[10];
extern int32_t kiroku_5000_top10_day[10];
extern char kiroku_5000_top10_runner[10][13];
extern char kiroku_5000_top10_univ[10][13];
extern int32_t kiroku_5000_top10_grade[10];
extern int32_t kiroku_10000_top10_time[10];
extern int32_t kiroku_10000_top10_year[10];
extern int32_t kiroku_10000_top10_month[10];
extern int32_t kiroku_10000_top10_day[10];
extern char kiroku_10000_top10_runner[10][13];
extern char kiroku_10000_top10_univ[10][13];
extern int32_t kiroku_10000_top10_grade[10];
extern int32_t kiroku_half_top10_time[10];
extern int32_t kiroku_half_top10_year[10];
extern int32_t kiroku_half_top10_month[10];
extern int32_t kiroku_half_top10_day[10];
extern char kiroku_half_top10_runner[10][13];
extern char kiroku_half_top10_univ[10][13];
extern int32_t kiroku_half_top10_grade[10];

// All-time top tens of every section of the three relays, [section][place]; place 0 is the
// section record.
extern int32_t kiroku_ekiden01_section_top10_time[20][10];
extern int32_t kiroku_ekiden01_section_top10_year[20][10];
extern char kiroku_ekiden01_section_top10_runner[20][10][13];
extern char kiroku_ekiden01_section_top10_univ[20][10][13];
extern int32_t kiroku_ekiden01_section_top10_grade[20][10];
extern int32_t kiroku_ekiden10_section_top10_time[20][10];
extern int32_t kiroku_ekiden10_section_top10_year[20][10];
extern char kiroku_ekiden10_section_top10_runner[20][10][13];
extern char kiroku_ekiden10_section_top10_univ[20][10][13];
extern int32_t kiroku_ekiden10_section_top10_grade[20][10];
extern int32_t kiroku_ekiden11_section_top10_time[20][10];
extern int32_t kiroku_ekiden11_section_top10_year[20][10];
extern char kiroku_ekiden11_section_top10_runner[20][10][13];
extern char kiroku_ekiden11_section_top10_univ[20][10][13];
extern int32_t kiroku_ekiden11_section_top10_grade[20][10];

// Meet records (team totals) of the three relays; 360001 = none.
extern int32_t kiroku_ekiden01_team_time;
extern int32_t kiroku_ekiden01_team_year;
extern char kiroku_ekiden01_team_name[13];
extern int32_t kiroku_ekiden10_team_time;
extern int32_t kiroku_ekiden10_team_year;
extern char kiroku_ekiden10_team_name[13];
extern int32_t kiroku_ekiden11_team_time;
extern int32_t kiroku_ekiden11_team_year;
extern char kiroku_ekiden11_team_name[13];

// The high-school record book: track top tens, the national and spring relays' section top tens
// and their meet records.
extern koukou_record_book koukou_rekidai_top10;

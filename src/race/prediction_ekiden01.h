// The pre-race prediction of the New Year relay: the predicted team totals and places, the
// predicted section winners, and a detail view of the standings after every section.
#pragma once
#include <cstdint>

#include "core/records.h"

// 0 = the overall view, 1 = the detail view (the page always opens on the overall view).
extern int32_t prediction_detail_mode;
// Left edge of the detail view's first column: 10, 10 - 906, ..., 10 - 9 x 906; kept between
// visits.
extern int32_t prediction_scroll_x;

// The predicted time of every runner in the section he is entered in (360001 when he is not
// entered), and each university's predicted total: 3600001 for universities outside the field.
// Returns how many universities are in the field.
int prediction_times(double runner_time[univ_runner_count], double univ_total[univ_count]);
// The predicted winner of section s among the entered runners (the lower index on a tie), -1
// when nobody is predicted under 360001 s.
int prediction_section_winner(const double runner_time[univ_runner_count], int s);

// The page: "＜＜戻る" sets game_mode 10, "進む(ENTER)＞＞" or ENTER goes on to the race.
void prediction_ekiden01_view();

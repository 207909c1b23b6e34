// The section-time predictor of the New Year relay: a perceptron with 35 inputs (the section,
// the turn's weather and the runner's abilities), 256 rectified hidden units and one linear
// output, whose weights were trained on races of our own engine (tools/time_model/). It serves the
// automatic section placement and the pre-race prediction; the race itself never uses it.
#pragma once
#include "core/records.h"

constexpr int ai_time_inputs = 35;
constexpr int ai_time_hidden = 256;

// The parameters, assigned at start-up: hidden weights [unit][input], output weights per unit,
// hidden biases per unit and the output bias.
extern double ai_time_w1[ai_time_hidden][ai_time_inputs];
extern double ai_time_w2[ai_time_hidden];
extern double ai_time_b1[ai_time_hidden];
extern double ai_time_b2;

// The trained values (generated source, ai_time_weights.cpp): hidden weights and output
// weights as one run (unit 0's 35 weights ... unit 255's, then the 256 output weights), the
// hidden biases and the output bias.
constexpr int ai_time_weight_run = ai_time_hidden * ai_time_inputs + ai_time_hidden;
extern const double ai_time_trained_weights[ai_time_weight_run];
extern const double ai_time_trained_b1[ai_time_hidden];
extern const double ai_time_trained_b2;

// Assigns every parameter from the trained values (no file is read).
void ai_time_model_load_weights();

// The input vector of runner r on 0-based section s under the turn's temperature and wind class.
void ai_time_model_inputs(const univ_runner& r, int section, double x[ai_time_inputs]);
// The network's output y for an input vector (the time is 3000 y + 3000 seconds).
double ai_time_model_output(const double x[ai_time_inputs]);
// The predicted time in seconds of runner 0-1599 on 0-based section 0-9 of the New Year relay,
// under the current temperature and wind class. Injury is an input, not a filter.
double ai_time_model_predict(int runner, int section);

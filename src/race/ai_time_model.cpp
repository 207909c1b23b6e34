/*
 * Holds the parameters of a small network that predicts a runner's section time, and evaluates
 * that network. Loading copies the generated trained values into the four shared parameter arrays.
 * Building the inputs turns a runner, a section and the turn's weather into 35 numbers. The output
 * step runs those numbers through 256 rectified hidden units and one linear output, and predict
 * chains the two steps and scales the result to seconds. The parameters must be loaded before the
 * first prediction, which the namespace-scope initializer ensures at static initialization.
 */
#include "race/ai_time_model.h"

#include "core/formulas.h"
#include "core/game_state.h"

double ai_time_w1[ai_time_hidden][ai_time_inputs];
double ai_time_w2[ai_time_hidden];
double ai_time_b1[ai_time_hidden];
double ai_time_b2;

namespace {
// The parameters are in place before anything runs, also in programs that skip the start-up
// (tools, tests); the start-up assigns them once more.
[[maybe_unused]] const bool weights_in_place = (ai_time_model_load_weights(), true);
}  // namespace

void ai_time_model_load_weights() {
  // One index runs over the flat trained values: entries 0-8959 fill the hidden weights unit by
  // unit (256 x 35), then 8960-9215 fill the output weights.
  int i = 0;
  for (auto& unit : ai_time_w1)
    for (double& w : unit) w = ai_time_trained_weights[i++];
  for (double& w : ai_time_w2) w = ai_time_trained_weights[i++];
  for (int u = 0; u < ai_time_hidden; ++u) ai_time_b1[u] = ai_time_trained_b1[u];
  ai_time_b2 = ai_time_trained_b2;
}

void ai_time_model_inputs(const univ_runner& r, int section, double x[ai_time_inputs]) {
  for (int k = 0; k < ai_time_inputs; ++k) x[k] = 0.0;
  // A section outside 0-9, or a class outside 0-4 below, leaves its whole one-hot group at zero.
  if (section >= 0 && section < 10) x[section] = 1.0;
  if (temperature_class >= 0 && temperature_class < 5) x[10 + temperature_class] = 1.0;
  if (wind_class >= 0 && wind_class < 5) x[15 + wind_class] = 1.0;
  const int b = aptitude_code(r.aptitude_distance);
  const int p = base_power_difference(r.base_power, r.aptitude_distance);
  // These are scaled to roughly unit range: a power difference of 500 gives 0.5, and an aptitude
  // code of 1700 gives 1.0.
  x[20] = (p + 1000) / 3000.0;
  x[21] = (b - 1450) / 250.0;
  x[22] = r.injury;
  const int traits[] = {r.fatigue,   r.condition, r.nebari,         r.spurt,          r.uphill,        r.downhill,
                        r.solo,      r.toughness, r.charisma,       r.wind_tolerance, r.heat_tolerance, r.cold_tolerance};
  for (int k = 0; k < 12; ++k) x[23 + k] = traits[k] / 100.0;
}

double ai_time_model_output(const double x[ai_time_inputs]) {
  // One running index over the hidden weights and then the output weights.
  const double* w = &ai_time_w1[0][0];
  double h[ai_time_hidden];
  for (int u = 0; u < ai_time_hidden; ++u) {
    double s = 0.0;
    for (int k = 0; k < ai_time_inputs; ++k) s += x[k] * w[u * ai_time_inputs + k];
    s = s + ai_time_b1[u];
    h[u] = 0 > s ? 0.0 : s;
  }
  double y = 0.0;
  for (int u = 0; u < ai_time_hidden; ++u) y += ai_time_w2[u] * h[u];
  return y + ai_time_b2;
}

double ai_time_model_predict(int runner, int section) {
  // A runner out of range gets 360001, the no-time value. A network output of 0.2 gives 3000 x 0.2
  // + 3000 = 3600 seconds.
  if (runner < 0 || runner >= univ_runner_count) return 360001.0;
  double x[ai_time_inputs];
  ai_time_model_inputs(univ_runner_table[runner], section, x);
  return 3000.0 * ai_time_model_output(x) + 3000.0;
}

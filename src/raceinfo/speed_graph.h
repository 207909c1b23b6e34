// Speed graph (スピード推移グラフ): a runner's speed at every 100 m step of the analysed section,
// thick, with an optional runner compared, thin; blue where he ran alone, red in a pack. Opened
// from the time-analysis screens of the university and high-school relays.
#pragma once
#include <cstdint>
#include <string>

// The log of one runner in the shown section, or nothing found.
struct speed_graph_runner {
  bool found;
  const double* step_time;    // seconds per step
  const int32_t* pack;        // 0 = alone
  std::string name, school;
  int grade;
};
// The runner behind an eikyou slot (univ 1 = university runner slot, 0 = high-school runner id)
// of the current (last 0) or previous race.
speed_graph_runner speed_graph_runner_of(int slot, int univ, int last, int race_id);

struct speed_stats {
  double average, highest, lowest;  // m/s; a step of time 0 counts in none of them
};
speed_stats speed_graph_stats(const double* step_time, int steps);
// Geometry.
int speed_graph_x(int steps, int i);
int speed_graph_y(double v);

void speed_graph_view(int runner, int univ, int last, int race_id, int compare);

// Place graph (順位推移グラフ): one relay team's place at every 100 m point it has reached, with
// its current, best and worst place and the ends of the sections passed. One page for every
// university and high-school relay, live or replayed.
#pragma once
#include <vector>

struct place_graph_data {
  int points;                 // N: whole 100 m points reached
  int current, best, worst;   // 0-based places
  std::vector<int> place;     // the place at points 1..N
  std::vector<int> section_end_point;  // the point count at each section end reached
  int section_of_end[20];     // 0-based section of each entry above
};
// Reads team_point_place of the team up to distance_m over the current (is_last 0) or the
// previous race's course. A team outside the table reads no point.
place_graph_data place_graph_read(int team, int is_last, double distance_m);
// Geometry: x of point n and y of place q.
int place_graph_x(const place_graph_data& d, int n);
int place_graph_y(const place_graph_data& d, int q);

void place_graph_draw(int team, int is_univ, int is_last, double distance_m);
// The graph until 戻る(Gキー) or G.
void place_graph_view(int team, int is_univ, int is_last, double distance_m);

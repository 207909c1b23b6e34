// Stand-ins for the race information views until their screens land; each shows its name and
// waits for a key.
#include "race/race_live_subviews.h"
#include "raceinfo/speed_graph.h"
#include "shell/placeholders.h"

// placeholder until the speed graph lands
void speed_graph_view(int, int, int, int, int) { placeholder_page("スピードグラフ", "speed_graph_view"); }

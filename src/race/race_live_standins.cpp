// Stand-ins for the race information views until their screens land; each shows its name and
// waits for a key.
#include "race/race_live_subviews.h"
#include "shell/placeholders.h"

// placeholder until the time analysis lands
void time_analysis_univ_view(int) { placeholder_page("分析画面", "time_analysis_univ_view"); }

// The speed graph of a runner's section (Part of the time analysis), with an optional runner to
// compare: runner = eikyou slot, univ 1 = university, last 1 = previous race.
#pragma once

void speed_graph_view(int runner, int univ, int last, int race_id, int compare);

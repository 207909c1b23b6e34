// The standing of the 1,741 high schools: national and prefectural places by fame, and for
// 1500 m, 5000 m and 10000 m the mean of each school's seven best times with its national and
// prefectural places. Writes only those fields of koukou_team (and the ranking buffers).
#pragma once

// Shows "計算しながら走り込み中です…" and recomputes the standing.
void koukou_rankings_update();
// The computation alone. Afterwards koukou_runner_sort_idx holds the runners in order of their
// best 10000 m and team_finish_order the schools in order of their 10000 m seven-best sum.
void koukou_rankings_compute();

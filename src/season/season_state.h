// Season state saved with the game: the manager's once-per-turn actions and their histories,
// the fame reference of the school-year change, and the runner creation's limit value.
#pragma once
#include <cstdint>

// Fame of the player's university at the previous school-year change.
extern int32_t gakki_univ_pick;
// 1 = 一緒に練習 / 熱烈勧誘 already done this turn.
extern char train_together_done;
extern char recruit_done;
// Around each growth chance of a 一緒に練習 series: running is 1 while the series calls the
// growth, which then sets grew to 1 when its chance passed. Not saved.
extern char train_together_running;
extern char train_together_grew;
// High-school runners practised with / courted, newest first, -1 = empty.
extern int32_t train_together_history[5];
extern int32_t recruit_history[5];
// 仮限界点 of the runner created last.
extern double growth_ceiling_work;

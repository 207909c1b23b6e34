#include "season/news_school_summary.h"

#include "core/game_state.h"

bool news_school_summary(int code, school_summary& out) { return school_relay_summary(code, my_univ, out); }

void news_school_gaiyou_draw(int code) { school_relay_summary_draw(code, my_univ, 120); }

// The race information views a live race view opens. Each draws its own screen, waits until the
// player leaves it and returns; a closed window sets game_mode to 1.
#pragma once
#include "raceinfo/course_intro.h"
#include "raceinfo/passage_order.h"
#include "raceinfo/place_graph.h"
#include "raceinfo/time_analysis.h"
#include "raceinfo/section_entries.h"

// Section entry list of the running 正月駅伝; mode 0 shows fatigue as before the race.
void entries_ekiden01_view(int mode);
// Passage order at the sections' ends.
void passage_ekiden01_view();
// Time analysis of a high-school relay: kind 0 prefectural qualifier, 1 national, 2 regional,
// 3 spring, with the prefecture or region.
void time_analysis_koukou_view(int kind, int area);
// Time analysis of a university race (1 = the 正月駅伝).
void time_analysis_univ_view(int race);
// Place graph of a team: kind 1 = university, source 0 = the live tables, metres run so far.
void place_graph_view(int team, int kind, int source, double metres);
// Course introduction of the running race.
void course_intro_view();
// The instructions given to a team before the race and, once known, what came of them.
void instruction_list_view(int team);
// The explanation of the fast-start and hold-back orders.
void instruction_help_view();
// The explanation of the 「漢」総監督 call.
void soukantoku_call_help_view();

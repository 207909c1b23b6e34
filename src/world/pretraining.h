// Pre-training of the runners of a new world: every runner above the first year lives through
// his past school years with the season's own training turns (and, at a university, one summer
// camp a year) before the player sees him; then the figures the screens show are stored.
#pragma once

// Training turns of one past school year of a runner of university u: 36 turns and a camp of 40
// days with the camp lodge (合宿所), else 30.
int univ_pretrain_turns_per_year(int univ);
// Training turns university runner 0-1599 gets in all: 0 for a first-year, up to 228.
int univ_pretrain_turns(int runner);
// Trains every university runner, in slot order, except those of `skip_univ` (-1: none).
void univ_pretrain(int skip_univ);
// The five stored theoretical times and the speed and stamina ranks of all 1,600 runners.
void univ_pretrain_store();
// Growth steps of one high-school runner: 36 per past school year.
int koukou_pretrain_steps(int runner);
// Grows every high-school runner, in slot order, except those of `skip_koukou` (-1: none), with
// new_game_in_progress set meanwhile.
void koukou_pretrain(int skip_koukou);
// Speed and stamina ranks of all 26,115 high-school runners.
void koukou_pretrain_store();

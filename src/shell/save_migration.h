// Brings a game loaded from an older save up to date, in place. An older save carries no
// version: it is recognised by values the current game never produces (a university runner's
// nebari above 99, a university without an inter-college division). On a current save nothing
// changes and no random number is drawn.
#pragma once

// In this order, each step on its own test:
// 1. every university runner with nebari above 99 gets the 24 reserved bytes after his recent
//    half-marathon date cleared;
// 2. when runner slot 0 has nebari above 99, spurt and nebari of all runners are assigned anew
//    (spurt_nebari_assign);
// 3. when university 0 has division 0, all 40 divisions are set by fame: the ten most famous get
//    division 1 ... the ten least famous division 4, equal fame ordered by index.
void save_migrate_old();

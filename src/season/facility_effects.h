// What a university's facilities do during the season: the sums of their 育成効果 (training),
// スカウト効果 (scouting) and 疲労回復効果 (fatigue recovery) over every catalogue record the
// university owns. Sums are 64-bit: the catalogue is saved with the game.
#pragma once
#include <cstdint>

int64_t facility_training_sum(int univ);
int64_t facility_scout_sum(int univ);
int64_t facility_recovery_sum(int univ);

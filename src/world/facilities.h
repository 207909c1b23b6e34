// The facility catalogue (施設) and the facilities and money every university starts a new game
// with. The catalogue lives in shisetsu_table (core/game_state.h): records 0-11 are the
// facilities below, 12-99 stay unused.
#pragma once
#include <cstdint>

// Record numbers of the catalogue.
namespace shisetsu {
constexpr int eco_dorm = 0;         // かなりエコな木造の寮
constexpr int wooden_dorm = 1;      // まあまあな木造の寮
constexpr int rc_dorm = 2;          // 頑丈なRC造の寮
constexpr int luxury_dorm = 3;      // 高級ホテルな感じの寮
constexpr int sports_admission = 4; // スポーツ推薦制度
constexpr int scholarship = 5;      // 特待生奨学金制度
constexpr int allowance = 6;        // お小遣い支給制度
constexpr int dietitian = 7;        // 管理栄養士
constexpr int trainer = 8;          // スポーツトレーナー
constexpr int scout = 9;            // スカウト
constexpr int cross_country = 10;   // クロスカントリーコース
constexpr int camp_lodge = 11;      // 合宿所
constexpr int used = 12;
}  // namespace shisetsu

// True when university u (0-39) owns catalogue record `rec` (0-99).
bool univ_owns(int u, int rec);

// Empties every record's numbers, ownership and acquisition years (texts stay) and writes the
// twelve catalogue entries.
void shisetsu_catalogue_build();
// Gives every university, in order, its random starting facilities: one ordinary dorm with a
// random age, one admission scheme, the three staff, the cross-country course and the camp lodge
// with 30 % chance each; and the salary 700.
void shisetsu_starting_sets();
// Funds, allowances and yearly amounts of every university from the facilities it owns.
void univ_starting_finances();
// The three steps above, in order.
void shisetsu_new_game();

// University u gets the luxury dorm and loses the other three dorms.
void luxury_dorm_give(int u);
// University u owns nothing any more (いばらの道スタート) and starts with little money.
void univ_start_bare(int u);

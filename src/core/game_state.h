// The game state shared by every part of the game: the calendar, modes and selections, the
// option slots, and the fixed tables of runners, schools and areas. Everything here lives for the
// whole run, is zero when the program starts (static storage), and is referred to by index only.
// Record layouts: core/records.h.
#pragma once
#include <cstdint>

#include "core/records.h"

// ---- calendar and weather ----------------------------------------------------------------------
extern int32_t cur_year;           // 1 at a new game
extern int32_t cur_month;          // 1-12
extern int32_t cur_day;            // 5 上旬, 15 中旬, 25 下旬
extern int32_t temperature_class;  // 0 適温 1 小暑 2 中暑 3 酷暑 4 極寒
extern int32_t wind_class;         // 0 無風 1 弱風 2 中風 3 強風 4 暴風

// ---- modes and screens -------------------------------------------------------------------------
// game_mode: 0 title menu, 10 (and any other value >= 10 but 55) in-game screens, 55 run one
// turn, 1 quit, -1 window gone while an input helper waited.
extern int32_t game_mode;
// current_screen while in game: 0 MENU, 1 runner, 2 school, 3 news, 4 previous races, 5 records,
// 999 the vacation banner.
extern int32_t current_screen;

// ---- the player's schools and what the screens show ---------------------------------------------
extern int32_t my_univ;            // 0-39
extern int32_t my_koukou;          // 0-1740
extern int32_t shown_univ;         // university of the school screen
extern int32_t shown_koukou;       // high school of the school screen
extern int32_t sel_univ_runner;    // 0-1599
extern int32_t sel_koukou_runner;  // 0-26114
extern int32_t serial_id_next;     // next 通算ID (1600 after a new game)

// ---- vacation (ルンルン休暇) -----------------------------------------------------------------------
extern int32_t vacation_active;
extern int32_t vacation_until_year;
extern int32_t vacation_until_month;

// ---- once-per-turn flags -------------------------------------------------------------------------
extern int32_t turn_event_done;
extern int32_t race_done;
extern int32_t race_done_todoufuken[todoufuken_count];
extern int32_t race_done_tiku[tiku_count];
extern int32_t entry_screen_active;
extern int32_t save_load_failed;       // not saved
extern int32_t new_game_in_progress;   // not saved

// ---- option slots ----------------------------------------------------------------------------------
constexpr int option_slot_count = 1600;
extern int32_t option_slots[option_slot_count];

// Slot numbers. A per-university range holds university u at base + u.
namespace slot {
constexpr int lifetime_earnings = 0;        // bounded to [-2147473647, 2146483647]
constexpr int meishou_bonus = 1;            // from "settei/meishousettei.dat"; not trusted from a save
constexpr int meet_view_own = 2;            // 0 whole field, 1 the player's school
constexpr int easy_start = 3;               // 1 楽ちんスタート, 0 いばらの道スタート
constexpr int board_begged_total = 4;       // capped at 2000000000
constexpr int alumni_begged_total = 5;      // capped at 2000000000
constexpr int new_rules = 6;                // 1 in games started by this version
constexpr int last_compact = 7;             // 1 = previous-race files hold only the runners who ran
constexpr int reserved_8 = 8;               // a new game stores 1
constexpr int auto_mode = 9;                // 1 オートモード
constexpr int train_together_target = 10;   // high-school runner
constexpr int recruit_target = 11;          // high-school runner
constexpr int kantoku_univ = 12;            // 0 the player manages his university, 1 not
constexpr int kantoku_koukou = 13;          // 0 the player manages his high school, 1 not
constexpr int no_train_together = 14;       // 1 = 一緒に練習 switched off
constexpr int no_recruit = 15;              // 1 = 熱烈勧誘 switched off
constexpr int ability_edit_mode = 16;       // 1 砂盤モード
constexpr int nenpyouichi_kantoku_saved = 17;
constexpr int kantoku_affiliated = 18;      // 0 the player's high school is the affiliate
// 対校戦 (inter-college league), one slot per university.
constexpr int inkare_division = 100;        // 1-4
constexpr int inkare_place = 200;           // 1-10 within the division
constexpr int inkare_points = 300;
constexpr int inkare_last_division = 400;
constexpr int inkare_last_place = 500;
constexpr int inkare_last_points = 600;
constexpr int inkare_seasons = 600;         // + 100 x division (1-4) + u
constexpr int inkare_titles = 1100;
constexpr int inkare_best = 1200;           // division x 10000 + place; 0 = none yet
}  // namespace slot

// ---- university runners -----------------------------------------------------------------------------
extern univ_runner univ_runner_table[univ_runner_count];
// The runner table as the last loaded previous-race file stored it.
extern univ_runner last_univ_runner_table[univ_runner_count];
// Companion arrays by runner slot.
extern int32_t univ_runner_growth_pattern[univ_runner_count];  // 0-19
extern int32_t univ_runner_tokkun[univ_runner_count];          // special training 1-10, 0 none
extern koukou_runner univ_runner_koukou_career[univ_runner_count];  // koukou -1 = none

// ---- universities ----------------------------------------------------------------------------------------
extern univ_team univ_table[univ_count];
extern univ_team last_univ_table[univ_count];

// ---- high schools and their runners ---------------------------------------------------------------------
// A school's runners are the records whose koukou names it, wherever they stand.
extern koukou_runner koukou_runner_table[koukou_runner_count];
extern koukou_team koukou_school_table[koukou_count];

// ---- areas -------------------------------------------------------------------------------------------------
extern area_rec todoufuken_table[todoufuken_count];
extern area_rec tiku_table[tiku_count];

// ---- the field of the running or replayed high-school relay ---------------------------------------------
constexpr int koukou_race_team_max = 179;
constexpr int koukou_race_runner_max = koukou_race_team_max * 15;
extern koukou_runner koukou_race_runners[koukou_race_runner_max];
extern koukou_team koukou_race_teams[koukou_race_team_max];
// Source index in koukou_runner_table / koukou_school_table of each copy.
extern int32_t koukou_race_runner_src[koukou_race_runner_max];
extern int32_t koukou_race_team_src[koukou_race_team_max];

// ---- facility catalogue -------------------------------------------------------------------------------------
constexpr int shisetsu_count = 100;  // 12 used
extern shisetsu_record shisetsu_table[shisetsu_count];

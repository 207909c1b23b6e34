// The stored record types of the game. Each struct's byte layout is a file format: the records
// are written raw (little-endian, no header) into the saved game, the previous-race files and the
// graduates file. Sizes and field offsets are checked below; every gap is an explicit reserved
// byte array, so no struct has implicit padding. Reserved bytes are never read and are written
// back exactly as they were read.
//
// Conventions of every record: times in seconds (double in race data, whole seconds in int32
// record tables), 360001 = no time / not run, 59940 = no record yet, -1 = none, places and
// sections from 0, per-school-year arrays at element grade - 1, texts cp932 and NUL-terminated.
#pragma once
#include <cstddef>
#include <cstdint>

// Sizes shared by the tables.
constexpr int univ_count = 40;
// The structs below spell these sizes as literals (40, 16, 13, 81, 20, 300, 100), so changing a
// constant here resizes no record; only the struct text fixes the file format, and the layout
// checks at the end hold it.
constexpr int univ_runner_count = 1600;
constexpr int koukou_count = 1741;
// Equals 15 × koukou_count (1,741 × 15 = 26,115), although a runner belongs to a school only
// through its koukou field.
constexpr int koukou_runner_count = 26115;
constexpr int todoufuken_count = 47;
constexpr int tiku_count = 11;
// Also the first dimension of every team split and section-record array.
constexpr int max_sections = 20;   // 区 of one relay
// 300 steps of 100 m cap one section at 30 km.
constexpr int max_steps = 300;     // 100 m steps of one section
// The length of every race_history place and time array.
constexpr int history_editions = 100;
constexpr int name_field_bytes = 16;    // runner and school names: 12 bytes of text + NUL
// An odd width: a 13-byte name followed by an int32 or double forces a reserved filler, as in
// koukou_track_record and area_track_record.
constexpr int record_name_bytes = 13;   // record holders' names: 12 bytes of text + NUL
constexpr int memo_bytes = 81;          // 40 full-width characters + NUL

// ---------------------------------------------------------------------------------------------
// University runner (one of 1,600 slots).

struct univ_runner {
  // New ids are taken from serial_id_next in the game state.
  int32_t serial_id;          // 通算ID
  char name[16];
  int32_t univ;               // 0-39
  int32_t graduation_year;    // 0 until graduation
  int32_t grade;              // 1-4
  char memo[81];
  // memo ends at 0x20 + 81 = 0x71; these seven bytes move base_power to 0x78, the next 8-byte
  // boundary, in place of implicit padding.
  uint8_t reserved_0071[7];
  double base_power;          // A of t(d) = A d² + B d
  // Converting to int truncates toward zero, so the aptitude code is the first four decimal digits
  // of B, not a rounded value.
  double aptitude_distance;   // B; int(B x 10000) is the aptitude code
  // Holds a value in the same code space as int(aptitude_distance × 10000).
  int32_t training_target;    // aptitude code: 1500 / 1565 / 1650

  // Race work fields of the race being simulated or replayed.
  int32_t in_current_section;
  double race_speed;
  double step_time;
  double run_time;
  int32_t pack_id;            // 0 = alone
  int32_t broke_away;         // 出
  int32_t dropped;            // 落
  int32_t breakaway_step;
  int32_t drop_step;
  int32_t pack_leader;
  double muri;                // strain owed, seconds

  // Per-school-year results: relay-type races {place, time, section}, meets {place, time}.
  int32_t ekiden01_section_place[4];
  // With the int32[4] above it (16 bytes) this double[4] starts at 0xD8; each block of 16 + 32 +
  // 16 = 64 bytes puts the next relay at 0x108, then 0x148, so every double array stays 8-aligned
  // without filler.
  double ekiden01_run_time[4];
  int32_t ekiden01_section[4];
  int32_t ekiden10_section_place[4];
  double ekiden10_run_time[4];
  int32_t ekiden10_section[4];
  int32_t ekiden11_section_place[4];
  double ekiden11_run_time[4];
  int32_t ekiden11_section[4];
  int32_t yosen01_place[4];
  double yosen01_run_time[4];
  int32_t yosen01_section[4];
  int32_t yosen11_place[4];
  double yosen11_run_time[4];
  int32_t yosen11_section[4];
  int32_t half03_place[4];
  double half03_run_time[4];
  int32_t half03_section[4];
  // Example: 20003 / 10000 = 2 and 20003 % 10000 = 3, division 2, 3rd place. The meet blocks are
  // 16 + 32 = 48 bytes, starting at 0x248, 0x278 and 0x2A8.
  int32_t inkare5000_place[4];    // division x 10000 + place in the division
  double inkare5000_time[4];
  int32_t inkare10000_place[4];
  double inkare10000_time[4];
  int32_t inkarehalf_place[4];
  double inkarehalf_time[4];

  // Meet entries and meet work.
  int32_t camp_entry;
  int32_t entry_half;
  int32_t entry_5000;
  int32_t entry_10000;
  // entry_10000 ends at 0x2E8; these eight bytes put meet_time at 0x2F0.
  uint8_t reserved_02e8[8];
  double meet_time;
  int32_t meet_place;
  // Fills 0x2FC-0x2FF so the step logs begin at 0x300.
  uint8_t reserved_02fc[4];

  // Per-step logs of the latest road race of each school year [grade - 1][step].
  double split[4][300];
  // split's 4 × 300 doubles are 9,600 bytes (0x2580), so wind_hist starts at 0x300 + 0x2580 =
  // 0x2880; entry [g - 1][s] is step s of school year g.
  double wind_hist[4][300];
  double heat_hist[4][300];
  double cold_hist[4][300];
  // Each int32 log takes 4,800 bytes (0x12C0): 0x9900, 0xABC0, 0xBE80, ending at 0xD140 where
  // speed begins.
  int32_t pack_hist[4][300];
  int32_t broke_away_hist[4][300];
  int32_t dropped_hist[4][300];

  // Abilities, times and growth state.
  int32_t speed;              // letter index 0-5
  int32_t stamina;            // letter index 0-5
  // Example: a shown growth power of 80 is stored as 1680 - 80 = 1600, so a larger shown value
  // stores a smaller number.
  int32_t growth_power;       // stored as 1680 - shown value
  int32_t best_5000;
  int32_t best_10000;
  int32_t best_half;
  int32_t recent_5000;
  int32_t recent_10000;
  int32_t recent_half;
  int32_t nebari;
  int32_t spurt;
  int32_t theoretical_5000;
  int32_t theoretical_10000;
  int32_t theoretical_half;
  int32_t theoretical_1500;
  int32_t theoretical_marathon;
  // Six three-int dates of 12 bytes each run from 0xD180 to 0xD1C8.
  int32_t best_5000_date[3];      // year, month, day
  int32_t best_10000_date[3];
  int32_t best_half_date[3];
  int32_t recent_5000_date[3];
  int32_t recent_10000_date[3];
  int32_t recent_half_date[3];
  uint8_t reserved_d1c8[24];
  int32_t enrollment_5000;
  // enrollment_5000 at 0xD1E0 ends at 0xD1E4; these four bytes put karijougen at 0xD1E8.
  uint8_t reserved_d1e4[4];
  double karijougen;
  int32_t limit_break;
  int32_t limit_reached;
  int32_t ability_change;
  int32_t injury;
  int32_t fatigue;
  // The twelve abilities from recovery to solo stand in the same order as in koukou_runner.
  int32_t recovery;
  int32_t stability;
  int32_t condition;
  int32_t condition_rising;
  int32_t toughness;
  int32_t charisma;
  int32_t wind_tolerance;
  int32_t heat_tolerance;
  int32_t cold_tolerance;
  int32_t uphill;
  int32_t downhill;
  // recovery at 0xD204 through solo at 0xD230 span 44 bytes, the same as 0x48EC to 0x4918 in
  // koukou_runner, which the cross-type check at the end holds.
  int32_t solo;
  // Ends the struct at 0xD238 = 53,816, a multiple of 8, so arrays of univ_runner need no tail
  // padding and each record in a file is exactly sizeof(univ_runner).
  uint8_t reserved_d234[4];
};

// ---------------------------------------------------------------------------------------------
// University (one of 40) and its sub-records.

struct univ_race_history {
  // place takes 400 bytes, which leaves total_time on an 8-byte boundary; the struct is 400 + 800
  // = 1,200 bytes.
  int32_t place[100];         // newest edition first; -1 = did not run
  double total_time[100];     // 360001 = none
};

struct univ_section_records {
  // 80 + 80 + 260 + 80 = 500 bytes; 20 names of 13 bytes total 260, a multiple of 4, so grade
  // needs no filler.
  int32_t time[20];           // 59940 = none
  int32_t year[20];
  char name[20][13];
  int32_t grade[20];
};

struct univ_first_year_section_records {
  int32_t time[20];
  int32_t year[20];
  char name[20][13];
};

// 4 × 4 + 16 + 4 = 36 bytes; it uses the 16-byte name width, not the 13-byte one of the section
// records.
struct univ_school_record {
  int32_t time;
  int32_t year;
  int32_t month;
  int32_t day;
  char name[16];
  int32_t grade;
};

// univ_school_record without grade: 32 bytes.
struct univ_first_year_record {
  int32_t time;
  int32_t year;
  int32_t month;
  int32_t day;
  char name[16];
};

struct univ_team {
  uint8_t reserved_0000[20];
  int32_t meishou;
  char name[16];
  int32_t salary;
  int32_t funds;
  int32_t board_allowance;
  int32_t alumni_allowance;
  int32_t board_yearly;
  int32_t alumni_yearly;
  int32_t meisei;
  int32_t ikuseiryoku;
  int32_t target_place;
  int32_t camp_days;
  // [0] 正月駅伝 [1] 10月駅伝 [2] 11月駅伝 [3] 正月駅伝予選 [4] 11月駅伝予選
  univ_race_history race_history[5];
  // Per relay [0] 正月 [1] 10月 [2] 11月: wins, entries, best place (98 = none yet).
  int32_t race_counts[3][3];
  // Per relay in race_counts' order; whole seconds, with best_total_year holding the year each was
  // set.
  int32_t best_total_time[3];
  int32_t best_total_year[3];
  // Three 500-byte blocks from 0x17FC to 0x1DD8, one per relay in the same order.
  univ_section_records section_records[3];
  univ_school_record school_records[3];           // [0] 5000 m [1] 10000 m [2] half
  univ_first_year_record first_year_records[3];   // same order
  // 420 bytes each: section records without grade, from 0x1EA4 to 0x2390.
  univ_first_year_section_records first_year_section_records[3];
  int32_t qualified_ekiden01;
  int32_t qualified_ekiden10;
  int32_t qualified_ekiden11;
  int32_t entered_yosen01;
  int32_t entered_yosen11;
  int32_t seed_ekiden01;
  int32_t seed_ekiden11;
  // Moves race_total_time from 0x23AC to 0x23B0.
  uint8_t reserved_23ac[4];
  double race_total_time;     // race work
  // 20 × 300 doubles = 48,000 bytes (0xBB80), taking the struct from 0x23B8 to 0xDF38 = 57,144.
  double split[20][300];      // race work: [section][step]
};

// ---------------------------------------------------------------------------------------------
// High-school runner (26,115 in the table, one career copy per university runner slot).

struct koukou_runner {
  uint8_t reserved_0000[28];
  int32_t id;                 // own index in koukou_runner_table
  int32_t naitei_univ;        // -1 = none
  int32_t naitei_slot;        // -1 = none
  char name[16];
  int32_t koukou;             // school 0-1740; -1 in a career copy without a high-school past
  int32_t graduation_year;
  int32_t grade;              // 1-3
  char memo[81];
  // memo ends at 0x44 + 81 = 0x95; three bytes bring base_power to 0x98.
  uint8_t reserved_0095[3];
  double base_power;
  double aptitude_distance;
  int32_t aptitude_target;
  int32_t train_together_effort;
  int32_t train_together_growth;
  int32_t friendship;         // 0-100

  // Race work fields.
  int32_t in_current_section;
  // Fills 0xBC-0xBF so race_speed is 8-aligned at 0xC0.
  uint8_t reserved_00bc[4];
  double race_speed;
  double step_time;
  double run_time;
  int32_t pack_id;
  int32_t broke_away;
  int32_t dropped;
  int32_t breakaway_step;
  int32_t drop_step;
  int32_t pack_leader;
  double muri;

  // Per-school-year results.
  int32_t ekidenkoukou_section_place[3];
  // An int32[3] is only 12 bytes, so the blocks alternate between needing a gap and not: 0xF8 + 12
  // = 0x104 needs this filler, while the next int32 pair, from 0x120 to 0x138, already leaves
  // ekidenima_run_time 8-aligned.
  uint8_t reserved_0104[4];
  double ekidenkoukou_run_time[3];
  int32_t ekidenkoukou_section[3];
  int32_t ekidenima_section_place[3];
  double ekidenima_run_time[3];
  int32_t ekidenima_section[3];
  int32_t yosenkoukou_section_place[3];
  double yosenkoukou_run_time[3];
  int32_t yosenkoukou_section[3];
  int32_t tikutaikai_section_place[3];
  double tikutaikai_run_time[3];
  int32_t tikutaikai_section[3];
  int32_t zentai5000_place[3];
  double zentai5000_time[3];
  int32_t zentai1500_place[3];
  // The same gap again: zentai1500_place ends at 0x1EC.
  uint8_t reserved_01ec[4];
  double zentai1500_time[3];

  // Meet entries and meet work.
  int32_t entry_10000;
  int32_t entry_5000;
  int32_t entry_1500;
  // The three entries end at 0x214; this puts meet_time at 0x218.
  uint8_t reserved_0214[4];
  double meet_time;
  int32_t meet_place;
  // The step logs start at 0x228.
  uint8_t reserved_0224[4];

  // Per-step logs of the latest relay of each school year [grade - 1][step].
  double split[3][300];
  // split (3 × 300 doubles, 7,200 bytes) runs 0x228-0x1E48; each int32 log is 3,600 bytes (0xE10),
  // so the logs end at 0x4878. There are no wind, heat or cold logs here as univ_runner has.
  int32_t pack_hist[3][300];
  int32_t broke_away_hist[3][300];
  int32_t dropped_hist[3][300];

  // Abilities, times and growth state.
  int32_t speed;
  int32_t stamina;
  int32_t growth_power;
  // Puts enrollment_1500 at 0x4888.
  uint8_t reserved_4884[4];
  double enrollment_1500;
  // Doubles, whereas univ_runner's best times are whole-second int32 values.
  double best_5000;
  double best_1500;
  double best_10000;
  int32_t best_5000_date[3];
  int32_t best_1500_date[3];
  int32_t best_10000_date[3];
  // The three dates end at 0x48CC; this brings karijougen to 0x48D0.
  uint8_t reserved_48cc[4];
  double karijougen;
  int32_t limit_break;
  int32_t limit_reached;
  int32_t ability_change;
  int32_t injury;
  int32_t fatigue;
  int32_t recovery;
  int32_t stability;
  int32_t condition;
  int32_t condition_rising;
  int32_t toughness;
  int32_t charisma;
  int32_t wind_tolerance;
  int32_t heat_tolerance;
  int32_t cold_tolerance;
  int32_t uphill;
  int32_t downhill;
  int32_t solo;
  // Ends the struct at 0x4920 = 18,720 bytes, a multiple of 8.
  uint8_t reserved_491c[4];
};

// ---------------------------------------------------------------------------------------------
// High school (one of 1,741) and area (prefecture or region) records.
// Relay arrays: [0] 全国高校駅伝 [1] 居間駅伝 [2] 都道府県予選 [3] 地区大会.
// School track records: [0] 5000 m [1] 1500 m [2] 10000 m; best-seven: [0] 1500 [1] 5000 [2] 10000.

struct koukou_race_history {
  // The same shape and size as univ_race_history: 1,200 bytes.
  int32_t place[100];
  double time[100];
};

struct koukou_section_records {
  int32_t time[20];
  int32_t year[20];
  char runner_name[20][13];
  int32_t grade[20];
};

struct koukou_track_record {
  double time;
  int32_t year;
  int32_t month;
  int32_t day;
  char runner_name[13];
  // time, year, month and day take 20 bytes and runner_name ends at 33; these three bytes put
  // grade at 36 and make the struct 40 bytes, a multiple of 8.
  uint8_t reserved_21[3];
  int32_t grade;
};

struct koukou_team {
  uint8_t reserved_0000[20];
  int32_t meishou;
  uint8_t reserved_0018[24];
  int32_t todoufuken;
  char name[16];
  int32_t meisei;
  int32_t ikuseiryoku;
  int32_t target_place;
  // Four 1,200-byte histories from 0x50 to 0x1310, in the relay order given above the struct.
  koukou_race_history race_history[4];
  int32_t race_counts[4][3];  // wins, entries, best place (98 / 998 = none yet)
  int32_t best_total_time[4];
  int32_t best_total_year[4];
  // Four 500-byte blocks from 0x1360 to 0x1B30.
  koukou_section_records section_records[4];
  // Three 40-byte records from 0x1B30 to 0x1BA8; the best7_* arrays below index distances in a
  // different order, with [0] 1500 m.
  koukou_track_record track_records[3];
  int32_t meisei_place_zenkoku;
  int32_t meisei_place_todoufuken;
  int32_t best7_rank_zenkoku[3];
  int32_t best7_avg[3];
  int32_t best7_rank_todoufuken[3];
  int32_t qualified_ekidenkoukou;
  int32_t qualified_ekidenima;
  int32_t qualified_tikutaikai;
  int32_t tiku_representative;
  // Aligns race_total_time at 0x1BE8.
  uint8_t reserved_1be4[4];
  double race_total_time;     // race work
  // 48,000 bytes from 0x1BF0 end the struct at 0xD770 = 55,152.
  double split[20][300];      // race work
};

// 80 + 80 + 260 + 260 + 80 = 760 bytes; unlike a school's section records it also names each
// holder's school.
struct area_section_records {
  int32_t time[20];
  int32_t year[20];
  char runner_name[20][13];
  char koukou_name[20][13];
  int32_t grade[20];
};

struct area_track_record {
  double time;
  int32_t year;
  int32_t month;
  int32_t day;
  char runner_name[13];
  char koukou_name[13];
  // The two 13-byte names end at 8 + 12 + 26 = 46; these two bytes put grade at 48, and
  // reserved_34 takes the struct from 52 to 56, a multiple of 8.
  uint8_t reserved_2e[2];
  int32_t grade;
  uint8_t reserved_34[4];
};

struct area_rec {
  uint8_t reserved_0000[26];
  char name[13];
  // name ends at 0x1A + 13 = 0x27; one byte puts tiku at 0x28.
  uint8_t reserved_0027[1];
  int32_t tiku;               // region of a prefecture; unused in a region record
  // A 100-edition history in the shape of the school histories that nothing reads; only a new
  // game writes it (names empty, places -1, times 360001, counters 0, 98, 0, 998).
  char history_names[100][13];
  int32_t history_place[100];
  // history_names take 1,300 bytes (0x2C to 0x540) and history_place 400, so history_time lands at
  // 0x6D0, 8-aligned without filler.
  double history_time[100];
  int32_t history_counters[4];
  // [0] 全国高校駅伝 [1] 居間駅伝 [2] the area's own race (qualifier / regional relay).
  int32_t best_total_time[3];
  int32_t best_total_year[3];
  char best_total_koukou[3][13];
  // Three 13-byte school names end at 0xA3F; one byte aligns the section records at 0xA40.
  uint8_t reserved_0a3f[1];
  // 3 × 760 bytes from 0xA40 to 0x1328.
  area_section_records section_records[3];
  // 3 × 56 bytes end the record at 0x13D0 = 5,072.
  area_track_record track_records[3];   // [0] 5000 m [1] 1500 m [2] 10000 m
};

// ---------------------------------------------------------------------------------------------
// Facility catalogue entry (100 in shisetsu_table, 12 used).

struct shisetsu_record {
  // Indexed by university 0-39 like acquired_year; its 160 bytes put name at offset 160.
  int32_t owned[40];          // 1 = university u owns it
  char name[101];
  // name and the three descriptions take 101 + 303 = 404 bytes, a multiple of 4, so
  // training_effect lands at 564 with no filler.
  char description[3][101];
  int32_t training_effect;    // 育成効果
  int32_t scout_effect;       // スカウト効果
  int32_t recovery_effect;    // 疲労回復効果
  int32_t price;              // 万円
  int32_t upkeep;             // 万円 a year
  // One year per university in owned's order; its 160 bytes from 584 leave valid_years at 744 and
  // the record at 748.
  int32_t acquired_year[40];
  int32_t valid_years;
};

// ---------------------------------------------------------------------------------------------
// The high-school record book: all-time top tens of the track distances, of every section of the
// national and the spring relay, and the two relays' meet records.

struct koukou_track_top10_record {
  double time[10];            // 59940 = empty place
  int32_t year[10];
  int32_t month[10];
  int32_t day[10];
  // The ten doubles (80 bytes) and three int32[10] arrays bring runner_name to 200; the two name
  // tables end at 460 and grade at 500.
  char runner_name[10][13];
  char koukou_name[10][13];
  int32_t grade[10];
  // 500 to 504 keeps the size a multiple of 8, since an array of three follows in
  // koukou_record_book.
  uint8_t reserved_01f4[4];
};

struct koukou_section_top10 {
  // 200 entries per array: 800 + 800 + 2,600 + 2,600 + 800 = 7,600 bytes.
  int32_t time[20][10];       // [section][place], place 0 = the section record
  int32_t year[20][10];
  char runner_name[20][10][13];
  char koukou_name[20][10][13];
  int32_t grade[20][10];
};

struct koukou_team_record {
  int32_t time;               // 360001 = none
  int32_t year;
  char koukou_name[13];
  // 4 + 4 + 13 = 21 bytes; three more fill to 24.
  uint8_t reserved_15[3];
};

struct koukou_record_book {
  // 3 × 504 = 1,512 bytes, so section_top10 starts at 1,512 and team_record at 1,512 + 2 × 7,600 =
  // 16,712; two 24-byte team records end the book at 16,760.
  koukou_track_top10_record track_top10[3];   // [0] 5000 m [1] 1500 m [2] 10000 m
  koukou_section_top10 section_top10[2];      // [0] 全国高校駅伝 [1] 居間駅伝
  koukou_team_record team_record[2];          // same order
};

// ---------------------------------------------------------------------------------------------
// Layout checks.

#define PYD_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)

// These checks fail the build if any size or offset moves; a field added, removed or resized must
// keep every offset listed here, or saved games and previous-race files no longer line up with the
// structs.
static_assert(sizeof(univ_runner) == 53816);
PYD_AT(univ_runner, name, 0x0004);
PYD_AT(univ_runner, univ, 0x0014);
PYD_AT(univ_runner, graduation_year, 0x0018);
PYD_AT(univ_runner, grade, 0x001C);
PYD_AT(univ_runner, memo, 0x0020);
PYD_AT(univ_runner, reserved_0071, 0x0071);
PYD_AT(univ_runner, base_power, 0x0078);
PYD_AT(univ_runner, aptitude_distance, 0x0080);
PYD_AT(univ_runner, training_target, 0x0088);
PYD_AT(univ_runner, in_current_section, 0x008C);
PYD_AT(univ_runner, race_speed, 0x0090);
PYD_AT(univ_runner, step_time, 0x0098);
PYD_AT(univ_runner, run_time, 0x00A0);
PYD_AT(univ_runner, pack_id, 0x00A8);
PYD_AT(univ_runner, broke_away, 0x00AC);
PYD_AT(univ_runner, dropped, 0x00B0);
PYD_AT(univ_runner, breakaway_step, 0x00B4);
PYD_AT(univ_runner, drop_step, 0x00B8);
PYD_AT(univ_runner, pack_leader, 0x00BC);
PYD_AT(univ_runner, muri, 0x00C0);
PYD_AT(univ_runner, ekiden01_section_place, 0x00C8);
PYD_AT(univ_runner, ekiden01_run_time, 0x00D8);
PYD_AT(univ_runner, ekiden01_section, 0x00F8);
PYD_AT(univ_runner, ekiden10_section_place, 0x0108);
PYD_AT(univ_runner, ekiden10_run_time, 0x0118);
PYD_AT(univ_runner, ekiden10_section, 0x0138);
PYD_AT(univ_runner, ekiden11_section_place, 0x0148);
PYD_AT(univ_runner, ekiden11_run_time, 0x0158);
PYD_AT(univ_runner, ekiden11_section, 0x0178);
PYD_AT(univ_runner, yosen01_place, 0x0188);
PYD_AT(univ_runner, yosen01_run_time, 0x0198);
PYD_AT(univ_runner, yosen01_section, 0x01B8);
PYD_AT(univ_runner, yosen11_place, 0x01C8);
PYD_AT(univ_runner, yosen11_run_time, 0x01D8);
PYD_AT(univ_runner, yosen11_section, 0x01F8);
PYD_AT(univ_runner, half03_place, 0x0208);
PYD_AT(univ_runner, half03_run_time, 0x0218);
PYD_AT(univ_runner, half03_section, 0x0238);
PYD_AT(univ_runner, inkare5000_place, 0x0248);
PYD_AT(univ_runner, inkare5000_time, 0x0258);
PYD_AT(univ_runner, inkare10000_place, 0x0278);
PYD_AT(univ_runner, inkare10000_time, 0x0288);
PYD_AT(univ_runner, inkarehalf_place, 0x02A8);
PYD_AT(univ_runner, inkarehalf_time, 0x02B8);
PYD_AT(univ_runner, camp_entry, 0x02D8);
PYD_AT(univ_runner, entry_half, 0x02DC);
PYD_AT(univ_runner, entry_5000, 0x02E0);
PYD_AT(univ_runner, entry_10000, 0x02E4);
PYD_AT(univ_runner, reserved_02e8, 0x02E8);
PYD_AT(univ_runner, meet_time, 0x02F0);
PYD_AT(univ_runner, meet_place, 0x02F8);
PYD_AT(univ_runner, split, 0x0300);
PYD_AT(univ_runner, wind_hist, 0x2880);
PYD_AT(univ_runner, heat_hist, 0x4E00);
PYD_AT(univ_runner, cold_hist, 0x7380);
PYD_AT(univ_runner, pack_hist, 0x9900);
PYD_AT(univ_runner, broke_away_hist, 0xABC0);
PYD_AT(univ_runner, dropped_hist, 0xBE80);
PYD_AT(univ_runner, speed, 0xD140);
PYD_AT(univ_runner, stamina, 0xD144);
PYD_AT(univ_runner, growth_power, 0xD148);
PYD_AT(univ_runner, best_5000, 0xD14C);
PYD_AT(univ_runner, best_10000, 0xD150);
PYD_AT(univ_runner, best_half, 0xD154);
PYD_AT(univ_runner, recent_5000, 0xD158);
PYD_AT(univ_runner, recent_10000, 0xD15C);
PYD_AT(univ_runner, recent_half, 0xD160);
PYD_AT(univ_runner, nebari, 0xD164);
PYD_AT(univ_runner, spurt, 0xD168);
PYD_AT(univ_runner, theoretical_5000, 0xD16C);
PYD_AT(univ_runner, theoretical_10000, 0xD170);
PYD_AT(univ_runner, theoretical_half, 0xD174);
PYD_AT(univ_runner, theoretical_1500, 0xD178);
PYD_AT(univ_runner, theoretical_marathon, 0xD17C);
PYD_AT(univ_runner, best_5000_date, 0xD180);
PYD_AT(univ_runner, best_10000_date, 0xD18C);
PYD_AT(univ_runner, best_half_date, 0xD198);
PYD_AT(univ_runner, recent_5000_date, 0xD1A4);
PYD_AT(univ_runner, recent_10000_date, 0xD1B0);
PYD_AT(univ_runner, recent_half_date, 0xD1BC);
PYD_AT(univ_runner, reserved_d1c8, 0xD1C8);
PYD_AT(univ_runner, enrollment_5000, 0xD1E0);
PYD_AT(univ_runner, karijougen, 0xD1E8);
PYD_AT(univ_runner, limit_break, 0xD1F0);
PYD_AT(univ_runner, limit_reached, 0xD1F4);
PYD_AT(univ_runner, ability_change, 0xD1F8);
PYD_AT(univ_runner, injury, 0xD1FC);
PYD_AT(univ_runner, fatigue, 0xD200);
PYD_AT(univ_runner, recovery, 0xD204);
PYD_AT(univ_runner, stability, 0xD208);
PYD_AT(univ_runner, condition, 0xD20C);
PYD_AT(univ_runner, condition_rising, 0xD210);
PYD_AT(univ_runner, toughness, 0xD214);
PYD_AT(univ_runner, charisma, 0xD218);
PYD_AT(univ_runner, wind_tolerance, 0xD21C);
PYD_AT(univ_runner, heat_tolerance, 0xD220);
PYD_AT(univ_runner, cold_tolerance, 0xD224);
PYD_AT(univ_runner, uphill, 0xD228);
PYD_AT(univ_runner, downhill, 0xD22C);
PYD_AT(univ_runner, solo, 0xD230);
PYD_AT(univ_runner, reserved_d234, 0xD234);

static_assert(sizeof(univ_race_history) == 1200);
static_assert(sizeof(univ_section_records) == 500);
static_assert(sizeof(univ_first_year_section_records) == 420);
static_assert(sizeof(univ_school_record) == 36);
static_assert(sizeof(univ_first_year_record) == 32);
static_assert(sizeof(univ_team) == 57144);
PYD_AT(univ_team, meishou, 0x0014);
PYD_AT(univ_team, name, 0x0018);
PYD_AT(univ_team, salary, 0x0028);
PYD_AT(univ_team, funds, 0x002C);
PYD_AT(univ_team, board_allowance, 0x0030);
PYD_AT(univ_team, alumni_allowance, 0x0034);
PYD_AT(univ_team, board_yearly, 0x0038);
PYD_AT(univ_team, alumni_yearly, 0x003C);
PYD_AT(univ_team, meisei, 0x0040);
PYD_AT(univ_team, ikuseiryoku, 0x0044);
PYD_AT(univ_team, target_place, 0x0048);
PYD_AT(univ_team, camp_days, 0x004C);
PYD_AT(univ_team, race_history, 0x0050);
// Indexed checks pin each array element: race_history[1] = 0x50 + 1,200 = 0x500.
PYD_AT(univ_team, race_history[1], 0x0500);
PYD_AT(univ_team, race_history[2], 0x09B0);
PYD_AT(univ_team, race_history[3], 0x0E60);
PYD_AT(univ_team, race_history[4], 0x1310);
PYD_AT(univ_team, race_counts, 0x17C0);
PYD_AT(univ_team, best_total_time, 0x17E4);
PYD_AT(univ_team, best_total_year, 0x17F0);
PYD_AT(univ_team, section_records, 0x17FC);
PYD_AT(univ_team, section_records[1], 0x19F0);
PYD_AT(univ_team, section_records[2], 0x1BE4);
PYD_AT(univ_team, school_records, 0x1DD8);
PYD_AT(univ_team, school_records[1], 0x1DFC);
PYD_AT(univ_team, school_records[2], 0x1E20);
PYD_AT(univ_team, first_year_records, 0x1E44);
PYD_AT(univ_team, first_year_records[1], 0x1E64);
PYD_AT(univ_team, first_year_records[2], 0x1E84);
PYD_AT(univ_team, first_year_section_records, 0x1EA4);
PYD_AT(univ_team, first_year_section_records[1], 0x2048);
PYD_AT(univ_team, first_year_section_records[2], 0x21EC);
PYD_AT(univ_team, qualified_ekiden01, 0x2390);
PYD_AT(univ_team, qualified_ekiden10, 0x2394);
PYD_AT(univ_team, qualified_ekiden11, 0x2398);
PYD_AT(univ_team, entered_yosen01, 0x239C);
PYD_AT(univ_team, entered_yosen11, 0x23A0);
PYD_AT(univ_team, seed_ekiden01, 0x23A4);
PYD_AT(univ_team, seed_ekiden11, 0x23A8);
PYD_AT(univ_team, race_total_time, 0x23B0);
PYD_AT(univ_team, split, 0x23B8);

// The same rule holds for the high-school record: its 18,720 bytes are written raw and read back
// field for field.
static_assert(sizeof(koukou_runner) == 18720);
PYD_AT(koukou_runner, id, 0x001C);
PYD_AT(koukou_runner, naitei_univ, 0x0020);
PYD_AT(koukou_runner, naitei_slot, 0x0024);
PYD_AT(koukou_runner, name, 0x0028);
PYD_AT(koukou_runner, koukou, 0x0038);
PYD_AT(koukou_runner, graduation_year, 0x003C);
PYD_AT(koukou_runner, grade, 0x0040);
PYD_AT(koukou_runner, memo, 0x0044);
PYD_AT(koukou_runner, base_power, 0x0098);
PYD_AT(koukou_runner, aptitude_distance, 0x00A0);
PYD_AT(koukou_runner, aptitude_target, 0x00A8);
PYD_AT(koukou_runner, train_together_effort, 0x00AC);
PYD_AT(koukou_runner, train_together_growth, 0x00B0);
PYD_AT(koukou_runner, friendship, 0x00B4);
PYD_AT(koukou_runner, in_current_section, 0x00B8);
PYD_AT(koukou_runner, race_speed, 0x00C0);
PYD_AT(koukou_runner, step_time, 0x00C8);
PYD_AT(koukou_runner, run_time, 0x00D0);
PYD_AT(koukou_runner, pack_id, 0x00D8);
PYD_AT(koukou_runner, broke_away, 0x00DC);
PYD_AT(koukou_runner, dropped, 0x00E0);
PYD_AT(koukou_runner, breakaway_step, 0x00E4);
PYD_AT(koukou_runner, drop_step, 0x00E8);
PYD_AT(koukou_runner, pack_leader, 0x00EC);
PYD_AT(koukou_runner, muri, 0x00F0);
PYD_AT(koukou_runner, ekidenkoukou_section_place, 0x00F8);
PYD_AT(koukou_runner, reserved_0104, 0x0104);
PYD_AT(koukou_runner, ekidenkoukou_run_time, 0x0108);
PYD_AT(koukou_runner, ekidenkoukou_section, 0x0120);
PYD_AT(koukou_runner, ekidenima_section_place, 0x012C);
PYD_AT(koukou_runner, ekidenima_run_time, 0x0138);
PYD_AT(koukou_runner, ekidenima_section, 0x0150);
PYD_AT(koukou_runner, yosenkoukou_section_place, 0x015C);
PYD_AT(koukou_runner, yosenkoukou_run_time, 0x0168);
PYD_AT(koukou_runner, yosenkoukou_section, 0x0180);
PYD_AT(koukou_runner, tikutaikai_section_place, 0x018C);
PYD_AT(koukou_runner, tikutaikai_run_time, 0x0198);
PYD_AT(koukou_runner, tikutaikai_section, 0x01B0);
PYD_AT(koukou_runner, zentai5000_place, 0x01BC);
PYD_AT(koukou_runner, zentai5000_time, 0x01C8);
PYD_AT(koukou_runner, zentai1500_place, 0x01E0);
PYD_AT(koukou_runner, reserved_01ec, 0x01EC);
PYD_AT(koukou_runner, zentai1500_time, 0x01F0);
PYD_AT(koukou_runner, entry_10000, 0x0208);
PYD_AT(koukou_runner, entry_5000, 0x020C);
PYD_AT(koukou_runner, entry_1500, 0x0210);
PYD_AT(koukou_runner, meet_time, 0x0218);
PYD_AT(koukou_runner, meet_place, 0x0220);
PYD_AT(koukou_runner, split, 0x0228);
PYD_AT(koukou_runner, pack_hist, 0x1E48);
PYD_AT(koukou_runner, broke_away_hist, 0x2C58);
PYD_AT(koukou_runner, dropped_hist, 0x3A68);
PYD_AT(koukou_runner, speed, 0x4878);
PYD_AT(koukou_runner, stamina, 0x487C);
PYD_AT(koukou_runner, growth_power, 0x4880);
PYD_AT(koukou_runner, enrollment_1500, 0x4888);
PYD_AT(koukou_runner, best_5000, 0x4890);
PYD_AT(koukou_runner, best_1500, 0x4898);
PYD_AT(koukou_runner, best_10000, 0x48A0);
PYD_AT(koukou_runner, best_5000_date, 0x48A8);
PYD_AT(koukou_runner, best_1500_date, 0x48B4);
PYD_AT(koukou_runner, best_10000_date, 0x48C0);
PYD_AT(koukou_runner, karijougen, 0x48D0);
PYD_AT(koukou_runner, limit_break, 0x48D8);
PYD_AT(koukou_runner, limit_reached, 0x48DC);
PYD_AT(koukou_runner, ability_change, 0x48E0);
PYD_AT(koukou_runner, injury, 0x48E4);
PYD_AT(koukou_runner, fatigue, 0x48E8);
PYD_AT(koukou_runner, recovery, 0x48EC);
PYD_AT(koukou_runner, stability, 0x48F0);
PYD_AT(koukou_runner, condition, 0x48F4);
PYD_AT(koukou_runner, condition_rising, 0x48F8);
PYD_AT(koukou_runner, toughness, 0x48FC);
PYD_AT(koukou_runner, charisma, 0x4900);
PYD_AT(koukou_runner, wind_tolerance, 0x4904);
PYD_AT(koukou_runner, heat_tolerance, 0x4908);
PYD_AT(koukou_runner, cold_tolerance, 0x490C);
PYD_AT(koukou_runner, uphill, 0x4910);
PYD_AT(koukou_runner, downhill, 0x4914);
PYD_AT(koukou_runner, solo, 0x4918);
PYD_AT(koukou_runner, reserved_491c, 0x491C);
// The twelve abilities are copied one to one when a recruit enters a university.
static_assert(offsetof(univ_runner, solo) - offsetof(univ_runner, recovery) ==
              offsetof(koukou_runner, solo) - offsetof(koukou_runner, recovery));

static_assert(sizeof(koukou_race_history) == 1200);
static_assert(sizeof(koukou_section_records) == 500);
static_assert(sizeof(koukou_track_record) == 40);
PYD_AT(koukou_track_record, grade, 36);
static_assert(sizeof(koukou_team) == 55152);
PYD_AT(koukou_team, meishou, 0x0014);
PYD_AT(koukou_team, todoufuken, 0x0030);
PYD_AT(koukou_team, name, 0x0034);
PYD_AT(koukou_team, meisei, 0x0044);
PYD_AT(koukou_team, ikuseiryoku, 0x0048);
PYD_AT(koukou_team, target_place, 0x004C);
PYD_AT(koukou_team, race_history, 0x0050);
PYD_AT(koukou_team, race_history[1], 0x0500);
PYD_AT(koukou_team, race_history[2], 0x09B0);
PYD_AT(koukou_team, race_history[3], 0x0E60);
PYD_AT(koukou_team, race_counts, 0x1310);
PYD_AT(koukou_team, best_total_time, 0x1340);
PYD_AT(koukou_team, best_total_year, 0x1350);
PYD_AT(koukou_team, section_records, 0x1360);
PYD_AT(koukou_team, section_records[1], 0x1554);
PYD_AT(koukou_team, section_records[2], 0x1748);
PYD_AT(koukou_team, section_records[3], 0x193C);
PYD_AT(koukou_team, track_records, 0x1B30);
PYD_AT(koukou_team, track_records[1], 0x1B58);
PYD_AT(koukou_team, track_records[2], 0x1B80);
PYD_AT(koukou_team, meisei_place_zenkoku, 0x1BA8);
PYD_AT(koukou_team, meisei_place_todoufuken, 0x1BAC);
PYD_AT(koukou_team, best7_rank_zenkoku, 0x1BB0);
PYD_AT(koukou_team, best7_avg, 0x1BBC);
PYD_AT(koukou_team, best7_rank_todoufuken, 0x1BC8);
PYD_AT(koukou_team, qualified_ekidenkoukou, 0x1BD4);
PYD_AT(koukou_team, qualified_ekidenima, 0x1BD8);
PYD_AT(koukou_team, qualified_tikutaikai, 0x1BDC);
PYD_AT(koukou_team, tiku_representative, 0x1BE0);
PYD_AT(koukou_team, race_total_time, 0x1BE8);
PYD_AT(koukou_team, split, 0x1BF0);

static_assert(sizeof(area_section_records) == 760);
static_assert(sizeof(area_track_record) == 56);
PYD_AT(area_track_record, grade, 48);
static_assert(sizeof(area_rec) == 5072);
PYD_AT(area_rec, name, 0x001A);
PYD_AT(area_rec, tiku, 0x0028);
PYD_AT(area_rec, history_names, 0x002C);
PYD_AT(area_rec, history_place, 0x0540);
PYD_AT(area_rec, history_time, 0x06D0);
PYD_AT(area_rec, history_counters, 0x09F0);
PYD_AT(area_rec, best_total_time, 0x0A00);
PYD_AT(area_rec, best_total_year, 0x0A0C);
PYD_AT(area_rec, best_total_koukou, 0x0A18);
PYD_AT(area_rec, section_records, 0x0A40);
PYD_AT(area_rec, section_records[1], 0x0D38);
PYD_AT(area_rec, section_records[2], 0x1030);
PYD_AT(area_rec, track_records, 0x1328);
PYD_AT(area_rec, track_records[1], 0x1360);
PYD_AT(area_rec, track_records[2], 0x1398);

// No reserved field appears here, because every field already falls on a 4-byte boundary.
static_assert(sizeof(shisetsu_record) == 748);
PYD_AT(shisetsu_record, name, 160);
PYD_AT(shisetsu_record, description, 261);
PYD_AT(shisetsu_record, training_effect, 564);
PYD_AT(shisetsu_record, scout_effect, 568);
PYD_AT(shisetsu_record, recovery_effect, 572);
PYD_AT(shisetsu_record, price, 576);
PYD_AT(shisetsu_record, upkeep, 580);
PYD_AT(shisetsu_record, acquired_year, 584);
PYD_AT(shisetsu_record, valid_years, 744);

static_assert(sizeof(koukou_track_top10_record) == 504);
static_assert(sizeof(koukou_section_top10) == 7600);
static_assert(sizeof(koukou_team_record) == 24);
// The record book is written as one block, so its total is checked along with the offsets of its
// last two members.
static_assert(sizeof(koukou_record_book) == 16760);
PYD_AT(koukou_record_book, section_top10, 1512);
PYD_AT(koukou_record_book, team_record, 16712);

#undef PYD_AT

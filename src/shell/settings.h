// The player's settings: one global per value of a settings file under "settei/", the
// uniform colours of every school, and the loader and writer of those files. Every file is a
// raw image of its values (int32 little-endian, bytes as bytes) with no header.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"

// ---- the globals, initialised with their defaults --------------------------------------------

// "settei/windowmode.dat": 1 = run in a window, anything else = full screen. Also travels in
// the saved game (first byte of the settings head).
extern char windowmode;

// "settei/unicolor.dat": upper and lower uniform colour of every university (0-255 each).
extern int32_t unicolor_univ_upper_r[univ_count];
extern int32_t unicolor_univ_upper_g[univ_count];
extern int32_t unicolor_univ_upper_b[univ_count];
extern int32_t unicolor_univ_lower_r[univ_count];
extern int32_t unicolor_univ_lower_g[univ_count];
extern int32_t unicolor_univ_lower_b[univ_count];
// "settei/unicolor_koukou.dat": the same for every high school.
extern int32_t unicolor_koukou_upper_r[koukou_count];
extern int32_t unicolor_koukou_upper_g[koukou_count];
extern int32_t unicolor_koukou_upper_b[koukou_count];
extern int32_t unicolor_koukou_lower_r[koukou_count];
extern int32_t unicolor_koukou_lower_g[koukou_count];
extern int32_t unicolor_koukou_lower_b[koukou_count];

// "settei/murisettei.dat": strain factors in tenths (1-100); the races read the scaled copies.
extern int32_t settei_muri_a;
extern int32_t settei_muri_b;
extern double muri_a_scaled;  // settei_muri_a x 0.1
extern double muri_b_scaled;  // settei_muri_b x 0.1
// "settei/blsettei.dat": [0]/[1] condition term A/B, [2]/[3] fatigue term A/B (1-100 each);
// [4]-[99] are kept in the file but unused.
extern int32_t settei_bl[100];
// "settei/AIkakuritu01.dat": percent chance of the predicted-time placement (0-100).
extern int32_t settei_ai_kakuritu;
// "settei/choukyorinebari.dat" (X 0-400, Y 0-100) and "settei/choukyorinebari_2.dat" (Z 40-89).
extern int32_t settei_nebari_x;
extern int32_t settei_nebari_y;
extern int32_t settei_nebari_z;
// "settei/senshunenpyou.dat" (one byte): 1 = chronicle entries for every runner.
extern uint8_t settei_senshunenpyou;
// "settei/tokkunkoukasettei.dat": special-training effect 0, 1 or 2.
extern int32_t settei_tokkunkouka;
// "settei/souryokuhyojisettei.dat": non-zero = base-power presentation of university runners.
extern int32_t settei_souryoku_hyouji;
// "settei/kakutokumaxsettei.dat": cap of a negotiation's success percent (1-50).
extern int32_t settei_kakutokumax;
// "settei/meishousettei.dat" holds option_slots[slot::meishou_bonus] (any int).
// "settei/genkaichokumensisuusettei.dat" (1-99).
extern int32_t settei_genkai_chokumen;
// "settei/karijougensettei.dat" (0-500).
extern int32_t settei_karijougen;
// "settei/kegasettei.dat": injury threshold A and range B (0-1000000 each).
extern int32_t settei_kega_a;
extern int32_t settei_kega_b;
// "settei/kegakaifukusettei.dat": percent chance of recovery per turn (0-100).
extern int32_t settei_kega_kaifuku;
// "settei/seichouryokusettei.dat": selection rate of each growth pattern (0-100), then the
// growth power of each pattern in years 1-4 (1-397).
extern int32_t settei_seichouryoku_rate[20];
extern int32_t settei_seichouryoku_pattern[20][4];

// ---- files ------------------------------------------------------------------------------------

// The settings files that are created with their defaults when missing, in start-up order.
enum class settei_file {
  unicolor,
  unicolor_koukou,
  muri,
  bl,
  ai_kakuritu,
  choukyorinebari,
  choukyorinebari_2,
  senshunenpyou,
  tokkunkouka,
  souryoku_hyouji,
  kakutokumax,
  meishou,
  genkai_chokumen,
  karijougen,
  kega,
  kega_kaifuku,
  seichouryoku,
};
constexpr int settei_file_count = 17;

enum class settings_load_status {
  loaded,         // the file was read and its values are in force
  created,        // the file was missing: defaults in force and written
  replaced,       // wrong size: defaults in force and written
  mended,         // values out of range: those took their defaults, the rest stay; written
  defaults_only,  // defaults in force, but the file could not be read or written
};

const char* settei_file_path(settei_file f);
// Size of the file in bytes.
size_t settei_file_size(settei_file f);
// Puts the defaults of the file's values into the globals.
void settings_set_defaults(settei_file f);
// Reads one file into its globals. A missing file or one of the wrong size is (re)written with
// the defaults. A value its settings screen would not accept takes its default, the other values
// of the file stay as read, and the file is rewritten. murisettei.dat also sets muri_a_scaled
// and muri_b_scaled.
settings_load_status settings_load(settei_file f, std::string* error = nullptr);
// The paths of the files settings_load replaced or mended since the last call (start-up tells
// the player once); the list is then empty.
std::vector<std::string> settings_take_mended_files();
// Writes the file whole from its globals (safe replace).
bool settings_write(settei_file f, std::string* error = nullptr);
// Start-up: every file after the two colour files, in order (murisettei.dat ... seichouryoku).
void settings_load_general();
// Sets muri_a_scaled and muri_b_scaled from the two ints.
void settings_update_muri_scaled();

// Reads the first byte of "settei/windowmode.dat" into windowmode (an empty file leaves it as
// it is). False when the file cannot be opened: start-up then ends. Never creates the file.
bool windowmode_load();
// Writes windowmode into "settei/windowmode.dat".
bool windowmode_write(std::string* error = nullptr);

/*
 * Keeps one table that maps each settei_file to its path and its values in file order, and every
 * operation walks that table: defaults, the file size, reading, range mending and writing.
 * blocks_of turns a file's values into one raw block per value, so the file is those blocks back
 * to back with no header. settings_load picks a status from presence, size, readability and range,
 * then puts in defaults, records mended paths and rewrites the file as that status needs. The
 * record of mended paths builds up across loads until settings_take_mended_files empties it. A
 * static initialiser fills every global with its defaults before any file is read.
 */
#include "shell/settings.h"

#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"

char windowmode;

int32_t unicolor_univ_upper_r[univ_count];
int32_t unicolor_univ_upper_g[univ_count];
int32_t unicolor_univ_upper_b[univ_count];
int32_t unicolor_univ_lower_r[univ_count];
int32_t unicolor_univ_lower_g[univ_count];
int32_t unicolor_univ_lower_b[univ_count];
int32_t unicolor_koukou_upper_r[koukou_count];
int32_t unicolor_koukou_upper_g[koukou_count];
int32_t unicolor_koukou_upper_b[koukou_count];
int32_t unicolor_koukou_lower_r[koukou_count];
int32_t unicolor_koukou_lower_g[koukou_count];
int32_t unicolor_koukou_lower_b[koukou_count];

int32_t settei_muri_a;
int32_t settei_muri_b;
double muri_a_scaled;
double muri_b_scaled;
int32_t settei_bl[100];
int32_t settei_ai_kakuritu;
int32_t settei_nebari_x;
int32_t settei_nebari_y;
int32_t settei_nebari_z;
uint8_t settei_senshunenpyou;
int32_t settei_tokkunkouka;
int32_t settei_souryoku_hyouji;
int32_t settei_kakutokumax;
int32_t settei_genkai_chokumen;
int32_t settei_karijougen;
int32_t settei_kega_a;
int32_t settei_kega_b;
int32_t settei_kega_kaifuku;
int32_t settei_seichouryoku_rate[20];
int32_t settei_seichouryoku_pattern[20][4];

namespace {

// A value bounded by these can never be out of range, so mending never touches it and the file
// keeps whatever int it holds.
constexpr int32_t any_min = INT32_MIN;
constexpr int32_t any_max = INT32_MAX;

// One value or array of a settings file: where it lives, its element size (4 for int32, 1 for
// a byte), the range its settings screen accepts, and its default (one value for every
// element, or a table of per-element defaults).
struct settings_value {
  // The global, or the start of the global array, that this value reads into and writes from.
  void* data;
  // element and set_element pick the element type from this: 1 means uint8_t, any other size means
  // int32_t.
  int elem_size;
  int count;
  int32_t min;
  int32_t max;
  // Default for every element when defaults is null.
  int32_t fill;
  // When set, count per-element defaults that take the place of fill.
  const int32_t* defaults = nullptr;
};

// values run in file order, and blocks_of and settei_file_size rely on that order.
struct settings_file_layout {
  const char* path;
  std::vector<settings_value> values;
};

// Pattern 0 takes 50 and patterns 1-10 take 5 each, and the rest are zero-initialised, so the
// rates sum to 100 (50 + 10 x 5), which is the total the growth editor requires before it writes.
constexpr int32_t default_growth_rate[20] = {50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Every row sums to 400, e.g. 310+30+30+30, 170+170+30+30 and 4 x 100, the total
// edit_growth_powers requires.
constexpr int32_t default_growth_pattern[20][4] = {
    {100, 100, 100, 100}, {310, 30, 30, 30},   {30, 310, 30, 30},    {30, 30, 310, 30},
    {30, 30, 30, 310},    {170, 170, 30, 30},  {30, 170, 170, 30},   {30, 30, 170, 170},
    {170, 30, 170, 30},   {170, 30, 30, 170},  {30, 170, 30, 170},   {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}};

// Always 4-byte elements with no per-element table, so every element defaults to fill.
settings_value ints(int32_t* data, int count, int32_t min, int32_t max, int32_t fill) {
  return {data, 4, count, min, max, fill};
}
settings_value one_int(int32_t* data, int32_t min, int32_t max, int32_t fill) {
  return ints(data, 1, min, max, fill);
}

// Every settings file that is created when missing, in the order of settei_file.
const std::vector<settings_file_layout>& settings_files() {
  // A function-local static, so the table is built on the first call, including the call made
  // during static initialisation by defaults_in_place. Entries must stay in the order of
  // settei_file, because layout_of indexes this vector by the enum's value.
  static const std::vector<settings_file_layout> files = {
      {"settei/unicolor.dat",
       {ints(unicolor_univ_upper_r, univ_count, 0, 255, 0), ints(unicolor_univ_upper_g, univ_count, 0, 255, 255),
        ints(unicolor_univ_upper_b, univ_count, 0, 255, 0), ints(unicolor_univ_lower_r, univ_count, 0, 255, 0),
        ints(unicolor_univ_lower_g, univ_count, 0, 255, 255), ints(unicolor_univ_lower_b, univ_count, 0, 255, 0)}},
      {"settei/unicolor_koukou.dat",
       {ints(unicolor_koukou_upper_r, koukou_count, 0, 255, 0), ints(unicolor_koukou_upper_g, koukou_count, 0, 255, 0),
        ints(unicolor_koukou_upper_b, koukou_count, 0, 255, 180), ints(unicolor_koukou_lower_r, koukou_count, 0, 255, 0),
        ints(unicolor_koukou_lower_g, koukou_count, 0, 255, 0), ints(unicolor_koukou_lower_b, koukou_count, 0, 255, 180)}},
      {"settei/murisettei.dat", {one_int(&settei_muri_a, 1, 100, 8), one_int(&settei_muri_b, 1, 100, 14)}},
      // Only A and B of the two terms are edited; the rest of the array is carried along.
      {"settei/blsettei.dat", {ints(settei_bl, 4, 1, 100, 1), ints(settei_bl + 4, 96, any_min, any_max, 1)}},
      {"settei/AIkakuritu01.dat", {one_int(&settei_ai_kakuritu, 0, 100, 20)}},
      {"settei/choukyorinebari.dat",
       {one_int(&settei_nebari_x, 0, 400, 40), one_int(&settei_nebari_y, 0, 100, 50)}},
      {"settei/choukyorinebari_2.dat", {one_int(&settei_nebari_z, 40, 89, 50)}},
      {"settei/senshunenpyou.dat", {{&settei_senshunenpyou, 1, 1, 0, 1, 0}}},
      {"settei/tokkunkoukasettei.dat", {one_int(&settei_tokkunkouka, 0, 2, 0)}},
      {"settei/souryokuhyojisettei.dat", {one_int(&settei_souryoku_hyouji, any_min, any_max, 1)}},
      {"settei/kakutokumaxsettei.dat", {one_int(&settei_kakutokumax, 1, 50, 25)}},
      {"settei/meishousettei.dat", {one_int(&option_slots[slot::meishou_bonus], any_min, any_max, 0)}},
      {"settei/genkaichokumensisuusettei.dat", {one_int(&settei_genkai_chokumen, 1, 99, 33)}},
      {"settei/karijougensettei.dat", {one_int(&settei_karijougen, 0, 500, 0)}},
      {"settei/kegasettei.dat",
       {one_int(&settei_kega_a, 0, 1000000, 50), one_int(&settei_kega_b, 0, 1000000, 500)}},
      {"settei/kegakaifukusettei.dat", {one_int(&settei_kega_kaifuku, 0, 100, 6)}},
      {"settei/seichouryokusettei.dat",
       {{settei_seichouryoku_rate, 4, 20, 0, 100, 0, default_growth_rate},
        {settei_seichouryoku_pattern, 4, 80, 1, 397, 0, &default_growth_pattern[0][0]}}},
  };
  return files;
}

// For example, settei_file::muri (value 2) selects the third entry, "settei/murisettei.dat".
const settings_file_layout& layout_of(settei_file f) { return settings_files()[static_cast<size_t>(f)]; }

// Byte values come back unsigned (0-255), so a stored byte 2 in senshunenpyou.dat fails its 0-1
// range and is mended to 0.
int32_t element(const settings_value& v, int i) {
  if (v.elem_size == 1) return static_cast<const uint8_t*>(v.data)[i];
  return static_cast<const int32_t*>(v.data)[i];
}

// A byte element keeps only the low 8 bits of value.
void set_element(const settings_value& v, int i, int32_t value) {
  if (v.elem_size == 1)
    static_cast<uint8_t*>(v.data)[i] = static_cast<uint8_t>(value);
  else
    static_cast<int32_t*>(v.data)[i] = value;
}

// Puts its default in place of every value its settings screen would not accept; the values in
// range stay as read. True when something was replaced.
bool mend_values_out_of_range(const settings_file_layout& layout) {
  // For example, murisettei.dat read as A=0, B=20 gives A its default 8 (0 is below 1), B stays
  // 20, and the result is true.
  bool mended = false;
  for (const auto& v : layout.values)
    for (int i = 0; i < v.count; ++i)
      if (element(v, i) < v.min || element(v, i) > v.max) {
        // defaults is indexed by the element's position within this value, so the 20x4 pattern
        // array is covered row by row through its flattened 80 entries.
        set_element(v, i, v.defaults ? v.defaults[i] : v.fill);
        mended = true;
      }
  return mended;
}

// The files rewritten by settings_load since the player was last told.
std::vector<std::string>& mended_files() {
  // Function-local so it exists whenever settings_load is first called.
  static std::vector<std::string> files;
  return files;
}

// Each block has the size elem_size x count: murisettei.dat is two 4-byte blocks,
// seichouryokusettei.dat is 80 + 320 bytes.
std::vector<file_block> blocks_of(const settings_file_layout& layout) {
  std::vector<file_block> blocks;
  for (const auto& v : layout.values) blocks.push_back({v.data, static_cast<size_t>(v.elem_size) * v.count});
  return blocks;
}

void set_all_defaults() {
  // muri_a_scaled and muri_b_scaled are derived rather than stored, so they must be computed after
  // the defaults are in place.
  for (int f = 0; f < settei_file_count; ++f) settings_set_defaults(static_cast<settei_file>(f));
  settings_update_muri_scaled();
}

// The globals start with their defaults.
const bool defaults_in_place = (set_all_defaults(), true);

}  // namespace

const char* settei_file_path(settei_file f) { return layout_of(f).path; }

// The expected on-disk size that settings_load compares against, e.g. blsettei.dat is 4x4 + 96x4 =
// 400 bytes.
size_t settei_file_size(settei_file f) {
  size_t size = 0;
  for (const auto& b : blocks_of(layout_of(f))) size += b.size;
  return size;
}

void settings_set_defaults(settei_file f) {
  for (const auto& v : layout_of(f).values)
    for (int i = 0; i < v.count; ++i) set_element(v, i, v.defaults ? v.defaults[i] : v.fill);
}

void settings_update_muri_scaled() {
  // For example, the defaults 8 and 14 give 0.8 and 1.4.
  muri_a_scaled = settei_muri_a * 0.1;
  muri_b_scaled = settei_muri_b * 0.1;
}

// The current globals go out as the whole file, in table order, through replace_file_blocks.
bool settings_write(settei_file f, std::string* error) {
  std::vector<const_file_block> blocks;
  for (const auto& b : blocks_of(layout_of(f))) blocks.push_back({b.data, b.size});
  return replace_file_blocks(settei_file_path(f), blocks, error);
}

settings_load_status settings_load(settei_file f, std::string* error) {
  const settings_file_layout& layout = layout_of(f);
  settings_load_status status = settings_load_status::loaded;
  // Each branch is tested only when the ones before it failed, so exactly one status comes out of
  // this chain.
  if (!file_exists(layout.path)) {
    status = settings_load_status::created;
  } else if (file_size(layout.path) != settei_file_size(f)) {
    status = settings_load_status::replaced;
  } else if (!read_file_blocks(layout.path, blocks_of(layout), error)) {
    // Present and of the right size but unreadable: keep the defaults, leave the file alone.
    settings_set_defaults(f);
    status = settings_load_status::defaults_only;
  } else if (mend_values_out_of_range(layout)) {
    status = settings_load_status::mended;
  }
  // These two statuses never read the file, so the defaults are put in here before the write
  // below.
  if (status == settings_load_status::created || status == settings_load_status::replaced)
    settings_set_defaults(f);
  // Only replaced and mended are reported to the player; a newly created file is not.
  if (status == settings_load_status::replaced || status == settings_load_status::mended)
    mended_files().push_back(layout.path);
  // created, replaced and mended rewrite the file from the globals; if that write fails the status
  // becomes defaults_only, while the globals keep what this call put in them.
  if (status != settings_load_status::loaded && status != settings_load_status::defaults_only &&
      !settings_write(f, error))
    status = settings_load_status::defaults_only;
  // The scaled copies are refreshed whatever the status, because every branch may have changed the
  // two ints.
  if (f == settei_file::muri) settings_update_muri_scaled();
  return status;
}

// Hands back the list and leaves an empty one behind, so each path is reported only once.
std::vector<std::string> settings_take_mended_files() { return std::exchange(mended_files(), {}); }

void settings_load_general() {
  // Starts at muri, the third enum value, so the two colour files are skipped; the statuses and
  // errors are thrown away here.
  for (int f = static_cast<int>(settei_file::muri); f < settei_file_count; ++f)
    settings_load(static_cast<settei_file>(f));
}

bool windowmode_load() {
  std::FILE* fp = std::fopen("settei/windowmode.dat", "rb");
  if (!fp) return false;
  // Only the first byte counts; any bytes after it are ignored.
  int c = std::fgetc(fp);
  if (c != EOF) windowmode = static_cast<char>(c);
  std::fclose(fp);
  return true;
}

bool windowmode_write(std::string* error) {
  // Writes the single byte windowmode.
  return replace_file("settei/windowmode.dat", &windowmode, 1, error);
}

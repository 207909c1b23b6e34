/*
 * Loads the name and area fields of the university, high-school, prefecture and region tables from
 * six text files, each read whole and then parsed. Name lists become cp932 names cut to 12 bytes,
 * and number lists become ids checked against their table. name_lists_load runs the lists in a
 * fixed order and stops at the first failure with its message. It counts the high schools per
 * prefecture right after the school-to-prefecture ids are stored. The parsers have no side
 * effects; loading touches only the fields named by each list's store callback.
 */
#include "shell/name_lists.h"

#include <algorithm>
#include <cstring>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/game_state.h"

// Rebuilt on each load from koukou_school_table; a school whose prefecture id is out of range is
// not counted.
int32_t koukou_count_by_pref[todoufuken_count];

namespace {

// Longest stored name in bytes; store_name's field must be larger than this to keep the NUL.
constexpr size_t name_bytes = 12;
// A value ends after 100 characters even without a comma or a line end, and the rest starts a new
// value.
constexpr size_t value_chars = 100;
// Byte that ends a list before the end of its bytes.
constexpr uint8_t end_mark = 0xFF;

// Parses the collected characters of one value as a decimal integer up to the first character
// that is not part of one (so "12.7" gives 12); saturates instead of overflowing.
int32_t parse_decimal(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  // Only a leading '-' counts: "--5" and "-.5" give 0, and "1-2" gives 1.
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping to INT32_MAX + 1 keeps room for INT32_MIN after negation: "-99999999999" gives
    // -2147483648, and "99999999999" gives 2147483647.
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

std::vector<std::string> parse_name_list(const std::vector<uint8_t>& bytes, size_t max_records) {
  std::vector<std::string> names;
  std::string line;
  // Only the LF branch stores a name, so a last line without one is dropped. An empty line still
  // stores an empty name.
  for (size_t i = 0; i < bytes.size() && names.size() < max_records; ++i) {
    uint8_t c = bytes[i];
    if (c == end_mark) break;
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(cp932_cut_length(line, name_bytes));
    names.push_back(line);
    line.clear();
  }
  return names;
}

std::vector<std::optional<int32_t>> parse_number_list(const std::vector<uint8_t>& bytes,
                                                      size_t max_records) {
  std::vector<std::optional<int32_t>> values;
  // Without this early return, a limit of zero would never match the size check that follows each
  // push.
  if (max_records == 0) return values;
  std::optional<int32_t> record;  // value of the current record so far
  std::string text;
  bool digit_seen = false;
  size_t read = 0;
  // Closes one value. A value with a digit replaces the record's value, one without leaves it; the
  // character count restarts either way.
  auto end_value = [&] {
    if (digit_seen) record = parse_decimal(text);
    text.clear();
    digit_seen = false;
    read = 0;
  };
  size_t i = 0;
  for (;; ++i) {
    // At the end, an unfinished record counts only if it has a value, so a trailing LF adds no
    // empty record. Example: "3,7\n\n5" gives 7, nullopt, 5.
    if (i >= bytes.size() || bytes[i] == end_mark) {
      end_value();
      if (record) values.push_back(record);
      break;
    }
    char c = static_cast<char>(bytes[i]);
    // Every character counts toward the 100-character limit, including those that are dropped,
    // such as spaces or CR.
    ++read;
    if (c == '\n') {
      end_value();
      values.push_back(record);
      record.reset();
      if (values.size() == max_records) break;
      continue;
    }
    if (c == ',') {
      end_value();
      continue;
    }
    if (c >= '0' && c <= '9') digit_seen = true;
    // Only digits, '-' and '.' are kept; parse_decimal stops at the first '.' or at a '-' after
    // the start.
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') text.push_back(c);
    if (read == value_chars) end_value();
  }
  return values;
}

namespace {

// 4 << 20 = 4194304 bytes, the size limit handed to read_whole_file for each list.
constexpr size_t max_list_bytes = size_t{4} << 20;

// Stores a cp932 name (at most 12 bytes) into a record's name field, NUL-terminated and
// zero-padded.
template <size_t N>
void store_name(char (&field)[N], const std::string& name) {
  // Leaves room for the NUL after a full 12-byte name.
  static_assert(N > name_bytes);
  std::memset(field, 0, N);
  std::memcpy(field, name.data(), std::min(name.size(), N - 1));
}

struct name_list {
  const char* path;
  const char* message;  // shown when the list cannot be used
  size_t records;
  // Writes one parsed name into its table; in name_lists_load these are captureless lambdas.
  void (*store)(size_t record, const std::string& name);
};

struct number_list {
  const char* path;
  const char* message;
  size_t records;
  int32_t max_id;  // ids run from 0 to max_id
  void (*store)(size_t record, int32_t id);
};

bool read_list(const char* path, std::vector<uint8_t>& out) {
  auto bytes = read_whole_file(path, max_list_bytes);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

bool load_names(const name_list& list, std::string& message) {
  std::vector<uint8_t> bytes;
  if (!read_list(list.path, bytes)) {
    message = list.message;
    return false;
  }
  auto names = parse_name_list(bytes, list.records);
  // A list shorter than its record count fills only the first entries; the rest keep their earlier
  // names.
  for (size_t i = 0; i < names.size(); ++i) list.store(i, names[i]);
  return true;
}

// An id outside its table is refused like an unreadable list; nothing is stored then.
bool load_ids(const number_list& list, std::string& message) {
  std::vector<uint8_t> bytes;
  // Set first so every false return carries it; cleared only on success.
  message = list.message;
  if (!read_list(list.path, bytes)) return false;
  auto ids = parse_number_list(bytes, list.records);
  // All ids are checked before any is stored, so a bad id anywhere leaves the whole table as it
  // was. nullopt entries are skipped in both passes.
  for (const auto& id : ids)
    if (id && (*id < 0 || *id > list.max_id)) return false;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i]) list.store(i, *ids[i]);
  message.clear();
  return true;
}

void count_schools_by_prefecture() {
  std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
  for (const auto& school : koukou_school_table)
    if (school.todoufuken >= 0 && school.todoufuken < todoufuken_count) ++koukou_count_by_pref[school.todoufuken];
}

}  // namespace

bool name_lists_load(std::string& message) {
  const name_list univ_names = {"data/name/name_univ.txt", "name_univ.txt読み込みに失敗", univ_count,
                                [](size_t i, const std::string& s) { store_name(univ_table[i].name, s); }};
  const name_list koukou_names = {
      "data/name/name_koukou.txt", "name_koukou.txt読み込みに失敗", koukou_count,
      [](size_t i, const std::string& s) { store_name(koukou_school_table[i].name, s); }};
  const number_list koukou_prefectures = {
      "data/name/todoufukenid.txt", "todoufukenid.txtの読み込みに失敗", koukou_count, todoufuken_count - 1,
      [](size_t i, int32_t id) { koukou_school_table[i].todoufuken = id; }};
  const name_list prefecture_names = {
      "data/name/name_todoufuken.txt", "name_todoufuken.txt読み込みに失敗", todoufuken_count,
      [](size_t i, const std::string& s) { store_name(todoufuken_table[i].name, s); }};
  const number_list prefecture_regions = {
      "data/name/tikuid.txt", "tikuid.txtの読み込みに失敗", todoufuken_count, tiku_count - 1,
      [](size_t i, int32_t id) { todoufuken_table[i].tiku = id; }};
  const name_list region_names = {"data/name/name_tiku.txt", "name_tiku.txt読み込みに失敗", tiku_count,
                                  [](size_t i, const std::string& s) { store_name(tiku_table[i].name, s); }};

  // The order matters: the prefecture counts need the school ids, and a failure skips everything
  // after it, the count included.
  if (!load_names(univ_names, message) || !load_names(koukou_names, message) ||
      !load_ids(koukou_prefectures, message))
    return false;
  count_schools_by_prefecture();
  return load_names(prefecture_names, message) && load_ids(prefecture_regions, message) &&
         load_names(region_names, message);
}

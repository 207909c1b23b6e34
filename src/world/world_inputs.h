// What a new game reads before it builds anything: the two name-part files that every generated
// runner is named from, and the four files of the schools' initial fame and coaching power. All
// six are read and checked first, so a missing or bad file stops the new game before a table or
// a history file has changed.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

constexpr int name_part_bytes = 13;       // one record: cp932 text and its terminator
constexpr int name_mae_count = 2000;      // family names in "data/name/name_mae.dat"
constexpr int name_ato_count = 2232;      // given names in "data/name/name_ato.dat"

// The records of both name-part files.
struct name_parts {
  std::vector<std::string> mae;  // cp932, at most 12 bytes each
  std::vector<std::string> ato;
};

// The value of every line of the four initial-value files; nullopt where a line has no number
// (the school keeps its value). Shorter than the table when the file has fewer lines.
struct initial_values {
  std::vector<std::optional<int32_t>> univ_meisei;
  std::vector<std::optional<int32_t>> univ_ikuseiryoku;
  std::vector<std::optional<int32_t>> koukou_meisei;
  std::vector<std::optional<int32_t>> koukou_ikuseiryoku;
};

struct world_inputs {
  name_parts names;
  initial_values values;
};

// Reads "data/name/name_mae.dat" and "data/name/name_ato.dat". A file that is missing, shorter
// than its records or holds a record without a terminator fails with "<path>の読み込みに失敗".
bool name_parts_load(name_parts& out, std::string& message);
// Reads the four initial-value files in order; the first that cannot be read fails with
// "<path>の読み込みに失敗".
bool initial_values_load(initial_values& out, std::string& message);
// Both, names first.
bool world_inputs_load(world_inputs& out, std::string& message);

// A runner's name: "<family> <given>" cut to 12 bytes without splitting a character, stored
// NUL-terminated and zero-padded.
void runner_name_compose(char (&name)[name_field_bytes], const std::string& mae, const std::string& ato);
// Draws one family and one given name (in that order) and composes them.
void runner_name_draw(char (&name)[name_field_bytes], const name_parts& parts);
// Names every university runner slot 0-1599, then every high-school runner slot 0-26114.
void runner_names_draw(const name_parts& parts);

// Fame and coaching power of the universities from their lines.
void univ_initial_values_apply(const initial_values& values);
// Fame 1 and coaching power 100 for every high school, then the values of their lines.
void koukou_initial_values_apply(const initial_values& values);

// The master name lists under "data/name/": names of the universities, high schools,
// prefectures and regions, the prefecture of every high school and the region of every
// prefecture. Read once at start-up into the name and area fields of the state tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

// Number of high schools in each prefecture, counted after the school-to-prefecture list.
extern int32_t koukou_count_by_pref[todoufuken_count];

// Names of a name list (cp932 bytes, at most 12 each), one per record from record 0. A name
// counts only when its line ends with a line feed; a CR before the LF is dropped, a longer
// line is cut to 12 bytes without splitting a character, and 0xFF ends the file. At most
// max_records names.
std::vector<std::string> parse_name_list(const std::vector<uint8_t>& bytes, size_t max_records);

// Values of a number list, one per record from record 0; nullopt where a line held no digit
// (the record keeps its value). "," starts a further value of the same record (the last one
// stands); a last line without a line feed counts; 0xFF ends the file.
std::vector<std::optional<int32_t>> parse_number_list(const std::vector<uint8_t>& bytes,
                                                      size_t max_records);

// Reads the six lists in order into the tables and counts koukou_count_by_pref. On failure
// (a list missing or unreadable, or an id out of range) returns false with the message to
// show in `message` (UTF-8); the lists after it are not read.
bool name_lists_load(std::string& message);

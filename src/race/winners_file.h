// The winners' file of a relay (data/kako/<code>/rekidaiyuushou.dat, and one per area of the
// high-school area relays): one record appended per edition by the race day, no header and no
// count.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One edition: 25 bytes, no gaps, little-endian.
#pragma pack(push, 1)
struct rekidaiyuushou_record {
  int32_t year;        // calendar year of the race
  char name[13];       // the winner, cp932
  double total_time;   // seconds
};
#pragma pack(pop)
static_assert(sizeof(rekidaiyuushou_record) == 25);

// Every whole record of the file, in file order. A missing file gives an empty list; a partial
// last record (a write cut short) is left out.
std::vector<rekidaiyuushou_record> winners_file_read(const std::string& path);
// Appends one edition: the year of the race, the winner's name (cut to the 13-byte field, never
// splitting a two-byte character) and his total.
void winners_file_append(const std::string& path, const char* name, size_t name_size, double total_time);

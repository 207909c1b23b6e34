/*
 * Reads and appends the fixed 25-byte records of a relay's winners' file. Reading copies every
 * whole record out of the file's bytes; appending writes one record stamped with cur_year.
 */
#include "race/winners_file.h"

#include <cstring>

#include "core/binfile.h"
#include "core/game_state.h"
#include "race/race_results.h"

std::vector<rekidaiyuushou_record> winners_file_read(const std::string& path) {
  std::vector<rekidaiyuushou_record> out;
  // One record per edition and year: 64 MB is far beyond any game's length.
  const auto bytes = read_whole_file(path, size_t{64} << 20);
  if (!bytes) return out;
  // The integer division drops a trailing partial record: 60 bytes give 2 records, and the last 10
  // bytes are ignored.
  const size_t n = bytes->size() / sizeof(rekidaiyuushou_record);
  out.resize(n);
  if (n) std::memcpy(out.data(), bytes->data(), n * sizeof(rekidaiyuushou_record));
  return out;
}

void winners_file_append(const std::string& path, const char* name, size_t name_size, double total_time) {
  rekidaiyuushou_record rec{};
  rec.year = cur_year;
  record_name_store(rec.name, name, name_size);
  rec.total_time = total_time;
  append_file(path, &rec, sizeof rec);
}

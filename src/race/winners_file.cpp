#include "race/winners_file.h"

#include <cstring>

#include "core/binfile.h"

std::vector<rekidaiyuushou_record> winners_file_read(const std::string& path) {
  std::vector<rekidaiyuushou_record> out;
  // One record per edition and year: 64 MB is far beyond any game's length.
  const auto bytes = read_whole_file(path, size_t{64} << 20);
  if (!bytes) return out;
  const size_t n = bytes->size() / sizeof(rekidaiyuushou_record);
  out.resize(n);
  if (n) std::memcpy(out.data(), bytes->data(), n * sizeof(rekidaiyuushou_record));
  return out;
}

#include "season/graduate_file.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"

bool r_dat_append_graduates(std::string* error) {
  // The records as bytes: their runner parts do not all fall on 8-byte boundaries.
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t{400} * sizeof(r_dat_record));
  for (int s = 0; s < univ_runner_count; ++s) {
    if (univ_runner_table[s].grade != 4) continue;
    bytes.resize(bytes.size() + sizeof(r_dat_record));
    uint8_t* r = bytes.data() + bytes.size() - sizeof(r_dat_record);
    std::memcpy(r + offsetof(r_dat_record, runner), &univ_runner_table[s], sizeof(univ_runner));
    std::memcpy(r + offsetof(r_dat_record, career), &univ_runner_koukou_career[s], sizeof(koukou_runner));
    std::memcpy(r + offsetof(r_dat_record, growth_pattern), &univ_runner_growth_pattern[s], sizeof(int32_t));
  }
  if (bytes.empty()) return true;
  const uint64_t before = file_size(r_dat_path).value_or(0);
  if (append_file(r_dat_path, bytes.data(), bytes.size(), error)) return true;
  std::error_code ec;
  if (std::filesystem::exists(r_dat_path, ec)) std::filesystem::resize_file(r_dat_path, before, ec);
  return false;
}

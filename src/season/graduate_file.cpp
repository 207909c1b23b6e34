#include "season/graduate_file.h"

#include <filesystem>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"

bool r_dat_append_graduates(std::string* error) {
  // Straight from the tables: the three parts of a record lie back to back in the file.
  std::vector<const_file_block> blocks;
  blocks.reserve(3 * 400);
  for (int s = 0; s < univ_runner_count; ++s) {
    if (univ_runner_table[s].grade != 4) continue;
    blocks.push_back({&univ_runner_table[s], sizeof(univ_runner)});
    blocks.push_back({&univ_runner_koukou_career[s], sizeof(koukou_runner)});
    blocks.push_back({&univ_runner_growth_pattern[s], sizeof(int32_t)});
  }
  if (blocks.empty()) return true;
  const uint64_t before = file_size(r_dat_path).value_or(0);
  if (append_file_blocks(r_dat_path, blocks, error)) return true;
  std::error_code ec;
  if (std::filesystem::exists(r_dat_path, ec)) std::filesystem::resize_file(r_dat_path, before, ec);
  return false;
}

#include "season/graduate_file.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"

void r_dat_append_graduates() {
  // Straight from the tables: the three parts of a record lie back to back in the file.
  std::vector<const_file_block> blocks;
  blocks.reserve(3 * 400);
  for (int s = 0; s < univ_runner_count; ++s) {
    if (univ_runner_table[s].grade != 4) continue;
    blocks.push_back({&univ_runner_table[s], sizeof(univ_runner)});
    blocks.push_back({&univ_runner_koukou_career[s], sizeof(koukou_runner)});
    blocks.push_back({&univ_runner_growth_pattern[s], sizeof(int32_t)});
  }
  if (!blocks.empty()) append_file_later(r_dat_path, blocks);
}

int r_dat_find_graduates(const std::string& path, int univ, int year, r_dat_record* out, int max) {
  if (!wait_for_file(path)) return -1;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return -1;
  // A record is picked by its runner's university and graduation year, the 8 bytes at 20.
  constexpr size_t key_at = offsetof(r_dat_record, runner) + offsetof(univ_runner, univ);
  static_assert(offsetof(univ_runner, graduation_year) == offsetof(univ_runner, univ) + 4);
  int found = 0;
  for (int64_t at = 0; found < max; at += static_cast<int64_t>(sizeof(r_dat_record))) {
    int32_t key[2];
    if (fseeko(in, static_cast<off_t>(at + key_at), SEEK_SET) != 0 || std::fread(key, sizeof key, 1, in) != 1) break;
    if (key[0] != univ || key[1] != year) continue;
    if (fseeko(in, static_cast<off_t>(at), SEEK_SET) != 0 || std::fread(&out[found], sizeof(r_dat_record), 1, in) != 1)
      break;
    ++found;
  }
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok ? found : -1;
}

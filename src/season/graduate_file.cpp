#include "season/graduate_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"

namespace {

constexpr uint64_t record_bytes = sizeof(r_dat_record);
constexpr size_t year_at = offsetof(r_dat_record, runner) + offsetof(univ_runner, graduation_year);

// How many bytes at the start of the file stay when the graduates of `year` are written: the
// whole records up to the first of the run of records of that year or later at the end. A year
// played again (a game loaded from before its school-year change) thus replaces what the earlier
// play wrote, and a record cut short at the end goes as well. nullopt when it cannot be read.
std::optional<uint64_t> r_dat_kept_bytes(uint64_t size, int32_t year, std::string* error) {
  uint64_t kept = size / record_bytes * record_bytes;
  if (kept == 0) return kept;
  FILE* in = std::fopen(r_dat_path, "rb");
  if (!in) {
    if (error) *error = std::string("cannot open ") + r_dat_path;
    return std::nullopt;
  }
  bool ok = true;
  while (kept > 0) {
    int32_t y;
    if (fseeko(in, static_cast<off_t>(kept - record_bytes + year_at), SEEK_SET) != 0 || std::fread(&y, sizeof y, 1, in) != 1) {
      ok = false;
      break;
    }
    if (y < year) break;
    kept -= record_bytes;
  }
  std::fclose(in);
  if (!ok) {
    if (error) *error = std::string("cannot read ") + r_dat_path;
    return std::nullopt;
  }
  return kept;
}

// The first bytes of a file, mapped for reading; the mapping stays valid when a new file is
// renamed over the old one.
class mapped_start {
 public:
  mapped_start(const char* path, uint64_t bytes) : bytes_(bytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    void* p = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p != MAP_FAILED) data_ = p;
  }
  ~mapped_start() {
    if (data_) ::munmap(data_, bytes_);
  }
  mapped_start(const mapped_start&) = delete;
  mapped_start& operator=(const mapped_start&) = delete;
  const void* data() const { return data_; }

 private:
  void* data_ = nullptr;
  uint64_t bytes_;
};

}  // namespace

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
  const uint64_t before = file_size(r_dat_path).value_or(0);
  const std::optional<uint64_t> kept = r_dat_kept_bytes(before, cur_year, error);
  if (!kept) return false;
  if (*kept < before) {
    // Records of this year or later are already there: the file is written anew, whole or not
    // at all, with what stays of it and this year's graduates.
    if (*kept == 0) return replace_file_blocks(r_dat_path, blocks, error);
    const mapped_start start(r_dat_path, *kept);
    if (!start.data()) {
      if (error) *error = std::string("cannot map ") + r_dat_path;
      return false;
    }
    blocks.insert(blocks.begin(), {start.data(), static_cast<size_t>(*kept)});
    return replace_file_blocks(r_dat_path, blocks, error);
  }
  if (blocks.empty()) return true;
  if (append_file_blocks(r_dat_path, blocks, error)) return true;
  std::error_code ec;
  if (std::filesystem::exists(r_dat_path, ec)) std::filesystem::resize_file(r_dat_path, before, ec);
  return false;
}

int r_dat_find_graduates(const std::string& path, int univ, int year, r_dat_record* out, int max) {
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

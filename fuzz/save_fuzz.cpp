// The saved game's checks and staging (the load up to the point where it would change the game
// state), fed from memory through the loader's own source interface.
//
// The five files are zeros of their exact sizes (a valid save) with the input's changes laid
// over them. Input: one byte per file for its size (0 exact, 1 missing, 2 a byte short, 3 a
// byte long), then changes: file, block, offset in the block (4 bytes, little-endian), length,
// bytes.
#include <sys/mman.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/save_blocks.h"
#include "shell/save_files.h"

namespace {

// The save files in memory: one mapping per file, a page longer than the file, zero where
// nothing was written (the kernel's zero page, so the 850 MB cost no memory).
class memory_save final : public save_source {
 public:
  struct file {
    uint8_t* base = nullptr;
    uint64_t bytes = 0;                // the layout's size
    std::optional<uint64_t> size;      // as this input has it
  };
  std::vector<file> files;

  memory_save() {
    for (const save_file_layout& f : save_game_files()) {
      file m;
      m.bytes = save_file_bytes(f);
      void* p = ::mmap(nullptr, m.bytes + 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
      if (p == MAP_FAILED) std::abort();
      m.base = static_cast<uint8_t*>(p);
      files.push_back(m);
    }
  }
  std::optional<uint64_t> size(size_t i) override { return files[i].size; }
  bool open(size_t i) override { return files[i].size.has_value(); }
  bool read(size_t i, void* out, size_t n, uint64_t offset) override {
    if (!holds(i, n, offset)) return false;
    std::memcpy(out, files[i].base + offset, n);
    return true;
  }
  const uint8_t* view(size_t i, uint64_t offset, size_t n, std::vector<uint8_t>&) override {
    return holds(i, n, offset) ? files[i].base + offset : nullptr;
  }

 private:
  bool holds(size_t i, size_t n, uint64_t offset) const {
    const auto& s = files[i].size;
    return s && offset <= *s && n <= *s - offset;
  }
};

struct change {
  size_t file;
  uint64_t at;
  size_t size;
};

// Offset of a block in its file.
uint64_t block_offset(const save_file_layout& f, size_t block) {
  uint64_t at = 0;
  for (size_t j = 0; j < block; ++j) at += f.blocks[j].size;
  return at;
}

// Encodes a change of `value` to the first bytes of the named block.
void put(fuzz::bytes& input, const char* block_name, int32_t value) {
  auto layouts = save_game_files();
  for (size_t i = 0; i < layouts.size(); ++i)
    for (size_t j = 0; j < layouts[i].blocks.size(); ++j) {
      if (std::strcmp(layouts[i].blocks[j].name, block_name) != 0) continue;
      const uint8_t head[7] = {static_cast<uint8_t>(i), static_cast<uint8_t>(j), 0, 0, 0, 0, 4};
      input.insert(input.end(), head, head + 7);
      const auto* v = reinterpret_cast<const uint8_t*>(&value);
      input.insert(input.end(), v, v + 4);
      return;
    }
  std::abort();  // a block the layout does not have
}

void make_seeds(const std::function<void(const std::string&, const fuzz::bytes&)>& seed) {
  seed("zeros", {0, 0, 0, 0, 0});
  seed("no_save2", {0, 0, 0, 1, 0});
  seed("no_save", {1, 0, 0, 0, 0});
  seed("short_save3", {0, 0, 2, 0, 0});
  // The screen and school values of a running game, within their ranges, and one out of range.
  fuzz::bytes game = {0, 0, 0, 0, 0};
  put(game, "my_koukou", 1700);
  put(game, "shown_koukou", 715);
  put(game, "sel_koukou_runner", 26114);
  put(game, "koukou_list_page", 35);
  put(game, "current_screen", 999);
  put(game, "kukansuu", 10);
  seed("game", game);
  put(game, "my_univ", 40);
  seed("my_univ_out_of_range", game);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked(make_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static memory_save save;
  static auto layouts = save_game_files();
  size_t at = 0;
  for (auto& f : save.files) {
    const uint8_t mode = at < size ? data[at++] % 4 : 0;
    f.size = mode == 1 ? std::nullopt : std::optional<uint64_t>(mode == 2 ? f.bytes - 1 : mode == 3 ? f.bytes + 1 : f.bytes);
  }
  std::vector<change> changes;
  while (at + 7 <= size) {
    const size_t i = data[at] % layouts.size();
    const save_file_layout& f = layouts[i];
    const size_t block = data[at + 1] % f.blocks.size();
    uint32_t offset;
    std::memcpy(&offset, data + at + 2, 4);
    size_t n = data[at + 6];
    at += 7;
    n = std::min(n, size - at);
    const uint64_t start = block_offset(f, block) + offset % f.blocks[block].size;
    n = static_cast<size_t>(std::min<uint64_t>(n, save.files[i].bytes + 1 - start));
    std::memcpy(save.files[i].base + start, data + at, n);
    changes.push_back({i, start, n});
    at += n;
  }
  save_read_from(save, false);
  // Back to zeros, and the pages back to the kernel's zero page so the memory stays small.
  for (const change& c : changes) {
    std::memset(save.files[c.file].base + c.at, 0, c.size);
    const uint64_t page = c.at & ~uint64_t{4095};
    ::madvise(save.files[c.file].base + page, c.at + c.size - page, MADV_DONTNEED);
  }
  return 0;
}

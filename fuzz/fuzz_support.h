// Shared pieces of the fuzz targets: a scratch folder for the readers that take files, and the
// seed mode. Run a target with PYD_FUZZ_MAKE_SEEDS=<folder> and it writes its seed inputs there
// (made from the game's own files and writers) and exits; tools/fuzz.sh --seeds does this for
// every target.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace fuzz {

using bytes = std::vector<uint8_t>;

inline void write_file(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Enters a fresh folder (on tmpfs when there is one) with the given sub-folders; it is removed
// when the process ends.
inline void enter_scratch_folder(const char* target, const std::vector<std::string>& subdirs) {
  namespace fs = std::filesystem;
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  static fs::path dir = base / ("pyd_fuzz_" + std::string(target) + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const auto& d : subdirs) fs::create_directories(dir / d);
  fs::create_directories(dir);
  fs::current_path(dir);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(dir, ec);
  });
}

// In seed mode: calls `make` with a writer of named seeds, then exits.
inline void make_seeds_if_asked(const std::function<void(const std::function<void(const std::string&, const bytes&)>&)>& make) {
  const char* dir = std::getenv("PYD_FUZZ_MAKE_SEEDS");
  if (!dir) return;
  std::filesystem::create_directories(dir);
  const std::string folder = dir;
  make([&](const std::string& name, const bytes& b) { write_file(folder + "/" + name, b.data(), b.size()); });
  std::exit(0);
}

using seed_writer = std::function<void(const std::string&, const bytes&)>;

// Seeds that are files of the game's assets as they stand (`folder` under assets/).
inline void seed_with_assets(const seed_writer& seed, const std::string& folder,
                             std::initializer_list<const char*> names) {
  for (const char* name : names) seed(name, read_file(std::string(PYD_SOURCE_DIR) + "/assets/" + folder + "/" + name));
}

}  // namespace fuzz

// The settings files as the game reads them at start-up: the first byte picks the file (the 17
// settings files, then windowmode.dat), the rest is its contents. Seeds: the files the game
// writes with its defaults.
#include <string>

#include "fuzz_support.h"
#include "shell/settings.h"

namespace {

constexpr int file_choices = settei_file_count + 1;  // the last: windowmode.dat

std::string path_of(int choice) {
  return choice < settei_file_count ? settei_file_path(static_cast<settei_file>(choice)) : "settei/windowmode.dat";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_folder("settings", {"settei"});
  fuzz::make_seeds_if_asked([](const auto& seed) {
    for (int f = 0; f < file_choices; ++f) {
      if (f < settei_file_count) {
        settings_set_defaults(static_cast<settei_file>(f));
        settings_write(static_cast<settei_file>(f));
      } else {
        windowmode_write();
      }
      fuzz::bytes b = {static_cast<uint8_t>(f)};
      fuzz::bytes file = fuzz::read_file(path_of(f));
      b.insert(b.end(), file.begin(), file.end());
      seed(std::to_string(f), b);
    }
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int choice = data[0] % file_choices;
  fuzz::write_file(path_of(choice), data + 1, size - 1);
  if (choice < settei_file_count)
    settings_load(static_cast<settei_file>(choice));
  else
    windowmode_load();
  return 0;
}

// The master name lists and the area maps (school to prefecture, prefecture to region), read
// by start-up: the first byte picks the list, the rest replaces it; the other lists are the
// game's own. Seeds: the lists of assets/data/name.
#include <string>

#include "fuzz_support.h"
#include "shell/name_lists.h"

namespace {

const char* const lists[] = {"name_univ.txt", "name_koukou.txt", "todoufukenid.txt",
                             "name_todoufuken.txt", "tikuid.txt", "name_tiku.txt"};
constexpr size_t list_count = std::size(lists);
fuzz::bytes originals[list_count];

std::string source_list(size_t i) { return std::string(PYD_SOURCE_DIR) + "/assets/data/name/" + lists[i]; }
std::string game_list(size_t i) { return std::string("data/name/") + lists[i]; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) {
    for (size_t i = 0; i < list_count; ++i) {
      fuzz::bytes b = {static_cast<uint8_t>(i)};
      fuzz::bytes file = fuzz::read_file(source_list(i));
      b.insert(b.end(), file.begin(), file.end());
      seed(lists[i], b);
    }
  });
  fuzz::enter_scratch_folder("name_lists", {"data/name"});
  for (size_t i = 0; i < list_count; ++i) {
    originals[i] = fuzz::read_file(source_list(i));
    fuzz::write_file(game_list(i), originals[i].data(), originals[i].size());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t choice = data[0] % list_count;
  fuzz::write_file(game_list(choice), data + 1, size - 1);
  std::string message;
  name_lists_load(message);
  parse_number_list(fuzz::bytes(data + 1, data + size), 50);
  fuzz::write_file(game_list(choice), originals[choice].data(), originals[choice].size());
  return 0;
}

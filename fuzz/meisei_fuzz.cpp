// The fame files ("data/meisei/<code>.txt", the fame points of each place): the input is the
// text of a fame file, read by the race day's own parser. Seeds: the fame files of assets/data/meisei.
#include "fuzz_support.h"
#include "race/race_after.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) {
    fuzz::seed_with_assets(seed, "data/meisei",
                           {"ekiden01.txt", "ekiden10.txt", "ekiden11.txt", "ekidenima.txt", "ekidenkoukou.txt",
                            "half03.txt", "tikutaikai.txt", "yosenkoukou.txt", "zentai1500.txt", "zentai5000.txt"});
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t gain[univ_count];
  meisei_table_parse(reinterpret_cast<const char*>(data), size, gain);
  return 0;
}

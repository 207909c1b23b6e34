// The PMX model reader on any bytes: a model a player drops in must be read or refused, never
// crash. Seeds: the runner models of assets/mmd.
#include <string>

#include "fuzz_support.h"
#include "platform/pmx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) { fuzz::seed_with_assets(seed, "mmd", {"test00.pmx", "test07.pmx"}); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pmx_model model;
  std::string error;
  read_pmx(data, size, model, &error);
  return 0;
}

// The VMD motion reader on any bytes, then the sampling of every bone track it gave (as the
// race views animate runners). Seeds: the running motions of assets/mmd.
#include <string>

#include "fuzz_support.h"
#include "platform/vmd.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) { fuzz::seed_with_assets(seed, "mmd", {"test00.vmd", "test07.vmd"}); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vmd_motion motion;
  std::string error;
  if (!read_vmd(data, size, motion, &error)) return 0;
  vmd_find_track(motion, "センター");
  glm::vec3 position;
  glm::quat rotation;
  for (const vmd_track& track : motion.tracks)
    for (float frame : {-1.0f, 0.0f, 0.5f, 7.25f, 1e6f}) vmd_sample(track, frame, position, rotation);
  return 0;
}

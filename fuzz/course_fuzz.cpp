// The course files of a road race (kukansuu.txt and the gradient profile of every section),
// read by the race day's own loader from a scratch folder. Input: the files back to back, each
// ended by a NUL byte: kukansuu.txt first, then 01.txt, 02.txt, ...; a section without its part
// has no file. Seeds: the courses of assets/data.
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "race/course_files.h"
#include "race/race_state.h"

namespace {

constexpr const char* code = "fuzz";

std::string profile_path(const std::string& root, const std::string& course, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "/%02d.txt", n);
  return root + "/hyoukousa/" + course + name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) {
    const std::string data = std::string(PYD_SOURCE_DIR) + "/assets/data";
    for (const char* course : {"ekiden10", "half03", "yosen01", "ekidenima"}) {
      fuzz::bytes b = fuzz::read_file(data + "/kukansuu/" + course + "/kukansuu.txt");
      for (int n = 1; n <= max_sections; ++n) {
        const std::string path = profile_path(data, course, n);
        if (!std::filesystem::exists(path)) break;
        b.push_back(0);
        const fuzz::bytes part = fuzz::read_file(path);
        b.insert(b.end(), part.begin(), part.end());
      }
      seed(course, b);
    }
  });
  fuzz::enter_scratch_folder("course", {std::string("data/kukansuu/") + code, std::string("data/hyoukousa/") + code});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int n = 1; n <= max_sections + 1; ++n) std::remove(profile_path("data", code, n).c_str());
  size_t begin = 0;
  for (int part = 0; part <= max_sections + 1 && begin <= size; ++part) {
    size_t end = begin;
    while (end < size && data[end] != 0) ++end;
    const std::string path =
        part == 0 ? std::string("data/kukansuu/") + code + "/kukansuu.txt" : profile_path("data", code, part);
    fuzz::write_file(path, data + begin, end - begin);
    begin = end + 1;
  }
  kukansuu = 0;
  std::string message;
  course_load(code, &message);
  return 0;
}

// last.dat, read by the previous-race loader from a scratch folder. The file is zeros of one
// form's exact size with the input's changes laid over it. Input: one byte picks the race (its
// value % 5), the form (/ 5 % 2: compact or whole) and the size (/ 10 % 4: exact, a byte short,
// a byte long, no file); then changes: offset (4 bytes, little-endian; with the top bit set,
// counted back from the end of the file), length (1 byte), bytes.
// Seeds: files written by the race day's own writer over the courses of assets/data.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "race/course_files.h"
#include "race/race_after.h"
#include "race/race_desc.h"
#include "race/race_state.h"
#include "raceinfo/last_race.h"

namespace {

constexpr int codes[] = {1, 10, 11, 101, 111};
constexpr uint32_t from_end = 0x80000000u;

void put_u32(fuzz::bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A last.dat as the changes of this target's input (runs of non-zero bytes); the blocks after the
// runners counted from the end, so that they stay in place when the fuzzer changes the form.
fuzz::bytes as_input(uint8_t choice, const fuzz::bytes& file, uint64_t runners_end) {
  fuzz::bytes b = {choice};
  for (size_t i = 0; i < file.size();) {
    if (file[i] == 0) {
      ++i;
      continue;
    }
    size_t n = 0;
    while (i + n < file.size() && n < 255 && file[i + n] != 0) ++n;
    put_u32(b, i >= runners_end ? from_end | static_cast<uint32_t>(file.size() - i) : static_cast<uint32_t>(i));
    b.push_back(static_cast<uint8_t>(n));
    b.insert(b.end(), file.begin() + static_cast<long>(i), file.begin() + static_cast<long>(i + n));
    i += n;
  }
  return b;
}

void make_seeds(const fuzz::seed_writer& seed) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(PYD_SOURCE_DIR) / "assets/data";
  fuzz::enter_scratch_folder("last_race_seeds", {"data/kukansuu", "data/hyoukousa", "data/kako"});
  for (const char* course : {"ekiden01", "half03"}) {
    fs::copy(assets / "kukansuu" / course, fs::path("data/kukansuu") / course);
    fs::copy(assets / "hyoukousa" / course, fs::path("data/hyoukousa") / course);
  }
  struct seed_case {
    const char* name;
    const char* course;
    int code;
    bool compact;
  };
  const seed_case cases[] = {{"ekiden01_compact", "ekiden01", 1, true},
                             {"ekiden10_whole", "half03", 10, false},
                             {"yosen11_compact", "half03", 111, true}};
  for (const seed_case& c : cases) {
    std::string message;
    std::fill(&course_profile[0][0], &course_profile[0][0] + max_sections * max_steps, 0.0);
    if (!course_load(c.course, &message)) std::abort();
    race_desc d = ekiden01_desc();
    d.last_code = c.code;
    d.winners_file = false;
    const last_race_form& f = *last_race_form_of(c.code);
    fs::create_directories(fs::path(last_race_path(f)).parent_path());
    cur_year = 3;
    temperature_class = 2;
    wind_class = 1;
    option_slots[slot::last_compact] = c.compact ? 1 : 0;
    race_history_last_write(d);
    if (!last_race_load(c.code)) std::abort();  // a seed the loader takes
    uint8_t choice = 0;
    while (codes[choice] != c.code) ++choice;
    const uint64_t runners = c.compact ? static_cast<uint64_t>(f.compact_runners) : univ_runner_count;
    seed(c.name, as_input(static_cast<uint8_t>(choice + (c.compact ? 5 : 0)), fuzz::read_file(last_race_path(f)),
                          last_dat_head_bytes + runners * sizeof(univ_runner)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked(make_seeds);
  fuzz::enter_scratch_folder("last_race", {"data/kako"});
  for (int code : codes) std::filesystem::create_directories("data/kako/" + std::string(last_race_form_of(code)->folder));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int code = codes[data[0] % 5];
  const bool compact = data[0] / 5 % 2 == 1;
  const int variant = data[0] / 10 % 4;
  const last_race_form& f = *last_race_form_of(code);
  const std::string path = last_race_path(f);
  if (variant == 3) {
    std::filesystem::remove(path);
    last_race_load(code);
    return 0;
  }
  // A fresh file each time: truncating to nothing and growing again leaves zeros (a hole).
  const uint64_t bytes = last_dat_bytes(f, compact) + (variant == 2 ? 1 : 0) - (variant == 1 ? 1 : 0);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) std::abort();
  for (size_t i = 1; i + 5 <= size;) {
    uint32_t offset = 0;
    for (int k = 0; k < 4; ++k) offset |= static_cast<uint32_t>(data[i + k]) << (8 * k);
    size_t n = data[i + 4];
    i += 5;
    n = std::min(n, size - i);
    uint64_t at = offset;
    if (offset & from_end) {
      const uint64_t back = offset & ~from_end;
      at = back <= bytes ? bytes - back : bytes;
    }
    if (at < bytes) {
      const size_t fits = static_cast<size_t>(std::min<uint64_t>(n, bytes - at));
      if (::pwrite(fd, data + i, fits, static_cast<off_t>(at)) != static_cast<ssize_t>(fits)) std::abort();
    }
    i += n;
  }
  ::close(fd);
  last_race_load(code);
  return 0;
}

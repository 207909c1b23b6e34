// r.dat, searched by the graduates browser's reader from a scratch folder. Input: the university
// and the graduation year searched (1 byte each, signed), the number of records (1 byte, % 8) and
// the bytes cut from the end of the file (2 bytes, little-endian, % the record size); the rest is
// laid over the heads of the records (28 bytes each: serial number, name, university, graduation
// year) and what is left over the first record from its byte 28 on.
// Seeds: files written by the school-year change's own writer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/cp932.h"
#include "core/game_state.h"
#include "fuzz_support.h"
#include "season/graduate_file.h"

namespace {

constexpr size_t head_bytes = 28;
constexpr size_t record_bytes = sizeof(r_dat_record);

void make_seeds(const fuzz::seed_writer& seed) {
  fuzz::enter_scratch_folder("graduates", {"data/r"});
  for (univ_runner& r : univ_runner_table) r.grade = 0;
  // Three graduates of universities 0, 0 and 5 in year 2, one with no high-school record.
  const int univs[] = {0, 0, 5};
  for (int i = 0; i < 3; ++i) {
    univ_runner& r = univ_runner_table[10 * i];
    r.grade = 4;
    r.univ = univs[i];
    r.graduation_year = 2;
    r.serial_id = 100 + i;
    set_field_text(r.name, "卒業生" + std::to_string(i));
    univ_runner_koukou_career[10 * i].koukou = i == 2 ? -1 : 7;
    univ_runner_growth_pattern[10 * i] = i;
  }
  r_dat_append_graduates();
  const fuzz::bytes file = fuzz::read_file(r_dat_path);
  for (int cut : {0, 1, 100}) {
    fuzz::bytes b = {0, 2, 3, static_cast<uint8_t>(cut), 0};
    for (int i = 0; i < 3; ++i) b.insert(b.end(), file.begin() + i * record_bytes, file.begin() + i * record_bytes + head_bytes);
    seed("three_cut" + std::to_string(cut), b);
  }
  seed("empty", {0, 2, 0, 0, 0});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked(make_seeds);
  fuzz::enter_scratch_folder("graduates", {"data/r"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int univ = static_cast<int8_t>(data[0]);
  const int year = static_cast<int8_t>(data[1]);
  const size_t records = data[2] % 8;
  const size_t cut = (data[3] | data[4] << 8) % record_bytes;
  fuzz::bytes file(records * record_bytes, 0);
  size_t at = 5;
  for (size_t r = 0; r < records && at < size; ++r) {
    const size_t n = std::min(head_bytes, size - at);
    std::memcpy(&file[r * record_bytes], data + at, n);
    at += n;
  }
  if (records > 0 && at < size) {
    const size_t n = std::min(record_bytes - head_bytes, size - at);
    std::memcpy(&file[head_bytes], data + at, n);
  }
  file.resize(file.size() - std::min(cut, file.size()));
  fuzz::write_file(r_dat_path, file.data(), file.size());

  auto rows = std::make_unique<r_dat_record[]>(10);
  for (int max : {10, 1}) {
    const int n = r_dat_find_graduates(r_dat_path, univ, year, rows.get(), max);
    if (n < -1 || n > max) __builtin_trap();
    for (int i = 0; i < n; ++i)
      if (rows[i].runner.univ != univ || rows[i].runner.graduation_year != year) __builtin_trap();
  }
  return 0;
}

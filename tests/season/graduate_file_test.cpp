// The graduates file as the school-year change writes it: a year is appended once, and a year
// played again (a game loaded from before its change) replaces what the earlier play left.
#include "season/graduate_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/game_state.h"
#include "support/season_world.h"

namespace {

// A record as an earlier play left it: graduation year y, serial id `id`.
r_dat_record old_record(int y, int id) {
  r_dat_record r{};
  r.runner.serial_id = id;
  r.runner.graduation_year = y;
  r.runner.grade = 4;
  return r;
}

std::string bytes_of(const std::vector<r_dat_record>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(r_dat_record));
}

std::string file_bytes() {
  wait_for_all_files();
  std::ifstream in(r_dat_path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& bytes) {
  wait_for_all_files();
  std::ofstream out(r_dat_path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// (year, serial id) of every record of the file, in file order.
std::vector<std::pair<int, int>> records_of(const std::string& bytes) {
  std::vector<std::pair<int, int>> out;
  for (size_t at = 0; at + sizeof(r_dat_record) <= bytes.size(); at += sizeof(r_dat_record)) {
    univ_runner r;
    std::memcpy(&r, bytes.data() + at, sizeof r);
    out.emplace_back(r.graduation_year, r.serial_id);
  }
  return out;
}

class GraduateFile : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    std::filesystem::create_directories("data/r");
    // The small world's fourth-years are slots 3, 7 and 11; no other slot is in a school year.
    for (int s = world_univ_runners; s < univ_runner_count; ++s) univ_runner_table[s].grade = 0;
    cur_year = 3;
    for (int s : {3, 7, 11}) {
      univ_runner_table[s].graduation_year = 3;
      univ_runner_table[s].serial_id = 300 + s;
    }
  }
};

// What the file holds after the graduates of year 3 (serial ids 303, 307, 311) are written over
// what an earlier play left: the records of years before 3 stay byte for byte, the run of year 3
// or later at the end goes, and so does a record cut short at the end.
TEST_F(GraduateFile, AYearIsHeldOnce) {
  const std::vector<std::pair<int, int>> year3 = {{3, 303}, {3, 307}, {3, 311}};
  struct {
    const char* name;
    std::vector<r_dat_record> before;
    size_t cut;  // bytes missing from the last record
    size_t kept;  // records of `before` that stay
  } cases[] = {
      {"no file yet", {}, 0, 0},
      {"years 1 and 2 only", {old_record(1, 1), old_record(2, 2)}, 0, 2},
      {"year 3 played before", {old_record(2, 2), old_record(3, 9), old_record(3, 8)}, 0, 1},
      {"years 3 and 4 played before", {old_record(2, 2), old_record(3, 9), old_record(4, 10)}, 0, 1},
      {"only years 3 and 4", {old_record(3, 9), old_record(4, 10)}, 0, 0},
      {"a record cut short", {old_record(2, 2), old_record(2, 5)}, 100, 1},
  };
  for (const auto& c : cases) {
    wait_for_all_files();
    std::filesystem::remove(r_dat_path);
    if (!c.before.empty()) write_file(bytes_of(c.before).substr(0, c.before.size() * sizeof(r_dat_record) - c.cut));
    std::string error;
    ASSERT_TRUE(r_dat_append_graduates(&error)) << c.name << ": " << error;
    const std::string after = file_bytes();
    ASSERT_EQ(after.size(), (c.kept + 3) * sizeof(r_dat_record)) << c.name;
    const std::vector<r_dat_record> kept(c.before.begin(), c.before.begin() + static_cast<long>(c.kept));
    EXPECT_TRUE(after.substr(0, c.kept * sizeof(r_dat_record)) == bytes_of(kept)) << c.name;
    const auto recs = records_of(after);
    const std::vector<std::pair<int, int>> added(recs.begin() + static_cast<long>(c.kept), recs.end());
    EXPECT_EQ(added, year3) << c.name;
    EXPECT_FALSE(file_exists(replacement_temp_name(r_dat_path))) << c.name;
  }
  // The same year written twice in a row still leaves one copy.
  ASSERT_TRUE(r_dat_append_graduates());
  ASSERT_TRUE(r_dat_append_graduates());
  EXPECT_EQ(records_of(file_bytes()).size(), 4u);
}

// A rewrite that cannot be done leaves the old file as it was; the writer reports it.
TEST_F(GraduateFile, AFailedRewriteKeepsTheOldFile) {
  const std::string before = bytes_of({old_record(2, 2), old_record(3, 9)});
  write_file(before);
  // A folder where the temporary file would go: the rewrite cannot create it.
  std::filesystem::create_directories(replacement_temp_name(r_dat_path));
  EXPECT_TRUE(r_dat_append_graduates());
  EXPECT_FALSE(wait_for_all_files());
  ASSERT_TRUE(writer_failure());
  EXPECT_EQ(writer_failure()->path, r_dat_path);
  writer_give_up();
  EXPECT_TRUE(file_bytes() == before);
  std::filesystem::remove(replacement_temp_name(r_dat_path));
}

}  // namespace

// A run tree for the world tests: a fresh working folder holding a copy of the shipped data/
// tree (name lists, name parts, initial values and the empty history folders), with the master
// name lists read into the tables.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "shell/name_lists.h"
#include "shell/nenpyou.h"
#include "support/platform_fixture.h"

inline void copy_shipped_data() {
  std::filesystem::copy(PYD_SOURCE_DIR "/assets/data", "data",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The records of a log file.
inline std::vector<nenpyou_record> records_of(const std::string& path) {
  std::string bytes = read_bytes(path);
  EXPECT_EQ(bytes.size() % sizeof(nenpyou_record), 0u) << path;
  std::vector<nenpyou_record> out(bytes.size() / sizeof(nenpyou_record));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(nenpyou_record));
  return out;
}

// A record as the log writers make it: the date of the new game's first turn (or a continuation
// or empty line) and the cp932 text zero-padded to the whole field.
inline void expect_record(const nenpyou_record& r, int32_t year, const std::string& utf8) {
  const int32_t r_year = r.year, r_month = r.month, r_day = r.day;  // packed fields: read by value
  std::string cp = utf8_to_cp932(utf8);
  ASSERT_LE(cp.size(), nenpyou_text_bytes) << utf8;
  char text[sizeof r.text] = {};
  std::memcpy(text, cp.data(), cp.size());
  EXPECT_EQ(r_year, year) << utf8;
  EXPECT_EQ(r_month, 4) << utf8;
  EXPECT_EQ(r_day, 5) << utf8;
  EXPECT_EQ(std::memcmp(r.text, text, sizeof text), 0) << utf8 << " / " << field_text(r.text);
}

class world_tree_test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<temp_dir>();
    copy_shipped_data();
    std::string message;
    ASSERT_TRUE(name_lists_load(message)) << message;
  }
  void TearDown() override { dir.reset(); }

  std::unique_ptr<temp_dir> dir;
};

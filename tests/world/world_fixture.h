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

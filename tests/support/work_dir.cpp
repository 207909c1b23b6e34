#include "support/work_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/file_writer.h"

namespace fs = std::filesystem;

scoped_work_dir::scoped_work_dir(const std::vector<std::string>& subdirs) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "run";
  dir_ = fs::temp_directory_path() / ("pyd_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  for (const auto& s : subdirs) fs::create_directories(dir_ / s);
  wait_for_all_files();  // the writes of an earlier test land in its own folder
  previous_ = fs::current_path();
  fs::current_path(dir_);
}

scoped_work_dir::~scoped_work_dir() {
  // The test's writes finish in its folder, and a failure it left does not reach the next test.
  wait_for_all_files();
  writer_give_up();
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(dir_, ec);
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string read_bytes(const std::string& path) {
  wait_for_file(path);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh temporary folder made the working directory for one test (the game reads and
// writes its files relative to it); the previous directory is restored and the folder removed
// afterwards.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

class scoped_work_dir {
 public:
  // Creates the folder with the given sub-folders (e.g. "settei") and enters it.
  explicit scoped_work_dir(const std::vector<std::string>& subdirs = {});
  ~scoped_work_dir();
  scoped_work_dir(const scoped_work_dir&) = delete;
  scoped_work_dir& operator=(const scoped_work_dir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// Writes raw bytes to a file (test fixtures).
void write_bytes(const std::string& path, const std::string& bytes);
// Reads a whole file as bytes ("" when missing).
std::string read_bytes(const std::string& path);

// Fixture of the shell's screen tests: the test window, the game's fonts, a fresh working
// folder with the run-time folders the screens write into, and the modes and calendar reset.
#pragma once
#include <string>
#include <vector>

#include "support/platform_fixture.h"

class shell_screen_test : public platform_test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Texts of every frame shown so far, for failure messages.
  static std::string all_frames();
  // Pushes the steps of several builders at once.
  static void play(const std::vector<std::vector<script_step>>& parts);

  temp_dir dir;
};

// Writes six small master name lists under data/name/ (two universities, three high schools
// in prefectures 0 and 5, two prefectures of regions 0 and 1, two regions).
void write_small_name_lists();

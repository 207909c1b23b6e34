/*
 * Prepares and tears down the shell's screen tests and writes small name-list files. SetUp opens
 * the test platform, makes the settei and data/tenki folders in the test's working folder, creates
 * the fonts and pictures, and zeroes modes, calendar, vacation and options; TearDown deletes the
 * fonts and pictures SetUp created.
 */
#include "support/shell_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/game_state.h"
#include "shell/startup.h"

void shell_screen_test::SetUp() {
  platform_test::SetUp();
  std::filesystem::create_directories("settei");
  std::filesystem::create_directories("data/tenki");
  fonts_and_pictures_create();
  game_mode = 0;
  current_screen = 0;
  cur_year = cur_month = cur_day = 0;
  vacation_active = vacation_until_year = vacation_until_month = 0;
  entry_screen_active = 0;
  save_load_failed = 0;
  std::memset(option_slots, 0, sizeof option_slots);
}

void shell_screen_test::TearDown() { fonts_and_pictures_delete(); }

std::string shell_screen_test::all_frames() {
  std::string out;
  // A ---- line precedes each frame's dump, so frames stay apart in a failure message.
  for (const auto& f : test_frames()) out += "----\n" + f.dump();
  return out;
}

void shell_screen_test::play(const std::vector<std::vector<script_step>>& parts) {
  for (const auto& p : parts) test_push(p);
}

void write_small_name_lists() {
  std::filesystem::create_directories("data/name");
  auto put = [](const char* path, const std::string& text) {
    // Binary mode keeps the CR LF pairs and cp932 bytes exactly as written.
    std::ofstream(path, std::ios::binary) << text;
  };
  // cp932: 東大 = 93 8C 91 E5, 京大 = 8B 9E 91 E5.
  put("data/name/name_univ.txt", "\x93\x8C\x91\xE5\r\n\x8B\x9E\x91\xE5\r\n");
  put("data/name/name_koukou.txt", "A\nB\nC\n");
  put("data/name/todoufukenid.txt", "0\n5\n5\n");
  put("data/name/name_todoufuken.txt", "P0\nP1\n");
  put("data/name/tikuid.txt", "0\n1\n");
  put("data/name/name_tiku.txt", "R0\nR1\n");
}

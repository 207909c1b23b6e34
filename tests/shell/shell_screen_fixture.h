// Fixture of the shell's screen tests: the platform in test mode, the four fonts of start-up,
// a fresh working folder with the game's folders, and small script builders.
#pragma once
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"

class shell_screen_test : public platform_test {
 protected:
  void SetUp() override {
    platform_test::SetUp();
    font_title = create_font(40, 3);
    font_24 = create_font(24);
    font_main = create_font(16);
    font_12 = create_font(12);
    dir = std::make_unique<temp_dir>();
    for (const char* d : {"settei", "data/kako", "data/tenki"}) std::filesystem::create_directories(d);
    game_mode = 10;
    current_screen = 0;
    cur_year = cur_month = cur_day = 0;
    vacation_active = vacation_until_year = vacation_until_month = 0;
    entry_screen_active = 0;
    save_load_failed = 0;
    std::fill(std::begin(option_slots), std::end(option_slots), 0);
  }
  void TearDown() override {
    dir.reset();
    for (int f : {font_title, font_24, font_main, font_12}) delete_font(f);
  }

  // Keys held together (the last one pressed last), then released in reverse order.
  static std::vector<script_step> chord(std::initializer_list<int> keys) {
    std::vector<script_step> v;
    for (int k : keys) v.push_back(script::key_press(k));
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) v.push_back(script::key_release(*it));
    return v;
  }

  // True when some shown frame has the text at exactly (x, y).
  static bool shown_at(std::string_view text, int x, int y) {
    for (const auto& f : test_frames())
      if (f.has_at(text, x, y)) return true;
    return false;
  }

  // Pushes the steps of several builders at once.
  static void play(const std::vector<std::vector<script_step>>& parts) {
    for (const auto& p : parts) test_push(p);
  }

  // Texts of every frame shown so far, for failure messages.
  static std::string all_frames() {
    std::string out;
    for (const auto& f : test_frames()) out += "----\n" + f.dump();
    return out;
  }

  std::unique_ptr<temp_dir> dir;
};

// A small hand-made world for the school-choice screens: the shipped names of every school and
// prefecture, the facility catalogue, 40 runners a university and 15 a high school in the fixed
// slot layout, with times that make the order plain (university u is u + 1st by its half-marathon
// times, high school k is the k + 1st fastest in its 1,500 m average), the first season's seeds and
// the divisions by fame. The runner models are loaded once per test program, as at start-up.
#pragma once
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/model.h"
#include "screens/screen_state.h"
#include "season/koukou_rankings.h"
#include "shell/name_lists.h"
#include "shell/page.h"
#include "shell/runner_models.h"
#include "shell/settings.h"
#include "shell/shell_screen_fixture.h"
#include "world/facilities.h"
#include "world/generation.h"
#include "world/select_edits.h"
#include "world/world.h"

class select_screen_test : public shell_screen_test {
 protected:
  void SetUp() override {
    shell_screen_test::SetUp();
    std::filesystem::create_directories("data");
    std::filesystem::copy(PYD_SOURCE_DIR "/assets/data/name", "data/name");
    std::string message;
    ASSERT_TRUE(name_lists_load(message)) << message;
    load_models_once();
    for (settei_file f : {settei_file::unicolor, settei_file::unicolor_koukou}) settings_set_defaults(f);
    build_world();
  }

  static void load_models_once() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::filesystem::create_directory_symlink(PYD_SOURCE_DIR "/assets/mmd", "mmd");
    reset_camera_and_light();
    load_runner_models();
  }

  static void build_world() {
    cur_year = 1;
    cur_month = 4;
    cur_day = 5;
    shisetsu_catalogue_build();
    univ_slots_layout();
    koukou_slots_layout();
    for (int i = 0; i < univ_runner_count; ++i) univ_runner_table[i].theoretical_half = 3700 + 10 * (i % univ_count) + i / univ_count;
    for (int u = 0; u < univ_count; ++u) {
      auto& t = univ_table[u];
      t.meisei = 1000 - u;
      t.ikuseiryoku = 100;
      t.board_yearly = t.alumni_yearly = 4000;
      t.seed_ekiden01 = t.qualified_ekiden10 = u < 10 ? 1 : 0;
      t.seed_ekiden11 = u < 8 ? 1 : 0;
    }
    inkare_divisions_by_fame();
    for (int j = 0; j < koukou_runner_count; ++j) {
      auto& r = koukou_runner_table[j];
      r.best_1500 = 230 + r.koukou * 0.01 + (j / koukou_count) * 0.1;
      r.best_5000 = 900 + r.koukou;
      r.best_10000 = 1900 + r.koukou;
    }
    for (int k = 0; k < koukou_count; ++k) koukou_school_table[k].meisei = 5000 - k;
    koukou_rankings_compute();
    shown_univ = 0;
    univ_list_page = 0;
    shown_koukou = 0;
    koukou_list_page2 = 0;
    game_mode = 0;
  }

  // A fresh script for the next run of a screen (the last run ended with the window gone).
  static void again() {
    test_reset();
    game_mode = 0;
  }
  // Holds the left button over (x, y) for one pass of a screen, then lets go.
  static std::vector<script_step> hold(int x, int y) {
    return {script::move(x, y), script::button_down(mouse_left), script::button_up(mouse_left)};
  }
  // BACKSPACE strokes that empty a name entry.
  static std::vector<script_step> erase_name() {
    std::vector<script_step> erase;
    for (int i = 0; i < 8; ++i)
      for (const auto& s : script::key_stroke(KEY_BACK)) erase.push_back(s);
    return erase;
  }
  // Texts a frame must show where and in the colour given.
  struct placed_text {
    std::string text;
    int x, y;
    color_t color;
  };
  static void expect_placed(const frame_record& f, const std::vector<placed_text>& texts) {
    for (const auto& t : texts) {
      EXPECT_TRUE(f.has_at(t.text, t.x, t.y)) << t.text << "\n" << f.dump();
      EXPECT_TRUE(f.has_in_color(t.text, t.color)) << t.text;
    }
  }
  // True when some shown frame has the text.
  static bool shown(std::string_view text) { return test_any_frame_has(text); }
  // True when the frame has the text at (x, y) in the font size.
  static bool has_sized(const frame_record& f, std::string_view text, int x, int y, int size) {
    for (const auto& t : f.texts)
      if (t.text == text && t.x == x && t.y == y && t.size == size) return true;
    return false;
  }

  // The runners of a school, by slot.
  static std::vector<int> univ_squad(int u) {
    std::vector<int> out;
    for (int i = 0; i < univ_runner_count; ++i)
      if (univ_runner_table[i].univ == u) out.push_back(i);
    return out;
  }
  static std::vector<int> koukou_squad(int k) {
    std::vector<int> out;
    for (int j = 0; j < koukou_runner_count; ++j)
      if (koukou_runner_table[j].koukou == k) out.push_back(j);
    return out;
  }
  static std::string univ_name(int u) { return field_text(univ_table[u].name); }
  static std::string koukou_name(int k) { return field_text(koukou_school_table[k].name); }
};

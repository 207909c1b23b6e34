#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/binfile.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "shell/henkourireki.h"
#include "shell/main_loop.h"
#include "shell/name_lists.h"
#include "shell/game_screens.h"
#include "shell/runner_models.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// Every folder the game writes files into.
constexpr const char* runtime_folders[] = {
    "save",
    "settei",
    "gazou",
    "mmd",
    "data",
    "data/tenki",
    "data/r",
    "data/kako",
    "data/kako/ekiden01",
    "data/kako/ekiden10",
    "data/kako/ekiden11",
    "data/kako/yosen01",
    "data/kako/yosen11",
    "data/kako/half03",
    "data/kako/yosenkoukou",
    "data/kako/tikutaikai",
    "data/kako/ekidenkoukou",
    "data/kako/ekidenima",
};

constexpr const char* fiction_notice =
    "※このゲームに登場する人物・団体は架空のものであり、実在の人物・団体とは一切関係ありません。";

// Removes the replacement temporaries a killed run left anywhere in the run-time folders; the
// save set's own are left to its recovery.
void replacement_temps_sweep() {
  for (const char* folder : runtime_folders)
    if (!std::strchr(folder, '/')) replacement_temps_remove(folder);  // the folders within are walked too
}

}  // namespace

bool runtime_folders_create() {
  bool ok = true;
  for (const char* folder : runtime_folders) {
    if (!make_dirs(folder)) {
      std::fprintf(stderr, "PEBBLEyardDASH2: the folder \"%s\" could not be created\n", folder);
      ok = false;
    }
  }
  return ok;
}

platform_config startup_platform_config(char mode) {
  platform_config pc;
  pc.windowed = mode == 1;
  if (pc.windowed) {
    pc.close_box_enabled = false;  // the player leaves through 終了, which saves the game
    pc.always_run = true;
  }
  return pc;
}

void fonts_and_pictures_create() {
  font_title = create_font(40, 3);
  font_24 = create_font(24);
  font_12 = create_font(12);
  font_main = create_font(16);
  image_hito = load_graph("gazou/hito.png");
  image_hito16 = load_graph("gazou/hito16.png");
}

void fonts_and_pictures_delete() {
  delete_font(font_title);
  delete_font(font_24);
  delete_font(font_12);
  delete_font(font_main);
  delete_graph(image_hito);
  delete_graph(image_hito16);
}

bool startup_load() {
  ai_time_model_load_weights();
  henkourireki_write();  // the rest of the start-up goes on when it fails
  aptitude_distance_table_build();
  instruction_tables_set_defaults();
  fonts_and_pictures_create();
  std::string message;
  if (!name_lists_load(message)) {
    clear_draw_screen();
    draw_string_to_handle(100, 100, message, text_grey(), font_main);
    screen_flip();
    wait_key();
    game_mode = 1;
    return false;
  }
  constant_tables_build();
  load_runner_models();  // reads the two uniform-colour files on the way
  option_slots[slot::meishou_bonus] = 0;
  settings_load_general();
  settings_mended_notice();
  return true;
}

void settings_mended_notice() {
  std::vector<std::string> files = settings_take_mended_files();
  if (files.empty()) return;
  std::vector<page_text> texts{{100, 100, "次の設定ファイルに正しくない値があったため、その値を初期値に戻しました。"}};
  int y = 140;
  for (const auto& file : files) {
    texts.push_back({120, y, file});
    y += 20;
  }
  texts.push_back({100, y + 20, "Hit Any Key"});
  message_page(texts);
}

void title_screen_draw() {
  clear_draw_screen();
  if (load_graph_screen(0, 0, "title.jpg", false) == 0) {
    draw_string_to_handle(420, 698, "　　　　　2", get_color(0, 0, 0), font_title);
    draw_string_to_handle(10, 0, fiction_notice, get_color(0, 0, 0), font_12);
  } else {
    color_t grey = text_grey();
    draw_string_to_handle(435, 30, "砂盤走記2", grey, font_title);
    draw_string_to_handle(
        10, 678, "このままでもゲームに支障はありませんが、title.jpgを実行ファイルと同じフォルダに入れると起動時に画像が表示されます。",
        grey, font_main);
    draw_string_to_handle(462, 708, "Hit Any Key", grey, font_24);
    draw_string_to_handle(10, 756, fiction_notice, grey, font_12);
  }
  screen_flip();
}

void startup_release() {
  fonts_and_pictures_delete();
  release_runner_models();
}

int game_run(const startup_config& config) {
  if (!windowmode_load()) {
    std::fprintf(stderr,
                 "PEBBLEyardDASH2: \"settei/windowmode.dat\" was not found. Start the game in its own folder "
                 "(the one that holds settei/ and data/).\n");
    return 1;
  }
  runtime_folders_create();
  replacement_temps_sweep();  // before anything reads the folders
  platform_config pc = startup_platform_config(windowmode);
  pc.test_mode = config.test_mode;
  pc.hidden = config.hidden;
  bool own_platform = !platform_ready();  // tests open the platform themselves
  if (platform_init(pc) != 0) return -1;
  set_mouse_visible(true);

  bool loaded = startup_load();
  if (loaded) {
    title_screen_draw();
    wait_key();
    game_mode = 0;
    vacation_active = 0;
    current_screen = 0;
    // A window closed (or the program told to end) on the title screen ends it there.
    if (process_message() == -1)
      game_mode = 1;
    else
      game_main_root();
  }
  // Whatever ended the game (終了, a closed window), the files handed to the writer are written.
  if (!wait_for_all_files())
    if (auto f = writer_failure()) std::fprintf(stderr, "PEBBLEyardDASH2: %s: %s\n", f->path.c_str(), f->reason.c_str());
  startup_release();
  if (own_platform) platform_end();
  return 0;
}
